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
// once. For a large catalogue the rows can be narrowed to the items with no
// aisle in the store yet, found by name, aisle or category, and sorted by a
// click on a column's header (the aisles in walking order).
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
    // Rebuilds the rows from m_items: the check box's choice, in the order
    // of the header's sort indicator; selection and current row are kept.
    void showRows();
    void applyFilter();
    void sortBy(int column, Qt::SortOrder order);
    // Fills m_folded for every record.
    void foldRecords();
    // Fills m_categories for m_items.
    void readCategories();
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
    QStringList m_categories;           // each record's category, as m_items

    // Each aisle's place in the store's walking order, by aisle id.
    QHash<int, int> m_walkPosition;
    QStringList m_aisleNames; // in walking order, for the column's width
    // Where each row's record is in m_items, in row order.
    QList<qsizetype> m_rows;
    // Each record's name, category and aisle, folded for the find field and
    // the sort: empty until first needed, since most opens do neither.
    struct Folded
    {
        QString name;
        QString category;
        QString all; // name, aisle and category, as the find field matches
    };
    QList<Folded> m_folded;
    // m_folded's `all` in row order, for FindField::filterRows.
    QStringList m_foldedNames;
    int m_sortColumn = -1; // -1: as the database gives them, by name
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QList<bool> m_hiddenRows;
    FindField *m_findField = nullptr;
};
