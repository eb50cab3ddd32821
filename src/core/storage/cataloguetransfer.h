// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/catalogueentry.h"

#include <QList>
#include <QStringList>

class DatabaseConnection;

// The whole catalogue at once, for a catalogue file: read out with every
// store's walk, every category and every item's aisle in every store, and
// merged back in.
class CatalogueTransfer
{
public:
    explicit CatalogueTransfer(DatabaseConnection &connection);

    // Merges the tables in one transaction, so that merging what
    // getCatalogue read changes nothing, and into an empty catalogue makes the
    // same one. Names match ignoring case, an exact match first.
    // - Categories of the category table are added when missing.
    // - Each store of the store table walks its listed aisles in the listed
    //   order (missing ones are added), then its others in their own order.
    //   Each row is one aisle, but a name listed again in another case is
    //   the aisle listed before.
    // - Each item row is one item: it takes an item of its name not taken by
    //   an earlier row, one of its category first; failing that it is a new
    //   item, which needs a category (else its line is skipped). An existing
    //   item moves to the row's category, unless its category cell is empty.
    // - Each non-empty aisle cell places the item in that aisle of the
    //   column's store, adding the store and the aisle (last in the walk)
    //   when missing.
    bool mergeCatalogue(const CatalogueTables &tables, CatalogueMergeCounts *counts);
    // Every store by name (as the item table's columns and, with its aisles
    // in walking order, as the store table), every item with its category and
    // aisles, ordered by category, then by name, and every category by name.
    // False when the read failed.
    bool getCatalogue(CatalogueTables *tables);

private:
    DatabaseConnection &m_connection;
};
