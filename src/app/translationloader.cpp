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
    for (const QString &directory : directories) {
        if (ownTranslator->load(locale, QStringLiteral("larderbox"), QStringLiteral("_"),
                                directory)) {
            QCoreApplication::installTranslator(ownTranslator);
            return true;
        }
    }
    delete ownTranslator;
    return false;
}

} // namespace TranslationLoader
