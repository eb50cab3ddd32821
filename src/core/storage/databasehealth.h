// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/databasebackups.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <functional>
#include <thread>

class DatabaseManager;

// Decides at open whether the database may be used, and keeps the daily
// backups beside it. It never writes a file it has not found healthy: until
// open() says Healthy or the tables have been created, the manager's
// connection refuses every write. Shows no UI; the window tells the user.
class DatabaseHealth
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseHealth)

public:
    enum class State {
        Healthy,     // complete and undamaged, open for writing
        Locked,      // another connection holds a lock on the file
        Unreadable,  // cannot be opened, or is not an SQLite database
        Partial,     // some but not all of the tables
        Damaged,     // SQLite's own check finds faults in it
        CannotSetUp, // a new file that cannot be written
        ReadOnly,    // complete and undamaged, but the file cannot be written
        // none of the tables, with a sound backup beside it: restore it
        // (restoreNewestBackup) or start anew (startWithSample), then open
        EmptyBesideBackup
    };

    static constexpr int KeptBackups = DatabaseBackups::Kept;
    // A file smaller than this (a catalogue of a few hundred items) is
    // checked for damage at once; a larger one on a thread of its own.
    static constexpr qint64 CheckAtOnceBelow = 128 * 1024;

    // The manager is borrowed and must outlive this object.
    explicit DatabaseHealth(DatabaseManager *db);
    ~DatabaseHealth();

    DatabaseHealth(const DatabaseHealth &) = delete;
    DatabaseHealth &operator=(const DatabaseHealth &) = delete;

    // Opens the file again and checks it, stopping at the first statement
    // that finds it locked. A file without tables gains them (with the
    // sample data); a healthy one is opened for writing; any other is left
    // open read-only, so that nothing can write to it.
    State open();
    // open() in two steps. beginOpen() looks at the file and returns true
    // when it holds all its tables; it may then be read through the manager,
    // which still refuses every write. The damage check reads the whole file:
    // a small one at once, a large one on a thread of its own (isChecking()),
    // which calls `checked`, if given, when it ends; `checked` must only pass
    // the word on (e.g. by a queued call). finishOpen() waits for the check
    // and does the rest.
    bool beginOpen(std::function<void()> checked = {});
    State finishOpen();
    // True from beginOpen() leaving the check running until finishOpen().
    bool isChecking() const;
    // Lets the benchmark weigh start-up without the damage check; when false,
    // beginOpen() runs none and a complete file counts as undamaged.
    static void setDamageCheckEnabled(bool enabled);
    State state() const;
    bool isUsable() const;
    // Why the file is not usable, in SQLite's words; never empty then.
    QString reason() const;

    // The folder the backups go into: "backups" beside the database.
    QString backupFolder() const;
    // Backups, newest first (by the date in their names): only files that
    // SQLite opens as sound databases holding our tables.
    QStringList backups() const;
    // The newest backup's path, or an empty string when there is none.
    QString newestBackup() const;
    // Writes a dated copy of a healthy database once each calendar day (when
    // none of today's date is there), then keeps only the newest
    // KeptBackups. Returns false when the copy could not be written;
    // backupError() says why.
    bool backUpIfDue(const QDateTime &now = QDateTime::currentDateTime());
    QString backupError() const;

    // For EmptyBesideBackup, before the next open(): puts the newest backup
    // in the file's place (false, with the reason, when it cannot), or lets
    // the next open set the file up with the sample data.
    bool restoreNewestBackup(QString *error);
    void startWithSample();

private:
    enum class Next { Nothing, SetUp, Use, ReportPartial };

    Next inspect();
    void runDamageCheck(const QString &path);
    static void quickCheck(const QSqlDatabase &db, QStringList *faults, QSqlError *error);
    State setUp();
    State probeWrite();
    State fail(State state, const QString &reason);

    DatabaseManager *m_db; // not owned
    DatabaseBackups m_backups;
    bool m_sampleChosen = false;
    State m_state = State::Unreadable;
    QString m_reason;
    QString m_backupError;
    Next m_next = Next::Nothing;
    QString m_partialReason;
    // The first look saw every one of our indexes.
    bool m_indexed = false;
    // Written by the damage check's thread, read only after joining it.
    std::thread m_checker;
    QStringList m_faults;
    QSqlError m_checkError;
    // The damage check has run and its verdict is still to be taken.
    bool m_checkRan = false;
};
