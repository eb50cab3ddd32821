// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/phone/requestguard.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

const char answeredProperty[] = "larderboxAnswered";
const char continuedProperty[] = "larderboxContinued";

QTimer *timerOf(QTcpSocket *socket, const QString &name)
{
    return socket->findChild<QTimer *>(name, Qt::FindDirectChildrenOnly);
}

const QString deadlineName = QStringLiteral("larderboxDeadline");
const QString tickName = QStringLiteral("larderboxTick");

void stopTimers(QTcpSocket *socket)
{
    for (const QString &name : {deadlineName, tickName}) {
        if (QTimer *timer = timerOf(socket, name))
            timer->stop();
    }
}

// The request's length from its header: the header's own, plus the body the
// header announces. 0 while the header is not whole; -1 for a request this
// server never takes (chunked, a length that is not a plain number).
// `expectsContinue`: the client waits to be told to send its body.
qint64 requestLength(const QByteArray &data, bool *expectsContinue)
{
    *expectsContinue = false;
    const qsizetype headerEnd = data.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return 0;
    qint64 body = 0;
    bool hasLength = false;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
            return -1;
        if (name.compare("Expect", Qt::CaseInsensitive) == 0)
            *expectsContinue =
                line.mid(colon + 1).trimmed().compare("100-continue", Qt::CaseInsensitive) == 0;
        if (name.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (hasLength || value.isEmpty() || value.size() > 9)
            return -1;
        for (const char c : value) {
            if (c < '0' || c > '9')
                return -1;
        }
        body = value.toLongLong();
        hasLength = true;
    }
    return headerEnd + 4 + body;
}

} // namespace

GuardedTcpServer::GuardedTcpServer(QObject *parent)
    : QTcpServer(parent)
{
    // A burst of strangers must not fill the system's queue before the
    // phone: they are taken at once and sorted out here.
    setListenBacklogSize(MaxOpen);
}

GuardedTcpServer::~GuardedTcpServer()
{
    // The sockets go before this object's members do, and tell it nothing.
    for (QTcpSocket *socket : findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly))
        disconnect(socket, nullptr, this, nullptr);
    // Deletes any not taken by the HTTP server yet.
    close();
    for (QTcpSocket *socket : findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly)) {
        socket->abort();
        delete socket;
    }
}

void GuardedTcpServer::setTimeouts(const Timeouts &timeouts)
{
    m_timeouts = timeouts;
}

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (m_open >= MaxOpen) {
        if (m_arrivalOrder.isEmpty()) {
            // Every place is taken by a whole request: the newcomer waits no
            // better than the rest, and is closed.
            socket->abort();
            delete socket;
            emit refused();
            return;
        }
        // Its socket is closed at once; it leaves the count when deleted.
        refuse(m_arrivalOrder.constFirst());
    }
    ++m_open;
    connect(socket, &QObject::destroyed, this, [this, socket] {
        --m_open;
        forget(socket);
    });
    // The HTTP server deletes a socket once it has disconnected; so does
    // this, for one that goes before it is handed over.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);

    auto *deadline = new QTimer(socket);
    deadline->setObjectName(deadlineName);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, socket] { refuse(socket); });
    deadline->start(m_timeouts.headerMs);

    auto *tick = new QTimer(socket);
    tick->setObjectName(tickName);
    connect(tick, &QTimer::timeout, this, [this, socket] { check(socket); });
    tick->start(m_timeouts.requestLineMs);

    m_arriving.insert(socket, Arrival());
    m_arrivalOrder.append(socket);
    // Connected before the HTTP server's own reader, so it sees each piece
    // first and can drop the connection before the piece is parsed.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { arrived(socket); });
}

void GuardedTcpServer::arrived(QTcpSocket *socket)
{
    if (!m_arriving.contains(socket)) {
        // More after the whole request, which this server never reads.
        if (!m_kicking)
            refuse(socket);
        return;
    }
    const qint64 received = socket->bytesAvailable();
    if (received > MaxRequestBytes) {
        refuse(socket);
        return;
    }
    bool expectsContinue = false;
    const qint64 length = requestLength(socket->peek(received), &expectsContinue);
    if (length < 0 || length > MaxRequestBytes) {
        refuse(socket);
        return;
    }
    if (length == 0)
        return;
    if (received < length) {
        // A client that asks first (curl does, for a body of some size)
        // would otherwise wait a second before sending it.
        if (expectsContinue && !socket->property(continuedProperty).toBool()) {
            socket->setProperty(continuedProperty, true);
            socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        return;
    }
    // One request per connection: anything after it is a stranger's.
    if (received > length) {
        refuse(socket);
        return;
    }
    hand(socket);
}

void GuardedTcpServer::check(QTcpSocket *socket)
{
    auto it = m_arriving.find(socket);
    if (it == m_arriving.end())
        return;
    const qint64 received = socket->bytesAvailable();
    const qint64 floor = qint64(m_timeouts.floorBytesPerSecond) * m_timeouts.requestLineMs / 1000;
    const bool lineWhole = socket->peek(received).contains('\n');
    if (!lineWhole || received - it->receivedAtCheck < floor) {
        refuse(socket);
        return;
    }
    it->receivedAtCheck = received;
}

void GuardedTcpServer::hand(QTcpSocket *socket)
{
    forget(socket);
    stopTimers(socket);
    if (QTimer *deadline = timerOf(socket, deadlineName))
        deadline->start(m_timeouts.answerMs);
    m_ready.enqueue(socket);
    answerNext();
}

void GuardedTcpServer::answerNext()
{
    while (m_answering < MaxAnswering && !m_ready.isEmpty()) {
        QPointer<QTcpSocket> socket = m_ready.dequeue();
        if (!socket)
            continue;
        ++m_answering;
        connect(socket, &QObject::destroyed, this, [this] {
            --m_answering;
            answerNext();
        });
        addPendingConnection(socket);
        // The HTTP server takes a connection when told of one; the request
        // is in the socket already, so it is told of that too.
        emit newConnection();
        if (socket && socket->bytesAvailable() > 0) {
            m_kicking = true;
            emit socket->readyRead();
            m_kicking = false;
        }
    }
}

void GuardedTcpServer::refuse(QTcpSocket *socket)
{
    if (socket->state() == QAbstractSocket::UnconnectedState)
        return; // refused already
    forget(socket);
    stopTimers(socket);
    disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    socket->abort();
    socket->deleteLater();
    emit refused();
}

void GuardedTcpServer::forget(QTcpSocket *socket)
{
    if (m_arriving.remove(socket))
        m_arrivalOrder.removeOne(socket);
}

bool GuardedTcpServer::requestComplete(QTcpSocket *socket)
{
    if (socket->property(answeredProperty).toBool())
        return false;
    socket->setProperty(answeredProperty, true);
    return true;
}
