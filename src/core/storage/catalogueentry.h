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

// What merging entries into the catalogue added and placed.
struct CatalogueMergeCounts
{
    int itemsAdded = 0;
    int categoriesAdded = 0;
    int storesAdded = 0;
    int aislesAdded = 0;
    int placed = 0;
    // Entries of new items without a category: an item cannot exist without
    // one, so they were left out.
    QList<int> skippedLines;
};
