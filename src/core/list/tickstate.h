// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where a line of the list stands on a trip to the shop.
enum class TickState {
    ToBuy,     // not yet bought: every line starts here
    Bought,    // ticked off
    NotInShop, // the shop did not have it; it carries over to the next trip
};
