#pragma once

#include <QString>

// One row of the Item table.
struct ItemRecord
{
    int id = 0;
    QString name;
    int categoryId = 0;
};
