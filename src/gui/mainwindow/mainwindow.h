// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listgrouping.h"
#include "core/settings/settings.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class CatalogueTransferActions;
class DatabaseSession;
class DatabaseManager;
class ItemTreeFilter;
class LineTickMenu;
class ListEdits;
class ListHistory;
class KeptListSession;
class ListFileActions;
class QCloseEvent;
class QTreeWidgetItem;
class QUrl;
class SendToPhone;
class ShoppingList;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

private slots:
    void on_btnAdd_clicked();
    void on_btnCouponAdd_clicked();
    void on_treeWidgetItems_itemDoubleClicked(QTreeWidgetItem *item, int column);
    void on_actionManage_Items_triggered();
    void on_actionManage_Categories_triggered();
    void on_actionPrint_List_triggered();
    void on_actionManage_Stores_triggered();
    void on_comboBoxStore_currentIndexChanged(int index);
    void on_btnRem_clicked();
    void on_pushButtonSave_clicked();
    void on_pushButtonLoad_clicked();
    void on_textBrowser_anchorClicked(const QUrl &url);
    void closeEvent(QCloseEvent *event) override;
    void on_actionAbout_triggered();
    void on_btnCouponRem_clicked();

private:
    void setupShortcuts();
    void fillItemTree();
    void fillStoreCombo();
    void reloadAfterDialog();
    void renderList();
    void addSelectedItem(bool coupon);
    void removeSelectedItem(bool coupon);

    // The database's health: checked at every open (DatabaseSession),
    // reported once, and the writing actions locked while the file must not
    // be written.
    void showDatabaseState(bool shown);
    void reportDatabaseState();
    void lockWritingActions();

    // Every change of the list is one undo step (ListHistory).
    void listChanged();
    void addItem(int itemId, const QString &name, bool coupon, int quantity = 1);

    // The live page on the phone and the list as a QR code.
    void setupSendToPhone();

    // Find as you type above the item tree.
    void setupFindField();
    void addUnknownItem(const QString &name, bool coupon, int quantity);

    // The members go in the reverse of this order, and all of them before
    // the window's Qt children and widgets: the database check's thread
    // ends, then the kept list writes what waits, then the undo steps go,
    // each while the list, the database and the window are still there.
    // DatabaseSession, ListHistory and KeptListSession also have the window
    // as their Qt parent, for the messages they show; their pointer deletes
    // them first, which takes them off the window's children.
    std::unique_ptr<Ui::MainWindow> ui;
    Settings settings;
    std::unique_ptr<DatabaseManager> db;
    std::unique_ptr<ShoppingList> shoppingList;
    std::unique_ptr<ListHistory> history;
    // Works on the list through the history, so it goes before it.
    std::unique_ptr<ListEdits> listEdits;
    std::unique_ptr<KeptListSession> keptList;
    std::unique_ptr<DatabaseSession> session;

    // The lines of the page shown, grouped, which Copy List and Export Text
    // take as they are.
    GroupedList shownList;
    // The category of the item added last from the find field, offered for
    // the next, for as long as the window lives.
    QString lastNewItemCategory;

    // Owned through the window's object tree.
    CatalogueTransferActions *catalogueTransfer = nullptr;
    ItemTreeFilter *itemFilter = nullptr;
    SendToPhone *sendToPhone = nullptr;
    LineTickMenu *tickMenu = nullptr;
    ListFileActions *listFiles = nullptr;
};
