// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/itemcatalogue.h"

#include "core/storage/databaseconnection.h"
#include "core/storage/transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

QList<ItemRecord> readItems(QSqlQuery &query)
{
    QList<ItemRecord> items;
    while (query.next())
        items.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toInt()});
    return items;
}

} // namespace

ItemCatalogue::ItemCatalogue(DatabaseConnection &connection)
    : m_connection(connection)
{}

int ItemCatalogue::insertRow(QSqlQuery &query)
{
    // The connection's last row id belongs to whatever insert last succeeded
    // on it, which after a refused insert is another row.
    if (!query.exec()) {
        m_connection.keepError(query.lastError());
        return 0;
    }
    query.finish();
    query.exec(QStringLiteral("SELECT last_insert_rowid()"));
    return query.first() ? query.value(0).toInt() : 0;
}

int ItemCatalogue::addCategory(const QString &name)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("INSERT INTO Category (Name) VALUES (:name);"));
    query.bindValue(QStringLiteral(":name"), name);
    return insertRow(query);
}

int ItemCatalogue::addItem(const QString &name, int categoryId)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES (:name, :id);"));
    query.bindValue(QStringLiteral(":name"), name);
    query.bindValue(QStringLiteral(":id"), categoryId);
    return insertRow(query);
}

int ItemCatalogue::addItemToCategory(const QString &itemName, const QString &categoryName)
{
    int categoryId = 0;
    // No write follows a failed read.
    if (!lookupCategory(categoryName, &categoryId))
        return 0;
    return addItem(itemName, categoryId);
}

bool ItemCatalogue::deleteCategory(const QString &name)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("DELETE FROM Category WHERE Name = :name;"));
    query.bindValue(QStringLiteral(":name"), name);
    if (!query.exec()) {
        m_connection.reportFailure("Error deleting category: ", query);
        return false;
    }
    return true;
}

bool ItemCatalogue::deleteItem(int itemId)
{
    // An item placed in aisles would be held by the foreign keys: its
    // placings go with it, in every store.
    static const char *const statements[] = {
        "DELETE FROM Store_Items WHERE Item_ID = :id",
        "DELETE FROM Item WHERE Item_ID = :id;",
    };
    return Transaction::run(m_connection, "Error deleting item: ", [&] {
        for (const char *statement : statements) {
            QSqlQuery query(m_connection.database());
            query.prepare(QString::fromLatin1(statement));
            query.bindValue(QStringLiteral(":id"), itemId);
            if (!query.exec()) {
                m_connection.reportFailure("Error deleting item: ", query);
                return false;
            }
        }
        return true;
    });
}

bool ItemCatalogue::lookupCategory(const QString &name, int *categoryId)
{
    *categoryId = 0;
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("SELECT Category_ID FROM Category WHERE Name = :name;"));
    query.bindValue(QStringLiteral(":name"), name);
    if (!query.exec() || (!query.next() && query.lastError().isValid())) {
        m_connection.reportReadFailure("Error reading category: ", query);
        return false;
    }
    if (query.isValid())
        *categoryId = query.value(0).toInt();
    return true;
}

int ItemCatalogue::getCategoryId(const QString &name)
{
    int categoryId = 0;
    lookupCategory(name, &categoryId);
    return categoryId;
}

QString ItemCatalogue::firstName(const char *label, const QString &statement, int id)
{
    QSqlQuery query(m_connection.database());
    query.prepare(statement);
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec() || (!query.next() && query.lastError().isValid())) {
        m_connection.reportReadFailure(label, query);
        return QString();
    }
    return query.isValid() ? query.value(0).toString() : QString();
}

QString ItemCatalogue::getCategoryName(int categoryId)
{
    return firstName("Error reading category name: ",
                     QStringLiteral("SELECT Name FROM Category WHERE Category_ID = :id;"),
                     categoryId);
}

QString ItemCatalogue::getItemName(int itemId)
{
    return firstName("Error reading item name: ",
                     QStringLiteral("SELECT Name FROM Item WHERE Item_ID = :id"), itemId);
}

bool ItemCatalogue::renameCategory(const QString &oldName, const QString &newName)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("UPDATE Category SET Name = :newName WHERE Name = :oldName;"));
    query.bindValue(QStringLiteral(":oldName"), oldName);
    query.bindValue(QStringLiteral(":newName"), newName);
    if (!query.exec()) {
        m_connection.reportFailure("Error renaming category: ", query);
        return false;
    }
    return true;
}

bool ItemCatalogue::updateItem(int itemId, const QString &name, const QString &categoryName)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral(
        "Update Item SET Name = :name, Category_ID = :catID WHERE Item_ID = :itemID;"));
    int categoryId = 0;
    if (!lookupCategory(categoryName, &categoryId))
        return false;
    query.bindValue(QStringLiteral(":name"), name);
    query.bindValue(QStringLiteral(":catID"), categoryId);
    query.bindValue(QStringLiteral(":itemID"), itemId);
    if (!query.exec()) {
        m_connection.reportFailure("Error updating item: ", query);
        return false;
    }
    return true;
}

QStringList ItemCatalogue::getCategoryNames()
{
    QStringList names;
    QSqlQuery query = m_connection.readQuery();
    if (query.exec(QStringLiteral("SELECT Name FROM Category ORDER BY Name;"))) {
        while (query.next())
            names.append(query.value(0).toString());
    }
    if (query.lastError().isValid()) {
        m_connection.reportReadFailure("Error reading categories: ", query);
        return QStringList();
    }
    return names;
}

QList<ItemRecord> ItemCatalogue::getItems(int categoryId)
{
    QSqlQuery query = m_connection.readQuery();
    query.prepare(QStringLiteral(
        "SELECT Item_ID, Name, Category_ID FROM Item WHERE Category_ID = :id ORDER BY Name"));
    query.bindValue(QStringLiteral(":id"), categoryId);
    return readItemsOrFail(query, query.exec());
}

QList<ItemRecord> ItemCatalogue::getItems(const QString &categoryName)
{
    int categoryId = 0;
    if (!lookupCategory(categoryName, &categoryId))
        return QList<ItemRecord>();
    return getItems(categoryId);
}

QList<ItemRecord> ItemCatalogue::getAllItems()
{
    return m_allItems.get(m_connection, 0, [this] {
        QSqlQuery query = m_connection.readQuery();
        const bool ran = query.exec(
            QStringLiteral("SELECT Item_ID, Name, Category_ID FROM Item ORDER BY Name;"));
        return readItemsOrFail(query, ran);
    });
}

QList<ItemRecord> ItemCatalogue::readItemsOrFail(QSqlQuery &query, bool ran)
{
    QList<ItemRecord> items;
    if (ran)
        items = readItems(query);
    if (query.lastError().isValid()) {
        m_connection.reportReadFailure("Error reading items: ", query);
        return QList<ItemRecord>();
    }
    return items;
}

QHash<int, QString> ItemCatalogue::getCategoryNamesById()
{
    return m_categoryNames.get(m_connection, 0, [this] { return readCategoryNamesById(); });
}

QHash<int, QString> ItemCatalogue::readCategoryNamesById()
{
    QHash<int, QString> names;
    QSqlQuery query = m_connection.readQuery();
    if (query.exec(QStringLiteral("SELECT Category_ID, Name FROM Category"))) {
        while (query.next())
            names.insert(query.value(0).toInt(), query.value(1).toString());
    }
    if (query.lastError().isValid()) {
        m_connection.reportReadFailure("Error reading categories: ", query);
        return QHash<int, QString>();
    }
    return names;
}

QList<CategoryRecord> ItemCatalogue::getCategories()
{
    QList<CategoryRecord> categories;
    QSqlQuery query = m_connection.readQuery();
    if (query.exec(QStringLiteral("SELECT Category_ID, Name FROM Category ORDER BY Name"))) {
        while (query.next())
            categories.append({query.value(0).toInt(), query.value(1).toString()});
    }
    if (query.lastError().isValid()) {
        m_connection.reportReadFailure("Error reading categories: ", query);
        return QList<CategoryRecord>();
    }
    return categories;
}
