// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listentry.h"
#include "core/list/listgrouping.h"
#include "core/list/tickstate.h"

#include <QCoreApplication>
#include <QString>

// The shopping page for the phone: one self-contained HTML file, its style and
// script inline, that asks for nothing over the network. Its lines are the
// list's grouping; a tap ticks a line, the ticks stay in the browser's
// storage under the page's list id, and "Copy result" gives them back as
// Markdown task lines. The page is made from resources/shoppingpage.
class ShoppingPage
{
    Q_DECLARE_TR_FUNCTIONS(ShoppingPage)

public:
    // A page with a fresh list id.
    ShoppingPage();

    // The id under which the browser keeps the page's ticks: two pages with
    // different ids never share ticks.
    QString listId() const;
    void setListId(const QString &listId);
    // A new random id, unguessable and safe in a storage key and an address.
    static QString newListId();

    // A few lines of script run after the page's own, which they reach
    // through window.shoppingPage; for a page served to the phone, to send its
    // ticks home. They must not hold "</script".
    void setExtraScript(const QString &script);
    // Lets the page's script reach the address it came from (fetch and the
    // like); a page saved to a file reaches nothing.
    void setConnectToOrigin(bool allowed);

    // The whole page for the grouped list. Lines with nothing to buy are left
    // out, as on every view of the list.
    QString html(const GroupedList &list) const;

    // The key of a line on the page and in the browser's storage: "p<id>" for
    // a plain line, "c<id>" for a coupon line; the same item's second line in
    // a list (a list file may hold one twice) gets "p<id>.2", and so on, so
    // that the first keeps the key pages have always given it.
    static QString lineKey(const ListEntry &entry, int occurrence = 1);
    // The line a key names, and which of the item's lines; false for anything
    // lineKey does not make.
    static bool readLineKey(const QString &key, int *itemId, bool *coupon,
                            int *occurrence = nullptr);
    // The tick a state name stands for; false for an unknown name.
    static bool readStateName(const QString &name, TickState *tick);
    // "open", "bought" or "missing": a line's state on the page.
    static QString stateName(TickState tick);

private:
    QString m_listId;
    QString m_extraScript;
    bool m_connectToOrigin = false;
};
