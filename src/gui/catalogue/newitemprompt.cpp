// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/catalogue/newitemprompt.h"

#include "core/storage/databasemanager.h"
#include "gui/catalogue/edititemdialog.h"
#include "gui/widgets/plainmessagebox.h"

// Lets the user adjust a name the catalogue lacks in the edit dialog, then writes it as a new
// item; `addedName` must point to a string and is set only when a positive id is returned.
int NewItemPrompt::ask(QWidget *parent, DatabaseManager *db, const QString &name,
                       QString *addedName)
{
    EditItemDialog dialog(parent);
    dialog.setWindowTitle(tr("Add Item"));
    dialog.setCategories(db->getCategoryNames());
    dialog.setName(name);
    dialog.exec();
    // The trim serves this test alone: a name of blanks ends like a cancel, with 0 and no message.
    if (dialog.result() != QDialog::Accepted || dialog.getName().trimmed().isEmpty())
        return 0;
    const int itemId = db->addItemToCategory(dialog.getName(), dialog.getCategory());
    if (itemId <= 0) {
        PlainMessageBox::warning(
            parent, tr("Add Item"),
            tr("The item \"%1\" could not be added to the catalogue.").arg(dialog.getName()));
        return 0;
    }
    *addedName = dialog.getName();
    return itemId;
}
