// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/cataloguetransfer.h"

#include "core/storage/databaseconnection.h"
#include "core/storage/placings.h"
#include "core/storage/storeaisles.h"
#include "core/storage/transaction.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <tuple>

namespace {

constexpr const char *MergeLabel = "Error importing catalogue: ";
constexpr const char *ReadLabel = "Error reading catalogue: ";

// Names as the program matches them: ignoring case.
QString folded(const QString &name)
{
    return name.toCaseFolded();
}

// Finds rows by name, the exact name first, then ignoring case; of equal
// names the one added first wins.
class NameIndex
{
public:
    void add(const QString &name, int id)
    {
        if (!m_exact.contains(name))
            m_exact.insert(name, id);
        const QString key = folded(name);
        if (!m_folded.contains(key))
            m_folded.insert(key, id);
    }
    int find(const QString &name) const
    {
        const int exact = m_exact.value(name);
        return exact ? exact : m_folded.value(folded(name));
    }

private:
    QHash<QString, int> m_exact;
    QHash<QString, int> m_folded;
};

// Hands rows out one to one: each key lists its rows in order, and a row
// that was taken (through any key) is passed over.
template<typename Key>
class Pool
{
public:
    explicit Pool(const QSet<int> *taken)
        : m_taken(taken)
    {}
    void add(const Key &key, int id) { m_rows[key].append(id); }
    int next(const Key &key)
    {
        const auto rows = m_rows.find(key);
        if (rows == m_rows.end())
            return 0;
        qsizetype &cursor = m_cursor[key];
        while (cursor < rows->size() && m_taken->contains(rows->at(cursor)))
            ++cursor;
        return cursor < rows->size() ? rows->at(cursor) : 0;
    }

private:
    const QSet<int> *m_taken;
    QHash<Key, QList<int>> m_rows;
    QHash<Key, qsizetype> m_cursor;
};

using NamePair = QPair<QString, QString>;
using StoreName = QPair<int, QString>;

struct Aisle
{
    int id = 0;
    QString name;
};

// One merge: what the database holds, read once, and kept up to date as the
// tables add to it.
class Merge
{
public:
    Merge(DatabaseConnection &connection, CatalogueMergeCounts *counts)
        : m_connection(connection)
        , m_counts(*counts)
        , m_stores(connection)
        , m_upsert(connection)
        , m_items{Pool<NamePair>(&m_takenItems), Pool<QString>(&m_takenItems),
                  Pool<NamePair>(&m_takenItems), Pool<QString>(&m_takenItems)}
        , m_exactAisles(&m_takenAisles)
        , m_foldedAisles(&m_takenAisles)
    {}

    bool read();
    bool mergeCategories(const QStringList &names);
    bool mergeWalks(const QList<CatalogueAisleRow> &rows);
    bool mergeItems(const QStringList &storeNames, const QList<CatalogueEntry> &entries);

private:
    bool fail(const QSqlQuery &query)
    {
        m_connection.reportFailure(MergeLabel, query);
        return false;
    }
    // Each returns the row's id, adding the row when there is none; 0 when
    // the database refused.
    int findOrAdd(NameIndex *index, const char *table, const QString &name, int *added);
    int category(const QString &name);
    int store(const QString &name);
    int aisle(int storeId, const QString &name);
    int addAisle(int storeId, const QString &name);
    int takeItem(const CatalogueEntry &entry);
    const NameIndex &aisleIndex(int storeId);

    DatabaseConnection &m_connection;
    CatalogueMergeCounts &m_counts;
    StoreAisles m_stores;
    PlacingUpsert m_upsert;

    NameIndex m_categories;
    NameIndex m_storeIndex;
    QSet<int> m_takenItems;
    // By exact name and folded category, exact name, folded name and
    // category, folded name: the order in which an item row looks.
    std::tuple<Pool<NamePair>, Pool<QString>, Pool<NamePair>, Pool<QString>> m_items;
    QHash<int, QList<Aisle>> m_walks; // store -> its aisles in walking order
    QHash<int, NameIndex> m_aisleIndexes;
    QSet<int> m_takenAisles;
    Pool<StoreName> m_exactAisles;
    Pool<StoreName> m_foldedAisles;
};

bool Merge::read()
{
    QSqlQuery read = m_connection.readQuery();
    QHash<int, QString> categoryNames;
    if (!read.exec(QStringLiteral("SELECT Category_ID, Name FROM Category ORDER BY Category_ID")))
        return fail(read);
    while (read.next()) {
        m_categories.add(read.value(1).toString(), read.value(0).toInt());
        categoryNames.insert(read.value(0).toInt(), folded(read.value(1).toString()));
    }
    if (!read.exec(QStringLiteral("SELECT Item_ID, Name, Category_ID FROM Item ORDER BY Item_ID")))
        return fail(read);
    while (read.next()) {
        const int id = read.value(0).toInt();
        const QString name = read.value(1).toString();
        const QString category = categoryNames.value(read.value(2).toInt());
        std::get<0>(m_items).add({name, category}, id);
        std::get<1>(m_items).add(name, id);
        std::get<2>(m_items).add({folded(name), category}, id);
        std::get<3>(m_items).add(folded(name), id);
    }
    if (!read.exec(QStringLiteral("SELECT Store_ID, Name FROM Store ORDER BY Store_ID")))
        return fail(read);
    while (read.next())
        m_storeIndex.add(read.value(1).toString(), read.value(0).toInt());
    // As the store's aisles are shown; equal orders by age.
    if (!read.exec(QStringLiteral("SELECT Aisle_ID, Store_ID, Name FROM Store_Aisles ORDER BY "
                                  "Store_ID, Aisle_Order, Aisle_ID")))
        return fail(read);
    while (read.next()) {
        const Aisle aisle{read.value(0).toInt(), read.value(2).toString()};
        const int storeId = read.value(1).toInt();
        m_walks[storeId].append(aisle);
        m_exactAisles.add({storeId, aisle.name}, aisle.id);
        m_foldedAisles.add({storeId, folded(aisle.name)}, aisle.id);
    }
    read.finish();
    // Every placing, for the aisle each item is in now.
    return m_upsert.preload();
}

int Merge::findOrAdd(NameIndex *index, const char *table, const QString &name, int *added)
{
    if (const int id = index->find(name))
        return id;
    QSqlQuery add(m_connection.database());
    add.prepare(QStringLiteral("INSERT INTO %1 (Name) VALUES (:name)").arg(QLatin1String(table)));
    add.bindValue(QStringLiteral(":name"), name);
    if (!add.exec())
        return fail(add);
    const int id = add.lastInsertId().toInt();
    index->add(name, id);
    ++*added;
    return id;
}

int Merge::category(const QString &name)
{
    return findOrAdd(&m_categories, "Category", name, &m_counts.categoriesAdded);
}

int Merge::store(const QString &name)
{
    return findOrAdd(&m_storeIndex, "Store", name, &m_counts.storesAdded);
}

const NameIndex &Merge::aisleIndex(int storeId)
{
    auto index = m_aisleIndexes.find(storeId);
    if (index == m_aisleIndexes.end()) {
        index = m_aisleIndexes.insert(storeId, NameIndex());
        for (const Aisle &aisle : m_walks.value(storeId))
            index->add(aisle.name, aisle.id);
    }
    return *index;
}

int Merge::aisle(int storeId, const QString &name)
{
    const int id = aisleIndex(storeId).find(name);
    return id ? id : addAisle(storeId, name);
}

int Merge::addAisle(int storeId, const QString &name)
{
    const int id = m_stores.insertAisle(storeId, name, MergeLabel);
    if (!id)
        return 0;
    m_walks[storeId].append({id, name});
    const auto index = m_aisleIndexes.find(storeId);
    if (index != m_aisleIndexes.end())
        index->add(name, id);
    ++m_counts.aislesAdded;
    return id;
}

bool Merge::mergeCategories(const QStringList &names)
{
    for (const QString &name : names) {
        if (!category(name))
            return false;
    }
    return true;
}

bool Merge::mergeWalks(const QList<CatalogueAisleRow> &rows)
{
    QList<int> storeOrder;
    QHash<int, QList<int>> listed; // store -> its listed aisles, in file order
    for (const CatalogueAisleRow &row : rows) {
        const int storeId = store(row.store);
        if (!storeId)
            return false;
        if (!listed.contains(storeId))
            storeOrder.append(storeId);
        QList<int> &aisles = listed[storeId];
        if (row.aisle.isEmpty())
            continue;
        // One row, one aisle: two aisles of a store may share a name.
        int id = m_exactAisles.next({storeId, row.aisle});
        if (!id)
            id = m_foldedAisles.next({storeId, folded(row.aisle)});
        if (!id)
            id = addAisle(storeId, row.aisle);
        if (!id)
            return false;
        m_takenAisles.insert(id);
        aisles.append(id);
    }

    for (const int storeId : std::as_const(storeOrder)) {
        const QList<int> &first = listed.value(storeId);
        const QSet<int> firstSet(first.cbegin(), first.cend());
        QList<Aisle> &walk = m_walks[storeId];
        QHash<int, Aisle> byId;
        QList<Aisle> wanted;
        for (const Aisle &aisle : std::as_const(walk))
            byId.insert(aisle.id, aisle);
        for (const int id : first)
            wanted.append(byId.value(id));
        for (const Aisle &aisle : std::as_const(walk)) {
            if (!firstSet.contains(aisle.id))
                wanted.append(aisle);
        }
        bool same = true;
        QList<int> ids;
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            same = same && wanted.at(i).id == walk.at(i).id;
            ids.append(wanted.at(i).id);
        }
        if (same)
            continue;
        if (!m_stores.setAisleOrders(ids))
            return false;
        walk = wanted;
        m_aisleIndexes.remove(storeId);
        ++m_counts.storesReordered;
    }
    return true;
}

int Merge::takeItem(const CatalogueEntry &entry)
{
    const QString name = folded(entry.name);
    const QString category = folded(entry.category);
    int id = std::get<0>(m_items).next({entry.name, category});
    if (!id)
        id = std::get<1>(m_items).next(entry.name);
    if (!id)
        id = std::get<2>(m_items).next({name, category});
    if (!id)
        id = std::get<3>(m_items).next(name);
    return id;
}

bool Merge::mergeItems(const QStringList &storeNames, const QList<CatalogueEntry> &entries)
{
    QSqlQuery addItem(m_connection.database());
    addItem.prepare(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES (:name, :id)"));
    // A column's store is added only once a cell places an item in it.
    QList<int> columnStores(storeNames.size(), 0);

    for (const CatalogueEntry &entry : entries) {
        int itemId = takeItem(entry);
        if (!itemId) {
            if (entry.category.isEmpty()) {
                m_counts.skippedLines.append(entry.line);
                continue;
            }
            const int categoryId = category(entry.category);
            if (!categoryId)
                return false;
            addItem.bindValue(QStringLiteral(":name"), entry.name);
            addItem.bindValue(QStringLiteral(":id"), categoryId);
            if (!addItem.exec())
                return fail(addItem);
            itemId = addItem.lastInsertId().toInt();
            ++m_counts.itemsAdded;
        }
        m_takenItems.insert(itemId);

        const qsizetype columns = qMin(entry.aisles.size(), storeNames.size());
        for (qsizetype column = 0; column < columns; ++column) {
            const QString &aisleName = entry.aisles.at(column);
            if (aisleName.isEmpty())
                continue;
            int &storeId = columnStores[column];
            if (!storeId)
                storeId = store(storeNames.at(column));
            const int aisleId = storeId ? aisle(storeId, aisleName) : 0;
            if (!aisleId)
                return false;
            if (m_upsert.placedAisle(storeId, itemId) == aisleId)
                continue;
            if (!m_upsert.place(storeId, itemId, aisleId))
                return false;
            ++m_counts.placed;
        }
    }
    return true;
}

} // namespace

CatalogueTransfer::CatalogueTransfer(DatabaseConnection &connection)
    : m_connection(connection)
{}

bool CatalogueTransfer::mergeCatalogue(const CatalogueTables &tables, CatalogueMergeCounts *counts)
{
    CatalogueMergeCounts result;
    // The store table first: its walk places the aisles that the item rows
    // then find.
    const bool merged = Transaction::run(m_connection, MergeLabel, [&] {
        Merge merge(m_connection, &result);
        return merge.read() && merge.mergeCategories(tables.categories) &&
               merge.mergeWalks(tables.aisleRows) &&
               merge.mergeItems(tables.storeNames, tables.entries);
    });
    if (counts)
        *counts = merged ? result : CatalogueMergeCounts();
    return merged;
}

bool CatalogueTransfer::mergeCatalogue(const QStringList &storeNames,
                                       const QList<CatalogueEntry> &entries,
                                       CatalogueMergeCounts *counts)
{
    return mergeCatalogue(CatalogueTables{storeNames, entries, {}, {}}, counts);
}

bool CatalogueTransfer::getCatalogue(CatalogueTables *tables)
{
    CatalogueTables read;
    // One snapshot, so the placings match the items read.
    const auto work = [&] {
        QSqlQuery query = m_connection.readQuery();
        auto fail = [&] {
            m_connection.reportFailure(ReadLabel, query);
            return false;
        };
        QHash<int, qsizetype> columnByStore;
        if (!query.exec(QStringLiteral("SELECT Store_ID, Name FROM Store ORDER BY Name")))
            return fail();
        while (query.next()) {
            columnByStore.insert(query.value(0).toInt(), read.storeNames.size());
            read.storeNames.append(query.value(1).toString());
        }

        // Every store, in the columns' order, its aisles in walking order; a
        // store without aisles stands alone.
        if (!query.exec(QStringLiteral(
                "SELECT s.Name, a.Name FROM Store AS s LEFT JOIN Store_Aisles AS a ON "
                "a.Store_ID = s.Store_ID ORDER BY s.Name, s.Store_ID, a.Aisle_Order, a.Aisle_ID")))
            return fail();
        while (query.next())
            read.aisleRows.append({query.value(0).toString(), query.value(1).toString(), 0});

        if (!query.exec(QStringLiteral("SELECT Name FROM Category ORDER BY Name")))
            return fail();
        while (query.next())
            read.categories.append(query.value(0).toString());

        QHash<int, qsizetype> entryByItem;
        if (!query.exec(QStringLiteral(
                "SELECT i.Item_ID, i.Name, c.Name FROM Item AS i LEFT JOIN Category AS c ON "
                "c.Category_ID = i.Category_ID ORDER BY c.Name, i.Name, i.Item_ID")))
            return fail();
        const QStringList noAisles(read.storeNames.size(), QString());
        while (query.next()) {
            entryByItem.insert(query.value(0).toInt(), read.entries.size());
            read.entries.append(
                {query.value(1).toString(), query.value(2).toString(), noAisles, 0});
        }

        // Oldest first, for the placing that counts, as for the page.
        if (!query.exec(QStringLiteral("SELECT si.Item_ID, a.Store_ID, a.Name FROM Store_Items "
                                       "AS si INNER JOIN Store_Aisles AS a ON a.Aisle_ID = "
                                       "si.Aisle_ID ORDER BY si.ID")))
            return fail();
        FirstPlacings first;
        while (query.next()) {
            const int itemId = query.value(0).toInt();
            const int storeId = query.value(1).toInt();
            const auto entry = entryByItem.constFind(itemId);
            const auto column = columnByStore.constFind(storeId);
            if (entry != entryByItem.cend() && column != columnByStore.cend() &&
                first.counts(storeId, itemId))
                read.entries[*entry].aisles[*column] = query.value(2).toString();
        }
        return true;
    };
    const bool ok = Transaction::run(m_connection, ReadLabel, work);
    *tables = ok ? std::move(read) : CatalogueTables();
    return ok;
}

bool CatalogueTransfer::getCatalogue(QStringList *storeNames, QList<CatalogueEntry> *entries)
{
    CatalogueTables tables;
    const bool ok = getCatalogue(&tables);
    *storeNames = tables.storeNames;
    *entries = tables.entries;
    return ok;
}
