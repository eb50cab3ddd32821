// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/phone/phoneaddress.h"

#include <QCoreApplication>
#include <QNetworkInterface>

namespace PhoneAddress {

namespace {

bool inSubnet(const QHostAddress &address, const char *subnet)
{
    return address.isInSubnet(QHostAddress::parseSubnet(QLatin1String(subnet)));
}

bool isPrivate(const QHostAddress &address)
{
    return inSubnet(address, "10.0.0.0/8") || inSubnet(address, "172.16.0.0/12") ||
           inSubnet(address, "192.168.0.0/16");
}

bool isLinkLocal(const QHostAddress &address)
{
    return inSubnet(address, "169.254.0.0/16");
}

QString tr(const char *text)
{
    return QCoreApplication::translate("PhoneAddress", text);
}

QList<QHostAddress> interfaceAddresses()
{
    QList<QHostAddress> addresses;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries)
            addresses.append(entry.ip());
    }
    return addresses;
}

} // namespace

bool isHomeNetwork(const QHostAddress &address)
{
    // A v4-mapped IPv6 address is judged as the IPv4 address it carries.
    bool isV4 = false;
    const QHostAddress v4(address.toIPv4Address(&isV4));
    return isV4 && (isPrivate(v4) || isLinkLocal(v4));
}

bool isAllowed(const QHostAddress &address)
{
    return address.isLoopback() || isHomeNetwork(address);
}

Choice choose()
{
    return choose(qgetenv(EnvironmentVariable), interfaceAddresses());
}

Choice choose(const QByteArray &environment, const QList<QHostAddress> &candidates)
{
    Choice choice;
    if (!environment.isEmpty()) {
        const QHostAddress named(QString::fromLatin1(environment));
        if (named.isNull()) {
            choice.error =
                tr("%1 is set to \"%2\", which is not an IP address.")
                    .arg(QLatin1String(EnvironmentVariable), QString::fromLocal8Bit(environment));
        } else if (!isAllowed(named)) {
            choice.error = tr("%1 names %2, which is not a home-network address. Send to Phone "
                              "never listens on a public address.")
                               .arg(QLatin1String(EnvironmentVariable), named.toString());
        } else {
            choice.address = named;
        }
        return choice;
    }

    for (const bool linkLocal : {false, true}) {
        for (const QHostAddress &address : candidates) {
            bool isV4 = false;
            const QHostAddress v4(address.toIPv4Address(&isV4));
            if (isV4 && (linkLocal ? isLinkLocal(v4) : isPrivate(v4))) {
                choice.address = v4;
                return choice;
            }
        }
    }
    choice.error = tr("This computer has no address on a home network (such as 192.168.x.x), "
                      "so the live page cannot be served. Send to Phone never listens on a "
                      "public address.");
    return choice;
}

} // namespace PhoneAddress
