// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/catalogue/managecategoriesdialog.h"
#include "ui_managecategoriesdialog.h"

#include "core/storage/databasemanager.h"
#include "gui/widgets/nameprompt.h"
#include "gui/widgets/onreturn.h"
#include "gui/widgets/plainmessagebox.h"

#include <QInputDialog>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>
#include <QShortcut>

ManageCategoriesDialog::ManageCategoriesDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ManageCategoriesDialog)
{
    ui->setupUi(this);
    // Return in the list renames, as a double-click does, rather than
    // pressing whichever button comes next.
    onReturn(ui->listWidget, this, &ManageCategoriesDialog::on_pushButtonRename_clicked);
    connect(ui->listWidget, &QListWidget::currentItemChanged, this,
            &ManageCategoriesDialog::updateButtons);
    updateButtons();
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
    updateButtons();
}

void ManageCategoriesDialog::updateButtons()
{
    const bool current = ui->listWidget->currentItem() != nullptr;
    ui->pushButtonRename->setEnabled(current);
    ui->pushButtonDelete->setEnabled(current);
}

void ManageCategoriesDialog::on_pushButtonClose_clicked()
{
    accept();
}

void ManageCategoriesDialog::on_pushButtonAdd_clicked()
{
    QString name;
    // Cancelled or refused (the user has been told why), nothing is added.
    if (!m_database ||
        !NamePrompt::ask(this, tr("Add Category"), tr("Category &Name:"), QString(), &name))
        return;

    // A name already in use is refused without a word, as the reload shows;
    // a file that cannot be written is told.
    if (m_database->addCategory(name) == 0 && !m_database->lastErrorRefusedInput())
        PlainMessageBox::writeFailed(this, tr("Add Category"), m_database->lastErrorText());
    refresh();
}

void ManageCategoriesDialog::on_pushButtonDelete_clicked()
{
    QListWidgetItem *current = ui->listWidget->currentItem();
    if (!m_database || !current)
        return;

    const QString name = current->text();
    const QList<ItemRecord> items = m_database->getItems(name);
    // An item cannot be without a category: they move first, or nothing
    // goes.
    if (!items.isEmpty() && !moveItemsAway(name, items)) {
        refresh();
        return;
    }
    if (!m_database->deleteCategory(name)) {
        const QString reason = m_database->lastErrorText();
        // The schema refuses to delete a category that still has items; any
        // other refusal, or a file that cannot be written, has its own words.
        if (m_database->lastErrorRefusedInput() && !m_database->getItems(name).isEmpty()) {
            // Items came in since the question, through another window.
            PlainMessageBox::warning(this, tr("Delete Category"),
                                     tr("The category \"%1\" still has items.\n"
                                        "Move them to another category or delete them first.")
                                         .arg(name));
        } else {
            PlainMessageBox::critical(this, tr("Error Deleting Category"),
                                      tr("The category could not be deleted:\n%1").arg(reason));
        }
    }
    refresh();
}

bool ManageCategoriesDialog::moveItemsAway(const QString &name, const QList<ItemRecord> &items)
{
    QStringList others = m_database->getCategoryNames();
    others.removeAll(name);
    if (others.isEmpty()) {
        PlainMessageBox::warning(this, tr("Delete Category"),
                                 tr("The category \"%1\" still has items, and there is no other "
                                    "category to move them to.\n"
                                    "Add a category first, or delete the items in Manage Items.")
                                     .arg(name));
        return false;
    }

    QInputDialog question(this);
    question.setWindowTitle(tr("Delete Category"));
    // The label is the list's buddy: a & in the name is no mnemonic.
    question.setLabelText(tr("The category \"%1\" still has items.\n"
                             "&Move them to this category, then delete \"%1\":")
                              .arg(QString(name).replace(u'&', QLatin1String("&&"))));
    question.setComboBoxItems(others);
    question.setComboBoxEditable(false);
    question.setOkButtonText(tr("Move and &Delete"));
    // The names are the user's, shown as typed.
    for (QLabel *label : question.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    if (question.exec() != QDialog::Accepted)
        return false;

    const QString target = question.textValue();
    for (const ItemRecord &item : items) {
        if (!m_database->updateItem(item.id, item.name, target)) {
            PlainMessageBox::writeFailed(this, tr("Delete Category"), m_database->lastErrorText());
            return false;
        }
    }
    return true;
}

void ManageCategoriesDialog::on_pushButtonRename_clicked()
{
    QListWidgetItem *current = ui->listWidget->currentItem();
    if (!m_database || !current)
        return;

    const QString oldName = current->text();
    QString newName;
    if (!NamePrompt::ask(this, tr("Rename Category"), tr("&New Name:"), oldName, &newName) ||
        newName == oldName)
        return;

    if (!m_database->renameCategory(oldName, newName)) {
        // A name in use is the user's to change; any other refusal, or a
        // file that cannot be written, says why in the database's words.
        if (m_database->lastErrorRefusedInput() &&
            m_database->getCategoryNames().contains(newName)) {
            PlainMessageBox::warning(this, tr("Rename Category"),
                                     tr("There is already a category named \"%1\".").arg(newName));
        } else if (m_database->lastErrorRefusedInput()) {
            PlainMessageBox::warning(
                this, tr("Rename Category"),
                tr("The category could not be renamed:\n%1").arg(m_database->lastErrorText()));
        } else {
            PlainMessageBox::writeFailed(this, tr("Rename Category"), m_database->lastErrorText());
        }
    }
    refresh();
}

void ManageCategoriesDialog::on_listWidget_doubleClicked(const QModelIndex &)
{
    // The double-click has already made the row current.
    on_pushButtonRename_clicked();
}
