// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/cataloguetransfer.h"

#include "core/storage/databaseconnection.h"
#include "core/storage/placings.h"
#include "core/storage/readloop.h"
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
        , m_moveItem(connection.database())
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
    int takeItemInCategory(const CatalogueEntry &entry);
    int takeItemOfName(const CatalogueEntry &entry);
    bool moveToCategory(int itemId, const QString &categoryName);
    const NameIndex &aisleIndex(int storeId);

    DatabaseConnection &m_connection;
    CatalogueMergeCounts &m_counts;
    StoreAisles m_stores;
    PlacingUpsert m_upsert;
    QSqlQuery m_moveItem;

    NameIndex m_categories;
    NameIndex m_storeIndex;
    QSet<int> m_takenItems;
    QHash<int, int> m_itemCategories; // item -> its category
    // By exact name and folded category, exact name, folded name and
    // category, folded name.
    std::tuple<Pool<NamePair>, Pool<QString>, Pool<NamePair>, Pool<QString>> m_items;
    QHash<int, QList<Aisle>> m_walks; // store -> its aisles in walking order
    QHash<int, NameIndex> m_aisleIndexes;
    QSet<int> m_takenAisles;
    Pool<StoreName> m_exactAisles;
    Pool<StoreName> m_foldedAisles;
};

bool Merge::read()
{
    auto readRows = [this](const char *statement, auto row) {
        return ReadLoop(m_connection, MergeLabel, QString::fromLatin1(statement),
                        ReadLoop::Failure::Write)
            .rows(row);
    };
    QHash<int, QString> categoryNames;
    const bool read =
        readRows("SELECT Category_ID, Name FROM Category ORDER BY Category_ID",
                 [&](const QSqlQuery &query) {
                     m_categories.add(query.value(1).toString(), query.value(0).toInt());
                     categoryNames.insert(query.value(0).toInt(),
                                          folded(query.value(1).toString()));
                 }) &&
        readRows("SELECT Item_ID, Name, Category_ID FROM Item ORDER BY Item_ID",
                 [&](const QSqlQuery &query) {
                     const int id = query.value(0).toInt();
                     const QString name = query.value(1).toString();
                     const int categoryId = query.value(2).toInt();
                     const QString category = categoryNames.value(categoryId);
                     m_itemCategories.insert(id, categoryId);
                     std::get<0>(m_items).add({name, category}, id);
                     std::get<1>(m_items).add(name, id);
                     std::get<2>(m_items).add({folded(name), category}, id);
                     std::get<3>(m_items).add(folded(name), id);
                 }) &&
        readRows("SELECT Store_ID, Name FROM Store ORDER BY Store_ID",
                 [&](const QSqlQuery &query) {
                     m_storeIndex.add(query.value(1).toString(), query.value(0).toInt());
                 }) &&
        // As the store's aisles are shown; equal orders by age.
        readRows("SELECT Aisle_ID, Store_ID, Name FROM Store_Aisles ORDER BY Store_ID, "
                 "Aisle_Order, Aisle_ID",
                 [&](const QSqlQuery &query) {
                     const Aisle aisle{query.value(0).toInt(), query.value(2).toString()};
                     const int storeId = query.value(1).toInt();
                     m_walks[storeId].append(aisle);
                     m_exactAisles.add({storeId, aisle.name}, aisle.id);
                     m_foldedAisles.add({storeId, folded(aisle.name)}, aisle.id);
                 });
    // Every placing, for the aisle each item is in now.
    return read && m_upsert.preload();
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
    const int id = m_connection.lastInsertRowId();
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
    // By store and folded name: the names an aisle was listed under.
    QHash<StoreName, QSet<QString>> listedAs;
    for (const CatalogueAisleRow &row : rows) {
        const int storeId = store(row.store);
        if (!storeId)
            return false;
        if (!listed.contains(storeId))
            storeOrder.append(storeId);
        QList<int> &aisles = listed[storeId];
        if (row.aisle.isEmpty())
            continue;
        // One row, one aisle: two aisles of a store may share a name, and a
        // file lists each of them.
        const StoreName key{storeId, folded(row.aisle)};
        int id = m_exactAisles.next({storeId, row.aisle});
        if (!id)
            id = m_foldedAisles.next(key);
        if (!id) {
            // The same name again in another case is the aisle already
            // listed: a spreadsheet user retyping it means no second one.
            const auto earlier = listedAs.find(key);
            if (earlier != listedAs.end() && !earlier->contains(row.aisle)) {
                earlier->insert(row.aisle);
                continue;
            }
            id = addAisle(storeId, row.aisle);
        }
        if (!id)
            return false;
        m_takenAisles.insert(id);
        aisles.append(id);
        listedAs[key].insert(row.aisle);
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

// An item of the row's name and category, not taken by an earlier row.
int Merge::takeItemInCategory(const CatalogueEntry &entry)
{
    const QString category = folded(entry.category);
    const int id = std::get<0>(m_items).next({entry.name, category});
    return id ? id : std::get<2>(m_items).next({folded(entry.name), category});
}

// An item of the row's name in any category.
int Merge::takeItemOfName(const CatalogueEntry &entry)
{
    const int id = std::get<1>(m_items).next(entry.name);
    return id ? id : std::get<3>(m_items).next(folded(entry.name));
}

// A row that names another category for an existing item moves it there, as
// a spreadsheet user who moved it means; an empty category cell keeps it.
bool Merge::moveToCategory(int itemId, const QString &categoryName)
{
    const int categoryId = category(categoryName);
    if (!categoryId)
        return false;
    if (categoryId == m_itemCategories.value(itemId))
        return true;
    if (m_moveItem.lastQuery().isEmpty())
        m_moveItem.prepare(
            QStringLiteral("UPDATE Item SET Category_ID = :category WHERE Item_ID = :id"));
    m_moveItem.bindValue(QStringLiteral(":category"), categoryId);
    m_moveItem.bindValue(QStringLiteral(":id"), itemId);
    if (!m_moveItem.exec())
        return fail(m_moveItem);
    m_itemCategories.insert(itemId, categoryId);
    ++m_counts.itemsMoved;
    return true;
}

bool Merge::mergeItems(const QStringList &storeNames, const QList<CatalogueEntry> &entries)
{
    QSqlQuery addItem(m_connection.database());
    addItem.prepare(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES (:name, :id)"));
    // A column's store is added only once a cell places an item in it.
    QList<int> columnStores(storeNames.size(), 0);

    // Rows that find their item in their category take it first, so that a
    // row of the same name in another category moves no item that a later
    // row would have found where it is.
    QList<int> inCategory;
    inCategory.reserve(entries.size());
    for (const CatalogueEntry &entry : entries) {
        const int itemId = takeItemInCategory(entry);
        if (itemId)
            m_takenItems.insert(itemId);
        inCategory.append(itemId);
    }

    for (qsizetype row = 0; row < entries.size(); ++row) {
        const CatalogueEntry &entry = entries.at(row);
        int itemId = inCategory.at(row);
        if (!itemId) {
            itemId = takeItemOfName(entry);
            if (itemId && !entry.category.isEmpty() && !moveToCategory(itemId, entry.category))
                return false;
        }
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
            itemId = m_connection.lastInsertRowId();
            m_itemCategories.insert(itemId, categoryId);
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

bool CatalogueTransfer::getCatalogue(CatalogueTables *tables)
{
    CatalogueTables read;
    auto readRows = [this](const char *statement, auto row) {
        return ReadLoop(m_connection, ReadLabel, QString::fromLatin1(statement)).rows(row);
    };
    // One snapshot, so the placings match the items read.
    const auto work = [&] {
        QHash<int, qsizetype> columnByStore;
        QHash<int, qsizetype> entryByItem;
        FirstPlacings first;
        return readRows("SELECT Store_ID, Name FROM Store ORDER BY Name",
                        [&](const QSqlQuery &query) {
                            columnByStore.insert(query.value(0).toInt(), read.storeNames.size());
                            read.storeNames.append(query.value(1).toString());
                        }) &&
               // Every store, in the columns' order, its aisles in walking
               // order; a store without aisles stands alone.
               readRows("SELECT s.Name, a.Name FROM Store AS s LEFT JOIN Store_Aisles AS a ON "
                        "a.Store_ID = s.Store_ID ORDER BY s.Name, s.Store_ID, a.Aisle_Order, "
                        "a.Aisle_ID",
                        [&](const QSqlQuery &query) {
                            read.aisleRows.append(
                                {query.value(0).toString(), query.value(1).toString(), 0});
                        }) &&
               readRows("SELECT Name FROM Category ORDER BY Name",
                        [&](const QSqlQuery &query) {
                            read.categories.append(query.value(0).toString());
                        }) &&
               readRows("SELECT i.Item_ID, i.Name, c.Name FROM Item AS i LEFT JOIN Category AS "
                        "c ON c.Category_ID = i.Category_ID ORDER BY c.Name, i.Name, i.Item_ID",
                        [&, noAisles = QStringList(read.storeNames.size(), QString())](
                            const QSqlQuery &query) {
                            entryByItem.insert(query.value(0).toInt(), read.entries.size());
                            read.entries.append({query.value(1).toString(),
                                                 query.value(2).toString(), noAisles, 0});
                        }) &&
               // Oldest first, for the placing that counts, as for the page.
               readRows("SELECT si.Item_ID, a.Store_ID, a.Name FROM Store_Items AS si INNER "
                        "JOIN Store_Aisles AS a ON a.Aisle_ID = si.Aisle_ID ORDER BY si.ID",
                        [&](const QSqlQuery &query) {
                            const int itemId = query.value(0).toInt();
                            const int storeId = query.value(1).toInt();
                            const auto entry = entryByItem.constFind(itemId);
                            const auto column = columnByStore.constFind(storeId);
                            if (entry != entryByItem.cend() && column != columnByStore.cend() &&
                                first.counts(storeId, itemId))
                                read.entries[*entry].aisles[*column] = query.value(2).toString();
                        });
    };
    const bool ok = Transaction::run(m_connection, ReadLabel, work);
    *tables = ok ? std::move(read) : CatalogueTables();
    return ok;
}
