// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/aislerecord.h"
#include "core/storage/catalogueentry.h"
#include "core/storage/cataloguetransfer.h"
#include "core/storage/categoryrecord.h"
#include "core/storage/databaseconnection.h"
#include "core/storage/databaseschema.h"
#include "core/storage/itemcatalogue.h"
#include "core/storage/itemrecord.h"
#include "core/storage/placings.h"
#include "core/storage/storeaisles.h"
#include "core/storage/storeitemrecord.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The operations the window and the dialogs call, over one connection. Each
// concern is a class of its own in this folder; this only hands on. Every
// operation reports failures through its result (false, 0, an empty string or
// list) plus one debug message naming the operation and the database's error
// text.
class DatabaseManager
{
public:
    // What an opened file holds, judged by a real read of its schema.
    using SchemaState = DatabaseSchema::State;

    // Opens the file; a file that holds all five tables also gains the
    // indexes the lookups need (an older file may lack them).
    explicit DatabaseManager(const QString &path);
    ~DatabaseManager();

    // How the connection is opened. Checked and ReadOnly open the file so
    // that SQLite itself refuses every write, and make no writes of their
    // own: Checked waits briefly for a lock, for a start-up check to look at
    // the file first; ReadOnly never waits, for a file found unusable.
    using OpenMode = DatabaseConnection::OpenMode;
    DatabaseManager(const QString &path, OpenMode mode);
    // Closes the connection and opens the same file again.
    void reopen(OpenMode mode);
    // Makes a Checked connection Normal, for a file found fit to be written;
    // the file is not opened again unless it has to be. `indexesPresent`:
    // the caller has seen every index already, so they are not looked for.
    void allowWrites(bool indexesPresent = false);
    OpenMode openMode() const;
    // The connection, for the open-time checks and backups.
    QSqlDatabase connection() const;

    DatabaseManager(const DatabaseManager &) = delete;
    DatabaseManager &operator=(const DatabaseManager &) = delete;

    // Connection health, for the window to tell the user what went wrong.
    SchemaState schemaState() const;
    // Our tables, by name.
    static const std::array<const char *, 5> OwnTables;
    // How many of our tables the file holds, and whether it has every index
    // the lookups need, in one read of the schema; false, with SQLite's
    // error, when it cannot be read.
    bool countSchema(int *tables, bool *indexed, QSqlError *error) const;
    // The database's own words for the last operation that failed; before any
    // has failed, why the file cannot be used (empty when it can).
    QString lastErrorText() const;
    // Whether the last failure was the database refusing the data (a name in
    // use, an id that names nothing, a rule kept in the file) rather than the
    // file failing (read-only, full, locked, damaged). Callers stay silent
    // about refused input and tell the user about failures of the file.
    bool lastErrorRefusedInput() const;
    // Whether the last read (a get... operation) failed, rather than found
    // nothing; lastErrorText() then says why. A write that depends on a read
    // that failed is not made.
    bool lastReadFailed() const;
    // Called with SQLite's reason for every read that fails, for the window
    // to tell the user; it must not call back into the manager.
    void setReadFailureHandler(std::function<void(const QString &reason)> handler);
    QString databasePath() const;

    // Creates the tables, the sample rows and the indexes, all or nothing: on
    // false the file holds none of the tables.
    bool createTables();
    bool insertSampleData();

    // Catalogue. The adds return the new row's id, or 0 when the insert is
    // refused.
    int addCategory(const QString &name);
    int addItem(const QString &name, int categoryId);
    int addItemToCategory(const QString &itemName, const QString &categoryName);
    bool deleteCategory(const QString &name);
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
    // Every category's name by its id, read at once for views that show many
    // items.
    QHash<int, QString> getCategoryNamesById();
    // Every category with its id, in the order of getCategoryNames().
    QList<CategoryRecord> getCategories();

    // Stores, aisles and the placing of items in aisles
    bool addStore(const QString &name);
    // Refused (lastErrorRefusedInput) when another store has the new name,
    // ignoring case; see StoreAisles::renameStore.
    bool renameStore(const QString &oldName, const QString &newName);
    bool addAisle(const QString &storeName, const QString &aisleName);
    bool deleteStore(const QString &name);
    bool deleteAisle(int aisleId);
    int getItemAisleId(const QString &storeName, int itemId);
    bool renameAisle(int aisleId, const QString &newName);
    bool setAisleOrder(int aisleId, int order);
    // Rewrites the walking order of the given aisles to 0, 1, 2, ... in list
    // order, all or nothing.
    bool setAisleOrders(const QList<int> &aisleIdsInOrder);
    bool setItemAisle(const QString &storeName, int itemId, int aisleId);
    // Places every given item in the aisle as setItemAisle places one, all or
    // nothing.
    bool setItemsAisle(const QString &storeName, const QList<int> &itemIds, int aisleId);
    // Takes the given items out of their aisles in the store, all or nothing.
    bool clearItemAisle(const QString &storeName, const QList<int> &itemIds);
    // The catalogue as a catalogue file holds it, all at once; see
    // CatalogueTransfer.
    bool mergeCatalogue(const CatalogueTables &tables, CatalogueMergeCounts *counts);
    bool getCatalogue(CatalogueTables *tables);
    QStringList getStoreNames();
    QStringList getAisleNames(const QString &storeName);
    QList<int> getAisleIds(const QString &storeName);
    QList<AisleRecord> getAisles(const QString &storeName);
    QList<StoreItemRecord> getStoreItems(const QString &storeName);
    // The same records as getStoreItems, in the same order, from a read of the
    // store's placings and one of the items.
    QList<StoreItemRecord> getStoreItemsFromPlacings(const QString &storeName);
    // The aisle of each of the given items in the store, read at once: what
    // getItemAisleId gives for each of them, but items without an aisle there
    // are left out.
    QHash<int, int> getItemAisleIds(const QString &storeName, const QList<int> &itemIds);

private:
    void openConnection(OpenMode mode);

    DatabaseConnection m_connection;
    StoreAisles m_stores;
    Placings m_placings;
    ItemCatalogue m_items;
    DatabaseSchema m_schema;
    CatalogueTransfer m_transfer;
};
