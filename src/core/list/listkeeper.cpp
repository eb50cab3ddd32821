// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/listkeeper.h"

#include "core/files/filewriter.h"
#include "core/files/safefile.h"
#include "core/list/listfile.h"
#include "core/list/shoppinglist.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

ListKeeper::ListKeeper(ShoppingList *list, const QString &path, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_path(path)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(WriteDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &ListKeeper::writeInBackground);
    m_writer.setMaxThreadCount(1);
}

ListKeeper::~ListKeeper()
{
    // flush() also waits for the worker, whose last report to this object
    // is then dropped with it.
    flush();
}

QString ListKeeper::keptListPath(const QString &dataDirectory)
{
    return QDir(dataDirectory).absoluteFilePath(QStringLiteral("Current list.txt"));
}

QString ListKeeper::listIdPath() const
{
    const QFileInfo info(m_path);
    return info.dir().absoluteFilePath(info.completeBaseName() + QStringLiteral(".id"));
}

QString ListKeeper::readListId() const
{
    // An id is short; anything longer, or what is not a regular file (a pipe
    // there would hang the start), is not one.
    QByteArray bytes;
    QString error;
    if (!SafeFile::readAll(listIdPath(), 256, QStringLiteral("longer than an id"), &bytes, &error))
        return {};
    return QString::fromLatin1(bytes).trimmed();
}

bool ListKeeper::writeListId(const QString &listId, QString *errorString) const
{
    if (listId.isEmpty()) {
        QFile file(listIdPath());
        if (!file.exists() || file.remove())
            return true;
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    return FileWriter::write(listIdPath(), listId.toLatin1() + '\n', errorString);
}

QString ListKeeper::path() const
{
    return m_path;
}

ListKeeper::RestoreResult ListKeeper::restore(QString *error)
{
    m_movedAsidePath.clear();
    if (!QFileInfo::exists(m_path))
        return RestoreResult::NothingKept;
    if (m_list->load(m_path))
        return RestoreResult::Restored;
    const QString reason = m_list->errorString();
    if (error)
        *error = reason;

    // Keep the user's bytes: a new name that says what happened and when, and
    // never one that is taken already.
    const QFileInfo info(m_path);
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString aside;
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? QString() : QStringLiteral(" (%1)").arg(n);
        aside = info.dir().absoluteFilePath(
            QStringLiteral("%1 (unreadable %2%3).%4")
                .arg(info.completeBaseName(), stamp, suffix, info.suffix()));
        if (!QFileInfo::exists(aside))
            break;
    }
    if (!QFile::rename(m_path, aside)) {
        m_keeping = false;
        m_notKeptReason = reason;
        return RestoreResult::Failed;
    }
    m_movedAsidePath = aside;
    return RestoreResult::MovedAside;
}

QString ListKeeper::movedAsidePath() const
{
    return m_movedAsidePath;
}

int ListKeeper::writeDelay() const
{
    return m_timer.interval();
}

void ListKeeper::setWriteDelay(int ms)
{
    m_timer.setInterval(ms);
}

void ListKeeper::listChanged()
{
    if (!m_keeping) {
        m_changedUnkept = true;
        return;
    }
    m_pending = true;
    // The first change of a burst starts the clock and later ones ride along,
    // so no change waits longer than one interval.
    if (!m_timer.isActive())
        m_timer.start();
}

void ListKeeper::writeInBackground()
{
    m_timer.stop();
    if (!m_pending)
        return;
    m_pending = false;
    ++m_writesRunning;
    // The lines are shared, not copied: the list detaches on its next change.
    const QList<ListEntry> entries = m_list->entries();
    const QString path = m_path;
    m_writer.start([this, entries, path] {
        QString error;
        const bool ok = ListFile::write(entries, path, &error);
        // Back on this object's thread. The destructor waits for the worker,
        // so `this` is alive here.
        QMetaObject::invokeMethod(
            this, [this, ok, error] { backgroundWriteDone(ok, error); }, Qt::QueuedConnection);
    });
}

bool ListKeeper::flush(QString *error)
{
    m_timer.stop();
    m_writer.waitForDone();
    // Take in the reports of the writes just finished, so that an old
    // failure cannot arrive after this write.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (!m_keeping) {
        if (m_changedUnkept && error)
            *error = m_notKeptReason;
        return !m_changedUnkept;
    }
    if (!m_pending)
        return true;
    m_pending = false;
    QString reason;
    const bool ok = ListFile::write(m_list->entries(), m_path, &reason);
    writeFinished(ok, reason);
    if (!ok && error)
        *error = reason;
    return ok;
}

bool ListKeeper::isWritePending() const
{
    return m_pending || m_writesRunning > 0;
}

void ListKeeper::backgroundWriteDone(bool ok, const QString &errorString)
{
    --m_writesRunning;
    writeFinished(ok, errorString);
}

void ListKeeper::writeFinished(bool ok, const QString &errorString)
{
    if (ok) {
        emit written();
        return;
    }
    // The change is still not kept: try again with the next change or flush.
    m_pending = m_keeping;
    emit writeFailed(errorString);
}
