// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A raw HTTP client for the phone server's tests, on the loopback address
// only. Raw, so that a test can send what no well-behaved client would: a
// header that never ends, a huge body, a path nothing normalises.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>
#include <QTest>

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

// Sends `request` to 127.0.0.1:port and reads until the server closes or
// timeoutMs passes. The server runs in this thread, so the wait spins the
// event loop rather than blocking.
inline RawReply exchange(quint16 port, const QByteArray &request, int timeoutMs = 5000)
{
    RawReply reply;
    QTcpSocket socket;
    QElapsedTimer timer;
    timer.start();
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    while (socket.state() != QAbstractSocket::ConnectedState &&
           socket.state() != QAbstractSocket::UnconnectedState && timer.elapsed() < timeoutMs)
        QTest::qWait(1);
    reply.connected = socket.state() == QAbstractSocket::ConnectedState;
    reply.elapsedMs = timer.elapsed();
    if (!reply.connected)
        return reply;
    // Written in pieces, as a big body arrives; the server may drop the
    // connection part way.
    for (qsizetype at = 0; at < request.size() && socket.state() == QAbstractSocket::ConnectedState;
         at += 64 * 1024) {
        socket.write(request.mid(at, 64 * 1024));
        while (socket.bytesToWrite() > 0 && socket.state() == QAbstractSocket::ConnectedState &&
               timer.elapsed() < timeoutMs)
            QTest::qWait(1);
    }
    while (socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < timeoutMs) {
        QTest::qWait(1);
        reply.raw += socket.readAll();
    }
    reply.raw += socket.readAll();
    reply.closed = socket.state() != QAbstractSocket::ConnectedState;
    reply.elapsedMs = timer.elapsed();
    if (reply.raw.startsWith("HTTP/1.1 "))
        reply.status = reply.raw.mid(9, 3).toInt();
    return reply;
}
