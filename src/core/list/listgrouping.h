// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listentry.h"
#include "core/storage/aislerecord.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class DatabaseManager;

// The list's lines under one aisle of the store.
struct AisleGroup
{
    int aisleId = 0;   // 0: the lines of no aisle in this store ("Unassigned")
    QString aisleName; // the store's name of the aisle; empty when unassigned
    // By name ignoring case; of equal names the later list line comes first.
    // Lines with nothing to buy (quantity below 1) are kept: they count
    // towards the page's column split, and every view skips them.
    QList<ListEntry> lines;

    bool isUnassigned() const { return aisleId == 0; }
};

// The list as one read of the database groups it, on one day: what the page
// shows, and what Copy List and Export Text take from the page shown.
struct GroupedList
{
    QString storeName;
    QDate date;
    QList<AisleRecord> aisles; // the store's aisles in walking order, empty ones too
    QList<AisleGroup> groups;
    qsizetype lineCount = 0; // every list line, shown or not
};

// The one grouping of the list that the page, the Markdown, the shopping page
// and every print layout show: the store's aisles in walking order, then the
// unassigned lines last. Aisles without a line are left out.
namespace ListGrouping {

QList<AisleGroup> group(const QList<ListEntry> &entries, const QList<AisleRecord> &aisles,
                        const QHash<int, int> &aisleOfItem);

// The same with the store and its aisles kept, from data at hand. The page
// needs the empty aisles too: its column break is tested at each of them.
GroupedList groupList(const QString &storeName, const QList<ListEntry> &entries,
                      const QList<AisleRecord> &aisles, const QHash<int, int> &aisleOfItem,
                      const QDate &date);
// The same, read from the database: the store's aisles and the aisles of the
// list's items, in two queries whatever the list's length. An empty list reads
// nothing.
GroupedList readList(DatabaseManager *db, const QString &storeName, const QList<ListEntry> &entries,
                     const QDate &date);

} // namespace ListGrouping
