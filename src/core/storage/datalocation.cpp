// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/datalocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Picks the per-user data directory, making it with any missing parents; when no location is known
// or mkpath fails, the home directory serves.
QString DataLocation::directory()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!location.isEmpty() && (QFileInfo::exists(location) || QDir().mkpath(location)))
        return location;
    return QDir::homePath();
}
