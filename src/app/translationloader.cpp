// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/translationloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace TranslationLoader {

QStringList defaultDirectories()
{
    // Relative to the program, so any install prefix works.
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {programDir.filePath(QStringLiteral("../share/larderbox/translations")),
            programDir.filePath(QStringLiteral("translations"))};
}

bool install(QCoreApplication *app, const QLocale &locale, const QStringList &directories)
{
    // Qt's own texts (the Yes and No of a message box, the file dialog);
    // found only when the system's Qt translations are installed.
    auto *qtTranslator = new QTranslator(app);
    if (qtTranslator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);
    else
        delete qtTranslator;

    auto *ownTranslator = new QTranslator(app);
    const auto load = [&](const QLocale &language) {
        for (const QString &directory : directories) {
            if (ownTranslator->load(language, QStringLiteral("larderbox"), QStringLiteral("_"),
                                    directory)) {
                QCoreApplication::installTranslator(ownTranslator);
                return true;
            }
        }
        return false;
    };
    if (load(locale))
        return true;
    // The English texts, with the singular of every count ("1 line", not
    // "1 lines"), for a language the program does not speak.
    if (!load(QLocale(QLocale::English, QLocale::UnitedStates)))
        delete ownTranslator;
    return false;
}

} // namespace TranslationLoader
