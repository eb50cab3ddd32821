// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listgrouping.h"
#include "gui/phone/sendtophone.h"

#include <functional>

class LineTickMenu;
class ShoppingList;

// What Send to Phone serves and takes, from the list as the window shows it:
// the shopping page with the live lines, the lines' ticks, a tick from the
// phone applied as one made here, and Copy List's text. `keep` holds the
// ticks of a post on disk before the phone is told they came.
namespace PhoneListSources {

SendToPhone::Sources forWindow(const ShoppingList *list, LineTickMenu *ticks,
                               std::function<GroupedList()> shownList,
                               std::function<QString()> listId, std::function<bool()> keep);

} // namespace PhoneListSources
