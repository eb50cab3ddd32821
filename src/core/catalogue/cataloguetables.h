// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/catalogueentry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTypeInfo>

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
