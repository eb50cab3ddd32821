// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSqlError>
#include <QString>

#include <array>

class DatabaseConnection;
class Placings;
class StoreAisles;

// Our tables and indexes: what a file holds of them, making them in a new
// file with the sample data, and the indexes an older file lacks.
class DatabaseSchema
{
public:
    // What an opened file holds, judged by a real read of its schema.
    enum class State {
        Unreadable, // could not be opened, or is not an SQLite database
        Empty,      // none of our five tables: safe to create them
        Partial,    // some but not all of our tables: never touched
        Complete    // all five tables present
    };

    static constexpr std::array<const char *, 5> Tables = {"Category", "Item", "Store",
                                                           "Store_Aisles", "Store_Items"};

    // The sample data is placed through the stores and placings.
    DatabaseSchema(DatabaseConnection &connection, StoreAisles &stores, Placings &placings);

    // How many of our tables the file holds, and whether it has every index
    // the lookups need, in one read of the schema; false, with SQLite's
    // error, when it cannot be read.
    bool countSchema(int *tables, bool *indexed, QSqlError *error) const;
    // Fills `reason` with SQLite's own words when the file is Unreadable.
    State inspect(QString *reason) const;

    // Creates the tables, the sample rows and the indexes, all or nothing: on
    // false the file holds none of the tables.
    bool createTables();
    bool insertSampleData();
    // What a connection that reads its tables at once needs; a Normal one
    // also gains the indexes a complete file lacks. `indexesPresent`: the
    // caller has seen every index already, so they are not looked for.
    void prepareForReading(bool indexesPresent = false);

private:
    bool createIndexes();

    DatabaseConnection &m_connection;
    StoreAisles &m_stores;
    Placings &m_placings;
};
