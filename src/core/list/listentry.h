// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/tickstate.h"

#include <QString>

// One line of the shopping list. A line is identified by (itemId, coupon): an
// item can have one plain line and one coupon line at the same time.
struct ListEntry
{
    QString name; // the item's name when the line was made; never refreshed
    int itemId = 0;
    bool coupon = false;
    int quantity = 0;
    TickState tick = TickState::ToBuy; // where the line stands on the trip
};

inline bool operator==(const ListEntry &a, const ListEntry &b)
{
    return a.name == b.name && a.itemId == b.itemId && a.coupon == b.coupon &&
           a.quantity == b.quantity && a.tick == b.tick;
}

inline bool operator!=(const ListEntry &a, const ListEntry &b)
{
    return !(a == b);
}
