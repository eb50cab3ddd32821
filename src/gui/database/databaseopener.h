// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class DatabaseHealth;

// Opens the database for the window, in two steps: the file is shown as soon
// as it can be read, and may be written only once the damage check's verdict
// has been taken. The check of a large file runs on a thread of its own; its
// verdict comes back queued, and the window does not wait for it. Every write
// waits at the door for it instead (ready()).
class DatabaseOpener : public QObject
{
    Q_OBJECT

public:
    // The health is borrowed and must outlive this object.
    explicit DatabaseOpener(DatabaseHealth *health, QObject *parent = nullptr);
    // Waits for a check still running.
    ~DatabaseOpener() override;

    // Looks at the file again: emits readable() when it may be shown before
    // the verdict, and settled() once the verdict is taken (at once, or
    // later from the event loop).
    void open();
    // Takes a verdict still to come (a short wait), then says whether the
    // file may be written.
    bool ready();
    bool isWritable() const;

signals:
    // The file holds all its tables and may be read; writing must wait.
    void readable();
    // The verdict is taken, and a healthy file backed up when due.
    // `shown`: readable() came first.
    void settled(bool shown);

private:
    void settle(bool shown);

    DatabaseHealth *m_health; // not owned
    // Counts opens, so that the verdict of an earlier check is not taken for
    // a later one.
    int m_round = 0;
    bool m_writable = false;
};
