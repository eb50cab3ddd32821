// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/widgets/nameprompt.h"

#include "core/text/namecheck.h"
#include "gui/widgets/plainmessagebox.h"

#include <QInputDialog>
#include <QLineEdit>

// Takes a name from an input dialog or straight from a caller, lets NameCheck judge it, and shows
// the reason for a refusal as a warning under the same title.
bool NamePrompt::ask(QWidget *parent, const QString &title, const QString &label,
                     const QString &initial, QString *name)
{
    bool ok = false;
    const QString typed =
        QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &ok);
    // On cancel `*name` keeps the caller's value; after this it is overwritten, even when accept()
    // then refuses it.
    if (!ok)
        return false;
    *name = typed;
    return accept(parent, title, name);
}

bool NamePrompt::accept(QWidget *parent, const QString &title, QString *name)
{
    QString error;
    if (NameCheck::check(*name, name, &error))
        return true;
    PlainMessageBox::warning(parent, title, error);
    return false;
}
