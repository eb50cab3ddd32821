// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The phone server attacked on loopback: every refusal by a real request.

#include "core/phone/phoneaddress.h"
#include "core/phone/phoneserver.h"
#include "core/phone/phoneservice.h"
#include "core/phone/requestguard.h"
#include "phone/phoneclient.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Counts what reached it, so a refusal can be shown to have served nothing.
class FakeService : public PhoneService
{
public:
    QByteArray page() override
    {
        ++pages;
        return QByteArrayLiteral("<!DOCTYPE html><title>list</title>");
    }
    QByteArray state() override
    {
        ++states;
        return QByteArrayLiteral("{\"lines\":[]}");
    }
    QByteArray postTicks(const QByteArray &body) override
    {
        ++posts;
        lastBody = body;
        return body.startsWith('{') ? QByteArrayLiteral("{\"accepted\":[]}") : QByteArray();
    }
    int calls() const { return pages + states + posts; }

    int pages = 0;
    int states = 0;
    int posts = 0;
    QByteArray lastBody;
};

} // namespace

class TestPhoneServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void servesThePageStateAndTicks();
    void refusesWhatIsNotThePage_data();
    void refusesWhatIsNotThePage();
    void refusesForeignOrigins_data();
    void refusesForeignOrigins();
    void refusesAnUpgrade_data();
    void refusesAnUpgrade();
    void refusesABodyOver16KiB();
    void dropsAMegabyteBodyAtOnce();
    void dropsASlowHeader_data();
    void dropsASlowHeader();
    void takesAFewConnectionsAtATime();
    void forgetsTheOldSecret();
    void closesAndComesBackOnTheSamePortAndSecret();
    void neverListensOnAPublicAddress();
    void choosesAHomeNetworkAddress_data();
    void choosesAHomeNetworkAddress();

private:
    QByteArray secretPath(const QByteArray &rest = {}) const;
    QByteArray ownOrigin() const;

    std::unique_ptr<FakeService> service;
    std::unique_ptr<PhoneServer> server;
};

void TestPhoneServer::init()
{
    service = std::make_unique<FakeService>();
    server = std::make_unique<PhoneServer>(service.get());
    const PhoneAddress::Choice choice = PhoneAddress::choose();
    QVERIFY2(choice.address.isLoopback(), "tests listen on LARDERBOX_SEND_ADDRESS=127.0.0.1");
    QVERIFY2(server->listen(choice.address), qPrintable(server->errorString()));
}

void TestPhoneServer::cleanup()
{
    server.reset();
    service.reset();
}

QByteArray TestPhoneServer::secretPath(const QByteArray &rest) const
{
    return server->pageUrl().path(QUrl::FullyEncoded).toLatin1() + rest;
}

QByteArray TestPhoneServer::ownOrigin() const
{
    return "Origin: http://127.0.0.1:" + QByteArray::number(server->port());
}

void TestPhoneServer::servesThePageStateAndTicks()
{
    const QUrl url = server->pageUrl();
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
    // 128 bits as unpadded base64url.
    const QString secret = url.path().section(QLatin1Char('/'), 1, 1);
    QCOMPARE(secret.size(), 22);
    QCOMPARE(QByteArray::fromBase64(secret.toLatin1(), QByteArray::Base64UrlEncoding).size(), 16);

    const quint16 port = server->port();
    RawReply page = exchange(port, rawRequest("GET", secretPath(), port));
    QCOMPARE(page.status, 200);
    QCOMPARE(page.body(), QByteArrayLiteral("<!DOCTYPE html><title>list</title>"));
    QCOMPARE(page.header("Content-Type"), QByteArrayLiteral("text/html; charset=utf-8"));
    // The page may stay on the phone; its state and ticks never do.
    QCOMPARE(page.header("Cache-Control"), QByteArrayLiteral("private, max-age=43200"));
    QVERIFY(page.header("Content-Security-Policy").contains("connect-src 'self'"));
    QVERIFY(page.closed);

    RawReply state = exchange(port, rawRequest("GET", secretPath("state"), port));
    QCOMPARE(state.status, 200);
    QCOMPARE(state.header("Cache-Control"), QByteArrayLiteral("no-store"));
    QCOMPARE(state.body(), QByteArrayLiteral("{\"lines\":[]}"));

    const QByteArray ticks = "{\"ticks\":[]}";
    RawReply posted =
        exchange(port, rawRequest("POST", secretPath("ticks"), port,
                                  {ownOrigin(), "Content-Type: application/json"}, ticks));
    QCOMPARE(posted.status, 200);
    QCOMPARE(service->lastBody, ticks);
    // A body the service cannot read is a bad request, not a crash.
    RawReply bad =
        exchange(port, rawRequest("POST", secretPath("ticks"), port, {ownOrigin()}, "not json"));
    QCOMPARE(bad.status, 400);
    QCOMPARE(service->pages, 1);
    QCOMPARE(service->states, 1);
    QCOMPARE(service->posts, 2);
}

void TestPhoneServer::refusesWhatIsNotThePage_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path"); // "S" stands for the secret
    QTest::addColumn<QByteArray>("host"); // empty: the right one

    QTest::newRow("no secret") << QByteArray("GET") << QByteArray("/") << QByteArray();
    QTest::newRow("no secret, state") << QByteArray("GET") << QByteArray("/state") << QByteArray();
    QTest::newRow("wrong secret") << QByteArray("GET") << QByteArray("/AAAAAAAAAAAAAAAAAAAAAA/")
                                  << QByteArray();
    QTest::newRow("wrong secret, ticks")
        << QByteArray("POST") << QByteArray("/AAAAAAAAAAAAAAAAAAAAAA/ticks") << QByteArray();
    QTest::newRow("secret cut short") << QByteArray("GET") << QByteArray("/S-/") << QByteArray();
    QTest::newRow("secret with more") << QByteArray("GET") << QByteArray("/Sx/") << QByteArray();
    QTest::newRow("secret without slash") << QByteArray("GET") << QByteArray("/S") << QByteArray();
    QTest::newRow("double slash") << QByteArray("GET") << QByteArray("//S/") << QByteArray();
    QTest::newRow("unknown under secret")
        << QByteArray("GET") << QByteArray("/S/index.html") << QByteArray();
    QTest::newRow("state with slash")
        << QByteArray("GET") << QByteArray("/S/state/") << QByteArray();
    QTest::newRow("dot dot") << QByteArray("GET") << QByteArray("/S/../S/") << QByteArray();
    QTest::newRow("dot dot to a file")
        << QByteArray("GET") << QByteArray("/S/../../../etc/passwd") << QByteArray();
    QTest::newRow("encoded dot dot")
        << QByteArray("GET") << QByteArray("/S/%2e%2e/%2e%2e/etc/passwd") << QByteArray();
    QTest::newRow("encoded slash") << QByteArray("GET") << QByteArray("/S%2fstate") << QByteArray();
    QTest::newRow("encoded nul") << QByteArray("GET") << QByteArray("/S/%00") << QByteArray();
    QTest::newRow("backslash") << QByteArray("GET") << QByteArray("/S/..\\..\\x") << QByteArray();
    QTest::newRow("absolute file")
        << QByteArray("GET") << QByteArray("/etc/passwd") << QByteArray();
    QTest::newRow("resource path")
        << QByteArray("GET") << QByteArray("/S/:/shoppingpage/page.html") << QByteArray();
    QTest::newRow("ticks by GET") << QByteArray("GET") << QByteArray("/S/ticks") << QByteArray();
    QTest::newRow("page by POST") << QByteArray("POST") << QByteArray("/S/") << QByteArray();
    QTest::newRow("state by PUT") << QByteArray("PUT") << QByteArray("/S/state") << QByteArray();
    QTest::newRow("state by DELETE")
        << QByteArray("DELETE") << QByteArray("/S/state") << QByteArray();
    QTest::newRow("page by OPTIONS") << QByteArray("OPTIONS") << QByteArray("/S/") << QByteArray();
    QTest::newRow("page by HEAD") << QByteArray("HEAD") << QByteArray("/S/") << QByteArray();
    QTest::newRow("foreign host, right secret")
        << QByteArray("GET") << QByteArray("/S/") << QByteArray("attacker.example");
    QTest::newRow("own address, other port")
        << QByteArray("GET") << QByteArray("/S/") << QByteArray("127.0.0.1:1");
}

void TestPhoneServer::refusesWhatIsNotThePage()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, host);
    const QByteArray secret = secretPath().mid(1).chopped(1);
    QCOMPARE(secret.size(), 22);
    if (path.contains("S-"))
        path.replace("S-", secret.chopped(1));
    else
        path.replace(QByteArray("S"), secret);
    const quint16 port = server->port();

    const RawReply reply = exchange(port, rawRequest(method, path, port, {ownOrigin()}, {}, host));
    QCOMPARE(reply.status, 404);
    if (method != "HEAD")
        QCOMPARE(reply.body(), QByteArrayLiteral("Not Found\n"));
    // Every refusal looks like every other, so none tells a stranger he is
    // close.
    const RawReply unknown = exchange(port, rawRequest("GET", "/", port));
    if (method != "HEAD")
        QCOMPARE(reply.raw, unknown.raw);
    QCOMPARE(service->calls(), 0);
}

void TestPhoneServer::refusesForeignOrigins_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("what");
    QTest::addColumn<QByteArray>("origin"); // empty: none sent

    QTest::newRow("page from a foreign site")
        << QByteArray("GET") << QByteArray() << QByteArray("Origin: http://attacker.example");
    QTest::newRow("state from a foreign site") << QByteArray("GET") << QByteArray("state")
                                               << QByteArray("Origin: http://attacker.example");
    QTest::newRow("ticks from a foreign site") << QByteArray("POST") << QByteArray("ticks")
                                               << QByteArray("Origin: http://attacker.example");
    QTest::newRow("ticks from an opaque origin")
        << QByteArray("POST") << QByteArray("ticks") << QByteArray("Origin: null");
    QTest::newRow("ticks from the same host, other port")
        << QByteArray("POST") << QByteArray("ticks") << QByteArray("Origin: http://127.0.0.1:1");
    QTest::newRow("ticks over https")
        << QByteArray("POST") << QByteArray("ticks") << QByteArray("Origin: https://127.0.0.1:P");
    QTest::newRow("ticks without origin")
        << QByteArray("POST") << QByteArray("ticks") << QByteArray();
}

void TestPhoneServer::refusesForeignOrigins()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, what);
    QFETCH(QByteArray, origin);
    const quint16 port = server->port();
    origin.replace(":P", ":" + QByteArray::number(port));
    QList<QByteArray> headers;
    if (!origin.isEmpty())
        headers << origin;
    const RawReply reply = exchange(
        port, rawRequest(method, secretPath(what), port, headers, method == "POST" ? "{}" : ""));
    QCOMPARE(reply.status, 403);
    QCOMPARE(service->calls(), 0);
}

void TestPhoneServer::refusesAnUpgrade_data()
{
    QTest::addColumn<QByteArray>("what");
    QTest::newRow("no secret") << QByteArray("/");
    QTest::newRow("with the secret") << QByteArray("S");
}

// The module offers a WebSocket upgrade to a server of its own and, with no
// one taking it, passes the request on; nothing here speaks WebSocket, so an
// upgrade is an unknown request like any other.
void TestPhoneServer::refusesAnUpgrade()
{
    QFETCH(QByteArray, what);
    const quint16 port = server->port();
    const QByteArray path = what == "S" ? secretPath() : what;
    const RawReply reply = exchange(
        port,
        rawRequest("GET", path, port,
                   {"Connection: Upgrade", "Upgrade: websocket", "Sec-WebSocket-Version: 13",
                    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==", ownOrigin()}),
        GuardedTcpServer::RequestTimeoutMs + 2000);
    QCOMPARE(reply.status, 404);
    QVERIFY(reply.closed);
    QCOMPARE(service->calls(), 0);
}

void TestPhoneServer::refusesABodyOver16KiB()
{
    const quint16 port = server->port();
    const QByteArray body =
        "{\"ticks\":\"" + QByteArray(int(PhoneServer::MaxBodyBytes), 'x') + "\"}";
    const RawReply reply =
        exchange(port, rawRequest("POST", secretPath("ticks"), port, {ownOrigin()}, body));
    QCOMPARE(reply.status, 413);
    QCOMPARE(service->calls(), 0);

    // Just under the bound is taken.
    const QByteArray fits = "{" + QByteArray(int(PhoneServer::MaxBodyBytes) - 2, ' ') + "}";
    const RawReply taken =
        exchange(port, rawRequest("POST", secretPath("ticks"), port, {ownOrigin()}, fits));
    QCOMPARE(taken.status, 200);
    QCOMPARE(service->posts, 1);
}

void TestPhoneServer::dropsAMegabyteBodyAtOnce()
{
    const quint16 port = server->port();
    QSignalSpy refused(server.get(), &PhoneServer::refused);
    const QByteArray body(1024 * 1024, 'x');
    const RawReply reply =
        exchange(port, rawRequest("POST", secretPath("ticks"), port, {ownOrigin()}, body));
    // Dropped as the bytes pass the bound, not after the request timeout.
    QVERIFY(reply.closed);
    QCOMPARE(reply.status, 0);
    QVERIFY2(reply.elapsedMs < GuardedTcpServer::RequestTimeoutMs,
             qPrintable(QString::number(reply.elapsedMs)));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(service->calls(), 0);
    // And the server goes on serving.
    QCOMPARE(exchange(port, rawRequest("GET", secretPath("state"), port)).status, 200);
}

void TestPhoneServer::dropsASlowHeader_data()
{
    QTest::addColumn<bool>("drip");
    QTest::newRow("header never ends") << false;
    QTest::newRow("a byte at a time") << true;
}

void TestPhoneServer::dropsASlowHeader()
{
    QFETCH(bool, drip);
    const quint16 port = server->port();
    QSignalSpy refused(server.get(), &PhoneServer::refused);
    // Started first: the server's clock starts when it accepts, later.
    QElapsedTimer timer;
    timer.start();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
    const QByteArray request = rawRequest("GET", secretPath(), port, {"X-Slow: 1"});
    // All but the blank line that ends the header.
    socket.write(request.chopped(2));
    if (drip) {
        // Still sending, never finishing.
        for (int i = 0; i < 30 && socket.state() == QAbstractSocket::ConnectedState; ++i) {
            QTest::qWait(150);
            socket.write("X-More: 1\r\n");
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 6000);
    const qint64 elapsed = timer.elapsed();
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(elapsed >= GuardedTcpServer::RequestTimeoutMs * 95 / 100 &&
                 elapsed < GuardedTcpServer::RequestTimeoutMs + 1500,
             qPrintable(QString::number(elapsed)));
    QVERIFY(!socket.readAll().startsWith("HTTP/"));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(service->calls(), 0);
}

void TestPhoneServer::takesAFewConnectionsAtATime()
{
    const quint16 port = server->port();
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < GuardedTcpServer::MaxConnections; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        QTRY_COMPARE(idle.back()->state(), QAbstractSocket::ConnectedState);
    }
    // One more waits in the system's queue: the server takes none of it.
    QTcpSocket extra;
    extra.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    extra.write(rawRequest("GET", secretPath("state"), port));
    QTest::qWait(500);
    QVERIFY(extra.readAll().isEmpty());
    QCOMPARE(service->calls(), 0);

    // Once one of the others goes, it is answered.
    idle.front()->abort();
    QByteArray answer;
    QTRY_VERIFY_WITH_TIMEOUT((answer += extra.readAll()).contains("\r\n\r\n"), 3000);
    QVERIFY(answer.startsWith("HTTP/1.1 200"));
    QCOMPARE(service->states, 1);
    // The idle ones still count: their time runs out as any slow request's.
    QSignalSpy refused(server.get(), &PhoneServer::refused);
    QTRY_COMPARE_WITH_TIMEOUT(refused.count(), GuardedTcpServer::MaxConnections - 1,
                              GuardedTcpServer::RequestTimeoutMs + 2000);
}

void TestPhoneServer::forgetsTheOldSecret()
{
    const quint16 port = server->port();
    const QByteArray old = secretPath();
    QCOMPARE(exchange(port, rawRequest("GET", old, port)).status, 200);
    server->renewSecret();
    QVERIFY(secretPath() != old);
    QCOMPARE(exchange(port, rawRequest("GET", old, port)).status, 404);
    QCOMPARE(exchange(port, rawRequest("GET", old + "state", port)).status, 404);
    QCOMPARE(exchange(port, rawRequest("POST", old + "ticks", port, {ownOrigin()}, "{}")).status,
             404);
    QCOMPARE(exchange(port, rawRequest("GET", secretPath(), port)).status, 200);
    QCOMPARE(service->calls(), 2);
}

void TestPhoneServer::closesAndComesBackOnTheSamePortAndSecret()
{
    const QUrl before = server->pageUrl();
    const quint16 port = server->port();
    QSignalSpy listening(server.get(), &PhoneServer::listeningChanged);
    server->close();
    QVERIFY(!server->isListening());
    QVERIFY(server->pageUrl().isEmpty());
    QCOMPARE(listening.count(), 1);
    QCOMPARE(listening.at(0).at(0).toBool(), false);
    QVERIFY(!exchange(port, rawRequest("GET", before.path().toLatin1(), port), 1000).connected);

    QVERIFY(server->listen(QHostAddress(QHostAddress::LocalHost)));
    // The page already on the phone finds the server where it was.
    QCOMPARE(server->pageUrl(), before);
    QCOMPARE(exchange(port, rawRequest("GET", before.path().toLatin1(), port)).status, 200);
}

void TestPhoneServer::neverListensOnAPublicAddress()
{
    server->close();
    // Judged before any socket is made: nothing is bound to these.
    for (const char *address : {"8.8.8.8", "0.0.0.0", "::", "203.0.113.7", "2001:db8::1"}) {
        QVERIFY2(!server->listen(QHostAddress(QLatin1String(address))), address);
        QVERIFY(!server->isListening());
        QVERIFY(server->errorString().contains(QLatin1String("public")));
    }
}

void TestPhoneServer::choosesAHomeNetworkAddress_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QString>("expected"); // empty: none, with a reason

    const QStringList mixed{"203.0.113.5", "fe80::1", "169.254.10.2", "192.168.1.7"};
    QTest::newRow("RFC 1918 before link-local") << QByteArray() << mixed << "192.168.1.7";
    QTest::newRow("10/8") << QByteArray() << QStringList{"8.8.4.4", "10.1.2.3"} << "10.1.2.3";
    QTest::newRow("172.16/12 and not 172.15")
        << QByteArray() << QStringList{"172.15.0.1", "172.32.0.1", "172.31.9.9"} << "172.31.9.9";
    QTest::newRow("link-local when nothing else")
        << QByteArray() << QStringList{"203.0.113.5", "169.254.10.2"} << "169.254.10.2";
    QTest::newRow("v4-mapped") << QByteArray() << QStringList{"::ffff:192.168.0.9"}
                               << "192.168.0.9";
    QTest::newRow("only public") << QByteArray() << QStringList{"203.0.113.5", "2001:db8::2"}
                                 << QString();
    QTest::newRow("nothing at all") << QByteArray() << QStringList{} << QString();
    QTest::newRow("set to loopback") << QByteArray("127.0.0.1") << mixed << "127.0.0.1";
    QTest::newRow("set to IPv6 loopback") << QByteArray("::1") << mixed << "::1";
    QTest::newRow("set to a private one") << QByteArray("10.9.8.7") << mixed << "10.9.8.7";
    QTest::newRow("set to a public one") << QByteArray("8.8.8.8") << mixed << QString();
    QTest::newRow("set to any") << QByteArray("0.0.0.0") << mixed << QString();
    QTest::newRow("set to garbage") << QByteArray("my-computer") << mixed << QString();
}

void TestPhoneServer::choosesAHomeNetworkAddress()
{
    QFETCH(QByteArray, environment);
    QFETCH(QStringList, candidates);
    QFETCH(QString, expected);
    QList<QHostAddress> addresses;
    for (const QString &candidate : candidates)
        addresses << QHostAddress(candidate);
    const PhoneAddress::Choice choice = PhoneAddress::choose(environment, addresses);
    if (expected.isEmpty()) {
        QVERIFY(choice.address.isNull());
        QVERIFY(!choice.error.isEmpty());
    } else {
        QCOMPARE(choice.address, QHostAddress(expected));
        QVERIFY(choice.error.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestPhoneServer)
#include "tst_phoneserver.moc"
