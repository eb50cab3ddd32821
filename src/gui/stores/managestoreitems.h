// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/storeitemrecord.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>

class DatabaseManager;
class FindField;

namespace Ui {
class ManageStoreItems;
}

// Places the catalogue's items in the aisles of one store. Each row holds its
// item's id in Qt::UserRole data. Several rows can be placed or cleared at
// once.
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
    void applyFilter();
    void clearAisle();
    void placeSeveral(const QList<int> &rows);
    // The rows an action applies to: the selected rows the user can see,
    // else the current row; in row order.
    QList<int> actionRows() const;
    // Edit and Clear Aisle act on rows, so only when there are some.
    void updateButtons();
    QList<int> itemIds(const QList<int> &rows) const;
    // The record of the item a row shows.
    const StoreItemRecord &record(int row) const;

    Ui::ManageStoreItems *ui;
    DatabaseManager *m_database = nullptr;
    QString m_storeName;
    QList<StoreItemRecord> m_items;
    QHash<int, qsizetype> m_recordOfId; // where each item's record is in m_items
    // Each row's item name folded for the find field: empty until the field
    // is first used, since most opens never filter.
    QStringList m_foldedNames;
    QList<bool> m_hiddenRows;
    FindField *m_findField = nullptr;
};
