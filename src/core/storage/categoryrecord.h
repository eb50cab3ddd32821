// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTypeInfo>

// One category of the catalogue.
struct CategoryRecord
{
    int id = 0;
    QString name; // null for a category saved without a name
};

Q_DECLARE_TYPEINFO(CategoryRecord, Q_RELOCATABLE_TYPE);
