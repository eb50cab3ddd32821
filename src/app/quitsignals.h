// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a log-out, a shut-down, Ctrl+C in a
// terminal) into a signal on the event loop, where the window can close as
// Quit closes it. The handler only writes a byte to a socket pair; everything
// else happens on the main thread. One object per process.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    // A write past the file-size limit (ulimit -f) raises SIGXFSZ, which
    // would end the program and lose the list. Ignored, the write fails with
    // its reason ("File too large") and is reported as a full disk is. For
    // the whole process: call once, first thing in main().
    static void ignoreFileSizeSignal();

signals:
    void quitRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
