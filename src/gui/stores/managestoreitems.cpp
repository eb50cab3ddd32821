// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/stores/managestoreitems.h"
#include "ui_managestoreitems.h"

#include "core/storage/databasemanager.h"
#include "core/text/textfilter.h"
#include "gui/stores/editstoreitemdialog.h"
#include "gui/widgets/findfield.h"
#include "gui/widgets/namecolumn.h"
#include "gui/widgets/onreturn.h"
#include "gui/widgets/plainmessagebox.h"

#include <QItemSelectionModel>
#include <QStringList>
#include <QTreeWidgetItem>

#include <algorithm>
#include <utility>

ManageStoreItems::ManageStoreItems(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ManageStoreItems)
{
    ui->setupUi(this);
    ui->treeWidget->setColumnCount(2);
    ui->treeWidget->setHeaderLabels({tr("Item"), tr("Aisle")});

    // A whole store is placed by selecting its items and choosing once.
    ui->treeWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_findField = ui->lineEditFind;
    connect(m_findField, &QLineEdit::textChanged, this, &ManageStoreItems::applyFilter);
    // Top to bottom, left to right, starting where the user types.
    setTabOrder(m_findField, ui->treeWidget);
    setTabOrder(ui->treeWidget, ui->pushButtonEdit);
    setTabOrder(ui->pushButtonEdit, ui->pushButtonClearAisle);
    setTabOrder(ui->pushButtonClearAisle, ui->pushButtonClose);
    m_findField->setFocus();

    // Return in the list edits what is selected, as the Edit button does.
    onReturn(ui->treeWidget, this, &ManageStoreItems::on_pushButtonEdit_clicked);
    connect(ui->pushButtonClearAisle, &QPushButton::clicked, this, &ManageStoreItems::clearAisle);
    connect(ui->treeWidget, &QTreeWidget::currentItemChanged, this,
            &ManageStoreItems::updateButtons);
    connect(ui->treeWidget, &QTreeWidget::itemSelectionChanged, this,
            &ManageStoreItems::updateButtons);
    updateButtons();
}

ManageStoreItems::~ManageStoreItems()
{
    delete ui;
}

void ManageStoreItems::setDatabase(DatabaseManager *database, const QString &storeName)
{
    m_database = database;
    m_storeName = storeName;
    setWindowTitle(tr("%1 Items").arg(storeName));
    refresh();
}

void ManageStoreItems::on_pushButtonClose_clicked()
{
    accept();
}

QList<int> ManageStoreItems::actionRows() const
{
    QList<int> rows;
    const QModelIndexList selected = ui->treeWidget->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected) {
        if (!m_hiddenRows.value(index.row()))
            rows.append(index.row());
    }
    if (rows.size() > 1) {
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    const int current = ui->treeWidget->currentIndex().row();
    if (current < 0 || !ui->treeWidget->topLevelItem(current) || m_hiddenRows.value(current))
        return {};
    return {current};
}

QList<int> ManageStoreItems::itemIds(const QList<int> &rows) const
{
    QList<int> ids;
    ids.reserve(rows.size());
    for (const int row : rows)
        ids.append(ui->treeWidget->topLevelItem(row)->data(0, Qt::UserRole).toInt());
    return ids;
}

const StoreItemRecord &ManageStoreItems::record(int row) const
{
    const int itemId = ui->treeWidget->topLevelItem(row)->data(0, Qt::UserRole).toInt();
    return m_items.at(m_recordOfId.value(itemId));
}

void ManageStoreItems::updateButtons()
{
    const bool any = !actionRows().isEmpty();
    ui->pushButtonEdit->setEnabled(any);
    ui->pushButtonClearAisle->setEnabled(any);
}

void ManageStoreItems::on_pushButtonEdit_clicked()
{
    const QList<int> rows = actionRows();
    if (!m_database || rows.isEmpty())
        return;
    if (rows.size() > 1) {
        placeSeveral(rows);
        return;
    }
    const StoreItemRecord record = this->record(rows.first());

    EditStoreItemDialog dialog(this);
    dialog.setWindowTitle(tr("%1 Item").arg(m_storeName));
    // The store's aisles in walking order, each known by its id.
    dialog.setAisles(m_database->getAisles(m_storeName));
    dialog.setItemName(record.itemName);
    dialog.setAisleName(record.aisleId == 0 ? tr("<UNASSIGNED>") : record.aisleName);
    // The item's own aisle, also when another aisle of the store has its name.
    dialog.setAisleId(record.aisleId);
    if (dialog.exec() != QDialog::Accepted)
        return;

    // Nothing chosen has no id, and an assignment to an invalid aisle must
    // never be written.
    const int aisleId = dialog.aisleId();
    if (!aisleId)
        return;

    if (!m_database->setItemAisle(m_storeName, record.itemId, aisleId))
        PlainMessageBox::writeFailed(this, tr("Place Item"), m_database->lastErrorText());
    refresh();
}

void ManageStoreItems::placeSeveral(const QList<int> &rows)
{
    EditStoreItemDialog dialog(this);
    dialog.setWindowTitle(tr("%1 Item").arg(m_storeName));
    dialog.setAisles(m_database->getAisles(m_storeName));
    dialog.setItemCount(int(rows.size()));
    // The aisle they all share is the one to keep; otherwise none is chosen.
    const int firstAisle = record(rows.first()).aisleId;
    const bool shared = std::all_of(rows.begin(), rows.end(),
                                    [&](int row) { return record(row).aisleId == firstAisle; });
    dialog.setAisleId(shared ? firstAisle : 0);
    if (dialog.exec() != QDialog::Accepted)
        return;

    const int aisleId = dialog.aisleId();
    if (!aisleId)
        return;
    if (!m_database->setItemsAisle(m_storeName, itemIds(rows), aisleId))
        PlainMessageBox::writeFailed(this, tr("Place Items"), m_database->lastErrorText());
    refresh();
}

void ManageStoreItems::clearAisle()
{
    const QList<int> rows = actionRows();
    if (!m_database || rows.isEmpty())
        return;

    if (rows.size() > 1) {
        // Undoing this means placing every one of them again.
        const QMessageBox::StandardButton answer = PlainMessageBox::question(
            this, tr("Clear Aisle"),
            tr("Take the %n selected items out of their aisles in %1?", nullptr, int(rows.size()))
                .arg(m_storeName),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }

    if (!m_database->clearItemAisle(m_storeName, itemIds(rows)))
        PlainMessageBox::writeFailed(this, tr("Clear Aisle"), m_database->lastErrorText());
    refresh();
}

void ManageStoreItems::on_treeWidget_doubleClicked(const QModelIndex &)
{
    on_pushButtonEdit_clicked();
}

void ManageStoreItems::refresh()
{
    if (!m_database)
        return;
    ui->treeWidget->clear();
    m_items = m_database->getStoreItemsFromPlacings(m_storeName);
    // The rows go in together: added one at a time, each would be announced
    // to the view on its own.
    QList<QTreeWidgetItem *> rows;
    rows.reserve(m_items.size());
    QStringList names;
    names.reserve(m_items.size());
    const QString unassigned = tr("<UNASSIGNED>");
    m_recordOfId.clear();
    m_recordOfId.reserve(m_items.size());
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const StoreItemRecord &record = m_items.at(i);
        auto *row = new QTreeWidgetItem;
        row->setText(0, record.itemName);
        row->setText(1, record.aisleId == 0 ? unassigned : record.aisleName);
        row->setData(0, Qt::UserRole, record.itemId);
        rows.append(row);
        names.append(record.itemName);
        m_recordOfId.insert(record.itemId, i);
    }
    m_foldedNames.clear();
    m_hiddenRows.clear(); // a rebuilt tree hides nothing
    ui->treeWidget->addTopLevelItems(rows);
    QStringList aisles;
    for (const AisleRecord &aisle : m_database->getAisles(m_storeName))
        aisles.append(aisle.name);
    aisles << unassigned;
    NameColumn::fit(ui->treeWidget, names, aisles);
    applyFilter();
}

void ManageStoreItems::applyFilter()
{
    const QString needle = m_findField->text();
    if (m_foldedNames.size() != m_items.size() && !TextFilter(needle).isEmpty()) {
        m_foldedNames.reserve(m_items.size());
        for (const StoreItemRecord &record : std::as_const(m_items))
            m_foldedNames.append(TextFilter::fold(record.itemName));
    }
    FindField::filterRows(ui->treeWidget, m_foldedNames, &m_hiddenRows, needle);
    updateButtons();
}
