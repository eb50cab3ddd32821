# SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian package of Larderbox, built with:
#   cmake --build <build> --target package
# Included from the top-level CMakeLists.txt only when Larderbox is the
# top-level project.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME larderbox)
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quorvane <larderbox@quorvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian wants the long description wrapped; CPack indents each line.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Larderbox keeps a catalogue of the items you buy and the stores you shop\n"
    "at, each divided into aisles in the order you walk them. The shopping list\n"
    "is grouped by the aisles of the chosen store, so it reads the way you meet\n"
    "the shelves. Lists can be printed, saved and loaded again.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Named by hand rather than through dpkg-shlibdeps, so the package is the same
# on every build machine. The SQLite driver and a platform plugin are loaded
# at run time, so no linker would find them: without them the program cannot
# open its database or a window. Qt keeps its ABI within a major version, so
# the Qt we build against is the oldest the program runs with.
set(qt_at_least "(>= ${Qt6_VERSION_MAJOR}.${Qt6_VERSION_MINOR})")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6"
    "libgcc-s1"
    "libstdc++6"
    "libcsv3"
    "libqt6core6 ${qt_at_least}"
    "libqt6gui6 ${qt_at_least}"
    "libqt6widgets6 ${qt_at_least}"
    "libqt6sql6 ${qt_at_least}"
    "libqt6sql6-sqlite ${qt_at_least}"
    "libqt6printsupport6 ${qt_at_least}"
    "libqt6network6 ${qt_at_least}"
    "qt6-qpa-plugins ${qt_at_least}")
list(JOIN CPACK_DEBIAN_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Qt's own translations: the standard buttons and dialogs in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

# Debian's copyright file and changelog, in the package's documentation folder
# (named after the package, not the project). The changelog is gzipped as
# Debian policy asks.
set(larderbox_docdir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/debian/changelog changelog
    COMMAND gzip -9nf changelog
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    VERBATIM)
add_custom_target(larderbox_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DESTINATION ${larderbox_docdir})

include(CPack)
