// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/catalogueentry.h"

#include <QList>
#include <QStringList>

class DatabaseConnection;

// The whole catalogue at once, for a catalogue file: read out with every
// item's aisle in every store, and merged back in.
class CatalogueTransfer
{
public:
    explicit CatalogueTransfer(DatabaseConnection &connection);

    // Merges catalogue entries, whose aisles go with `storeNames` by position,
    // in one transaction: new categories, items, stores and aisles are added
    // (new aisles after the store's others, in order of first appearance),
    // an existing item keeps its category, and each non-empty aisle replaces
    // the item's placing in that store. Items are found by name.
    bool mergeCatalogue(const QStringList &storeNames, const QList<CatalogueEntry> &entries,
                        CatalogueMergeCounts *counts);
    // Every item with its category and its aisle in each store of
    // `storeNames` (filled with every store, by name), ordered by category,
    // then by name. False when the read failed.
    bool getCatalogue(QStringList *storeNames, QList<CatalogueEntry> *entries);

private:
    DatabaseConnection &m_connection;
};
