// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

// Installs the program's own translation and Qt's translation for a locale,
// so that form texts, messages and Qt's standard buttons and dialogs speak
// the user's language. A locale without a translation keeps the English
// texts, with English plural forms.
namespace TranslationLoader {

// The folders searched for the program's .qm files: the installed
// share/larderbox/translations beside the program's bin/, then the
// translations/ folder a build leaves beside the program.
QStringList defaultDirectories();

// Installs the translators on `app`, which owns them. Returns whether the
// program's own translation for `locale` was found.
bool install(QCoreApplication *app, const QLocale &locale = QLocale(),
             const QStringList &directories = defaultDirectories());

} // namespace TranslationLoader
