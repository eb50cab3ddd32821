// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/stores/managestoreaisles.h"
#include "ui_managestoreaisles.h"

#include "core/storage/databasemanager.h"
#include "gui/stores/listwidgetiditem.h"
#include "gui/widgets/plainmessagebox.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <utility>

ManageStoreAisles::ManageStoreAisles(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ManageStoreAisles)
{
    ui->setupUi(this);
    ui->listWidget->setDragDropMode(QAbstractItemView::InternalMove);
    ui->listWidget->installEventFilter(this);
    // A drop within the list moves the row through the model, so rowsMoved is
    // the dependable sign that the user changed the order.
    connect(ui->listWidget->model(), &QAbstractItemModel::rowsMoved, this,
            &ManageStoreAisles::scheduleOrderSave);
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
    const QString name =
        QInputDialog::getText(this, tr("Add Aisle"), tr("Aisle Name:"), QLineEdit::Normal);
    if (name.isEmpty())
        return;
    if (!m_database->addAisle(m_storeName, name) && !m_database->lastErrorRefusedInput()) {
        PlainMessageBox::warning(
            this, tr("Add Aisle"),
            tr("The aisle could not be added:\n%1").arg(m_database->lastErrorText()));
    }
    refresh();
}

bool ManageStoreAisles::eventFilter(QObject *obj, QEvent *event)
{
    // The drag object is a child of the list and goes away when a drag ends.
    if (obj == ui->listWidget && event->type() == QEvent::ChildRemoved)
        scheduleOrderSave();
    return QDialog::eventFilter(obj, event);
}

void ManageStoreAisles::on_pushButtonRename_clicked()
{
    auto *item = dynamic_cast<ListWidgetIDItem *>(ui->listWidget->currentItem());
    if (!m_database || !item)
        return;
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, tr("Rename Aisle"), tr("New Name:"), QLineEdit::Normal,
                              item->data(Qt::DisplayRole).toString(), &ok);
    if (!ok)
        return;
    if (!m_database->renameAisle(item->id, name))
        QMessageBox::critical(this, tr("Error Renaming Aisle"),
                              tr("There was an error renaming the selected aisle"),
                              QMessageBox::Ok);
    refresh();
}

void ManageStoreAisles::on_listWidget_doubleClicked(const QModelIndex &)
{
    on_pushButtonRename_clicked();
}

void ManageStoreAisles::on_pushButtonDelete_clicked()
{
    auto *item = dynamic_cast<ListWidgetIDItem *>(ui->listWidget->currentItem());
    if (!m_database || !item)
        return;
    if (!m_database->deleteAisle(item->id))
        QMessageBox::critical(this, tr("Error Deleting Aisle"),
                              tr("The selected aisle still has items associated with "
                                 "it.\nDelete those items before deleting this aisle"),
                              QMessageBox::Ok);
    refresh();
}

void ManageStoreAisles::refresh()
{
    if (!m_database)
        return;
    m_aisles = m_database->getAisles(m_storeName);
    ui->listWidget->clear();
    for (const AisleRecord &aisle : std::as_const(m_aisles)) {
        auto *item = new ListWidgetIDItem(ui->listWidget);
        item->setData(Qt::DisplayRole, aisle.name);
        item->id = aisle.id;
    }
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
        if (auto *item = dynamic_cast<ListWidgetIDItem *>(ui->listWidget->item(row)))
            shown.append(item->id);
    }
    QList<int> loaded;
    for (const AisleRecord &aisle : std::as_const(m_aisles))
        loaded.append(aisle.id);
    // A drag dropped where it started, or given up, leaves nothing to write.
    if (shown == loaded)
        return;
    // One transaction: a failure leaves the old order whole, and the reload
    // shows whatever the database holds. An order refused by a rule of the
    // file shows only in that; a file that cannot be written is told.
    if (!m_database->setAisleOrders(shown) && !m_database->lastErrorRefusedInput()) {
        PlainMessageBox::warning(this, tr("Aisle Order"),
                                 tr("The new order of the aisles could not be saved:\n%1")
                                     .arg(m_database->lastErrorText()));
    }
    refresh();
}
