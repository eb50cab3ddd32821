// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/keptlistsession.h"

#include "core/list/listkeeper.h"
#include "gui/widgets/plainmessagebox.h"

#include <QDir>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

KeptListSession::KeptListSession(QMainWindow *window, ShoppingList *list, const QString &dataDir)
    : QObject(window)
    , m_window(window)
    , m_keeper(new ListKeeper(list, ListKeeper::keptListPath(dataDir), this))
{
    connect(m_keeper, &ListKeeper::writeFailed, this, &KeptListSession::reportWriteFailed);
    connect(m_keeper, &ListKeeper::written, this, [this] { m_warned = false; });
    QString unreadable;
    const ListKeeper::RestoreResult restored = m_keeper->restore(&unreadable);
    // The id is the restored list's; a list that did not come back is new,
    // and the old list's id must not pass to it at the next start.
    if (restored == ListKeeper::RestoreResult::Restored)
        m_listId = m_keeper->readListId();
    else
        m_keeper->writeListId(QString(), nullptr);
    if (restored == ListKeeper::RestoreResult::MovedAside ||
        restored == ListKeeper::RestoreResult::Failed)
        QTimer::singleShot(0, this, [this, unreadable] { reportUnreadable(unreadable); });
}

KeptListSession::~KeptListSession()
{
    // It writes a change still waiting, so it goes while the list is here.
    delete m_keeper;
}

void KeptListSession::listChanged()
{
    m_keeper->listChanged();
}

bool KeptListSession::keepNow()
{
    return m_keeper->flush();
}

QString KeptListSession::listId() const
{
    return m_listId;
}

void KeptListSession::setListId(const QString &listId)
{
    if (listId == m_listId)
        return;
    m_listId = listId;
    QString error;
    if (!m_keeper->writeListId(listId, &error)) {
        m_window->statusBar()->showMessage(
            tr("The list's address for the phone could not be kept in \"%1\": %2")
                .arg(QDir::toNativeSeparators(m_keeper->listIdPath()), error));
    }
}

bool KeptListSession::mayClose()
{
    // The question says all that the failure's warning would.
    m_warned = true;
    QString error;
    if (m_keeper->flush(&error))
        return true;
    const QMessageBox::StandardButton answer = PlainMessageBox::warning(
        m_window, tr("Kept List"),
        tr("The list could not be kept in \"%1\":\n%2\n\n"
           "Closing now loses the changes made since it was last kept. To keep them, "
           "cancel and save the list to a file.")
            .arg(QDir::toNativeSeparators(m_keeper->path()), error),
        QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Discard)
        return true;
    m_warned = false;
    return false;
}

void KeptListSession::reportWriteFailed(const QString &error)
{
    const QString path = QDir::toNativeSeparators(m_keeper->path());
    m_window->statusBar()->showMessage(
        tr("The list could not be kept in \"%1\": %2").arg(path, error));
    // Told once, until a write succeeds again: each change tries anew.
    if (m_warned)
        return;
    m_warned = true;
    QTimer::singleShot(0, this, [this, path, error] {
        PlainMessageBox::warning(
            m_window, tr("Kept List"),
            tr("The list could not be kept in \"%1\":\n%2\n\n"
               "Larderbox tries again with every change. Until it succeeds, the changes "
               "live only in this window; save the list to a file to be sure of them.")
                .arg(path, error));
    });
}

// The one message a kept list that could not be read gets at start: why, and
// where the file is now.
void KeptListSession::reportUnreadable(const QString &reason)
{
    if (!m_keeper->movedAsidePath().isEmpty()) {
        PlainMessageBox::warning(
            m_window, tr("Kept List"),
            tr("The list kept from the last run could not be read:\n%1\n\n"
               "The file has been moved to \"%2\". Larderbox starts with an empty list.")
                .arg(reason, QDir::toNativeSeparators(m_keeper->movedAsidePath())));
    } else {
        PlainMessageBox::warning(
            m_window, tr("Kept List"),
            tr("The list kept from the last run could not be read:\n%1\n\n"
               "The file \"%2\" could not be moved aside either, so it has been left as it "
               "is and the list is not kept until it is moved or removed.")
                .arg(reason, QDir::toNativeSeparators(m_keeper->path())));
    }
}
