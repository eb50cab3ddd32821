// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/phone/requestguard.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

const char receivedProperty[] = "larderboxReceived";

QTimer *deadlineOf(QTcpSocket *socket)
{
    return socket->findChild<QTimer *>(QStringLiteral("larderboxDeadline"),
                                       Qt::FindDirectChildrenOnly);
}

// Drops the connection at once, before the HTTP server reads any more of it.
void drop(QTcpSocket *socket)
{
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    socket->abort();
    socket->deleteLater();
}

} // namespace

GuardedTcpServer::GuardedTcpServer(QObject *parent)
    : QTcpServer(parent)
{}

GuardedTcpServer::~GuardedTcpServer()
{
    while (!m_waiting.isEmpty())
        closeDescriptor(m_waiting.dequeue());
}

void GuardedTcpServer::closeDescriptor(qintptr descriptor)
{
    QTcpSocket socket;
    if (socket.setSocketDescriptor(descriptor))
        socket.abort();
}

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    if (m_open < MaxConnections) {
        start(descriptor);
        return;
    }
    // The rest wait as bare descriptors, which cost nothing until their turn;
    // past the queue, a connection is closed.
    pauseAccepting();
    if (m_waiting.size() >= MaxWaiting) {
        closeDescriptor(descriptor);
        emit refused();
        return;
    }
    m_waiting.enqueue(descriptor);
}

void GuardedTcpServer::connectionEnded()
{
    --m_open;
    while (m_open < MaxConnections && !m_waiting.isEmpty()) {
        start(m_waiting.dequeue());
        // The HTTP server takes a connection when told of one.
        emit newConnection();
    }
    if (m_waiting.isEmpty())
        resumeAccepting();
}

void GuardedTcpServer::start(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    ++m_open;
    connect(socket, &QObject::destroyed, this, &GuardedTcpServer::connectionEnded);
    // The HTTP server deletes a socket once it has disconnected.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);

    auto *deadline = new QTimer(socket);
    deadline->setObjectName(QStringLiteral("larderboxDeadline"));
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, socket] {
        drop(socket);
        emit refused();
    });
    deadline->start(RequestTimeoutMs);

    // Connected before the HTTP server's own reader, so it sees each piece
    // first and can drop the connection before the piece is parsed.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        const qint64 received =
            socket->property(receivedProperty).toLongLong() + socket->bytesAvailable();
        socket->setProperty(receivedProperty, received);
        if (received > MaxRequestBytes) {
            drop(socket);
            emit refused();
        }
    });
    addPendingConnection(socket);
}

void GuardedTcpServer::requestComplete(QTcpSocket *socket)
{
    // One request per connection: a second one on it counts against the
    // same size, and the connection closes once the answer is out.
    if (QTimer *deadline = deadlineOf(socket))
        deadline->start(AnswerTimeoutMs);
    socket->setProperty(receivedProperty, MaxRequestBytes);
}
