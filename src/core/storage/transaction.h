// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/databaseconnection.h"

// The one way the storage runs several statements as one change, or several
// reads on one snapshot of the file.
class Transaction
{
public:
    // Runs `work` as one transaction: kept only when `work` and the commit
    // both succeed, rolled back otherwise; `label` names a failure of the
    // transaction itself. Inside another transaction it is simply part of
    // that one, since SQLite has no nested transactions: the outer one decides.
    // `work` must keep no query alive past its return, or the commit could
    // not finish.
    template<typename Work>
    static bool run(DatabaseConnection &connection, const char *label, Work work)
    {
        if (connection.inTransaction())
            return work();
        if (!begin(connection, label))
            return false;
        return finish(connection, label, work());
    }

private:
    static bool begin(DatabaseConnection &connection, const char *label);
    static bool finish(DatabaseConnection &connection, const char *label, bool worked);
};
