// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/databasemanager.h"

#include "core/storage/sqliteresult.h"

// Gives the rest of the program one object for the database: it owns the single connection, hands
// it to the parts for schema, items, stores, placings and transfer, and forwards calls to them.
// Because the parts share that connection, they also share its open mode and its last failure.
// Each forwarded catalogue or store read first calls beginRead(), so lastReadFailed() speaks of
// that read alone; writes do not, and answer through their return values. A caller such as
// DatabaseHealth opens in Checked mode, looks at the schema, then calls allowWrites() or reopens
// in another mode.
const std::array<const char *, 5> DatabaseManager::OwnTables = DatabaseSchema::Tables;

DatabaseManager::DatabaseManager(const QString &path)
    : DatabaseManager(path, OpenMode::Normal)
{}

DatabaseManager::DatabaseManager(const QString &path, OpenMode mode)
    : m_connection(path)
    , m_stores(m_connection)
    , m_placings(m_connection, m_stores)
    , m_items(m_connection)
    , m_schema(m_connection, m_stores, m_placings)
    , m_transfer(m_connection)
{
    // Opening waits for the constructor's body because a Normal or ReadOnly open goes straight on
    // to use m_schema, which must be built by then.
    openConnection(mode);
}

DatabaseManager::~DatabaseManager() = default;

void DatabaseManager::openConnection(OpenMode mode)
{
    // open() returns false for Checked, which skips the preparations here; allowWrites() makes
    // them up once the file may be written.
    if (m_connection.open(mode))
        m_schema.prepareForReading();
}

// Any open connection is closed first, and the change stamp differs afterwards, so nothing read
// before a reopening is taken as unchanged.
void DatabaseManager::reopen(OpenMode mode)
{
    openConnection(mode);
}

// Turns a checked connection into a writing one, in place where possible, which spares a second
// opening of the file. `indexesPresent` is what countSchema() reported about the indexes.
void DatabaseManager::allowWrites(bool indexesPresent)
{
    // Already writing, and prepared when it was opened, so a repeated call does nothing.
    if (m_connection.mode() == OpenMode::Normal)
        return;
    if (!m_connection.isOpen() || !m_connection.releaseWrites()) {
        // The fresh opening runs its own preparations without `indexesPresent`, so the call below
        // must not follow it.
        reopen(OpenMode::Normal);
        return;
    }
    m_schema.prepareForReading(indexesPresent);
}

DatabaseManager::OpenMode DatabaseManager::openMode() const
{
    return m_connection.mode();
}

// The returned QSqlDatabase is a handle to the same connection, not a second one: statements run
// through it share its transactions and locks.
QSqlDatabase DatabaseManager::connection() const
{
    return m_connection.database();
}

// Drops the words inspect() gives; lastErrorText() inspects again when they are wanted.
DatabaseManager::SchemaState DatabaseManager::schemaState() const
{
    QString reason;
    return m_schema.inspect(&reason);
}

// DatabaseHealth compares `tables` with the size of OwnTables, 5: 0 means a file to set up, 5 one
// to use, and 3, say, a partial one. On false it judges by `error` instead.
bool DatabaseManager::countSchema(int *tables, bool *indexed, QSqlError *error) const
{
    return m_schema.countSchema(tables, indexed, error);
}

QString DatabaseManager::lastErrorText() const
{
    const QSqlError &lastError = m_connection.lastError();
    const QString failure = SqliteResult::reason(lastError);
    // An error without words falls through too, so a schema that is incomplete although no
    // statement failed can still be explained.
    if (lastError.isValid() && !failure.isEmpty())
        return failure;
    QString reason;
    m_schema.inspect(&reason);
    return reason;
}

bool DatabaseManager::lastReadFailed() const
{
    return m_connection.lastReadFailed();
}

void DatabaseManager::setReadFailureHandler(std::function<void(const QString &reason)> handler)
{
    m_connection.setReadFailureHandler(std::move(handler));
}

bool DatabaseManager::lastErrorRefusedInput() const
{
    // Looks at the latest error kept on the connection, whichever part met it, so ask right after
    // the call that failed.
    return SqliteResult::isConstraint(m_connection.lastError());
}

QString DatabaseManager::databasePath() const
{
    return m_connection.path();
}

bool DatabaseManager::createTables()
{
    // Needs a connection that may write: DatabaseHealth reopens in Normal mode and probes the file
    // before calling this, then confirms the result with schemaState().
    return m_schema.createTables();
}

bool DatabaseManager::insertSampleData()
{
    return m_schema.insertSampleData();
}

// Catalogue

int DatabaseManager::addCategory(const QString &name)
{
    return m_items.addCategory(name);
}

int DatabaseManager::addItem(const QString &name, int categoryId)
{
    return m_items.addItem(name, categoryId);
}

int DatabaseManager::addItemToCategory(const QString &itemName, const QString &categoryName)
{
    return m_items.addItemToCategory(itemName, categoryName);
}

bool DatabaseManager::deleteCategory(const QString &name)
{
    return m_items.deleteCategory(name);
}

bool DatabaseManager::deleteItem(int itemId)
{
    return m_items.deleteItem(itemId);
}

int DatabaseManager::getCategoryId(const QString &name)
{
    // Without this, a failure noted by an earlier read would still be reported after this one
    // succeeds.
    m_connection.beginRead();
    return m_items.getCategoryId(name);
}

QString DatabaseManager::getCategoryName(int categoryId)
{
    m_connection.beginRead();
    return m_items.getCategoryName(categoryId);
}

QString DatabaseManager::getItemName(int itemId)
{
    m_connection.beginRead();
    return m_items.getItemName(itemId);
}

bool DatabaseManager::renameCategory(const QString &oldName, const QString &newName)
{
    return m_items.renameCategory(oldName, newName);
}

bool DatabaseManager::updateItem(int itemId, const QString &name, const QString &categoryName)
{
    return m_items.updateItem(itemId, name, categoryName);
}

QStringList DatabaseManager::getCategoryNames()
{
    m_connection.beginRead();
    return m_items.getCategoryNames();
}

QList<ItemRecord> DatabaseManager::getItems(int categoryId)
{
    m_connection.beginRead();
    return m_items.getItems(categoryId);
}

QList<ItemRecord> DatabaseManager::getItems(const QString &categoryName)
{
    m_connection.beginRead();
    return m_items.getItems(categoryName);
}

QList<ItemRecord> DatabaseManager::getAllItems()
{
    m_connection.beginRead();
    return m_items.getAllItems();
}

QHash<int, QString> DatabaseManager::getCategoryNamesById()
{
    m_connection.beginRead();
    return m_items.getCategoryNamesById();
}

QList<CategoryRecord> DatabaseManager::getCategories()
{
    m_connection.beginRead();
    return m_items.getCategories();
}

// Stores, aisles and the placing of items in aisles

bool DatabaseManager::addStore(const QString &name)
{
    return m_stores.addStore(name);
}

bool DatabaseManager::renameStore(const QString &oldName, const QString &newName)
{
    return m_stores.renameStore(oldName, newName);
}

bool DatabaseManager::addAisle(const QString &storeName, const QString &aisleName)
{
    return m_stores.addAisle(storeName, aisleName);
}

bool DatabaseManager::deleteStore(const QString &name)
{
    return m_stores.deleteStore(name);
}

bool DatabaseManager::deleteAisle(int aisleId)
{
    return m_stores.deleteAisle(aisleId);
}

int DatabaseManager::getItemAisleId(const QString &storeName, int itemId)
{
    m_connection.beginRead();
    return m_placings.getItemAisleId(storeName, itemId);
}

bool DatabaseManager::renameAisle(int aisleId, const QString &newName)
{
    return m_stores.renameAisle(aisleId, newName);
}

bool DatabaseManager::setAisleOrder(int aisleId, int order)
{
    return m_stores.setAisleOrder(aisleId, order);
}

bool DatabaseManager::setAisleOrders(const QList<int> &aisleIdsInOrder)
{
    return m_stores.setAisleOrders(aisleIdsInOrder);
}

bool DatabaseManager::setItemAisle(const QString &storeName, int itemId, int aisleId)
{
    return m_placings.setItemAisle(storeName, itemId, aisleId);
}

bool DatabaseManager::setItemsAisle(const QString &storeName, const QList<int> &itemIds,
                                    int aisleId)
{
    return m_placings.setItemsAisle(storeName, itemIds, aisleId);
}

bool DatabaseManager::clearItemAisle(const QString &storeName, const QList<int> &itemIds)
{
    return m_placings.clearItemAisle(storeName, itemIds);
}

bool DatabaseManager::mergeCatalogue(const CatalogueTables &tables, CatalogueMergeCounts *counts)
{
    return m_transfer.mergeCatalogue(tables, counts);
}

bool DatabaseManager::getCatalogue(CatalogueTables *tables)
{
    // Called once for the whole catalogue: starting a new read between tables would wipe out a
    // failure already noted.
    m_connection.beginRead();
    return m_transfer.getCatalogue(tables);
}

QStringList DatabaseManager::getStoreNames()
{
    m_connection.beginRead();
    return m_stores.getStoreNames();
}

QStringList DatabaseManager::getAisleNames(const QString &storeName)
{
    m_connection.beginRead();
    return m_stores.getAisleNames(storeName);
}

QList<int> DatabaseManager::getAisleIds(const QString &storeName)
{
    m_connection.beginRead();
    return m_stores.getAisleIds(storeName);
}

QList<AisleRecord> DatabaseManager::getAisles(const QString &storeName)
{
    m_connection.beginRead();
    return m_stores.getAisles(storeName);
}

QList<StoreItemRecord> DatabaseManager::getStoreItems(const QString &storeName)
{
    m_connection.beginRead();
    return m_placings.getStoreItems(storeName);
}

QList<StoreItemRecord> DatabaseManager::getStoreItemsFromPlacings(const QString &storeName)
{
    m_connection.beginRead();
    return m_placings.getStoreItemsFromPlacings(storeName);
}

QHash<int, int> DatabaseManager::getItemAisleIds(const QString &storeName,
                                                 const QList<int> &itemIds)
{
    // One read covers the whole list. Calling getItemAisleId() for three items instead would start
    // three reads, and a failure on the second would be forgotten when the third began.
    m_connection.beginRead();
    return m_placings.getItemAisleIds(storeName, itemIds);
}
