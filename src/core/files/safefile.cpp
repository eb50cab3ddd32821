// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/files/safefile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFile {

namespace {

bool fail(QString *error, const QString &reason, Failure *failure, Failure what)
{
    *error = reason;
    if (failure)
        *failure = what;
    return false;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("SafeFile", text);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

} // namespace

bool readAll(const QString &path, qint64 maxBytes, const QString &tooLarge, QByteArray *bytes,
             QString *error, Links links, Failure *failure)
{
    if (failure)
        *failure = Failure::None;
    const QByteArray native = QFile::encodeName(path);
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    const int fd = ::open(native.constData(), flags);
    if (fd < 0) {
        const int code = errno;
        if (code == ELOOP && links == Links::Refuse)
            return fail(error, tr("It is a link, not a regular file."), failure, Failure::Link);
        return fail(error, systemReason(code), failure,
                    code == ENOENT ? Failure::Missing : Failure::Other);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(error, file.errorString(), failure, Failure::Other);
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        return fail(error, systemReason(errno), failure, Failure::Other);
    if (S_ISDIR(status.st_mode))
        return fail(error, tr("It is a folder, not a file."), failure, Failure::Folder);
    // A pipe would wait for a writer on the first read and a device may never
    // end: one answer for all of them.
    if (!S_ISREG(status.st_mode))
        return fail(error, tr("It is not a regular file but a pipe, a socket or a device."),
                    failure, Failure::NotRegular);
    if (status.st_size > maxBytes)
        return fail(error, tooLarge, failure, Failure::TooLarge);
    // A regular file never blocks; a file that grows while it is read is
    // cut off just past the limit.
    const QByteArray content = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(error, file.errorString(), failure, Failure::Other);
    if (content.size() > maxBytes)
        return fail(error, tooLarge, failure, Failure::TooLarge);
    *bytes = content;
    error->clear();
    return true;
}

} // namespace SafeFile
