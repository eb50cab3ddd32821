// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSqlError>
#include <QString>

// SQLite's result codes and its own words for a failure, read from the
// driver's errors: the one place that knows how the driver passes them on.
class SqliteResult
{
public:
    // SQLite's primary result codes that the program tells apart.
    static constexpr int Busy = 5;
    static constexpr int Locked = 6;
    static constexpr int ReadOnly = 8;
    static constexpr int Corrupt = 11;
    // A statement refused because of what the database holds: a UNIQUE or
    // foreign key, or a trigger's RAISE.
    static constexpr int Constraint = 19;
    static constexpr int NotADatabase = 26;

    // The primary code of the error, 0 when it carries none. The driver gives
    // SQLite's code as text; an extended code keeps it in its low byte.
    static int primaryCode(const QSqlError &error);
    static bool isConstraint(const QSqlError &error);
    // The reason SQLite itself gives ("file is not a database"), without the
    // driver's generic suffix; empty when the error carries no words at all.
    static QString reason(const QSqlError &error);
};
