#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Packs a build into a Debian package with CPack and has lintian, Debian's own
# package checker, check it: any error or warning fails.
# Usage: package_check.sh <cpack> <build-dir>
# Exits 77 (skipped) where no package can be built or lintian is missing.
set -euo pipefail

cpack=$1 build=$2

skip() {
    echo "SKIP: $*"
    exit 77
}

[ -f "$build/CPackConfig.cmake" ] ||
    skip "$build has no CPack configuration (Larderbox is not the top-level project)"
# CPack asks dpkg for the package's architecture.
command -v dpkg >/dev/null || skip "dpkg is missing: this is not a Debian system"
command -v lintian >/dev/null || skip "lintian is missing (script/bootstrap lintian installs it)"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# A DESTDIR left in the environment would send the files elsewhere.
if ! env -u DESTDIR "$cpack" --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    echo "FAIL: CPack could not build the package"
    exit 1
fi
shopt -s nullglob
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || {
    echo "FAIL: expected one .deb in $out, found ${#debs[@]}"
    exit 1
}

# The package must carry what the checks below cannot see missing.
contents=$(dpkg-deb --contents "${debs[0]}")
for path in ./usr/share/doc/larderbox/copyright ./usr/share/doc/larderbox/changelog.gz \
    ./usr/share/man/man1/larderbox.1.gz ./usr/share/larderbox/translations/larderbox_de.qm; do
    grep -q " $path\$" <<<"$contents" || {
        echo "FAIL: the package lacks $path"
        exit 1
    }
done

# Errors and warnings fail; info and pedantic tags are shown but pass.
echo "lintian $(lintian --version | sed 's/^[^0-9]*//') on $(basename "${debs[0]}"):"
if ! lintian --fail-on error,warning --display-info --tag-display-limit 0 "${debs[0]}"; then
    echo "FAIL: lintian reports errors or warnings"
    exit 1
fi
echo "lintian reports no errors and no warnings"
