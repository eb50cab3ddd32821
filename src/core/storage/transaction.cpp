// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/transaction.h"

// Opens and closes the transaction around the work given to run(): begin() sets the connection's
// flag, which makes a nested run() join in, and finish() clears it before committing or rolling
// back.
bool Transaction::begin(DatabaseConnection &connection, const char *label)
{
    QSqlDatabase &db = connection.database();
    if (!db.transaction()) {
        connection.reportFailure(label, db.lastError());
        return false;
    }
    connection.setInTransaction(true);
    return true;
}

bool Transaction::finish(DatabaseConnection &connection, const char *label, bool worked)
{
    QSqlDatabase &db = connection.database();
    connection.setInTransaction(false);
    if (!worked) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        connection.reportFailure(label, db.lastError());
        // SQLite can leave the transaction open after a failed commit, which would block the next
        // begin().
        db.rollback();
        return false;
    }
    return true;
}
