// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/stores/managestoreitems.h"
#include "ui_managestoreitems.h"

#include "core/storage/databasemanager.h"
#include "gui/stores/editstoreitemdialog.h"
#include "gui/widgets/findfield.h"
#include "core/text/textfilter.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidgetItem>

#include <utility>

namespace {

// Where each row keeps what the actions need.
constexpr int ItemIdRole = Qt::UserRole;
constexpr int AisleIdRole = Qt::UserRole + 1;

QList<int> itemIds(const QList<QTreeWidgetItem *> &rows)
{
    QList<int> ids;
    ids.reserve(rows.size());
    for (const QTreeWidgetItem *row : rows)
        ids.append(row->data(0, ItemIdRole).toInt());
    return ids;
}

} // namespace

ManageStoreItems::ManageStoreItems(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ManageStoreItems)
{
    ui->setupUi(this);
    ui->treeWidget->setColumnCount(2);
    ui->treeWidget->setHeaderLabels({tr("Item"), tr("Aisle")});

    // A whole store is placed by selecting its items and choosing once.
    ui->treeWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->treeWidget->installEventFilter(this);
    m_findField = ui->lineEditFind;
    setTabOrder(m_findField, ui->treeWidget);
    connect(m_findField, &QLineEdit::textChanged, this, &ManageStoreItems::applyFilter);

    m_clearAisleButton = new QPushButton(tr("Clear Aisle"), this);
    m_clearAisleButton->setObjectName(QStringLiteral("pushButtonClearAisle"));
    ui->verticalLayout->insertWidget(ui->verticalLayout->indexOf(ui->pushButtonEdit) + 1,
                                     m_clearAisleButton);
    setTabOrder(ui->pushButtonEdit, m_clearAisleButton);
    connect(m_clearAisleButton, &QPushButton::clicked, this, &ManageStoreItems::clearAisle);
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

bool ManageStoreItems::eventFilter(QObject *watched, QEvent *event)
{
    // Return in the list edits what is selected, as the Edit button does.
    if (watched == ui->treeWidget && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            modifiers == Qt::NoModifier) {
            on_pushButtonEdit_clicked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ManageStoreItems::on_pushButtonClose_clicked()
{
    accept();
}

QList<QTreeWidgetItem *> ManageStoreItems::selectedRows() const
{
    // By row number: an item would search its siblings to find its own row.
    QList<QTreeWidgetItem *> rows;
    const QModelIndexList selected = ui->treeWidget->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected) {
        if (!m_hiddenRows.value(index.row()))
            rows.append(ui->treeWidget->topLevelItem(index.row()));
    }
    return rows;
}

void ManageStoreItems::on_pushButtonEdit_clicked()
{
    const QList<QTreeWidgetItem *> selected = selectedRows();
    if (m_database && selected.size() > 1) {
        placeSeveral(selected);
        return;
    }

    QTreeWidgetItem *current = ui->treeWidget->currentItem();
    if (!m_database || !current)
        return;

    EditStoreItemDialog dialog(this);
    dialog.setWindowTitle(tr("%1 Item").arg(m_storeName));
    const QStringList aisleNames = m_database->getAisleNames(m_storeName);
    dialog.setAisleNames(aisleNames);
    const QList<int> aisleIds = m_database->getAisleIds(m_storeName);
    dialog.setItemName(current->text(0));
    dialog.setAisleName(current->text(1));
    // The item's own aisle, also when another aisle of the store has its name.
    const int currentPosition = aisleIds.indexOf(current->data(1, AisleIdRole).toInt());
    if (currentPosition >= 0)
        dialog.setAisleIndex(int(currentPosition));
    if (dialog.exec() != QDialog::Accepted)
        return;

    // The choice is taken by position, which pairs with the ids; a name can
    // belong to two aisles. Nothing chosen has no id, and an assignment to an
    // invalid aisle must never be written.
    const int position = dialog.aisleIndex();
    if (position < 0 || position >= aisleIds.size())
        return;

    const int itemId = current->data(0, ItemIdRole).toInt();
    if (!m_database->setItemAisle(m_storeName, itemId, aisleIds.at(position)))
        reportWriteFailure(tr("Place Item"));
    refresh();
}

void ManageStoreItems::placeSeveral(const QList<QTreeWidgetItem *> &rows)
{
    EditStoreItemDialog dialog(this);
    dialog.setWindowTitle(tr("%1 Item").arg(m_storeName));
    const QStringList aisleNames = m_database->getAisleNames(m_storeName);
    dialog.setAisleNames(aisleNames);
    const QList<int> aisleIds = m_database->getAisleIds(m_storeName);
    dialog.setItemCount(int(rows.size()));
    // The aisle they all share is the one to keep; otherwise none is chosen.
    const int firstAisle = rows.first()->data(1, AisleIdRole).toInt();
    bool shared = true;
    for (const QTreeWidgetItem *row : rows)
        shared = shared && row->data(1, AisleIdRole).toInt() == firstAisle;
    dialog.setAisleIndex(shared ? int(aisleIds.indexOf(firstAisle)) : -1);
    if (dialog.exec() != QDialog::Accepted)
        return;

    const int position = dialog.aisleIndex();
    if (position < 0 || position >= aisleIds.size())
        return;
    if (!m_database->setItemsAisle(m_storeName, itemIds(rows), aisleIds.at(position)))
        reportWriteFailure(tr("Place Items"));
    refresh();
}

void ManageStoreItems::clearAisle()
{
    QList<QTreeWidgetItem *> rows = selectedRows();
    if (rows.size() <= 1) {
        QTreeWidgetItem *current = ui->treeWidget->currentItem();
        rows = current ? QList<QTreeWidgetItem *>{current} : QList<QTreeWidgetItem *>();
    }
    if (!m_database || rows.isEmpty())
        return;

    if (rows.size() > 1) {
        // Undoing this means placing every one of them again.
        QMessageBox question(QMessageBox::Question, tr("Clear Aisle"),
                             tr("Take the %1 selected items out of their aisles in %2?")
                                 .arg(rows.size())
                                 .arg(m_storeName),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        // A store name is user text, never markup.
        question.setTextFormat(Qt::PlainText);
        if (question.exec() != QMessageBox::Yes)
            return;
    }

    if (!m_database->clearItemAisle(m_storeName, itemIds(rows)))
        reportWriteFailure(tr("Clear Aisle"));
    refresh();
}

void ManageStoreItems::reportWriteFailure(const QString &title)
{
    // The database's own words: a full disk or a read-only file is the
    // user's to fix, and only they tell which it is.
    QMessageBox box(QMessageBox::Warning, title,
                    tr("The change could not be saved:\n%1").arg(m_database->lastErrorText()),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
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
    m_foldedNames.clear();
    m_hiddenRows.clear(); // a rebuilt tree hides nothing
    m_foldedNames.reserve(m_items.size());
    for (const StoreItemRecord &record : std::as_const(m_items)) {
        auto *row = new QTreeWidgetItem;
        row->setText(0, record.itemName);
        row->setText(1, record.aisleId == 0 ? tr("<UNASSIGNED>") : record.aisleName);
        row->setData(0, ItemIdRole, record.itemId);
        row->setData(1, AisleIdRole, record.aisleId);
        rows.append(row);
        m_foldedNames.append(TextFilter::fold(record.itemName));
    }
    ui->treeWidget->addTopLevelItems(rows);
    applyFilter();
}

void ManageStoreItems::applyFilter()
{
    FindField::filterRows(ui->treeWidget, m_foldedNames, &m_hiddenRows, m_findField->text());
}
