// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/phone/phoneaddress.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkInterface>

#include <algorithm>

namespace PhoneAddress {

namespace {

// A namespace declares no tr(); this gives the file's texts their context.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(PhoneAddress)
};

// Compares within one protocol only: an IPv6 address is in none of these IPv4 subnets, so callers
// unwrap a v4-mapped one first.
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

QList<Interface> machineInterfaces()
{
    QList<Interface> result;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        Interface entry;
        entry.name = interface.name();
        const auto addresses = interface.addressEntries();
        // Addresses of both protocols go in unfiltered; candidates() picks the usable ones.
        for (const QNetworkAddressEntry &address : addresses)
            entry.addresses.append(address.ip());
        result.append(entry);
    }
    return result;
}

QString machineDefaultRoute()
{
    QFile file(QStringLiteral("/proc/net/route"));
    // A small file of the kernel's; elsewhere there is none, and the
    // interfaces' own order stands.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The read has a bound; a line it cuts short lacks fields or has a short mask, and the parser
    // skips it.
    return defaultRouteInterface(file.read(64 * 1024));
}

bool isVirtualBridge(const QString &name)
{
    // The dash in "br-" matters: a bridge named "br0" may carry the machine's own home-network
    // address and stays in.
    return name == QLatin1String("docker0") || name.startsWith(QLatin1String("virbr")) ||
           name.startsWith(QLatin1String("br-")) || name.startsWith(QLatin1String("veth"));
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
    // PhoneServer asks this twice: of the address before it listens, and of the peer of each
    // request. ::1 is the only pure IPv6 address that passes.
    return address.isLoopback() || isHomeNetwork(address);
}

QString defaultRouteInterface(const QByteArray &procNetRoute)
{
    // "Iface Destination Gateway Flags RefCnt Use Metric Mask ...", in hex
    // but for the name and the counts; a default route goes to 0/0 and is up.
    constexpr unsigned RouteUp = 0x1;
    QString best;
    qint64 bestMetric = -1;
    const auto lines = procNetRoute.split('\n');
    // Starts at 1 to skip the heading line; empty text has no second line and gives an empty name.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto fields = lines.at(i).simplified().split(' ');
        // Index 7 is read below, so eight fields must be there; the empty piece after the last
        // newline fails here.
        if (fields.size() < 8)
            continue;
        bool ok = false;
        const unsigned flags = fields.at(3).toUInt(&ok, 16);
        if (!ok || !(flags & RouteUp) || fields.at(1) != "00000000" || fields.at(7) != "00000000")
            continue;
        const qint64 metric = fields.at(6).toLongLong(&ok);
        if (!ok)
            continue;
        // -1 means none found yet. On a tie the earlier line stays: of metrics 600, 100, 100 the
        // second wins.
        if (bestMetric < 0 || metric < bestMetric) {
            best = QString::fromLocal8Bit(fields.at(0));
            bestMetric = metric;
        }
    }
    return best;
}

QList<Candidate> candidates(QString *error)
{
    // Unset and set to nothing both read as empty, and both lead to the interfaces.
    const QByteArray environment = qgetenv(EnvironmentVariable);
    // Named by hand: the machine's own interfaces are not even looked at.
    if (!environment.isEmpty())
        return candidates(environment, {}, {}, error);
    return candidates(environment, machineInterfaces(), machineDefaultRoute(), error);
}

QList<Candidate> candidates(const QByteArray &environment, const QList<Interface> &interfaces,
                            const QString &defaultRoute, QString *error)
{
    QList<Candidate> result;
    QString reason;
    if (!environment.isEmpty()) {
        // Takes a literal address only; a host name is not looked up and leaves this null.
        const QHostAddress named(QString::fromLatin1(environment));
        if (named.isNull()) {
            reason =
                Texts::tr("%1 is set to \"%2\", which is not an IP address.")
                    .arg(QLatin1String(EnvironmentVariable), QString::fromLocal8Bit(environment));
        } else if (!isAllowed(named)) {
            reason = Texts::tr("%1 names %2, which is not a home-network address. Send to Phone "
                               "never listens on a public address.")
                         .arg(QLatin1String(EnvironmentVariable), named.toString());
        } else {
            // The one way loopback becomes a candidate: the branch below takes only private and
            // link-local addresses.
            result.append({named, QString()});
        }
    } else {
        // The default route's interface first, the rest in their order.
        QList<Interface> ordered;
        for (const Interface &interface : interfaces) {
            // Comes before the route check, so a bridge is left out even when it holds the default
            // route.
            if (isVirtualBridge(interface.name))
                continue;
            if (!defaultRoute.isEmpty() && interface.name == defaultRoute)
                ordered.prepend(interface);
            else
                ordered.append(interface);
        }
        for (const Interface &interface : std::as_const(ordered)) {
            for (const bool linkLocal : {false, true}) {
                for (const QHostAddress &address : interface.addresses) {
                    bool isV4 = false;
                    const QHostAddress v4(address.toIPv4Address(&isV4));
                    // Appends the unwrapped v4, so the link-local test below works on plain IPv4.
                    if (isV4 && (linkLocal ? isLinkLocal(v4) : isPrivate(v4)))
                        result.append({v4, interface.name});
                }
            }
        }
        // Link-local only where nothing better is found on any interface.
        std::stable_partition(result.begin(), result.end(), [](const Candidate &candidate) {
            return !isLinkLocal(candidate.address);
        });
        if (result.isEmpty())
            reason =
                Texts::tr("This computer has no address on a home network (such as 192.168.x.x), "
                          "so the live page cannot be served. Send to Phone never listens on a "
                          "public address.");
    }
    // Written on success too, which clears any old text in the caller's string.
    if (error)
        *error = reason;
    return result;
}

int preferred(const QList<Candidate> &candidates, const QString &interfaceName)
{
    if (candidates.isEmpty())
        return -1;
    // A name is kept, not an address: the router may hand out another one.
    for (qsizetype i = 0; !interfaceName.isEmpty() && i < candidates.size(); ++i) {
        // The first match is also that interface's best address, as candidates() puts private ones
        // first.
        if (candidates.at(i).interfaceName == interfaceName)
            return int(i);
    }
    // Reached with no name, or one whose interface is gone: the best candidate stands in.
    return 0;
}

Choice choose()
{
    Choice choice;
    // Fills choice.error exactly when the list is empty, so either the address or the error is
    // set, never both.
    const QList<Candidate> found = candidates(&choice.error);
    if (!found.isEmpty())
        choice.address = found.constFirst().address;
    return choice;
}

Choice choose(const QByteArray &environment, const QList<Interface> &interfaces,
              const QString &defaultRoute)
{
    Choice choice;
    // Reads nothing from the machine: the same arguments give the same choice.
    const QList<Candidate> found = candidates(environment, interfaces, defaultRoute, &choice.error);
    if (!found.isEmpty())
        choice.address = found.constFirst().address;
    return choice;
}

} // namespace PhoneAddress
