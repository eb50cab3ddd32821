// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/stores/managestoreaisles.h"
#include "ui_managestoreaisles.h"

#include "core/storage/databasemanager.h"
#include "gui/widgets/nameprompt.h"
#include "gui/widgets/plainmessagebox.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QShortcut>

#include <algorithm>
#include <utility>

ManageStoreAisles::ManageStoreAisles(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ManageStoreAisles)
{
    ui->setupUi(this);
    ui->listWidget->setDragDropMode(QAbstractItemView::InternalMove);
    ui->listWidget->installEventFilter(this);
    // A drop within the list moves the row through the model, so rowsMoved is
    // the sign that the user changed the order.
    connect(ui->listWidget->model(), &QAbstractItemModel::rowsMoved, this,
            &ManageStoreAisles::scheduleOrderSave);

    // Anywhere in the dialog, so that a move can follow a move.
    auto *up = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), this);
    connect(up, &QShortcut::activated, this, &ManageStoreAisles::on_pushButtonMoveUp_clicked);
    auto *down = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), this);
    connect(down, &QShortcut::activated, this, &ManageStoreAisles::on_pushButtonMoveDown_clicked);

    connect(ui->listWidget, &QListWidget::currentRowChanged, this,
            &ManageStoreAisles::updateButtons);
    ui->listWidget->setFocus();
    updateButtons();
}

ManageStoreAisles::~ManageStoreAisles()
{
    delete ui;
}

void ManageStoreAisles::setDatabase(DatabaseManager *database, const QString &storeName)
{
    m_database = database;
    m_storeName = storeName;
    setWindowTitle(tr("%1 Aisles").arg(storeName));
    refresh();
}

void ManageStoreAisles::on_pushButton_4_clicked()
{
    accept();
}

void ManageStoreAisles::on_pushButtonAdd_clicked()
{
    if (!m_database)
        return;
    QString name;
    if (!NamePrompt::ask(this, tr("Add Aisle"), tr("Aisle &Name:"), QString(), &name))
        return;
    if (!m_database->addAisle(m_storeName, name) && !m_database->lastErrorRefusedInput())
        PlainMessageBox::writeFailed(this, tr("Add Aisle"), m_database->lastErrorText());
    refresh();
}

bool ManageStoreAisles::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == ui->listWidget && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            modifiers == Qt::NoModifier) {
            on_pushButtonRename_clicked();
            return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}

void ManageStoreAisles::on_pushButtonRename_clicked()
{
    const QListWidgetItem *item = ui->listWidget->currentItem();
    if (!m_database || !item)
        return;
    const QString oldName = item->text();
    QString name;
    if (!NamePrompt::ask(this, tr("Rename Aisle"), tr("&New Name:"), oldName, &name) ||
        name == oldName)
        return;
    if (!m_database->renameAisle(item->data(Qt::UserRole).toInt(), name)) {
        // A rule of the file is the user's to meet, and so is the database's
        // reason; a file that cannot be written says why.
        if (m_database->lastErrorRefusedInput()) {
            PlainMessageBox::critical(
                this, tr("Error Renaming Aisle"),
                tr("The aisle could not be renamed:\n%1").arg(m_database->lastErrorText()));
        } else {
            PlainMessageBox::writeFailed(this, tr("Rename Aisle"), m_database->lastErrorText());
        }
    }
    refresh();
}

void ManageStoreAisles::on_listWidget_doubleClicked(const QModelIndex &)
{
    on_pushButtonRename_clicked();
}

void ManageStoreAisles::on_pushButtonDelete_clicked()
{
    const QListWidgetItem *item = ui->listWidget->currentItem();
    if (!m_database || !item)
        return;
    const int aisleId = item->data(Qt::UserRole).toInt();
    if (!m_database->deleteAisle(aisleId)) {
        const QString reason = m_database->lastErrorText();
        // The schema refuses to delete an aisle that items are placed in: the
        // placings block it, not the items, which must stay in the catalogue.
        // Any other refusal, or a file that cannot be written, has its own
        // words.
        if (m_database->lastErrorRefusedInput() && aisleHasItems(aisleId)) {
            PlainMessageBox::warning(
                this, tr("Delete Aisle"),
                tr("Items are still placed in the aisle \"%1\".\n"
                   "Take them out of it first: in Edit Items, select them and choose Clear "
                   "Aisle. The items stay in the catalogue.")
                    .arg(item->text()));
        } else {
            PlainMessageBox::critical(this, tr("Error Deleting Aisle"),
                                      tr("The aisle could not be deleted:\n%1").arg(reason));
        }
    }
    refresh();
}

bool ManageStoreAisles::aisleHasItems(int aisleId)
{
    const QList<StoreItemRecord> items = m_database->getStoreItemsFromPlacings(m_storeName);
    return std::any_of(items.begin(), items.end(),
                       [aisleId](const StoreItemRecord &item) { return item.aisleId == aisleId; });
}

void ManageStoreAisles::on_pushButtonMoveUp_clicked()
{
    moveCurrent(-1);
}

void ManageStoreAisles::on_pushButtonMoveDown_clicked()
{
    moveCurrent(1);
}

void ManageStoreAisles::moveCurrent(int step)
{
    const int row = ui->listWidget->currentRow();
    const int target = row + step;
    if (!m_database || row < 0 || target < 0 || target >= m_aisles.size() ||
        m_aisles.size() != ui->listWidget->count())
        return;
    QList<int> ids;
    ids.reserve(m_aisles.size());
    for (const AisleRecord &aisle : std::as_const(m_aisles))
        ids.append(aisle.id);
    const int movedId = ids.at(row);
    ids.move(row, target);

    writeOrder(ids);
    refresh();
    // The moved aisle stays the one the keys act on, where the database
    // put it.
    for (int i = 0; i < m_aisles.size(); ++i) {
        if (m_aisles.at(i).id == movedId) {
            ui->listWidget->setCurrentRow(i);
            break;
        }
    }
}

bool ManageStoreAisles::writeOrder(const QList<int> &aisleIds)
{
    // One transaction: a failure leaves the old order whole, and the reload
    // shows whatever the database holds. An order refused by a rule of the
    // file shows only in that; a file that cannot be written is told.
    if (m_database->setAisleOrders(aisleIds))
        return true;
    if (!m_database->lastErrorRefusedInput()) {
        PlainMessageBox::writeFailed(this, tr("Aisle Order"), m_database->lastErrorText());
    }
    return false;
}

void ManageStoreAisles::updateButtons()
{
    const int row = ui->listWidget->currentRow();
    const bool current = row >= 0;
    ui->pushButtonRename->setEnabled(current);
    ui->pushButtonDelete->setEnabled(current);
    ui->pushButtonMoveUp->setEnabled(current && row > 0);
    ui->pushButtonMoveDown->setEnabled(current && row < ui->listWidget->count() - 1);
}

void ManageStoreAisles::refresh()
{
    if (!m_database)
        return;
    m_aisles = m_database->getAisles(m_storeName);
    ui->listWidget->clear();
    for (const AisleRecord &aisle : std::as_const(m_aisles)) {
        auto *item = new QListWidgetItem(aisle.name, ui->listWidget);
        item->setData(Qt::UserRole, aisle.id);
    }
    updateButtons();
}

void ManageStoreAisles::scheduleOrderSave()
{
    // Saving rebuilds the list, which must not happen while the view is still
    // inside its drop handling; a queued call runs once the drop is done, and
    // one call serves any number of signals that arrive before it.
    if (m_orderSavePending)
        return;
    m_orderSavePending = true;
    QMetaObject::invokeMethod(this, &ManageStoreAisles::saveOrder, Qt::QueuedConnection);
}

void ManageStoreAisles::saveOrder()
{
    m_orderSavePending = false;
    if (!m_database)
        return;
    QList<int> shown;
    for (int row = 0; row < ui->listWidget->count(); ++row) {
        shown.append(ui->listWidget->item(row)->data(Qt::UserRole).toInt());
    }
    QList<int> loaded;
    for (const AisleRecord &aisle : std::as_const(m_aisles))
        loaded.append(aisle.id);
    // A drag dropped where it started, or given up, leaves nothing to write.
    if (shown == loaded)
        return;
    writeOrder(shown);
    refresh();
}
