// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/databasehealth.h"

#include <QList>
#include <QObject>

class DatabaseManager;
class QAction;
class QWidget;

// The window's database session: it opens the file, takes the health's
// verdict, locks the actions that would write while the file must not be
// written, and tells the user what is wrong, a read that failed included.
//
// Opening is in two steps: the file is shown as soon as it can be read, and
// may be written only once the damage check's verdict has been taken. The
// check of a large file runs on a thread of its own; its verdict comes back
// queued, and the window does not wait for it. Every write waits at the door
// for it instead (ready()).
class DatabaseSession : public QObject
{
    Q_OBJECT

public:
    // The manager is borrowed and must outlive this object.
    explicit DatabaseSession(DatabaseManager *db, QObject *parent = nullptr);
    // Waits for a check still running.
    ~DatabaseSession() override;

    // Looks at the file again: emits readable() when it may be shown before
    // the verdict, and settled() once the verdict is taken (at once, or
    // later from the event loop).
    void open();
    // Takes a verdict still to come (a short wait), then says whether the
    // file may be written.
    bool ready();
    bool isWritable() const;
    const DatabaseHealth &health() const;

    // The one message each unusable state (or a failed backup) gets: the
    // file, SQLite's reason, and what the user can do about it. A locked
    // file is opened again when the user asks to try again; an empty one
    // beside a backup, once the user has chosen to restore it or start anew.
    void report(QWidget *parent);
    // Enables the actions while the file may be written; locked, each tells
    // why in its tool tip, and gets its own tip back once unlocked.
    void lockActions(const QList<QAction *> &actions);

signals:
    // The file holds all its tables and may be read; writing must wait.
    void readable();
    // The verdict is taken, and a healthy file backed up when due.
    // `shown`: readable() came first.
    void settled(bool shown);

private:
    void settle(bool shown);
    // Tells the user once per open that a read failed, unless the verdict
    // has a message of its own.
    void tellReadFailure();
    // True when the file is to be opened again: the user asks to try a
    // locked file again, or chose what an empty one is to hold.
    bool showState(QWidget *parent);

    DatabaseManager *m_db; // not owned
    DatabaseHealth m_health;
    // Counts opens, so that the verdict of an earlier check is not taken for
    // a later one.
    int m_round = 0;
    bool m_writable = false;
    // The reason of a read failure not yet told, and whether one has been.
    QString m_readFailure;
    bool m_readFailureTold = false;
};
