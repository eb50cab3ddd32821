// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/files/filewriter.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace FileWriter {

namespace {

// A namespace declares no tr(); this gives the file's texts their context.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(FileWriter)
};

void report(QString *errorString, const QString &reason)
{
    if (!errorString)
        return;
    *errorString = reason.isEmpty() ? Texts::tr("The file could not be written.") : reason;
}

// The device's reason for a failed write. A write cut short by a full disk
// or a file-size limit writes the part that fits and leaves Qt without the
// system's words ("Unknown error"); writing the rest once more fails at
// once, and with them.
QString failedWriteReason(QSaveFile *file)
{
    const QString unknown = QSaveFile().errorString();
    if (file->error() != QFileDevice::NoError && file->errorString() != unknown)
        return file->errorString();
    if (!file->isOpen())
        return QString();
    file->unsetError();
    if (file->flush() || file->error() == QFileDevice::NoError)
        return QString();
    return file->errorString() == unknown ? QString() : file->errorString();
}

} // namespace

bool write(const QString &path, const QByteArray &bytes, QString *errorString)
{
    return write(
        path,
        [&bytes](QIODevice *device, QString *) { return device->write(bytes) == bytes.size(); },
        errorString);
}

bool write(const QString &path,
           const std::function<bool(QIODevice *device, QString *errorString)> &fill,
           QString *errorString)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        report(errorString, file.errorString());
        return false;
    }
    QString fillError;
    if (!fill(&file, &fillError)) {
        report(errorString, fillError.isEmpty() && file.error() != QFileDevice::NoError
                                ? failedWriteReason(&file)
                                : fillError);
        file.cancelWriting();
        return false;
    }
    // The flush matters: commit() does not notice when the last buffered part
    // cannot reach the disk (a full disk) and would put a cut file in place.
    if (file.error() != QFileDevice::NoError || !file.flush() || !file.commit()) {
        report(errorString,
               file.error() != QFileDevice::NoError ? failedWriteReason(&file) : QString());
        file.cancelWriting();
        return false;
    }
    if (errorString)
        errorString->clear();
    return true;
}

} // namespace FileWriter
