// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/storeaisles.h"

#include "core/storage/databaseconnection.h"
#include "core/storage/readloop.h"
#include "core/storage/transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// Keeps the Store and Store_Aisles tables: adds, renames, deletes and orders their rows, and reads
// them back. A store is given by its name, which most calls first turn into a Store_ID, while an
// aisle is given by its Aisle_ID. A write reports its own failure to the connection and returns
// false; work that takes several statements runs inside Transaction::run, which is told by the
// lambda's result whether it succeeded. The list reads go through ReadLoop and return an empty
// list both when nothing is found and when the read fails, so only the connection's
// lastReadFailed() tells the two apart.
StoreAisles::StoreAisles(DatabaseConnection &connection)
    : m_connection(connection)
{}

// True means that the read worked, not that the store exists: an unknown name also returns true
// and leaves *storeId at 0, the value used here for no store.
bool StoreAisles::lookupStoreId(const QString &storeName, int *storeId)
{
    *storeId = 0;
    return ReadLoop(m_connection, "Error reading store: ",
                    QStringLiteral("SELECT Store_ID FROM Store WHERE Name = :name;"))
        .bind(QStringLiteral(":name"), storeName)
        .first([&](const QSqlQuery &query) { *storeId = query.value(0).toInt(); });
}

bool StoreAisles::addStore(const QString &name)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("INSERT INTO Store (Name) VALUES (:name);"));
    query.bindValue(QStringLiteral(":name"), name);
    if (!query.exec()) {
        m_connection.reportFailure("Insert into Store: ", query);
        return false;
    }
    return true;
}

// The names are read and the new one written in one transaction, so the check and the update
// belong together. Failure is returned for a taken name, a failed read or a failed update.
bool StoreAisles::renameStore(const QString &oldName, const QString &newName)
{
    const char *const label = "Error renaming store: ";
    return Transaction::run(m_connection, label, [&] {
        // The stores are few: their names are compared here, with the
        // program's own case folding, which SQLite's NOCASE (ASCII only)
        // lacks.
        int storeId = 0;
        bool taken = false;
        const QString folded = newName.toCaseFolded();
        // Failure::Write, because this read only serves the rename: its failure is told as that of
        // a write, not as a failed read.
        const bool read =
            ReadLoop(m_connection,
                     "Error reading stores: ", QStringLiteral("SELECT Store_ID, Name FROM Store;"),
                     ReadLoop::Failure::Write)
                .rows([&](const QSqlQuery &query) {
                    // The store's own row is recognised first, by its exact name, so a change of
                    // case alone is allowed: "Café" can become "CAFÉ". Were there another store
                    // called "café", its folded name would equal the new one's and the rename
                    // would be refused.
                    const QString name = query.value(1).toString();
                    if (name == oldName)
                        storeId = query.value(0).toInt();
                    else if (name.toCaseFolded() == folded)
                        taken = true;
                });
        if (!read)
            return false;
        // The code matters as much as the words: 2067 & 0xff is 19, so
        // SqliteResult::isConstraint() answers for this error as for one SQLite raised itself.
        if (taken) {
            // In the words SQLite has for the same refusal of an equal name.
            const QSqlError refused(QString(),
                                    QStringLiteral("UNIQUE constraint failed: Store.Name"),
                                    QSqlError::StatementError, QStringLiteral("2067"));
            m_connection.reportFailure(label, refused);
            return false;
        }
        // No store has the old name, so there is nothing to rename and that counts as success. A
        // taken new name has already been refused by then.
        if (storeId == 0)
            return true;
        QSqlQuery query(m_connection.database());
        query.prepare(QStringLiteral("UPDATE Store SET Name = :newName WHERE Store_ID = :id;"));
        query.bindValue(QStringLiteral(":newName"), newName);
        query.bindValue(QStringLiteral(":id"), storeId);
        if (!query.exec()) {
            m_connection.reportFailure(label, query);
            return false;
        }
        return true;
    });
}

bool StoreAisles::addAisle(const QString &storeName, const QString &aisleName)
{
    int storeId = 0;
    // No write follows a failed read.
    if (!lookupStoreId(storeName, &storeId))
        return false;
    return insertAisle(storeId, aisleName, "Error while inserting into Store_Aisles: ") != 0;
}

// Returns the new Aisle_ID, or 0 on failure, reported under the caller's label.
int StoreAisles::insertAisle(int storeId, const QString &aisleName, const char *label)
{
    // After every aisle of the table, and so after every aisle of its store.
    QSqlQuery query(m_connection.database());
    // The maximum is taken over all stores: if the highest order in the table is 4, the new aisle
    // gets 5, even as the first of its store. Gaps do no harm, since getAisles only sorts by the
    // number. In an empty table MAX is NULL, and COALESCE makes the order 0.
    query.prepare(QStringLiteral(
        "INSERT INTO Store_Aisles(Store_ID, Name, Aisle_Order) VALUES (:storeID, :name, (SELECT "
        "COALESCE(MAX(Aisle_Order)+1, 0) FROM Store_Aisles));"));
    query.bindValue(QStringLiteral(":storeID"), storeId);
    query.bindValue(QStringLiteral(":name"), aisleName);
    if (!query.exec()) {
        m_connection.reportFailure(label, query);
        return 0;
    }
    query.finish();
    // This is the connection's latest insert, so no other insert may come between the exec above
    // and this call.
    return m_connection.lastInsertRowId();
}

bool StoreAisles::deleteStore(const QString &name)
{
    // One deletion and the label its failure is reported under. The first statement's NATURAL JOIN
    // matches on whatever column names the two tables share, so a new column named alike in both
    // would change which placings it deletes.
    struct Step
    {
        const char *statement;
        const char *label;
    };
    // Placings, then aisles, then the store: the order the foreign keys need.
    static const Step steps[] = {
        {"DELETE FROM Store_Items WHERE Store_Items.ID IN (SELECT ID FROM Store_Items NATURAL JOIN "
         "Store_Aisles WHERE Store_ID = :storeID)",
         "Error deleting from Store_Items: "},
        {"DELETE FROM Store_Aisles WHERE Store_ID = :storeID",
         "Error deleting from Store_Aisles: "},
        {"DELETE FROM Store WHERE Store_ID = :storeID", "Error deleting from Store: "},
    };
    int storeId = 0;
    if (!lookupStoreId(name, &storeId))
        return false;
    return Transaction::run(m_connection, "Error deleting from Store: ", [&] {
        bool ok = true;
        // A failed step does not end the loop: the later ones still run and report under their own
        // labels, but ok stays false and the transaction is told of the failure.
        for (const Step &step : steps) {
            QSqlQuery query(m_connection.database());
            query.prepare(QString::fromLatin1(step.statement));
            query.bindValue(QStringLiteral(":storeID"), storeId);
            if (!query.exec()) {
                m_connection.reportFailure(step.label, query);
                ok = false;
            }
        }
        return ok;
    });
}

// Deletes the aisle's row alone and, unlike deleteStore, runs no statement for its placings. An ID
// that matches no aisle still returns true, as it does in renameAisle and setAisleOrder.
bool StoreAisles::deleteAisle(int aisleId)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("DELETE FROM Store_Aisles WHERE Aisle_ID = :id"));
    query.bindValue(QStringLiteral(":id"), aisleId);
    if (!query.exec()) {
        m_connection.reportFailure("Error deleting aisle: ", query);
        return false;
    }
    return true;
}

bool StoreAisles::renameAisle(int aisleId, const QString &newName)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("UPDATE Store_Aisles SET Name = :newName WHERE Aisle_ID = :id"));
    query.bindValue(QStringLiteral(":newName"), newName);
    query.bindValue(QStringLiteral(":id"), aisleId);
    if (!query.exec()) {
        m_connection.reportFailure("Error renaming aisle: ", query);
        return false;
    }
    return true;
}

// Changes this one aisle and shifts no other, so two aisles can end up with the same order;
// setAisleOrders numbers a whole list.
bool StoreAisles::setAisleOrder(int aisleId, int order)
{
    QSqlQuery query(m_connection.database());
    query.prepare(
        QStringLiteral("UPDATE Store_Aisles SET Aisle_Order = :order WHERE Aisle_ID = :id"));
    query.bindValue(QStringLiteral(":order"), order);
    query.bindValue(QStringLiteral(":id"), aisleId);
    if (!query.exec()) {
        m_connection.reportFailure("Error setting aisle order: ", query);
        return false;
    }
    return true;
}

bool StoreAisles::setAisleOrders(const QList<int> &aisleIdsInOrder)
{
    // A half-written order would scramble the store's walk: all or nothing.
    return Transaction::run(m_connection, "Error setting aisle order: ", [&] {
        // The place in the list becomes the order: 7, 3, 9 gives aisle 7 order 0, aisle 3 order 1
        // and aisle 9 order 2. Aisles left out keep their old numbers and may mix with the new
        // ones, so pass all the aisles of the store.
        for (int position = 0; position < aisleIdsInOrder.size(); ++position) {
            if (!setAisleOrder(aisleIdsInOrder.at(position), position))
                return false;
        }
        return true;
    });
}

QStringList StoreAisles::getStoreNames()
{
    QStringList names;
    const bool read =
        ReadLoop(m_connection,
                 "Error reading stores: ", QStringLiteral("SELECT Name FROM Store ORDER BY Name;"))
            .rows([&](const QSqlQuery &query) { names.append(query.value(0).toString()); });
    // Rows gathered before a step failed are dropped, so a partial list is never taken for the
    // whole.
    return read ? names : QStringList();
}

// getAisleNames and getAisleIds scan the same rows without an ORDER BY, so
// they come in the same (creation) order and can be paired by position. The
// program itself reads a store's aisles through getAisles, in walking order.
QStringList StoreAisles::getAisleNames(const QString &storeName)
{
    int storeId = 0;
    if (!lookupStoreId(storeName, &storeId))
        return QStringList();
    QStringList names;
    const bool read =
        ReadLoop(m_connection, "Error reading aisles: ",
                 QStringLiteral("SELECT Name from Store_Aisles WHERE Store_ID = :storeID"))
            .bind(QStringLiteral(":storeID"), storeId)
            .rows([&](const QSqlQuery &query) { names.append(query.value(0).toString()); });
    return read ? names : QStringList();
}

QList<int> StoreAisles::getAisleIds(const QString &storeName)
{
    int storeId = 0;
    if (!lookupStoreId(storeName, &storeId))
        return QList<int>();
    QList<int> ids;
    const bool read =
        ReadLoop(m_connection, "Error reading aisles: ",
                 QStringLiteral("SELECT Aisle_ID from Store_Aisles WHERE Store_ID = :storeID"))
            .bind(QStringLiteral(":storeID"), storeId)
            .rows([&](const QSqlQuery &query) { ids.append(query.value(0).toInt()); });
    // When just one of the paired reads fails, its list is empty and the other is not: compare the
    // lengths before pairing by position.
    return read ? ids : QList<int>();
}

// The join finds the store by name in the same statement, without lookupStoreId. An unknown store
// and one without aisles both give an empty list.
QList<AisleRecord> StoreAisles::getAisles(const QString &storeName)
{
    QList<AisleRecord> aisles;
    const bool read =
        ReadLoop(m_connection, "Error reading aisles: ",
                 QStringLiteral("SELECT a.Name, a.Aisle_ID FROM Store AS s INNER JOIN "
                                "Store_Aisles AS a ON s.Store_ID = a.Store_ID WHERE s.Name = "
                                ":storeName ORDER BY a.Aisle_Order"))
            .bind(QStringLiteral(":storeName"), storeName)
            .rows([&](const QSqlQuery &query) {
                // The statement selects the name first, but the record takes the ID first, hence
                // column 1 before column 0.
                aisles.append({query.value(1).toInt(), query.value(0).toString()});
            });
    return read ? aisles : QList<AisleRecord>();
}
