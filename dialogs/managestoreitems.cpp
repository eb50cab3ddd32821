#include "managestoreitems.h"
#include "ui_managestoreitems.h"

#include "databasemanager.h"
#include "editstoreitemdialog.h"

#include <QStringList>
#include <QTreeWidgetItem>

#include <utility>

ManageStoreItems::ManageStoreItems(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ManageStoreItems)
{
    ui->setupUi(this);
    ui->treeWidget->setColumnCount(2);
    ui->treeWidget->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Aisle")});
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

void ManageStoreItems::on_pushButtonEdit_clicked()
{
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
    if (dialog.exec() != QDialog::Accepted)
        return;

    const int row = ui->treeWidget->currentIndex().row();
    if (row < 0 || row >= m_items.size())
        return;
    // Names and ids come from the same rows in the same order; the first aisle
    // of a name wins. A name that is not there (nothing was chosen) has no id,
    // and an assignment to an invalid aisle must never be written.
    const int position = aisleNames.indexOf(dialog.aisleName());
    if (position < 0 || position >= aisleIds.size())
        return;

    m_database->setItemAisle(m_storeName, m_items.at(row).itemId, aisleIds.at(position));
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
    for (const StoreItemRecord &record : std::as_const(m_items)) {
        auto *row = new QTreeWidgetItem;
        row->setText(0, record.itemName);
        row->setText(1, record.aisleId == 0 ? tr("<UNASSIGNED>") : record.aisleName);
        rows.append(row);
    }
    ui->treeWidget->addTopLevelItems(rows);
}
