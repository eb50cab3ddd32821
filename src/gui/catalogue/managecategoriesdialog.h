// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/itemrecord.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>

class DatabaseManager;

namespace Ui {
class ManageCategoriesDialog;
}

// Adds, renames and deletes categories; a category deleted with its items
// moves them to another first, as the user chooses. Categories are addressed
// by name (the schema keeps names unique), so the list holds nothing but the
// names. Every confirmed change goes to the database at once; Close ends with
// Accepted so the opener knows to reload what it shows of the catalogue.
class ManageCategoriesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ManageCategoriesDialog(QWidget *parent = nullptr);
    ~ManageCategoriesDialog() override;

    // Borrowed; the dialog never deletes it.
    void setDatabase(DatabaseManager *database);

private slots:
    void on_pushButtonClose_clicked();
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonRename_clicked();
    void on_listWidget_doubleClicked(const QModelIndex &index);

private:
    void refresh();
    // Asks where the items of the category `name` go, and moves them there;
    // false when the user chose nothing or a move failed (then told).
    bool moveItemsAway(const QString &name, const QList<ItemRecord> &items);
    // Rename and Delete act on the current category, so only with one.
    void updateButtons();

    Ui::ManageCategoriesDialog *ui;
    DatabaseManager *m_database = nullptr;
};
