// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/listgrouping.h"

#include "core/storage/databasemanager.h"

#include <algorithm>
#include <utility>

namespace ListGrouping {

namespace {

// The caller hands the lines in reverse list order and the sort is stable, so
// of equal names the later list line comes first. Each name is lower-cased
// once, not at every comparison.
void sortByName(QList<ListEntry> *lines)
{
    QList<std::pair<QString, ListEntry>> keyed;
    keyed.reserve(lines->size());
    for (const ListEntry &entry : std::as_const(*lines))
        keyed.append({entry.name.toLower(), entry});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        (*lines)[i] = keyed.at(i).second;
}

} // namespace

QList<AisleGroup> group(const QList<ListEntry> &entries, const QList<AisleRecord> &aisles,
                        const QHash<int, int> &aisleOfItem)
{
    // Aisle id to its lines, latest list line first; 0 holds the unassigned.
    QHash<int, QList<ListEntry>> byAisle;
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        byAisle[aisleOfItem.value(it->itemId)].append(*it);

    QList<AisleGroup> groups;
    auto take = [&](int aisleId, const QString &name) {
        auto found = byAisle.find(aisleId);
        if (found == byAisle.end())
            return;
        AisleGroup group;
        group.aisleId = aisleId;
        group.aisleName = name;
        group.lines = std::move(found.value());
        byAisle.erase(found);
        sortByName(&group.lines);
        groups.append(std::move(group));
    };
    for (const AisleRecord &aisle : aisles) {
        if (aisle.id != 0)
            take(aisle.id, aisle.name);
    }
    take(0, QString());
    return groups;
}

GroupedList groupList(const QString &storeName, const QList<ListEntry> &entries,
                      const QList<AisleRecord> &aisles, const QHash<int, int> &aisleOfItem,
                      const QDate &date)
{
    GroupedList list;
    list.storeName = storeName;
    list.date = date;
    list.aisles = aisles;
    list.groups = group(entries, aisles, aisleOfItem);
    list.lineCount = entries.size();
    return list;
}

GroupedList readList(DatabaseManager *db, const QString &storeName, const QList<ListEntry> &entries,
                     const QDate &date)
{
    // An empty list shows no aisle, so it has none to read (as at every
    // start). Without a database no line has an aisle.
    if (entries.isEmpty() || !db)
        return groupList(storeName, entries, {}, {}, date);
    QList<int> itemIds;
    itemIds.reserve(entries.size());
    for (const ListEntry &entry : entries)
        itemIds.append(entry.itemId);
    return groupList(storeName, entries, db->getAisles(storeName),
                     db->getItemAisleIds(storeName, itemIds), date);
}

} // namespace ListGrouping
