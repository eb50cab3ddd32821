// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/quitsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] is written by the handler, [1] read on the event loop.
int signalSockets[2] = {-1, -1};
// The constructor and destructor both loop over this list, so a signal added here is both caught
// and given back.
constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// This can interrupt the program between a failed call and its check of errno, hence the save and
// restore.
extern "C" void onQuitSignal(int signalNumber)
{
    // Only async-signal-safe calls here.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // The result is dropped on purpose: when the socket is full, the bytes already waiting in it
    // will ask for the quit.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
    // On failure no handler is installed, so the signals keep the effect they had, and m_notifier
    // stays null.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
        return;
    // A burst of signals must never block the handler.
    ::fcntl(signalSockets[0], F_SETFL, ::fcntl(signalSockets[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(signalSockets[1], F_SETFL, ::fcntl(signalSockets[1], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readSignal);

    // The handlers go in last, so even the first signal finds a connected, non-blocking socket.
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A signal whose handler cannot be set ends the program as before.
    for (const int signalNumber : handledSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    // The default actions come back before the sockets close, so no later signal makes the handler
    // write to a closed descriptor.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : handledSignals)
        ::sigaction(signalNumber, &action, nullptr);
    // Deleted here rather than left to the parent, which would do it only after its descriptor was
    // closed.
    delete m_notifier;
    for (int &socket : signalSockets) {
        if (socket >= 0)
            ::close(socket);
        socket = -1;
    }
}

void QuitSignals::ignoreFileSizeSignal()
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}

void QuitSignals::readSignal()
{
    unsigned char byte = 0;
    // One activation may cover several bytes, each emitted in turn: SIGTERM arrives as 15. The
    // empty non-blocking socket then returns -1, which ends the loop.
    while (::read(signalSockets[1], &byte, 1) == 1)
        emit quitRequested(byte);
}
