// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/itemcatalogue.h"

#include "core/storage/databaseconnection.h"
#include "core/storage/readloop.h"
#include "core/storage/transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Runs the SQL for categories and items over the shared connection. Reads go through ReadLoop and
// give back an empty or zero result when they fail, not a half-filled one; the list of all items
// and the category names by id also pass through a cache. Inserts share insertRow(), while the
// other writes report their own failures. Where an item operation is given a category's name,
// lookupCategory() turns it into an id, and its false stops the operation. itemRecord() takes
// columns by position, so the statements it serves must select Item_ID, Name and Category_ID in
// that order.
ItemRecord itemRecord(const QSqlQuery &query)
{
    return {query.value(0).toInt(), query.value(1).toString(), query.value(2).toInt()};
}

} // namespace

ItemCatalogue::ItemCatalogue(DatabaseConnection &connection)
    : m_connection(connection)
{}

// Expects a query already prepared and bound. SQLite numbers the rows of these tables from 1, so 0
// is free to mean that the insert was refused.
int ItemCatalogue::insertRow(QSqlQuery &query)
{
    // The connection's last row id belongs to whatever insert last succeeded
    // on it, which after a refused insert is another row.
    if (!query.exec()) {
        m_connection.keepError(query.lastError());
        return 0;
    }
    // Resets the statement, so that it is no longer active on the connection when the id is
    // fetched.
    query.finish();
    return m_connection.lastInsertRowId();
}

// Name is UNIQUE in the table, so a second "Produce" is refused and gives 0, while "produce" is
// another name, as the column compares with case.
int ItemCatalogue::addCategory(const QString &name)
{
    QSqlQuery query(m_connection.database());
    query.prepare(QStringLiteral("INSERT INTO Category (Name) VALUES (:name);"));
    query.bindValue(QStringLiteral(":name"), name);
    return insertRow(query);
}

// The table lets item names repeat, even within one category; only the category id is bound by a
// rule, the foreign key.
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
    // Stays 0 when the read works but finds no such category; the insert is then still tried, and
    // the foreign key decides on it.
    int categoryId = 0;
    // No write follows a failed read.
    if (!lookupCategory(categoryName, &categoryId))
        return 0;
    return addItem(itemName, categoryId);
}

// True means that the statement ran, not that a row went: a name no category has deletes nothing
// and still succeeds. Items refer to their category by a foreign key without a cascade, so they
// are not deleted with it.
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
    // The placings go first because they refer to the item. The transaction brings them back if
    // deleting the item then fails.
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
    // The lambda runs just for a matching row, so without one the 0 set above is the answer. Name
    // is UNIQUE, so there is no second match to choose from.
    return ReadLoop(m_connection, "Error reading category: ",
                    QStringLiteral("SELECT Category_ID FROM Category WHERE Name = :name;"))
        .bind(QStringLiteral(":name"), name)
        .first([&](const QSqlQuery &query) { *categoryId = query.value(0).toInt(); });
}

// Drops the success flag, so 0 means either no such category or a failed read; code that goes on
// to write needs lookupCategory() instead.
int ItemCatalogue::getCategoryId(const QString &name)
{
    int categoryId = 0;
    lookupCategory(name, &categoryId);
    return categoryId;
}

// The statement must select the name as its first column and hold the placeholder :id. An id that
// names nothing and a failed read both give an empty string.
QString ItemCatalogue::firstName(const char *label, const QString &statement, int id)
{
    QString name;
    const bool read = ReadLoop(m_connection, label, statement)
                          .bind(QStringLiteral(":id"), id)
                          .first([&](const QSqlQuery &query) { name = query.value(0).toString(); });
    return read ? name : QString();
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

// Items refer to the category by id, so they follow the new name without a change of their own. An
// oldName that is not there updates no row and still gives true; a newName in use breaks UNIQUE
// and gives false.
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
    // Nothing has been executed yet, so a failed lookup leaves the item as it was.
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

// SQLite's default order compares bytes, so "Zoo" comes before "apple".
QStringList ItemCatalogue::getCategoryNames()
{
    QStringList names;
    const bool read =
        ReadLoop(m_connection, "Error reading categories: ",
                 QStringLiteral("SELECT Name FROM Category ORDER BY Name;"))
            .rows([&](const QSqlQuery &query) { names.append(query.value(0).toString()); });
    return read ? names : QStringList();
}

QList<ItemRecord> ItemCatalogue::getItems(int categoryId)
{
    return readItems(QStringLiteral("SELECT Item_ID, Name, Category_ID FROM Item WHERE "
                                    "Category_ID = :id ORDER BY Name"),
                     categoryId);
}

QList<ItemRecord> ItemCatalogue::getItems(const QString &categoryName)
{
    int categoryId = 0;
    if (!lookupCategory(categoryName, &categoryId))
        return QList<ItemRecord>();
    return getItems(categoryId);
}

// There is a single list of all items, so a constant 0 serves as its cache key.
QList<ItemRecord> ItemCatalogue::getAllItems()
{
    return m_allItems.get(m_connection, 0, [this] {
        return readItems(
            QStringLiteral("SELECT Item_ID, Name, Category_ID FROM Item ORDER BY Name;"));
    });
}

// The statement must hold :id exactly when a categoryId is passed. Rows gathered before a failure
// are dropped, so that part of a list is not taken for the whole.
QList<ItemRecord> ItemCatalogue::readItems(const QString &statement, std::optional<int> categoryId)
{
    QList<ItemRecord> items;
    ReadLoop read(m_connection, "Error reading items: ", statement);
    if (categoryId)
        read.bind(QStringLiteral(":id"), *categoryId);
    if (!read.rows([&](const QSqlQuery &query) { items.append(itemRecord(query)); }))
        return QList<ItemRecord>();
    return items;
}

QHash<int, QString> ItemCatalogue::getCategoryNamesById()
{
    return m_categoryNames.get(m_connection, 0, [this] { return readCategoryNamesById(); });
}

QHash<int, QString> ItemCatalogue::readCategoryNamesById()
{
    QHash<int, QString> names;
    const bool read = ReadLoop(m_connection, "Error reading categories: ",
                               QStringLiteral("SELECT Category_ID, Name FROM Category"))
                          .rows([&](const QSqlQuery &query) {
                              names.insert(query.value(0).toInt(), query.value(1).toString());
                          });
    return read ? names : QHash<int, QString>();
}

// Uses the same ORDER BY as getCategoryNames(), so that a position means the same category in both
// lists; a change to one sort needs the same change in the other.
QList<CategoryRecord> ItemCatalogue::getCategories()
{
    QList<CategoryRecord> categories;
    const bool read =
        ReadLoop(m_connection, "Error reading categories: ",
                 QStringLiteral("SELECT Category_ID, Name FROM Category ORDER BY Name"))
            .rows([&](const QSqlQuery &query) {
                categories.append({query.value(0).toInt(), query.value(1).toString()});
            });
    return read ? categories : QList<CategoryRecord>();
}
