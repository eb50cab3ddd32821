// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTypeInfo>

// One row of the Item table.
struct ItemRecord
{
    int id = 0;
    QString name;
    int categoryId = 0;
};

// Lists of thousands of these grow by moving memory, not element by element.
Q_DECLARE_TYPEINFO(ItemRecord, Q_RELOCATABLE_TYPE);
