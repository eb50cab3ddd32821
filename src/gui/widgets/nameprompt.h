// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Where a typed name (of an item, a category, a store or an aisle) enters the
// window: NameCheck cleans it or gives the reason, which the user is told.
class NamePrompt
{
    Q_DECLARE_TR_FUNCTIONS(NamePrompt)

public:
    // Asks for a name in a one-line input dialog. False when the user
    // cancelled or the name was refused (the user has then been told).
    static bool ask(QWidget *parent, const QString &title, const QString &label,
                    const QString &initial, QString *name);
    // Replaces `name` by the name as stored (see NameCheck); false, after
    // telling the user why, when it is empty or too long.
    static bool accept(QWidget *parent, const QString &title, QString *name);
};
