// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>

class DatabaseManager;
class QWidget;

// Offers to add a name the catalogue does not have: the edit item dialog,
// filled with the name, then the new item written to the catalogue.
class NewItemPrompt
{
    Q_DECLARE_TR_FUNCTIONS(NewItemPrompt)

public:
    // The new item's id, with its name as the user left it in `addedName`;
    // 0 when the user cancelled or the catalogue refused it (then said so).
    static int ask(QWidget *parent, DatabaseManager *db, const QString &name, QString *addedName);
};
