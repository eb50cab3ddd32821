// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/databasemanager.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <vector>

namespace {

// Every manager gets a connection of its own, so two of them can live side by
// side and neither tears down the other's connection when it goes.
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("larderbox-%1").arg(++counter);
}

// The reason SQLite itself gives ("file is not a database"), without the
// driver's generic suffix.
QString reasonText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// SQLite's result code for a statement the database refused because of what
// it holds: a UNIQUE or foreign key, or a trigger's RAISE. The driver gives
// the primary code; an extended code keeps it in its low byte.
constexpr int SqliteConstraint = 19;

bool isConstraintError(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xff) == SqliteConstraint;
}

// A query for reading rows once, front to back: the driver then keeps no copy
// of the rows it has passed.
QSqlQuery readQuery(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    return query;
}

// The indexes the lookups need. Without them every placing, aisle and
// category lookup scans a whole table; they change no result.
struct IndexDefinition
{
    const char *name;
    const char *on;
};
const IndexDefinition ownIndexes[] = {
    {"Store_Items_Item_ID", "Store_Items(Item_ID)"},
    // ID is the row id, so this keeps the order of a plain Aisle_ID index;
    // with Item_ID too, a store's placings are read from the index alone.
    {"Store_Items_Aisle_ID", "Store_Items(Aisle_ID, ID, Item_ID)"},
    {"Store_Aisles_Store_ID", "Store_Aisles(Store_ID)"},
    {"Item_Category_ID", "Item(Category_ID)"},
    // Lets the whole catalogue come out by name without a sort. It holds
    // every column the item reads want, and Item_ID keeps equal names in the
    // order the items were made, as the sort leaves them.
    {"Item_Name", "Item(Name, Item_ID, Category_ID)"},
};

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

void DatabaseManager::reportFailure(const char *label, const QSqlError &error)
{
    qDebug() << label << error.text();
    m_lastError = error;
}

void DatabaseManager::reportFailure(const char *label, const QSqlQuery &query)
{
    reportFailure(label, query.lastError());
}

template<typename Work>
bool DatabaseManager::runInTransaction(const char *label, Work work)
{
    // SQLite has no nested transactions; the outer one decides.
    if (m_inTransaction)
        return work();
    if (!m_db.transaction()) {
        reportFailure(label, m_db.lastError());
        return false;
    }
    m_inTransaction = true;
    const bool worked = work();
    m_inTransaction = false;
    if (!worked) {
        m_db.rollback();
        return false;
    }
    // `work` must keep no query alive past its return, or the commit could
    // not finish.
    if (!m_db.commit()) {
        reportFailure(label, m_db.lastError());
        m_db.rollback();
        return false;
    }
    return true;
}

bool DatabaseManager::writeAisleOrder(int aisleId, int order)
{
    QSqlQuery query(m_db);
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

const std::array<const char *, 5> DatabaseManager::OwnTables = {"Category", "Item", "Store",
                                                                "Store_Aisles", "Store_Items"};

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
        "QSQLITE_BUSY_TIMEOUT=1000",
        "QSQLITE_BUSY_TIMEOUT=0;QSQLITE_OPEN_READONLY",
    };
    // A checked connection is opened for writing, with writes held back
    // below, so that a healthy file needs no second open; SQLite can then
    // also roll back a write that a crash cut off. A look at a missing file
    // must not make it, so that one stays closed.
    if (mode == OpenMode::Checked && !QFileInfo::exists(m_db.databaseName()))
        return;
    m_db.setConnectOptions(QString::fromLatin1(options[static_cast<int>(mode)]));
    m_db.open();

    // SQLite keeps this per connection, so it must be set on every start.
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA foreign_keys = ON;")))
        qDebug() << query.lastError().text();
    if (mode == OpenMode::Checked) {
        // SQLite itself refuses every change until allowWrites(). A
        // connection that would not take that is not left open at all, so
        // an open Checked connection always holds its writes back.
        if (!query.exec(QStringLiteral("PRAGMA query_only = ON;"))) {
            if (m_db.isOpen())
                m_db.close();
            return;
        }
        // The check's own first read is the one to find a lock, within one
        // wait. Start-up may read the catalogue here while the damage check
        // runs: mapped, the pages are not copied first.
        query.exec(QStringLiteral("PRAGMA mmap_size = 268435456;"));
        return;
    }
    prepareForWriting();
}

void DatabaseManager::prepareForWriting(bool indexesPresent)
{
    // SQLite's default page cache of 2 MiB holds a catalogue of about ten
    // thousand items with its indexes; past that, every whole-catalogue read
    // goes back to the file and costs more per item the longer it gets.
    // Pages take memory only once they have been read. Only a connection
    // that is no database refuses this, and that is reported where it matters.
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("PRAGMA cache_size = -32768;"));
    query.finish();

    // Files made before the indexes existed gain them here. A file that is
    // not entirely ours is never written. Every start comes here, so one
    // read tells both.
    if (m_mode != OpenMode::Normal || indexesPresent)
        return;
    int tables = 0;
    bool indexed = false;
    if (countSchema(&tables, &indexed, nullptr) && tables == int(OwnTables.size()) && !indexed)
        createIndexes();
}

void DatabaseManager::allowWrites(bool indexesPresent)
{
    if (m_mode == OpenMode::Normal)
        return;
    if (!m_db.isOpen()) {
        reopen(OpenMode::Normal);
        return;
    }
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA query_only = OFF;")) ||
        !query.exec(QStringLiteral("PRAGMA busy_timeout = 5000;"))) {
        reopen(OpenMode::Normal);
        return;
    }
    m_mode = OpenMode::Normal;
    prepareForWriting(indexesPresent);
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
    // the schema shows whether it is an SQLite database.
    int found = 0;
    bool indexed = false;
    QSqlError error;
    if (!countSchema(&found, &indexed, &error)) {
        *reason = reasonText(error);
        return SchemaState::Unreadable;
    }
    reason->clear();
    if (found == 0)
        return SchemaState::Empty;
    return found == int(OwnTables.size()) ? SchemaState::Complete : SchemaState::Partial;
}

bool DatabaseManager::countSchema(int *tables, bool *indexed, QSqlError *error) const
{
    // Names compare without case in SQLite (ASCII letters only), so "item"
    // would clash with Item as well; our names are ASCII, so a byte-wise
    // comparison without case matches as SQLite does. They are compared here
    // rather than in an IN list, for which SQLite builds a temporary table
    // each time: ten times the cost of the read itself, on every start.
    QSqlQuery query = readQuery(m_db);
    if (query.exec(QStringLiteral("SELECT type, name FROM sqlite_master"))) {
        int tableCount = 0;
        std::size_t indexCount = 0;
        while (query.next()) {
            const QString type = query.value(0).toString();
            const QByteArray name = query.value(1).toString().toUtf8();
            const auto named = [&name](const char *own) {
                return name.compare(own, Qt::CaseInsensitive) == 0;
            };
            if (type == QLatin1String("table"))
                tableCount += std::any_of(OwnTables.begin(), OwnTables.end(), named);
            else if (type == QLatin1String("index"))
                indexCount +=
                    std::any_of(std::begin(ownIndexes), std::end(ownIndexes),
                                [&](const IndexDefinition &own) { return named(own.name); });
        }
        if (!query.lastError().isValid()) {
            *tables = tableCount;
            *indexed = indexCount == std::size(ownIndexes);
            return true;
        }
    }
    if (error)
        *error = query.lastError();
    return false;
}

DatabaseManager::SchemaState DatabaseManager::schemaState() const
{
    QString reason;
    return inspectSchema(&reason);
}

QString DatabaseManager::lastErrorText() const
{
    const QString failure = reasonText(m_lastError);
    if (m_lastError.isValid() && !failure.isEmpty())
        return failure;
    QString reason;
    inspectSchema(&reason);
    return reason;
}

bool DatabaseManager::lastErrorRefusedInput() const
{
    return isConstraintError(m_lastError);
}

QString DatabaseManager::databasePath() const
{
    return m_db.databaseName();
}

bool DatabaseManager::createTables()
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
    // A first start that fails or is killed part-way must leave a file
    // without any of the tables, which the next start sees as new; a file
    // with only some of them would be refused for good.
    return runInTransaction("Error creating tables: ", [&] {
        {
            QSqlQuery query(m_db);
            for (const char *statement : statements) {
                if (!query.exec(QString::fromLatin1(statement))) {
                    reportFailure("Error creating tables: ", query);
                    return false;
                }
            }
        }
        return insertSampleData() && createIndexes();
    });
}

bool DatabaseManager::createIndexes()
{
    // IF NOT EXISTS leaves a file that has them untouched.
    return runInTransaction("Error creating indexes: ", [&] {
        QSqlQuery query(m_db);
        for (const IndexDefinition &index : ownIndexes) {
            if (!query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2")
                                .arg(QLatin1String(index.name), QLatin1String(index.on)))) {
                reportFailure("Error creating indexes: ", query);
                return false;
            }
        }
        return true;
    });
}

bool DatabaseManager::insertSampleData()
{
    const char *const label = "Error entering the sample data: ";
    return runInTransaction(label, [&] {
        QSqlQuery query(m_db);
        auto run = [&](const QString &statement) {
            if (query.exec(statement))
                return true;
            reportFailure(label, query);
            return false;
        };
        auto newId = [&](QString *id) {
            if (!run(QStringLiteral("SELECT last_insert_rowid()")) || !query.first())
                return false;
            *id = query.value(0).toString();
            return true;
        };
        QString categoryId;
        if (!run(QStringLiteral("INSERT INTO Category (Name) VALUES ('Produce');")) ||
            !newId(&categoryId) ||
            !run(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES ('Apples', ") +
                 categoryId + QStringLiteral(");")) ||
            !run(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES ('Oranges', ") +
                 categoryId + QStringLiteral(");")) ||
            !run(QStringLiteral("INSERT INTO Category (Name) VALUES ('Miscellaneous');")) ||
            !newId(&categoryId) ||
            !run(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES ('Pepsi', ") +
                 categoryId + QStringLiteral(");")) ||
            !run(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES ('Crazy Hat', ") +
                 categoryId + QStringLiteral(");"))) {
            return false;
        }
        query.finish();

        // The tables were created empty just before, so the ids are known.
        const QString store = QStringLiteral("Kroger");
        return addStore(store) && addAisle(store, QStringLiteral("Produce")) &&
               addAisle(store, QStringLiteral("1")) && addAisle(store, QStringLiteral("2")) &&
               setItemAisle(store, 1, 1) && setItemAisle(store, 2, 1);
    });
}

// Catalogue

int DatabaseManager::insertRow(QSqlQuery &query)
{
    // The connection's last row id belongs to whatever insert last succeeded
    // on it, which after a refused insert is another row.
    if (!query.exec()) {
        m_lastError = query.lastError();
        return 0;
    }
    query.finish();
    query.exec(QStringLiteral("SELECT last_insert_rowid()"));
    return query.first() ? query.value(0).toInt() : 0;
}

int DatabaseManager::addCategory(const QString &name)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO Category (Name) VALUES (:name);"));
    query.bindValue(QStringLiteral(":name"), name);
    return insertRow(query);
}

int DatabaseManager::addItem(const QString &name, int categoryId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES (:name, :id);"));
    query.bindValue(QStringLiteral(":name"), name);
    query.bindValue(QStringLiteral(":id"), categoryId);
    return insertRow(query);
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
    return runInTransaction("Error deleting item: ", [&] {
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

bool DatabaseManager::updateItem(int itemId, const QString &name, const QString &categoryName)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "Update Item SET Name = :name, Category_ID = :catID WHERE Item_ID = :itemID;"));
    query.bindValue(QStringLiteral(":name"), name);
    query.bindValue(QStringLiteral(":catID"), getCategoryId(categoryName));
    query.bindValue(QStringLiteral(":itemID"), itemId);
    if (!query.exec()) {
        reportFailure("Error updating item: ", query);
        return false;
    }
    return true;
}

QStringList DatabaseManager::getCategoryNames()
{
    QStringList names;
    QSqlQuery query = readQuery(m_db);
    query.exec(QStringLiteral("SELECT Name FROM Category ORDER BY Name;"));
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

QList<ItemRecord> DatabaseManager::getItems(int categoryId)
{
    QSqlQuery query = readQuery(m_db);
    query.prepare(QStringLiteral(
        "SELECT Item_ID, Name, Category_ID FROM Item WHERE Category_ID = :id ORDER BY Name"));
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
    QSqlQuery query = readQuery(m_db);
    query.exec(QStringLiteral("SELECT Item_ID, Name, Category_ID FROM Item ORDER BY Name;"));
    return readItems(query);
}

QHash<int, QString> DatabaseManager::getCategoryNamesById()
{
    QHash<int, QString> names;
    QSqlQuery query = readQuery(m_db);
    if (!query.exec(QStringLiteral("SELECT Category_ID, Name FROM Category"))) {
        reportFailure("Error reading categories: ", query);
        return names;
    }
    while (query.next())
        names.insert(query.value(0).toInt(), query.value(1).toString());
    return names;
}

QList<CategoryRecord> DatabaseManager::getCategories()
{
    QList<CategoryRecord> categories;
    QSqlQuery query = readQuery(m_db);
    if (!query.exec(QStringLiteral("SELECT Category_ID, Name FROM Category ORDER BY Name"))) {
        reportFailure("Error reading categories: ", query);
        return categories;
    }
    while (query.next())
        categories.append({query.value(0).toInt(), query.value(1).toString()});
    return categories;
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
    return runInTransaction("Error deleting from Store: ", [&] {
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
    return writeAisleOrder(aisleId, order);
}

bool DatabaseManager::setAisleOrders(const QList<int> &aisleIdsInOrder)
{
    // A half-written order would scramble the store's walk: all or nothing.
    return runInTransaction("Error setting aisle order: ", [&] {
        for (int position = 0; position < aisleIdsInOrder.size(); ++position) {
            if (!writeAisleOrder(aisleIdsInOrder.at(position), position))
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

namespace {

// All or nothing, for the operations that write or read many rows at once.
// `report` takes a failure of the transaction itself.
template<typename Work, typename Report>
bool allOrNothing(QSqlDatabase &db, Work work, Report report)
{
    if (!db.transaction()) {
        report(db.lastError());
        return false;
    }
    // `work` keeps no query alive past its return, so the commit can finish.
    if (!work()) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        report(db.lastError());
        db.rollback();
        return false;
    }
    return true;
}

} // namespace
bool DatabaseManager::setItemsAisle(const QString &storeName, const QList<int> &itemIds,
                                    int aisleId)
{
    const int storeId = lookupStoreId(storeName);
    // A store placed half-way would leave the user guessing which items
    // moved: all or nothing. The statements are those of setItemAisle,
    // prepared once for every item.
    const auto work = [&] {
        QSqlQuery select(m_db);
        select.setForwardOnly(true);
        select.prepare(QStringLiteral("SELECT ID FROM Store_Items NATURAL JOIN Store_Aisles WHERE "
                                      "Store_ID = :storeID AND Item_ID = :itemID"));
        QSqlQuery update(m_db);
        update.prepare(QStringLiteral("UPDATE Store_Items SET Aisle_ID = :aisleID WHERE ID = :id"));
        QSqlQuery insert(m_db);
        insert.prepare(QStringLiteral(
            "INSERT INTO Store_Items (Item_ID, Aisle_ID) VALUES (:itemID, :aisleID)"));
        for (const int itemId : itemIds) {
            select.bindValue(QStringLiteral(":storeID"), storeId);
            select.bindValue(QStringLiteral(":itemID"), itemId);
            if (!select.exec()) {
                reportFailure("Error in select: ", select);
                return false;
            }
            const int placingId = select.next() ? select.value(0).toInt() : 0;
            select.finish();
            QSqlQuery &write = placingId ? update : insert;
            if (placingId) {
                update.bindValue(QStringLiteral(":aisleID"), aisleId);
                update.bindValue(QStringLiteral(":id"), placingId);
            } else {
                insert.bindValue(QStringLiteral(":itemID"), itemId);
                insert.bindValue(QStringLiteral(":aisleID"), aisleId);
            }
            if (!write.exec()) {
                reportFailure(placingId ? "Error updating store item: "
                                        : "Error inserting into store item: ",
                              write);
                return false;
            }
        }
        return true;
    };
    return allOrNothing(
        m_db, work, [&](const QSqlError &error) { reportFailure("Error placing items: ", error); });
}

bool DatabaseManager::clearItemAisle(const QString &storeName, const QList<int> &itemIds)
{
    const int storeId = lookupStoreId(storeName);
    const auto work = [&] {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("DELETE FROM Store_Items WHERE Item_ID = :itemID AND "
                                     "Aisle_ID IN (SELECT Aisle_ID FROM Store_Aisles WHERE "
                                     "Store_ID = :storeID)"));
        for (const int itemId : itemIds) {
            query.bindValue(QStringLiteral(":itemID"), itemId);
            query.bindValue(QStringLiteral(":storeID"), storeId);
            if (!query.exec()) {
                reportFailure("Error clearing aisle: ", query);
                return false;
            }
        }
        return true;
    };
    return allOrNothing(m_db, work, [&](const QSqlError &error) {
        reportFailure("Error clearing aisle: ", error);
    });
}

bool DatabaseManager::mergeCatalogue(const QStringList &storeNames,
                                     const QList<CatalogueEntry> &entries,
                                     CatalogueMergeCounts *counts)
{
    CatalogueMergeCounts result;
    const auto work = [&] {
        auto fail = [&](const QSqlQuery &query) {
            reportFailure("Error importing catalogue: ", query);
            return false;
        };
        // What exists already, read once; the first of equal names wins, as
        // in the dialogs.
        QHash<QString, int> categories;
        QHash<QString, int> items;
        QHash<QString, int> stores;
        QHash<QPair<int, QString>, int> aisles; // (store, aisle name) -> aisle
        QHash<QPair<int, int>, int> placings;   // (store, item) -> placing
        QSqlQuery read(m_db);
        read.setForwardOnly(true);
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
        if (!read.exec(QStringLiteral("SELECT si.ID, a.Store_ID, si.Item_ID FROM Store_Items AS "
                                      "si INNER JOIN Store_Aisles AS a ON a.Aisle_ID = "
                                      "si.Aisle_ID ORDER BY si.ID")))
            return fail(read);
        while (read.next()) {
            const QPair<int, int> key(read.value(1).toInt(), read.value(2).toInt());
            if (!placings.contains(key))
                placings.insert(key, read.value(0).toInt());
        }
        read.finish();

        QSqlQuery addCategory(m_db);
        addCategory.prepare(QStringLiteral("INSERT INTO Category (Name) VALUES (:name)"));
        QSqlQuery addItem(m_db);
        addItem.prepare(QStringLiteral("INSERT INTO Item (Name, Category_ID) VALUES (:name, :id)"));
        QSqlQuery addStore(m_db);
        addStore.prepare(QStringLiteral("INSERT INTO Store (Name) VALUES (:name)"));
        QSqlQuery addAisle(m_db);
        addAisle.prepare(QStringLiteral(
            "INSERT INTO Store_Aisles(Store_ID, Name, Aisle_Order) VALUES (:storeID, :name, "
            "(SELECT COALESCE(MAX(Aisle_Order)+1, 0) FROM Store_Aisles))"));
        QSqlQuery movePlacing(m_db);
        movePlacing.prepare(
            QStringLiteral("UPDATE Store_Items SET Aisle_ID = :aisleID WHERE ID = :id"));
        QSqlQuery addPlacing(m_db);
        addPlacing.prepare(QStringLiteral(
            "INSERT INTO Store_Items (Item_ID, Aisle_ID) VALUES (:itemID, :aisleID)"));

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
                const QPair<int, int> placingKey(storeId, itemId);
                if (const int placingId = placings.value(placingKey)) {
                    movePlacing.bindValue(QStringLiteral(":aisleID"), aisleId);
                    movePlacing.bindValue(QStringLiteral(":id"), placingId);
                    if (!movePlacing.exec())
                        return fail(movePlacing);
                } else {
                    addPlacing.bindValue(QStringLiteral(":itemID"), itemId);
                    addPlacing.bindValue(QStringLiteral(":aisleID"), aisleId);
                    if (!addPlacing.exec())
                        return fail(addPlacing);
                    placings.insert(placingKey, addPlacing.lastInsertId().toInt());
                }
                ++result.placed;
            }
        }
        return true;
    };
    const bool merged = allOrNothing(m_db, work, [&](const QSqlError &error) {
        reportFailure("Error importing catalogue: ", error);
    });
    if (counts)
        *counts = merged ? result : CatalogueMergeCounts();
    return merged;
}

bool DatabaseManager::getCatalogue(QStringList *storeNames, QList<CatalogueEntry> *catalogue)
{
    QList<CatalogueEntry> entries;
    QStringList names;
    // One snapshot, so the placings match the items read.
    const auto work = [&] {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        QHash<int, qsizetype> columnByStore;
        if (!query.exec(QStringLiteral("SELECT Store_ID, Name FROM Store ORDER BY Name"))) {
            reportFailure("Error reading catalogue: ", query);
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
            reportFailure("Error reading catalogue: ", query);
            return false;
        }
        const QStringList noAisles(names.size(), QString());
        while (query.next()) {
            entryByItem.insert(query.value(0).toInt(), entries.size());
            entries.append({query.value(1).toString(), query.value(2).toString(), noAisles, 0});
        }

        // The first placing of an item in a store counts, as for the page.
        if (!query.exec(QStringLiteral("SELECT si.Item_ID, a.Store_ID, a.Name FROM Store_Items "
                                       "AS si INNER JOIN Store_Aisles AS a ON a.Aisle_ID = "
                                       "si.Aisle_ID ORDER BY si.ID DESC"))) {
            reportFailure("Error reading catalogue: ", query);
            return false;
        }
        while (query.next()) {
            const auto entry = entryByItem.constFind(query.value(0).toInt());
            const auto column = columnByStore.constFind(query.value(1).toInt());
            if (entry != entryByItem.cend() && column != columnByStore.cend())
                entries[*entry].aisles[*column] = query.value(2).toString();
        }
        return true;
    };
    const bool read = allOrNothing(m_db, work, [&](const QSqlError &error) {
        reportFailure("Error reading catalogue: ", error);
    });
    if (!read) {
        entries.clear();
        names.clear();
    }
    *storeNames = names;
    *catalogue = entries;
    return read;
}

QStringList DatabaseManager::getStoreNames()
{
    QStringList names;
    QSqlQuery query = readQuery(m_db);
    query.exec(QStringLiteral("SELECT Name FROM Store ORDER BY Name;"));
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

// getAisleNames and getAisleIds scan the same rows without an ORDER BY, so
// they come in the same (creation) order and can be paired by position.
QStringList DatabaseManager::getAisleNames(const QString &storeName)
{
    const int storeId = lookupStoreId(storeName);
    QStringList names;
    QSqlQuery query = readQuery(m_db);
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
    QSqlQuery query = readQuery(m_db);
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
    QSqlQuery query = readQuery(m_db);
    query.prepare(QStringLiteral("SELECT a.Name, a.Aisle_ID FROM Store AS s INNER JOIN "
                                 "Store_Aisles AS a ON s.Store_ID = a.Store_ID WHERE s.Name = "
                                 ":storeName ORDER BY a.Aisle_Order"));
    query.bindValue(QStringLiteral(":storeName"), storeName);
    query.exec();
    while (query.next())
        aisles.append({query.value(1).toInt(), query.value(0).toString()});
    return aisles;
}

QList<StoreItemRecord> DatabaseManager::getStoreItems(const QString &storeName)
{
    QSqlQuery query = readQuery(m_db);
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
    QSqlQuery query = readQuery(m_db);
    query.prepare(
        QStringLiteral("SELECT Item_ID, Aisle_ID FROM Store_Items WHERE Item_ID IN (%1) AND "
                       "+Aisle_ID IN (SELECT a.Aisle_ID FROM Store AS s INNER JOIN Store_Aisles AS "
                       "a ON s.Store_ID = a.Store_ID WHERE s.Name = :name) ORDER BY ID")
            .arg(idList.join(QLatin1Char(','))));
    query.bindValue(QStringLiteral(":name"), storeName);
    if (!query.exec()) {
        reportFailure("Error selecting aisles for items: ", query);
        return aisles;
    }
    // Like getItemAisleId, the first placing of an item in the store counts.
    while (query.next()) {
        const int itemId = query.value(0).toInt();
        if (!aisles.contains(itemId))
            aisles.insert(itemId, query.value(1).toInt());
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
    const bool read = runInTransaction("Error: ", [&] {
        const QList<AisleRecord> aisles = getAisles(storeName);
        for (const AisleRecord &aisle : aisles)
            aisleNames.insert(aisle.id, aisle.name);

        {
            QSqlQuery query = readQuery(m_db);
            query.prepare(QStringLiteral(
                "SELECT si.Item_ID, si.ID, si.Aisle_ID FROM Store AS s INNER JOIN Store_Aisles AS "
                "a ON s.Store_ID = a.Store_ID INNER JOIN Store_Items AS si ON si.Aisle_ID = "
                "a.Aisle_ID WHERE s.Name = :name"));
            query.bindValue(QStringLiteral(":name"), storeName);
            if (!query.exec()) {
                reportFailure("Error: ", query);
                return false;
            }
            while (query.next()) {
                placings.push_back(
                    {query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(), -1});
            }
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
        QSqlQuery query = readQuery(m_db);
        query.exec(QStringLiteral("SELECT Item_ID, Name FROM Item ORDER BY Name"));
        while (query.next()) {
            const int itemId = query.value(0).toInt();
            const QString name = query.value(1).toString();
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
