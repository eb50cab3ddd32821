// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The phone server attacked on loopback: every refusal by a real request.

#include "core/phone/phoneaddress.h"
#include "core/phone/phoneserver.h"
#include "core/phone/phoneservice.h"
#include "core/phone/requestguard.h"
#include "phone/phoneclient.h"

#include "core/phone/keptpageaddress.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The phone library's own zlib, to read what it compressed.
#include <zlib.h>

#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Counts what reached it, so a refusal can be shown to have served nothing.
class FakeService : public PhoneService
{
public:
    // Counted before the answer is built, so a test can tell a page built afresh from one the
    // server kept. pageBody is read at the moment of the call, which lets a test change the list
    // between two requests.
    QByteArray page() override
    {
        ++pages;
        return pageBody;
    }
    QByteArray state() override
    {
        ++states;
        return QByteArrayLiteral("{\"lines\":[]}");
    }
    // Stands in for the service's judgement of a body: one that opens with a brace is taken,
    // anything else gets an empty array back, which the server turns into a 400. The count and
    // lastBody change in both cases, so an unreadable post still counts as one that reached the
    // service.
    QByteArray postTicks(const QByteArray &body) override
    {
        ++posts;
        lastBody = body;
        return body.startsWith('{') ? QByteArrayLiteral("{\"accepted\":[]}") : QByteArray();
    }
    // Zero here proves that a refusal was decided before the service was asked for anything,
    // whichever of the three calls the request was aiming at.
    int calls() const { return pages + states + posts; }

    QByteArray pageBody = QByteArrayLiteral("<!DOCTYPE html><title>list</title>");
    int pages = 0;
    int states = 0;
    int posts = 0;
    QByteArray lastBody;
};

// What a browser makes of a gzip body; empty when it is not one.
QByteArray gunzip(const QByteArray &data)
{
    z_stream stream{};
    // 15 is zlib's largest window, and the 16 added to it makes inflate accept a gzip wrapper
    // alone; a bare zlib or deflate stream is an error and ends in an empty result.
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return {};
    QByteArray out;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    // zlib declares its input pointer without const, though inflate does not write through it; the
    // cast is for the type only.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    int result = Z_OK;
    // Z_OK means that inflate made progress and may have more to give, so each pass offers it the
    // whole chunk again. A stream cut short ends the loop as well: with no input left and nothing
    // more to write, inflate returns Z_BUF_ERROR.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        // avail_out is the room left over, so the difference is what this pass wrote: with 65,000
        // of the 65,536 bytes still free, 536 are appended.
        out.append(chunk.constData(), chunk.size() - qsizetype(stream.avail_out));
    }
    inflateEnd(&stream);
    // Z_STREAM_END comes after the gzip trailer's checksum and length have matched. Bytes left
    // over behind the trailer fail too, so a body with something stuck to its end does not pass
    // for a good one.
    return result == Z_STREAM_END && stream.avail_in == 0 ? out : QByteArray();
}

// Short limits, so that a test sees each of them act in a moment.
GuardedTcpServer::Timeouts shortTimeouts()
{
    GuardedTcpServer::Timeouts timeouts;
    // requestLineMs has to stay well under headerMs: dropsASlowRequest tells the two limits apart
    // by the time that passed, and with the two close together it could not say which one closed
    // the connection.
    timeouts.requestLineMs = 200;
    timeouts.floorBytesPerSecond = 512;
    timeouts.headerMs = 1000;
    return timeouts;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each of its data rows, so every
// row starts with a new server, a new secret and counters at zero. A slot named with _data fills
// the table for the slot of the same name without it.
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
    void dropsASlowRequest_data();
    void dropsASlowRequest();
    void tellsAClientThatAsksToSendItsBody();
    void idleConnectionsHoldNoPlace();
    void dripsByTheHundredDoNotStallThePhone();
    void crowdedOutIsTheLongestWaiting();
    void compressesForAPhoneThatTakesGzip_data();
    void compressesForAPhoneThatTakesGzip();
    void neverCompressesARefusal();
    void anOldSecretReachesNothingNew();
    void anOldAddressGetsItsOwnPageBackInWords();
    void onlyTheLastFewOldPagesAreKept();
    void closesAndComesBackOnTheSamePortAndSecret();
    void neverListensOnAPublicAddress();
    void choosesAHomeNetworkAddress_data();
    void choosesAHomeNetworkAddress();
    void ordersTheCandidates_data();
    void ordersTheCandidates();
    void findsTheDefaultRoute_data();
    void findsTheDefaultRoute();
    void anOldPageSaysWhyItIsGone_data();
    void anOldPageSaysWhyItIsGone();
    void takesItsSecretAndPortAgainAfterARestart();
    void restoresOnlyASecretItCouldHaveMade_data();
    void restoresOnlyASecretItCouldHaveMade();
    void prefersTheInterfaceChosenLast_data();
    void prefersTheInterfaceChosenLast();
    void keepsThePageAddressForTheOwnerAlone();
    void refusesAKeptAddressOthersCouldReach_data();
    void refusesAKeptAddressOthersCouldReach();

private:
    QByteArray secretPath(const QByteArray &rest = {}) const;
    QByteArray ownOrigin() const;

    // Declared before the server, and so destroyed after it: the server is given a bare pointer to
    // the service and must not outlive it.
    std::unique_ptr<FakeService> service;
    std::unique_ptr<PhoneServer> server;
};

// A failed check here keeps Qt Test from running the test function itself, so no test goes on with
// a server that does not listen. The port is not chosen here; tests ask the server for it.
void TestPhoneServer::init()
{
    service = std::make_unique<FakeService>();
    server = std::make_unique<PhoneServer>(service.get());
    const PhoneAddress::Choice choice = PhoneAddress::choose();
    // Stops a run without the environment setting before anything is bound to an address of the
    // real network.
    QVERIFY2(choice.address.isLoopback(), "tests listen on LARDERBOX_SEND_ADDRESS=127.0.0.1");
    QString error;
    QVERIFY2(server->listen(choice.address, &error), qPrintable(error));
}

void TestPhoneServer::cleanup()
{
    // The server goes first, as it holds a pointer to the service.
    server.reset();
    service.reset();
}

// The page's path ends in a slash, so "state" as the rest gives "/<secret>/state". The path is
// read from the server on each call: after renewSecret() it is the new one, and while the server
// is closed the page's URL is empty. A test that needs an old path must copy it beforehand.
QByteArray TestPhoneServer::secretPath(const QByteArray &rest) const
{
    return server->pageUrl().path(QUrl::FullyEncoded).toLatin1() + rest;
}

// A whole header line without its line end, which rawRequest() adds. The port belongs to an
// origin, so the same host with another port is a foreign one.
QByteArray TestPhoneServer::ownOrigin() const
{
    return "Origin: http://127.0.0.1:" + QByteArray::number(server->port());
}

// The one walk through everything the server does serve. The tests of refusals lean on it: a 404
// or 403 there means something because the same path is shown to work here.
void TestPhoneServer::servesThePageStateAndTicks()
{
    const QUrl url = server->pageUrl();
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
    // 128 bits as unpadded base64url.
    const QString secret = url.path().section(QLatin1Char('/'), 1, 1);
    QCOMPARE(secret.size(), 22);
    // 22 characters of 6 bits carry 132, four more than 16 bytes fill; 21 would carry 126 and fall
    // short.
    QCOMPARE(QByteArray::fromBase64(secret.toLatin1(), QByteArray::Base64UrlEncoding).size(), 16);

    const quint16 port = server->port();
    // Sent without an Origin header, as a browser does when an address is opened by hand; for a
    // GET that is enough, for a POST it is not, as refusesForeignOrigins() shows.
    RawReply page = exchange(port, rawRequest("GET", secretPath(), port));
    QCOMPARE(page.status, 200);
    QCOMPARE(page.body(), QByteArrayLiteral("<!DOCTYPE html><title>list</title>"));
    QCOMPARE(page.header("Content-Type"), QByteArrayLiteral("text/html; charset=utf-8"));
    // The page may stay on the phone; its state and ticks never do.
    QCOMPARE(page.header("Cache-Control"), QByteArrayLiteral("private, max-age=43200"));
    QVERIFY(page.header("Content-Security-Policy").contains("connect-src 'self'"));
    // One request to a connection: exchange() reads until the server closes, so a connection kept
    // open would cost each test its full five seconds.
    QVERIFY(page.closed);

    RawReply state = exchange(port, rawRequest("GET", secretPath("state"), port));
    QCOMPARE(state.status, 200);
    QCOMPARE(state.header("Cache-Control"), QByteArrayLiteral("no-store"));
    QCOMPARE(state.body(), QByteArrayLiteral("{\"lines\":[]}"));

    const QByteArray ticks = "{\"ticks\":[]}";
    RawReply posted =
        exchange(port, rawRequest("POST", secretPath("ticks"), port,
                                  {ownOrigin(), "Content-Type: application/json"}, ticks));
    // Both halves matter: the status says that the service's answer was passed on, lastBody that
    // the bytes arrived unchanged.
    QCOMPARE(posted.status, 200);
    QCOMPARE(service->lastBody, ticks);
    // A body the service cannot read is a bad request, not a crash.
    RawReply bad =
        exchange(port, rawRequest("POST", secretPath("ticks"), port, {ownOrigin()}, "not json"));
    QCOMPARE(bad.status, 400);
    // The unreadable post is among the two: its 400 comes from the service's empty answer, not
    // from a check made before it.
    QCOMPARE(service->pages, 1);
    QCOMPARE(service->states, 1);
    QCOMPARE(service->posts, 2);
}

// Each row is wrong in the secret, the path, the method or the host, and all of them must end in
// the same 404. The last two rows have a perfect path and method, so the Host header alone decides
// them.
void TestPhoneServer::refusesWhatIsNotThePage_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path"); // "S" stands for the secret
    QTest::addColumn<QByteArray>("host"); // empty: the right one

    QTest::newRow("no secret") << QByteArray("GET") << QByteArray("/") << QByteArray();
    QTest::newRow("no secret, state") << QByteArray("GET") << QByteArray("/state") << QByteArray();
    // As long as a real secret, so a check of the length alone would let it through.
    QTest::newRow("wrong secret") << QByteArray("GET") << QByteArray("/AAAAAAAAAAAAAAAAAAAAAA/")
                                  << QByteArray();
    QTest::newRow("wrong secret, ticks")
        << QByteArray("POST") << QByteArray("/AAAAAAAAAAAAAAAAAAAAAA/ticks") << QByteArray();
    // The dash means the secret without its last character: 21 of its 22, between the same
    // slashes.
    QTest::newRow("secret cut short") << QByteArray("GET") << QByteArray("/S-/") << QByteArray();
    QTest::newRow("secret with more") << QByteArray("GET") << QByteArray("/Sx/") << QByteArray();
    QTest::newRow("secret without slash") << QByteArray("GET") << QByteArray("/S") << QByteArray();
    QTest::newRow("double slash") << QByteArray("GET") << QByteArray("//S/") << QByteArray();
    QTest::newRow("unknown under secret")
        << QByteArray("GET") << QByteArray("/S/index.html") << QByteArray();
    QTest::newRow("state with slash")
        << QByteArray("GET") << QByteArray("/S/state/") << QByteArray();
    // Tidied up, this path would be the page itself; it is refused because the server must compare
    // it as it came.
    QTest::newRow("dot dot") << QByteArray("GET") << QByteArray("/S/../S/") << QByteArray();
    QTest::newRow("dot dot to a file")
        << QByteArray("GET") << QByteArray("/S/../../../etc/passwd") << QByteArray();
    QTest::newRow("encoded dot dot")
        << QByteArray("GET") << QByteArray("/S/%2e%2e/%2e%2e/etc/passwd") << QByteArray();
    // Decoded, this would be the path of the state, so it shows that an encoded slash does not
    // count as a separator.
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
    // "/<secret>/" without its first and last character leaves the bare secret.
    const QByteArray secret = secretPath().mid(1).chopped(1);
    QCOMPARE(secret.size(), 22);
    // The cut-short marker has to be looked for first: the plain replacement would also hit its S
    // and leave the whole secret with a dash behind it. The plain one replaces each S in the path,
    // so "/S/../S/" gets the secret twice.
    if (path.contains("S-"))
        path.replace("S-", secret.chopped(1));
    else
        path.replace(QByteArray("S"), secret);
    const quint16 port = server->port();

    // Our own Origin goes with every row, because a POST without one is refused with 403 and the
    // row would then test something else.
    const RawReply reply = exchange(port, rawRequest(method, path, port, {ownOrigin()}, {}, host));
    QCOMPARE(reply.status, 404);
    // An answer to HEAD carries no body, so for that row there is only the status to check, here
    // and in the comparison below.
    if (method != "HEAD")
        QCOMPARE(reply.body(), QByteArrayLiteral("Not Found\n"));
    // Every refusal looks like every other, so none tells a stranger he is
    // close.
    const RawReply unknown = exchange(port, rawRequest("GET", "/", port));
    // Compared byte for byte, header lines included: a header that only some refusals carry would
    // tell them apart as well as a different body.
    if (method != "HEAD")
        QCOMPARE(reply.raw, unknown.raw);
    QCOMPARE(service->calls(), 0);
}

// The secret is right in all of these rows, so what they are refused for is the Origin header,
// with 403 rather than the 404 a stranger to the secret gets.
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
    // Browsers send the word null for pages without an origin of their own, such as sandboxed
    // frames. It is a value like any other here and must not be read as a missing header.
    QTest::newRow("ticks from an opaque origin")
        << QByteArray("POST") << QByteArray("ticks") << QByteArray("Origin: null");
    QTest::newRow("ticks from the same host, other port")
        << QByteArray("POST") << QByteArray("ticks") << QByteArray("Origin: http://127.0.0.1:1");
    // The P is filled in with the real port by the test, since it is not known until the server
    // listens. Host and port are then right, and the scheme alone makes the origin foreign.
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
    // The colon is part of what is looked for, so that no other capital P could be hit. Rows
    // without the mark stay as they are.
    origin.replace(":P", ":" + QByteArray::number(port));
    QList<QByteArray> headers;
    if (!origin.isEmpty())
        headers << origin;
    // The POST rows carry a body the service would take; with another, a 400 could come in place
    // of the refusal that is being tested.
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
    // In this table S is the whole path and not a mark within one, so it is compared rather than
    // replaced.
    const QByteArray path = what == "S" ? secretPath() : what;
    // The handshake headers are all there, and so is our own origin, so nothing but the wish to
    // upgrade sets the row with the secret apart from a request for the page, which would get a
    // 200.
    const RawReply reply = exchange(
        port, rawRequest("GET", path, port,
                         {"Connection: Upgrade", "Upgrade: websocket", "Sec-WebSocket-Version: 13",
                          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==", ownOrigin()}));
    QCOMPARE(reply.status, 404);
    // An upgraded connection would stay open; this one must be closed like that of any other
    // refusal.
    QVERIFY(reply.closed);
    QCOMPARE(service->calls(), 0);
}

void TestPhoneServer::refusesABodyOver16KiB()
{
    const quint16 port = server->port();
    // The wrapping adds 10 characters before the filler and 2 after it, so the body is
    // MaxBodyBytes + 12 long. That little over the bound is still read and answered with 413;
    // dropsAMegabyteBodyAtOnce() shows what happens far beyond it.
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
    // The spy must exist before the request is made, as it records only what is emitted after
    // that.
    QSignalSpy refused(server.get(), &PhoneServer::refused);
    const QByteArray body(1024 * 1024, 'x');
    const RawReply reply =
        exchange(port, rawRequest("POST", secretPath("ticks"), port, {ownOrigin()}, body));
    // Dropped as the bytes pass the bound, not after the request timeout.
    QVERIFY(reply.closed);
    // The connection is cut with no answer at all, unlike the 413 for a body slightly too long.
    // exchange() sends in pieces of 64 KiB and stops once the connection has gone, so most of the
    // megabyte may never be sent.
    QCOMPARE(reply.status, 0);
    // The server still has its default limits here, so these are the ones to measure against: a
    // drop that took as long as requestLineMs could be the work of the clock and not of the size.
    QVERIFY2(reply.elapsedMs < GuardedTcpServer::Timeouts().requestLineMs,
             qPrintable(QString::number(reply.elapsedMs)));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(service->calls(), 0);
    // And the server goes on serving.
    QCOMPARE(exchange(port, rawRequest("GET", secretPath("state"), port)).status, 200);
}

// Each row is a way to be slow: silence, a request line that never ends, headers that stop,
// headers that trickle, and headers that come fast enough but go on for ever.
void TestPhoneServer::dropsASlowRequest_data()
{
    QTest::addColumn<QByteArray>("first");  // sent at once; "R": the request but its blank line
    QTest::addColumn<QByteArray>("drip");   // then sent every 50 ms
    QTest::addColumn<bool>("byHeaderTime"); // dropped at the header time, else at a check

    QTest::newRow("nothing at all") << QByteArray() << QByteArray() << false;
    QTest::newRow("a byte at a time, no request line")
        << QByteArray("G") << QByteArray("E") << false;
    // The request line has come in full, so the limit for it is met; after that nothing more is
    // sent, and the connection falls below the floor.
    QTest::newRow("header never ends") << QByteArray("R") << QByteArray() << false;
    // The drip is 11 bytes every 50 ms, 220 a second, which is under the floor of 512. The last
    // row drips 120 bytes, 2,400 a second.
    QTest::newRow("header lines under the floor")
        << QByteArray("R") << QByteArray("X-More: 1\r\n") << false;
    // 120 bytes every 50 ms, or even every 200, is over the floor: only the
    // header time stops it.
    QTest::newRow("header lines over the floor, never ending")
        << QByteArray("R") << "X-More: " + QByteArray(110, 'x') + "\r\n"
        << true;
}

// A stranger that sends slowly is closed by the first limit it breaks; the
// last of them, the header time, holds whatever it sends.
void TestPhoneServer::dropsASlowRequest()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, drip);
    QFETCH(bool, byHeaderTime);
    const GuardedTcpServer::Timeouts timeouts = shortTimeouts();
    // Set before the connection is made: idleConnectionsHoldNoPlace() shows that new limits leave
    // connections already open to their old ones.
    server->setTimeouts(timeouts);
    const quint16 port = server->port();
    QSignalSpy refused(server.get(), &PhoneServer::refused);
    // Started first: the server's clock starts when it accepts, later.
    QElapsedTimer timer;
    timer.start();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
    // rawRequest() ends with the blank line that closes the headers; without its two bytes the
    // server has a complete request line and headers that are still open.
    if (first == "R")
        first = rawRequest("GET", secretPath(), port, {"X-Slow: 1"}).chopped(2);
    socket.write(first);
    QTimer dripping;
    // The drip runs while the wait below turns the event loop. The server may close between two
    // ticks, hence the look at the state before each write.
    connect(&dripping, &QTimer::timeout, this, [&socket, &drip] {
        if (!drip.isEmpty() && socket.state() == QAbstractSocket::ConnectedState)
            socket.write(drip);
    });
    dripping.start(50);
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState,
                              timeouts.headerMs + 3000);
    // Taken at once, before the checks. With the short limits, the header time must show as 950 to
    // 2,500 ms, and the other limits as 190 to 1,000 ms, so the two ranges cannot both hold except
    // just below 1,000.
    const qint64 elapsed = timer.elapsed();
    dripping.stop();
    // A coarse timer may fire up to 5 % early.
    if (byHeaderTime)
        QVERIFY2(elapsed >= timeouts.headerMs * 95 / 100 && elapsed < timeouts.headerMs + 1500,
                 qPrintable(QString::number(elapsed)));
    else
        QVERIFY2(elapsed >= timeouts.requestLineMs * 95 / 100 && elapsed < timeouts.headerMs,
                 qPrintable(QString::number(elapsed)));
    // A slow client gets no status line, not even an error: the connection simply ends.
    QVERIFY(!socket.readAll().startsWith("HTTP/"));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(service->calls(), 0);
}

// A client that sends "Expect: 100-continue" waits for word before its
// body; without it, the body would come only after the client's own wait.
void TestPhoneServer::tellsAClientThatAsksToSendItsBody()
{
    server->setTimeouts(shortTimeouts());
    const quint16 port = server->port();
    const QByteArray body = "{\"ticks\":[]}";
    const QByteArray request =
        rawRequest("POST", secretPath("ticks"), port, {ownOrigin(), "Expect: 100-continue"}, body);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
    // rawRequest() puts the body last, so cutting off its length leaves the headers with their
    // blank line. Content-Length already announces the 12 bytes that are held back.
    socket.write(request.chopped(body.size()));
    QByteArray reply;
    // The macro evaluates this again and again until it holds, so what has arrived is appended to
    // the reply each time; with a plain readAll() an answer that came in two pieces would never
    // match.
    QTRY_VERIFY((reply += socket.readAll()).startsWith("HTTP/1.1 100 Continue\r\n\r\n"));
    socket.write(body);
    // The buffer still begins with the interim answer, so the final status is looked for anywhere
    // in it.
    QTRY_VERIFY((reply += socket.readAll()).contains("HTTP/1.1 200"));
    QCOMPARE(service->lastBody, body);
}

// Connections that send nothing wait for their own request only: the
// phone's is answered at once, whatever the number of answers at a time.
void TestPhoneServer::idleConnectionsHoldNoPlace()
{
    const quint16 port = server->port();
    QSignalSpy refused(server.get(), &PhoneServer::refused);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // More connections than the server answers at a time: if a silent one took up a place, there
    // would be none left for the request below.
    for (int i = 0; i < GuardedTcpServer::MaxAnswering + 4; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        QTRY_COMPARE(idle.back()->state(), QAbstractSocket::ConnectedState);
    }
    const RawReply reply = exchange(port, rawRequest("GET", secretPath("state"), port));
    QCOMPARE(reply.status, 200);
    // Less than requestLineMs means that the answer did not have to wait for an idle connection to
    // time out and make room. The default limits are still in force at this point.
    QVERIFY2(reply.elapsedMs < GuardedTcpServer::Timeouts().requestLineMs,
             qPrintable(QString::number(reply.elapsedMs)));
    // None had to go for it.
    QCOMPARE(refused.count(), 0);
    for (const auto &socket : idle)
        QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
    // And each still goes when its own time is up.
    server->setTimeouts(shortTimeouts());
    // This one is accepted under the short limits and, sending nothing, goes after about 200 ms.
    // The idle ones came under the long limits and are still there, which is why one refusal is
    // counted and not many.
    QTcpSocket late;
    late.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    QTRY_COMPARE_WITH_TIMEOUT(late.state(), QAbstractSocket::UnconnectedState, 3000);
    QCOMPARE(refused.count(), 1);
}

// 200 strangers dripping a byte every 100 ms, with limits long enough that
// none is closed meanwhile: the phone's request is still answered within a
// second.
void TestPhoneServer::dripsByTheHundredDoNotStallThePhone()
{
    // The floor keeps its default. One request line takes up to a minute under these limits, far
    // more than the test needs, so a dripper that goes would have gone for another reason.
    GuardedTcpServer::Timeouts patient;
    patient.requestLineMs = 60000;
    patient.headerMs = 120000;
    server->setTimeouts(patient);
    const quint16 port = server->port();
    QSignalSpy refused(server.get(), &PhoneServer::refused);
    // Together with the phone's own connection this must fit within MaxOpen; beyond it the longest
    // waiting would be closed and both counts below would fail.
    constexpr int Drippers = 200;
    std::vector<std::unique_ptr<QTcpSocket>> drippers;
    for (int i = 0; i < Drippers; ++i) {
        drippers.push_back(std::make_unique<QTcpSocket>());
        drippers.back()->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        QTRY_COMPARE(drippers.back()->state(), QAbstractSocket::ConnectedState);
        drippers.back()->write("G");
    }
    QTimer drip;
    // Ten rounds a second over 200 sockets are 2,000 single bytes a second, all of them handled by
    // the thread that also has to answer the phone. The timer is declared after the sockets and so
    // is gone before them.
    connect(&drip, &QTimer::timeout, this, [&drippers] {
        for (const auto &socket : drippers)
            socket->write("E");
    });
    drip.start(100);

    const RawReply reply = exchange(port, rawRequest("GET", secretPath("state"), port));
    QCOMPARE(reply.status, 200);
    QVERIFY2(reply.elapsedMs < 1000, qPrintable(QString::number(reply.elapsedMs)));
    QCOMPARE(refused.count(), 0);
    // Counted as well as the refusals, so that a connection lost in some other way than by a
    // refusal would show too.
    int holding = 0;
    for (const auto &socket : drippers)
        holding += socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    QCOMPARE(holding, Drippers);
}

// Past the bound on connections, the one that has waited longest for its
// request goes, not the newcomer: a crowd cannot keep the phone out.
void TestPhoneServer::crowdedOutIsTheLongestWaiting()
{
    const quint16 port = server->port();
    QSignalSpy refused(server.get(), &PhoneServer::refused);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // Fills the server exactly to its bound, which must not cost anyone a place yet; the request
    // after the loop is the one too many. All this has to fit within the default requestLineMs, or
    // the clock would close idle connections as well.
    for (int i = 0; i < GuardedTcpServer::MaxOpen; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        QTRY_COMPARE(idle.back()->state(), QAbstractSocket::ConnectedState);
        // The system hands them over in the order they came.
        idle.back()->write("G");
    }
    QCOMPARE(refused.count(), 0);
    const RawReply reply = exchange(port, rawRequest("GET", secretPath("state"), port));
    QCOMPARE(reply.status, 200);
    // The server has closed its end, but this socket learns of it only when the event loop turns,
    // so the check is repeated until it holds.
    QTRY_COMPARE(idle.front()->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(refused.count(), 1);
    // From the second on: exactly one had to go, and it was the oldest.
    for (std::size_t i = 1; i < idle.size(); ++i)
        QCOMPARE(idle.at(i)->state(), QAbstractSocket::ConnectedState);
}

void TestPhoneServer::compressesForAPhoneThatTakesGzip_data()
{
    QTest::addColumn<QByteArray>("header"); // empty: no Accept-Encoding at all
    QTest::addColumn<bool>("gzip");

    QTest::newRow("a phone's browser") << QByteArray("gzip, deflate, br") << true;
    QTest::newRow("weighted") << QByteArray("br;q=1.0, gzip;q=0.8, *;q=0.1") << true;
    QTest::newRow("capitals and blanks") << QByteArray("  GZIP ; Q=0.5") << true;
    // HTTP has x-gzip count as the same coding as gzip.
    QTest::newRow("old name") << QByteArray("x-gzip") << true;
    QTest::newRow("anything") << QByteArray("*") << true;
    // A coding named with weight 0 is refused even though the star takes anything: the star speaks
    // only for codings that are not named.
    QTest::newRow("gzip refused") << QByteArray("gzip;q=0, *") << false;
    QTest::newRow("gzip refused, zero written out") << QByteArray("gzip;q=0.000") << false;
    QTest::newRow("anything but nothing") << QByteArray("*;q=0") << false;
    QTest::newRow("identity only") << QByteArray("identity") << false;
    QTest::newRow("other codings only") << QByteArray("br, deflate") << false;
    // A weight that is no number counts as a refusal. Sending the page plain is right for any
    // client, while gzip to one that cannot read it is not.
    QTest::newRow("a bad weight") << QByteArray("gzip;q=much") << false;
    QTest::newRow("none said") << QByteArray() << false;
}

void TestPhoneServer::compressesForAPhoneThatTakesGzip()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, gzip);
    // A page of 1,000 lines, repetitive as real ones are.
    QByteArray page = "<!DOCTYPE html><body data-list-id=\"x\">";
    for (int i = 0; i < 1000; ++i)
        page += "<li class=\"line\" data-key=\"p" + QByteArray::number(i) +
                "\" data-state=\"open\"><button type=\"button\" class=\"tick\">Item " +
                QByteArray::number(i) + "</button></li>\n";
    service->pageBody = page;
    const quint16 port = server->port();
    QList<QByteArray> headers;
    if (!header.isEmpty())
        headers << "Accept-Encoding: " + header;
    // Twice: the second from what was compressed before, the same.
    for (int round = 0; round < 2; ++round) {
        const RawReply reply = exchange(port, rawRequest("GET", secretPath(), port, headers));
        QCOMPARE(reply.status, 200);
        // Checked for plain answers too: a cache needs it on both forms, or it could give a packed
        // page to a client that did not ask for one.
        QCOMPARE(reply.header("Vary"), QByteArrayLiteral("Accept-Encoding"));
        // The length is that of the bytes sent, so for gzip it is the packed size and not the
        // page's.
        QCOMPARE(reply.header("Content-Length").toLongLong(), reply.body().size());
        if (gzip) {
            QCOMPARE(reply.header("Content-Encoding"), QByteArrayLiteral("gzip"));
            // The page is about 109,000 bytes long, so the packed one must stay under some 10,900.
            QVERIFY2(reply.body().size() * 10 < page.size(),
                     qPrintable(QString::number(reply.body().size())));
            QCOMPARE(gunzip(reply.body()), page);
        } else {
            // RawReply::header() gives an empty array for a header that is absent, which is what a
            // plain page must have here.
            QCOMPARE(reply.header("Content-Encoding"), QByteArray());
            QCOMPARE(reply.body(), page);
        }
    }
    // The page changed: what goes out is the new one.
    service->pageBody = page + "<p>one more</p>";
    // What was packed before must be tied to the page's content: if the secret alone decided, this
    // request would bring back the page without its last line.
    const RawReply changed = exchange(port, rawRequest("GET", secretPath(), port, headers));
    QCOMPARE(gzip ? gunzip(changed.body()) : changed.body(), service->pageBody);
}

void TestPhoneServer::neverCompressesARefusal()
{
    const quint16 port = server->port();
    // Small answers go as they are; a refusal looks the same for everyone.
    for (const QByteArray &path : {secretPath("state"), QByteArray("/nothing/")}) {
        const RawReply reply =
            exchange(port, rawRequest("GET", path, port, {"Accept-Encoding: gzip"}));
        // The loop holds one path that is served and one that is not. A 403 fails here, as it
        // would mean that neither case was reached.
        QVERIFY(reply.status == 200 || reply.status == 404);
        QCOMPARE(reply.header("Content-Encoding"), QByteArray());
    }
    const RawReply refused =
        exchange(port, rawRequest("GET", "/", port, {"Accept-Encoding: gzip"}));
    // Equal to the byte with and without the offer of gzip, so not even a Vary header may appear
    // in one of them alone.
    QCOMPARE(refused.raw, exchange(port, rawRequest("GET", "/", port)).raw);
}

void TestPhoneServer::anOldSecretReachesNothingNew()
{
    const quint16 port = server->port();
    // Copied now, since secretPath() follows the server to the new secret.
    const QByteArray old = secretPath();
    QCOMPARE(exchange(port, rawRequest("GET", old, port)).status, 200);
    server->renewSecret();
    QVERIFY(secretPath() != old);
    QCOMPARE(exchange(port, rawRequest("GET", old + "state", port)).status, 404);
    // 404 although the origin is right: below an old secret there is no place for ticks any more,
    // and the body never reaches the service.
    QCOMPARE(exchange(port, rawRequest("POST", old + "ticks", port, {ownOrigin()}, "{}")).status,
             404);
    QCOMPARE(exchange(port, rawRequest("GET", secretPath(), port)).status, 200);
    // The old page was not asked of the service again.
    QCOMPARE(service->calls(), 2);
}

void TestPhoneServer::anOldAddressGetsItsOwnPageBackInWords()
{
    const quint16 port = server->port();
    // The long run of letters makes the page big enough to be worth packing. Small answers go out
    // plain, and the last step of this test needs a gzip one.
    service->pageBody = "<!DOCTYPE html><html><body data-list-id=\"old\"><p>Milk</p><p>" +
                        QByteArray(2000, 'm') + "</p></body></html>";
    const QByteArray old = secretPath();
    // This request is more than a check: the server keeps an old page only if it was fetched while
    // its secret was current, as neverServed shows further down.
    const QByteArray oldPage = exchange(port, rawRequest("GET", old, port)).body();
    QCOMPARE(oldPage, service->pageBody);

    server->renewSecret();
    service->pageBody =
        "<!DOCTYPE html><html><body data-list-id=\"new\"><p>Caviar</p></body></html>";
    // The count so far, 1. It must not change again, because the old page has to come from the
    // server's own copy and not from the service, which by now knows only the new list.
    const int asked = service->pages;
    const RawReply again = exchange(port, rawRequest("GET", old, port, {ownOrigin()}));
    QCOMPARE(again.status, 200);
    QCOMPARE(again.header("Content-Type"), QByteArrayLiteral("text/html; charset=utf-8"));
    const QByteArray body = again.body();
    // The old list, its id and so its stored ticks, and the words at the top.
    QVERIFY(body.contains("data-list-id=\"old\""));
    QVERIFY(body.contains("<p>Milk</p>"));
    const qsizetype notice = body.indexOf("This list was replaced on the computer.");
    // The notice belongs inside the body and before the list, where it is seen without scrolling.
    // indexOf() gives -1 when the words are missing, which fails the first half.
    QVERIFY(notice > body.indexOf("<body") && notice < body.indexOf("<p>Milk</p>"));
    QVERIFY(body.contains("role=\"alert\""));
    // Nothing of the new list, which was not even asked for.
    QVERIFY(!body.contains("Caviar"));
    QVERIFY(!body.contains("\"new\""));
    QCOMPARE(service->pages, asked);

    // Only the exact old secret, on our own name, by GET, from our origin.
    const QByteArray secret = old.mid(1).chopped(1);
    const QByteArray unknown = exchange(port, rawRequest("GET", "/", port)).raw;
    // As long as the real secret and different in one place. The choice between A and B guarantees
    // a change whatever the first character was.
    QByteArray near = secret;
    near[0] = near.at(0) == 'A' ? 'B' : 'A';
    for (const QByteArray &path : {"/" + near + "/", "/" + secret.chopped(1) + "/",
                                   "/" + secret + "x/", old + "index.html", old + "state"})
        QCOMPARE(exchange(port, rawRequest("GET", path, port)).raw, unknown);
    // Compared with the whole refusal, not only its status, so that nothing reveals that the
    // secret once was a good one.
    QCOMPARE(exchange(port, rawRequest("GET", old, port, {}, {}, "attacker.example")).raw, unknown);
    QCOMPARE(exchange(port, rawRequest("POST", old, port, {ownOrigin()}, "{}")).status, 404);
    // An old address checks the origin just as a current one does, and answers a foreign site with
    // 403 and not with the page.
    QCOMPARE(
        exchange(port, rawRequest("GET", old, port, {"Origin: http://attacker.example"})).status,
        403);
    // calls() adds up pages, states and posts, so the match also shows that none of the requests
    // above got through as a state or a tick.
    QCOMPARE(service->calls(), asked);

    // A secret whose page no phone ever had: nothing kept, nothing served.
    const QByteArray neverServed = secretPath();
    // The page under neverServed was not fetched, so this renewal retires a secret with nothing to
    // keep for it. It does not push out the first old page either, which the last step fetches
    // again.
    server->renewSecret();
    QCOMPARE(exchange(port, rawRequest("GET", neverServed, port)).raw, unknown);
    // And the first old one still answers, compressed for a phone that
    // takes it.
    const RawReply packed = exchange(port, rawRequest("GET", old, port, {"Accept-Encoding: gzip"}));
    QCOMPARE(packed.status, 200);
    QCOMPARE(packed.header("Content-Encoding"), QByteArrayLiteral("gzip"));
    // Unpacked, it is the same page as the plain answer, notice and all.
    QCOMPARE(gunzip(packed.body()), body);
}

void TestPhoneServer::onlyTheLastFewOldPagesAreKept()
{
    const quint16 port = server->port();
    QList<QByteArray> olds;
    // The loop runs once more than the number kept: indices 0 to MaxRetired are MaxRetired + 1
    // pages, so the first must be pushed out and the other MaxRetired must stay.
    for (int i = 0; i <= PhoneServer::MaxRetired; ++i) {
        service->pageBody = "<body>list " + QByteArray::number(i) + "</body>";
        olds << secretPath();
        // Without this fetch the page would not be kept at all, and the 404 below would prove
        // nothing.
        QCOMPARE(exchange(port, rawRequest("GET", olds.constLast(), port)).status, 200);
        server->renewSecret();
    }
    QCOMPARE(exchange(port, rawRequest("GET", olds.constFirst(), port)).status, 404);
    for (int i = 1; i <= PhoneServer::MaxRetired; ++i) {
        const RawReply reply = exchange(port, rawRequest("GET", olds.at(i), port));
        QCOMPARE(reply.status, 200);
        // The closing tag is part of the search, or "list 1" would be found in "list 10" as well.
        QVERIFY(reply.body().contains("list " + QByteArray::number(i) + "</body>"));
    }
}

void TestPhoneServer::closesAndComesBackOnTheSamePortAndSecret()
{
    // Copied while the server listens; once closed, it gives an empty URL.
    const QUrl before = server->pageUrl();
    const quint16 port = server->port();
    QSignalSpy listening(server.get(), &PhoneServer::listeningChanged);
    server->close();
    QVERIFY(!server->isListening());
    QVERIFY(server->pageUrl().isEmpty());
    QCOMPARE(listening.count(), 1);
    QCOMPARE(listening.at(0).at(0).toBool(), false);
    // A second is plenty here: on loopback a port where nobody listens refuses at once, and
    // exchange() then returns with connected still false.
    QVERIFY(!exchange(port, rawRequest("GET", before.path().toLatin1(), port), 1000).connected);

    // No port is given, so finding the same one again is the server's own doing. A page left open
    // on a phone depends on that.
    QVERIFY(server->listen(QHostAddress(QHostAddress::LocalHost)));
    // The page already on the phone finds the server where it was.
    QCOMPARE(server->pageUrl(), before);
    QCOMPARE(exchange(port, rawRequest("GET", before.path().toLatin1(), port)).status, 200);
}

void TestPhoneServer::neverListensOnAPublicAddress()
{
    // The server from init() is closed first, so that the check of isListening() is about the
    // failed attempt and not the earlier success.
    server->close();
    // Judged before any socket is made: nothing is bound to these.
    for (const char *address : {"8.8.8.8", "0.0.0.0", "::", "203.0.113.7", "2001:db8::1"}) {
        QString error;
        // Besides public addresses the list holds both "any" addresses: listening there would take
        // in every interface, public ones too, so they are refused with the same word.
        QVERIFY2(!server->listen(QHostAddress(QLatin1String(address)), &error), address);
        QVERIFY(!server->isListening());
        QVERIFY(error.contains(QLatin1String("public")));
    }
}

void TestPhoneServer::choosesAHomeNetworkAddress_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QString>("expected"); // empty: none, with a reason

    // Begins with the addresses that must lose, so a choice that simply took the first would fail.
    const QStringList mixed{"203.0.113.5", "fe80::1", "169.254.10.2", "192.168.1.7"};
    QTest::newRow("RFC 1918 before link-local") << QByteArray() << mixed << "192.168.1.7";
    QTest::newRow("10/8") << QByteArray() << QStringList{"8.8.4.4", "10.1.2.3"} << "10.1.2.3";
    // The private range runs from 172.16 to 172.31, and the row has a neighbour on each side of
    // it; a comparison of the first number alone would take 172.15.0.1.
    QTest::newRow("172.16/12 and not 172.15")
        << QByteArray() << QStringList{"172.15.0.1", "172.32.0.1", "172.31.9.9"} << "172.31.9.9";
    QTest::newRow("link-local when nothing else")
        << QByteArray() << QStringList{"203.0.113.5", "169.254.10.2"} << "169.254.10.2";
    QTest::newRow("v4-mapped") << QByteArray() << QStringList{"::ffff:192.168.0.9"}
                               << "192.168.0.9";
    QTest::newRow("only public") << QByteArray() << QStringList{"203.0.113.5", "2001:db8::2"}
                                 << QString();
    QTest::newRow("nothing at all") << QByteArray() << QStringList{} << QString();
    // The address that is set wins, though it is not among the candidates.
    QTest::newRow("set to loopback") << QByteArray("127.0.0.1") << mixed << "127.0.0.1";
    QTest::newRow("set to IPv6 loopback") << QByteArray("::1") << mixed << "::1";
    QTest::newRow("set to a private one") << QByteArray("10.9.8.7") << mixed << "10.9.8.7";
    // An address that is set but not allowed gives an error and no address, even though the
    // candidates hold a good one. Falling back in silence would hide that the setting was not
    // followed.
    QTest::newRow("set to a public one") << QByteArray("8.8.8.8") << mixed << QString();
    QTest::newRow("set to any") << QByteArray("0.0.0.0") << mixed << QString();
    QTest::newRow("set to garbage") << QByteArray("my-computer") << mixed << QString();
}

void TestPhoneServer::choosesAHomeNetworkAddress()
{
    QFETCH(QByteArray, environment);
    QFETCH(QStringList, candidates);
    QFETCH(QString, expected);
    // All candidates sit on one interface that also has the default route, so the kind of address
    // is the only thing that can decide.
    PhoneAddress::Interface interface {
        QStringLiteral("eth0"), {}
    };
    for (const QString &candidate : candidates)
        interface.addresses << QHostAddress(candidate);
    const PhoneAddress::Choice choice =
        PhoneAddress::choose(environment, {interface}, QStringLiteral("eth0"));
    if (expected.isEmpty()) {
        QVERIFY(choice.address.isNull());
        QVERIFY(!choice.error.isEmpty());
    } else {
        QCOMPARE(choice.address, QHostAddress(expected));
        QVERIFY(choice.error.isEmpty());
    }
}

void TestPhoneServer::ordersTheCandidates_data()
{
    // "name=address,address" per interface, in the machine's order.
    QTest::addColumn<QStringList>("interfaces");
    QTest::addColumn<QString>("defaultRoute");
    QTest::addColumn<QStringList>("expected"); // "name address", best first

    // The bridge's address is a private one like the other, so its name is what leaves it out.
    QTest::newRow("container bridge listed before the Wi-Fi")
        << QStringList{"docker0=172.17.0.1", "wlan0=192.168.1.7"} << "wlan0"
        << QStringList{"wlan0 192.168.1.7"};
    QTest::newRow("default route first")
        << QStringList{"eth0=10.0.0.5", "wlan0=192.168.1.7"} << "wlan0"
        << QStringList{"wlan0 192.168.1.7", "eth0 10.0.0.5"};
    QTest::newRow("no default route: the machine's order")
        << QStringList{"eth0=10.0.0.5", "wlan0=192.168.1.7"} << ""
        << QStringList{"eth0 10.0.0.5", "wlan0 192.168.1.7"};
    // A route through an interface that is not in the list changes nothing, just like no route at
    // all.
    QTest::newRow("default route through an unknown interface")
        << QStringList{"eth0=10.0.0.5", "wlan0=192.168.1.7"} << "ppp0"
        << QStringList{"eth0 10.0.0.5", "wlan0 192.168.1.7"};
    // Having the default route puts an interface first but does not make its public address
    // acceptable.
    QTest::newRow("default route on a public address")
        << QStringList{"eth0=203.0.113.5", "wlan0=192.168.1.7"} << "eth0"
        << QStringList{"wlan0 192.168.1.7"};
    // The default route points at a bridge here, which does not bring the bridge back into the
    // list.
    QTest::newRow("every kind of virtual bridge left out")
        << QStringList{"virbr0=192.168.122.1", "br-1a2b3c=172.18.0.1", "vethab12=10.200.0.1",
                       "docker0=172.17.0.1", "enp3s0=192.168.0.20"}
        << "docker0" << QStringList{"enp3s0 192.168.0.20"};
    QTest::newRow("only bridges") << QStringList{"virbr0=192.168.122.1", "docker0=172.17.0.1"} << ""
                                  << QStringList{};
    // The rule for names must be narrow: "br-" marks a bridge made for containers, while br0 may
    // well be the home network itself.
    QTest::newRow("names that only look like bridges")
        << QStringList{"br0=192.168.1.2", "dockerish=10.1.1.1"} << ""
        << QStringList{"br0 192.168.1.2", "dockerish 10.1.1.1"};
    // The kind of address counts before the route. Private ones come first, in the machine's
    // order, as wlan0 has none; then the link-local ones, where the default route puts wlan0 ahead
    // of eth0.
    QTest::newRow("link-local after every private address")
        << QStringList{"eth0=169.254.3.3,10.0.0.5", "wlan0=169.254.9.9", "usb0=192.168.42.1"}
        << "wlan0"
        << QStringList{"eth0 10.0.0.5", "usb0 192.168.42.1", "wlan0 169.254.9.9",
                       "eth0 169.254.3.3"};
    QTest::newRow("IPv6 left out, v4-mapped read as IPv4")
        << QStringList{"eth0=fe80::1,2001:db8::2,::ffff:192.168.0.9"} << "eth0"
        << QStringList{"eth0 192.168.0.9"};
    QTest::newRow("several on one interface, in its order")
        << QStringList{"wlan0=192.168.1.7,10.8.0.2"} << "wlan0"
        << QStringList{"wlan0 192.168.1.7", "wlan0 10.8.0.2"};
}

void TestPhoneServer::ordersTheCandidates()
{
    QFETCH(QStringList, interfaces);
    QFETCH(QString, defaultRoute);
    QFETCH(QStringList, expected);
    QList<PhoneAddress::Interface> given;
    for (const QString &entry : std::as_const(interfaces)) {
        PhoneAddress::Interface interface;
        // Everything before the equals sign is the name, everything after it the addresses. The
        // colons of IPv6 addresses are no trouble, since only commas separate them.
        interface.name = entry.section(QLatin1Char('='), 0, 0);
        const QStringList addresses =
            entry.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &address : addresses)
            interface.addresses << QHostAddress(address);
        given << interface;
    }
    QString error;
    const QList<PhoneAddress::Candidate> found =
        PhoneAddress::candidates({}, given, defaultRoute, &error);
    QStringList shown;
    for (const PhoneAddress::Candidate &candidate : found)
        shown << candidate.interfaceName + QLatin1Char(' ') + candidate.address.toString();
    QCOMPARE(shown, expected);
    // Words are given exactly when there is no candidate, so a caller may rely on either one.
    QCOMPARE(error.isEmpty(), !expected.isEmpty());
    // The first is the one chosen.
    const PhoneAddress::Choice choice = PhoneAddress::choose({}, given, defaultRoute);
    QCOMPARE(choice.address, expected.isEmpty()
                                 ? QHostAddress()
                                 : QHostAddress(expected.constFirst().section(' ', 1)));

    // Named by hand, the one named alone, whatever the machine has.
    const QList<PhoneAddress::Candidate> named =
        PhoneAddress::candidates("127.0.0.1", given, defaultRoute, &error);
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.constFirst().address, QHostAddress(QHostAddress::LocalHost));
    // In the rows without a candidate this string held words from the first call, so finding it
    // empty shows that a success clears it.
    QVERIFY(error.isEmpty());
    // As every test has it: the machine's own interfaces are not offered.
    const QList<PhoneAddress::Candidate> machine = PhoneAddress::candidates(&error);
    QCOMPARE(machine.size(), 1);
    QVERIFY(machine.constFirst().address.isLoopback());
}

// The tables have the form of Linux's /proc/net/route: addresses are hexadecimal with the last
// byte first, so 0101A8C0 is 192.168.1.1. In the flags, 1 means the route is up and 2 that it goes
// through a gateway.
void TestPhoneServer::findsTheDefaultRoute_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("expected");

    const QByteArray head = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask"
                            "\t\tMTU\tWindow\tIRTT\n";
    const QByteArray wlanDefault =
        "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n";
    const QByteArray wlanNet = "wlan0\t0001A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n";
    const QByteArray dockerNet = "docker0\t000011AC\t00000000\t0001\t0\t0\t0\t0000FFFF\t0\t0\t0\n";
    const QByteArray ethDefault = "eth0\t00000000\t0100000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";

    QTest::newRow("one default") << head + dockerNet + wlanNet + wlanDefault << "wlan0";
    // Both orders are tried, so neither "the first" nor "the last" passes for "the lowest": metric
    // 100 beats 600 wherever it stands.
    QTest::newRow("the lower metric, listed second") << head + wlanDefault + ethDefault << "eth0";
    QTest::newRow("the lower metric, listed first") << head + ethDefault + wlanDefault << "eth0";
    // The flags are 2, a gateway without the bit for up. The route that remains is to the local
    // network, which is no default.
    QTest::newRow("a default route that is down")
        << head + "eth0\t00000000\t0100000A\t0002\t0\t0\t100\t00000000\t0\t0\t0\n" + wlanNet << "";
    QTest::newRow("half the addresses is no default")
        << head + "tun0\t00000000\t00000000\t0001\t0\t0\t0\t00000080\t0\t0\t0\n"
        << "";
    QTest::newRow("no default") << head + dockerNet + wlanNet << "";
    QTest::newRow("only the heading") << head << "";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("garbage") << head + "wlan0 zz 00000000 xyz 0 0 q 00000000\n\x01\x02\n"
                             << "";
}

void TestPhoneServer::findsTheDefaultRoute()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, expected);
    // The table is handed in, so the result does not depend on the routes of the machine that runs
    // the test.
    QCOMPARE(PhoneAddress::defaultRouteInterface(table), expected);
}

void TestPhoneServer::anOldPageSaysWhyItIsGone_data()
{
    QTest::addColumn<PhoneServer::Retirement>("why");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QByteArray>("notWords");
    const QByteArray replaced = "This list was replaced on the computer.";
    const QByteArray finished = "This trip was finished on the computer.";
    QTest::newRow("new list") << PhoneServer::Retirement::Replaced << QByteArray("replaced")
                              << replaced << finished;
    QTest::newRow("finished trip")
        << PhoneServer::Retirement::TripFinished << QByteArray("finished") << finished << replaced;
}

void TestPhoneServer::anOldPageSaysWhyItIsGone()
{
    QFETCH(PhoneServer::Retirement, why);
    QFETCH(QByteArray, reason);
    QFETCH(QByteArray, words);
    QFETCH(QByteArray, notWords);
    const quint16 port = server->port();
    service->pageBody = "<!DOCTYPE html><html><body><header>Corner Shop</header><p>Milk</p>"
                        "</body></html>";
    const QByteArray old = secretPath();
    // The page has to be fetched to be kept, here and for the next one.
    QCOMPARE(exchange(port, rawRequest("GET", old, port)).status, 200);
    server->renewSecret(why);
    // One of each kind before it, so that each old page keeps its own words.
    service->pageBody = "<body>next</body>";
    const QByteArray next = secretPath();
    QCOMPARE(exchange(port, rawRequest("GET", next, port)).status, 200);
    // The opposite reason is given to the second renewal. If the server remembered only the latest
    // reason, the older page would now show the wrong words.
    server->renewSecret(why == PhoneServer::Retirement::Replaced
                            ? PhoneServer::Retirement::TripFinished
                            : PhoneServer::Retirement::Replaced);

    const RawReply reply = exchange(port, rawRequest("GET", old, port));
    QCOMPARE(reply.status, 200);
    const QByteArray body = reply.body();
    QVERIFY(body.contains("<p>Milk</p>"));
    QVERIFY2(body.contains(words), body.constData());
    // Exactly one of the two sentences may appear; a page that carried both would pass the check
    // above.
    QVERIFY(!body.contains(notWords));
    QVERIFY(body.contains("data-reason=\"" + reason + "\""));
    QVERIFY(body.contains("Copy result"));
    const QByteArray other = exchange(port, rawRequest("GET", next, port)).body();
    QVERIFY2(other.contains(notWords), other.constData());
    QVERIFY(!other.contains(words));
}

void TestPhoneServer::takesItsSecretAndPortAgainAfterARestart()
{
    const QUrl before = server->pageUrl();
    const quint16 port = server->port();
    const QByteArray secret = server->secret();
    QVERIFY(before.path().contains(QString::fromLatin1(secret)));
    // The program quits, and starts again with what it kept.
    server.reset();
    // Shows that the first server really has let go of the port, so what answers later is the
    // second one.
    QVERIFY(!exchange(port, rawRequest("GET", before.path().toLatin1(), port), 1000).connected);
    server = std::make_unique<PhoneServer>(service.get());
    // A new server makes a secret of its own. Without this check, the equality after restore()
    // might owe nothing to restore().
    QVERIFY(server->secret() != secret);
    // Done before listen(), which takes the port to use from it.
    QVERIFY(server->restore(secret, port));
    QCOMPARE(server->secret(), secret);
    QVERIFY(server->listen(QHostAddress(QHostAddress::LocalHost)));
    QCOMPARE(server->pageUrl(), before);
    const RawReply page = exchange(port, rawRequest("GET", before.path().toLatin1(), port));
    QCOMPARE(page.status, 200);
    QCOMPARE(page.body(), service->pageBody);
    // It is a secret like any other: renewed, it is gone.
    server->renewSecret();
    QVERIFY(server->secret() != secret);
}

void TestPhoneServer::restoresOnlyASecretItCouldHaveMade_data()
{
    QTest::addColumn<QByteArray>("secret");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("taken");
    // The 22 characters hold 132 bits for 128, so the last four must be zero. A final Q is 010000
    // and fits; R is 010001 and sets a bit that belongs to no byte.
    const QByteArray good = "q3PwD8b9X9Ko5qQ7bIwwyT";
    QTest::newRow("one it made") << good << 43117 << true;
    // Port 0 asks the system for any free port, so it cannot be the port that a page on a phone
    // remembers.
    QTest::newRow("port 0") << good << 0 << false;
    QTest::newRow("empty") << QByteArray() << 43117 << false;
    QTest::newRow("a byte short") << QByteArray("q3ZkN0x1Y2Vh4mN0cGxh") << 43117 << false;
    QTest::newRow("a byte more") << good + "AA" << 43117 << false;
    QTest::newRow("padded") << good + "==" << 43117 << false;
    // Plus and slash belong to plain base64; the secret uses the form for URLs, with a dash and an
    // underscore in their place. A slash would also split the path.
    QTest::newRow("plain base64") << QByteArray("q3ZkN0x1Y2Vh4mN0cGxh+Q") << 43117 << false;
    QTest::newRow("a slash") << QByteArray("q3ZkN0x1Y2Vh4mN0cGxh/Q") << 43117 << false;
    // The last character holds bits past the 128th: another spelling of the
    // same bytes, which no page ever had.
    QTest::newRow("not its own spelling") << QByteArray("q3ZkN0x1Y2Vh4mN0cGxhaR") << 43117 << false;
    QTest::newRow("a blank") << QByteArray("q3ZkN0x1Y2Vh4mN0cGxha ") << 43117 << false;
}

void TestPhoneServer::restoresOnlyASecretItCouldHaveMade()
{
    QFETCH(QByteArray, secret);
    QFETCH(int, port);
    QFETCH(bool, taken);
    const QByteArray own = server->secret();
    QCOMPARE(server->restore(secret, quint16(port)), taken);
    // A refused restore changes nothing: the server goes on with the secret it had.
    QCOMPARE(server->secret(), taken ? secret : own);
}

void TestPhoneServer::prefersTheInterfaceChosenLast_data()
{
    using PhoneAddress::Candidate;
    QTest::addColumn<QList<Candidate>>("candidates");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("expected");
    const QHostAddress wlan(QStringLiteral("192.168.1.20"));
    const QHostAddress eth(QStringLiteral("10.0.0.5"));
    const QHostAddress eth2(QStringLiteral("10.0.0.6"));
    const QList<Candidate> two{{wlan, QStringLiteral("wlan0")}, {eth, QStringLiteral("eth0")}};
    // -1 is the answer for an empty list alone; with at least one candidate there is a valid index
    // to use.
    QTest::newRow("none") << QList<Candidate>() << QStringLiteral("eth0") << -1;
    QTest::newRow("nothing chosen yet") << two << QString() << 0;
    QTest::newRow("the second chosen") << two << QStringLiteral("eth0") << 1;
    QTest::newRow("the first chosen") << two << QStringLiteral("wlan0") << 0;
    // When the chosen interface has gone, the best candidate is taken, which is the first.
    QTest::newRow("chosen one is gone") << two << QStringLiteral("usb0") << 0;
    QTest::newRow("by name, not case-folded") << two << QStringLiteral("ETH0") << 0;
    // Two addresses share the name, and the earlier of them wins because the list is already in
    // order of preference.
    QTest::newRow("its first address") << QList<Candidate>{{wlan, QStringLiteral("wlan0")},
                                                           {eth, QStringLiteral("eth0")},
                                                           {eth2, QStringLiteral("eth0")}}
                                       << QStringLiteral("eth0") << 1;
    // The address named by hand has no interface: a chosen name never
    // matches it.
    QTest::newRow("named by hand")
        << QList<Candidate>{{QHostAddress(QHostAddress::LocalHost), QString()}}
        << QStringLiteral("wlan0") << 0;
}

void TestPhoneServer::prefersTheInterfaceChosenLast()
{
    QFETCH(QList<PhoneAddress::Candidate>, candidates);
    QFETCH(QString, chosen);
    QFETCH(int, expected);
    QCOMPARE(PhoneAddress::preferred(candidates, chosen), expected);
}

namespace {

// Asks about the path itself and not what a link points to, so a link is seen as a link. On
// failure all bits are set, which matches neither the mode 0600 nor a regular file, so a check on
// a missing file fails.
mode_t modeOf(const QString &path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return mode_t(-1);
    return status.st_mode;
}

} // namespace

void TestPhoneServer::keepsThePageAddressForTheOwnerAlone()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Current list.secret"));
    const KeptPageAddress::Address address{QStringLiteral("3fa5f1bf95ad7f6f"), server->secret(),
                                           server->port()};
    QString error;
    // Even with a umask that keeps nothing from anyone, and one that keeps
    // the owner out too.
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(0277)}) {
        // The umask belongs to the whole process, so it is put back before the first check: a
        // failed check leaves the function and would hand the mask on to the tests after it.
        const mode_t before = ::umask(mask);
        const bool written = KeptPageAddress::write(path, address, &error);
        ::umask(before);
        QVERIFY2(written, qPrintable(error));
        // With mask 0277 a file created as 0600 comes out as 0400, so reaching 0600 under all
        // three masks takes setting the mode and not only asking for it. The 07777 strips the bits
        // for the file's type.
        QCOMPARE(modeOf(path) & 07777, mode_t(0600));
        QVERIFY(S_ISREG(modeOf(path)));
        KeptPageAddress::Address read;
        QVERIFY2(KeptPageAddress::read(path, &read, &error), qPrintable(error));
        QVERIFY(read == address);
    }
    // A file others could read is written anew, not in place.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther));
    // The file has mode 0644 at this point. Writing must bring back 0600, and not keep the mode it
    // finds.
    QVERIFY(KeptPageAddress::write(path, address, &error));
    QCOMPARE(modeOf(path) & 07777, mode_t(0600));
    // A link in its place goes, and what it pointed to is left alone.
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QFile::rename(path, elsewhere));
    QVERIFY(QFile::link(elsewhere, path));
    KeptPageAddress::Address other = address;
    // A different port makes the two addresses distinguishable, so the reads below can tell which
    // file was written.
    other.port = 1;
    QVERIFY(KeptPageAddress::write(path, other, &error));
    // modeOf() does not follow links, so a regular file here means that the link was replaced and
    // not written through.
    QVERIFY(S_ISREG(modeOf(path)));
    KeptPageAddress::Address read;
    QVERIFY(KeptPageAddress::read(elsewhere, &read, &error));
    QVERIFY(read == address);
    QVERIFY(KeptPageAddress::read(path, &read, &error));
    QVERIFY(read == other);

    QVERIFY(KeptPageAddress::remove(path, &error));
    QVERIFY(!QFile::exists(path));
    // Removing what is no longer there counts as success, so a caller need not look first.
    QVERIFY(KeptPageAddress::remove(path, &error));
    // A folder that is not there: false, with the system's words.
    QVERIFY(
        !KeptPageAddress::write(dir.filePath(QStringLiteral("gone/x.secret")), address, &error));
    QVERIFY(!error.isEmpty());
    // No file is no address, and nothing to tell.
    QVERIFY(!KeptPageAddress::read(path, &read, &error));
    QVERIFY(error.isEmpty());
}

void TestPhoneServer::refusesAKeptAddressOthersCouldReach_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("content");
    // One line each for the list's id, the secret and the port, each ended by a line break. The
    // content is faultless, so the rows that use it unchanged are judged by the file's kind and
    // mode alone.
    const QByteArray good = "3fa5f1bf95ad7f6f\nq3PwD8b9X9Ko5qQ7bIwwyT\n43117\n";
    QTest::newRow("its own") << "file" << 0600 << good;
    QTest::newRow("others may read it") << "file" << 0644 << good;
    QTest::newRow("the group may read it") << "file" << 0640 << good;
    QTest::newRow("others may only read it") << "file" << 0604 << good;
    QTest::newRow("the group may write it") << "file" << 0620 << good;
    QTest::newRow("others may write it") << "file" << 0602 << good;
    // What the link points to would pass by itself; the link is the reason to refuse.
    QTest::newRow("a link to its own") << "link" << 0600 << good;
    // Opening a pipe for reading normally blocks until someone writes to it, and no one does here.
    // A read() that did not guard against that would hang the test.
    QTest::newRow("a named pipe") << "pipe" << 0600 << QByteArray();
    QTest::newRow("a folder") << "folder" << 0700 << QByteArray();
    // 20 bytes are the 16 of the list's id, its line break and three characters of the secret.
    QTest::newRow("cut short") << "file" << 0600 << good.left(20);
    QTest::newRow("no port") << "file" << 0600 << QByteArray("3fa5f1bf95ad7f6f\nq3ZkN0x1\n\n");
    QTest::newRow("port 0") << "file" << 0600 << QByteArray("3fa5f1bf95ad7f6f\nq3ZkN0x1\n0\n");
    // One more than a quint16 can hold: cut down to 16 bits it would turn into 0.
    QTest::newRow("port past 65535")
        << "file" << 0600 << QByteArray("3fa5f1bf95ad7f6f\nq3ZkN0x1\n65536\n");
    QTest::newRow("a line more") << "file" << 0600 << good + "more\n";
    // A megabyte behind three good lines: the beginning alone must not be enough for the file to
    // be taken.
    QTest::newRow("huge") << "file" << 0600 << good + QByteArray(1 << 20, 'x');
}

void TestPhoneServer::refusesAKeptAddressOthersCouldReach()
{
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Current list.secret"));
    // The content goes to the target and read() is given the path. They differ for a link only,
    // which is made first and points to nothing until the file is written.
    QString target = path;
    if (kind == QLatin1String("link")) {
        target = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QFile::link(target, path));
    }
    if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        file.close();
        // The mode is set after the file was made, since the umask would take bits away on
        // creation: 0602 could come out as 0600 and the row would test nothing. For the same
        // reason the file is closed first, with its content written out.
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(mode)), 0);
    }

    KeptPageAddress::Address read;
    QString error;
    const bool used = KeptPageAddress::read(path, &read, &error);
    // One row of the table is good, and it is known by its name; renaming that row without
    // changing this line turns its success into a failure.
    const bool ownFile = QByteArray(QTest::currentDataTag()) == "its own";
    QCOMPARE(used, ownFile);
    if (ownFile) {
        QCOMPARE(read.secret, QByteArray("q3PwD8b9X9Ko5qQ7bIwwyT"));
        QCOMPARE(read.port, quint16(43117));
        QCOMPARE(read.listId, QStringLiteral("3fa5f1bf95ad7f6f"));
    } else {
        // Refused with words, never in silence, and nothing taken.
        QVERIFY(!error.isEmpty());
        // A caller that overlooks the false still finds no secret it could use.
        QVERIFY(read.secret.isEmpty());
    }
}

// Makes a main() with a QCoreApplication, which gives the sockets and timers their event loop
// without needing a display.
QTEST_GUILESS_MAIN(TestPhoneServer)
#include "tst_phoneserver.moc"
