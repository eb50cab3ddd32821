// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A raw HTTP client for the phone server's tests, on the loopback address
// only. Raw, so that a test can send what no well-behaved client would: a
// header that never ends, a huge body, a path nothing normalises.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>
#include <QTimer>

struct RawReply
{
    bool connected = false;
    bool closed = false; // the server closed the connection
    int status = 0;      // 0: no status line came
    QByteArray raw;
    qint64 elapsedMs = 0;

    QByteArray body() const
    {
        const qsizetype end = raw.indexOf("\r\n\r\n");
        return end < 0 ? QByteArray() : raw.mid(end + 4);
    }
    QByteArray header(const QByteArray &name) const
    {
        const auto lines = raw.left(raw.indexOf("\r\n\r\n")).split('\n');
        for (const QByteArray &line : lines) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

inline QByteArray rawRequest(const QByteArray &method, const QByteArray &path, quint16 port,
                             const QList<QByteArray> &headers = {}, const QByteArray &body = {},
                             const QByteArray &host = {})
{
    QByteArray request = method + ' ' + path + " HTTP/1.1\r\n";
    request +=
        "Host: " + (host.isEmpty() ? "127.0.0.1:" + QByteArray::number(port) : host) + "\r\n";
    for (const QByteArray &header : headers)
        request += header + "\r\n";
    if (!body.isEmpty() || method == "POST")
        request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    request += "\r\n";
    return request + body;
}

// Turns the event loop until `done` holds, looking again at each thing the
// socket tells, or until the deadline. The server runs in this thread, so it
// must not block.
template<typename Done>
bool waitOn(QTcpSocket &socket, const QDeadlineTimer &deadline, Done done)
{
    if (done())
        return true;
    QEventLoop loop;
    const auto look = [&loop, &done] {
        if (done())
            loop.quit();
    };
    QObject::connect(&socket, &QAbstractSocket::stateChanged, &loop, look);
    QObject::connect(&socket, &QIODevice::readyRead, &loop, look);
    QObject::connect(&socket, &QIODevice::bytesWritten, &loop, look);
    QTimer expiry;
    expiry.setSingleShot(true);
    QObject::connect(&expiry, &QTimer::timeout, &loop, &QEventLoop::quit);
    expiry.start(int(qMax<qint64>(0, deadline.remainingTime())));
    loop.exec();
    return done();
}

// Sends `request` to 127.0.0.1:port and reads until the server closes or
// timeoutMs passes.
inline RawReply exchange(quint16 port, const QByteArray &request, int timeoutMs = 5000)
{
    RawReply reply;
    QTcpSocket socket;
    QElapsedTimer timer;
    timer.start();
    const QDeadlineTimer deadline(timeoutMs);
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    waitOn(socket, deadline, [&socket] {
        return socket.state() == QAbstractSocket::ConnectedState ||
               socket.state() == QAbstractSocket::UnconnectedState;
    });
    reply.connected = socket.state() == QAbstractSocket::ConnectedState;
    reply.elapsedMs = timer.elapsed();
    if (!reply.connected)
        return reply;
    // Written in pieces, as a big body arrives; the server may drop the
    // connection part way.
    for (qsizetype at = 0; at < request.size() && socket.state() == QAbstractSocket::ConnectedState;
         at += 64 * 1024) {
        socket.write(request.mid(at, 64 * 1024));
        waitOn(socket, deadline, [&socket] {
            return socket.bytesToWrite() == 0 || socket.state() != QAbstractSocket::ConnectedState;
        });
    }
    waitOn(socket, deadline, [&socket, &reply] {
        reply.raw += socket.readAll();
        return socket.state() != QAbstractSocket::ConnectedState;
    });
    reply.raw += socket.readAll();
    reply.closed = socket.state() != QAbstractSocket::ConnectedState;
    reply.elapsedMs = timer.elapsed();
    if (reply.raw.startsWith("HTTP/1.1 "))
        reply.status = reply.raw.mid(9, 3).toInt();
    return reply;
}
