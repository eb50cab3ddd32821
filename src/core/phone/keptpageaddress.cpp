// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/phone/keptpageaddress.h"

#include "core/files/filewriter.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KeptPageAddress {

namespace {

// Three short lines; anything longer is not ours.
constexpr qint64 MaxBytes = 512;

QString tr(const char *text)
{
    return QCoreApplication::translate("KeptPageAddress", text);
}

bool fail(QString *errorString, const QString &reason)
{
    if (errorString)
        *errorString = reason;
    return false;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

} // namespace

bool read(const QString &path, Address *address, QString *errorString)
{
    const QByteArray native = QFile::encodeName(path);
    // No link followed, and no wait on a pipe: what is opened is judged
    // before a byte of it is read.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return fail(errorString, QString());
        if (error == ELOOP)
            return fail(errorString, tr("It is a link, not a regular file."));
        return fail(errorString, systemReason(error));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(errorString, file.errorString());
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        return fail(errorString, systemReason(errno));
    if (!S_ISREG(status.st_mode))
        return fail(errorString, tr("It is not a regular file."));
    if (status.st_uid != ::geteuid())
        return fail(errorString, tr("It belongs to another user."));
    if (status.st_mode & (S_IRWXG | S_IRWXO))
        return fail(errorString, tr("Other users may read or change it."));

    const QByteArray content = file.read(MaxBytes + 1);
    const auto lines = content.split('\n');
    bool ok = false;
    const uint port = lines.size() == 4 ? lines.at(2).toUInt(&ok) : 0;
    if (content.size() > MaxBytes || lines.size() != 4 || !lines.at(3).isEmpty() ||
        lines.at(0).isEmpty() || lines.at(1).isEmpty() || !ok || port == 0 || port > 65535)
        return fail(errorString, tr("It is not in the expected form."));
    address->listId = QString::fromLatin1(lines.at(0));
    address->secret = lines.at(1);
    address->port = quint16(port);
    if (errorString)
        errorString->clear();
    return true;
}

bool write(const QString &path, const Address &address, QString *errorString)
{
    const QByteArray native = QFile::encodeName(path);
    // QSaveFile gives a new file the mode the umask allows and keeps the mode
    // of the file it replaces: so the file is made anew, the user's alone,
    // before the secret goes in. Whatever was there goes, a link included
    // (never its target).
    if (::unlink(native.constData()) != 0 && errno != ENOENT)
        return fail(errorString, systemReason(errno));
    const int fd =
        ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(errorString, systemReason(errno));
    ::close(fd);
    const QByteArray content = address.listId.toLatin1() + '\n' + address.secret + '\n' +
                               QByteArray::number(address.port) + '\n';
    if (!FileWriter::write(path, content, errorString)) {
        // An empty file would only be refused at the next start.
        ::unlink(native.constData());
        return false;
    }
    // Whatever the umask took away of the owner's own, and nothing more.
    if (::chmod(native.constData(), S_IRUSR | S_IWUSR) != 0)
        return fail(errorString, systemReason(errno));
    return true;
}

bool remove(const QString &path, QString *errorString)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return fail(errorString, systemReason(errno));
    if (errorString)
        errorString->clear();
    return true;
}

} // namespace KeptPageAddress
