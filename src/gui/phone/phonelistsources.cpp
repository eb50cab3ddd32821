// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/phone/phonelistsources.h"

#include "core/list/listtext.h"
#include "core/list/shoppinglist.h"
#include "core/list/shoppingpage.h"
#include "core/phone/livepagescript.h"
#include "gui/list/linetickmenu.h"

#include <QHash>

namespace PhoneListSources {

SendToPhone::Sources forWindow(const ShoppingList *list, LineTickMenu *ticks,
                               std::function<GroupedList()> shownList,
                               std::function<QString()> listId)
{
    SendToPhone::Sources sources;
    // The page Export Shopping Page writes, under the live list's id, with the
    // lines that send its ticks home; grouped already, so no query.
    sources.live.page = [shownList, listId] {
        ShoppingPage page;
        page.setListId(listId());
        page.setExtraScript(LivePageScript::script());
        page.setConnectToOrigin(true);
        return page.html(shownList()).toUtf8();
    };
    sources.live.states = [list] {
        LiveList::States states;
        QHash<QString, int> seen;
        for (const ListEntry &entry : list->entries()) {
            if (entry.quantity > 0)
                states.insert(ShoppingPage::lineKey(entry, ++seen[ShoppingPage::lineKey(entry)]),
                              ShoppingPage::stateName(entry.tick));
        }
        return states;
    };
    // A tick from the phone is a tick as if made here: one undo step.
    sources.live.apply = [list, ticks](const QString &key, const QString &state) {
        int itemId = 0;
        bool coupon = false;
        int occurrence = 1;
        TickState tick = TickState::ToBuy;
        if (!ShoppingPage::readLineKey(key, &itemId, &coupon, &occurrence) ||
            !ShoppingPage::readStateName(state, &tick))
            return false;
        // The window ticks an item's lines together, so the tick of either of
        // an item's two lines is the item's.
        for (const ListEntry &entry : list->entries()) {
            if (entry.quantity > 0 && entry.itemId == itemId && entry.coupon == coupon &&
                --occurrence == 0) {
                ticks->setTick(itemId, coupon, tick);
                return true;
            }
        }
        return false;
    };
    sources.listText = [shownList] {
        return ListText::markdown(shownList());
    };
    return sources;
}

} // namespace PhoneListSources
