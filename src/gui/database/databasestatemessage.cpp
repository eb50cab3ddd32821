// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/database/databasestatemessage.h"

#include "core/storage/databasehealth.h"
#include "gui/widgets/plainmessagebox.h"

#include <QDir>

// Turns the state of a database, or a failed backup, into one message box, and gives the caller a
// single answer: whether to try again. The path and the reason are made ready once, then the state
// picks the wording. Only the locked state can give true, when the user presses Retry. False does
// not mean that the database is unusable, since the Healthy case returns it too.
bool DatabaseStateMessage::show(QWidget *parent, const DatabaseHealth &health,
                                const QString &databasePath)
{
    // For display only: on Windows "C:/data/a.db" is shown as "C:\data\a.db".
    const QString file = QDir::toNativeSeparators(databasePath);
    const QString reason = health.reason();
    const QString title = tr("Database Error");
    switch (health.state()) {
    // Nothing here tests whether a backup failed, so with a healthy database the caller must call
    // this only when one did.
    case DatabaseHealth::State::Healthy:
        // The arg() that takes several strings fills all the markers in one pass, so a "%3" inside
        // a path is shown as it is and not replaced by the error.
        PlainMessageBox::warning(
            parent, tr("Backup Failed"),
            tr("Today's backup of the database \"%1\" could not be written to "
               "\"%2\":\n%3\n\nLarderbox carries on without it.")
                .arg(file, QDir::toNativeSeparators(health.backupFolder()), health.backupError()));
        return false;
    case DatabaseHealth::State::Locked:
        // Retry is the default button. Any other answer compares unequal and gives false, so the
        // caller stops trying.
        return PlainMessageBox::warning(parent, tr("Database in Use"),
                                        tr("Another program is using the database \"%1\":\n%2\n\n"
                                           "Close that program, then try again.")
                                            .arg(file, reason),
                                        QMessageBox::Retry | QMessageBox::Cancel,
                                        QMessageBox::Retry) == QMessageBox::Retry;
    case DatabaseHealth::State::Damaged: {
        const QString backup = health.newestBackup();
        // Built first and then put in as %3 of the message below. Its own %1 and %2 are filled
        // here, with the backup as the source and the database as the target; swapping them would
        // tell the user to overwrite the backup.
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
    case DatabaseHealth::State::Partial:
    case DatabaseHealth::State::Unreadable:
        // For Partial the reason is put in brackets inside a sentence of its own; for Unreadable
        // it stands alone.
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
    // Each case above returns, so only a state without a case gets here, and it shows no message.
    // A new state needs its own case.
    return false;
}
