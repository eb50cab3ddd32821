#pragma once

#include <QString>

// A catalogue item as placed in one store. aisleId is 0 and aisleName empty
// when the item has no aisle in that store.
struct StoreItemRecord
{
    int itemId = 0;
    int aisleId = 0;
    QString itemName;
    QString aisleName;
};
