// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/linetickmenu.h"

#include "core/list/listpage.h"
#include "core/list/pagelink.h"
#include "core/list/shoppinglist.h"
#include "gui/list/listhistory.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBrowser>

#include <memory>

namespace {

// Gives each line of the shopping list a context menu for its tick, and takes over ticks sent from
// the phone. An event filter on the page turns a right click or a key into a link target,
// showMenu() resolves that to a line, and the chosen action calls setTick(). Menu and phone both
// change the list through the history, by editing a copy of the entries and setting it back whole.
// A line is known by its item id together with its coupon flag.
const ListEntry *findLine(const ShoppingList &list, int itemId, bool coupon)
{
    // Item 12 with a coupon and item 12 without one are two lines, so both parts must match. The
    // pointer leads into the list's entries: do not hold it across a change of the list.
    for (const ListEntry &entry : list.entries()) {
        if (entry.itemId == itemId && entry.coupon == coupon)
            return &entry;
    }
    return nullptr;
}

} // namespace

LineTickMenu::LineTickMenu(QTextBrowser *page, ShoppingList *list, ListHistory *history)
    : QObject(page)
    , m_page(page)
    , m_list(list)
    , m_history(history)
{
    // Key presses go to the page itself and mouse events to its viewport, so the filter has to sit
    // on both.
    m_page->installEventFilter(this);
    m_page->viewport()->installEventFilter(this);
}

void LineTickMenu::setTick(int itemId, bool coupon, TickState tick)
{
    const ListEntry *line = findLine(*m_list, itemId, coupon);
    // Choosing the tick that a line already has ends here, before the history is touched.
    if (!line || line->tick == tick)
        return;
    const QString name = line->name;
    QString text;
    switch (tick) {
    case TickState::Bought:
        text = tr("Tick %1 as Bought");
        break;
    case TickState::NotInShop:
        text = tr("Mark %1 Not in the Shop");
        break;
    case TickState::ToBuy:
        text = tr("Set %1 Back to Buy");
        break;
    }
    // The text with the line's name in it becomes the name of the undo step.
    m_history->change(text.arg(name), [&] {
        QList<ListEntry> entries = m_list->entries();
        for (ListEntry &entry : entries) {
            if (entry.itemId == itemId && entry.coupon == coupon)
                entry.tick = tick;
        }
        m_list->setEntries(entries);
    });
}

int LineTickMenu::setTicksFromPhone(const QList<LineTick> &ticks)
{
    int named = 0;
    m_history->change(tr("Ticks from the phone"), [&] {
        QList<ListEntry> entries = m_list->entries();
        // The lines by item and coupon once, not a pass of the list per tick.
        QHash<std::pair<int, bool>, QList<qsizetype>> lines;
        lines.reserve(entries.size());
        // Lines with a quantity of 0 are left out, so a tick for one counts as naming no line. The
        // stored indexes stay right because only ticks are changed below; no entry is added,
        // removed or moved.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries.at(i).quantity > 0)
                lines[{entries.at(i).itemId, entries.at(i).coupon}].append(i);
        }
        for (const LineTick &tick : ticks) {
            const auto found = lines.constFind({tick.itemId, tick.coupon});
            if (found == lines.constEnd())
                continue;
            // Counts ticks, not lines or changes. Bought and then ToBuy for the same line give 2,
            // and the line ends as ToBuy.
            ++named;
            for (const qsizetype i : found.value())
                entries[i].tick = tick.tick;
        }
        m_list->setEntries(entries);
    });
    // The count is filled in by the function handed to change(), so this relies on change() having
    // run it before it returns.
    return named;
}

// Returning true ends the event here, so the page's own context menu does not open as well. When
// showMenu() finds no line it returns false, and the event goes on to the page as usual.
bool LineTickMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        const auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        if (menuEvent->reason() == QContextMenuEvent::Mouse) {
            // The event reaches the viewport; its position is the viewport's.
            const QPoint pos = watched == m_page
                                   ? m_page->viewport()->mapFrom(m_page, menuEvent->pos())
                                   : menuEvent->pos();
            return showMenu(m_page->anchorAt(pos), pos);
        }
        // From the keyboard: the line that Tab has reached.
        const QTextCursor cursor = m_page->textCursor();
        return showMenu(cursor.charFormat().anchorHref(), m_page->cursorRect(cursor).center());
    }
    if (watched == m_page && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift+F10 opens a context menu in most programs; Qt leaves it to us.
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            const QTextCursor cursor = m_page->textCursor();
            return showMenu(cursor.charFormat().anchorHref(), m_page->cursorRect(cursor).center());
        }
    }
    return QObject::eventFilter(watched, event);
}

bool LineTickMenu::showMenu(const QString &href, const QPoint &pos)
{
    int itemId = 0;
    bool coupon = false;
    if (!PageLink::read(href, &itemId, &coupon))
        return false;
    // A readable link is not enough: the line must be on the list now.
    const ListEntry *line = findLine(*m_list, itemId, coupon);
    if (!line)
        return false;

    QMenu menu(m_page);
    menu.setObjectName(QStringLiteral("lineTickMenu"));
    // Which line it acts on, for a reader as much as for the eye.
    menu.setTitle(ListPage::lineName(*line));
    menu.setAccessibleName(menu.title());
    // An action group is exclusive by default, so one tick at a time shows as checked.
    auto *group = new QActionGroup(&menu);
    // The line is read only while the menu is being built. The action keeps the id and the flag
    // instead of the pointer, and setTick() looks the line up again, since the list may change
    // while the menu is open.
    auto add = [&](const char *objectName, const QString &text, TickState tick) {
        QAction *action = menu.addAction(text);
        action->setObjectName(QLatin1String(objectName));
        action->setCheckable(true);
        action->setChecked(line->tick == tick);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, itemId, coupon, tick] { setTick(itemId, coupon, tick); });
    };
    add("actionTickBought", tr("&Bought"), TickState::Bought);
    add("actionTickNotInShop", tr("&Not in the Shop"), TickState::NotInShop);
    add("actionTickToBuy", tr("&Still to Buy"), TickState::ToBuy);
    // Blocks until the menu closes, which is why the menu can live on the stack.
    menu.exec(m_page->viewport()->mapToGlobal(pos));
    // True even when nothing was chosen: the event has been used for showing the menu.
    return true;
}
