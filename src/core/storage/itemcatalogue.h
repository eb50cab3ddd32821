// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/categoryrecord.h"
#include "core/storage/itemrecord.h"
#include "core/storage/readcache.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DatabaseConnection;
class QSqlQuery;

// The categories and the items in them.
class ItemCatalogue
{
public:
    explicit ItemCatalogue(DatabaseConnection &connection);

    // The adds return the new row's id, or 0 when the insert is refused.
    int addCategory(const QString &name);
    int addItem(const QString &name, int categoryId);
    int addItemToCategory(const QString &itemName, const QString &categoryName);
    bool deleteCategory(const QString &name);
    // Takes the item's placings in every store with it.
    bool deleteItem(int itemId);
    int getCategoryId(const QString &name);
    QString getCategoryName(int categoryId);
    QString getItemName(int itemId);
    bool renameCategory(const QString &oldName, const QString &newName);
    bool updateItem(int itemId, const QString &name, const QString &categoryName);
    QStringList getCategoryNames();
    QList<ItemRecord> getItems(int categoryId);
    QList<ItemRecord> getItems(const QString &categoryName);
    QList<ItemRecord> getAllItems();
    QHash<int, QString> getCategoryNamesById();
    QList<CategoryRecord> getCategories();

    // The category's id, 0 when there is none of that name; false when the
    // read failed, so that no write follows it.
    bool lookupCategory(const QString &name, int *categoryId);

private:
    int insertRow(QSqlQuery &query);
    QString firstName(const char *label, const QString &statement, int id);
    QList<ItemRecord> readItems(const QString &statement, std::optional<int> categoryId = {});
    QHash<int, QString> readCategoryNamesById();

    DatabaseConnection &m_connection;
    ReadCache<QList<ItemRecord>> m_allItems;
    ReadCache<QHash<int, QString>> m_categoryNames;
};
