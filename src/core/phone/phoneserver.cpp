// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/phone/phoneserver.h"

#include "core/phone/phoneaddress.h"
#include "core/phone/phoneservice.h"
#include "core/phone/requestguard.h"
#include "core/text/randomid.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>

#include <zlib.h>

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

// Whether an Accept-Encoding header lets gzip through: named, or "*", with a
// weight above zero.
bool acceptsGzip(const QByteArray &header)
{
    bool star = false;
    bool named = false;
    bool gzip = false;
    const auto codings = header.split(',');
    for (const QByteArray &entry : codings) {
        const auto parts = entry.split(';');
        const QByteArray coding = parts.constFirst().trimmed().toLower();
        bool allowed = true;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray parameter = parts.at(i).trimmed().toLower();
            if (parameter.startsWith("q=")) {
                bool ok = false;
                const double weight = parameter.mid(2).toDouble(&ok);
                allowed = ok && weight > 0;
            }
        }
        if (coding == "gzip" || coding == "x-gzip") {
            named = true;
            gzip = gzip || allowed;
        } else if (coding == "*") {
            star = allowed;
        }
    }
    return named ? gzip : star;
}

// Empty when zlib fails, and the answer then goes as it is.
QByteArray gzip(const QByteArray &data)
{
    z_stream stream{};
    // 16 more window bits: a gzip header and trailer around the stream.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const qsizetype written = qsizetype(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return {};
    out.truncate(written);
    return out;
}

// The old page with the words that say why it is no longer live, at the
// top of its header (its padding), else of its body.
QByteArray withRetiredNotice(const QByteArray &page, PhoneServer::Retirement why)
{
    QFile file(QStringLiteral(":/phone/replaced.html"));
    if (!file.open(QIODevice::ReadOnly))
        return page;
    QString notice = QString::fromUtf8(file.readAll());
    // The file's own comments stay at home.
    notice.remove(0, notice.indexOf(QLatin1String("<div")));
    const bool finished = why == PhoneServer::Retirement::TripFinished;
    notice.replace(QLatin1String("{{reason}}"),
                   finished ? QLatin1String("finished") : QLatin1String("replaced"));
    notice.replace(QLatin1String("{{heading}}"),
                   (finished ? PhoneServer::tr("This trip was finished on the computer.")
                             : PhoneServer::tr("This list was replaced on the computer."))
                       .toHtmlEscaped());
    notice.replace(
        QLatin1String("{{text}}"),
        (finished
             ? PhoneServer::tr("Ticks made on this phone since then stay on it and reach no list. "
                               "To take them home, use Copy result below and paste it into "
                               "Larderbox with Paste Shopping Result.")
             : PhoneServer::tr("The ticks made on this phone stay on it. To take them home, use "
                               "Copy result below and paste it into Larderbox with Paste "
                               "Shopping Result."))
            .toHtmlEscaped());
    qsizetype open = page.indexOf("<header");
    if (open < 0)
        open = page.indexOf("<body");
    const qsizetype at = open < 0 ? -1 : page.indexOf('>', open);
    if (at < 0)
        return page;
    QByteArray marked = page;
    marked.insert(at + 1, notice.toUtf8());
    return marked;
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
        if (!GuardedTcpServer::requestComplete(socket)) {
            socket->abort();
            return true;
        }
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
        PhoneServer::Answer answer =
            m_owner->answer(method, request.url().path(QUrl::FullyEncoded).toLatin1(), host, origin,
                            hasOrigin, request.body());
        // The live page of a long list is half a megabyte as it stands, a
        // twentieth of that compressed: seconds on a poor link in the shop.
        const bool compressible =
            answer.status == 200 && answer.body.size() >= PhoneServer::MinCompressedBytes;
        bool compressed = false;
        if (compressible) {
            bool accepts = false;
            const QByteArray encodings = headerValue(request, "Accept-Encoding", &accepts);
            if (accepts && acceptsGzip(encodings)) {
                const QByteArray packed = m_owner->gzipped(answer.body, answer.keep);
                if (!packed.isEmpty()) {
                    answer.body = packed;
                    compressed = true;
                }
            }
        }

        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine(QHttpServerResponder::StatusCode(answer.status));
        responder.writeHeader("Content-Type", answer.contentType);
        responder.writeHeader("Content-Length", QByteArray::number(answer.body.size()));
        responder.writeHeader("Cache-Control", answer.cacheControl);
        if (compressed)
            responder.writeHeader("Content-Encoding", "gzip");
        if (compressible)
            responder.writeHeader("Vary", "Accept-Encoding");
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

void PhoneServer::renewSecret(Retirement why)
{
    if (!m_servedPage.isEmpty()) {
        m_retired.prepend({m_secret, m_servedPage, why});
        while (m_retired.size() > MaxRetired)
            m_retired.removeLast();
        m_servedPage.clear();
    }
    // Base64url keeps the address (and its QR code) short.
    m_secret = RandomId::bytes(SecretBytes * 8)
                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray PhoneServer::secret() const
{
    return m_secret;
}

bool PhoneServer::restore(const QByteArray &secret, quint16 port)
{
    // Only what renewSecret() could have made: as many random bytes, in the
    // one spelling that gives them.
    const auto decoded = QByteArray::fromBase64Encoding(
        secret, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (port == 0 || !decoded || decoded.decoded.size() != SecretBytes ||
        decoded.decoded.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) !=
            secret)
        return false;
    m_secret = secret;
    m_lastPort = port;
    // A page served under the secret it replaces was of no phone's list.
    m_servedPage.clear();
    return true;
}

bool PhoneServer::listen(const QHostAddress &address, QString *error)
{
    close();
    if (!PhoneAddress::isAllowed(address)) {
        if (error)
            *error = tr("%1 is not a home-network address; Send to Phone never listens on a "
                        "public address.")
                         .arg(address.toString());
        return false;
    }

    auto tcp = std::make_unique<GuardedTcpServer>();
    tcp->setTimeouts(m_timeouts);
    bool listening = m_lastPort != 0 && tcp->listen(address, m_lastPort);
    if (!listening)
        listening = tcp->listen(address, 0);
    if (!listening) {
        if (error)
            *error = tcp->errorString();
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

void PhoneServer::setTimeouts(const GuardedTcpServer::Timeouts &timeouts)
{
    m_timeouts = timeouts;
    if (m_tcp)
        m_tcp->setTimeouts(timeouts);
}

QByteArray PhoneServer::gzipped(const QByteArray &body, bool keep)
{
    if (keep && !m_keptGzip.isEmpty() && body == m_kept)
        return m_keptGzip;
    const QByteArray packed = gzip(body);
    if (keep) {
        m_kept = body;
        m_keptGzip = packed;
    }
    return packed;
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
    const QByteArray given = path.mid(1, slash - 1);
    const QByteArray what = path.mid(slash + 1);
    const Retired *retired = nullptr;
    // Every old secret is compared, so the time tells nothing of which.
    for (const Retired &old : std::as_const(m_retired)) {
        if (equalInConstantTime(given, old.secret))
            retired = &old;
    }
    const bool current = equalInConstantTime(given, m_secret);
    if (!current && !retired)
        return notFound;

    enum class Kind { Page, OldPage, State, Ticks } kind;
    // An old address has its page and nothing else: its state and ticks are
    // gone, which is how its script learns so.
    if (what.isEmpty() && method == "GET")
        kind = current ? Kind::Page : Kind::OldPage;
    else if (current && what == "state" && method == "GET")
        kind = Kind::State;
    else if (current && what == "ticks" && method == "POST")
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
        m_servedPage = m_service->page();
        return {200, QByteArrayLiteral("text/html; charset=utf-8"), m_servedPage,
                QByteArrayLiteral("private, max-age=43200"), true};
    case Kind::OldPage:
        return {200, QByteArrayLiteral("text/html; charset=utf-8"),
                withRetiredNotice(retired->page, retired->why),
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
