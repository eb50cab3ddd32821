// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>

class DatabaseHealth;
class QWidget;

// The one message each unusable database state (or a failed backup) gets:
// the file, SQLite's reason, and what the user can do about it.
class DatabaseStateMessage
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseStateMessage)

public:
    // Shows the message for the health's state; true when the user asks to
    // try a locked file again.
    static bool show(QWidget *parent, const DatabaseHealth &health, const QString &databasePath);
};
