// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/widgets/filenamecheck.h"

#include "core/text/itemname.h"
#include "gui/widgets/plainmessagebox.h"

// Accepts a name only if ItemName::withoutControls gives it back unchanged; otherwise it warns and
// returns false, leaving the caller to drop the name, which is not repaired here.
bool FileNameCheck::accept(QWidget *parent, const QString &title, const QString &fileName)
{
    if (ItemName::withoutControls(fileName) == fileName)
        return true;
    PlainMessageBox::warning(parent, title,
                             tr("The file name holds a line break or another control "
                                "character. Please choose a name without one."));
    return false;
}
