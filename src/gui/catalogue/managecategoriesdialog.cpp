// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/catalogue/managecategoriesdialog.h"
#include "ui_managecategoriesdialog.h"

#include "core/storage/databasemanager.h"
#include "gui/widgets/plainmessagebox.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QMessageBox>

ManageCategoriesDialog::ManageCategoriesDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ManageCategoriesDialog)
{
    ui->setupUi(this);
}

ManageCategoriesDialog::~ManageCategoriesDialog()
{
    delete ui;
}

void ManageCategoriesDialog::setDatabase(DatabaseManager *database)
{
    m_database = database;
    refresh();
}

void ManageCategoriesDialog::refresh()
{
    if (!m_database)
        return;

    ui->listWidget->clear();
    ui->listWidget->addItems(m_database->getCategoryNames());
    ui->listWidget->setCurrentRow(0);
}

void ManageCategoriesDialog::on_pushButtonClose_clicked()
{
    accept();
}

void ManageCategoriesDialog::on_pushButtonAdd_clicked()
{
    const QString name = QInputDialog::getText(this, tr("Add Category"), tr("Category Name:"),
                                               QLineEdit::Normal, QString());
    // Cancel also yields an empty text.
    if (name.isEmpty())
        return;

    // A name already in use is refused without a word, as the reload shows;
    // a file that cannot be written is told.
    if (m_database->addCategory(name) == 0 && !m_database->lastErrorRefusedInput()) {
        PlainMessageBox::warning(
            this, tr("Add Category"),
            tr("The category could not be added:\n%1").arg(m_database->lastErrorText()));
    }
    refresh();
}

void ManageCategoriesDialog::on_pushButtonDelete_clicked()
{
    QListWidgetItem *current = ui->listWidget->currentItem();
    if (!current)
        return;

    // The schema refuses to delete a category that still has items.
    if (!m_database->deleteCategory(current->text())) {
        QMessageBox::critical(this, tr("Error Deleting Category"),
                              tr("The selected category still has items associated with it.\n"
                                 "Delete those items before deleting this Category"),
                              QMessageBox::Ok);
    }
    refresh();
}

void ManageCategoriesDialog::on_pushButtonRename_clicked()
{
    QListWidgetItem *current = ui->listWidget->currentItem();
    if (!current)
        return;

    const QString oldName = current->text();
    bool ok = false;
    const QString newName = QInputDialog::getText(this, tr("Rename Category"), tr("New Name:"),
                                                  QLineEdit::Normal, oldName, &ok);
    if (!ok)
        return;

    if (!m_database->renameCategory(oldName, newName)) {
        QMessageBox::critical(this, tr("Error Renaming Category"),
                              tr("There was an error renaming the selected category"),
                              QMessageBox::Ok);
    }
    refresh();
}

void ManageCategoriesDialog::on_listWidget_doubleClicked(const QModelIndex &)
{
    // The double-click has already made the row current.
    on_pushButtonRename_clicked();
}
