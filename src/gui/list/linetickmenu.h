// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/tickstate.h"

#include <QList>
#include <QObject>
#include <QString>

class ListHistory;
class QMenu;
class QPoint;
class QTextBrowser;
class ShoppingList;

// Ticking a line off on the window's page. A click on a line still takes one
// off; the line's context menu (a right click, the Menu key, or Shift+F10 on
// the page's current line) ticks it as bought, marks it not in the shop, or
// sets it back to buy, and is named after the line. Each tick is one undo step.
class LineTickMenu : public QObject
{
    Q_OBJECT

public:
    // Everything is borrowed and must outlive this object.
    LineTickMenu(QTextBrowser *page, ShoppingList *list, ListHistory *history);

    // Sets the tick of the line (itemId, coupon) as one undo step; nothing
    // when the line is not on the list or already stands so.
    void setTick(int itemId, bool coupon, TickState tick);

    // One line's tick, as the phone sends it.
    struct LineTick
    {
        int itemId = 0;
        bool coupon = false;
        TickState tick = TickState::ToBuy;
    };
    // Sets the ticks of a post from the phone, in their order, as one undo
    // step ("Ticks from the phone"); nothing when no line changes. Returns
    // how many of the ticks named a line of the list.
    int setTicksFromPhone(const QList<LineTick> &ticks);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the menu for the page link href at pos (viewport coordinates);
    // false when href is no line of the list.
    bool showMenu(const QString &href, const QPoint &pos);

    QTextBrowser *m_page;
    ShoppingList *m_list;
    ListHistory *m_history;
};
