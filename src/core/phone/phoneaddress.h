// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

// Where Send to Phone may listen: this computer's address on the home network
// and never a public one.
namespace PhoneAddress {

// The environment variable that names the address to listen on, for tests and
// for networks the choice below gets wrong.
inline constexpr char EnvironmentVariable[] = "LARDERBOX_SEND_ADDRESS";

// RFC 1918 (10/8, 172.16/12, 192.168/16) and IPv4 link-local (169.254/16).
bool isHomeNetwork(const QHostAddress &address);
// What may be listened on at all: the home network, and loopback when asked
// for by name.
bool isAllowed(const QHostAddress &address);

struct Choice
{
    QHostAddress address; // null when there is nothing to listen on
    QString error;        // why not, for the user; empty when address is set
};

// The address named by LARDERBOX_SEND_ADDRESS when it is set, else the first
// home-network address of an interface that is up (RFC 1918 before
// link-local). `candidates` stands in for the machine's own addresses in
// tests; by default they are read from the interfaces.
Choice choose();
Choice choose(const QByteArray &environment, const QList<QHostAddress> &candidates);

} // namespace PhoneAddress
