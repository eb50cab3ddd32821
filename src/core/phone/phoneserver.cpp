// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/phone/phoneserver.h"

#include "core/phone/phoneaddress.h"
#include "core/phone/phoneservice.h"
#include "core/phone/requestguard.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRandomGenerator>
#include <QTcpSocket>

#include <array>

namespace {

// Every refusal that could tell a stranger something looks the same.
const QByteArray notFoundBody = QByteArrayLiteral("Not Found\n");
const QByteArray plainText = QByteArrayLiteral("text/plain; charset=utf-8");

bool equalInConstantTime(const QByteArray &given, const QByteArray &secret)
{
    // The time depends on the secret's length only, never on where they part.
    unsigned difference = unsigned(given.size() ^ secret.size());
    for (qsizetype i = 0; i < secret.size(); ++i) {
        const char g = i < given.size() ? given.at(i) : char(0);
        difference |= unsigned(quint8(g) ^ quint8(secret.at(i)));
    }
    return difference == 0;
}

QByteArray headerValue(const QHttpServerRequest &request, const QByteArray &name, bool *found)
{
    const auto headers = request.headers();
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            *found = true;
            return header.second;
        }
    }
    *found = false;
    return {};
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    default:
        return "OTHER";
    }
}

} // namespace

// The module's server, answering every request itself: no route of the
// module's is used, so nothing is served that answer() does not name.
class PhoneHttpServer : public QAbstractHttpServer
{
public:
    explicit PhoneHttpServer(PhoneServer *owner)
        : m_owner(owner)
    {}

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        GuardedTcpServer::requestComplete(socket);
        bool found = false;
        const QByteArray host = headerValue(request, "Host", &found);
        bool hasOrigin = false;
        const QByteArray origin = headerValue(request, "Origin", &hasOrigin);
        // Nothing here speaks another protocol: an upgrade is a stranger.
        bool upgrade = false;
        headerValue(request, "Upgrade", &upgrade);
        // Only the home network: a peer from elsewhere (a forwarded port, say)
        // is a stranger whatever it knows.
        const bool stranger = upgrade || !PhoneAddress::isAllowed(request.remoteAddress());
        const QByteArray method =
            stranger ? QByteArrayLiteral("REFUSED") : methodName(request.method());
        const PhoneServer::Answer answer =
            m_owner->answer(method, request.url().path(QUrl::FullyEncoded).toLatin1(), host, origin,
                            hasOrigin, request.body());

        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine(QHttpServerResponder::StatusCode(answer.status));
        responder.writeHeader("Content-Type", answer.contentType);
        responder.writeHeader("Content-Length", QByteArray::number(answer.body.size()));
        responder.writeHeader("Cache-Control", answer.cacheControl);
        responder.writeHeader("X-Content-Type-Options", "nosniff");
        responder.writeHeader("Referrer-Policy", "no-referrer");
        responder.writeHeader("X-Frame-Options", "DENY");
        // The page is one file with inline style and script; it may talk
        // only to where it came from, and load nothing.
        responder.writeHeader("Content-Security-Policy",
                              "default-src 'none'; style-src 'unsafe-inline'; "
                              "script-src 'unsafe-inline'; connect-src 'self'; img-src data:; "
                              "base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
        responder.writeHeader("Connection", "close");
        responder.writeBody(answer.body);
        socket->disconnectFromHost();
        emit m_owner->answered(answer.status);
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

private:
    PhoneServer *m_owner;
};

PhoneServer::PhoneServer(PhoneService *service, QObject *parent)
    : QObject(parent)
    , m_service(service)
{
    renewSecret();
}

PhoneServer::~PhoneServer()
{
    close();
}

void PhoneServer::renewSecret()
{
    std::array<quint32, SecretBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    m_secret = QByteArray(reinterpret_cast<const char *>(words.data()), SecretBytes)
                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool PhoneServer::listen(const QHostAddress &address)
{
    close();
    m_errorString.clear();
    if (!PhoneAddress::isAllowed(address)) {
        m_errorString = QCoreApplication::translate(
                            "PhoneServer", "%1 is not a home-network address; Send to Phone "
                                           "never listens on a public address.")
                            .arg(address.toString());
        return false;
    }

    auto tcp = std::make_unique<GuardedTcpServer>();
    bool listening = m_lastPort != 0 && tcp->listen(address, m_lastPort);
    if (!listening)
        listening = tcp->listen(address, 0);
    if (!listening) {
        m_errorString = tcp->errorString();
        return false;
    }
    connect(tcp.get(), &GuardedTcpServer::refused, this, &PhoneServer::refused);
    m_http = std::make_unique<PhoneHttpServer>(this);
    // The module's server takes the TCP server as its child.
    m_tcp = tcp.release();
    m_http->bind(m_tcp);
    m_address = address;
    m_lastPort = m_tcp->serverPort();
    emit listeningChanged(true);
    return true;
}

void PhoneServer::close()
{
    if (!m_tcp)
        return;
    m_tcp->close();
    const auto sockets = m_tcp->findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly);
    for (QTcpSocket *socket : sockets)
        socket->abort();
    // The TCP server and its sockets go with it.
    m_tcp = nullptr;
    m_http.reset();
    emit listeningChanged(false);
}

bool PhoneServer::isListening() const
{
    return m_tcp && m_tcp->isListening();
}

QHostAddress PhoneServer::address() const
{
    return isListening() ? m_address : QHostAddress();
}

quint16 PhoneServer::port() const
{
    return isListening() ? m_tcp->serverPort() : 0;
}

QString PhoneServer::errorString() const
{
    return m_errorString;
}

QByteArray PhoneServer::authority() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_address.toString());
    url.setPort(port());
    return url.authority(QUrl::FullyEncoded).toLatin1();
}

QUrl PhoneServer::pageUrl() const
{
    if (!isListening())
        return {};
    return QUrl(QStringLiteral("http://%1/%2/")
                    .arg(QString::fromLatin1(authority()), QString::fromLatin1(m_secret)));
}

PhoneServer::Answer PhoneServer::answer(const QByteArray &method, const QByteArray &path,
                                        const QByteArray &host, const QByteArray &origin,
                                        bool hasOrigin, const QByteArray &body)
{
    Answer notFound{404, plainText, notFoundBody};
    // A name that resolves to us but is not our address (DNS rebinding) is
    // a stranger too.
    if (host.compare(authority(), Qt::CaseInsensitive) != 0)
        return notFound;
    // "/<secret>/<what>": nothing decoded, nothing resolved; any other shape
    // is unknown.
    if (!path.startsWith('/'))
        return notFound;
    const qsizetype slash = path.indexOf('/', 1);
    if (slash < 0)
        return notFound;
    if (!equalInConstantTime(path.mid(1, slash - 1), m_secret))
        return notFound;
    const QByteArray what = path.mid(slash + 1);

    enum class Kind { Page, State, Ticks } kind;
    if (what.isEmpty() && method == "GET")
        kind = Kind::Page;
    else if (what == "state" && method == "GET")
        kind = Kind::State;
    else if (what == "ticks" && method == "POST")
        kind = Kind::Ticks;
    else
        return notFound;

    // The page sends only to its own origin; a browser names the origin of
    // every POST, and of any request another site makes.
    const QByteArray ownOrigin = "http://" + authority();
    if ((hasOrigin && origin.compare(ownOrigin, Qt::CaseInsensitive) != 0) ||
        (kind == Kind::Ticks && !hasOrigin))
        return {403, plainText, QByteArrayLiteral("Forbidden\n")};
    if (body.size() > MaxBodyBytes)
        return {413, plainText, QByteArrayLiteral("Payload Too Large\n")};

    const QByteArray json = QByteArrayLiteral("application/json");
    switch (kind) {
    case Kind::Page:
        // A phone that drops the tab in the shop, out of reach of home, can
        // bring the page back from its own cache for the length of a trip;
        // its ticks are in storage, and the page reloads itself when it finds
        // the list's lines changed.
        return {200, QByteArrayLiteral("text/html; charset=utf-8"), m_service->page(),
                QByteArrayLiteral("private, max-age=43200")};
    case Kind::State:
        return {200, json, m_service->state()};
    case Kind::Ticks: {
        const QByteArray reply = m_service->postTicks(body);
        if (reply.isEmpty())
            return {400, plainText, QByteArrayLiteral("Bad Request\n")};
        return {200, json, reply};
    }
    }
    return notFound;
}
