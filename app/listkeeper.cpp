#include "listkeeper.h"

#include "shoppinglist.h"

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
    connect(&m_timer, &QTimer::timeout, this, &ListKeeper::write);
}

ListKeeper::~ListKeeper()
{
    flush();
}

QString ListKeeper::keptListPath(const QString &dataDirectory)
{
    return QDir(dataDirectory).absoluteFilePath(QStringLiteral("Current list.txt"));
}

QString ListKeeper::path() const
{
    return m_path;
}

ListKeeper::RestoreResult ListKeeper::restore()
{
    m_movedAsidePath.clear();
    if (!QFileInfo::exists(m_path))
        return RestoreResult::NothingKept;
    if (m_list->load(m_path)) {
        m_errorString.clear();
        return RestoreResult::Restored;
    }
    m_errorString = m_list->errorString();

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
        return RestoreResult::Failed;
    }
    m_movedAsidePath = aside;
    return RestoreResult::MovedAside;
}

QString ListKeeper::movedAsidePath() const
{
    return m_movedAsidePath;
}

QString ListKeeper::errorString() const
{
    return m_errorString;
}

void ListKeeper::listChanged()
{
    if (!m_keeping)
        return;
    m_pending = true;
    // The first change of a burst starts the clock and later ones ride along,
    // so no change waits longer than one interval.
    if (!m_timer.isActive())
        m_timer.start();
}

bool ListKeeper::flush()
{
    m_timer.stop();
    return !m_pending || write();
}

bool ListKeeper::isWritePending() const
{
    return m_pending;
}

bool ListKeeper::write()
{
    // ShoppingList::save writes through QSaveFile: the kept file is either the
    // old list or the new one, never half of one.
    if (!m_list->save(m_path)) {
        m_errorString = m_list->errorString();
        emit writeFailed(m_errorString);
        return false;
    }
    m_pending = false;
    m_errorString.clear();
    return true;
}
