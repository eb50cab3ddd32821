// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "core/list/listpage.h"
#include "core/list/pagelink.h"
#include "core/list/shoppinglist.h"
#include "core/phone/phoneserver.h"
#include "core/storage/databaseconnection.h"
#include "core/storage/databasehealth.h"
#include "core/storage/databasemanager.h"
#include "gui/catalogue/cataloguetransferactions.h"
#include "gui/catalogue/managecategoriesdialog.h"
#include "gui/catalogue/manageitemsdialog.h"
#include "gui/database/databasesession.h"
#include "gui/list/keptlistsession.h"
#include "gui/list/linetickmenu.h"
#include "gui/list/listedits.h"
#include "gui/list/listexportactions.h"
#include "gui/list/listfileactions.h"
#include "gui/list/listhistory.h"
#include "gui/list/shoppingtripactions.h"
#include "gui/mainwindow/itemtreefilter.h"
#include "gui/mainwindow/lbitemtreewidget.h"
#include "gui/mainwindow/windowlayout.h"
#include "gui/phone/phonelistlink.h"
#include "gui/phone/phonelistsources.h"
#include "gui/phone/sendtophone.h"
#include "gui/stores/managestoresdialog.h"
#include "gui/widgets/aboutdialog.h"
#include "gui/widgets/nameprompt.h"
#include "gui/widgets/plainmessagebox.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

#include <algorithm>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    ui->treeWidgetItems->setColumnCount(1);

    setupShortcuts();
    connect(ui->actionQuit, &QAction::triggered, this, &QWidget::close);
    // The menu's Save List… and Open List… are the Save and Load buttons.
    connect(ui->actionSave_List, &QAction::triggered, this, &MainWindow::on_pushButtonSave_clicked);
    connect(ui->actionOpen_List, &QAction::triggered, this, &MainWindow::on_pushButtonLoad_clicked);
    // Return/Enter and Delete in the item tree act like the four buttons.
    connect(ui->treeWidgetItems, &LBItemTreeWidget::addKeyPressed, this,
            &MainWindow::addSelectedItem);
    connect(ui->treeWidgetItems, &LBItemTreeWidget::removeKeyPressed, this,
            &MainWindow::removeSelectedItem);

    const QString databasePath =
        QFileInfo(QDir(DatabaseConnection::dataDirectory()), QStringLiteral("Larderbox.db"))
            .absoluteFilePath();
    db = std::make_unique<DatabaseManager>(databasePath, DatabaseManager::OpenMode::Checked);
    session = std::make_unique<DatabaseSession>(db.get(), this);
    shoppingList = std::make_unique<ShoppingList>(db.get());
    new ListExportActions(
        this,
        {ui->actionPrint_Preview, ui->actionExport_PDF, ui->actionCopy_List, ui->actionExport_Text},
        ui->textBrowser, [this] { return shownList; });
    ui->textBrowser->setPrintedList([this] { return shownList; });
    catalogueTransfer =
        new CatalogueTransferActions(this, ui->actionImport_Items, ui->actionExport_Catalogue,
                                     db.get(), [this] { return session->ready(); });
    connect(catalogueTransfer, &CatalogueTransferActions::catalogueChanged, this, [this] {
        fillItemTree();
        fillStoreCombo();
    });
    history = std::make_unique<ListHistory>(this, ui->actionNew_List, ui->actionUndo,
                                            ui->actionRedo, shoppingList.get());
    connect(history.get(), &ListHistory::changed, this, &MainWindow::listChanged);
    auto *trip = new ShoppingTripActions(this, ui->actionExport_Shopping_Page,
                                         ui->actionPaste_Shopping_Result, ui->actionFinish_Trip,
                                         shoppingList.get(), history.get(), db.get(),
                                         [this] { return shownList; });
    listEdits = std::make_unique<ListEdits>(shoppingList.get(), history.get(), statusBar());
    tickMenu = new LineTickMenu(ui->textBrowser, shoppingList.get(), history.get());
    setupSendToPhone();
    const QString dataFolder = QFileInfo(db->databasePath()).absolutePath();
    keptList = std::make_unique<KeptListSession>(this, shoppingList.get(), dataFolder);
    listFiles = new ListFileActions(this, shoppingList.get(), history.get(), ui->menuOpen_Recent);
    // One list, one address; an action that left the list as it was leaves
    // the phone its page.
    auto *phoneLink = new PhoneListLink(sendToPhone, keptList.get(), dataFolder, this);
    connect(history.get(), &ListHistory::newListMade, phoneLink,
            [phoneLink] { phoneLink->listReplaced(); });
    connect(trip, &ShoppingTripActions::tripFinished, phoneLink, &PhoneListLink::tripFinished);
    connect(listFiles, &ListFileActions::loaded, this, [this, phoneLink](bool changed) {
        phoneLink->listReplaced();
        if (!changed)
            renderList();
    });
    setupFindField();
    connect(session.get(), &DatabaseSession::readable, this, [this] {
        fillItemTree();
        fillStoreCombo();
        shoppingList->noteMissingItems();
    });
    connect(session.get(), &DatabaseSession::settled, this, &MainWindow::showDatabaseState);
    session->open();

    WindowLayout::restore(this, ui->splitter, settings);
}

// The members go in the reverse of their order in the class, which is kept
// there for what must go first.
MainWindow::~MainWindow() = default;

void MainWindow::setupShortcuts()
{
    // The platform's own keys; the others are in the form.
    ui->actionNew_List->setShortcut(QKeySequence::New);
    ui->actionOpen_List->setShortcut(QKeySequence::Open);
    ui->actionSave_List->setShortcut(QKeySequence::Save);
    ui->actionPrint_List->setShortcut(QKeySequence::Print);
    // Some platforms name no key for Quit; Ctrl+Q is what users try there.
    ui->actionQuit->setShortcuts(QKeySequence::keyBindings(QKeySequence::Quit).isEmpty()
                                     ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)}
                                     : QKeySequence::keyBindings(QKeySequence::Quit));
    ui->actionUndo->setShortcut(QKeySequence::Undo);
    ui->actionFind->setShortcut(QKeySequence::Find);
    // Both common keys for Redo, the platform's first.
    QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence &key :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        if (!redo.contains(key))
            redo.append(key);
    }
    ui->actionRedo->setShortcuts(redo);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!keptList->mayClose()) {
        event->ignore();
        return;
    }
    WindowLayout::save(this, ui->splitter, &settings);
}

void MainWindow::addSelectedItem(bool coupon)
{
    const QTreeWidgetItem *item = ui->treeWidgetItems->currentItem();
    if (!item)
        return;
    // Category rows have no id in column 1 and give 0, which the list ignores.
    addItem(item->data(1, Qt::DisplayRole).toString().toInt(), item->text(0), coupon);
}

void MainWindow::removeSelectedItem(bool coupon)
{
    const QTreeWidgetItem *item = ui->treeWidgetItems->currentItem();
    if (!item)
        return;
    const int itemId = item->data(1, Qt::DisplayRole).toString().toInt();
    if (!listEdits->remove(itemId, item->text(0), coupon))
        renderList();
}

void MainWindow::renderList()
{
    // Keep the reader's place on a long page when a line changes.
    QScrollBar *scrollBar = ui->textBrowser->verticalScrollBar();
    const int position = scrollBar->value();
    shownList = shoppingList->grouped();
    ui->textBrowser->showList(shownList);
    scrollBar->setValue(position);
    if (sendToPhone)
        sendToPhone->listShown();
    // An empty page says how a line gets onto it.
    ui->textBrowser->setHint(shoppingList->entries().isEmpty()
                                 ? tr("Type an item's name in the find field and press Return "
                                      "to add it to the list.")
                                 : QString());
}

void MainWindow::on_btnAdd_clicked()
{
    addSelectedItem(false);
}

void MainWindow::on_btnCouponAdd_clicked()
{
    addSelectedItem(true);
}

void MainWindow::on_btnRem_clicked()
{
    removeSelectedItem(false);
}

void MainWindow::on_btnCouponRem_clicked()
{
    removeSelectedItem(true);
}

void MainWindow::on_treeWidgetItems_itemDoubleClicked(QTreeWidgetItem *, int)
{
    if (ui->treeWidgetItems->lastButton == Qt::RightButton)
        on_btnCouponAdd_clicked();
    else
        on_btnAdd_clicked();
}

void MainWindow::on_comboBoxStore_currentIndexChanged(int)
{
    shoppingList->storeName = ui->comboBoxStore->currentText();
    settings.setStore(shoppingList->storeName);
    renderList();
}

void MainWindow::on_textBrowser_anchorClicked(const QUrl &url)
{
    int itemId = 0;
    bool coupon = false;
    if (!PageLink::read(url.toString(), &itemId, &coupon))
        return;
    QString name;
    for (const ListEntry &entry : shoppingList->entries()) {
        if (entry.itemId == itemId && entry.coupon == coupon) {
            name = entry.name;
            break;
        }
    }
    const QString text = coupon ? tr("Remove %1 with Coupon") : tr("Remove %1");
    if (!history->change(text.arg(name), [&] { shoppingList->remove(itemId, coupon, 1); }))
        renderList();
}

void MainWindow::on_pushButtonSave_clicked()
{
    listFiles->save();
}

void MainWindow::on_pushButtonLoad_clicked()
{
    listFiles->open();
}

void MainWindow::on_actionPrint_List_triggered()
{
    ui->textBrowser->printList();
}

void MainWindow::on_actionManage_Categories_triggered()
{
    if (!session->ready())
        return;
    ManageCategoriesDialog dialog(this);
    dialog.setDatabase(db.get());
    dialog.exec();
    reloadAfterDialog();
}

void MainWindow::on_actionManage_Items_triggered()
{
    if (!session->ready())
        return;
    ManageItemsDialog dialog(this);
    dialog.setDatabase(db.get());
    dialog.setList(shoppingList.get());
    connect(
        &dialog, &ManageItemsDialog::itemDeleted, this,
        [this](int itemId, const QString &name) { listEdits->removeDeletedItem(itemId, name); });
    dialog.exec();
    reloadAfterDialog();
}

void MainWindow::on_actionManage_Stores_triggered()
{
    if (!session->ready())
        return;
    ManageStoresDialog dialog(this);
    dialog.setDatabase(db.get());
    // The store shown stays shown under its new name, now and at the next start.
    connect(&dialog, &ManageStoresDialog::storeRenamed, this,
            [this](const QString &oldName, const QString &newName) {
                if (ui->comboBoxStore->currentText() != oldName)
                    return;
                const QSignalBlocker blocker(ui->comboBoxStore);
                ui->comboBoxStore->setItemText(ui->comboBoxStore->currentIndex(), newName);
                settings.setStore(newName);
            });
    dialog.exec();
    reloadAfterDialog();
}

void MainWindow::reloadAfterDialog()
{
    // The dialogs write every change at once, so however one ends, the
    // catalogue and the stores may have changed under the window.
    fillItemTree();
    fillStoreCombo();
}

void MainWindow::on_actionAbout_triggered()
{
    AboutDialog dialog(this);
    dialog.exec();
}

void MainWindow::fillItemTree()
{
    // The whole catalogue in two reads rather than two queries per category.
    ui->treeWidgetItems->showCatalogue(db->getAllItems(), db->getCategories());
}

void MainWindow::fillStoreCombo()
{
    QComboBox *combo = ui->comboBoxStore;
    // The store shown now, or at start the one chosen in the last run.
    const QString wanted = combo->count() > 0 ? combo->currentText() : settings.store();
    {
        // One page for the whole refill, not one per step of the combo box.
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(db->getStoreNames());
        const int found = combo->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
        combo->setCurrentIndex(found < 0 ? 0 : found);
    }
    shoppingList->storeName = combo->currentText();
    renderList();
}

// --- Changes of the list ---

void MainWindow::listChanged()
{
    renderList();
    if (keptList)
        keptList->listChanged();
}

void MainWindow::addItem(int itemId, const QString &name, bool coupon, int quantity)
{
    if (!listEdits->add(itemId, name, coupon, quantity))
        renderList();
}

// --- Find as you type ---

void MainWindow::setupFindField()
{
    itemFilter = new ItemTreeFilter(ui->lineEditFind, ui->treeWidgetItems, this);
    connect(itemFilter, &ItemTreeFilter::addRequested, this,
            [this](QTreeWidgetItem *row, bool coupon, int quantity) {
                addItem(row->data(1, Qt::DisplayRole).toString().toInt(), row->text(0), coupon,
                        quantity);
            });
    connect(itemFilter, &ItemTreeFilter::noMatchEntered, this, &MainWindow::addUnknownItem);

    connect(ui->actionFind, &QAction::triggered, this, [this] {
        ui->lineEditFind->setFocus(Qt::ShortcutFocusReason);
        ui->lineEditFind->selectAll();
    });
}

void MainWindow::addUnknownItem(const QString &typed, bool coupon, int quantity)
{
    QString name = typed;
    if (!NamePrompt::accept(this, tr("Add Item"), &name))
        return;
    // Adding to the catalogue is a write, which an unusable database never gets.
    if (!session->ready()) {
        statusBar()->showMessage(
            tr("\"%1\" is not in the catalogue, which cannot be changed now.").arg(name), 5000);
        return;
    }
    QString added;
    // Placed in the store shown, in the same step, if the user chooses; the
    // category chosen last is offered again.
    const int itemId = ManageItemsDialog::addItem(
        this, db.get(), name, &added, ui->comboBoxStore->currentText(), &lastNewItemCategory);
    if (itemId <= 0)
        return;
    fillItemTree();
    addItem(itemId, added, coupon, quantity);
}

// Database health

// The verdict is taken: only now may the file be written.
void MainWindow::showDatabaseState(bool shown)
{
    if (!shown)
        fillItemTree();
    lockWritingActions();

    // The placings of a file that is not sound are not trusted: every line
    // shows under "Unassigned".
    const DatabaseHealth &health = session->health();
    if (health.isUsable() || health.state() == DatabaseHealth::State::ReadOnly) {
        if (!shown)
            fillStoreCombo();
    } else {
        {
            // Not a choice of the user's: the remembered store stays.
            const QSignalBlocker blocker(ui->comboBoxStore);
            ui->comboBoxStore->clear();
        }
        shoppingList->storeName.clear();
        renderList();
    }

    // Tell the user once the window is up.
    if (!health.isUsable() || !health.backupError().isEmpty())
        QTimer::singleShot(0, this, &MainWindow::reportDatabaseState);
}

void MainWindow::reportDatabaseState()
{
    session->report(this);
}

void MainWindow::lockWritingActions()
{
    session->lockActions({ui->actionManage_Categories, ui->actionManage_Items,
                          ui->actionManage_Stores, catalogueTransfer->importAction()});
}

// --- Send to Phone ---

void MainWindow::setupSendToPhone()
{
    sendToPhone = new SendToPhone(this, ui->actionSend_to_Phone,
                                  PhoneListSources::forWindow(
                                      shoppingList.get(), tickMenu, [this] { return shownList; },
                                      [this] { return sendToPhone->liveList()->listId(); },
                                      [this] { return !keptList || keptList->keepNow(); }));
    sendToPhone->showStateIn(statusBar());
}
