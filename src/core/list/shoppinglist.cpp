// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/shoppinglist.h"

#include "core/list/listfile.h"
#include "core/list/listpage.h"
#include "core/storage/databasemanager.h"

#include <algorithm>
#include <limits>

namespace {

// A count plus units, held at the largest quantity an int can hold.
int addUnits(int quantity, int count)
{
    const qint64 sum = qint64(quantity) + count;
    return int(
        std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

ShoppingList::ShoppingList(DatabaseManager *db)
    : m_db(db)
{}

void ShoppingList::add(int itemId, bool coupon, int count)
{
    // A category row of the item tree has no id.
    if (itemId <= 0)
        return;
    // The id was an item's that was deleted, and now names a new one.
    if (m_missingItems.remove(itemId))
        m_entries.removeIf([itemId](const ListEntry &entry) { return entry.itemId == itemId; });
    for (ListEntry &entry : m_entries) {
        if (entry.itemId == itemId && entry.coupon == coupon) {
            entry.quantity = addUnits(entry.quantity, count);
            return;
        }
    }
    // An item that cannot be read (a damaged table, an id no longer in the
    // catalogue) makes no line: a nameless one would stay in the kept file.
    const QString name = m_db->getItemName(itemId);
    if (name.isEmpty())
        return;
    m_entries.append(ListEntry{name, itemId, coupon, count});
}

void ShoppingList::remove(int itemId, bool coupon, int count)
{
    if (itemId < 1)
        return;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        ListEntry &entry = m_entries[i];
        if (entry.itemId != itemId || entry.coupon != coupon)
            continue;
        const qint64 left = qint64(entry.quantity) - count;
        if (left >= 1)
            entry.quantity = int(std::min<qint64>(left, std::numeric_limits<int>::max()));
        else
            m_entries.removeAt(i);
        return;
    }
}

void ShoppingList::removeItem(int itemId)
{
    m_entries.removeIf([itemId](const ListEntry &entry) { return entry.itemId == itemId; });
    m_missingItems.insert(itemId);
}

void ShoppingList::noteMissingItems()
{
    if (m_entries.isEmpty() || !m_db)
        return;
    QSet<int> known;
    const QList<ItemRecord> items = m_db->getAllItems();
    // A catalogue that could not be read says nothing about what is missing.
    if (m_db->lastReadFailed())
        return;
    known.reserve(items.size());
    for (const ItemRecord &item : items)
        known.insert(item.id);
    for (const ListEntry &entry : std::as_const(m_entries)) {
        if (!known.contains(entry.itemId))
            m_missingItems.insert(entry.itemId);
    }
}

bool ShoppingList::save(const QString &path)
{
    return ListFile::write(m_entries, path, &m_errorString);
}

bool ShoppingList::load(const QString &path)
{
    return ListFile::read(path, &m_entries, &m_errorString);
}

QString ShoppingList::errorString() const
{
    return m_errorString;
}

const QList<ListEntry> &ShoppingList::entries() const
{
    return m_entries;
}

void ShoppingList::setEntries(const QList<ListEntry> &entries)
{
    m_entries = entries;
}

GroupedList ShoppingList::grouped(const QDate &date) const
{
    // Read afresh on every call, so the page always shows the database as it
    // is; two queries whatever the list's length.
    return ListGrouping::readList(m_db, storeName, m_entries, date);
}

QString ShoppingList::entryHtml(const ListEntry &entry)
{
    return ListPage::entryHtml(entry);
}

QString ShoppingList::toHtml() const
{
    return ListPage::html(grouped());
}

QString ShoppingList::pageHtml(const QString &storeName, const QList<ListEntry> &entries,
                               const QList<AisleRecord> &aisles, const QHash<int, int> &aisleOfItem)
{
    return ListPage::html(
        ListGrouping::groupList(storeName, entries, aisles, aisleOfItem, QDate::currentDate()));
}
