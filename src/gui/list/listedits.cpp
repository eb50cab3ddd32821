// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/listedits.h"

#include "core/list/shoppinglist.h"
#include "gui/list/listhistory.h"

#include <QStatusBar>

#include <algorithm>

// Adds, removes and purges the lines of a catalogue item, and says on the status bar what the user
// would not otherwise notice. add() and remove() go through the history's change() and can be
// undone, while removeDeletedItem() uses changeForGood(). The list, the history and the status bar
// are borrowed and must outlive this object.
ListEdits::ListEdits(ShoppingList *list, ListHistory *history, QStatusBar *statusBar)
    : m_list(list)
    , m_history(history)
    , m_statusBar(statusBar)
{}

bool ListEdits::add(int itemId, const QString &name, bool coupon, int quantity)
{
    QString text;
    // One gives "Add Milk", three give "Add 3 × Milk". Each arg() fills the lowest marker left, so
    // the quantity has to go in before the name.
    if (quantity == 1)
        text = (coupon ? tr("Add %1 with Coupon") : tr("Add %1")).arg(name);
    else
        text = (coupon ? tr("Add %1 × %2 with Coupon") : tr("Add %1 × %2")).arg(quantity).arg(name);
    // However many, one step.
    if (m_history->change(text, [&] { m_list->add(itemId, coupon, quantity); }))
        return true;
    // The list adds no line for an item it cannot read.
    const QList<ListEntry> &entries = m_list->entries();
    // An unchanged list alone does not prove that the item was unreadable, so the message also
    // needs the line to be missing.
    const bool listed = std::any_of(entries.cbegin(), entries.cend(), [&](const ListEntry &entry) {
        return entry.itemId == itemId && entry.coupon == coupon;
    });
    if (itemId > 0 && !listed) {
        m_statusBar->showMessage(
            tr("\"%1\" could not be read from the database, so it was not added.").arg(name));
    }
    return false;
}

bool ListEdits::remove(int itemId, const QString &name, bool coupon)
{
    const QString text = coupon ? tr("Remove %1 with Coupon") : tr("Remove %1");
    // Takes off one unit, not the line: a quantity of 3 becomes 2.
    return m_history->change(text.arg(name), [&] { m_list->remove(itemId, coupon, 1); });
}

void ListEdits::removeDeletedItem(int itemId, const QString &name)
{
    // An undo step would hold the deleted item's lines and could bring them back, so this does not
    // go through change(). The message appears only when the list did change.
    if (m_history->changeForGood([&] { m_list->removeItem(itemId); }))
        m_statusBar->showMessage(tr("\"%1\" was deleted, and its lines are off the list; the "
                                    "list's earlier changes can no longer be undone.")
                                     .arg(name));
}
