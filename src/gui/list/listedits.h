// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>

class ListHistory;
class QStatusBar;
class ShoppingList;

// The window's edits of the list that name a catalogue item: adding it (one
// undo step, however many) and taking a deleted item's lines off for good.
// What cannot be done is said on the status bar.
class ListEdits
{
    Q_DECLARE_TR_FUNCTIONS(ListEdits)

public:
    ListEdits(ShoppingList *list, ListHistory *history, QStatusBar *statusBar);

    // Adds `quantity` of the item; false when the list stayed as it was (an
    // item the database could not read adds no line, and that is said).
    bool add(int itemId, const QString &name, bool coupon, int quantity = 1);
    // Takes one unit off the item's line; false when there was none.
    bool remove(int itemId, const QString &name, bool coupon);
    // A deleted item's lines go off the list for good, as the item goes from
    // the catalogue: its id may soon name a new item, which must not inherit
    // them.
    void removeDeletedItem(int itemId, const QString &name);

private:
    ShoppingList *m_list;
    ListHistory *m_history;
    QStatusBar *m_statusBar;
};
