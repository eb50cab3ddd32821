// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/cataloguetransfer.h"

#include "core/storage/databaseconnection.h"
#include "core/storage/placings.h"
#include "core/storage/transaction.h"

#include <QHash>
#include <QPair>
#include <QSqlQuery>
#include <QVariant>

CatalogueTransfer::CatalogueTransfer(DatabaseConnection &connection)
    : m_connection(connection)
{}

bool CatalogueTransfer::mergeCatalogue(const QStringList &storeNames,
                                       const QList<CatalogueEntry> &entries,
                                       CatalogueMergeCounts *counts)
{
    CatalogueMergeCounts result;
    const auto work = [&] {
        auto fail = [&](const QSqlQuery &query) {
            m_connection.reportFailure("Error importing catalogue: ", query);
            return false;
        };
        // What exists already, read once; the first of equal names wins, as
        // in the dialogs.
        QHash<QString, int> categories;
        QHash<QString, int> items;
        QHash<QString, int> stores;
        QHash<QPair<int, QString>, int> aisles; // (store, aisle name) -> aisle
        QSqlQuery read = m_connection.readQuery();
        if (!read.exec(QStringLiteral("SELECT Category_ID, Name FROM Category")))
            return fail(read);
        while (read.next())
            categories.insert(read.value(1).toString(), read.value(0).toInt());
        if (!read.exec(QStringLiteral("SELECT Item_ID, Name FROM Item ORDER BY Item_ID")))
            return fail(read);
        while (read.next()) {
            const QString name = read.value(1).toString();
            if (!items.contains(name))
                items.insert(name, read.value(0).toInt());
        }
        if (!read.exec(QStringLiteral("SELECT Store_ID, Name FROM Store")))
            return fail(read);
        while (read.next())
            stores.insert(read.value(1).toString(), read.value(0).toInt());
        if (!read.exec(QStringLiteral(
                "SELECT Aisle_ID, Store_ID, Name FROM Store_Aisles ORDER BY Aisle_ID")))
            return fail(read);
        while (read.next()) {
            const QPair<int, QString> key(read.value(1).toInt(), read.value(2).toString());
            if (!aisles.contains(key))
                aisles.insert(key, read.value(0).toInt());
        }
        read.finish();
        PlacingUpsert upsert(m_connection);
        if (!upsert.preload())
            return false;

        QSqlDatabase &db = m_connection.database();
        QSqlQuery addCategory(db);
        addCategory.prepare(QStringLiteral("INSERT INTO Category (Name) VALUES (:name)"));
        QSqlQuery addItem(db);
        addItem.prepare(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES (:name, :id)"));
        QSqlQuery addStore(db);
        addStore.prepare(QStringLiteral("INSERT INTO Store (Name) VALUES (:name)"));
        QSqlQuery addAisle(db);
        addAisle.prepare(QStringLiteral(
            "INSERT INTO Store_Aisles(Store_ID, Name, Aisle_Order) VALUES (:storeID, :name, "
            "(SELECT COALESCE(MAX(Aisle_Order)+1, 0) FROM Store_Aisles))"));

        for (const CatalogueEntry &entry : entries) {
            int itemId = items.value(entry.name);
            if (!itemId) {
                if (entry.category.isEmpty()) {
                    result.skippedLines.append(entry.line);
                    continue;
                }
                int categoryId = categories.value(entry.category);
                if (!categoryId) {
                    addCategory.bindValue(QStringLiteral(":name"), entry.category);
                    if (!addCategory.exec())
                        return fail(addCategory);
                    categoryId = addCategory.lastInsertId().toInt();
                    categories.insert(entry.category, categoryId);
                    ++result.categoriesAdded;
                }
                addItem.bindValue(QStringLiteral(":name"), entry.name);
                addItem.bindValue(QStringLiteral(":id"), categoryId);
                if (!addItem.exec())
                    return fail(addItem);
                itemId = addItem.lastInsertId().toInt();
                items.insert(entry.name, itemId);
                ++result.itemsAdded;
            }

            const qsizetype columns = qMin(entry.aisles.size(), storeNames.size());
            for (qsizetype column = 0; column < columns; ++column) {
                const QString &aisleName = entry.aisles.at(column);
                if (aisleName.isEmpty())
                    continue;
                const QString &storeName = storeNames.at(column);
                int storeId = stores.value(storeName);
                if (!storeId) {
                    addStore.bindValue(QStringLiteral(":name"), storeName);
                    if (!addStore.exec())
                        return fail(addStore);
                    storeId = addStore.lastInsertId().toInt();
                    stores.insert(storeName, storeId);
                    ++result.storesAdded;
                }
                const QPair<int, QString> aisleKey(storeId, aisleName);
                int aisleId = aisles.value(aisleKey);
                if (!aisleId) {
                    addAisle.bindValue(QStringLiteral(":storeID"), storeId);
                    addAisle.bindValue(QStringLiteral(":name"), aisleName);
                    if (!addAisle.exec())
                        return fail(addAisle);
                    aisleId = addAisle.lastInsertId().toInt();
                    aisles.insert(aisleKey, aisleId);
                    ++result.aislesAdded;
                }
                if (!upsert.place(storeId, itemId, aisleId))
                    return false;
                ++result.placed;
            }
        }
        return true;
    };
    const bool merged = Transaction::run(m_connection, "Error importing catalogue: ", work);
    if (counts)
        *counts = merged ? result : CatalogueMergeCounts();
    return merged;
}

bool CatalogueTransfer::getCatalogue(QStringList *storeNames, QList<CatalogueEntry> *catalogue)
{
    QList<CatalogueEntry> entries;
    QStringList names;
    // One snapshot, so the placings match the items read.
    const auto work = [&] {
        QSqlQuery query = m_connection.readQuery();
        QHash<int, qsizetype> columnByStore;
        if (!query.exec(QStringLiteral("SELECT Store_ID, Name FROM Store ORDER BY Name"))) {
            m_connection.reportFailure("Error reading catalogue: ", query);
            return false;
        }
        while (query.next()) {
            columnByStore.insert(query.value(0).toInt(), names.size());
            names.append(query.value(1).toString());
        }

        QHash<int, qsizetype> entryByItem;
        if (!query.exec(QStringLiteral(
                "SELECT i.Item_ID, i.Name, c.Name FROM Item AS i LEFT JOIN Category AS c ON "
                "c.Category_ID = i.Category_ID ORDER BY c.Name, i.Name, i.Item_ID"))) {
            m_connection.reportFailure("Error reading catalogue: ", query);
            return false;
        }
        const QStringList noAisles(names.size(), QString());
        while (query.next()) {
            entryByItem.insert(query.value(0).toInt(), entries.size());
            entries.append({query.value(1).toString(), query.value(2).toString(), noAisles, 0});
        }

        // Oldest first, for the placing that counts, as for the page.
        if (!query.exec(QStringLiteral("SELECT si.Item_ID, a.Store_ID, a.Name FROM Store_Items "
                                       "AS si INNER JOIN Store_Aisles AS a ON a.Aisle_ID = "
                                       "si.Aisle_ID ORDER BY si.ID"))) {
            m_connection.reportFailure("Error reading catalogue: ", query);
            return false;
        }
        FirstPlacings first;
        while (query.next()) {
            const int itemId = query.value(0).toInt();
            const int storeId = query.value(1).toInt();
            const auto entry = entryByItem.constFind(itemId);
            const auto column = columnByStore.constFind(storeId);
            if (entry != entryByItem.cend() && column != columnByStore.cend() &&
                first.counts(storeId, itemId))
                entries[*entry].aisles[*column] = query.value(2).toString();
        }
        return true;
    };
    const bool read = Transaction::run(m_connection, "Error reading catalogue: ", work);
    if (!read) {
        entries.clear();
        names.clear();
    }
    *storeNames = names;
    *catalogue = entries;
    return read;
}
