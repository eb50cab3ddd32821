#pragma once

#include "itemrecord.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>

class DatabaseManager;

namespace Ui {
class ManageItemsDialog;
}

// Lists every catalogue item with its category and adds, edits and deletes
// items. Items are addressed by id: row r of the flat, unsorted tree shows
// record r of the last refresh. Every confirmed change goes to the database at
// once; Close ends with Accepted so the opener knows to reload the catalogue.
class ManageItemsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ManageItemsDialog(QWidget *parent = nullptr);
    ~ManageItemsDialog() override;

    // Borrowed; the dialog never deletes it.
    void setDatabase(DatabaseManager *database);

private slots:
    void on_pushButtonClose_clicked();
    void on_pushButtonAdd_clicked();
    void on_pushButtonEdit_clicked();
    void on_treeWidget_doubleClicked(const QModelIndex &index);
    void on_pushButtonDelete_clicked();

private:
    void refresh();

    Ui::ManageItemsDialog *ui;
    DatabaseManager *m_database = nullptr;
    QList<ItemRecord> m_items;
};
