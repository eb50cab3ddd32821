// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <functional>
#include <thread>

class DatabaseManager;

// Decides at open whether the database may be used, and keeps the daily
// backups beside it. It never writes a file it has not found healthy: until
// open() says Healthy or the tables have been created, the manager's
// connection stays read-only. Shows no UI; the window tells the user.
class DatabaseHealth
{
public:
    enum class State {
        Healthy,     // complete and undamaged, open for writing
        Locked,      // another connection holds a lock on the file
        Unreadable,  // cannot be opened, or is not an SQLite database
        Partial,     // some but not all of the tables
        Damaged,     // SQLite's own check finds faults in it
        CannotSetUp, // a new file that cannot be written
        ReadOnly     // complete and undamaged, but the file cannot be written
    };

    static constexpr int KeptBackups = 7;

    // The manager is borrowed and must outlive this object.
    explicit DatabaseHealth(DatabaseManager *db);
    ~DatabaseHealth();

    DatabaseHealth(const DatabaseHealth &) = delete;
    DatabaseHealth &operator=(const DatabaseHealth &) = delete;

    // Opens the file again and checks it, stopping at the first statement
    // that finds it locked. A file without tables gains them (with the
    // sample data); a healthy one is reopened for writing; any other is left
    // open read-only, so that nothing can write to it.
    State open();
    // open() in two steps. The damage check reads the whole file on a
    // thread of its own; beginOpen() returns true when it has left that
    // check running on a file with all its tables, which may then be read
    // meanwhile through the manager (still read-only). `checked`, if given,
    // is called on the check's thread when it ends, and must only pass the
    // word on (e.g. by a queued call). finishOpen() waits for the check and
    // does the rest.
    bool beginOpen(std::function<void()> checked = {});
    State finishOpen();
    // True from beginOpen() leaving the check running until finishOpen().
    bool isChecking() const;
    // Lets the benchmark weigh start-up without the damage check; when false,
    // beginOpen() starts none and a complete file counts as undamaged.
    static void setDamageCheckEnabled(bool enabled);
    State state() const;
    bool isUsable() const;
    // Why the file is not usable, in SQLite's words; never empty then.
    QString reason() const;

    // The folder the backups go into: "backups" beside the database.
    QString backupFolder() const;
    // Backups, newest first (by the date in their names).
    QStringList backups() const;
    // The newest backup's path, or an empty string when there is none.
    QString newestBackup() const;
    // Writes a dated copy of a healthy database when the newest backup is
    // more than a day old (or there is none), then keeps only the newest
    // KeptBackups. Returns false when the copy could not be written;
    // backupError() says why.
    bool backUpIfDue(const QDateTime &now = QDateTime::currentDateTime());
    QString backupError() const;

private:
    enum class Next { Nothing, SetUp, Use, ReportPartial };

    Next inspect();
    void runDamageCheck(const QString &path, const std::function<void()> &checked);
    State setUp();
    State probeWrite();
    State fail(State state, const QString &reason);
    QString backupName(const QDate &date) const;

    DatabaseManager *m_db; // not owned
    State m_state = State::Unreadable;
    QString m_reason;
    QString m_backupError;
    Next m_next = Next::Nothing;
    QString m_partialReason;
    // Written by the damage check's thread, read only after joining it.
    std::thread m_checker;
    QStringList m_faults;
    QSqlError m_checkError;
};
