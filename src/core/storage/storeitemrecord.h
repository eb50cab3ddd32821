// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTypeInfo>

// A catalogue item as placed in one store. aisleId is 0 and aisleName empty
// when the item has no aisle in that store.
struct StoreItemRecord
{
    int itemId = 0;
    int aisleId = 0;
    QString itemName;
    QString aisleName;
};

// Lists of thousands of these grow by moving memory, not element by element.
Q_DECLARE_TYPEINFO(StoreItemRecord, Q_RELOCATABLE_TYPE);
