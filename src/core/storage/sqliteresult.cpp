// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/sqliteresult.h"

namespace SqliteResult {

// Reads SQLite's code and words out of a QSqlError: an extended code such as 2067 (0x813) keeps
// 19, Constraint, in its low byte, so isConstraint() holds for it too.
int primaryCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : 0;
}

bool isConstraint(const QSqlError &error)
{
    return primaryCode(error) == Constraint;
}

QString reason(const QSqlError &error)
{
    if (!error.databaseText().isEmpty())
        return error.databaseText();
    return error.text().trimmed();
}

} // namespace SqliteResult
