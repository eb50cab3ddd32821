/*
 * Runs the main window: it opens the catalogue database, fills the item tree and the store combo
 * from it, and turns buttons, keys, double-clicks and page links into changes of the shopping
 * list. After a list line is added, removed or loaded, renderList shows the page anew. The
 * database's health decides what gets filled and whether the three manage actions are enabled.
 * Problems are reported later from the event loop, and a retry there runs the whole opening again,
 * so openDatabase must cope with widgets that are already filled.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "aboutdialog.h"
#include "databasehealth.h"
#include "databasemanager.h"
#include "managecategoriesdialog.h"
#include "manageitemsdialog.h"
#include "managestoresdialog.h"
#include "shoppinglist.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

// The constructor reads these keys and closeEvent writes them; under a changed key, a layout saved
// earlier would no longer be found.
const char geometryKey[] = "mainWindowGeometry";
const char stateKey[] = "mainWindowState";

// Creates the data folder if it is not there yet, and falls back to the home folder when there is
// no location or it cannot be made.
QString dataDirectory()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!location.isEmpty() && (QFileInfo::exists(location) || QDir().mkpath(location)))
        return location;
    return QDir::homePath();
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    restoreGeometry(settings.value(geometryKey).toByteArray());
    // The view gets the name column alone. fillItemTree puts each item's id in column 1, where
    // adding and removing read it.
    ui->treeWidgetItems->setColumnCount(1);

    ui->actionPrint_List->setShortcut(QKeySequence::Print);
    ui->actionQuit->setShortcut(QKeySequence::Quit);
    connect(ui->actionQuit, &QAction::triggered, this, &QWidget::close);
    ui->pushButtonSave->setShortcut(QKeySequence::Save);
    ui->pushButtonLoad->setShortcut(QKeySequence::Open);
    // Return/Enter and Delete in the item tree act like the four buttons.
    ui->treeWidgetItems->installEventFilter(this);

    const QString databasePath =
        QFileInfo(QDir(dataDirectory()), QStringLiteral("Larderbox.db")).absoluteFilePath();
    db = new DatabaseManager(databasePath, DatabaseManager::OpenMode::Checked);
    health = new DatabaseHealth(db);
    shoppingList = new ShoppingList(db);
    // Must come after the list exists: filling the store combo runs its slot, which writes to
    // shoppingList.
    openDatabase();

    // The version 0 has to match the one in closeEvent, or the saved state is refused. On a first
    // run the value is empty and the layout stays as the form has it.
    restoreState(settings.value(stateKey).toByteArray(), 0);
}

// The list keeps a plain pointer to the database, so the database goes last. Deleting ui frees
// only the struct of pointers; the widgets are children of the window and go with it.
MainWindow::~MainWindow()
{
    delete ui;
    delete shoppingList;
    delete health;
    delete db;
}

void MainWindow::closeEvent(QCloseEvent *)
{
    settings.setValue(geometryKey, saveGeometry());
    settings.setValue(stateKey, saveState(0));
}

// Returning true swallows the key, and false lets the tree handle it as usual. Holding a key down
// sends repeated presses, and each of them adds or removes one more.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->treeWidgetItems || event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);

    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const QTreeWidgetItem *current = ui->treeWidgetItems->currentItem();
    // Category rows keep the tree's own keys.
    if (!current || !current->parent())
        return false;

    // The numeric keypad's Enter carries the keypad modifier, which would fail the test below.
    // Shift with that Enter is masked to Shift alone, so it adds a coupon line.
    const Qt::KeyboardModifiers modifiers = keyEvent->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    const bool coupon = modifiers == Qt::ShiftModifier;

    switch (keyEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        addSelectedItem(coupon);
        return true;
    case Qt::Key_Delete:
        removeSelectedItem(coupon);
        return true;
    default:
        return false;
    }
}

void MainWindow::addSelectedItem(bool coupon)
{
    const QTreeWidgetItem *item = ui->treeWidgetItems->currentItem();
    if (!item)
        return;
    // Category rows have no id in column 1 and give 0, which the list ignores.
    shoppingList->add(item->data(1, Qt::DisplayRole).toString().toInt(), coupon, 1);
    renderList();
}

void MainWindow::removeSelectedItem(bool coupon)
{
    const QTreeWidgetItem *item = ui->treeWidgetItems->currentItem();
    if (!item)
        return;
    // Plain and coupon lines of one item are separate, and only the matching one is touched. A
    // quantity of 2 drops to 1, and the next removal takes the line out.
    shoppingList->remove(item->data(1, Qt::DisplayRole).toString().toInt(), coupon, 1);
    renderList();
}

void MainWindow::renderList()
{
    // Keep the reader's place on a long page when a line changes.
    QScrollBar *scrollBar = ui->textBrowser->verticalScrollBar();
    const int position = scrollBar->value();
    // Setting the page resets the scroll position, hence the value saved before and put back
    // after. If the new page is shorter, the scroll bar limits the value to its range.
    ui->textBrowser->setHtml(shoppingList->toHtml());
    scrollBar->setValue(position);
    ++renderCount;
}

// setupUi connects the on_ slots by name, so renaming a slot or its widget cuts the connection
// without a compile error.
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

// Acts on the current item, not on the row passed in. A double-click on a category row changes no
// line, as its id reads as 0.
void MainWindow::on_treeWidgetItems_itemDoubleClicked(QTreeWidgetItem *, int)
{
    if (ui->treeWidgetItems->lastButton == Qt::RightButton)
        on_btnCouponAdd_clicked();
    else
        on_btnAdd_clicked();
}

// While the combo is being cleared the index is -1 and the text empty, so the list briefly has no
// store name.
void MainWindow::on_comboBoxStore_currentIndexChanged(int)
{
    shoppingList->storeName = ui->comboBoxStore->currentText();
    renderList();
}

// Takes one off the line whose link was clicked. ShoppingList::entryHtml writes the links:
// "YES:12" arrives as "yes:12", splits into two parts, is not "NO", and so removes one coupon of
// item 12. An id that is not a number becomes 0, which remove ignores.
void MainWindow::on_textBrowser_anchorClicked(const QUrl &url)
{
    const QStringList parts = url.toString().split(QLatin1Char(':'));
    if (parts.size() != 2)
        return;
    // QUrl lower-cases the scheme, so "NO:12" comes back as "no:12".
    const bool coupon = parts.at(0).compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0;
    shoppingList->remove(parts.at(1).toInt(), coupon, 1);
    renderList();
}

void MainWindow::on_pushButtonSave_clicked()
{
    const QString fileName =
        QFileDialog::getSaveFileName(this, tr("Save File"), QString(), tr("Text Files (*.txt)"));
    if (fileName.isNull())
        return;
    if (!shoppingList->save(fileName)) {
        // Both strings go into one arg call, which fills the places in a single pass; a file name
        // such as "50%2.txt" is therefore not mistaken for a place.
        QMessageBox::warning(
            this, tr("Save File"),
            tr("The list could not be saved to \"%1\":\n%2")
                .arg(QDir::toNativeSeparators(fileName), shoppingList->errorString()));
    }
}

void MainWindow::on_pushButtonLoad_clicked()
{
    const QString fileName =
        QFileDialog::getOpenFileName(this, tr("Open File"), QString(), tr("Text Files (*.txt)"));
    if (fileName.isNull())
        return;
    if (!shoppingList->load(fileName)) {
        QMessageBox::warning(
            this, tr("Open File"),
            tr("The list could not be loaded from \"%1\":\n%2")
                .arg(QDir::toNativeSeparators(fileName), shoppingList->errorString()));
        // A failed load leaves the old entries untouched, so the page still matches the list and
        // needs no new render.
        return;
    }
    renderList();
}

void MainWindow::on_actionPrint_List_triggered()
{
    ui->textBrowser->printList();
}

void MainWindow::on_actionManage_Categories_triggered()
{
    ManageCategoriesDialog dialog(this);
    dialog.setDatabase(db);
    dialog.exec();
    // A refill rebuilds all rows and loses the current item, so it is done only when the dialog
    // was accepted.
    if (dialog.result() == QDialog::Accepted)
        fillItemTree();
}

void MainWindow::on_actionManage_Items_triggered()
{
    ManageItemsDialog dialog(this);
    dialog.setDatabase(db);
    dialog.exec();
    if (dialog.result() == QDialog::Accepted)
        fillItemTree();
}

void MainWindow::on_actionManage_Stores_triggered()
{
    ManageStoresDialog dialog(this);
    dialog.setDatabase(db);
    dialog.exec();
    // The refill renders the page at least once, even if the store names stay the same, so the
    // page is read afresh from the database.
    if (dialog.result() == QDialog::Accepted)
        fillStoreCombo();
}

void MainWindow::on_actionAbout_triggered()
{
    AboutDialog dialog(this);
    dialog.exec();
}

void MainWindow::fillItemTree()
{
    QTreeWidget *tree = ui->treeWidgetItems;
    tree->clear();
    // The whole catalogue in three reads rather than two queries per
    // category. getAllItems sorts by name as getItems does, equal names in the
    // order the items were made, so each category keeps the same rows.
    const QList<ItemRecord> items = db->getAllItems();
    // The pointers refer into items, which is const and outlives every use of them here.
    QHash<int, QList<const ItemRecord *>> itemsByCategory;
    for (const ItemRecord &item : items)
        itemsByCategory[item.categoryId].append(&item);
    const QHash<int, QString> namesById = db->getCategoryNamesById();
    QHash<QString, int> idsByName;
    for (auto it = namesById.cbegin(); it != namesById.cend(); ++it) {
        if (!it.value().isNull())
            idsByName.insert(it.value(), it.key());
    }

    // The rows go into the tree together, which announces them to the view
    // once instead of once each.
    const QStringList categories = db->getCategoryNames();
    QList<QTreeWidgetItem *> categoryRows;
    categoryRows.reserve(categories.size());
    for (const QString &category : categories) {
        auto *categoryRow = new QTreeWidgetItem(QStringList(category));
        // A category without a name is found by no name, as with getItems.
        const int categoryId = category.isNull() ? 0 : idsByName.value(category);
        // An item 7 "Milk" in category 3 "Dairy" is found under key 3 and becomes a child of
        // "Dairy" with the texts "Milk" and "7". A category without items yields an empty list and
        // a row with no children.
        for (const ItemRecord *item : itemsByCategory.value(categoryId))
            new QTreeWidgetItem(categoryRow, {item->name, QString::number(item->id)});
        categoryRows.append(categoryRow);
    }
    tree->addTopLevelItems(categoryRows);
}

// Refills the combo and keeps the chosen store if it still exists; otherwise the first one is
// taken. The match is case-sensitive, so a store renamed from "corner" to "Corner" counts as gone.
void MainWindow::fillStoreCombo()
{
    QComboBox *combo = ui->comboBoxStore;
    const QString current = combo->currentText();
    const quint64 rendersBefore = renderCount;
    // Every change of index below runs the combo's slot, so the list's store
    // name follows each step.
    combo->clear();
    combo->insertItems(combo->count(), db->getStoreNames());

    const int found = combo->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0) {
        combo->setCurrentIndex(0);
        // Index 0 may be current already, or there may be no stores; then no signal comes and the
        // slot does not run, so the name is set here.
        shoppingList->storeName = combo->currentText();
    } else {
        combo->setCurrentIndex(found);
    }
    // The last change of index has rendered the final store already; only
    // when nothing changed is the page still to be shown.
    if (renderCount == rendersBefore)
        renderList();
}

// Database health

void MainWindow::openDatabase()
{
    // Creates the tables of a new file; anything else not fit to be written
    // stays open read-only. A file with all its tables is read while the
    // damage check runs on a thread of its own.
    const bool readWhileChecking = health->beginOpen();
    if (readWhileChecking) {
        fillItemTree();
        fillStoreCombo();
    }
    // The health state is acted on only after this call, even when the tree and combo have been
    // filled already.
    health->finishOpen();
    if (!readWhileChecking)
        fillItemTree();
    if (health->isUsable())
        health->backUpIfDue();
    setDatabaseWritable(health->isUsable());

    // The placings of a file that is not sound are not trusted: every line
    // shows under "Unassigned".
    if (health->isUsable() || health->state() == DatabaseHealth::State::ReadOnly) {
        if (!readWhileChecking)
            fillStoreCombo();
    } else {
        // An already empty combo sends no signal when cleared, so the name is cleared and the page
        // rendered explicitly.
        ui->comboBoxStore->clear();
        shoppingList->storeName.clear();
        renderList();
    }

    // Tell the user once the window is up.
    if (!health->isUsable() || !health->backupError().isEmpty())
        QTimer::singleShot(0, this, &MainWindow::reportDatabaseState);
}

void MainWindow::reportDatabaseState()
{
    const QString file = QDir::toNativeSeparators(db->databasePath());
    const QString reason = health->reason();
    const QString title = tr("Database Error");
    switch (health->state()) {
    // For a usable file, openDatabase schedules this report only when the backup left an error, so
    // the backup is the subject here.
    case DatabaseHealth::State::Healthy:
        QMessageBox::warning(this, tr("Backup Failed"),
                             tr("Today's backup of the database \"%1\" could not be written to "
                                "\"%2\":\n%3\n\nLarderbox carries on without it.")
                                 .arg(file, QDir::toNativeSeparators(health->backupFolder()),
                                      health->backupError()));
        return;
    case DatabaseHealth::State::Locked:
        // Retry repeats the whole opening. If that fails too, the next report is queued on the
        // event loop rather than nested inside this one. Cancel leaves the manage actions
        // disabled.
        if (QMessageBox::warning(this, tr("Database in Use"),
                                 tr("Another program is using the database \"%1\":\n%2\n\n"
                                    "Close that program, then try again.")
                                     .arg(file, reason),
                                 QMessageBox::Retry | QMessageBox::Cancel,
                                 QMessageBox::Retry) == QMessageBox::Retry)
            openDatabase();
        return;
    // The braces keep these constants local; without them the later case labels would jump past
    // their initialisation, which does not compile.
    case DatabaseHealth::State::Damaged: {
        const QString backup = health->newestBackup();
        const QString restore =
            backup.isEmpty()
                ? tr("There is no backup of it yet.")
                : tr("To restore the newest backup, quit Larderbox, then copy\n%1\nover\n%2")
                      .arg(QDir::toNativeSeparators(backup), file);
        QMessageBox::critical(this, title,
                              tr("The database \"%1\" is damaged:\n%2\n\n"
                                 "Larderbox will not change it. %3")
                                  .arg(file, reason, restore));
        return;
    }
    case DatabaseHealth::State::ReadOnly:
        QMessageBox::critical(this, title,
                              tr("The database \"%1\" cannot be changed:\n%2\n\n"
                                 "The catalogue and the stores can be read but not edited.")
                                  .arg(file, reason));
        return;
    case DatabaseHealth::State::CannotSetUp:
        QMessageBox::critical(this, title,
                              tr("The database \"%1\" cannot be set up:\n%2\n\n"
                                 "The file has been left as it is.")
                                  .arg(file, reason));
        return;
    case DatabaseHealth::State::Partial:
    case DatabaseHealth::State::Unreadable:
        // Both states share one message; for a partial file the reason is set inside a sentence,
        // for an unreadable one it stands alone.
        const QString why =
            health->state() == DatabaseHealth::State::Partial
                ? tr("It does not hold all of the tables Larderbox needs (%1).").arg(reason)
                : reason;
        QMessageBox::critical(this, title,
                              tr("The database \"%1\" cannot be used:\n%2\n\n"
                                 "The file has been left as it is.")
                                  .arg(file, why));
        return;
    }
}

void MainWindow::setDatabaseWritable(bool writable)
{
    const QString why =
        tr("Unavailable: the database cannot be changed (%1).").arg(health->reason());
    for (QAction *action :
         {ui->actionManage_Categories, ui->actionManage_Items, ui->actionManage_Stores}) {
        // Keep the form's own tip for when the file is usable again.
        if (!action->property("usualToolTip").isValid())
            action->setProperty("usualToolTip", action->toolTip());
        action->setEnabled(writable);
        // On a locked file the first call stores the form's tip and shows the reason. After a
        // successful retry the stored tip comes back, because the property was already valid and
        // the reason never replaced it.
        action->setToolTip(writable ? action->property("usualToolTip").toString() : why);
    }
}
