// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/database/databasesession.h"

#include "core/storage/databasemanager.h"
#include "gui/widgets/plainmessagebox.h"

#include <QAction>
#include <QDir>
#include <QTimer>
#include <QVariant>

// Takes a database file through opening, its damage check and the messages about both, with
// settle() as the one place that decides m_writable. The verdict reaches settle() directly from
// open(), through a queued call once the check's callback fires, or early from ready(). Read
// failures gather in m_readFailure and are told from the event loop, held back while a check runs.
// report() and lockActions() work from the state that settle() leaves behind, so they belong after
// settled().
DatabaseSession::DatabaseSession(DatabaseManager *db, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_health(db)
{
    // Reads fail inside whatever the window is doing: the word comes after.
    m_db->setReadFailureHandler([this](const QString &reason) {
        // A reason already stored means a call is queued or settle() will queue one, so three
        // failures in a row give one message, naming the last reason.
        if (m_readFailure.isEmpty())
            QTimer::singleShot(0, this, &DatabaseSession::tellReadFailure);
        // The fallback text keeps the string from being empty, because empty stands for no
        // failure.
        m_readFailure = reason.isEmpty() ? tr("unknown error") : reason;
    });
}

DatabaseSession::~DatabaseSession()
{
    // The handler captures this object, and the manager outlives it, so the handler has to go
    // first. The check is then ended without settle(), so no signal goes out during destruction.
    m_db->setReadFailureHandler({});
    // The check's thread ends before anything it could call back to goes.
    if (m_health.isChecking())
        m_health.finishOpen();
}

void DatabaseSession::open()
{
    // Creates the tables of a new file; anything else not fit to be written
    // stays open read-only.
    const int round = ++m_round;
    // Each open may tell of one read failure again.
    m_readFailureTold = false;
    const bool readable = m_health.beginOpen([this, round] {
        // The queued call runs settle() from this object's event loop, whichever thread the
        // callback came from.
        QMetaObject::invokeMethod(
            this,
            [this, round] {
                // Drops a call that comes too late: after a second open() m_round is 2, so a call
                // carrying 1 is ignored, and if ready() has already taken the verdict, no check is
                // running any more.
                if (round == m_round && m_health.isChecking())
                    settle(true);
            },
            Qt::QueuedConnection);
    });
    // The local variable hides the signal of the same name, hence `this->`.
    if (readable)
        emit this->readable();
    // A file that is set up, or not fit to be read, takes the verdict at
    // once: there is nothing to show before it.
    if (!readable || !m_health.isChecking())
        settle(readable);
}

bool DatabaseSession::ready()
{
    // Settling here emits settled() before ready() returns, so connected slots run inside the
    // caller's call. The queued call that follows finds no check running and does nothing.
    if (m_health.isChecking())
        settle(true);
    return m_writable;
}

bool DatabaseSession::isWritable() const
{
    return m_writable;
}

const DatabaseHealth &DatabaseSession::health() const
{
    return m_health;
}

// Takes the check's verdict: only now may the file be opened for writing.
void DatabaseSession::settle(bool shown)
{
    // The order matters: the check must be finished before its result is read, and m_writable and
    // the backup come before the signal, so that slots see both outcomes.
    m_health.finishOpen();
    m_writable = m_health.isUsable();
    if (m_writable)
        m_health.backUpIfDue();
    emit settled(shown);
    // A failure during the check was kept by tellReadFailure() without a message, and the handler
    // queues nothing while a reason is stored, so it has to be queued again here.
    if (!m_readFailure.isEmpty())
        QTimer::singleShot(0, this, &DatabaseSession::tellReadFailure);
}

void DatabaseSession::tellReadFailure()
{
    // The handler and settle() can both queue a call for one failure; the second finds the reason
    // empty and returns.
    const QString reason = m_readFailure;
    // A verdict still to come, or a file found unfit, has its own message.
    if (reason.isEmpty() || m_health.isChecking())
        return;
    // Cleared even if nothing is told below, or the handler would never queue a call again.
    m_readFailure.clear();
    const DatabaseHealth::State state = m_health.state();
    if (m_readFailureTold ||
        (state != DatabaseHealth::State::Healthy && state != DatabaseHealth::State::ReadOnly))
        return;
    // Set before the box opens, so that a failure arriving while the user reads it does not bring
    // up a second one.
    m_readFailureTold = true;
    // Both values go into one arg() call, so a "%2" within the path is not taken for a
    // placeholder.
    PlainMessageBox::warning(qobject_cast<QWidget *>(parent()), tr("Database Not Read"),
                             tr("Larderbox could not read from the database \"%1\":\n%2\n\n"
                                "What the window shows may be incomplete, and nothing that "
                                "depends on what could not be read has been changed.")
                                 .arg(QDir::toNativeSeparators(m_db->databasePath()), reason));
}

void DatabaseSession::report(QWidget *parent)
{
    if (showState(parent))
        open();
}

// Applies m_writable as it is now; the actions do not follow later changes, so this has to be
// called again after each verdict. Calling it twice while locked is harmless, since the usual tip
// is saved only the first time.
void DatabaseSession::lockActions(const QList<QAction *> &actions)
{
    const QString why =
        tr("Unavailable: the database cannot be changed (%1).").arg(m_health.reason());
    for (QAction *action : actions) {
        // Keep the action's own tip for when it is unlocked again.
        if (!action->property("usualToolTip").isValid())
            action->setProperty("usualToolTip", action->toolTip());
        action->setEnabled(m_writable);
        action->setToolTip(m_writable ? action->property("usualToolTip").toString() : why);
    }
}

bool DatabaseSession::showState(QWidget *parent)
{
    const DatabaseHealth &health = m_health;
    const QString file = QDir::toNativeSeparators(m_db->databasePath());
    const QString reason = health.reason();
    const QString title = tr("Database Error");
    switch (health.state()) {
    // Shown without looking at whether a backup failed, so for a healthy file the caller asks for
    // a report only after a failed backup.
    case DatabaseHealth::State::Healthy:
        PlainMessageBox::warning(
            parent, tr("Backup Failed"),
            tr("Today's backup of the database \"%1\" could not be written to "
               "\"%2\":\n%3\n\nLarderbox carries on without it.")
                .arg(file, QDir::toNativeSeparators(health.backupFolder()), health.backupError()));
        return false;
    case DatabaseHealth::State::Locked:
        return PlainMessageBox::warning(parent, tr("Database in Use"),
                                        tr("Another program is using the database \"%1\":\n%2\n\n"
                                           "Close that program, then try again.")
                                            .arg(file, reason),
                                        QMessageBox::Retry | QMessageBox::Cancel,
                                        QMessageBox::Retry) == QMessageBox::Retry;
    case DatabaseHealth::State::Damaged: {
        const QString backup = health.newestBackup();
        // Restoring over a damaged file is left to the user; this only words the instructions, or
        // says that no backup exists.
        const QString restore =
            backup.isEmpty()
                ? tr("There is no backup of it yet.")
                : tr("To restore the newest backup, quit Larderbox, then copy\n%1\nover\n%2")
                      .arg(QDir::toNativeSeparators(backup), file);
        PlainMessageBox::critical(parent, title,
                                  tr("The database \"%1\" is damaged:\n%2\n\n"
                                     "Larderbox will not change it. %3")
                                      .arg(file, reason, restore));
        return false;
    }
    case DatabaseHealth::State::ReadOnly:
        PlainMessageBox::critical(parent, title,
                                  tr("The database \"%1\" cannot be changed:\n%2\n\n"
                                     "The catalogue and the stores can be read but not edited.")
                                      .arg(file, reason));
        return false;
    case DatabaseHealth::State::CannotSetUp:
        PlainMessageBox::critical(parent, title,
                                  tr("The database \"%1\" cannot be set up:\n%2\n\n"
                                     "The file has been left as it is.")
                                      .arg(file, reason));
        return false;
    case DatabaseHealth::State::EmptyBesideBackup: {
        // Yes and No both change what the next open finds, so they return true and report() opens
        // again; Cancel returns false and leaves everything as it is.
        const QMessageBox::StandardButton answer = PlainMessageBox::question(
            parent, tr("Empty Database"),
            tr("The database \"%1\" holds no catalogue, but there is a backup of one:\n%2\n\n"
               "Restore that backup? Yes restores it; No starts with the sample catalogue "
               "instead. The backups are kept either way.")
                .arg(file, QDir::toNativeSeparators(health.newestBackup())),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::No) {
            m_health.startWithSample();
            return true;
        }
        if (answer != QMessageBox::Yes)
            return false;
        QString error;
        if (m_health.restoreNewestBackup(&error))
            return true;
        PlainMessageBox::critical(parent, title,
                                  tr("The backup could not be restored to \"%1\":\n%2\n\n"
                                     "The file has been left as it is.")
                                      .arg(file, error));
        return false;
    }
    case DatabaseHealth::State::Partial:
    case DatabaseHealth::State::Unreadable:
        // Both states share one message; for Partial the reason is first wrapped in a sentence
        // about the tables.
        const QString why =
            health.state() == DatabaseHealth::State::Partial
                ? tr("It does not hold all of the tables Larderbox needs (%1).").arg(reason)
                : reason;
        PlainMessageBox::critical(parent, title,
                                  tr("The database \"%1\" cannot be used:\n%2\n\n"
                                     "The file has been left as it is.")
                                      .arg(file, why));
        return false;
    }
    // A state without a case above gets no message and is not opened again.
    return false;
}
