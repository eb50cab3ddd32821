#pragma once

#include "storeitemrecord.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QString>

class DatabaseManager;

namespace Ui {
class ManageStoreItems;
}

// Places the catalogue's items in the aisles of one store. Tree rows carry no
// ids: row i shows m_items[i], so the tree must never be sorted or reordered.
class ManageStoreItems : public QDialog
{
    Q_OBJECT

public:
    explicit ManageStoreItems(QWidget *parent = nullptr);
    ~ManageStoreItems() override;

    void setDatabase(DatabaseManager *database, const QString &storeName);

private slots:
    void on_pushButtonClose_clicked();
    void on_pushButtonEdit_clicked();
    void on_treeWidget_doubleClicked(const QModelIndex &);

private:
    void refresh();

    Ui::ManageStoreItems *ui;
    DatabaseManager *m_database = nullptr;
    QString m_storeName;
    QList<StoreItemRecord> m_items;
};
