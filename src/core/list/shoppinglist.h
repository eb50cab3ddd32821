// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listentry.h"
#include "core/list/listgrouping.h"
#include "core/storage/aislerecord.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class DatabaseManager;

// The shopping list in memory. Its file is ListFile, its grouping by aisle
// ListGrouping and its page ListPage. Shows no UI: save and load report
// failure by their result and errorString().
class ShoppingList
{
public:
    explicit ShoppingList(DatabaseManager *db);

    // Adds count units to the line (itemId, coupon), or appends a new line
    // named from the catalogue. Ids below 1, and items whose name cannot be
    // read, are ignored.
    void add(int itemId, bool coupon, int count);
    // Takes count units off the line (itemId, coupon); the line goes when
    // nothing is left. Ids below 1 and lines not on the list are ignored.
    void remove(int itemId, bool coupon, int count);
    // Takes every line of the item off the list, plain and coupon alike: its
    // id may come to name another item.
    void removeItem(int itemId);
    // Notes the lines whose item is no longer in the catalogue (a restored
    // backup, an undone delete, a list file from elsewhere). SQLite may give
    // such an id to the next new item; adding that item then replaces the
    // old lines instead of counting onto a line of another name.
    void noteMissingItems();

    // Writes the list file; an existing file is replaced only once the new one
    // is complete. On false, errorString() says why and the old file is intact.
    bool save(const QString &path);
    // Replaces the lines with the file's records. On false (the file cannot be
    // read or is not a list file) the list is unchanged and errorString() says
    // why, naming the first bad line.
    bool load(const QString &path);
    // Why the last save or load failed; empty after a success.
    QString errorString() const;

    const QList<ListEntry> &entries() const;
    // Replaces every line at once, as they stand; undo and redo restore a
    // list this way.
    void setEntries(const QList<ListEntry> &entries);

    // The lines grouped by the aisles of storeName, read afresh from the
    // database in one go, for the given day.
    GroupedList grouped(const QDate &date = QDate::currentDate()) const;

    // The link of one page line: "NO:<id>" for a plain line, "YES:<id>" for a
    // coupon line.
    static QString entryHtml(const ListEntry &entry);
    // The page: heading, then the lines grouped by the aisles of storeName in
    // walking order, "Unassigned" last, in two columns when the list is long.
    QString toHtml() const;
    // The same page from data already at hand: the store's aisles in walking
    // order and each item's aisle id there (absent or 0: unassigned).
    static QString pageHtml(const QString &storeName, const QList<ListEntry> &entries,
                            const QList<AisleRecord> &aisles, const QHash<int, int> &aisleOfItem);

    // The store whose aisles group the page; set by the window.
    QString storeName;

private:
    DatabaseManager *m_db; // not owned
    QList<ListEntry> m_entries;
    QString m_errorString;
    QSet<int> m_missingItems; // ids of deleted items, which may be reused
};
