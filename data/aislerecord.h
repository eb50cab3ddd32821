#pragma once

#include <QString>

// One aisle of a store; lists of these come in the store's walking order.
struct AisleRecord
{
    int id = 0;
    QString name;
};
