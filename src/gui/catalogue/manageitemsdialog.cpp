// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/catalogue/manageitemsdialog.h"
#include "ui_manageitemsdialog.h"

#include "core/storage/databasemanager.h"
#include "gui/catalogue/edititemdialog.h"
#include "gui/widgets/findfield.h"
#include "core/text/textfilter.h"

#include <QHash>
#include <QMessageBox>
#include <QStringList>
#include <QTreeWidgetItem>

#include <utility>

ManageItemsDialog::ManageItemsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ManageItemsDialog)
{
    ui->setupUi(this);
    ui->treeWidget->setColumnCount(2);
    ui->treeWidget->setHeaderLabels(QStringList{tr("Item"), tr("Category")});

    m_findField = ui->lineEditFind;
    setTabOrder(m_findField, ui->treeWidget);
    connect(m_findField, &QLineEdit::textChanged, this, &ManageItemsDialog::applyFilter);
}

ManageItemsDialog::~ManageItemsDialog()
{
    delete ui;
}

void ManageItemsDialog::setDatabase(DatabaseManager *database)
{
    m_database = database;
    refresh();
}

void ManageItemsDialog::refresh()
{
    if (!m_database)
        return;

    // The tree is rebuilt whole from this list and never sorted; each row
    // also carries its item's id, which is what the actions read.
    m_items = m_database->getAllItems();
    // All category names in one read rather than one query per row.
    const QHash<int, QString> categoryNames = m_database->getCategoryNamesById();
    // The rows go in together: added one at a time, each would be announced
    // to the view on its own, which doubles the cost of a long catalogue.
    QList<QTreeWidgetItem *> rows;
    rows.reserve(m_items.size());
    m_foldedNames.clear();
    m_hiddenRows.clear(); // a rebuilt tree hides nothing
    m_foldedNames.reserve(m_items.size());
    for (const ItemRecord &record : std::as_const(m_items)) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, record.name);
        item->setText(1, categoryNames.value(record.categoryId));
        item->setData(0, Qt::UserRole, record.id);
        rows.append(item);
        m_foldedNames.append(TextFilter::fold(record.name));
    }
    ui->treeWidget->clear();
    ui->treeWidget->addTopLevelItems(rows);
    applyFilter();
}

void ManageItemsDialog::applyFilter()
{
    FindField::filterRows(ui->treeWidget, m_foldedNames, &m_hiddenRows, m_findField->text());
}

void ManageItemsDialog::reportWriteFailure(const QString &title)
{
    // The database's own words: a full disk or a read-only file is the
    // user's to fix, and only they tell which it is.
    QMessageBox box(QMessageBox::Warning, title,
                    tr("The change could not be saved:\n%1").arg(m_database->lastErrorText()),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ManageItemsDialog::on_pushButtonClose_clicked()
{
    accept();
}

void ManageItemsDialog::on_pushButtonAdd_clicked()
{
    const QStringList categories = m_database->getCategoryNames();
    // An item cannot exist without a category, so an empty edit form would
    // only lose what the user typed.
    if (categories.isEmpty()) {
        QMessageBox::information(this, tr("Add Item"),
                                 tr("There are no categories yet.\n"
                                    "Create a category first (Manage Categories)."));
        return;
    }

    EditItemDialog dialog(this);
    dialog.setWindowTitle(tr("Add Item"));
    dialog.setCategories(categories);
    dialog.exec();
    if (dialog.result() != QDialog::Accepted)
        return;

    if (m_database->addItemToCategory(dialog.getName(), dialog.getCategory()) == 0)
        reportWriteFailure(tr("Add Item"));
    refresh();
}

void ManageItemsDialog::on_pushButtonEdit_clicked()
{
    QTreeWidgetItem *current = ui->treeWidget->currentItem();
    if (!current)
        return;

    EditItemDialog dialog(this);
    dialog.setWindowTitle(tr("Edit Item"));
    dialog.setCategories(m_database->getCategoryNames());
    dialog.setName(current->text(0));
    dialog.setCategory(current->text(1));
    dialog.exec();
    if (dialog.result() != QDialog::Accepted)
        return;

    const int itemId = current->data(0, Qt::UserRole).toInt();
    if (!m_database->updateItem(itemId, dialog.getName(), dialog.getCategory()))
        reportWriteFailure(tr("Edit Item"));
    refresh();
}

void ManageItemsDialog::on_treeWidget_doubleClicked(const QModelIndex &)
{
    // The double-click has already made the row current.
    on_pushButtonEdit_clicked();
}

void ManageItemsDialog::on_pushButtonDelete_clicked()
{
    const QTreeWidgetItem *current = ui->treeWidget->currentItem();
    if (!current)
        return;

    const ItemRecord record{current->data(0, Qt::UserRole).toInt(), current->text(0), 0};
    // Deleting also takes the item out of every store's aisles, which is
    // easy to regret, so ask first.
    QMessageBox question(QMessageBox::Question, tr("Delete Item"),
                         tr("Delete the item \"%1\"?\n"
                            "It is also taken out of every store's aisles.")
                             .arg(record.name),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    // An item name is user text, never markup.
    question.setTextFormat(Qt::PlainText);
    if (question.exec() != QMessageBox::Yes)
        return;

    if (!m_database->deleteItem(record.id)) {
        QMessageBox::critical(this, tr("Error Deleting Item"),
                              tr("There was an error deleting the selected item"), QMessageBox::Ok);
    }
    refresh();
}
