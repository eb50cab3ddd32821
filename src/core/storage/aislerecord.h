// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTypeInfo>

// One aisle of a store; lists of these come in the store's walking order.
struct AisleRecord
{
    int id = 0;
    QString name;
};

// Lists of thousands of these grow by moving memory, not element by element.
Q_DECLARE_TYPEINFO(AisleRecord, Q_RELOCATABLE_TYPE);
