// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/readcache.h"
#include "core/storage/storeitemrecord.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSqlQuery>
#include <QString>

class DatabaseConnection;
class StoreAisles;

// Which placing of an item in a store counts: the first one made. An item
// placed twice in one store (only another program could do that) is in the
// aisle of its oldest placing. Fed a store's placings oldest first (by their
// ID), counts() says whether each is the one that counts.
class FirstPlacings
{
public:
    bool counts(int storeId, int itemId);

private:
    QSet<QPair<int, int>> m_seen;
};

// The one way an item is placed in an aisle: the placing that counts is
// moved, or the item gains one. Statements are prepared once, for placing
// many items.
class PlacingUpsert
{
public:
    explicit PlacingUpsert(DatabaseConnection &connection);

    // Reads every placing at once, for placing many items in many stores:
    // the placing to move is then found in memory.
    bool preload();
    // Once preloaded: the aisle the item's placing in the store has now, 0
    // when it has none.
    int placedAisle(int storeId, int itemId) const;
    bool place(int storeId, int itemId, int aisleId);
    // Places every given item as place() does, in a few statements for all
    // of them.
    bool placeAll(int storeId, const QList<int> &itemIds, int aisleId);

private:
    struct Known
    {
        int placing = 0;
        int aisle = 0;
    };

    int findPlacing(int storeId, int itemId, bool *ok);
    bool insert(int storeId, int itemId, int aisleId);

    DatabaseConnection &m_connection;
    QSqlQuery m_select;
    QSqlQuery m_update;
    QSqlQuery m_insert;
    bool m_preloaded = false;
    QHash<QPair<int, int>, Known> m_known; // by (store, item), once preloaded
};

// The placing of items in the aisles of each store.
class Placings
{
public:
    Placings(DatabaseConnection &connection, StoreAisles &stores);

    int getItemAisleId(const QString &storeName, int itemId);
    bool setItemAisle(const QString &storeName, int itemId, int aisleId);
    // Places every given item as setItemAisle places one, all or nothing.
    bool setItemsAisle(const QString &storeName, const QList<int> &itemIds, int aisleId);
    // Takes the given items out of their aisles in the store, all or nothing.
    bool clearItemAisle(const QString &storeName, const QList<int> &itemIds);
    QList<StoreItemRecord> getStoreItems(const QString &storeName);
    QList<StoreItemRecord> getStoreItemsFromPlacings(const QString &storeName);
    QHash<int, int> getItemAisleIds(const QString &storeName, const QList<int> &itemIds);

private:
    QList<StoreItemRecord> readStoreItemsFromPlacings(const QString &storeName);

    DatabaseConnection &m_connection;
    StoreAisles &m_stores;
    ReadCache<QList<StoreItemRecord>, QString> m_storeItems;
};
