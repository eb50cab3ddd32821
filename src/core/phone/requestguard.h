// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QPointer>
#include <QQueue>
#include <QTcpServer>

class QTcpSocket;

// The TCP side of the phone server, which the HTTP server module (6.4) leaves
// without limits. A connection's request is gathered here, whole, before the
// module sees it: a connection that is slow to send holds no place of the
// few that are being answered, only one of many that wait for their request,
// and that one for a short time. The HTTP itself is parsed by the module.
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    // Connections at once, whatever their stage; past this the one that has
    // waited longest for its request goes, so a crowd of slow strangers
    // cannot keep a phone out.
    static constexpr int MaxOpen = 256;
    // Requests handed to the HTTP server at once; the rest wait, whole.
    static constexpr int MaxAnswering = 8;
    // Headers and body together; the body alone is held to less by the
    // server's own check.
    static constexpr qint64 MaxRequestBytes = 24 * 1024;

    // The real-time limits, settable so that a test sees them in a moment.
    struct Timeouts
    {
        // The request line whole within this, and at each such interval
        // after, at least floorBytesPerSecond more until the request is whole.
        int requestLineMs = 1000;
        int floorBytesPerSecond = 512;
        // The whole request, from the moment of connecting.
        int headerMs = 3000;
        // To send the answer once the request is in, for a client that does
        // not read it.
        int answerMs = 10000;
    };

    explicit GuardedTcpServer(QObject *parent = nullptr);
    ~GuardedTcpServer() override;

    void setTimeouts(const Timeouts &timeouts);
    Timeouts timeouts() const { return m_timeouts; }

    // Called by the server once a socket's request has been read whole: the
    // answer follows, and then the connection closes. False for a second
    // request on the same connection, which is not answered.
    static bool requestComplete(QTcpSocket *socket);

signals:
    // A connection was dropped: too big, too slow, or crowded out.
    void refused();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Arrival
    {
        qint64 receivedAtCheck = 0; // bytes in at the last check
    };
    void arrived(QTcpSocket *socket);
    void check(QTcpSocket *socket);
    void hand(QTcpSocket *socket);
    void answerNext();
    void refuse(QTcpSocket *socket);
    void forget(QTcpSocket *socket);

    Timeouts m_timeouts;
    // Still sending their request, oldest first.
    QHash<QTcpSocket *, Arrival> m_arriving;
    QList<QTcpSocket *> m_arrivalOrder;
    // Whole, waiting for a place among those answered.
    QQueue<QPointer<QTcpSocket>> m_ready;
    int m_open = 0;
    int m_answering = 0;
    // Telling the HTTP server of a request already in: not more data.
    bool m_kicking = false;
};
