// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QQueue>
#include <QTcpServer>

class QTcpSocket;

// The TCP side of the phone server, which the HTTP server module (6.4) leaves
// without limits: it takes a few connections at a time (the rest wait in the
// system's queue), gives each one request of bounded size, and drops a
// connection whose request is not complete in time. The HTTP itself is
// parsed by the module.
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    static constexpr int MaxConnections = 8;
    // Accepted connections that wait for one of those; beyond, closed.
    static constexpr int MaxWaiting = 32;
    // Headers and body together; the body alone is held to less by the
    // server's own check.
    static constexpr qint64 MaxRequestBytes = 24 * 1024;
    static constexpr int RequestTimeoutMs = 3000;
    // Time to send the answer once the request is in, for a client that does
    // not read it.
    static constexpr int AnswerTimeoutMs = 10000;

    explicit GuardedTcpServer(QObject *parent = nullptr);
    ~GuardedTcpServer() override;

    // Called by the server once a socket's request has been read whole: the
    // answer follows, and then the connection closes.
    static void requestComplete(QTcpSocket *socket);

    int openConnections() const { return m_open; }

signals:
    // A connection was dropped: too big, too slow, or past the queue.
    void refused();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void start(qintptr descriptor);
    void connectionEnded();
    static void closeDescriptor(qintptr descriptor);

    int m_open = 0;
    QQueue<qintptr> m_waiting;
};
