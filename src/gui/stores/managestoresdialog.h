// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QModelIndex>

class DatabaseManager;

namespace Ui {
class ManageStoresDialog;
}

// Adds, renames and deletes stores and opens the aisle and item editors of the current
// store. Stores are known by name only: names are unique in the database.
class ManageStoresDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ManageStoresDialog(QWidget *parent = nullptr);
    ~ManageStoresDialog() override;

    void setDatabase(DatabaseManager *database);

signals:
    // A store now has another name, for whoever shows it by name.
    void storeRenamed(const QString &oldName, const QString &newName);

private slots:
    void on_pushButtonClose_clicked();
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonRename_clicked();
    void on_listWidget_doubleClicked(const QModelIndex &index);
    void on_pushButtonEditAisles_clicked();
    void on_pushButtonEditItems_clicked();

private:
    void refresh();
    // The store buttons act on the current store, so only with one.
    void updateButtons();

    Ui::ManageStoresDialog *ui;
    DatabaseManager *m_database = nullptr;
};
