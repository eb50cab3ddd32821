// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The live page's address kept across a restart, beside the kept list: the
// list's id, the page's secret and its port. Whoever has the secret can read
// and tick the list from the home network, so the file is the user's alone
// (mode 0600), and one that others may read, that belongs to another user
// or that is no regular file is never used.
namespace KeptPageAddress {

struct Address
{
    QString listId;
    QByteArray secret;
    quint16 port = 0;

    bool operator==(const Address &other) const
    {
        return listId == other.listId && secret == other.secret && port == other.port;
    }
    bool operator!=(const Address &other) const { return !(*this == other); }
};

// False when there is no address to take from path: with an empty reason
// when there is no file, else with why it is not used. A named pipe or a
// link in its place is refused without being opened.
bool read(const QString &path, Address *address, QString *errorString);
// Writes the file so that it is never readable by others, not even for a
// moment; whatever was in its place (a link, say) is replaced.
bool write(const QString &path, const Address &address, QString *errorString);
// No file is left at path; true when there was none.
bool remove(const QString &path, QString *errorString);

} // namespace KeptPageAddress
