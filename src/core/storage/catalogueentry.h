// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTypeInfo>

// One catalogue item as a catalogue file holds it: its name, its category and
// its aisle in each store of a list that goes with it (an empty name where it
// has none). `line` is the file line it came from, for messages; 0 otherwise.
struct CatalogueEntry
{
    QString name;
    QString category;
    QStringList aisles;
    int line = 0;
};

Q_DECLARE_TYPEINFO(CatalogueEntry, Q_RELOCATABLE_TYPE);

// One row of the store table: an aisle of a store, in walking order among the
// rows of its store; an empty aisle names a store alone.
struct CatalogueAisleRow
{
    QString store;
    QString aisle;
    int line = 0;
};

Q_DECLARE_TYPEINFO(CatalogueAisleRow, Q_RELOCATABLE_TYPE);

// The catalogue as a catalogue file holds it: the item table, whose aisles
// go with `storeNames` by position, then the store table (every store and its
// aisles in walking order) and the category table. A file from elsewhere may
// hold the item table alone.
struct CatalogueTables
{
    QStringList storeNames;
    QList<CatalogueEntry> entries;
    QList<CatalogueAisleRow> aisleRows;
    QStringList categories;
};

// What merging a catalogue changed. `placed` counts only placings that were
// made or moved.
struct CatalogueMergeCounts
{
    int itemsAdded = 0;
    int categoriesAdded = 0;
    int storesAdded = 0;
    int aislesAdded = 0;
    int placed = 0;
    int storesReordered = 0;
    // Existing items whose row named another category.
    int itemsMoved = 0;
    // Entries of new items without a category: an item cannot exist without
    // one, so they were left out.
    QList<int> skippedLines;

    bool changedNothing() const
    {
        return itemsAdded == 0 && categoriesAdded == 0 && storesAdded == 0 && aislesAdded == 0 &&
               placed == 0 && storesReordered == 0 && itemsMoved == 0;
    }
};
