// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/placings.h"

#include "core/storage/aislerecord.h"
#include "core/storage/databaseconnection.h"
#include "core/storage/readloop.h"
#include "core/storage/storeaisles.h"
#include "core/storage/transaction.h"

#include <QSqlError>
#include <QStringList>
#include <QVariant>

#include <vector>

// Places items in the aisles of stores and reads the placings back. A Store_Items row names an
// item and an aisle, and its store follows from the aisle; where an item has several rows in one
// store, the one with the lowest ID counts. counts() applies that rule by accepting the first row
// of each store and item pair, so rows must reach it in ID order. PlacingUpsert moves the placing
// that counts or adds one, working from a preloaded map or by queries. Placings resolves store
// names, wraps writes of many items in transactions and offers the reads.
bool FirstPlacings::counts(int storeId, int itemId)
{
    const QPair<int, int> key(storeId, itemId);
    if (m_seen.contains(key))
        return false;
    m_seen.insert(key);
    return true;
}

// The queries are only tied to the connection here; each is prepared on its first use and then
// kept, so a long run of placings parses each statement once.
PlacingUpsert::PlacingUpsert(DatabaseConnection &connection)
    : m_connection(connection)
    , m_select(connection.database())
    , m_update(connection.database())
    , m_insert(connection.database())
{}

// Reads the placings of every store into m_known, so that place() can mostly do without a SELECT
// per item. From then on only place() and insert() keep the map in step; placings written any
// other way while this object lives would leave it out of date.
bool PlacingUpsert::preload()
{
    FirstPlacings first;
    m_preloaded =
        ReadLoop(m_connection, "Error reading placings: ",
                 QStringLiteral("SELECT si.ID, a.Store_ID, si.Item_ID, si.Aisle_ID FROM "
                                "Store_Items AS si INNER JOIN Store_Aisles AS a ON a.Aisle_ID "
                                "= si.Aisle_ID ORDER BY si.ID"),
                 ReadLoop::Failure::Write)
            .rows([&](const QSqlQuery &query) {
                const int storeId = query.value(1).toInt();
                const int itemId = query.value(2).toInt();
                // The rows come in ID order, so the entry kept is the oldest placing; without this
                // test a later duplicate would overwrite it.
                if (first.counts(storeId, itemId))
                    m_known.insert({storeId, itemId},
                                   {query.value(0).toInt(), query.value(3).toInt()});
            });
    // A map filled in part would make placed items look unplaced and earn them a second placing.
    // Emptied, with m_preloaded false, it leaves findPlacing() to ask the database.
    if (!m_preloaded)
        m_known.clear();
    return m_preloaded;
}

// Gives 0 for an item with no aisle in the store, and for every item when no preload has
// succeeded, since the map is then empty.
int PlacingUpsert::placedAisle(int storeId, int itemId) const
{
    return m_known.value({storeId, itemId}).aisle;
}

// Gives the ID of the placing that counts, or 0 when the item has none in the store. 0 is also
// what a failed read gives, so the caller must look at ok before it takes 0 as leave to insert.
int PlacingUpsert::findPlacing(int storeId, int itemId, bool *ok)
{
    *ok = true;
    // An absent pair reads as {0, 0}: no placing, settled without a query. After insert() into
    // aisle 7 the entry is {0, 7}, which falls through to the SELECT; if that finds ID 42, the
    // entry becomes {42, 7} and the next call is answered from the map.
    const Known known = m_known.value({storeId, itemId});
    // A placing added since the preload is known by its aisle alone.
    if (m_preloaded && (known.placing || !known.aisle))
        return known.placing;
    // An empty lastQuery() means that the statement has not been prepared yet. The NATURAL JOIN
    // matches on Aisle_ID because that is the one column name the two tables share; another shared
    // name would silently narrow the join.
    if (m_select.lastQuery().isEmpty()) {
        m_select.setForwardOnly(true);
        // Oldest first: that placing is the one that counts (FirstPlacings).
        m_select.prepare(QStringLiteral("SELECT ID FROM Store_Items NATURAL JOIN Store_Aisles "
                                        "WHERE Store_ID = :storeID AND Item_ID = :itemID ORDER "
                                        "BY ID LIMIT 1"));
    }
    int placingId = 0;
    *ok = ReadLoop(m_connection, "Error in select: ", m_select, ReadLoop::Failure::Write)
              .bind(QStringLiteral(":storeID"), storeId)
              .bind(QStringLiteral(":itemID"), itemId)
              .first([&](const QSqlQuery &query) { placingId = query.value(0).toInt(); });
    if (m_preloaded && placingId)
        m_known[{storeId, itemId}].placing = placingId;
    return placingId;
}

// aisleId has to be an aisle of storeId, because a placing's store is known by its aisle alone.
// Only the placing that counts is moved; further rows of the item in the store stay where they
// are.
bool PlacingUpsert::place(int storeId, int itemId, int aisleId)
{
    bool ok = false;
    const int placingId = findPlacing(storeId, itemId, &ok);
    if (!ok)
        return false;
    // One placing per item and store: move an existing one rather than add.
    if (placingId) {
        if (m_update.lastQuery().isEmpty())
            m_update.prepare(
                QStringLiteral("UPDATE Store_Items SET Aisle_ID = :aisleID WHERE ID = :id"));
        // The row keeps its ID when its aisle changes, so it is still the item's oldest placing in
        // the store and still the one that counts.
        m_update.bindValue(QStringLiteral(":aisleID"), aisleId);
        m_update.bindValue(QStringLiteral(":id"), placingId);
        if (!m_update.exec()) {
            m_connection.reportFailure("Error updating store item: ", m_update);
            return false;
        }
        if (m_preloaded)
            m_known[{storeId, itemId}].aisle = aisleId;
        return true;
    }
    return insert(storeId, itemId, aisleId);
}

// Adds a row without looking for an existing one, and the table has no rule against a second, so
// callers must first know that the item has no placing in the store. storeId serves only as part
// of the map's key.
bool PlacingUpsert::insert(int storeId, int itemId, int aisleId)
{
    if (m_insert.lastQuery().isEmpty())
        m_insert.prepare(QStringLiteral(
            "INSERT INTO Store_Items (Item_ID, Aisle_ID) VALUES (:itemID, :aisleID)"));
    m_insert.bindValue(QStringLiteral(":itemID"), itemId);
    m_insert.bindValue(QStringLiteral(":aisleID"), aisleId);
    if (!m_insert.exec()) {
        m_connection.reportFailure("Error inserting into store item: ", m_insert);
        return false;
    }
    // Its id is read only if it is moved again.
    if (m_preloaded)
        m_known.insert({storeId, itemId}, {0, aisleId});
    return true;
}

// Stops at the first failure with earlier writes already made, so a caller that wants all or
// nothing must hold a transaction, as setItemsAisle() does.
bool PlacingUpsert::placeAll(int storeId, const QList<int> &itemIds, int aisleId)
{
    // The statements further down bypass m_known, so a preloaded object goes item by item through
    // place(), which keeps the map right. An empty list also ends here, as a success without any
    // statement.
    if (m_preloaded || itemIds.size() < 2) {
        for (const int itemId : itemIds) {
            if (!place(storeId, itemId, aisleId))
                return false;
        }
        return true;
    }
    // Ids are plain numbers, so they stand in the statements, free of the
    // limit on bound values. The "+" has SQLite walk the store's placings in
    // the index that holds their items, rather than each item's placings in
    // every store.
    QStringList idList;
    idList.reserve(itemIds.size());
    for (const int id : itemIds)
        idList.append(QString::number(id));
    const QString ofTheItems =
        QStringLiteral("FROM Store_Items WHERE Aisle_ID IN (SELECT Aisle_ID FROM Store_Aisles "
                       "WHERE Store_ID = :storeID) AND +Item_ID IN (%1)")
            .arg(idList.join(QLatin1Char(',')));

    // The placing that counts (the oldest) of every item placed in the store
    // moves, all in one statement.
    QSqlQuery move(m_connection.database());
    // With placings 3 and 9 for item 5 and none for item 6, MIN(ID) picks 3: that row moves, 9
    // stays, and one row is affected.
    move.prepare(QStringLiteral("UPDATE Store_Items SET Aisle_ID = :aisleID WHERE ID IN (SELECT "
                                "MIN(ID) %1 GROUP BY Item_ID)")
                     .arg(ofTheItems));
    move.bindValue(QStringLiteral(":aisleID"), aisleId);
    move.bindValue(QStringLiteral(":storeID"), storeId);
    if (!move.exec()) {
        m_connection.reportFailure("Error updating store item: ", move);
        return false;
    }
    // The set counts a repeated id once, as the UPDATE does: [5, 5, 6] wants two rows. Rows
    // already in the target aisle count as affected too, so equal numbers mean that every item had
    // a placing and nothing is left to insert.
    const QSet<int> wanted(itemIds.cbegin(), itemIds.cend());
    if (move.numRowsAffected() == wanted.size())
        return true;

    // The others gain a placing.
    QSet<int> placed;
    // Reads after the move, which loses no item from the result because the target aisle belongs
    // to the same store.
    if (!ReadLoop(m_connection,
                  "Error in select: ", QStringLiteral("SELECT DISTINCT Item_ID %1").arg(ofTheItems),
                  ReadLoop::Failure::Write)
             .bind(QStringLiteral(":storeID"), storeId)
             .rows([&](const QSqlQuery &query) { placed.insert(query.value(0).toInt()); }))
        return false;
    for (const int itemId : itemIds) {
        if (placed.contains(itemId))
            continue;
        if (!insert(storeId, itemId, aisleId))
            return false;
        // Marks the item as placed, so that an id repeated in the list does not gain a second row.
        placed.insert(itemId);
    }
    return true;
}

Placings::Placings(DatabaseConnection &connection, StoreAisles &stores)
    : m_connection(connection)
    , m_stores(stores)
{}

// Gives 0 both for an item without an aisle in the store and for a failed read; lastReadFailed()
// on the connection tells them apart.
int Placings::getItemAisleId(const QString &storeName, int itemId)
{
    int aisleId = 0;
    // Oldest first: that placing is the one that counts (FirstPlacings).
    const bool read =
        ReadLoop(m_connection, "Error selecting aisle for item: ",
                 QStringLiteral("SELECT Aisle_ID FROM Store_Items WHERE Aisle_ID IN (SELECT "
                                "a.Aisle_ID FROM Store AS s INNER JOIN Store_Aisles AS a ON "
                                "s.Store_ID = a.Store_ID WHERE s.Name = :name) AND Item_ID = :id "
                                "ORDER BY ID LIMIT 1"))
            .bind(QStringLiteral(":name"), storeName)
            .bind(QStringLiteral(":id"), itemId)
            .first([&](const QSqlQuery &query) { aisleId = query.value(0).toInt(); });
    return read ? aisleId : 0;
}

bool Placings::setItemAisle(const QString &storeName, int itemId, int aisleId)
{
    int storeId = 0;
    // A failed lookup must not go on to add a second placing in the store.
    if (!m_stores.lookupStoreId(storeName, &storeId))
        return false;
    // Without a preload, place() makes one lookup and at most one write, so there is nothing to
    // roll back and no transaction is opened here.
    PlacingUpsert upsert(m_connection);
    return upsert.place(storeId, itemId, aisleId);
}

bool Placings::setItemsAisle(const QString &storeName, const QList<int> &itemIds, int aisleId)
{
    int storeId = 0;
    if (!m_stores.lookupStoreId(storeName, &storeId))
        return false;
    // A store placed half-way would leave the user guessing which items
    // moved: all or nothing.
    return Transaction::run(m_connection, "Error placing items: ", [&] {
        // Not preloaded, so two or more items take the route of whole-list statements in
        // placeAll(). Being local to the lambda, its queries are destroyed before Transaction::run
        // regains control.
        PlacingUpsert upsert(m_connection);
        return upsert.placeAll(storeId, itemIds, aisleId);
    });
}

bool Placings::clearItemAisle(const QString &storeName, const QList<int> &itemIds)
{
    int storeId = 0;
    if (!m_stores.lookupStoreId(storeName, &storeId))
        return false;
    return Transaction::run(m_connection, "Error clearing aisle: ", [&] {
        QSqlQuery query(m_connection.database());
        // Deletes every placing of the item in the store, not just the oldest; otherwise the next
        // oldest would begin to count and the item would turn up in another aisle. The subquery
        // leaves other stores alone.
        query.prepare(QStringLiteral("DELETE FROM Store_Items WHERE Item_ID = :itemID AND "
                                     "Aisle_ID IN (SELECT Aisle_ID FROM Store_Aisles WHERE "
                                     "Store_ID = :storeID)"));
        // An item with no placing in the store deletes no row and is no failure.
        for (const int itemId : itemIds) {
            query.bindValue(QStringLiteral(":itemID"), itemId);
            query.bindValue(QStringLiteral(":storeID"), storeId);
            if (!query.exec()) {
                m_connection.reportFailure("Error clearing aisle: ", query);
                return false;
            }
        }
        return true;
    });
}

// Lists the whole catalogue, with each item once per placing in the store. The store is filtered
// inside the joined subqueries, because a condition outside the LEFT JOINs would drop the items
// that have no aisle there.
QList<StoreItemRecord> Placings::getStoreItems(const QString &storeName)
{
    QList<StoreItemRecord> items;
    const bool read =
        ReadLoop(m_connection, "Error: ",
                 QStringLiteral(
                     "SELECT first.Item_ID, first.Name, second.Aisle_ID, second.Name FROM (SELECT "
                     "* FROM Item AS i LEFT JOIN (SELECT * FROM Store_Items where Aisle_ID in "
                     "(SELECT a.Aisle_ID FROM Store AS s INNER JOIN Store_Aisles AS a ON "
                     "s.Store_ID = a.Store_ID WHERE s.Name = :name1)) AS si ON si.Item_ID = "
                     "i.Item_ID) AS first LEFT JOIN (SELECT a.Name, a.Aisle_ID FROM Store AS s "
                     "INNER JOIN Store_Aisles AS a ON s.Store_ID = a.Store_ID WHERE s.Name = "
                     ":name2) AS second ON first.Aisle_ID = second.Aisle_ID ORDER BY first.Name "
                     "ASC"))
            .bind(QStringLiteral(":name1"), storeName)
            .bind(QStringLiteral(":name2"), storeName)
            .rows([&](const QSqlQuery &query) {
                StoreItemRecord record;
                record.itemId = query.value(0).toInt();
                record.itemName = query.value(1).toString();
                // NULL for an unplaced item, which toInt() turns into 0 and toString() below into
                // an empty name.
                record.aisleId = query.value(2).toInt();
                record.aisleName = query.value(3).toString();
                items.append(record);
            });
    return read ? items : QList<StoreItemRecord>();
}

QHash<int, int> Placings::getItemAisleIds(const QString &storeName, const QList<int> &itemIds)
{
    QHash<int, int> aisles;
    // With no ids there is nothing to look up, so no statement is run.
    if (itemIds.isEmpty())
        return aisles;
    // Ids are plain numbers, so they stand in the statement, free of the limit
    // on bound values. The "+" keeps SQLite looking up the items asked for.
    QStringList idList;
    idList.reserve(itemIds.size());
    for (int id : itemIds)
        idList.append(QString::number(id));
    // All in one store, so the item alone tells the placings apart.
    FirstPlacings first;
    const bool read =
        ReadLoop(m_connection, "Error selecting aisles for items: ",
                 QStringLiteral("SELECT Item_ID, Aisle_ID FROM Store_Items WHERE Item_ID IN (%1) "
                                "AND +Aisle_ID IN (SELECT a.Aisle_ID FROM Store AS s INNER JOIN "
                                "Store_Aisles AS a ON s.Store_ID = a.Store_ID WHERE s.Name = "
                                ":name) ORDER BY ID")
                     .arg(idList.join(QLatin1Char(','))))
            .bind(QStringLiteral(":name"), storeName)
            .rows([&](const QSqlQuery &query) {
                const int itemId = query.value(0).toInt();
                // Later rows of the same item must not reach insert(), which would replace the
                // aisle. With rows 3 (aisle 2) and 9 (aisle 4) for item 5, the answer is aisle 2,
                // as getItemAisleId() gives.
                if (first.counts(0, itemId))
                    aisles.insert(itemId, query.value(1).toInt());
            });
    return read ? aisles : QHash<int, int>();
}

// The store's name is the cache key, since each store has a list of its own.
QList<StoreItemRecord> Placings::getStoreItemsFromPlacings(const QString &storeName)
{
    return m_storeItems.get(m_connection, storeName,
                            [&] { return readStoreItemsFromPlacings(storeName); });
}

// Does in memory the join that getStoreItems() leaves to SQL: aisle names go into a hash, placings
// into a vector chained by item, and the items, read in name order, then pick up their chains.
QList<StoreItemRecord> Placings::readStoreItemsFromPlacings(const QString &storeName)
{
    // The store's placings, each item's chained from its first. An item
    // placed twice in the store (only another program could do that) comes
    // once per placing, as in getStoreItems; SQL leaves their order open, and
    // here the oldest comes first.
    struct Placing
    {
        int itemId;
        int id;
        int aisleId;
        qsizetype next; // the item's next placing, or -1
    };
    // Chained by index rather than by pointer, because the vector may move its elements while the
    // rows are appended.
    std::vector<Placing> placings;
    QHash<int, qsizetype> firstPlacing; // by item id
    QHash<int, QString> aisleNames;
    QList<StoreItemRecord> records;
    // The reads must see the same database, as the one statement of
    // getStoreItems does.
    const bool read = Transaction::run(m_connection, "Error: ", [&] {
        const QList<AisleRecord> aisles = m_stores.getAisles(storeName);
        // An empty list could also mean a store without aisles, so the failure has to be asked
        // for, and before another read on the connection replaces the answer.
        if (m_connection.lastReadFailed())
            return false;
        for (const AisleRecord &aisle : aisles)
            aisleNames.insert(aisle.id, aisle.name);

        const bool placed =
            ReadLoop(m_connection, "Error: ",
                     QStringLiteral("SELECT si.Item_ID, si.ID, si.Aisle_ID FROM Store AS s INNER "
                                    "JOIN Store_Aisles AS a ON s.Store_ID = a.Store_ID INNER JOIN "
                                    "Store_Items AS si ON si.Aisle_ID = a.Aisle_ID WHERE s.Name = "
                                    ":name"))
                .bind(QStringLiteral(":name"), storeName)
                .rows([&](const QSqlQuery &query) {
                    placings.push_back({query.value(0).toInt(), query.value(1).toInt(),
                                        query.value(2).toInt(), -1});
                });
        if (!placed)
            return false;
        // There is at most one chain head per placing, so this is enough room.
        firstPlacing.reserve(qsizetype(placings.size()));
        for (qsizetype index = 0; index < qsizetype(placings.size()); ++index) {
            Placing &placing = placings[size_t(index)];
            const auto first = firstPlacing.find(placing.itemId);
            if (first == firstPlacing.end()) {
                firstPlacing.insert(placing.itemId, index);
                continue;
            }
            // Points at the slot that leads to the next placing, first the head in the hash, then
            // a next field, so that inserting at the front needs no case of its own. IDs read as
            // 9, 3, 12 end up chained 3, 9, 12. Neither container grows while the pointer is held.
            qsizetype *link = &first.value();
            while (*link >= 0 && placings[size_t(*link)].id < placing.id)
                link = &placings[size_t(*link)].next;
            placing.next = *link;
            *link = index;
        }

        // Every item by name, as getStoreItems sorts them, each followed by
        // its placings.
        records.reserve(qsizetype(placings.size()));
        return ReadLoop(m_connection,
                        "Error: ", QStringLiteral("SELECT Item_ID, Name FROM Item ORDER BY Name"))
            .rows([&](const QSqlQuery &query) {
                const int itemId = query.value(0).toInt();
                const QString name = query.value(1).toString();
                qsizetype placing = firstPlacing.value(itemId, -1);
                // An unplaced item still gets one record, with aisle 0 and no aisle name, as
                // getStoreItems() gives it.
                if (placing < 0)
                    records.append({itemId, 0, name, QString()});
                for (; placing >= 0; placing = placings[size_t(placing)].next) {
                    const int aisleId = placings[size_t(placing)].aisleId;
                    records.append({itemId, aisleId, name, aisleNames.value(aisleId)});
                }
            });
    });
    // Records may be filled in part when the last read fails, so they are handed on only after the
    // whole transaction succeeded.
    return read ? records : QList<StoreItemRecord>();
}
