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

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>
#include <QStringList>
#include <QStyle>
#include <QTreeWidgetItem>

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

ManageStoreItems::ManageStoreItems(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ManageStoreItems)
{
    ui->setupUi(this);
    ui->treeWidget->setColumnCount(3);
    ui->treeWidget->setHeaderLabels({tr("Item"), tr("Aisle"), tr("Category")});
    // The view's own sorting would compare the aisles' names; the dialog
    // sorts its rows itself, the aisles in walking order.
    QHeaderView *header = ui->treeWidget->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sortIndicatorChanged, this, &ManageStoreItems::sortBy);
    connect(ui->checkBoxUnplaced, &QCheckBox::toggled, this, &ManageStoreItems::showRows);

    // A whole store is placed by selecting its items and choosing once.
    ui->treeWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_findField = ui->lineEditFind;
    connect(m_findField, &QLineEdit::textChanged, this, &ManageStoreItems::applyFilter);
    // Top to bottom, left to right, starting where the user types.
    setTabOrder(ui->checkBoxUnplaced, m_findField);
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
    m_items = m_database->getStoreItemsFromPlacings(m_storeName);
    readCategories();
    m_folded.clear();
    m_recordOfId.clear();
    m_recordOfId.reserve(m_items.size());
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_recordOfId.insert(m_items.at(i).itemId, i);
    m_walkPosition.clear();
    m_aisleNames.clear();
    for (const AisleRecord &aisle : m_database->getAisles(m_storeName)) {
        m_walkPosition.insert(aisle.id, int(m_aisleNames.size()));
        m_aisleNames.append(aisle.name);
    }
    // A rebuilt tree has nothing selected: what was acted on has changed.
    ui->treeWidget->clear();
    showRows();
}

void ManageStoreItems::readCategories()
{
    const QHash<int, QString> names = m_database->getCategoryNamesById();
    const QList<ItemRecord> items = m_database->getAllItems();
    m_categories.clear();
    m_categories.reserve(m_items.size());
    // Both reads come by name, so the items are walked side by side; an item
    // placed twice comes twice in m_items. Only an order that differs after
    // all needs the items looked up by id.
    QHash<int, int> categoryOfItem;
    qsizetype next = 0;
    for (const StoreItemRecord &record : std::as_const(m_items)) {
        int categoryId = 0;
        if (next < items.size() && items.at(next).id == record.itemId) {
            categoryId = items.at(next++).categoryId;
        } else if (next > 0 && items.at(next - 1).id == record.itemId) {
            categoryId = items.at(next - 1).categoryId;
        } else {
            if (categoryOfItem.isEmpty()) {
                for (const ItemRecord &item : items)
                    categoryOfItem.insert(item.id, item.categoryId);
            }
            categoryId = categoryOfItem.value(record.itemId);
        }
        m_categories.append(names.value(categoryId));
    }
}

void ManageStoreItems::showRows()
{
    QTreeWidget *tree = ui->treeWidget;
    // What the user had chosen stays chosen, where it is still shown.
    QSet<int> selectedIds;
    for (const QModelIndex &index : tree->selectionModel()->selectedRows())
        selectedIds.insert(tree->topLevelItem(index.row())->data(0, Qt::UserRole).toInt());
    const QTreeWidgetItem *currentRow = tree->currentItem();
    const int currentId = currentRow ? currentRow->data(0, Qt::UserRole).toInt() : 0;

    const bool onlyUnplaced = ui->checkBoxUnplaced->isChecked();
    m_rows.clear();
    m_rows.reserve(m_items.size());
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (!onlyUnplaced || m_items.at(i).aisleId == 0)
            m_rows.append(i);
    }
    if (m_sortColumn >= 0) {
        // Ties keep the database's order (by name), in either direction.
        const bool descending = m_sortOrder == Qt::DescendingOrder;
        const auto byKey = [&](auto key) {
            std::stable_sort(m_rows.begin(), m_rows.end(), [&](qsizetype a, qsizetype b) {
                return descending ? key(b) < key(a) : key(a) < key(b);
            });
        };
        if (m_sortColumn == 0 || m_sortColumn == 2) {
            if (m_folded.isEmpty())
                foldRecords();
            if (m_sortColumn == 0) {
                byKey([&](qsizetype i) { return std::tie(m_folded.at(i).name); });
            } else {
                byKey([&](qsizetype i) {
                    return std::tie(m_folded.at(i).category, m_folded.at(i).name);
                });
            }
        } else {
            // The walk through the store; items without an aisle come last,
            // where the page lists them.
            byKey([&](qsizetype i) {
                const int aisleId = m_items.at(i).aisleId;
                return aisleId == 0 ? std::numeric_limits<int>::max()
                                    : m_walkPosition.value(aisleId);
            });
        }
    }

    // The rows go in together: added one at a time, each would be announced
    // to the view on its own.
    QList<QTreeWidgetItem *> rows;
    rows.reserve(m_rows.size());
    QStringList names;
    names.reserve(m_rows.size());
    const QString unassigned = tr("<UNASSIGNED>");
    for (const qsizetype i : std::as_const(m_rows)) {
        const StoreItemRecord &record = m_items.at(i);
        auto *row = new QTreeWidgetItem;
        row->setText(0, record.itemName);
        row->setText(1, record.aisleId == 0 ? unassigned : record.aisleName);
        row->setText(2, m_categories.at(i));
        row->setData(0, Qt::UserRole, record.itemId);
        rows.append(row);
        names.append(record.itemName);
    }
    tree->clear();
    m_foldedNames.clear();
    m_hiddenRows.clear(); // a rebuilt tree hides nothing
    tree->addTopLevelItems(rows);
    if (!selectedIds.isEmpty() || currentId != 0) {
        QItemSelection selection;
        QModelIndex current;
        for (int row = 0; row < rows.size(); ++row) {
            const int itemId = m_items.at(m_rows.at(row)).itemId;
            if (selectedIds.contains(itemId)) {
                const QModelIndex index = tree->model()->index(row, 0);
                selection.select(index, index);
            }
            if (itemId == currentId && !current.isValid())
                current = tree->model()->index(row, 0);
        }
        QItemSelectionModel *model = tree->selectionModel();
        if (current.isValid())
            model->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QStringList aisles = m_aisleNames;
    aisles << unassigned;
    NameColumn::fit(tree, names, aisles);
    // The aisles are few: the column shows the widest whole, and the
    // categories have the rest.
    const QFontMetrics metrics(tree->font());
    int aisleWidth = tree->header()->sectionSizeHint(1);
    const int margin =
        2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1) + 1 +
        2 * metrics.averageCharWidth();
    for (const QString &aisle : std::as_const(aisles))
        aisleWidth = std::max(aisleWidth, metrics.horizontalAdvance(aisle) + margin);
    tree->header()->resizeSection(1, aisleWidth);
    applyFilter();
}

void ManageStoreItems::foldRecords()
{
    const QString unassigned = TextFilter::fold(tr("<UNASSIGNED>"));
    // An aisle's or category's name comes on many rows: each is folded once.
    QHash<QString, QString> foldedOnce;
    const auto fold = [&](const QString &text) {
        auto found = foldedOnce.constFind(text);
        if (found == foldedOnce.cend())
            found = foldedOnce.insert(text, TextFilter::fold(text));
        return found.value();
    };
    m_folded.clear();
    m_folded.reserve(m_items.size());
    // A separator no typed needle holds, so that no match spans two columns.
    const QChar apart(0x1f);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const StoreItemRecord &record = m_items.at(i);
        Folded folded;
        folded.name = TextFilter::fold(record.itemName);
        folded.category = fold(m_categories.at(i));
        folded.all = folded.name + apart +
                     (record.aisleId == 0 ? unassigned : fold(record.aisleName)) + apart +
                     folded.category;
        m_folded.append(folded);
    }
}

void ManageStoreItems::sortBy(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    showRows();
}

void ManageStoreItems::applyFilter()
{
    const QString needle = m_findField->text();
    if (m_foldedNames.size() != m_rows.size() && !TextFilter(needle).isEmpty()) {
        if (m_folded.isEmpty())
            foldRecords();
        m_foldedNames.reserve(m_rows.size());
        for (const qsizetype i : std::as_const(m_rows))
            m_foldedNames.append(m_folded.at(i).all);
    }
    FindField::filterRows(ui->treeWidget, m_foldedNames, &m_hiddenRows, needle);
    updateButtons();
}
