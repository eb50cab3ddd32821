// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/databaseconnection.h"

#include "core/storage/sqliteresult.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>

#include <sys/stat.h>

namespace {

// Every manager gets a connection of its own, so two of them can live side by
// side and neither tears down the other's connection when it goes.
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("larderbox-%1").arg(++counter);
}

// Makes the folder and any missing above it; on false, *why names the folder
// that could not be made and the system's reason.
bool makeFolder(const QString &path, QString *why)
{
    QStringList missing;
    QString current = QDir::cleanPath(QDir(path).absolutePath());
    while (!QFileInfo::exists(current)) {
        missing.prepend(current);
        const QString parent = QFileInfo(current).absolutePath();
        if (parent == current)
            break;
        current = parent;
    }
    if (missing.isEmpty() && !QFileInfo(current).isDir()) {
        *why = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(current),
                                            qt_error_string(ENOTDIR));
        return false;
    }
    for (const QString &folder : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST) {
            *why = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder),
                                                qt_error_string(errno));
            return false;
        }
    }
    return true;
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
    m_stampQuery = QSqlQuery();
    m_rowIdQuery = QSqlQuery();
    m_db.close();
    // removeDatabase wants no handle to the connection left alive.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

bool DatabaseConnection::open(OpenMode mode)
{
    m_stampQuery = QSqlQuery();
    m_rowIdQuery = QSqlQuery();
    m_db.close();
    ++m_openings;
    m_mode = mode;
    // A second running copy may hold the file for a moment; wait for it
    // instead of failing the write at once. The start-up check waits only
    // briefly, and an unusable file never makes the window wait.
    const QString options[] = {
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout(5000)),
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout(1000)),
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=0;QSQLITE_OPEN_READONLY"),
    };
    // Checked opens for writing with writes held back, so that SQLite can
    // roll back a write a crash cut off. A missing file is not made by a look.
    if (mode == OpenMode::Checked && !QFileInfo::exists(m_db.databaseName()))
        return false;
    m_db.setConnectOptions(options[static_cast<int>(mode)]);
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
        // Start-up may read the catalogue here while the damage check runs.
        query.exec(QStringLiteral("PRAGMA mmap_size = 268435456;"));
        return false;
    }
    return true;
}

bool DatabaseConnection::releaseWrites()
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA query_only = OFF;")) ||
        !query.exec(QStringLiteral("PRAGMA busy_timeout = %1;").arg(busyTimeout(5000))))
        return false;
    m_mode = OpenMode::Normal;
    return true;
}

namespace {
std::atomic<int> busyTimeoutForTests{-1};
}

void DatabaseConnection::setBusyTimeoutForTests(int ms)
{
    busyTimeoutForTests = ms;
}

int DatabaseConnection::busyTimeout(int usualMs)
{
    const int forTests = busyTimeoutForTests;
    return forTests >= 0 ? forTests : usualMs;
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

int DatabaseConnection::lastInsertRowId()
{
    // Prepared once per opening: a large import asks after every row.
    if (m_rowIdOpening != m_openings) {
        m_rowIdQuery = QSqlQuery(m_db);
        m_rowIdQuery.setForwardOnly(true);
        if (!m_rowIdQuery.prepare(QStringLiteral("SELECT last_insert_rowid()")))
            return 0;
        m_rowIdOpening = m_openings;
    }
    if (!m_rowIdQuery.exec() || !m_rowIdQuery.next()) {
        m_rowIdOpening = -1;
        return 0;
    }
    const int id = m_rowIdQuery.value(0).toInt();
    m_rowIdQuery.finish();
    return id;
}

DatabaseConnection::ChangeStamp DatabaseConnection::changeStamp() const
{
    // total_changes() counts every row this connection has changed since it
    // opened; data_version moves when another connection commits. Prepared
    // once per opening: it runs before every held read.
    if (m_stampOpening != m_openings) {
        m_stampQuery = QSqlQuery(m_db);
        m_stampQuery.setForwardOnly(true);
        if (!m_stampQuery.prepare(
                QStringLiteral("SELECT total_changes(), data_version FROM pragma_data_version()")))
            return ChangeStamp();
        m_stampOpening = m_openings;
    }
    if (!m_stampQuery.exec() || !m_stampQuery.next()) {
        m_stampOpening = -1;
        return ChangeStamp();
    }
    const ChangeStamp stamp{m_openings, m_stampQuery.value(0).toLongLong(),
                            m_stampQuery.value(1).toLongLong()};
    m_stampQuery.finish();
    return stamp;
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

void DatabaseConnection::reportReadFailure(const char *label, const QSqlQuery &query)
{
    reportFailure(label, query);
    m_readFailed = true;
    if (m_readFailureHandler)
        m_readFailureHandler(SqliteResult::reason(m_lastError));
}

void DatabaseConnection::beginRead()
{
    m_readFailed = false;
}

bool DatabaseConnection::lastReadFailed() const
{
    return m_readFailed;
}

void DatabaseConnection::setReadFailureHandler(std::function<void(const QString &reason)> handler)
{
    m_readFailureHandler = std::move(handler);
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

QString DatabaseConnection::dataDirectory(QString *error)
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QString why;
    if (location.isEmpty())
        why = tr("No folder for Larderbox's data is known: the home folder is not set.");
    else if (!makeFolder(location, &why))
        why = tr("Larderbox keeps its catalogue and list in the folder \"%1\", but that folder "
                 "cannot be made:\n%2\n\nLarderbox will not keep them anywhere else. Make the "
                 "folder, or clear the way to it, then start Larderbox again.")
                  .arg(QDir::toNativeSeparators(location), why);
    if (error)
        *error = why;
    return location;
}
