// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSqlError>
#include <QString>

// SQLite's result codes and its own words for a failure, read from the
// driver's errors: the one place that knows how the driver passes them on.
namespace SqliteResult {

// SQLite's primary result codes that the program tells apart.
inline constexpr int Busy = 5;
inline constexpr int Locked = 6;
inline constexpr int ReadOnly = 8;
inline constexpr int Corrupt = 11;
// A statement refused because of what the database holds: a UNIQUE or
// foreign key, or a trigger's RAISE.
inline constexpr int Constraint = 19;
inline constexpr int NotADatabase = 26;

// The primary code of the error, 0 when it carries none. The driver gives
// SQLite's code as text; an extended code keeps it in its low byte.
int primaryCode(const QSqlError &error);
bool isConstraint(const QSqlError &error);
// The reason SQLite itself gives ("file is not a database"), without the
// driver's generic suffix; empty when the error carries no words at all.
QString reason(const QSqlError &error);

} // namespace SqliteResult
