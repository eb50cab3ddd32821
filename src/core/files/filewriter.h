// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Every file the program writes goes through here: it is written beside its
// target and moved into place only when whole, so the old file is either
// replaced or left as it was, never cut short.
namespace FileWriter {

// Writes bytes to path. On false, *errorString (when given) says why, never
// blank.
bool write(const QString &path, const QByteArray &bytes, QString *errorString);

// Opens path for writing and lets fill write to it. fill returns false to give
// up (the old file stays); a failure of its own is reported through
// *errorString when it sets one, else the device's reason is taken.
bool write(const QString &path,
           const std::function<bool(QIODevice *device, QString *errorString)> &fill,
           QString *errorString);

} // namespace FileWriter
