// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class ListKeeper;
class QMainWindow;
class ShoppingList;

// The list kept in the data folder across restarts and crashes, and what the
// user is told about it: a kept file that could not be read, a write that
// failed (once, until one succeeds), and a close that would lose changes.
class KeptListSession : public QObject
{
    Q_OBJECT

public:
    // Restores the kept list into `list` at once.
    KeptListSession(QMainWindow *window, ShoppingList *list, const QString &dataDir);
    ~KeptListSession() override;

    // Keeps the list soon after a change.
    void listChanged();
    // Keeps a change now, before the phone is told its ticks came home;
    // false when it could not be written (and the user is told so).
    bool keepNow();
    // The phone's id of the kept list, when the list came back from the last
    // run with one; empty otherwise.
    QString listId() const;
    // The list has a new id for the phone: keep it with the list; an empty
    // one forgets the kept id.
    void setListId(const QString &listId);
    // Writes what waits; true when the window may close: the list is kept,
    // or the user chose to lose the changes that are not.
    bool mayClose();

private:
    void reportUnreadable(const QString &reason);
    void reportWriteFailed(const QString &error);

    QMainWindow *m_window;
    ListKeeper *m_keeper;
    QString m_listId;
    // A failed write has been told and not yet mended.
    bool m_warned = false;
};
