// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Send to Phone on loopback: the live page for 100 lines, a tick from the
// phone reaching the window's page, a burst of requests with wrong secrets
// while the window keeps its frames, and the phone beside 200 connections
// that drip their requests. The phone is a thread of its own with blocking
// sockets; the window's thread only serves.

#include "benchfixture.h"

#include "core/phone/phoneserver.h"
#include "gui/list/listhistory.h"
#include "gui/phone/sendtophone.h"

#include <QTcpSocket>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// One request, answered whole; the status, or 0.
int blockingRequest(quint16 port, const QByteArray &request, QByteArray *whole = nullptr)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    if (!socket.waitForConnected(5000))
        return 0;
    socket.write(request);
    QByteArray reply;
    while (socket.waitForReadyRead(5000))
        reply += socket.readAll();
    reply += socket.readAll();
    if (whole)
        *whole = reply;
    return reply.startsWith("HTTP/1.1 ") ? reply.mid(9, 3).toInt() : 0;
}

QByteArray request(const QByteArray &method, const QByteArray &path, quint16 port,
                   const QByteArray &body = {}, const QByteArray &headers = {})
{
    const QByteArray host = "127.0.0.1:" + QByteArray::number(port);
    QByteArray r = method + ' ' + path + " HTTP/1.1\r\nHost: " + host + "\r\n" + headers;
    if (method == "POST")
        r += "Origin: http://" + host + "\r\nContent-Type: application/json\r\nContent-Length: " +
             QByteArray::number(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Runs `client` on its own thread while this one turns the event loop.
template<typename Client>
void whileServing(Client client)
{
    std::atomic<bool> done{false};
    std::thread phone([&] {
        client();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    phone.join();
}

} // namespace

void BenchLarderbox::phoneServing()
{
    constexpr int n = 10000;
    constexpr int lines = 100;
    // The benchmark talks to its own server on loopback only, never on the
    // machine's home-network address.
    qputenv("LARDERBOX_SEND_ADDRESS", "127.0.0.1");
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    QVERIFY(installInDataDirectory(*c));
    const QString listFile = QDir(m_env->path()).filePath(QStringLiteral("phone-list.txt"));
    QVERIFY(writeListFile(listFile, makeEntries(*c, lines)));

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(loadThroughWindow(&window, listFile));
    auto *feature = window.findChild<SendToPhone *>();
    QVERIFY(feature);
    QVERIFY(feature->start());
    const QUrl url = feature->server()->pageUrl();
    const quint16 port = quint16(url.port());
    const QByteArray base = url.path().toLatin1();

    // The page: the window thread's CPU time for the whole request, and the
    // wall time the phone waits, its own work included.
    int status = 0;
    QList<double> cpu;
    QList<double> wall;
    for (int i = 0; i < 15; ++i) {
        const double before = threadCpuMs();
        QElapsedTimer timer;
        timer.start();
        whileServing([&] { status = blockingRequest(port, request("GET", base, port)); });
        wall.append(double(timer.nsecsElapsed()) / 1e6);
        cpu.append(threadCpuMs() - before);
    }
    QCOMPARE(status, 200);
    printTarget("phone page, 100 lines, desktop CPU (N=10000)",
                {medianOf(cpu), *std::max_element(cpu.cbegin(), cpu.cend())}, 10);
    printTarget("phone page, 100 lines, wall incl. client",
                {medianOf(wall), *std::max_element(wall.cbegin(), wall.cend())}, 10);

    // The same page to a browser that takes gzip, as every phone's does.
    QList<double> packedCpu;
    QByteArray plain;
    QByteArray packed;
    whileServing([&] { blockingRequest(port, request("GET", base, port), &plain); });
    for (int i = 0; i < 15; ++i) {
        const double before = threadCpuMs();
        whileServing([&] {
            status = blockingRequest(
                port, request("GET", base, port, {}, "Accept-Encoding: gzip, deflate\r\n"),
                &packed);
        });
        packedCpu.append(threadCpuMs() - before);
    }
    QCOMPARE(status, 200);
    QVERIFY(packed.contains("Content-Encoding: gzip"));
    printTarget("phone page, 100 lines, gzip, desktop CPU",
                {medianOf(packedCpu), *std::max_element(packedCpu.cbegin(), packedCpu.cend())}, 10);
    std::printf("phone page, 100 lines: %lld bytes sent plain, %lld gzip\n",
                static_cast<long long>(plain.size()), static_cast<long long>(packed.size()));

    // A tick: from the phone's send to the window's page showing it.
    const QString key = [&] {
        const ListEntry first = makeEntries(*c, lines).constFirst();
        return (first.coupon ? QStringLiteral("c") : QStringLiteral("p")) +
               QString::number(first.itemId);
    }();
    auto *history = window.findChild<ListHistory *>();
    QVERIFY(history);
    bool shown = false;
    QMetaObject::Connection watch =
        connect(history, &ListHistory::changed, this, [&] { shown = true; });
    int tickNumber = 0;
    QList<double> ticks;
    for (int i = 0; i < 20; ++i) {
        const QByteArray state = (++tickNumber % 2) ? "bought" : "open";
        const QByteArray body = "{\"list\":\"" + feature->liveList()->listId().toLatin1() +
                                "\",\"ticks\":[{\"id\":\"bench" + QByteArray::number(tickNumber) +
                                "xxxxxx\",\"line\":\"" + key.toLatin1() + "\",\"state\":\"" +
                                state + "\"}]}";
        shown = false;
        QElapsedTimer timer;
        timer.start();
        double reached = -1;
        whileServing(
            [&] { status = blockingRequest(port, request("POST", base + "ticks", port, body)); });
        // The page is rendered before the answer goes out; shown is already set.
        if (shown)
            reached = double(timer.nsecsElapsed()) / 1e6;
        QVERIFY2(reached >= 0, "the tick did not reach the window's page");
        ticks.append(reached);
    }
    disconnect(watch);
    QCOMPARE(status, 200);
    printTarget("phone tick to the window's page, loopback",
                {medianOf(ticks), *std::max_element(ticks.cbegin(), ticks.cend())}, 50);

    // 1,000 requests with wrong secrets, 16 at a time, while a timer measures
    // the window's frames: the longest gap between two turns of its loop.
    constexpr int Phones = 16;
    QList<double> gaps;
    QList<double> cpuGaps;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer frame;
        frame.start();
        double worst = 0;
        double worstCpu = 0;
        double lastCpu = threadCpuMs();
        QTimer beat;
        beat.setInterval(0);
        connect(&beat, &QTimer::timeout, this, [&] {
            worst = std::max(worst, double(frame.nsecsElapsed()) / 1e6);
            const double cpuNow = threadCpuMs();
            worstCpu = std::max(worstCpu, cpuNow - lastCpu);
            lastCpu = cpuNow;
            frame.restart();
        });
        std::atomic<int> refused{0};
        beat.start();
        whileServing([&] {
            std::vector<std::thread> phones;
            for (int t = 0; t < Phones; ++t) {
                phones.emplace_back([&, t] {
                    for (int i = t; i < 1000; i += Phones) {
                        const QByteArray wrong =
                            "/" + QByteArray::number(i).rightJustified(22, 'A') + "/";
                        if (blockingRequest(port, request("GET", wrong, port)) == 404)
                            ++refused;
                    }
                });
            }
            for (std::thread &phone : phones)
                phone.join();
        });
        beat.stop();
        QCOMPARE(refused.load(), 1000);
        gaps.append(worst);
        cpuGaps.append(worstCpu);
    }
    printTarget("1000 wrong secrets: longest window frame",
                {medianOf(gaps), *std::max_element(gaps.cbegin(), gaps.cend())}, FrameMs);
    printTarget("1000 wrong secrets: most CPU in one frame",
                {medianOf(cpuGaps), *std::max_element(cpuGaps.cbegin(), cpuGaps.cend())}, FrameMs);

    // 200 strangers dripping a byte every 100 ms, each closed one coming
    // back at once, while the phone asks for the list's state: the wait for
    // its answer.
    constexpr int Drippers = 200;
    QList<double> dripped;
    std::atomic<int> phoneStatus{0};
    whileServing([&] {
        std::atomic<bool> stop{false};
        std::atomic<int> connected{0};
        std::thread strangers([&] {
            std::vector<std::unique_ptr<QTcpSocket>> sockets;
            const auto open = [port](QTcpSocket *socket) {
                socket->abort();
                socket->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
                if (!socket->waitForConnected(2000))
                    return false;
                socket->write("G");
                return socket->waitForBytesWritten(1000);
            };
            for (int i = 0; i < Drippers; ++i) {
                sockets.push_back(std::make_unique<QTcpSocket>());
                if (open(sockets.back().get()))
                    ++connected;
            }
            while (!stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                for (const auto &socket : sockets) {
                    socket->waitForReadyRead(0); // learns of a close
                    if (socket->state() != QAbstractSocket::ConnectedState)
                        open(socket.get());
                    socket->write("E");
                    socket->waitForBytesWritten(100);
                }
            }
        });
        while (connected < Drippers && !stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer timer;
            timer.start();
            phoneStatus = blockingRequest(port, request("GET", base + "state", port));
            dripped.append(double(timer.nsecsElapsed()) / 1e6);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        stop = true;
        strangers.join();
    });
    QCOMPARE(phoneStatus.load(), 200);
    printTarget("phone state beside 200 dripping strangers, wall",
                {medianOf(dripped), *std::max_element(dripped.cbegin(), dripped.cend())}, 1000);
    QTest::setBenchmarkResult(medianOf(cpu), QTest::WalltimeMilliseconds);
}
