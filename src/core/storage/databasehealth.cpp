// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/databasehealth.h"

#include "core/storage/databaseconnection.h"

#include "core/storage/databasemanager.h"
#include "core/storage/sqliteresult.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<bool> damageCheckEnabled{true};

// SQLite's own words; never empty, for a message that needs a reason.
QString reasonText(const QSqlError &error)
{
    const QString reason = SqliteResult::reason(error);
    return reason.isEmpty() ? DatabaseHealth::tr("unable to open database file") : reason;
}

DatabaseHealth::State stateOf(const QSqlError &error)
{
    switch (SqliteResult::primaryCode(error)) {
    case SqliteResult::Busy:
    case SqliteResult::Locked:
        return DatabaseHealth::State::Locked;
    case SqliteResult::Corrupt:
        return DatabaseHealth::State::Damaged;
    case SqliteResult::NotADatabase:
    default:
        return DatabaseHealth::State::Unreadable;
    }
}

} // namespace

DatabaseHealth::DatabaseHealth(DatabaseManager *db)
    : m_db(db)
    , m_backups(db->databasePath())
{}

DatabaseHealth::~DatabaseHealth()
{
    if (m_checker.joinable())
        m_checker.join();
}

DatabaseHealth::State DatabaseHealth::open()
{
    beginOpen();
    return finishOpen();
}

bool DatabaseHealth::beginOpen(std::function<void()> checked)
{
    if (m_checker.joinable())
        m_checker.join();
    m_reason.clear();
    m_partialReason.clear();
    m_faults.clear();
    m_checkError = QSqlError();
    m_checkRan = false;
    m_indexed = false;
    m_state = State::Healthy;
    m_next = Next::Nothing;

    const QFileInfo file(m_db->databasePath());
    if (!file.exists()) {
        // A missing file has nothing to check.
        m_next = Next::SetUp;
        return false;
    }
    if (file.isDir()) {
        // Read-only, SQLite opens a folder and then calls every read of it a
        // disk I/O error; asked to open it for writing, it says what is wrong.
        m_db->reopen(DatabaseManager::OpenMode::Normal);
        m_state = fail(State::Unreadable, reasonText(m_db->connection().lastError()));
        return false;
    }
    // The window opens the manager for the check already.
    if (m_db->openMode() != DatabaseManager::OpenMode::Checked || !m_db->connection().isOpen())
        m_db->reopen(DatabaseManager::OpenMode::Checked);
    m_next = inspect();
    if (m_state != State::Healthy || !damageCheckEnabled)
        return m_next == Next::Use;
    if (file.size() < CheckAtOnceBelow) {
        quickCheck(m_db->connection(), &m_faults, &m_checkError);
        m_checkRan = true;
        return m_next == Next::Use;
    }
    m_checker = std::thread([this, path = file.absoluteFilePath(), checked = std::move(checked)] {
        runDamageCheck(path);
        if (checked)
            checked();
    });
    return m_next == Next::Use;
}

bool DatabaseHealth::isChecking() const
{
    return m_checker.joinable();
}

void DatabaseHealth::setDamageCheckEnabled(bool enabled)
{
    damageCheckEnabled = enabled;
}

DatabaseHealth::State DatabaseHealth::finishOpen()
{
    if (m_checker.joinable())
        m_checker.join();
    if (m_checkRan) {
        m_checkRan = false;
        if (m_checkError.isValid()) {
            m_state = fail(stateOf(m_checkError), reasonText(m_checkError));
        } else if (m_faults != QStringList(QStringLiteral("ok"))) {
            m_faults.removeAll(QString());
            m_state =
                fail(State::Damaged, m_faults.isEmpty() ? tr("database disk image is malformed")
                                                        : m_faults.join(u'\n'));
        }
    }
    if (m_state == State::Healthy) {
        switch (m_next) {
        case Next::Nothing:
            break;
        case Next::SetUp:
            // An empty file beside a good backup is more likely a catalogue
            // lost (a full disk, a crash) than a first start: the user chooses.
            if (!m_sampleChosen && !m_backups.newest().isEmpty())
                m_state = fail(State::EmptyBesideBackup, tr("it holds none of the tables"));
            else
                m_state = setUp();
            m_sampleChosen = false;
            break;
        case Next::Use:
            // The first look has seen every index already, or not.
            m_db->allowWrites(m_indexed);
            m_state = probeWrite();
            break;
        case Next::ReportPartial:
            m_state = fail(State::Partial, m_partialReason);
            break;
        }
    }
    m_next = Next::Nothing;
    if (m_state != State::Healthy)
        m_db->reopen(DatabaseManager::OpenMode::ReadOnly);
    return m_state;
}

// The first read: a lock, a file that is no database and damage to the
// schema all show here, and nothing after it runs. Then which of our tables
// the file holds.
DatabaseHealth::Next DatabaseHealth::inspect()
{
    QSqlDatabase db = m_db->connection();
    if (!db.isOpen()) {
        m_state = fail(State::Unreadable, reasonText(db.lastError()));
        return Next::Nothing;
    }
    int found = 0;
    QSqlError error;
    if (!m_db->countSchema(&found, &m_indexed, &error)) {
        m_state = fail(stateOf(error), reasonText(error));
        return Next::Nothing;
    }
    if (found == 0)
        return Next::SetUp;
    if (found == int(DatabaseManager::OwnTables.size()))
        return Next::Use;
    // Let SQLite name the first missing table in its own words. Damage, if
    // the check finds any, is the better reason.
    m_partialReason = tr("some of the tables are missing");
    for (const char *table : DatabaseManager::OwnTables) {
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT 1 FROM \"%1\" LIMIT 0").arg(QLatin1String(table)))) {
            m_partialReason = reasonText(probe.lastError());
            break;
        }
    }
    return Next::ReportPartial;
}

// On the checker's thread, on a connection of its own.
void DatabaseHealth::runDamageCheck(const QString &path)
{
    const QString name =
        QStringLiteral("larderbox-check-%1").arg(reinterpret_cast<quintptr>(this), 0, 16);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_READONLY")
                                 .arg(DatabaseConnection::busyTimeout(1000)));
        if (!db.open()) {
            m_checkError = db.lastError();
        } else {
            // Mapped, the pages are not copied first.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA mmap_size = 268435456"));
            quickCheck(db, &m_faults, &m_checkError);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    m_checkRan = true;
}

// Reads every page of every table and index, but skips the costly
// cross-checks of a full integrity check; stops after a few faults.
void DatabaseHealth::quickCheck(const QSqlDatabase &db, QStringList *faults, QSqlError *error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("PRAGMA quick_check(3)"))) {
        while (query.next())
            faults->append(query.value(0).toString());
    }
    if (query.lastError().isValid())
        *error = query.lastError();
}

DatabaseHealth::State DatabaseHealth::setUp()
{
    m_db->reopen(DatabaseManager::OpenMode::Normal);
    QSqlDatabase db = m_db->connection();
    if (!db.isOpen())
        return fail(State::CannotSetUp, reasonText(db.lastError()));
    // Find out whether the file can be written before anything is made.
    const State writable = probeWrite();
    if (writable == State::ReadOnly)
        return fail(State::CannotSetUp, m_reason);
    if (writable != State::Healthy)
        return writable;

    // The set-up is one transaction: on failure the file holds none of the
    // tables, and the manager keeps the statement's own words.
    const bool created = m_db->createTables();
    if (!created || m_db->schemaState() != DatabaseManager::SchemaState::Complete) {
        const QString words = m_db->lastErrorText();
        return fail(State::CannotSetUp,
                    words.isEmpty() ? tr("the tables could not be created") : words);
    }
    return State::Healthy;
}

// A change that is rolled back: SQLite refuses it on a file it could open
// only for reading (taking the write lock alone is not refused), and the
// file is left as it was.
DatabaseHealth::State DatabaseHealth::probeWrite()
{
    // Only a file or folder the system calls unwritable needs the probe,
    // whose failure then gives SQLite's own words.
    const QFileInfo file(m_db->databasePath());
    if (file.isWritable() && QFileInfo(file.absolutePath()).isWritable())
        return State::Healthy;
    QSqlQuery query(m_db->connection());
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return fail(stateOf(query.lastError()), reasonText(query.lastError()));
    const int version = query.value(0).toInt();
    query.finish();
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(stateOf(query.lastError()), reasonText(query.lastError()));
    const bool written = query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    const QSqlError error = query.lastError();
    query.exec(QStringLiteral("ROLLBACK"));
    if (!written)
        return fail(SqliteResult::primaryCode(error) == SqliteResult::ReadOnly ? State::ReadOnly
                                                                               : stateOf(error),
                    reasonText(error));
    return State::Healthy;
}

DatabaseHealth::State DatabaseHealth::fail(State state, const QString &reason)
{
    m_reason = reason;
    return state;
}

DatabaseHealth::State DatabaseHealth::state() const
{
    return m_state;
}

bool DatabaseHealth::isUsable() const
{
    return m_state == State::Healthy;
}

QString DatabaseHealth::reason() const
{
    return isUsable() ? QString() : m_reason;
}

QString DatabaseHealth::backupFolder() const
{
    return m_backups.folder();
}

QStringList DatabaseHealth::backups() const
{
    return m_backups.backups();
}

QString DatabaseHealth::newestBackup() const
{
    return m_backups.newest();
}

bool DatabaseHealth::backUpIfDue(const QDateTime &now)
{
    m_backupError.clear();
    // An unusable file is not copied either: nothing is written beside it.
    if (!isUsable())
        return true;
    return m_backups.backUpIfDue(m_db->connection(), now, &m_backupError);
}

QString DatabaseHealth::backupError() const
{
    return m_backupError;
}

bool DatabaseHealth::restoreNewestBackup(QString *error)
{
    if (m_state != State::EmptyBesideBackup) {
        *error = tr("the database is not empty");
        return false;
    }
    return m_backups.restoreNewest(error);
}

void DatabaseHealth::startWithSample()
{
    m_sampleChosen = true;
}
