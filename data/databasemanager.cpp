#include "databasemanager.h"

#include "rowreader.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <vector>

namespace {

// Every manager gets a connection of its own, so two of them can live side by
// side and neither tears down the other's connection when it goes.
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("larderbox-%1").arg(++counter);
}

void reportFailure(const char *label, const QSqlError &error)
{
    qDebug() << label << error.text();
}

void reportFailure(const char *label, const QSqlQuery &query)
{
    reportFailure(label, query.lastError());
}

// The reason SQLite itself gives ("file is not a database"), without the
// driver's generic suffix.
QString reasonText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

int firstInt(QSqlQuery &query)
{
    return query.next() ? query.value(0).toInt() : 0;
}

QString firstString(QSqlQuery &query)
{
    return query.next() ? query.value(0).toString() : QString();
}

int lastInsertId(QSqlQuery &query)
{
    query.exec(QStringLiteral("SELECT last_insert_rowid()"));
    return query.first() ? query.value(0).toInt() : 0;
}

QList<ItemRecord> readItems(RowReader &query)
{
    QList<ItemRecord> items;
    while (query.next())
        items.append({query.intValue(0), query.stringValue(1), query.intValue(2)});
    return items;
}

bool writeAisleOrder(const QSqlDatabase &db, int aisleId, int order)
{
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("UPDATE Store_Aisles SET Aisle_Order = :order WHERE Aisle_ID = :id"));
    query.bindValue(QStringLiteral(":order"), order);
    query.bindValue(QStringLiteral(":id"), aisleId);
    if (!query.exec()) {
        reportFailure("Error setting aisle order: ", query);
        return false;
    }
    return true;
}

// Runs `work` as one transaction: kept only when `work` and the commit both
// succeed, rolled back otherwise. `work` must not keep queries alive past its
// return, or the commit could not finish.
template<typename Work>
bool runInTransaction(QSqlDatabase &db, const char *label, Work work)
{
    if (!db.transaction()) {
        reportFailure(label, db.lastError());
        return false;
    }
    if (!work()) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        reportFailure(label, db.lastError());
        db.rollback();
        return false;
    }
    return true;
}

} // namespace

DatabaseManager::DatabaseManager(const QString &path)
    : DatabaseManager(path, OpenMode::Normal)
{}

DatabaseManager::DatabaseManager(const QString &path, OpenMode mode)
    : m_db(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nextConnectionName()))
{
    m_db.setDatabaseName(path);
    openConnection(mode);
}

void DatabaseManager::reopen(OpenMode mode)
{
    m_db.close();
    openConnection(mode);
}

DatabaseManager::OpenMode DatabaseManager::openMode() const
{
    return m_mode;
}

QSqlDatabase DatabaseManager::connection() const
{
    return m_db;
}

void DatabaseManager::openConnection(OpenMode mode)
{
    m_mode = mode;
    // A second running copy may hold the file for a moment; wait for it
    // instead of failing the write at once. The start-up check waits only
    // briefly, and an unusable file never makes the window wait.
    static const char *const options[] = {
        "QSQLITE_BUSY_TIMEOUT=5000",
        "QSQLITE_BUSY_TIMEOUT=1000;QSQLITE_OPEN_READONLY",
        "QSQLITE_BUSY_TIMEOUT=0;QSQLITE_OPEN_READONLY",
    };
    m_db.setConnectOptions(QString::fromLatin1(options[static_cast<int>(mode)]));
    m_db.open();

    // SQLite keeps this per connection, so it must be set on every start.
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA foreign_keys = ON;")))
        qDebug() << query.lastError().text();
    // The check's own first read is the one to find a lock, within one wait.
    // Start-up may read the catalogue here while the damage check runs:
    // mapped, the pages are not copied first.
    if (mode == OpenMode::Checked) {
        query.exec(QStringLiteral("PRAGMA mmap_size = 268435456;"));
        return;
    }
    // SQLite's default page cache of 2 MiB holds a catalogue of about ten
    // thousand items with its indexes; past that, every whole-catalogue read
    // goes back to the file and costs more per item the longer it gets.
    // Pages take memory only once they have been read. Only a connection
    // that is no database refuses this, and that is reported where it matters.
    query.exec(QStringLiteral("PRAGMA cache_size = -32768;"));
    query.finish();

    // Files made before the indexes existed gain them here. A file that is
    // not entirely ours is never written.
    if (mode == OpenMode::Normal && schemaState() == SchemaState::Complete)
        createIndexes();
}

DatabaseManager::~DatabaseManager()
{
    const QString connectionName = m_db.connectionName();
    m_db.close();
    // removeDatabase wants no handle to the connection left alive.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

DatabaseManager::SchemaState DatabaseManager::inspectSchema(QString *reason) const
{
    if (!m_db.isOpen()) {
        *reason = reasonText(m_db.lastError());
        return SchemaState::Unreadable;
    }
    // Opening and the pragma succeed on any file at all; only a real read of
    // the schema shows whether it is an SQLite database. Table names compare
    // without case in SQLite, so "item" would clash with Item as well.
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral(
            "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name COLLATE NOCASE "
            "IN ('Category', 'Item', 'Store', 'Store_Aisles', 'Store_Items')")) ||
        !query.next()) {
        *reason = reasonText(query.lastError());
        return SchemaState::Unreadable;
    }
    reason->clear();
    const int found = query.value(0).toInt();
    if (found == 0)
        return SchemaState::Empty;
    return found == 5 ? SchemaState::Complete : SchemaState::Partial;
}

DatabaseManager::SchemaState DatabaseManager::schemaState() const
{
    QString reason;
    return inspectSchema(&reason);
}

QString DatabaseManager::lastErrorText() const
{
    QString reason;
    inspectSchema(&reason);
    return reason;
}

QString DatabaseManager::databasePath() const
{
    return m_db.databaseName();
}

void DatabaseManager::createTables()
{
    static const char *const statements[] = {
        "DROP TABLE IF EXISTS Item;",
        "DROP TABLE IF EXISTS Category;",
        "DROP TABLE IF EXISTS Store",
        "DROP TABLE IF EXISTS Store_Aisles",
        "DROP TABLE IF EXISTS Store_Items",
        "CREATE TABLE Category (Category_ID INTEGER PRIMARY KEY, Name TEXT UNIQUE);",
        "CREATE TABLE Item (Item_ID INTEGER PRIMARY KEY, Name TEXT, Category_ID INTEGER NOT "
        "NULL,FOREIGN KEY (Category_ID) REFERENCES Category(Category_ID));",
        "CREATE TABLE Store(Store_ID INTEGER PRIMARY KEY, Name TEXT UNIQUE);",
        "CREATE TABLE Store_Aisles(Aisle_ID INTEGER PRIMARY KEY, Store_ID INTEGER NOT NULL, Name "
        "TEXT, Aisle_Order INTEGER,FOREIGN KEY (Store_ID) REFERENCES Store(Store_ID));",
        "CREATE TABLE Store_Items(ID INTEGER PRIMARY KEY, Item_ID INTEGER, Aisle_ID INTEGER NOT "
        "NULL,FOREIGN KEY (Item_ID) REFERENCES Item(Item_ID),FOREIGN KEY (Aisle_ID) REFERENCES "
        "Store_Aisles(Aisle_ID))",
    };
    QSqlQuery query(m_db);
    for (const char *statement : statements)
        query.exec(QString::fromLatin1(statement));
    insertSampleData();
    createIndexes();
}

bool DatabaseManager::createIndexes()
{
    // Without these every placing, aisle and category lookup scans a whole
    // table. They change no result; IF NOT EXISTS leaves a file that has them
    // untouched.
    static const char *const statements[] = {
        "CREATE INDEX IF NOT EXISTS Store_Items_Item_ID ON Store_Items(Item_ID)",
        // ID is the row id, so this keeps the order of a plain Aisle_ID index;
        // with Item_ID too, a store's placings are read from the index alone.
        "CREATE INDEX IF NOT EXISTS Store_Items_Aisle_ID ON Store_Items(Aisle_ID, ID, Item_ID)",
        "CREATE INDEX IF NOT EXISTS Store_Aisles_Store_ID ON Store_Aisles(Store_ID)",
        "CREATE INDEX IF NOT EXISTS Item_Category_ID ON Item(Category_ID)",
        // Lets the whole catalogue come out by name without a sort. It holds
        // every column the item reads want, and Item_ID keeps equal names in
        // the order the items were made, as the sort leaves them.
        "CREATE INDEX IF NOT EXISTS Item_Name ON Item(Name, Item_ID, Category_ID)",
    };
    return runInTransaction(m_db, "Error creating indexes: ", [&] {
        QSqlQuery query(m_db);
        for (const char *statement : statements) {
            if (!query.exec(QString::fromLatin1(statement))) {
                reportFailure("Error creating indexes: ", query);
                return false;
            }
        }
        return true;
    });
}

void DatabaseManager::insertSampleData()
{
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("INSERT INTO Category (Name) VALUES ('Produce');"));
    query.exec(QStringLiteral("SELECT last_insert_rowid()"));
    query.first();
    QString categoryId = query.value(0).toString();
    m_db.exec(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES ('Apples', ") +
              categoryId + QStringLiteral(");"));
    m_db.exec(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES ('Oranges', ") +
              categoryId + QStringLiteral(");"));

    query.exec(QStringLiteral("INSERT INTO Category (Name) VALUES ('Miscellaneous');"));
    query.exec(QStringLiteral("SELECT last_insert_rowid()"));
    query.first();
    categoryId = query.value(0).toString();
    m_db.exec(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES ('Pepsi', ") +
              categoryId + QStringLiteral(");"));
    m_db.exec(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES ('Crazy Hat', ") +
              categoryId + QStringLiteral(");"));

    // The tables were created empty just before, so the ids are known.
    const QString store = QStringLiteral("Kroger");
    addStore(store);
    addAisle(store, QStringLiteral("Produce"));
    addAisle(store, QStringLiteral("1"));
    addAisle(store, QStringLiteral("2"));
    setItemAisle(store, 1, 1);
    setItemAisle(store, 2, 1);
}

// Catalogue

int DatabaseManager::addCategory(const QString &name)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO Category (Name) VALUES (:name);"));
    query.bindValue(QStringLiteral(":name"), name);
    query.exec();
    return lastInsertId(query);
}

int DatabaseManager::addItem(const QString &name, int categoryId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES (:name, :id);"));
    query.bindValue(QStringLiteral(":name"), name);
    query.bindValue(QStringLiteral(":id"), categoryId);
    query.exec();
    return lastInsertId(query);
}

int DatabaseManager::addItemToCategory(const QString &itemName, const QString &categoryName)
{
    return addItem(itemName, getCategoryId(categoryName));
}

bool DatabaseManager::deleteCategory(const QString &name)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM Category WHERE Name = :name;"));
    query.bindValue(QStringLiteral(":name"), name);
    if (!query.exec()) {
        reportFailure("Error deleting category: ", query);
        return false;
    }
    return true;
}

bool DatabaseManager::deleteItem(int itemId)
{
    // An item placed in aisles would be held by the foreign keys: its
    // placings go with it, in every store.
    static const char *const statements[] = {
        "DELETE FROM Store_Items WHERE Item_ID = :id",
        "DELETE FROM Item WHERE Item_ID = :id;",
    };
    return runInTransaction(m_db, "Error deleting item: ", [&] {
        for (const char *statement : statements) {
            QSqlQuery query(m_db);
            query.prepare(QString::fromLatin1(statement));
            query.bindValue(QStringLiteral(":id"), itemId);
            if (!query.exec()) {
                reportFailure("Error deleting item: ", query);
                return false;
            }
        }
        return true;
    });
}

int DatabaseManager::getCategoryId(const QString &name)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT Category_ID FROM Category WHERE Name = :name;"));
    query.bindValue(QStringLiteral(":name"), name);
    query.exec();
    return firstInt(query);
}

QString DatabaseManager::getCategoryName(int categoryId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT Name FROM Category WHERE Category_ID = :id;"));
    query.bindValue(QStringLiteral(":id"), categoryId);
    query.exec();
    return firstString(query);
}

QString DatabaseManager::getItemName(int itemId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT Name FROM Item WHERE Item_ID = :id"));
    query.bindValue(QStringLiteral(":id"), itemId);
    if (!query.exec()) {
        reportFailure("Error reading item name: ", query);
        return QString();
    }
    return firstString(query);
}

bool DatabaseManager::renameCategory(const QString &oldName, const QString &newName)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE Category SET Name = :newName WHERE Name = :oldName;"));
    query.bindValue(QStringLiteral(":oldName"), oldName);
    query.bindValue(QStringLiteral(":newName"), newName);
    if (!query.exec()) {
        reportFailure("Error renaming category: ", query);
        return false;
    }
    return true;
}

void DatabaseManager::updateItem(int itemId, const QString &name, const QString &categoryName)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "Update Item SET Name = :name, Category_ID = :catID WHERE Item_ID = :itemID;"));
    query.bindValue(QStringLiteral(":name"), name);
    query.bindValue(QStringLiteral(":catID"), getCategoryId(categoryName));
    query.bindValue(QStringLiteral(":itemID"), itemId);
    if (!query.exec())
        reportFailure("Error updating item: ", query);
}

QStringList DatabaseManager::getCategoryNames()
{
    QStringList names;
    RowReader query(m_db, QStringLiteral("SELECT Name FROM Category ORDER BY Name;"));
    query.exec();
    while (query.next())
        names.append(query.stringValue(0));
    return names;
}

QList<ItemRecord> DatabaseManager::getItems(int categoryId)
{
    RowReader query(m_db, QStringLiteral("SELECT Item_ID, Name, Category_ID FROM Item WHERE "
                                         "Category_ID = :id ORDER BY Name"));
    query.bindValue(QStringLiteral(":id"), categoryId);
    query.exec();
    return readItems(query);
}

QList<ItemRecord> DatabaseManager::getItems(const QString &categoryName)
{
    return getItems(getCategoryId(categoryName));
}

QList<ItemRecord> DatabaseManager::getAllItems()
{
    RowReader query(m_db,
                    QStringLiteral("SELECT Item_ID, Name, Category_ID FROM Item ORDER BY Name;"));
    query.exec();
    return readItems(query);
}

QHash<int, QString> DatabaseManager::getCategoryNamesById()
{
    QHash<int, QString> names;
    RowReader query(m_db, QStringLiteral("SELECT Category_ID, Name FROM Category"));
    if (!query.exec()) {
        reportFailure("Error reading categories: ", query.lastError());
        return names;
    }
    while (query.next())
        names.insert(query.intValue(0), query.stringValue(1));
    return names;
}

// Stores, aisles and the placing of items in aisles

int DatabaseManager::lookupStoreId(const QString &storeName)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT Store_ID FROM Store WHERE Name = :name;"));
    query.bindValue(QStringLiteral(":name"), storeName);
    query.exec();
    const int storeId = query.first() ? query.value(0).toInt() : 0;
    query.finish();
    return storeId;
}

bool DatabaseManager::addStore(const QString &name)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO Store (Name) VALUES (:name);"));
    query.bindValue(QStringLiteral(":name"), name);
    if (!query.exec()) {
        reportFailure("Insert into Store: ", query);
        return false;
    }
    return true;
}

bool DatabaseManager::addAisle(const QString &storeName, const QString &aisleName)
{
    const int storeId = lookupStoreId(storeName);
    // The new aisle goes after every aisle of the table, and so after every
    // aisle of its own store.
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "INSERT INTO Store_Aisles(Store_ID, Name, Aisle_Order) VALUES (:storeID, :name, (SELECT "
        "COALESCE(MAX(Aisle_Order)+1, 0) FROM Store_Aisles));"));
    query.bindValue(QStringLiteral(":storeID"), storeId);
    query.bindValue(QStringLiteral(":name"), aisleName);
    if (!query.exec()) {
        reportFailure("Error while inserting into Store_Aisles: ", query);
        return false;
    }
    return true;
}

bool DatabaseManager::deleteStore(const QString &name)
{
    struct Step
    {
        const char *statement;
        const char *label;
    };
    // Placings, then aisles, then the store: the order the foreign keys need.
    static const Step steps[] = {
        {"DELETE FROM Store_Items WHERE Store_Items.ID IN (SELECT ID FROM Store_Items NATURAL JOIN "
         "Store_Aisles WHERE Store_ID = :storeID)",
         "Error deleting from Store_Items: "},
        {"DELETE FROM Store_Aisles WHERE Store_ID = :storeID",
         "Error deleting from Store_Aisles: "},
        {"DELETE FROM Store WHERE Store_ID = :storeID", "Error deleting from Store: "},
    };
    const int storeId = lookupStoreId(name);
    return runInTransaction(m_db, "Error deleting from Store: ", [&] {
        bool ok = true;
        for (const Step &step : steps) {
            QSqlQuery query(m_db);
            query.prepare(QString::fromLatin1(step.statement));
            query.bindValue(QStringLiteral(":storeID"), storeId);
            if (!query.exec()) {
                reportFailure(step.label, query);
                ok = false;
            }
        }
        return ok;
    });
}

bool DatabaseManager::deleteAisle(int aisleId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM Store_Aisles WHERE Aisle_ID = :id"));
    query.bindValue(QStringLiteral(":id"), aisleId);
    if (!query.exec()) {
        reportFailure("Error deleting aisle: ", query);
        return false;
    }
    return true;
}

int DatabaseManager::getItemAisleId(const QString &storeName, int itemId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "SELECT Aisle_ID FROM Store_Items WHERE Aisle_ID IN (SELECT a.Aisle_ID FROM Store AS s "
        "INNER JOIN Store_Aisles AS a ON s.Store_ID = a.Store_ID WHERE s.Name = :name) AND Item_ID "
        "= :id"));
    query.bindValue(QStringLiteral(":name"), storeName);
    query.bindValue(QStringLiteral(":id"), itemId);
    if (!query.exec()) {
        reportFailure("Error selecting aisle for item: ", query);
        return 0;
    }
    return firstInt(query);
}

bool DatabaseManager::renameAisle(int aisleId, const QString &newName)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE Store_Aisles SET Name = :newName WHERE Aisle_ID = :id"));
    query.bindValue(QStringLiteral(":newName"), newName);
    query.bindValue(QStringLiteral(":id"), aisleId);
    if (!query.exec()) {
        reportFailure("Error renaming aisle: ", query);
        return false;
    }
    return true;
}

bool DatabaseManager::setAisleOrder(int aisleId, int order)
{
    return writeAisleOrder(m_db, aisleId, order);
}

bool DatabaseManager::setAisleOrders(const QList<int> &aisleIdsInOrder)
{
    // A half-written order would scramble the store's walk: all or nothing.
    return runInTransaction(m_db, "Error setting aisle order: ", [&] {
        for (int position = 0; position < aisleIdsInOrder.size(); ++position) {
            if (!writeAisleOrder(m_db, aisleIdsInOrder.at(position), position))
                return false;
        }
        return true;
    });
}

bool DatabaseManager::setItemAisle(const QString &storeName, int itemId, int aisleId)
{
    const int storeId = lookupStoreId(storeName);

    QSqlQuery select(m_db);
    select.prepare(QStringLiteral("SELECT ID FROM Store_Items NATURAL JOIN Store_Aisles WHERE "
                                  "Store_ID = :storeID AND Item_ID = :itemID"));
    select.bindValue(QStringLiteral(":storeID"), storeId);
    select.bindValue(QStringLiteral(":itemID"), itemId);
    if (!select.exec()) {
        reportFailure("Error in select: ", select);
        return false;
    }

    // One placing per item and store: move an existing one rather than add.
    QSqlQuery write(m_db);
    if (select.next()) {
        write.prepare(QStringLiteral("UPDATE Store_Items SET Aisle_ID = :aisleID WHERE ID = :id"));
        write.bindValue(QStringLiteral(":aisleID"), aisleId);
        write.bindValue(QStringLiteral(":id"), select.value(0).toInt());
        if (!write.exec()) {
            reportFailure("Error updating store item: ", write);
            return false;
        }
        return true;
    }
    write.prepare(
        QStringLiteral("INSERT INTO Store_Items (Item_ID, Aisle_ID) VALUES (:itemID, :aisleID)"));
    write.bindValue(QStringLiteral(":itemID"), itemId);
    write.bindValue(QStringLiteral(":aisleID"), aisleId);
    if (!write.exec()) {
        reportFailure("Error inserting into store item: ", write);
        return false;
    }
    return true;
}

QStringList DatabaseManager::getStoreNames()
{
    QStringList names;
    RowReader query(m_db, QStringLiteral("SELECT Name FROM Store ORDER BY Name;"));
    query.exec();
    while (query.next())
        names.append(query.stringValue(0));
    return names;
}

// getAisleNames and getAisleIds scan the same rows without an ORDER BY, so
// they come in the same (creation) order and can be paired by position.
QStringList DatabaseManager::getAisleNames(const QString &storeName)
{
    const int storeId = lookupStoreId(storeName);
    QStringList names;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT Name from Store_Aisles WHERE Store_ID = :storeID"));
    query.bindValue(QStringLiteral(":storeID"), storeId);
    query.exec();
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

QList<int> DatabaseManager::getAisleIds(const QString &storeName)
{
    const int storeId = lookupStoreId(storeName);
    QList<int> ids;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT Aisle_ID from Store_Aisles WHERE Store_ID = :storeID"));
    query.bindValue(QStringLiteral(":storeID"), storeId);
    query.exec();
    while (query.next())
        ids.append(query.value(0).toInt());
    return ids;
}

QList<AisleRecord> DatabaseManager::getAisles(const QString &storeName)
{
    QList<AisleRecord> aisles;
    RowReader query(m_db, QStringLiteral("SELECT a.Name, a.Aisle_ID FROM Store AS s INNER JOIN "
                                         "Store_Aisles AS a ON s.Store_ID = a.Store_ID WHERE "
                                         "s.Name = :storeName ORDER BY a.Aisle_Order"));
    query.bindValue(QStringLiteral(":storeName"), storeName);
    query.exec();
    while (query.next())
        aisles.append({query.intValue(1), query.stringValue(0)});
    return aisles;
}

QList<StoreItemRecord> DatabaseManager::getStoreItems(const QString &storeName)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT first.Item_ID, first.Name, second.Aisle_ID, second.Name FROM (SELECT * FROM Item "
        "AS i LEFT JOIN (SELECT * FROM Store_Items where Aisle_ID in (SELECT a.Aisle_ID FROM Store "
        "AS s INNER JOIN Store_Aisles AS a ON s.Store_ID = a.Store_ID WHERE s.Name = :name1)) AS "
        "si ON si.Item_ID = i.Item_ID) AS first LEFT JOIN (SELECT a.Name, a.Aisle_ID FROM Store AS "
        "s INNER JOIN Store_Aisles AS a ON s.Store_ID = a.Store_ID WHERE s.Name = :name2) AS "
        "second ON first.Aisle_ID = second.Aisle_ID ORDER BY first.Name ASC"));
    query.bindValue(QStringLiteral(":name1"), storeName);
    query.bindValue(QStringLiteral(":name2"), storeName);
    QList<StoreItemRecord> items;
    if (!query.exec()) {
        reportFailure("Error: ", query);
        return items;
    }
    while (query.next()) {
        StoreItemRecord record;
        record.itemId = query.value(0).toInt();
        record.itemName = query.value(1).toString();
        record.aisleId = query.value(2).toInt();
        record.aisleName = query.value(3).toString();
        items.append(record);
    }
    return items;
}

QHash<int, int> DatabaseManager::getItemAisleIds(const QString &storeName,
                                                 const QList<int> &itemIds)
{
    QHash<int, int> aisles;
    if (itemIds.isEmpty())
        return aisles;
    // Ids are plain numbers, so they can stand in the statement itself, which
    // then has no limit on the number of bound values. The "+" keeps SQLite
    // from walking every placing of the store's aisles instead of looking up
    // the few items asked for.
    QStringList idList;
    idList.reserve(itemIds.size());
    for (int id : itemIds)
        idList.append(QString::number(id));
    RowReader query(
        m_db,
        QStringLiteral("SELECT Item_ID, Aisle_ID FROM Store_Items WHERE Item_ID IN (%1) AND "
                       "+Aisle_ID IN (SELECT a.Aisle_ID FROM Store AS s INNER JOIN Store_Aisles AS "
                       "a ON s.Store_ID = a.Store_ID WHERE s.Name = :name) ORDER BY ID")
            .arg(idList.join(QLatin1Char(','))));
    query.bindValue(QStringLiteral(":name"), storeName);
    if (!query.exec()) {
        reportFailure("Error selecting aisles for items: ", query.lastError());
        return aisles;
    }
    // Like getItemAisleId, the first placing of an item in the store counts.
    while (query.next()) {
        const int itemId = query.intValue(0);
        if (!aisles.contains(itemId))
            aisles.insert(itemId, query.intValue(1));
    }
    return aisles;
}

QList<StoreItemRecord> DatabaseManager::getStoreItemsFromPlacings(const QString &storeName)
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
    std::vector<Placing> placings;
    QHash<int, qsizetype> firstPlacing; // by item id
    QHash<int, QString> aisleNames;
    QList<StoreItemRecord> records;
    // The reads must see the same database, as the one statement of
    // getStoreItems does.
    const bool read = runInTransaction(m_db, "Error: ", [&] {
        const QList<AisleRecord> aisles = getAisles(storeName);
        for (const AisleRecord &aisle : aisles)
            aisleNames.insert(aisle.id, aisle.name);

        {
            RowReader query(m_db, QStringLiteral("SELECT si.Item_ID, si.ID, si.Aisle_ID FROM "
                                                 "Store AS s INNER JOIN Store_Aisles AS a ON "
                                                 "s.Store_ID = a.Store_ID INNER JOIN Store_Items "
                                                 "AS si ON si.Aisle_ID = a.Aisle_ID WHERE s.Name "
                                                 "= :name"));
            query.bindValue(QStringLiteral(":name"), storeName);
            if (!query.exec()) {
                reportFailure("Error: ", query.lastError());
                return false;
            }
            while (query.next())
                placings.push_back({query.intValue(0), query.intValue(1), query.intValue(2), -1});
        }
        firstPlacing.reserve(qsizetype(placings.size()));
        for (qsizetype index = 0; index < qsizetype(placings.size()); ++index) {
            Placing &placing = placings[size_t(index)];
            const auto first = firstPlacing.find(placing.itemId);
            if (first == firstPlacing.end()) {
                firstPlacing.insert(placing.itemId, index);
                continue;
            }
            qsizetype *link = &first.value();
            while (*link >= 0 && placings[size_t(*link)].id < placing.id)
                link = &placings[size_t(*link)].next;
            placing.next = *link;
            *link = index;
        }

        // Every item by name, as getStoreItems sorts them, each followed by
        // its placings.
        records.reserve(qsizetype(placings.size()));
        RowReader query(m_db, QStringLiteral("SELECT Item_ID, Name FROM Item ORDER BY Name"));
        query.exec();
        while (query.next()) {
            const int itemId = query.intValue(0);
            const QString name = query.stringValue(1);
            qsizetype placing = firstPlacing.value(itemId, -1);
            if (placing < 0)
                records.append({itemId, 0, name, QString()});
            for (; placing >= 0; placing = placings[size_t(placing)].next) {
                const int aisleId = placings[size_t(placing)].aisleId;
                records.append({itemId, aisleId, name, aisleNames.value(aisleId)});
            }
        }
        return true;
    });
    return read ? records : QList<StoreItemRecord>();
}
