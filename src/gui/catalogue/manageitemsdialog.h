// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/itemrecord.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QStringList>

class DatabaseManager;
class FindField;

namespace Ui {
class ManageItemsDialog;
}

// Lists every catalogue item with its category and adds, edits and deletes
// items. Each row carries its item's id, so rows hidden by the find field
// change nothing. Every confirmed change goes to the database at once; Close
// ends with Accepted so the opener knows to reload the catalogue.
class ManageItemsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ManageItemsDialog(QWidget *parent = nullptr);
    ~ManageItemsDialog() override;

    // Borrowed; the dialog never deletes it.
    void setDatabase(DatabaseManager *database);

signals:
    // An item is gone from the catalogue; its id may soon name another item.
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
    void reportWriteFailure(const QString &title);

    Ui::ManageItemsDialog *ui;
    DatabaseManager *m_database = nullptr;
    QList<ItemRecord> m_items;
    // Each row's name folded for the find field, once per refresh.
    QStringList m_foldedNames;
    QList<bool> m_hiddenRows;
    FindField *m_findField = nullptr;
};
