// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray activateMessage = QByteArrayLiteral("activate\n");
const QByteArray acknowledgement = QByteArrayLiteral("ok\n");

// A lock file whose holder cannot be read from it (empty, as a crash or a
// full disk can leave it, or garbled) names no live process when nothing
// holds the file lock that QLockFile takes on it before writing its holder.
bool isOrphan(QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false; // QLockFile itself judges a holder it can read
    const int fd = ::open(QFile::encodeName(lock.fileName()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace

SingleInstance::SingleInstance(const QString &dataDirectory, QObject *parent)
    : QObject(parent)
    , m_dataDirectory(QFileInfo(dataDirectory).absoluteFilePath())
    , m_lock(lockFilePath(dataDirectory))
{
    // Where no native file lock backs it (some network file systems),
    // QLockFile would otherwise call a lock older than 30 s stale and take it
    // from a running instance. A crashed run's lock is still recognised: its
    // process is gone.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

void SingleInstance::setHandOverTimeout(std::chrono::milliseconds timeout)
{
    m_handOverTimeout = timeout;
}

QString SingleInstance::serverName(const QString &dataDirectory)
{
    const QByteArray key = QFileInfo(dataDirectory).absoluteFilePath().toUtf8();
    const QString name =
        QStringLiteral("larderbox-") +
        QString::fromLatin1(
            QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
    // The runtime directory belongs to the user alone; the shared temporary
    // directory that Qt uses for a bare name does not.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? name : QDir(runtime).absoluteFilePath(name);
}

QString SingleInstance::lockFilePath(const QString &dataDirectory)
{
    return QDir(dataDirectory).absoluteFilePath(QStringLiteral("Larderbox.lock"));
}

bool SingleInstance::claim()
{
    m_refusal.clear();
    if (m_lock.tryLock(0) || (m_lock.error() == QLockFile::LockFailedError && isOrphan(m_lock) &&
                              m_lock.removeStaleLockFile() && m_lock.tryLock(0))) {
        listen();
        return true;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        // The lock cannot be made at all (a read-only directory, say). Nothing
        // could be handed over either; run unguarded rather than not at all.
        qWarning("Larderbox: cannot lock \"%s\"; not checking for another running Larderbox",
                 qPrintable(QDir::toNativeSeparators(m_lock.fileName())));
        return true;
    }
    if (!askRunningInstance()) {
        m_refusal = tr("Larderbox is already running on the data folder \"%1\", but its window "
                       "does not answer.\n\nClose that Larderbox (or end it, if it hangs), then "
                       "start Larderbox again.")
                        .arg(QDir::toNativeSeparators(m_dataDirectory));
    }
    return false;
}

QString SingleInstance::refusal() const
{
    return m_refusal;
}

void SingleInstance::listen()
{
    const QString name = serverName(m_dataDirectory);
    // We hold the lock, so a socket of that name is a crashed run's leftover.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        qWarning("Larderbox: cannot listen on \"%s\": %s", qPrintable(name),
                 qPrintable(m_server->errorString()));
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                const bool activate = socket->readLine() == activateMessage;
                socket->write(acknowledgement);
                socket->flush();
                socket->disconnectFromServer();
                if (activate)
                    emit activationRequested();
            });
        }
    });
}

bool SingleInstance::askRunningInstance()
{
    const QString name = serverName(m_dataDirectory);
    const QDeadlineTimer deadline(m_handOverTimeout);
    // A shorter hand-over shortens each step with it.
    const auto atMost = [this](int ms) {
        return int(std::clamp<qint64>(m_handOverTimeout.count(), 1, ms));
    };
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(atMost(500))) {
            socket.write(activateMessage);
            if (socket.waitForBytesWritten(atMost(1000)) && socket.waitForReadyRead(atMost(2000)) &&
                socket.readLine() == acknowledgement)
                return true;
        }
        QThread::msleep(atMost(100));
    }
    return false;
}
