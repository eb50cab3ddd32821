// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/catalogue/manageitemsdialog.h"
#include "ui_manageitemsdialog.h"

#include "core/list/shoppinglist.h"
#include "core/storage/databasemanager.h"
#include "core/text/textfilter.h"
#include "gui/catalogue/edititemdialog.h"
#include "gui/widgets/findfield.h"
#include "gui/widgets/namecolumn.h"
#include "gui/widgets/onreturn.h"
#include "gui/widgets/plainmessagebox.h"

#include <QHash>
#include <QMessageBox>
#include <QStringList>
#include <QTreeWidgetItem>

#include <algorithm>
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

void ManageItemsDialog::setList(const ShoppingList *list)
{
    m_list = list;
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
    m_recordOfId.clear();
    m_recordOfId.reserve(m_items.size());
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const ItemRecord &record = m_items.at(i);
        auto *item = new QTreeWidgetItem;
        item->setText(0, record.name);
        item->setText(1, categoryNames.value(record.categoryId));
        item->setData(0, Qt::UserRole, record.id);
        rows.append(item);
        names.append(record.name);
        m_recordOfId.insert(record.id, i);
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
    const QTreeWidgetItem *current = ui->treeWidget->currentItem();
    if (!current || current->isHidden())
        return nullptr;
    const auto found = m_recordOfId.constFind(current->data(0, Qt::UserRole).toInt());
    return found == m_recordOfId.cend() ? nullptr : &m_items.at(found.value());
}

bool ManageItemsDialog::confirmDuplicate(QWidget *parent, DatabaseManager *database,
                                         const QString &title, const QString &name,
                                         const QString &category, int itemId)
{
    const QString folded = name.toCaseFolded();
    const QList<ItemRecord> items = database->getItems(category);
    const bool taken = std::any_of(items.cbegin(), items.cend(), [&](const ItemRecord &item) {
        return item.id != itemId && item.name.toCaseFolded() == folded;
    });
    if (!taken)
        return true;
    // Two rows of one name are usually a slip, and a pasted shopping result
    // cannot tell them apart; but two brands may well share a name.
    return PlainMessageBox::question(parent, title,
                                     tr("The category \"%1\" already has an item named \"%2\".\n"
                                        "Keep both items?")
                                         .arg(category, name),
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
}

int ManageItemsDialog::addItem(QWidget *parent, DatabaseManager *database, const QString &name,
                               QString *addedName, const QString &storeName, QString *category)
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
    if (category && !category->isEmpty())
        dialog.setCategory(*category);
    // A store without aisles has nothing to offer.
    const QList<AisleRecord> aisles =
        storeName.isEmpty() ? QList<AisleRecord>() : database->getAisles(storeName);
    if (!aisles.isEmpty())
        dialog.setAisles(storeName, aisles);
    dialog.exec();
    if (dialog.result() != QDialog::Accepted)
        return 0;
    if (!confirmDuplicate(parent, database, tr("Add Item"), dialog.getName(), dialog.getCategory()))
        return 0;

    const int itemId = database->addItemToCategory(dialog.getName(), dialog.getCategory());
    if (itemId <= 0) {
        PlainMessageBox::writeFailed(parent, tr("Add Item"), database->lastErrorText());
        return -1;
    }
    if (addedName)
        *addedName = dialog.getName();
    if (category)
        *category = dialog.getCategory();
    // The item is in the catalogue either way; a placing that fails is told.
    if (dialog.getAisleId() > 0 && !database->setItemAisle(storeName, itemId, dialog.getAisleId()))
        PlainMessageBox::writeFailed(parent, tr("Place Item"), database->lastErrorText());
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
    const QString oldName = current->text(0);
    const QString oldCategory = current->text(1);

    EditItemDialog dialog(this);
    dialog.setWindowTitle(tr("Edit Item"));
    dialog.setCategories(m_database->getCategoryNames());
    dialog.setName(oldName);
    dialog.setCategory(oldCategory);
    dialog.exec();
    if (dialog.result() != QDialog::Accepted)
        return;
    // Only a change of name or category can make a second row of one name.
    const bool moved = dialog.getName().toCaseFolded() != oldName.toCaseFolded() ||
                       dialog.getCategory() != oldCategory;
    if (moved && !confirmDuplicate(this, m_database, tr("Edit Item"), dialog.getName(),
                                   dialog.getCategory(), itemId))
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
    // Deleting also takes the item out of every store's aisles and off the
    // list, and the catalogue keeps no way back, so ask first, naming all of
    // it.
    QStringList lines;
    if (m_list) {
        for (const ListEntry &entry : m_list->entries()) {
            if (entry.itemId == record.id)
                lines << (entry.coupon ? tr("%1 × %2 with coupon") : tr("%1 × %2"))
                             .arg(entry.name)
                             .arg(entry.quantity);
        }
    }
    const QString text =
        lines.isEmpty()
            ? tr("Delete the item \"%1\"?\n"
                 "It is also taken out of every store's aisles.\n"
                 "This cannot be undone.")
                  .arg(record.name)
            : tr("Delete the item \"%1\"?\n"
                 "It is also taken out of every store's aisles, and these lines go off the "
                 "list:\n%2\n"
                 "This cannot be undone.")
                  .arg(record.name, lines.join(QLatin1Char('\n')));
    const QMessageBox::StandardButton answer = PlainMessageBox::question(
        this, tr("Delete Item"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    if (!m_database->deleteItem(record.id)) {
        PlainMessageBox::critical(
            this, tr("Error Deleting Item"),
            tr("The item could not be deleted:\n%1").arg(m_database->lastErrorText()));
    } else {
        emit itemDeleted(record.id, record.name);
    }
    refresh();
}
