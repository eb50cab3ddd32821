// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/itemcatalogue.h"

#include "core/storage/databaseconnection.h"
#include "core/storage/transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

int firstInt(QSqlQuery &query)
{
    return query.next() ? query.value(0).toInt() : 0;
}

QString firstString(QSqlQuery &query)
{
    return query.next() ? query.value(0).toString() : QString();
}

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
    return addItem(itemName, getCategoryId(categoryName));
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

int ItemCatalogue::getCategoryId(const QString &name)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("SELECT Category_ID FROM Category WHERE Name = :name;"));
    query.bindValue(QStringLiteral(":name"), name);
    query.exec();
    return firstInt(query);
}

QString ItemCatalogue::getCategoryName(int categoryId)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("SELECT Name FROM Category WHERE Category_ID = :id;"));
    query.bindValue(QStringLiteral(":id"), categoryId);
    query.exec();
    return firstString(query);
}

QString ItemCatalogue::getItemName(int itemId)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("SELECT Name FROM Item WHERE Item_ID = :id"));
    query.bindValue(QStringLiteral(":id"), itemId);
    if (!query.exec()) {
        m_connection.reportFailure("Error reading item name: ", query);
        return QString();
    }
    return firstString(query);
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
    query.bindValue(QStringLiteral(":name"), name);
    query.bindValue(QStringLiteral(":catID"), getCategoryId(categoryName));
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
    query.exec(QStringLiteral("SELECT Name FROM Category ORDER BY Name;"));
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

QList<ItemRecord> ItemCatalogue::getItems(int categoryId)
{
    QSqlQuery query = m_connection.readQuery();
    query.prepare(QStringLiteral(
        "SELECT Item_ID, Name, Category_ID FROM Item WHERE Category_ID = :id ORDER BY Name"));
    query.bindValue(QStringLiteral(":id"), categoryId);
    query.exec();
    return readItems(query);
}

QList<ItemRecord> ItemCatalogue::getItems(const QString &categoryName)
{
    return getItems(getCategoryId(categoryName));
}

QList<ItemRecord> ItemCatalogue::getAllItems()
{
    QSqlQuery query = m_connection.readQuery();
    query.exec(QStringLiteral("SELECT Item_ID, Name, Category_ID FROM Item ORDER BY Name;"));
    return readItems(query);
}

QHash<int, QString> ItemCatalogue::getCategoryNamesById()
{
    QHash<int, QString> names;
    QSqlQuery query = m_connection.readQuery();
    if (!query.exec(QStringLiteral("SELECT Category_ID, Name FROM Category"))) {
        m_connection.reportFailure("Error reading categories: ", query);
        return names;
    }
    while (query.next())
        names.insert(query.value(0).toInt(), query.value(1).toString());
    return names;
}

QList<CategoryRecord> ItemCatalogue::getCategories()
{
    QList<CategoryRecord> categories;
    QSqlQuery query = m_connection.readQuery();
    if (!query.exec(QStringLiteral("SELECT Category_ID, Name FROM Category ORDER BY Name"))) {
        m_connection.reportFailure("Error reading categories: ", query);
        return categories;
    }
    while (query.next())
        categories.append({query.value(0).toInt(), query.value(1).toString()});
    return categories;
}
