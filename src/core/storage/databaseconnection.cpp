// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/databaseconnection.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>

#include <atomic>

namespace {

// Every manager gets a connection of its own, so two of them can live side by
// side and neither tears down the other's connection when it goes.
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("larderbox-%1").arg(++counter);
}

} // namespace

DatabaseConnection::DatabaseConnection(const QString &path)
    : m_db(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nextConnectionName()))
{
    m_db.setDatabaseName(path);
}

DatabaseConnection::~DatabaseConnection()
{
    const QString connectionName = m_db.connectionName();
    m_db.close();
    // removeDatabase wants no handle to the connection left alive.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

bool DatabaseConnection::open(OpenMode mode)
{
    m_db.close();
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
        return false;
    m_db.setConnectOptions(QString::fromLatin1(options[static_cast<int>(mode)]));
    m_db.open();

    // SQLite keeps this per connection, so it must be set on every start.
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA foreign_keys = ON;")))
        qDebug() << query.lastError().text();
    if (mode == OpenMode::Checked) {
        // SQLite itself refuses every change until releaseWrites(). A
        // connection that would not take that is not left open at all, so
        // an open Checked connection always holds its writes back.
        if (!query.exec(QStringLiteral("PRAGMA query_only = ON;"))) {
            if (m_db.isOpen())
                m_db.close();
            return false;
        }
        // The check's own first read is the one to find a lock, within one
        // wait. Start-up may read the catalogue here while the damage check
        // runs: mapped, the pages are not copied first.
        query.exec(QStringLiteral("PRAGMA mmap_size = 268435456;"));
        return false;
    }
    return true;
}

bool DatabaseConnection::releaseWrites()
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA query_only = OFF;")) ||
        !query.exec(QStringLiteral("PRAGMA busy_timeout = 5000;")))
        return false;
    m_mode = OpenMode::Normal;
    return true;
}

DatabaseConnection::OpenMode DatabaseConnection::mode() const
{
    return m_mode;
}

bool DatabaseConnection::isOpen() const
{
    return m_db.isOpen();
}

QString DatabaseConnection::path() const
{
    return m_db.databaseName();
}

QSqlDatabase &DatabaseConnection::database()
{
    return m_db;
}

const QSqlDatabase &DatabaseConnection::database() const
{
    return m_db;
}

QSqlQuery DatabaseConnection::readQuery() const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    return query;
}

void DatabaseConnection::reportFailure(const char *label, const QSqlError &error)
{
    qDebug() << label << error.text();
    m_lastError = error;
}

void DatabaseConnection::reportFailure(const char *label, const QSqlQuery &query)
{
    reportFailure(label, query.lastError());
}

void DatabaseConnection::keepError(const QSqlError &error)
{
    m_lastError = error;
}

const QSqlError &DatabaseConnection::lastError() const
{
    return m_lastError;
}

bool DatabaseConnection::inTransaction() const
{
    return m_inTransaction;
}

void DatabaseConnection::setInTransaction(bool running)
{
    m_inTransaction = running;
}

QString DatabaseConnection::dataDirectory()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!location.isEmpty() && (QFileInfo::exists(location) || QDir().mkpath(location)))
        return location;
    return QDir::homePath();
}
