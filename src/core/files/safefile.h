// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Every file the program reads from a path goes through here: a named pipe
// would wait for a writer and a device never ends, so what is opened is
// judged on the opened descriptor (never on the path, which may be swapped
// in between) before a byte of it is read.
namespace SafeFile {

enum class Links { Follow, Refuse };

// Why a read failed, for a caller that words some cases its own way.
enum class Failure { None, Missing, Folder, NotRegular, Link, TooLarge, Other };

// Reads the whole regular file at path, at most maxBytes of it. On false,
// *error says why (never blank), *failure (when given) which case it is, and
// *bytes is untouched: the file is missing or cannot be opened, is a folder,
// is not a regular file (a pipe, a socket, a device), is a link while links
// are refused, or is larger than maxBytes (tooLarge is then the reason).
bool readAll(const QString &path, qint64 maxBytes, const QString &tooLarge, QByteArray *bytes,
             QString *error, Links links = Links::Follow, Failure *failure = nullptr);

} // namespace SafeFile
