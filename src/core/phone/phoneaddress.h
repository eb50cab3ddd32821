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

// An address the server may listen on, and the interface that has it
// ("wlan0"; empty for the one LARDERBOX_SEND_ADDRESS names).
struct Candidate
{
    QHostAddress address;
    QString interfaceName;
};

// An interface that is up, running and not loopback, as the machine has it.
struct Interface
{
    QString name;
    QList<QHostAddress> addresses;
};

// The interface of the default route with the lowest metric in the text of
// /proc/net/route; empty when there is none.
QString defaultRouteInterface(const QByteArray &procNetRoute);

// Every address a phone may reach this computer on, best first: the one of
// LARDERBOX_SEND_ADDRESS alone when it is set; else the home-network
// addresses of the default route's interface, then of the others in their
// order, RFC 1918 before link-local each time. The bridges of containers
// and virtual machines (docker0, virbr*, br-*, veth*) are left out: no phone
// is on them. Empty, with the reason in `error`, when there is none.
QList<Candidate> candidates(QString *error = nullptr);
QList<Candidate> candidates(const QByteArray &environment, const QList<Interface> &interfaces,
                            const QString &defaultRoute, QString *error = nullptr);

// Which of the candidates to listen on: the first of the interface the user
// chose last, else the first of all; -1 when there is none.
int preferred(const QList<Candidate> &candidates, const QString &interfaceName);

// The first of candidates().
Choice choose();
Choice choose(const QByteArray &environment, const QList<Interface> &interfaces,
              const QString &defaultRoute);

} // namespace PhoneAddress
