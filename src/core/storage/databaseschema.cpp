// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/databaseschema.h"

#include "core/storage/databaseconnection.h"
#include "core/storage/placings.h"
#include "core/storage/sqliteresult.h"
#include "core/storage/storeaisles.h"
#include "core/storage/transaction.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <iterator>

namespace {

// The indexes the lookups need; they change no result.
struct IndexDefinition
{
    const char *name;
    const char *on;
};
const IndexDefinition ownIndexes[] = {
    {"Store_Items_Item_ID", "Store_Items(Item_ID)"},
    // Covers a store's placings, in the order of their ids.
    {"Store_Items_Aisle_ID", "Store_Items(Aisle_ID, ID, Item_ID)"},
    {"Store_Aisles_Store_ID", "Store_Aisles(Store_ID)"},
    {"Item_Category_ID", "Item(Category_ID)"},
    // The catalogue by name, equal names in the order they were made.
    {"Item_Name", "Item(Name, Item_ID, Category_ID)"},
};

} // namespace

DatabaseSchema::DatabaseSchema(DatabaseConnection &connection, StoreAisles &stores,
                               Placings &placings)
    : m_connection(connection)
    , m_stores(stores)
    , m_placings(placings)
{}

bool DatabaseSchema::countSchema(int *tables, bool *indexed, QSqlError *error) const
{
    // SQLite's names ignore ASCII case, so "item" would clash with Item; ours
    // are ASCII, so a comparison without case matches as SQLite does.
    QSqlQuery query = m_connection.readQuery();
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
                tableCount += std::any_of(Tables.begin(), Tables.end(), named);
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

DatabaseSchema::State DatabaseSchema::inspect(QString *reason) const
{
    if (!m_connection.isOpen()) {
        *reason = SqliteResult::reason(m_connection.database().lastError());
        return State::Unreadable;
    }
    // Opening and the pragma succeed on any file at all; only a real read of
    // the schema shows whether it is an SQLite database.
    int found = 0;
    bool indexed = false;
    QSqlError error;
    if (!countSchema(&found, &indexed, &error)) {
        *reason = SqliteResult::reason(error);
        return State::Unreadable;
    }
    reason->clear();
    if (found == 0)
        return State::Empty;
    return found == int(Tables.size()) ? State::Complete : State::Partial;
}

void DatabaseSchema::prepareForReading(bool indexesPresent)
{
    // A cache that holds a large catalogue whole; only a file that is no
    // database refuses it, and that is reported where it matters.
    QSqlQuery query(m_connection.database());
    query.exec(QStringLiteral("PRAGMA cache_size = -32768;"));
    query.finish();

    // Files made before the indexes existed gain them here; a file that is
    // not entirely ours is never written.
    if (m_connection.mode() != DatabaseConnection::OpenMode::Normal || indexesPresent)
        return;
    int tables = 0;
    bool indexed = false;
    if (countSchema(&tables, &indexed, nullptr) && tables == int(Tables.size()) && !indexed)
        createIndexes();
}

bool DatabaseSchema::createTables()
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
    return Transaction::run(m_connection, "Error creating tables: ", [&] {
        {
            QSqlQuery query(m_connection.database());
            for (const char *statement : statements) {
                if (!query.exec(QString::fromLatin1(statement))) {
                    m_connection.reportFailure("Error creating tables: ", query);
                    return false;
                }
            }
        }
        return insertSampleData() && createIndexes();
    });
}

bool DatabaseSchema::createIndexes()
{
    // IF NOT EXISTS leaves a file that has them untouched.
    return Transaction::run(m_connection, "Error creating indexes: ", [&] {
        QSqlQuery query(m_connection.database());
        for (const IndexDefinition &index : ownIndexes) {
            if (!query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2")
                                .arg(QLatin1String(index.name), QLatin1String(index.on)))) {
                m_connection.reportFailure("Error creating indexes: ", query);
                return false;
            }
        }
        return true;
    });
}

bool DatabaseSchema::insertSampleData()
{
    const char *const label = "Error entering the sample data: ";
    return Transaction::run(m_connection, label, [&] {
        QSqlQuery query(m_connection.database());
        auto run = [&](const QString &statement) {
            if (query.exec(statement))
                return true;
            m_connection.reportFailure(label, query);
            return false;
        };
        auto newId = [&](QString *id) {
            const int rowId = m_connection.lastInsertRowId();
            *id = QString::number(rowId);
            return rowId != 0;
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
        return m_stores.addStore(store) && m_stores.addAisle(store, QStringLiteral("Produce")) &&
               m_stores.addAisle(store, QStringLiteral("1")) &&
               m_stores.addAisle(store, QStringLiteral("2")) &&
               m_placings.setItemAisle(store, 1, 1) && m_placings.setItemAisle(store, 2, 1);
    });
}
