// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/catalogue/manageitemsdialog.h"
#include "ui_manageitemsdialog.h"

#include "core/storage/databasemanager.h"
#include "core/text/textfilter.h"
#include "gui/catalogue/edititemdialog.h"
#include "gui/widgets/findfield.h"
#include "gui/widgets/namecolumn.h"
#include "gui/widgets/onreturn.h"
#include "gui/widgets/plainmessagebox.h"

#include <QHash>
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
    connect(m_findField, &QLineEdit::textChanged, this, &ManageItemsDialog::applyFilter);
    // Top to bottom, left to right, starting where the user types.
    setTabOrder(m_findField, ui->treeWidget);
    setTabOrder(ui->treeWidget, ui->pushButtonAdd);
    setTabOrder(ui->pushButtonAdd, ui->pushButtonEdit);
    setTabOrder(ui->pushButtonEdit, ui->pushButtonDelete);
    setTabOrder(ui->pushButtonDelete, ui->pushButtonClose);
    m_findField->setFocus();

    onReturn(ui->treeWidget, this, &ManageItemsDialog::on_pushButtonEdit_clicked);
    connect(ui->treeWidget, &QTreeWidget::currentItemChanged, this,
            &ManageItemsDialog::updateButtons);
    updateButtons();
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

    m_items = m_database->getAllItems();
    // All category names in one read rather than one query per row.
    const QHash<int, QString> categoryNames = m_database->getCategoryNamesById();
    // The rows go in together: added one at a time, each would be announced
    // to the view on its own, which doubles the cost of a long catalogue.
    QList<QTreeWidgetItem *> rows;
    rows.reserve(m_items.size());
    QStringList names;
    names.reserve(m_items.size());
    for (const ItemRecord &record : std::as_const(m_items)) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, record.name);
        item->setText(1, categoryNames.value(record.categoryId));
        rows.append(item);
        names.append(record.name);
    }
    m_foldedNames.clear();
    m_hiddenRows.clear(); // a rebuilt tree hides nothing
    ui->treeWidget->clear();
    ui->treeWidget->addTopLevelItems(rows);
    NameColumn::fit(ui->treeWidget, names, categoryNames.values());
    applyFilter();
    updateButtons();
}

void ManageItemsDialog::applyFilter()
{
    const QString needle = m_findField->text();
    if (m_foldedNames.size() != m_items.size() && !TextFilter(needle).isEmpty()) {
        m_foldedNames.reserve(m_items.size());
        for (const ItemRecord &record : std::as_const(m_items))
            m_foldedNames.append(TextFilter::fold(record.name));
    }
    FindField::filterRows(ui->treeWidget, m_foldedNames, &m_hiddenRows, needle);
    updateButtons();
}

void ManageItemsDialog::updateButtons()
{
    const bool current = currentRecord() != nullptr;
    ui->pushButtonEdit->setEnabled(current);
    ui->pushButtonDelete->setEnabled(current);
}

const ItemRecord *ManageItemsDialog::currentRecord() const
{
    const int row = ui->treeWidget->currentIndex().row();
    if (row < 0 || row >= m_items.size() || m_hiddenRows.value(row))
        return nullptr;
    return &m_items.at(row);
}

int ManageItemsDialog::addItem(QWidget *parent, DatabaseManager *database, const QString &name,
                               QString *addedName)
{
    const QStringList categories = database->getCategoryNames();
    // An item cannot exist without a category, so an empty edit form would
    // only lose what the user typed.
    if (categories.isEmpty()) {
        PlainMessageBox::information(parent, tr("Add Item"),
                                     tr("There are no categories yet.\n"
                                        "Create a category first (Manage Categories)."));
        return 0;
    }

    EditItemDialog dialog(parent);
    dialog.setWindowTitle(tr("Add Item"));
    dialog.setCategories(categories);
    if (!name.isEmpty())
        dialog.setName(name);
    dialog.exec();
    if (dialog.result() != QDialog::Accepted)
        return 0;
    if (!name.isEmpty() && dialog.getName().trimmed().isEmpty())
        return 0;

    const int itemId = database->addItemToCategory(dialog.getName(), dialog.getCategory());
    if (itemId <= 0) {
        PlainMessageBox::writeFailed(parent, tr("Add Item"), database->lastErrorText());
        return -1;
    }
    if (addedName)
        *addedName = dialog.getName();
    return itemId;
}

void ManageItemsDialog::on_pushButtonClose_clicked()
{
    accept();
}

void ManageItemsDialog::on_pushButtonAdd_clicked()
{
    if (!m_database)
        return;
    // Cancelled, the tree stays as it is; after a write, added or not, it
    // shows what the database holds.
    if (addItem(this, m_database) != 0)
        refresh();
}

void ManageItemsDialog::on_pushButtonEdit_clicked()
{
    const ItemRecord *record = currentRecord();
    if (!m_database || !record)
        return;
    const int itemId = record->id;
    QTreeWidgetItem *current = ui->treeWidget->currentItem();

    EditItemDialog dialog(this);
    dialog.setWindowTitle(tr("Edit Item"));
    dialog.setCategories(m_database->getCategoryNames());
    dialog.setName(current->text(0));
    dialog.setCategory(current->text(1));
    dialog.exec();
    if (dialog.result() != QDialog::Accepted)
        return;

    if (!m_database->updateItem(itemId, dialog.getName(), dialog.getCategory()))
        PlainMessageBox::writeFailed(this, tr("Edit Item"), m_database->lastErrorText());
    refresh();
}

void ManageItemsDialog::on_treeWidget_doubleClicked(const QModelIndex &)
{
    // The double-click has already made the row current.
    on_pushButtonEdit_clicked();
}

void ManageItemsDialog::on_pushButtonDelete_clicked()
{
    const ItemRecord *current = currentRecord();
    if (!m_database || !current)
        return;

    const ItemRecord record = *current;
    // Deleting also takes the item out of every store's aisles, which is
    // easy to regret, so ask first.
    const QMessageBox::StandardButton answer =
        PlainMessageBox::question(this, tr("Delete Item"),
                                  tr("Delete the item \"%1\"?\n"
                                     "It is also taken out of every store's aisles.")
                                      .arg(record.name),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    if (!m_database->deleteItem(record.id)) {
        PlainMessageBox::critical(this, tr("Error Deleting Item"),
                                  tr("There was an error deleting the selected item"));
    } else {
        emit itemDeleted(record.id, record.name);
    }
    refresh();
}
