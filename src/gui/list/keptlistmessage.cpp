// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/keptlistmessage.h"

#include "core/list/listkeeper.h"
#include "gui/widgets/plainmessagebox.h"

#include <QDir>

// Tells the user that the kept list could not be read, worded by where the file is now; call it
// only after the keeper has tried to read the file and move it aside.
void KeptListMessage::show(QWidget *parent, const ListKeeper &keeper)
{
    const QString reason = keeper.errorString();
    // An empty path means that the file was not moved, so the other branch names the place where
    // it still lies.
    if (!keeper.movedAsidePath().isEmpty()) {
        PlainMessageBox::warning(
            parent, tr("Kept List"),
            tr("The list kept from the last run could not be read:\n%1\n\n"
               "The file has been moved to \"%2\". Larderbox starts with an empty list.")
                .arg(reason, QDir::toNativeSeparators(keeper.movedAsidePath())));
    } else {
        PlainMessageBox::warning(
            parent, tr("Kept List"),
            tr("The list kept from the last run could not be read:\n%1\n\n"
               "The file \"%2\" could not be moved aside either, so it has been left as it "
               "is and the list is not kept until it is moved or removed.")
                .arg(reason, QDir::toNativeSeparators(keeper.path())));
    }
}
