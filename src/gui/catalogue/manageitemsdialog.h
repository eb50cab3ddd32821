// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/itemrecord.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QStringList>

class DatabaseManager;
class FindField;
class ShoppingList;

namespace Ui {
class ManageItemsDialog;
}

// Lists every catalogue item with its category and adds, edits and deletes
// items. Each row holds its item's id in Qt::UserRole data. Every confirmed
// change goes to the database at once; Close ends with Accepted so the opener
// knows to reload the catalogue.
class ManageItemsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ManageItemsDialog(QWidget *parent = nullptr);
    ~ManageItemsDialog() override;

    // Borrowed; the dialog never deletes it.
    void setDatabase(DatabaseManager *database);
    // The shopping list, borrowed, so that deleting an item names its lines.
    void setList(const ShoppingList *list);

    // Add Item: the edit item dialog, filled with `name`, then the new item
    // written to the catalogue. Returns its id, with its name as the user left
    // it in `addedName`; 0 when the user cancelled (also at the question
    // whether to keep a second item of one name in a category), -1 when the
    // write failed (the user has then been told). With `storeName`, the form
    // also offers the new item's aisle in that store. `category`, when
    // given, is chosen in the form if it is still a category, and holds the
    // category the new item went into.
    static int addItem(QWidget *parent, DatabaseManager *database, const QString &name = QString(),
                       QString *addedName = nullptr, const QString &storeName = QString(),
                       QString *category = nullptr);

signals:
    // An item is gone from the catalogue, for good; its id may soon name
    // another item.
    void itemDeleted(int itemId, const QString &name);

private slots:
    void on_pushButtonClose_clicked();
    void on_pushButtonAdd_clicked();
    void on_pushButtonEdit_clicked();
    void on_treeWidget_doubleClicked(const QModelIndex &index);
    void on_pushButtonDelete_clicked();

private:
    void refresh();
    void applyFilter();
    // Edit and Delete act on the current row, so only with one.
    void updateButtons();
    // The record behind the current row, or nullptr.
    const ItemRecord *currentRecord() const;
    // True when `category` holds no other item (than `itemId`) of `name`,
    // ignoring case, or the user chose to keep both.
    static bool confirmDuplicate(QWidget *parent, DatabaseManager *database, const QString &title,
                                 const QString &name, const QString &category, int itemId = 0);

    Ui::ManageItemsDialog *ui;
    DatabaseManager *m_database = nullptr;
    const ShoppingList *m_list = nullptr;
    QList<ItemRecord> m_items;
    // Where each item's record is in m_items; a row holds its item's id.
    QHash<int, qsizetype> m_recordOfId;
    // Each row's name folded for the find field: empty until the field is
    // first used, since most opens never filter.
    QStringList m_foldedNames;
    QList<bool> m_hiddenRows;
    FindField *m_findField = nullptr;
};
