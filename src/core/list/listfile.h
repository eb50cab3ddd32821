// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listentry.h"

#include <QList>
#include <QString>

// The list file: four lines per list line (item id, coupon flag 0 or 1, name,
// quantity), UTF-8, in list order. Saved lists and the kept list both use it.
// A ticked line's coupon flag is followed by " bought" or " missing".
namespace ListFile {

// Writes the lines to path; an existing file is replaced only once the new one
// is complete. A line break in a name is written as a space. On false,
// *errorString says why and the old file is intact.
bool write(const QList<ListEntry> &entries, const QString &path, QString *errorString);

// Reads the file's lines into *entries. On false (the file cannot be read or
// is not a list file) *entries is untouched and *errorString says why, naming
// the first bad line.
bool read(const QString &path, QList<ListEntry> *entries, QString *errorString);

} // namespace ListFile
