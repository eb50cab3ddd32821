// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <functional>

class QSqlQuery;

// The database's one connection, how it is opened, and the last failure on
// it, for every part of the storage to share.
class DatabaseConnection
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseConnection)

public:
    // Checked and ReadOnly open the file so that SQLite itself refuses every
    // write, and make no writes of their own: Checked waits briefly for a
    // lock, for a start-up check to look at the file first; ReadOnly never
    // waits, for a file found unusable.
    enum class OpenMode { Normal, Checked, ReadOnly };

    explicit DatabaseConnection(const QString &path);
    ~DatabaseConnection();

    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    // Opens the file in `mode`, closing it first if it is open. True when the
    // connection is ready for the preparations of a connection that reads
    // its tables at once (Normal and ReadOnly); false for Checked, which is
    // prepared only once it may write.
    bool open(OpenMode mode);
    // Lifts a Checked connection's hold on writes, in place; false when the
    // connection would not take that and must be opened again.
    bool releaseWrites();
    OpenMode mode() const;
    bool isOpen() const;
    QString path() const;

    QSqlDatabase &database();
    const QSqlDatabase &database() const;
    // A query for reading rows once, front to back: the driver then keeps no
    // copy of the rows it has passed.
    QSqlQuery readQuery() const;
    // The id of the row that the last successful insert on this connection
    // added, as SQLite's last_insert_rowid() gives it: the one way the
    // storage learns a new row's id. Only right after an insert that
    // succeeded: after a refused one it still names an older row. 0 when it
    // cannot be read.
    int lastInsertRowId();

    // Writes the debug report and keeps the error for lastError().
    void reportFailure(const char *label, const QSqlError &error);
    void reportFailure(const char *label, const QSqlQuery &query);
    // A read that failed, told apart from one that found nothing: reported
    // as above, noted for lastReadFailed(), and passed to the handler.
    void reportReadFailure(const char *label, const QSqlQuery &query);
    // Whether a read failed since beginRead(); the facade calls that as each
    // read operation starts.
    void beginRead();
    bool lastReadFailed() const;
    void setReadFailureHandler(std::function<void(const QString &reason)> handler);
    // Keeps the error without a report, for a failure the caller expects.
    void keepError(const QSqlError &error);
    const QSqlError &lastError() const;

    // Tells whether the database may have changed between two reads: it
    // differs after any change by this connection (or a reopening) and
    // after any change another connection committed. Invalid when it could
    // not be read; then nothing may be taken as unchanged.
    struct ChangeStamp
    {
        qint64 opening = -1;
        qint64 ownChanges = -1;
        qint64 othersVersion = -1;

        bool isValid() const { return opening >= 0; }
        bool operator==(const ChangeStamp &other) const
        {
            return opening == other.opening && ownChanges == other.ownChanges &&
                   othersVersion == other.othersVersion;
        }
    };
    ChangeStamp changeStamp() const;

    // For Transaction: whether one is running on this connection.
    bool inTransaction() const;
    void setInTransaction(bool running);

    // Where Larderbox keeps its database, the kept list and its lock: the
    // per-user data location, made when missing. No other folder stands in
    // for it, since one shared with other files (the home folder) could see
    // the user's own files taken for ours. When it cannot be made, *error
    // (if given) says where it should be and why it failed; empty otherwise.
    static QString dataDirectory(QString *error = nullptr);

    // For tests that hold a lock on purpose: every wait for a lock lasts
    // `ms` instead of its usual length; a negative value restores those.
    static void setBusyTimeoutForTests(int ms);
    // How long to wait for a lock whose usual wait is `usualMs`.
    static int busyTimeout(int usualMs);

private:
    QSqlDatabase m_db;
    OpenMode m_mode = OpenMode::Normal;
    QSqlError m_lastError;
    qint64 m_openings = 0;
    mutable QSqlQuery m_stampQuery;
    mutable qint64 m_stampOpening = -1;
    QSqlQuery m_rowIdQuery;
    qint64 m_rowIdOpening = -1;
    bool m_inTransaction = false;
    bool m_readFailed = false;
    std::function<void(const QString &reason)> m_readFailureHandler;
};
