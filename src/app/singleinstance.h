// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>

class QLocalServer;

// Lets one Larderbox run per data directory, so that no two processes write
// the same database and kept list. The first start holds a lock file in the
// data directory and listens on a local socket named after it; a later start
// asks that one to show its window and then gives way.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // How long a later start tries to reach the running one, which may itself
    // still be starting (it takes the lock before it listens).
    static constexpr std::chrono::milliseconds DefaultHandOverTimeout{5000};

    explicit SingleInstance(const QString &dataDirectory, QObject *parent = nullptr);
    ~SingleInstance() override;

    // For tests, which show the same giving up in a shorter time.
    void setHandOverTimeout(std::chrono::milliseconds timeout);

    // True when this process may run: it holds the lock now (a lock file
    // that names no live process, empty or not, counts as free) and listens
    // for later starts. False when another process runs on the directory:
    // it has been asked to show its window, or refusal() says why it could
    // not be; either way this one must exit without writing anything.
    bool claim();
    // Why the last claim() gave up without handing over, for the user;
    // empty when the running one was asked to show its window.
    QString refusal() const;

    // The local socket's name for a data directory: in the user's runtime
    // directory when there is one, unique per directory.
    static QString serverName(const QString &dataDirectory);
    static QString lockFilePath(const QString &dataDirectory);

signals:
    // A later start asked for the window.
    void activationRequested();

private:
    void listen();
    bool askRunningInstance();

    QString m_dataDirectory;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
    QString m_refusal;
    std::chrono::milliseconds m_handOverTimeout = DefaultHandOverTimeout;
};
