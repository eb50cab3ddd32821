// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listentry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

class ShoppingList;

// Keeps the current shopping list in a list file, so that closing the window,
// a crash or a shut-down never loses it. Changes are written soon after they
// happen, a burst of them at once, and never later than writeDelay(). The
// write itself, with its wait for the disk, runs on a worker thread, one
// write after the other; only flush() writes on the caller's thread.
class ListKeeper : public QObject
{
    Q_OBJECT

public:
    // How long a change may wait for its write, so that a burst of clicks
    // costs one write.
    static constexpr int WriteDelayMs = 500;

    enum class RestoreResult {
        NothingKept, // no kept file: a first start
        Restored,
        MovedAside, // the kept file could not be read and was moved aside
        Failed,     // it could not be read, nor moved: it is left as it is and
                    // nothing is kept from now on, so that it is not overwritten
    };

    ListKeeper(ShoppingList *list, const QString &path, QObject *parent = nullptr);
    // Writes a change still waiting.
    ~ListKeeper() override;

    // The kept file's name in a data directory.
    static QString keptListPath(const QString &dataDirectory);
    // The file beside the kept list that holds the list's id for the phone,
    // so that a page on a phone finds the same list after a restart.
    QString listIdPath() const;
    // The kept id; empty when none is kept or it cannot be read.
    QString readListId() const;
    // Keeps the id, or forgets it when empty; on false, *errorString says why.
    bool writeListId(const QString &listId, QString *errorString) const;

    QString path() const;

    // Fills the list from the kept file. A file that is not a readable list
    // file is never deleted: it is renamed (see movedAsidePath()) and the list
    // is left as it was; *error says why it could not be read.
    RestoreResult restore(QString *error = nullptr);
    // Where restore() put an unreadable kept file.
    QString movedAsidePath() const;

    // How long a change waits for its write: WriteDelayMs unless a test
    // chose another time, so that it need not wait on the clock.
    int writeDelay() const;
    void setWriteDelay(int ms);

    // The list has changed: write it soon.
    void listChanged();
    // Hands a waiting change to the worker now, without waiting for the timer.
    void writeInBackground();
    // Writes a waiting change now and returns once it is on disk, after any
    // write still running. True when nothing was waiting or the write
    // succeeded; false, with *error saying why, when it failed or the list
    // has changed while it is not kept (see RestoreResult::Failed).
    bool flush(QString *error = nullptr);
    // A change not yet written, or a write still running.
    bool isWritePending() const;

signals:
    // A write failed, for the reason given. The change stays waiting and is
    // tried again with the next change or flush().
    void writeFailed(const QString &errorString);
    // A write succeeded: the file holds the list as it was handed over.
    void written();

private:
    void backgroundWriteDone(bool ok, const QString &errorString);
    void writeFinished(bool ok, const QString &errorString);

    ShoppingList *m_list; // not owned
    QString m_path;
    QString m_movedAsidePath;
    // Why the list is not kept, once restore() has failed.
    QString m_notKeptReason;
    QTimer m_timer;
    // One thread, so writes reach the disk in the order they were started.
    QThreadPool m_writer;
    int m_writesRunning = 0;
    bool m_pending = false;
    bool m_keeping = true;
    // The list changed while it is not kept: closing loses those changes.
    bool m_changedUnkept = false;
};
