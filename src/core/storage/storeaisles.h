// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/aislerecord.h"

#include <QList>
#include <QString>
#include <QStringList>

class DatabaseConnection;

// The stores and their aisles in walking order.
class StoreAisles
{
public:
    explicit StoreAisles(DatabaseConnection &connection);

    bool addStore(const QString &name);
    // Refused, as SQLite refuses a name in use, when another store has the
    // new name in any case: two stores told apart only by case would look
    // like one in the store box. An old name that names no store changes
    // nothing.
    bool renameStore(const QString &oldName, const QString &newName);
    // The new aisle goes last in the store's walking order.
    bool addAisle(const QString &storeName, const QString &aisleName);
    // Takes the store's aisles and placings with it.
    bool deleteStore(const QString &name);
    bool deleteAisle(int aisleId);
    bool renameAisle(int aisleId, const QString &newName);
    bool setAisleOrder(int aisleId, int order);
    // Rewrites the walking order of the given aisles to 0, 1, 2, ... in list
    // order, all or nothing.
    bool setAisleOrders(const QList<int> &aisleIdsInOrder);
    QStringList getStoreNames();
    QStringList getAisleNames(const QString &storeName);
    QList<int> getAisleIds(const QString &storeName);
    QList<AisleRecord> getAisles(const QString &storeName);
    // The store's id, 0 when there is no store of that name; false when the
    // read failed, so that no write follows it.
    bool lookupStoreId(const QString &storeName, int *storeId);
    // Adds an aisle last in the store's walking order: the new aisle's id, or
    // 0 when the database refused it (reported under `label`).
    int insertAisle(int storeId, const QString &aisleName, const char *label);

private:
    DatabaseConnection &m_connection;
};
