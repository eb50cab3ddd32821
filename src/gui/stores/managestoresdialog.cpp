// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/stores/managestoresdialog.h"
#include "ui_managestoresdialog.h"

#include "core/storage/databasemanager.h"
#include "gui/stores/managestoreaisles.h"
#include "gui/stores/managestoreitems.h"
#include "gui/widgets/nameprompt.h"
#include "gui/widgets/onreturn.h"
#include "gui/widgets/plainmessagebox.h"

#include <QListWidgetItem>
#include <QShortcut>

// Shows the stores by name and runs each action on the current row, whose text is the store's name
// and the only key passed to the database. Adding, deleting and renaming go through one path: ask
// the user, call the database, report a failure, then reload the whole list with refresh(),
// whether the call worked or not. The two editors run as modal dialogs on the same database and
// reload nothing here. setDatabase() has to come before the dialog is used, since without a
// database these actions return at once.
ManageStoresDialog::ManageStoresDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ManageStoresDialog)
{
    ui->setupUi(this);
    // Return in the list opens the store's aisles, the editor used most.
    onReturn(ui->listWidget, this, &ManageStoresDialog::on_pushButtonEditAisles_clicked);
    // F2 renames, as in a file manager, wherever the focus is in the dialog.
    auto *rename = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // The shortcut does not depend on the Rename button being enabled, so the slot itself has to
    // check for a current store.
    connect(rename, &QShortcut::activated, this, &ManageStoresDialog::on_pushButtonRename_clicked);
    connect(ui->listWidget, &QListWidget::currentItemChanged, this,
            &ManageStoresDialog::updateButtons);
    // No change of current item has been signalled yet, so the first state is set by hand.
    updateButtons();
}

ManageStoresDialog::~ManageStoresDialog()
{
    // The form object has no Qt parent and is deleted here; the widgets it made belong to the
    // dialog.
    delete ui;
}

void ManageStoresDialog::setDatabase(DatabaseManager *database)
{
    // The pointer is kept but not owned: the database must outlive the dialog.
    m_database = database;
    refresh();
}

void ManageStoresDialog::on_pushButtonClose_clicked()
{
    accept();
}

void ManageStoresDialog::on_pushButtonAdd_clicked()
{
    if (!m_database)
        return;
    QString name;
    if (!NamePrompt::ask(this, tr("Add Store"), tr("Store &Name:"), QString(), &name))
        return;
    // A name already in use is refused by the database; the reload shows that.
    // A file that cannot be written is told.
    if (!m_database->addStore(name) && !m_database->lastErrorRefusedInput())
        PlainMessageBox::writeFailed(this, tr("Add Store"), m_database->lastErrorText());
    refresh();
}

void ManageStoresDialog::on_pushButtonDelete_clicked()
{
    QListWidgetItem *current = ui->listWidget->currentItem();
    if (!m_database || !current)
        return;
    const QString name = current->text();
    // The store's aisles and every placing in them go too, for good.
    const QMessageBox::StandardButton answer = PlainMessageBox::question(
        this, tr("Delete Store"), tr("Delete the store \"%1\" with all its aisles?").arg(name),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // Any answer but Yes, closing the box included, leaves the store alone.
    if (answer != QMessageBox::Yes)
        return;
    if (!m_database->deleteStore(name))
        PlainMessageBox::critical(
            this, tr("Error Deleting Store"),
            tr("The store could not be deleted:\n%1").arg(m_database->lastErrorText()));
    refresh();
}

void ManageStoresDialog::on_pushButtonRename_clicked()
{
    QListWidgetItem *current = ui->listWidget->currentItem();
    if (!m_database || !current)
        return;

    const QString oldName = current->text();
    QString newName;
    if (!NamePrompt::ask(this, tr("Rename Store"), tr("&New Name:"), oldName, &newName) ||
        newName == oldName)
        return;

    if (m_database->renameStore(oldName, newName)) {
        // Sent only once the database has the new name, and before the list here is reloaded.
        emit storeRenamed(oldName, newName);
    } else if (m_database->lastErrorRefusedInput()) {
        // A name in use, in any case, is the user's to change; say which
        // store has it, as it is written.
        QString holder;
        // Renaming "Corner" to "market" while "Market" exists folds both to "market", so holder
        // becomes "Market". The store's own old name is skipped, so that it is not reported as its
        // own rival. With no match holder stays empty and the database's error text is shown
        // instead.
        for (const QString &name : m_database->getStoreNames()) {
            if (name != oldName && name.toCaseFolded() == newName.toCaseFolded())
                holder = name;
        }
        if (!holder.isEmpty()) {
            PlainMessageBox::warning(this, tr("Rename Store"),
                                     tr("There is already a store named \"%1\".").arg(holder));
        } else {
            PlainMessageBox::warning(
                this, tr("Rename Store"),
                tr("The store could not be renamed:\n%1").arg(m_database->lastErrorText()));
        }
    } else {
        PlainMessageBox::writeFailed(this, tr("Rename Store"), m_database->lastErrorText());
    }
    refresh();
}

void ManageStoresDialog::on_listWidget_doubleClicked(const QModelIndex &)
{
    // The double-click has already made the row current.
    on_pushButtonRename_clicked();
}

void ManageStoresDialog::on_pushButtonEditAisles_clicked()
{
    QListWidgetItem *current = ui->listWidget->currentItem();
    if (!m_database || !current)
        return;
    ManageStoreAisles dialog(this);
    dialog.setDatabase(m_database, current->text());
    dialog.exec();
}

void ManageStoresDialog::on_pushButtonEditItems_clicked()
{
    QListWidgetItem *current = ui->listWidget->currentItem();
    if (!m_database || !current)
        return;
    ManageStoreItems dialog(this);
    dialog.setDatabase(m_database, current->text());
    dialog.exec();
}

void ManageStoresDialog::refresh()
{
    if (!m_database)
        return;
    // This deletes the items, so an item pointer fetched before refresh() must not be used after
    // it.
    ui->listWidget->clear();
    ui->listWidget->addItems(m_database->getStoreNames());
    // The first store becomes current after every reload, even after adding or renaming another
    // one. With no stores there is no row 0 and nothing is current.
    ui->listWidget->setCurrentRow(0);
    // Called directly because a list that was empty and stays empty changes no current item.
    updateButtons();
}

void ManageStoresDialog::updateButtons()
{
    const bool current = ui->listWidget->currentItem() != nullptr;
    ui->pushButtonEditAisles->setEnabled(current);
    ui->pushButtonEditItems->setEnabled(current);
    ui->pushButtonRename->setEnabled(current);
    ui->pushButtonDelete->setEnabled(current);
}
