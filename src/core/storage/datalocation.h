// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where Larderbox keeps its database, the kept list and its lock: the
// per-user data location, or the home directory when that cannot be made.
class DataLocation
{
public:
    static QString directory();
};
