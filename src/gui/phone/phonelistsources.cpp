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
                               std::function<QString()> listId, std::function<bool()> keep)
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
    // A post from the phone is ticks as if made here: one undo step. The
    // window ticks an item's lines together, so the tick of either of an
    // item's two lines is the item's.
    sources.live.apply = [ticks](const QList<LiveList::Tick> &posted) {
        QList<LineTickMenu::LineTick> lines;
        lines.reserve(posted.size());
        for (const LiveList::Tick &tick : posted) {
            LineTickMenu::LineTick line;
            int occurrence = 1;
            if (ShoppingPage::readLineKey(tick.line, &line.itemId, &line.coupon, &occurrence) &&
                ShoppingPage::readStateName(tick.state, &line.tick))
                lines.append(line);
        }
        return lines.isEmpty() ? 0 : ticks->setTicksFromPhone(lines);
    };
    sources.live.keep = std::move(keep);
    sources.listText = [shownList] {
        return ListText::markdown(shownList());
    };
    return sources;
}

} // namespace PhoneListSources
