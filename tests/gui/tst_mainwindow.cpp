// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/listpage.h"
#include "core/storage/databasemanager.h"
#include "gui/mainwindow/lbitemtreewidget.h"
#include "gui/mainwindow/lbtextbrowser.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/stores/managestoresdialog.h"
#include "gui/widgets/aboutdialog.h"
#include "gui/widgets/filedialog.h"
#include "gui/widgets/plainmessagebox.h"
#include "testsupport.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

// Drives the whole main window as a user would, with clicks, keys, menus and dialogs, and checks
// what shows on the page, in the settings and on disk. Each test begins as a first start, because
// init() removes the data folder and the settings, and the window is then built from whatever the
// test has put there. Destroying one window and making another stands for a restart. Message boxes
// and most file dialogs are answered from static queues that must be filled before the action that
// asks, while other modal dialogs are answered by a lambda as they open. cleanup() fails a test
// that leaves an answer unused.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Start-up and the database file
    void firstStartCreatesSampleData();
    void secondStartAddsNothing();
    void emptyFileGetsSchema();
    void failedFirstStartIsToldAndCompletedNextTime();
    void unusableDatabaseIsReportedAndLeftAlone_data();
    void unusableDatabaseIsReportedAndLeftAlone();
    void geometryAndStateSurviveRestart();

    // The form
    void formMatches_data();
    void formMatches();
    void formContainment();

    // The list
    void buttonsChangeList();
    void buttonsWithoutOrOnCategoryRow();
    void doubleClickAddsPlainOrCoupon_data();
    void doubleClickAddsPlainOrCoupon();
    void clickingLineRemovesOneUnit();
    void changingStoreRegroupsPage();
    void startsWithoutStores();
    void saveAndLoadThroughDialogs();
    void failedLoadKeepsList();
    void failedSaveIsReported();
    void cancelledFileDialogsChangeNothing();
    void aboutBox();

    // Keyboard
    void keysActLikeButtons_data();
    void keysActLikeButtons();
    void keysOnCategoryRowAddNothing();
    void standardShortcutsOpenDialogs_data();
    void standardShortcutsOpenDialogs();
    void tabOrderAndAccessibleNames();

    // Reaction to the management dialogs
    void managementDialogResult_data();
    void managementDialogResult();
    void deletedStoreFallsBack_data();
    void deletedStoreFallsBack();
    void deletedStoreGoesHoweverTheDialogEnds_data();
    void deletedStoreGoesHoweverTheDialogEnds();

    // Every day: menus, keys, files and what is remembered
    void menusInTheirOrder();
    void shortcutsTriggerTheirActions_data();
    void shortcutsTriggerTheirActions();
    void shortcutsDoNotClash();
    void saveAndOpenFromTheMenu_data();
    void saveAndOpenFromTheMenu();
    void everyWriterRefusesALineBreak_data();
    void everyWriterRefusesALineBreak();
    void openRecent();
    void missingRecentFileStaysMarked();
    void newListNamesNoFile();
    void fileDialogsStartWhereThatKindWasLast();
    void openRefusesWhatIsNoRegularFile_data();
    void openRefusesWhatIsNoRegularFile();
    void listFilesWithBlanksAfterTheFlagOpen_data();
    void listFilesWithBlanksAfterTheFlagOpen();
    void keptListWithBlanksAfterTheFlagIsKept();
    void storeRememberedAcrossWindows();
    void splitterKeptWithGeometry();
    void storeBoxGrowsWithItsNames();
    void emptyListShowsHint();
    void aboutBoxClosesWithButton();

private:
    // The path helpers ask Qt each time instead of storing a result, since the locations are
    // settled only after initTestCase() has set up the sandbox and the names.
    QString databasePath() const;
    QString settingsPath() const;
    std::unique_ptr<MainWindow> makeWindow();
    QTreeWidgetItem *itemRow(MainWindow *window, const QString &name) const;
    void selectItem(MainWindow *window, const QString &name) const;
    void click(MainWindow *window, const char *buttonName) const;
    // Gives the page as plain text, where a plain line and a coupon line of the same item and
    // count look alike. Tests that must tell them apart look for the coupon colour in the HTML.
    QString page(MainWindow *window) const;

    // Lives as long as the test object, so the sandbox outlasts every window, database and list
    // file made in it.
    std::unique_ptr<IsolatedEnvironment> env;
};

void TestMainWindow::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    // The documents folder lies under the home folder: keep it in the sandbox.
    qputenv("HOME", env->path().toLocal8Bit());
    // The Documents folder has to exist, because fileDialogsStartWhereThatKindWasLast() takes its
    // canonical path, and Qt returns an empty string for the canonical path of a folder that is
    // not there.
    QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    // Both names go into the data folder's path and into the settings file that a default
    // QSettings opens, so they are set before either path is used.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    // A guard for the machine the test runs on: init() deletes the data folder with everything in
    // it. If the path were outside the sandbox, this check would fail and Qt Test would run no
    // test, so nothing of the user's would be removed.
    QVERIFY(databasePath().startsWith(env->path()));
}

void TestMainWindow::init()
{
    // Every test starts as a first start: no data, no settings.
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir(dataDir).removeRecursively();
    // Deleting the file alone is not enough, since QSettings keeps values in memory for the
    // process. The sync() that follows reads the state on disk again, so values from the test
    // before are dropped.
    QFile::remove(settingsPath());
    QSettings().sync();
}

void TestMainWindow::cleanup()
{
    closeLeftoverModals();
    // An answer left over is a dialog or box that never came.
    const int names = FileDialog::pendingFileNames();
    const int answers = PlainMessageBox::pendingAnswers();
    // The numbers are read first, the queues emptied next, and the comparisons come last. A
    // failing QCOMPARE returns at once, and if it came before the clearing, the leftover answers
    // would spoil the next test too.
    FileDialog::clearNextFileNames();
    PlainMessageBox::clearAnswers();
    QCOMPARE(names, 0);
    QCOMPARE(answers, 0);
}

QString TestMainWindow::databasePath() const
{
    // This is the file the window itself opens. Tests that prepare a database write it here before
    // makeWindow(), and must first create the folder, which init() has removed.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Larderbox.db"));
}

QString TestMainWindow::settingsPath() const
{
    return QSettings().fileName();
}

std::unique_ptr<MainWindow> TestMainWindow::makeWindow()
{
    // Making a window is a program start as far as these tests are concerned: it opens the
    // database, reads the settings and loads the kept list. All preparation on disk therefore has
    // to come before this call.
    auto window = std::make_unique<MainWindow>();
    window->show();
    return window;
}

QTreeWidgetItem *TestMainWindow::itemRow(MainWindow *window, const QString &name) const
{
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    // Searches categories and items alike, since items are children of their category. The result
    // is null when there is no such row, and the tree owns the row, so the pointer is good only
    // until the tree is filled again.
    const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
}

void TestMainWindow::selectItem(MainWindow *window, const QString &name) const
{
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    QTreeWidgetItem *row = itemRow(window, name);
    QVERIFY2(row, qPrintable(name));
    // Children of a collapsed category have no place on screen. Expanding the parent and scrolling
    // come before the rectangle is read, or the click would miss the row.
    if (row->parent())
        row->parent()->setExpanded(true);
    tree->scrollToItem(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
    // Proves that the click selected the wanted row. The list buttons act on the current row, so a
    // miss here would make a later check fail for a reason that is hard to see.
    QCOMPARE(tree->currentItem(), row);
}

void TestMainWindow::click(MainWindow *window, const char *buttonName) const
{
    auto *button = window->findChild<QPushButton *>(QLatin1String(buttonName));
    // A failed check ends just this helper, not the calling test. The message carries the button's
    // name, so a renamed button is easy to find in the log.
    QVERIFY2(button, buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
}

QString TestMainWindow::page(MainWindow *window) const
{
    return window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"))->toPlainText();
}

namespace {

bool writeListFile(const QString &path, const QByteArray &bytes)
{
    // An existing file is cut to nothing first, so a longer old version cannot leave lines behind
    // the new ones. True means that the file opened and took all the bytes.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as a file with nothing in it. Compare
    // the result with expected contents that are not empty, or check that the file exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// --- Start-up and the database file ---

void TestMainWindow::firstStartCreatesSampleData()
{
    // Shows that init() has done its work and that the file found after the window opens was made
    // by the window.
    QVERIFY(!QFile::exists(databasePath()));
    auto window = makeWindow();
    QVERIFY(QFile::exists(databasePath()));

    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Miscellaneous"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Produce"));
    QTreeWidgetItem *produce = tree->topLevelItem(1);
    QCOMPARE(produce->childCount(), 2);
    QCOMPARE(produce->child(0)->text(0), QStringLiteral("Apples"));
    // The second column carries the item's id as text, although the tree shows one column. Apples
    // has id 1 and Crazy Hat, the last of the four samples, id 4; other tests build list files
    // with these numbers.
    QCOMPARE(produce->child(0)->text(1), QStringLiteral("1"));
    QCOMPARE(produce->child(1)->text(0), QStringLiteral("Oranges"));
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Crazy Hat"));
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(1), QStringLiteral("4"));
    // No row may be current at the start. The Add buttons work on the current row, so a
    // preselected one would let a stray click put something on the list.
    QVERIFY(!tree->currentItem());

    auto *combo = window->findChild<QComboBox *>(QStringLiteral("comboBoxStore"));
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("Kroger"));
    // The heading goes on with the date, which changes from day to day, so the comparison stops
    // before it.
    QVERIFY(page(window.get()).startsWith(QStringLiteral("Grocery list for Kroger on ")));
}

void TestMainWindow::secondStartAddsNothing()
{
    // The window is made and destroyed in one statement, which is the complete first start that
    // writes the sample data.
    makeWindow().reset();
    {
        DatabaseManager db(databasePath());
        // One category more than the samples makes the database the user's own. If the second
        // start wrote the samples again, the counts of items and stores below would grow or the
        // sample rows would appear twice.
        QVERIFY(db.addCategory(QStringLiteral("Bakery")) > 0);
    }
    auto window = makeWindow();
    // The window is gone before the database is opened for checking, so what is read is what the
    // second run left on disk.
    window.reset();

    DatabaseManager db(databasePath());
    QCOMPARE(db.getCategoryNames(), QStringList({"Bakery", "Miscellaneous", "Produce"}));
    QCOMPARE(db.getAllItems().size(), 4);
    QCOMPARE(db.getStoreNames(), QStringList{"Kroger"});
}

void TestMainWindow::emptyFileGetsSchema()
{
    QVERIFY(QDir().mkpath(QFileInfo(databasePath()).path()));
    QFile file(databasePath());
    // Opening for writing and closing again leaves a file of zero bytes, which SQLite accepts as
    // an empty database. The window must look at the schema and not just at whether the file
    // exists, or this start would end without tables.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(QFileInfo(databasePath()).size(), 0);

    auto window = makeWindow();
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("comboBoxStore"));
    QCOMPARE(combo->currentText(), QStringLiteral("Kroger"));
    QVERIFY(itemRow(window.get(), QStringLiteral("Apples")));
}

// A first start whose last statement fails leaves a file without tables, says
// why, and the next start completes it.
void TestMainWindow::failedFirstStartIsToldAndCompletedNextTime()
{
    const QString path = databasePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // Runs one SQL statement over a connection of its own, apart from the window's. The inner
    // block ends the query and the database handle before removeDatabase(), because Qt wants no
    // user of a connection left when it is removed.
    auto sql = [&](const QString &statement) {
        bool ok = false;
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "raw");
            raw.setDatabaseName(path);
            ok = raw.open() && QSqlQuery(raw).exec(statement);
        }
        QSqlDatabase::removeDatabase("raw");
        return ok;
    };
    // Another table, so the file counts as new, named as the last index a
    // first start makes.
    QVERIFY(sql(QStringLiteral("CREATE TABLE Item_Name (x)")));

    // Told from the event loop once the window is up. Answered through
    // PlainMessageBox, whose boxes always show their text as plain text.
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    // The Ok is queued before this line, as the report may come at any moment after the window
    // exists. The wait below lets the event loop deliver it.
    auto window = makeWindow();
    QTRY_COMPARE(PlainMessageBox::pendingAnswers(), 0);
    const PlainMessageBox::Answered box = takeOneBox();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QStringLiteral("Database Error"));
    const QString text = box.text;
    // Tables and indexes share one set of names in SQLite, so creating an index called Item_Name
    // fails while a table has that name. The text shown to the user must contain SQLite's own
    // reason.
    QVERIFY2(text.contains(QStringLiteral("there is already a table named Item_Name")),
             qPrintable(text));
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    QCOMPARE(tree->topLevelItemCount(), 0);
    // Ends the run, so that the file is examined as a failed first start leaves it behind.
    window.reset();
    {
        DatabaseManager db(path);
        // The obstacle table is still there, yet the state counts as Empty: none of the program's
        // own tables may remain from the failed attempt. With half of them left, the next start
        // would take the file for a damaged one.
        QCOMPARE(db.schemaState(), DatabaseManager::SchemaState::Empty);
    }

    // With the obstacle removed, the next start finds a file that counts as new and fills it with
    // the samples, just as it would have done the first time.
    QVERIFY(sql(QStringLiteral("DROP TABLE Item_Name")));
    window = makeWindow();
    QVERIFY(itemRow(window.get(), QStringLiteral("Apples")));
    QCOMPARE(window->findChild<QComboBox *>(QStringLiteral("comboBoxStore"))->currentText(),
             QStringLiteral("Kroger"));
}

void TestMainWindow::unusableDatabaseIsReportedAndLeftAlone_data()
{
    // The first two reasons are SQLite's own messages. The third is the program's, for a file that
    // opens well but lacks a table, which SQLite alone would not object to.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("garbage") << "garbage"
                             << "file is not a database";
    QTest::newRow("directory in its place") << "directory"
                                            << "unable to open database file";
    QTest::newRow("some tables missing") << "partial"
                                         << "does not hold all of the tables";
}

void TestMainWindow::unusableDatabaseIsReportedAndLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    const QString path = databasePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // Holds the file's bytes as they are before the window opens, for comparison at the end. For
    // the directory case it stays empty and is not used.
    QByteArray before;
    if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("garbage")) {
        // The sentence is 47 bytes long, so 200 copies make 9400 bytes. That is far more than the
        // 100-byte header SQLite begins with, and the file fails because of its contents, not
        // because it is short.
        before = QByteArray("This is not a database, it is a shopping note.\n").repeated(200);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    } else {
        {
            // The block closes this connection before the table is dropped over another one.
            DatabaseManager db(path);
            db.createTables();
        }
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "partial");
        raw.setDatabaseName(path);
        QVERIFY(raw.open());
        QVERIFY(QSqlQuery(raw).exec(QStringLiteral("DROP TABLE Store_Items")));
        // Closing is followed by giving up the handle, because a QSqlDatabase variable still
        // counts as a user of its connection. Only then is the connection removed by name, and the
        // bytes are read after that, when the file has settled.
        raw.close();
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase("partial");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        before = file.readAll();
    }

    // Queued before the window is made; the box comes from the event loop and would otherwise wait
    // for a user.
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    auto window = makeWindow();
    QTRY_COMPARE(PlainMessageBox::pendingAnswers(), 0);
    const PlainMessageBox::Answered box = takeOneBox();
    QCOMPARE(box.icon, QMessageBox::Critical);
    const QString title = box.title;
    const QString text = box.text;
    QCOMPARE(title, QStringLiteral("Database Error"));
    // The message has to name the file in the platform's notation, so that the user can find it,
    // and also give the reason from the data row.
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));

    // The window is still usable and shows nothing from the file.
    QVERIFY(window->isVisible());
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    // In the partial case just Store_Items is missing, so the categories can still be read and
    // both show. The other two cases give nothing to read.
    QCOMPARE(tree->topLevelItemCount(), kind == QLatin1String("partial") ? 2 : 0);
    // The window is closed before the file is compared, so anything written while it shuts down
    // would be noticed as well.
    window.reset();

    if (kind == QLatin1String("directory")) {
        QVERIFY(QFileInfo(path).isDir());
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll() == before, "the database file was changed");
    }
}

void TestMainWindow::geometryAndStateSurviveRestart()
{
    QRect saved;
    {
        auto window = makeWindow();
        // Within the test's 800×600 screen, which a restored geometry must fit.
        window->setGeometry(20, 50, 760, 500);
        // The toolbar is hidden as a second thing to remember: size and position are kept under
        // one settings key, toolbars and their visibility under another.
        window->findChild<QToolBar *>(QStringLiteral("mainToolBar"))->hide();
        // A resize is carried out through the event loop, so the size is waited for before the
        // geometry is noted. Otherwise the saved value could be one the window never had.
        QTRY_COMPARE(window->size(), QSize(760, 500));
        saved = window->geometry();
        window->close();
    }
    // Both keys are checked separately, so a failure tells whether nothing was stored or whether
    // the next start did not use it.
    QVERIFY(QSettings().contains(QStringLiteral("mainWindowGeometry")));
    QVERIFY(QSettings().contains(QStringLiteral("mainWindowState")));

    auto window = makeWindow();
    QTRY_COMPARE(window->geometry().size(), saved.size());
    // Asks isHidden() because it is true for a widget that was hidden explicitly, which is what
    // the restored state has to bring back.
    QVERIFY(window->findChild<QToolBar *>(QStringLiteral("mainToolBar"))->isHidden());
}

// --- The form ---

void TestMainWindow::formMatches_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");

    // Adds a row named after the object, so a failure names the widget at once. Text and tooltip
    // may be left out; an empty text is then expected, which suits layouts and other objects
    // without one.
    auto row = [](const char *name, const char *cls, const char *text = "", const char *tip = "") {
        QTest::newRow(name) << name << cls << text << tip;
    };
    row("actionManage_Items", "QAction", "Manage Items", "Manage Items");
    row("actionManage_Categories", "QAction", "Manage Categories", "Manage Categories");
    // Text and tooltip differ for this action and for About. Qt would use the action's text as
    // tooltip if none were set, so these two rows show that the tooltips are really there.
    row("actionPrint_List", "QAction", "Print List", "Print Grocery List");
    row("actionManage_Stores", "QAction", "Manage Stores", "Manage Stores");
    row("actionAbout", "QAction", "About", "About Larderbox");
    row("centralWidget", "QWidget");
    row("horizontalLayout_2", "QHBoxLayout");
    row("splitter", "QSplitter");
    row("groupBox_2", "QGroupBox", "Items");
    row("verticalLayout_2", "QVBoxLayout");
    row("treeWidgetItems", "LBItemTreeWidget");
    row("horizontalLayout_4", "QHBoxLayout");
    row("btnAdd", "QPushButton", "Add");
    row("btnCouponAdd", "QPushButton", "Add W/ Coupon");
    row("btnRem", "QPushButton", "Remove");
    row("btnCouponRem", "QPushButton", "Rem W/ Coupon");
    row("groupBox", "QGroupBox", "List");
    row("verticalLayout", "QVBoxLayout");
    row("horizontalLayout", "QHBoxLayout");
    row("pushButtonSave", "QPushButton", "Save");
    row("pushButtonLoad", "QPushButton", "Load");
    row("label", "QLabel", "S&tore:");
    row("comboBoxStore", "QComboBox");
    row("textBrowser", "LBTextBrowser");
    row("menuBar", "QMenuBar");
    row("menuHelp", "QMenu", "&Help");
    row("mainToolBar", "QToolBar");
    row("statusBar", "QStatusBar");
}

void TestMainWindow::formMatches()
{
    QFETCH(QString, objectName);
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);

    auto window = makeWindow();
    // Searches as a plain QObject, because the rows include layouts and actions, which are not
    // widgets.
    QObject *object = window->findChild<QObject *>(objectName);
    QVERIFY2(object, qPrintable(objectName));
    // Compares the exact class and not a base class, so the tree and the page must be the
    // program's own widgets and not the Qt classes they build on.
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);

    QString shown;
    if (auto *action = qobject_cast<QAction *>(object)) {
        // The menus underline a mnemonic; the toolbar shows the text without it.
        shown = action->text().remove(u'&');
        // iconText() is what a toolbar button shows. Qt derives it from the action's text without
        // the mnemonic, so the two must agree once the ampersand is taken out.
        QCOMPARE(action->iconText(), shown);
        QCOMPARE(action->toolTip(), toolTip);
    } else if (auto *button = qobject_cast<QPushButton *>(object)) {
        shown = button->text();
    } else if (auto *label = qobject_cast<QLabel *>(object)) {
        shown = label->text();
    } else if (auto *group = qobject_cast<QGroupBox *>(object)) {
        shown = group->title();
    } else if (auto *menu = qobject_cast<QMenu *>(object)) {
        shown = menu->title();
    }
    // Objects that fit none of the branches leave the string empty, and their rows expect an empty
    // text. A row with a text for such an object would fail here.
    QCOMPARE(shown, text);
}

void TestMainWindow::formContainment()
{
    auto window = makeWindow();
    QCOMPARE(window->objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Larderbox"));
    QCOMPARE(window->centralWidget()->objectName(), QStringLiteral("centralWidget"));

    auto *splitter = window->findChild<QSplitter *>(QStringLiteral("splitter"));
    QCOMPARE(splitter->orientation(), Qt::Horizontal);
    QCOMPARE(splitter->handleWidth(), 3);
    QCOMPARE(splitter->count(), 2);
    QCOMPARE(splitter->widget(0)->objectName(), QStringLiteral("groupBox_2"));
    QCOMPARE(splitter->widget(1)->objectName(), QStringLiteral("groupBox"));
    QVERIFY(window->findChild<QGroupBox *>(QStringLiteral("groupBox_2"))->isFlat());
    QVERIFY(window->findChild<QGroupBox *>(QStringLiteral("groupBox"))->isFlat());

    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    QVERIFY(tree->isHeaderHidden());
    // One visible column, although each item row also stores its id in a second one. Showing that
    // column would put the ids in front of the user.
    QCOMPARE(tree->columnCount(), 1);
    // The tree notes which mouse button was pressed last, which is how a double-click with the
    // right button can mean a coupon. Before the first click there must be none.
    QCOMPARE(tree->lastButton, Qt::NoButton);

    // Buttons in their rows, left to right.
    auto order = [&](const char *layoutName, const QStringList &expected) {
        auto *layout = window->findChild<QLayout *>(QLatin1String(layoutName));
        QVERIFY2(layout, layoutName);
        // Collects the direct children of the layout. A nested layout is neither a widget nor a
        // spacer and is left out, so the rows of buttons inside "verticalLayout" and
        // "verticalLayout_2" do not appear in their lists.
        QStringList names;
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget *w = layout->itemAt(i)->widget())
                names << w->objectName();
            else if (layout->itemAt(i)->spacerItem())
                names << QStringLiteral("(spacer)");
        }
        QCOMPARE(names, expected);
    };
    order("horizontalLayout_4", {"btnAdd", "btnCouponAdd", "btnRem", "btnCouponRem"});
    order("horizontalLayout",
          {"pushButtonSave", "pushButtonLoad", "(spacer)", "label", "comboBoxStore"});
    order("verticalLayout_2", {"lineEditFind", "treeWidgetItems"});
    order("verticalLayout", {"textBrowser"});

    auto *browser = window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));
    // Links on the page stand for list lines and not for documents. The browser must not follow
    // one itself, or the page would be replaced when a line is clicked.
    QVERIFY(!browser->openLinks());
    QVERIFY(!browser->acceptDrops());

    auto *toolBar = window->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    QStringList toolActions;
    for (QAction *action : toolBar->actions())
        toolActions << action->objectName();
    // The toolbar takes a few actions in a fixed order. The names are compared as a list, so an
    // added, missing or moved button fails with both lists in the log.
    QCOMPARE(toolActions,
             QStringList({"actionManage_Categories", "actionManage_Items", "actionManage_Stores",
                          "actionPrint_List", "actionSend_to_Phone"}));
    QCOMPARE(window->toolBarArea(toolBar), Qt::TopToolBarArea);

    auto *menuBar = window->findChild<QMenuBar *>(QStringLiteral("menuBar"));
    // File, Edit and Catalogue come before Help, which stays last.
    QCOMPARE(menuBar->actions().size(), 4);
    QCOMPARE(menuBar->actions().at(2),
             window->findChild<QMenu *>(QStringLiteral("menuCatalogue"))->menuAction());
    auto *menuHelp = window->findChild<QMenu *>(QStringLiteral("menuHelp"));
    QCOMPARE(menuBar->actions().last(), menuHelp->menuAction());
    QCOMPARE(menuBar->actions().first(),
             window->findChild<QMenu *>(QStringLiteral("menuFile"))->menuAction());
    QCOMPARE(menuHelp->actions().size(), 1);
    QCOMPARE(menuHelp->actions().first()->objectName(), QStringLiteral("actionAbout"));
}

// --- The list ---

void TestMainWindow::buttonsChangeList()
{
    auto window = makeWindow();
    // The row stays selected for the whole test, so every button below works on Apples.
    selectItem(window.get(), QStringLiteral("Apples"));
    for (int i = 0; i < 3; ++i)
        click(window.get(), "btnAdd");
    QVERIFY2(page(window.get()).contains(QStringLiteral("Apples(3)")),
             qPrintable(page(window.get())));

    click(window.get(), "btnCouponRem"); // no coupon line: nothing changes
    QVERIFY(page(window.get()).contains(QStringLiteral("Apples(3)")));

    // From 3 plain units, Add W/ Coupon opens a second line with 1 unit, and Remove then takes one
    // from the plain line and not from the coupon line. The page must show Apples(2) and Apples(1)
    // side by side.
    click(window.get(), "btnCouponAdd");
    click(window.get(), "btnRem");
    const QString text = page(window.get());
    QVERIFY2(text.contains(QStringLiteral("Apples(2)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Apples(1)")), qPrintable(text));

    // The last coupon unit goes and its line with it, while the plain line keeps its 2 units. A
    // line with a count of zero must not stay on the page.
    click(window.get(), "btnCouponRem");
    QVERIFY(!page(window.get()).contains(QStringLiteral("Apples(1)")));
    QVERIFY(page(window.get()).contains(QStringLiteral("Apples(2)")));
}

void TestMainWindow::buttonsWithoutOrOnCategoryRow()
{
    auto window = makeWindow();
    auto *browser = window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));
    // The page of an empty list, kept to compare with after the category row has been tried.
    const QString empty = page(window.get());

    // Nothing selected: nothing happens, not even a re-render.
    browser->setPlainText(QStringLiteral("marker"));
    click(window.get(), "btnAdd");
    click(window.get(), "btnCouponAdd");
    // The marker would be overwritten by any rendering, so finding it untouched proves that the
    // two clicks did nothing at all.
    QCOMPARE(page(window.get()), QStringLiteral("marker"));

    // A category row: the list stays as it was, the page is rendered again.
    selectItem(window.get(), QStringLiteral("Produce"));
    click(window.get(), "btnAdd");
    // The marker is gone because the page was drawn again, and the text equals that of the empty
    // list because nothing was added.
    QCOMPARE(page(window.get()), empty);
}

void TestMainWindow::doubleClickAddsPlainOrCoupon_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
}

void TestMainWindow::doubleClickAddsPlainOrCoupon()
{
    // The same double-click is tried with both buttons: left adds a plain unit and right a coupon
    // unit. One unit is expected either way, so the single click that comes first must not add
    // one.
    QFETCH(Qt::MouseButton, button);

    auto window = makeWindow();
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    // The test does not use selectItem(), which would click with the left button first. In the
    // right-button row the tree thus sees no other button than the one under test.
    QTreeWidgetItem *row = itemRow(window.get(), QStringLiteral("Oranges"));
    row->parent()->setExpanded(true);
    // As delivered by a real mouse: press and release, then the double-click.
    const QPoint centre = tree->visualItemRect(row).center();
    QTest::mouseClick(tree->viewport(), button, {}, centre);
    QTest::mouseDClick(tree->viewport(), button, {}, centre);

    auto *browser = window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));
    QVERIFY2(page(window.get()).contains(QStringLiteral("Oranges(1)")),
             qPrintable(page(window.get())));
    // A coupon line is the one shown in red.
    const bool red = browser->toHtml().contains(QLatin1String(ListPage::CouponColour));
    // The count alone looks the same for both kinds of line, so the colour decides: present for
    // the right button, absent for the left.
    QCOMPARE(red, button == Qt::RightButton);
}

void TestMainWindow::clickingLineRemovesOneUnit()
{
    auto window = makeWindow();
    // Two plain units and one coupon unit give the lines Apples(2) and Apples(1). Their texts
    // differ, so each can be found and clicked without doubt.
    selectItem(window.get(), QStringLiteral("Apples"));
    click(window.get(), "btnAdd");
    click(window.get(), "btnAdd");
    click(window.get(), "btnCouponAdd");

    auto *browser = window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));
    auto clickLine = [&](const QString &line) {
        QTextCursor cursor = browser->document()->find(line);
        QVERIFY2(!cursor.isNull(), qPrintable(line));
        // One character past the start puts the click inside the link's text and not at its
        // border.
        cursor.setPosition(cursor.selectionStart() + 1);
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {},
                          browser->cursorRect(cursor).center());
    };

    // Coupon line first: the plain line is left alone.
    clickLine(QStringLiteral("Apples(1)"));
    // The line may go only after the click has returned, hence the wait. Checking that Apples(2)
    // is still there shows that the click was matched to the coupon line and not just to the item.
    QTRY_VERIFY(!page(window.get()).contains(QStringLiteral("Apples(1)")));
    QVERIFY(page(window.get()).contains(QStringLiteral("Apples(2)")));

    clickLine(QStringLiteral("Apples(2)"));
    // Apples(1) appears again, but now it is the plain line reduced from 2. The missing coupon
    // colour tells it from the line removed before.
    QTRY_VERIFY(page(window.get()).contains(QStringLiteral("Apples(1)")));
    QVERIFY(!browser->toHtml().contains(QLatin1String(ListPage::CouponColour)));
}

// With no store the combo box never changes its index, and the page must
// still be shown.
void TestMainWindow::startsWithoutStores()
{
    // init() has removed the data folder, so it has to be made before a database can be written
    // there ahead of the first window.
    QVERIFY(QDir().mkpath(QFileInfo(databasePath()).path()));
    {
        DatabaseManager db(databasePath());
        db.createTables();
        // createTables() brings the sample store along, so Kroger has to be deleted to get a
        // database without stores. The file is then complete, and the window does not fill in the
        // samples again.
        QVERIFY(db.deleteStore(QStringLiteral("Kroger")));
    }
    auto window = makeWindow();
    QCOMPARE(window->findChild<QComboBox *>(QStringLiteral("comboBoxStore"))->count(), 0);
    const QString text = page(window.get());
    // The name is empty, and the two blanks around it collapse to one when the HTML is shown,
    // which gives "for on".
    QVERIFY2(text.startsWith(QStringLiteral("Grocery list for on ")), qPrintable(text));

    selectItem(window.get(), QStringLiteral("Pepsi"));
    click(window.get(), "btnAdd");
    // Without a store there are no aisles, so the item has to appear under the heading for items
    // without one.
    QVERIFY(page(window.get()).contains(QStringLiteral("Unassigned")));
}

void TestMainWindow::changingStoreRegroupsPage()
{
    QVERIFY(QDir().mkpath(QFileInfo(databasePath()).path()));
    {
        // The second store gets a layout unlike Kroger's: one aisle, holding item 4, which is
        // Crazy Hat. The ampersand in the aisle's name also shows that names are escaped when the
        // page is built as HTML.
        DatabaseManager db(databasePath());
        db.createTables();
        QVERIFY(db.addStore(QStringLiteral("Aldi")));
        QVERIFY(db.addAisle(QStringLiteral("Aldi"), QStringLiteral("Fruit & Veg")));
        const int aisle = db.getAisleIds(QStringLiteral("Aldi")).value(0);
        QVERIFY(db.setItemAisle(QStringLiteral("Aldi"), 4, aisle));
    }
    auto window = makeWindow();
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("comboBoxStore"));
    QCOMPARE(combo->currentText(), QStringLiteral("Aldi")); // first by name

    selectItem(window.get(), QStringLiteral("Crazy Hat"));
    click(window.get(), "btnAdd");
    selectItem(window.get(), QStringLiteral("Apples"));
    click(window.get(), "btnAdd");

    // At Aldi, Crazy Hat stands under Fruit & Veg and Apples under Unassigned, since Apples has no
    // aisle there. The order of the texts on the page tells which heading an item belongs to.
    const QString aldi = page(window.get());
    QVERIFY2(aldi.startsWith(QStringLiteral("Grocery list for Aldi on ")), qPrintable(aldi));
    QVERIFY2(aldi.indexOf(QStringLiteral("Fruit & Veg")) <
                 aldi.indexOf(QStringLiteral("Crazy Hat")),
             qPrintable(aldi));
    QVERIFY(aldi.indexOf(QStringLiteral("Unassigned")) < aldi.indexOf(QStringLiteral("Apples")));

    // Changing the box redraws the page before the call returns, so it is read without waiting. At
    // Kroger the roles are swapped: Apples is in Produce and Crazy Hat is unassigned.
    combo->setCurrentIndex(combo->findText(QStringLiteral("Kroger")));
    const QString kroger = page(window.get());
    QVERIFY2(kroger.startsWith(QStringLiteral("Grocery list for Kroger on ")), qPrintable(kroger));
    QVERIFY(kroger.indexOf(QStringLiteral("Produce")) <
            kroger.indexOf(QStringLiteral("Apples(1)")));
    QVERIFY(kroger.indexOf(QStringLiteral("Unassigned")) <
            kroger.indexOf(QStringLiteral("Crazy Hat")));
    QVERIFY(!kroger.contains(QStringLiteral("Fruit & Veg")));
}

void TestMainWindow::saveAndLoadThroughDialogs()
{
    // Lies in the sandbox, outside the data folder, so it is not mixed up with the kept list that
    // the window writes there on its own.
    const QString listFile = QDir(env->path()).filePath(QStringLiteral("list.txt"));
    auto window = makeWindow();
    selectItem(window.get(), QStringLiteral("Apples"));
    click(window.get(), "btnAdd");
    click(window.get(), "btnAdd");
    selectItem(window.get(), QStringLiteral("Oranges"));
    click(window.get(), "btnCouponAdd");

    FileDialog::setNextFileName(listFile);
    click(window.get(), "pushButtonSave");
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    QFile file(listFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The saved form has four text lines per entry: id, coupon flag, name, count. Item 1 without
    // coupon and 2 units comes first, then item 2 with coupon and 1 unit, in the order they were
    // added.
    QCOMPARE(file.readAll(), QByteArray("1\n0\nApples\n2\n2\n1\nOranges\n1\n"));
    file.close();

    // Change the list, then load the saved one back.
    selectItem(window.get(), QStringLiteral("Pepsi"));
    click(window.get(), "btnAdd");
    QVERIFY(page(window.get()).contains(QStringLiteral("Pepsi(1)")));

    FileDialog::setNextFileName(listFile);
    click(window.get(), "pushButtonLoad");
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    const QString text = page(window.get());
    // Loading replaces the list and does not merge into it, so Pepsi, which the file does not
    // hold, must be gone.
    QVERIFY2(!text.contains(QStringLiteral("Pepsi")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Apples(2)")));
    QVERIFY(text.contains(QStringLiteral("Oranges(1)")));
}

void TestMainWindow::failedLoadKeepsList()
{
    const QString badFile = QDir(env->path()).filePath(QStringLiteral("bad.txt"));
    QFile file(badFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The entry is good up to its fourth text line, where a count is wanted and "lots" stands. The
    // message is expected to give the number of that line.
    file.write("1\n0\nApples\nlots\n");
    file.close();

    auto window = makeWindow();
    // Something must be on the list beforehand, or a load that emptied it would look the same as
    // one that left it alone.
    selectItem(window.get(), QStringLiteral("Pepsi"));
    click(window.get(), "btnAdd");

    FileDialog::setNextFileName(badFile);
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    click(window.get(), "pushButtonLoad");
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().icon, QMessageBox::Warning);
    const QString message = boxes.first().text;
    QVERIFY2(message.contains(QDir::toNativeSeparators(badFile)), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("4")), qPrintable(message)); // the bad line
    QVERIFY(page(window.get()).contains(QStringLiteral("Pepsi(1)")));
    // The first three lines of the bad file were readable. Apples must not show, so the file is
    // taken as a whole or not at all.
    QVERIFY(!page(window.get()).contains(QStringLiteral("Apples")));
}

void TestMainWindow::failedSaveIsReported()
{
    // None of the folders in this path exist. The save must fail and say so; it must not make the
    // folders or pass in silence.
    const QString target = QDir(env->path()).filePath(QStringLiteral("no/such/dir/list.txt"));
    auto window = makeWindow();
    FileDialog::setNextFileName(target);
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    click(window.get(), "pushButtonSave");
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    QCOMPARE(boxes.size(), 1);
    const QString message = boxes.first().text;
    QVERIFY2(message.contains(QDir::toNativeSeparators(target)), qPrintable(message));
    // The name is put in the message, and no file may come into being at that place.
    QVERIFY(!QFile::exists(target));
}

void TestMainWindow::cancelledFileDialogsChangeNothing()
{
    auto window = makeWindow();
    selectItem(window.get(), QStringLiteral("Apples"));
    click(window.get(), "btnAdd");
    const QString before = page(window.get());
    // The names of the files in the sandbox are noted first, so a file created by a cancelled Save
    // would show as a difference at the end.
    const QStringList filesBefore = QDir(env->path()).entryList(QDir::Files);

    for (const char *button : {"pushButtonSave", "pushButtonLoad"}) {
        FileDialog::setNextFileName(QString()); // Cancel
        click(window.get(), button);
        QCOMPARE(FileDialog::pendingFileNames(), 0);
        QCOMPARE(page(window.get()), before);
        // The title names a list file once one is chosen. After a cancelled dialog it must stay
        // plain, for no file was saved or loaded.
        QCOMPARE(window->windowTitle(), QStringLiteral("Larderbox"));
    }
    QCOMPARE(QDir(env->path()).entryList(QDir::Files), filesBefore);
}

void TestMainWindow::aboutBox()
{
    auto window = makeWindow();
    // A failed check inside the lambda returns from the lambda and not from the test. The flag is
    // set after the last of the checks, so the test's own check at the end shows whether all of
    // them were reached.
    bool checked = false;
    auto answered = answerModal<AboutDialog>([&](AboutDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("About Larderbox"));
        QCOMPARE(dialog->minimumSize(), QSize(400, 300));
        // Smallest and largest size are equal, which fixes the box at 400 by 300.
        QCOMPARE(dialog->maximumSize(), QSize(400, 300));
        auto *image = dialog->findChild<QLabel *>(QStringLiteral("labelImage"));
        QCOMPARE(image->pixmap().height(), 200);
        QCOMPARE(image->pixmap().width(), 250);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labelText"))->text(),
                 QStringLiteral("Larderbox 1.0"));
        QVERIFY(!dialog->windowIcon().isNull());
        checked = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    window->findChild<QAction *>(QStringLiteral("actionAbout"))->trigger();
    QTRY_VERIFY(*answered);
    QVERIFY(checked);
}

// --- Keyboard ---

namespace {

// Two plain and two coupon units of Apples, with Apples the current row.
void prepareApples(TestMainWindow *, MainWindow *window, QTreeWidgetItem *apples)
{
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    // The row is made current directly, without a click, since the keys and buttons compared later
    // depend on the current row and not on how it was chosen.
    tree->setCurrentItem(apples);
    // Two units of each kind, so that every key under test leaves a visible difference: adding
    // gives 3 and removing gives 1, and no line disappears altogether.
    for (const char *name : {"btnAdd", "btnAdd", "btnCouponAdd", "btnCouponAdd"})
        QTest::mouseClick(window->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
}

} // namespace

void TestMainWindow::keysActLikeButtons_data()
{
    // The third column names the button whose effect the key must have. Enter on the number pad is
    // a key of its own and carries the keypad modifier, so it has rows of its own beside Return.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("button");

    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << "btnAdd";
    QTest::newRow("Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                           << "btnAdd";
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << "btnCouponAdd";
    QTest::newRow("Shift+Enter") << int(Qt::Key_Enter)
                                 << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::KeypadModifier)
                                 << "btnCouponAdd";
    QTest::newRow("Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << "btnRem";
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << "btnCouponRem";
}

void TestMainWindow::keysActLikeButtons()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, button);

    // The same starting list is built in two windows. One gets the key and the other the button,
    // and the two pages must be equal, so the test need not spell out what each key does.
    QString before;
    QString byKey;
    {
        auto window = makeWindow();
        prepareApples(this, window.get(), itemRow(window.get(), QStringLiteral("Apples")));
        before = page(window.get());
        auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
        QTest::keyClick(tree, Qt::Key(key), modifiers);
        byKey = page(window.get());
    }
    QString byButton;
    init(); // fresh directories: the first window's kept list must not carry over
    {
        auto window = makeWindow();
        prepareApples(this, window.get(), itemRow(window.get(), QStringLiteral("Apples")));
        click(window.get(), qPrintable(button));
        byButton = page(window.get());
    }
    // If key and button both did nothing, the pages would be equal too. This check rules that out
    // before they are compared.
    QVERIFY2(byKey != before, qPrintable(byKey));
    QCOMPARE(byKey, byButton);
}

void TestMainWindow::keysOnCategoryRowAddNothing()
{
    auto window = makeWindow();
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    const QString before = page(window.get());
    // Return on a tree row may also open or close it in Qt. Neither that nor the Add shortcut may
    // change the page when the row is a category.
    tree->setCurrentItem(itemRow(window.get(), QStringLiteral("Produce")));
    QTest::keyClick(tree, Qt::Key_Return);
    QTest::keyClick(tree, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(page(window.get()), before);
}

void TestMainWindow::standardShortcutsOpenDialogs_data()
{
    // The standard keys are resolved by Qt for the platform in use. The class name says which kind
    // of dialog is expected and, in the test, which way of answering it is used.
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("dialogClass");
    QTest::newRow("Save") << QKeySequence(QKeySequence::Save) << "QFileDialog";
    QTest::newRow("Open") << QKeySequence(QKeySequence::Open) << "QFileDialog";
    QTest::newRow("Print") << QKeySequence(QKeySequence::Print) << "QPrintDialog";
}

void TestMainWindow::standardShortcutsOpenDialogs()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, dialogClass);

    auto window = makeWindow();
    window->activateWindow();
    // The keys work as window shortcuts, and Qt delivers those to the active window only.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    // A key sequence can hold several combinations pressed one after the other. These have one, so
    // the first is all there is to send.
    const QKeyCombination combination = keys[0];
    if (dialogClass == QLatin1String("QFileDialog")) {
        // Every file dialog is FileDialog's: its seam answers Cancel, and
        // taking the answer shows the dialog was asked for.
        FileDialog::setNextFileName(QString());
        QTest::keyClick(window.get(), combination.key(), combination.keyboardModifiers());
        QCOMPARE(FileDialog::pendingFileNames(), 0);
        return;
    }
    // The print dialog is Qt's own, run with exec(): answered as it shows.
    QString opened;
    // Takes whatever dialog appears and notes its class before closing it, so a wrong dialog fails
    // the comparison at the end instead of keeping the test waiting.
    auto answered = answerModal<QDialog>([&](QDialog *dialog) {
        opened = QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    });
    QTest::keyClick(window.get(), combination.key(), combination.keyboardModifiers());
    QTRY_VERIFY(*answered);
    QCOMPARE(opened, dialogClass);
}

void TestMainWindow::tabOrderAndAccessibleNames()
{
    auto window = makeWindow();
    // The tab order follows the window from left to right: the tree, the buttons under it, then
    // the row above the page, and the page last.
    const QStringList expected = {"treeWidgetItems", "btnAdd",        "btnCouponAdd",
                                  "btnRem",          "btnCouponRem",  "pushButtonSave",
                                  "pushButtonLoad",  "comboBoxStore", "textBrowser"};

    QStringList chain;
    QWidget *w = window->findChild<QWidget *>(expected.first());
    // The focus chain is a ring that also holds widgets without interest here, such as viewports.
    // The walk stops when all the expected names are found, and after 200 steps at the latest, so
    // a missing widget cannot keep it going round.
    for (int guard = 0; guard < 200 && chain.size() < expected.size(); ++guard) {
        // Notes a wanted widget the first time it comes by. The collected order is thus the order
        // in which Tab reaches them.
        if (expected.contains(w->objectName()) && !chain.contains(w->objectName()))
            chain << w->objectName();
        w = w->nextInFocusChain();
    }
    QCOMPARE(chain, expected);

    for (const QString &name : expected) {
        QWidget *control = window->findChild<QWidget *>(name);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(iface, qPrintable(name));
        // The name a screen reader speaks. For buttons it must be the visible text, and for the
        // other controls it must at least not be empty.
        const QString spoken = iface->text(QAccessible::Name);
        QVERIFY2(!spoken.isEmpty(), qPrintable(name));
        if (auto *button = qobject_cast<QPushButton *>(control))
            QCOMPARE(spoken, button->text());
    }
}

// --- Reaction to the management dialogs ---

void TestMainWindow::managementDialogResult_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<bool>("accept");

    // Three dialogs with two ways to end each give six rows. Both endings expect the same result,
    // as what was written in the dialog counts however it is left.
    for (bool accept : {true, false}) {
        const char *how = accept ? "Close" : "Escape";
        QTest::addRow("categories, %s", how) << "actionManage_Categories"
                                             << "ManageCategoriesDialog" << accept;
        QTest::addRow("items, %s", how) << "actionManage_Items"
                                        << "ManageItemsDialog" << accept;
        QTest::addRow("stores, %s", how) << "actionManage_Stores"
                                         << "ManageStoresDialog" << accept;
    }
}

void TestMainWindow::managementDialogResult()
{
    QFETCH(QString, action);
    QFETCH(QString, dialogName);
    QFETCH(bool, accept);

    auto window = makeWindow();
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("comboBoxStore"));

    // The flag returned here turns true once the lambda has run. It is set up before the action is
    // triggered, because triggering opens the modal dialog.
    auto answered = answerModal<QDialog>([&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), dialogName);
        // Change the data behind the window's back, as the dialog would.
        DatabaseManager db(databasePath());
        QVERIFY(db.addCategory(QStringLiteral("Bakery")) > 0);
        QVERIFY(db.addStore(QStringLiteral("Aldi")));
        if (accept)
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose")),
                              Qt::LeftButton);
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    window->findChild<QAction *>(action)->trigger();
    QTRY_VERIFY(*answered);

    // However it ends, a dialog may have written: the window reloads both.
    QCOMPARE(tree->findItems(QStringLiteral("Bakery"), Qt::MatchExactly).size(), 1);
    // The store written from inside the dialog has to be offered in the box after it closes,
    // without a restart.
    QVERIFY(combo->findText(QStringLiteral("Aldi")) >= 0);
    // "Aldi" sorts first, but the current store is kept.
    QCOMPARE(combo->currentText(), QStringLiteral("Kroger"));
}

void TestMainWindow::deletedStoreFallsBack_data()
{
    // The heading is what the page must begin with once the current store is gone: the first of
    // the stores left, or no name.
    QTest::addColumn<QStringList>("storesLeft");
    QTest::addColumn<QString>("heading");
    QTest::newRow("another store left")
        << QStringList{"Aldi", "Zed"} << "Grocery list for Aldi on ";
    QTest::newRow("no store left")
        << QStringList{} << "Grocery list for on "; // blanks collapse on screen
}

void TestMainWindow::deletedStoreFallsBack()
{
    QFETCH(QStringList, storesLeft);
    QFETCH(QString, heading);

    auto window = makeWindow();
    // The list has one entry before its store disappears, so the test can show that losing a store
    // does not cost the user the list.
    selectItem(window.get(), QStringLiteral("Apples"));
    click(window.get(), "btnAdd");
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("comboBoxStore"));
    QCOMPARE(combo->currentText(), QStringLiteral("Kroger"));

    auto answered = answerModal<QDialog>([&](QDialog *dialog) {
        DatabaseManager db(databasePath());
        // The new stores are written before Kroger is deleted, all while the dialog is open, so
        // the window learns of everything in one go when it closes.
        for (const QString &store : storesLeft)
            QVERIFY(db.addStore(store));
        QVERIFY(db.deleteStore(QStringLiteral("Kroger")));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose")),
                          Qt::LeftButton);
    });
    window->findChild<QAction *>(QStringLiteral("actionManage_Stores"))->trigger();
    QTRY_VERIFY(*answered);

    // For the empty list value(0) is an empty string, which is also what a box without entries
    // gives as its current text, so one comparison serves both rows.
    QCOMPARE(combo->currentText(), storesLeft.value(0));
    const QString text = page(window.get());
    QVERIFY2(text.startsWith(heading), qPrintable(text));
    // The list itself is untouched; with Kroger gone Apples has no aisle.
    QVERIFY(text.indexOf(QStringLiteral("Unassigned")) < text.indexOf(QStringLiteral("Apples(1)")));
}

void TestMainWindow::deletedStoreGoesHoweverTheDialogEnds_data()
{
    // The two ways out of the dialog that do not use its Close button; the button itself is
    // covered by deletedStoreFallsBack().
    QTest::addColumn<Ending>("ending");
    QTest::newRow("Escape") << Ending::Escape;
    QTest::newRow("close box") << Ending::CloseBox;
}

// The stores dialog deletes at once; ending it without Close must not leave
// the deleted store in the window.
void TestMainWindow::deletedStoreGoesHoweverTheDialogEnds()
{
    QFETCH(Ending, ending);

    auto window = makeWindow();
    selectItem(window.get(), QStringLiteral("Apples"));
    click(window.get(), "btnAdd");
    // Added after the window was built, so the window does not know this store yet. The dialog
    // reads the database itself and shows it.
    QVERIFY(DatabaseManager(databasePath()).addStore(QStringLiteral("Aldi")));

    auto answered = answerModal<ManageStoresDialog>([&](ManageStoresDialog *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
        QCOMPARE(listTexts(list), QStringList({"Aldi", "Kroger"}));
        // The names are sorted, so row 1 is Kroger, the store the window has chosen.
        clickRow(list, 1);
        PlainMessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonDelete")),
                          Qt::LeftButton);
        // The record must show a question that offered Yes, so the store was deleted after asking
        // and not at once.
        QVERIFY(takeOneBox().buttons & QMessageBox::Yes);
        QCOMPARE(listTexts(list), QStringList({"Aldi"}));
        endDialog(dialog, ending);
    });
    window->findChild<QAction *>(QStringLiteral("actionManage_Stores"))->trigger();
    QTRY_VERIFY(*answered);

    auto *combo = window->findChild<QComboBox *>(QStringLiteral("comboBoxStore"));
    // One entry means that the window read the stores again: Kroger is gone and Aldi, which it had
    // not known, has come in.
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("Aldi"));
    const QString text = page(window.get());
    QVERIFY2(text.startsWith(QStringLiteral("Grocery list for Aldi on ")), qPrintable(text));
}

// --- Every day ---

void TestMainWindow::menusInTheirOrder()
{
    auto window = makeWindow();
    // Turns a menu into a list of names: a dash for a separator, the submenu's own name for a
    // submenu, and the action's name otherwise. The order of a whole menu can then be compared in
    // one line.
    auto names = [&](const char *menuName) {
        QStringList list;
        for (QAction *action : window->findChild<QMenu *>(QLatin1String(menuName))->actions())
            list << (action->isSeparator() ? QStringLiteral("-")
                     : action->menu()      ? action->menu()->objectName()
                                           : action->objectName());
        return list;
    };
    QCOMPARE(names("menuFile"),
             QStringList({"actionNew_List", "actionOpen_List", "menuOpen_Recent", "actionSave_List",
                          "-", "actionImport_Items", "actionExport_Catalogue", "-",
                          "actionPrint_List", "actionPrint_Preview", "actionExport_PDF",
                          "actionCopy_List", "actionExport_Text", "actionExport_Shopping_Page", "-",
                          "actionSend_to_Phone", "-", "actionQuit"}));
    QCOMPARE(names("menuEdit"),
             QStringList({"actionUndo", "actionRedo", "-", "actionPaste_Shopping_Result",
                          "actionFinish_Trip", "-", "actionFind"}));
    QCOMPARE(names("menuCatalogue"),
             QStringList({"actionManage_Categories", "actionManage_Items", "actionManage_Stores"}));
    // Texts with their mnemonics; every feature is wired and shown.
    auto action = [&](const char *name) {
        return window->findChild<QAction *>(QLatin1String(name));
    };
    // The texts end in the single character for an ellipsis, which is not Latin-1, so they are
    // built from UTF-8.
    QCOMPARE(action("actionSave_List")->text(), QString::fromUtf8("&Save List…"));
    QCOMPARE(action("actionOpen_List")->text(), QString::fromUtf8("&Open List…"));
    QCOMPARE(window->findChild<QMenu *>(QStringLiteral("menuOpen_Recent"))->title(),
             QStringLiteral("Open &Recent"));
    QCOMPARE(window->findChild<QMenu *>(QStringLiteral("menuCatalogue"))->title(),
             QStringLiteral("&Catalogue"));
    for (const char *shown : {"actionExport_Shopping_Page", "actionPaste_Shopping_Result",
                              "actionFinish_Trip", "actionSend_to_Phone"})
        QVERIFY2(action(shown)->isVisible(), shown);
    QCOMPARE(action("actionExport_Shopping_Page")->text(),
             QString::fromUtf8("Export Shopping Pa&ge…"));
    QCOMPARE(action("actionSend_to_Phone")->text(), QString::fromUtf8("Send to P&hone…"));
    QVERIFY(!action("actionSend_to_Phone")->icon().isNull());
}

void TestMainWindow::shortcutsTriggerTheirActions_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("action");
    // Tells the test whether an answer must be made ready before the key is pressed. A dialog
    // nobody answers would hold the test at that key.
    QTest::addColumn<bool>("opensDialog");

    auto row = [](const char *name, const QKeySequence &keys, const char *action, bool dialog) {
        QTest::newRow(name) << keys << action << dialog;
    };
    row("New", QKeySequence::New, "actionNew_List", false);
    row("Open", QKeySequence::Open, "actionOpen_List", true);
    row("Save", QKeySequence::Save, "actionSave_List", true);
    row("Print", QKeySequence::Print, "actionPrint_List", true);
    row("Copy List", QKeySequence(QStringLiteral("Ctrl+Shift+C")), "actionCopy_List", false);
    row("Undo", QKeySequence::Undo, "actionUndo", false);
    // Redo has two keys, and each gets a row, whichever of them the platform counts as its
    // standard one.
    row("Redo, Ctrl+Shift+Z", QKeySequence(QStringLiteral("Ctrl+Shift+Z")), "actionRedo", false);
    row("Redo, Ctrl+Y", QKeySequence(QStringLiteral("Ctrl+Y")), "actionRedo", false);
    row("Find", QKeySequence::Find, "actionFind", false);
    row("Manage Categories", QKeySequence(QStringLiteral("Ctrl+1")), "actionManage_Categories",
        true);
    row("Manage Items", QKeySequence(QStringLiteral("Ctrl+2")), "actionManage_Items", true);
    row("Manage Stores", QKeySequence(QStringLiteral("Ctrl+3")), "actionManage_Stores", true);
    row("Quit", QKeySequence(QStringLiteral("Ctrl+Q")), "actionQuit", false);
}

void TestMainWindow::shortcutsTriggerTheirActions()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, action);
    QFETCH(bool, opensDialog);

    auto window = makeWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Two steps, one undone: both Undo and Redo have something to do.
    selectItem(window.get(), QStringLiteral("Apples"));
    click(window.get(), "btnAdd");
    click(window.get(), "btnAdd");
    // Two Adds and one undo leave a step on either side. Without this, Undo or Redo would be
    // disabled, and its shortcut would not trigger anything.
    window->findChild<QAction *>(QStringLiteral("actionUndo"))->trigger();
    // The keys go where the user types: the find field.
    auto *find = window->findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
    find->setFocus();

    QAction *target = window->findChild<QAction *>(action);
    QVERIFY2(target, qPrintable(action));
    // Looks through all the shortcuts of the action and not just the first, since Redo carries
    // more than one.
    QVERIFY(target->shortcuts().contains(keys));
    // The spy must be connected before the key is sent, or the signal would be missed.
    QSignalSpy triggered(target, &QAction::triggered);
    // Open and Save ask through FileDialog, whose seam answers Cancel; the
    // print dialog and the program's own dialogs are answered as they show.
    const bool fileDialog =
        action == QLatin1String("actionOpen_List") || action == QLatin1String("actionSave_List");
    // Stays null for actions that open nothing and for those answered through FileDialog, and the
    // wait after the key press is then skipped.
    std::shared_ptr<bool> answered;
    if (fileDialog)
        FileDialog::setNextFileName(QString());
    else if (opensDialog)
        answered = answerModal<QDialog>([](QDialog *dialog) { dialog->reject(); });
    const QKeyCombination combination = keys[0];
    QTest::keyClick(find, combination.key(), combination.keyboardModifiers());
    if (answered)
        QTRY_VERIFY(*answered);
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    // Exactly once: none would mean that the find field kept the key or that two actions claim it,
    // and twice that it was handled in two places.
    QCOMPARE(triggered.count(), 1);
}

void TestMainWindow::shortcutsDoNotClash()
{
    auto window = makeWindow();
    // Remembers which action owns each key. When Qt finds one key on two actions of a window it
    // calls them ambiguous and triggers neither, so a clash would silently disable both.
    QHash<QKeySequence, QString> owner;
    for (QAction *action : window->findChildren<QAction *>()) {
        for (const QKeySequence &keys : action->shortcuts()) {
            QVERIFY2(!owner.contains(keys),
                     qPrintable(keys.toString() + " on " + owner.value(keys) + " and " +
                                action->objectName()));
            owner.insert(keys, action->objectName());
        }
    }
    // The window's own keys take none a standard action has here.
    for (const char *name : {"actionManage_Categories", "actionManage_Items", "actionManage_Stores",
                             "actionCopy_List"}) {
        QAction *action = window->findChild<QAction *>(QLatin1String(name));
        QVERIFY2(!action->shortcut().isEmpty(), name);
        // Goes through the standard keys from HelpContents to Cancel and asks Qt for every binding
        // each has on this platform. A standard key can have several, so comparing with the first
        // alone could miss a clash.
        for (int key = QKeySequence::HelpContents; key <= QKeySequence::Cancel; ++key) {
            const auto standard = QKeySequence::StandardKey(key);
            QVERIFY2(!QKeySequence::keyBindings(standard).contains(action->shortcut()),
                     qPrintable(QString::fromLatin1(name) + " " + action->shortcut().toString()));
        }
    }
}

// Every action that asks for a file to write refuses a pasted name holding
// a line break, and writes nothing.
void TestMainWindow::everyWriterRefusesALineBreak_data()
{
    QTest::addColumn<QString>("action");
    // Whether the action asks through FileDialog, whose seam answers it.
    QTest::addColumn<bool>("seam");
    for (const char *action :
         {"actionSave_List", "actionExport_PDF", "actionExport_Text", "actionExport_Shopping_Page"})
        QTest::newRow(action) << QString::fromLatin1(action) << true;
    for (const char *action : {"actionExport_Catalogue"})
        QTest::newRow(action) << QString::fromLatin1(action) << true;
}

void TestMainWindow::everyWriterRefusesALineBreak()
{
    QFETCH(QString, action);
    QFETCH(bool, seam);
    // Files from an earlier row are removed first, so what the pattern finds at the end was
    // written by this row.
    const QDir dir(env->path());
    for (const QString &name : dir.entryList({"bro*"}, QDir::Files))
        QVERIFY(QFile::remove(dir.filePath(name)));

    auto window = makeWindow();
    selectItem(window.get(), QStringLiteral("Apples"));
    click(window.get(), "btnAdd");
    if (seam) {
        // The name is handed over as the dialog would return it, with the line break inside.
        FileDialog::setNextFileName(dir.filePath("bro\nken"));
        PlainMessageBox::setNextAnswer(QMessageBox::Ok);
        window->findChild<QAction *>(action)->trigger();
        const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().text.contains(QStringLiteral("line break")),
                 qPrintable(boxes.first().text));
        // The pattern also finds a file called just "bro", so a name cut off at the line break and
        // written anyway would be caught as well.
        QCOMPARE(dir.entryList({"bro*"}, QDir::Files), QStringList());
        return;
    }
    // Export Catalogue still runs a QFileDialog of its own: answered as it
    // shows. The refusal is a PlainMessageBox, answered by its seam.
    auto chosen = answerModal<QFileDialog>(
        [&](QFileDialog *dialog) { chooseFile(dialog, dir.filePath("bro\nken")); });
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    auto *trigger = window->findChild<QAction *>(action);
    QVERIFY(trigger);
    trigger->trigger();
    QTRY_VERIFY(*chosen);
    const QString message = takeOneBox().text;
    QVERIFY2(message.contains(QStringLiteral("line break")), qPrintable(message));
    QCOMPARE(dir.entryList({"bro*"}, QDir::Files), QStringList());
}

void TestMainWindow::saveAndOpenFromTheMenu_data()
{
    // What the user types and the file that should result. An empty second value means that the
    // name is refused and no file is written.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("a bare name gets .txt") << "weekly"
                                           << "weekly.txt";
    QTest::newRow("a name with .txt keeps it") << "weekly.txt"
                                               << "weekly.txt";
    QTest::newRow("another suffix stays") << "weekly.list"
                                          << "weekly.list";
    QTest::newRow("a line break is refused") << "week\nly"
                                             << "";
}

void TestMainWindow::saveAndOpenFromTheMenu()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // The rows use names that begin alike, so whatever matches is cleared away before the list is
    // saved. At the end the folder must hold exactly the one expected file.
    const QDir dir(env->path());
    for (const QString &name : dir.entryList({"week*"}, QDir::Files))
        QVERIFY(QFile::remove(dir.filePath(name)));

    auto window = makeWindow();
    selectItem(window.get(), QStringLiteral("Apples"));
    click(window.get(), "btnAdd");
    FileDialog::setNextFileName(dir.filePath(typed));
    // Answered whether or not a refusal is expected: one not expected fails
    // the test rather than waits.
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    window->findChild<QAction *>(QStringLiteral("actionSave_List"))->trigger();
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    // The records are taken first and unused answers dropped afterwards. When no box came, the Ok
    // queued above is still waiting, and cleanup() would report it.
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    PlainMessageBox::clearAnswers();
    const QString message = boxes.isEmpty() ? QString() : boxes.first().text;
    if (written.isEmpty()) {
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(message.contains(QStringLiteral("line break")), qPrintable(message));
        QCOMPARE(dir.entryList({"week*"}, QDir::Files), QStringList());
        // A refused name must not reach the title either, where it would say that the list belongs
        // to that file.
        QVERIFY(!window->windowTitle().contains(u'\n'));
        return;
    }
    QVERIFY2(boxes.isEmpty(), qPrintable(message));
    // Comparing the whole listing catches a second file too, for example "weekly" written beside
    // "weekly.txt".
    QCOMPARE(dir.entryList({"week*"}, QDir::Files), QStringList{written});
    QVERIFY2(window->windowTitle().startsWith(written), qPrintable(window->windowTitle()));

    // Change the list, then open the saved one from the menu: one step.
    selectItem(window.get(), QStringLiteral("Pepsi"));
    click(window.get(), "btnAdd");
    FileDialog::setNextFileName(dir.filePath(written));
    window->findChild<QAction *>(QStringLiteral("actionOpen_List"))->trigger();
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    QVERIFY(!page(window.get()).contains(QStringLiteral("Pepsi")));
    QVERIFY(page(window.get()).contains(QStringLiteral("Apples(1)")));
    // One undo brings back the list with Pepsi, so opening a file counts as a single step and not
    // as one step per line.
    window->findChild<QAction *>(QStringLiteral("actionUndo"))->trigger();
    QVERIFY(page(window.get()).contains(QStringLiteral("Pepsi(1)")));
}

void TestMainWindow::openRecent()
{
    const QDir dir(env->path());
    const QString first = dir.filePath(QStringLiteral("first.txt"));
    const QString second = dir.filePath(QStringLiteral("second.txt"));
    QFile::remove(first);
    QFile::remove(second);
    // Saves under the given path through the Save button, with the name queued first. The pending
    // count shows that the button did ask for a name.
    auto save = [&](MainWindow *w, const QString &path) {
        FileDialog::setNextFileName(path);
        click(w, "pushButtonSave");
        QCOMPARE(FileDialog::pendingFileNames(), 0);
    };
    // Reads the menu's entries as shown, such as "&1 second.txt": the position as mnemonic, then
    // the file name without its folder.
    auto recent = [&](MainWindow *w) {
        QStringList texts;
        for (QAction *a : w->findChild<QMenu *>(QStringLiteral("menuOpen_Recent"))->actions())
            texts << a->text();
        return texts;
    };
    {
        auto window = makeWindow();
        // With no file used so far, the submenu has nothing to offer and is greyed out.
        QVERIFY(!window->findChild<QMenu *>(QStringLiteral("menuOpen_Recent"))->isEnabled());
        selectItem(window.get(), QStringLiteral("Apples"));
        click(window.get(), "btnAdd");
        save(window.get(), first);
        selectItem(window.get(), QStringLiteral("Pepsi"));
        click(window.get(), "btnAdd");
        save(window.get(), second);
        QCOMPARE(recent(window.get()), QStringList({"&1 second.txt", "&2 first.txt"}));
    }

    // A later run offers them too, newest first.
    auto window = makeWindow();
    auto *menu = window->findChild<QMenu *>(QStringLiteral("menuOpen_Recent"));
    QVERIFY(menu->isEnabled());
    QCOMPARE(recent(window.get()), QStringList({"&1 second.txt", "&2 first.txt"}));
    // Entries show only the file name, so the full path in the status tip is what tells two lists
    // of the same name apart.
    QCOMPARE(menu->actions().at(1)->statusTip(), QDir::toNativeSeparators(first));
    auto *stack = window->findChild<QUndoStack *>();
    const int steps = stack->count();
    menu->actions().at(1)->trigger();
    // Opening from here is one undoable step, the same as with Open List.
    QCOMPARE(stack->count(), steps + 1);
    QVERIFY(page(window.get()).contains(QStringLiteral("Apples(1)")));
    QVERIFY(!page(window.get()).contains(QStringLiteral("Pepsi")));
    // Opened, it moves to the top.
    QCOMPARE(recent(window.get()), QStringList({"&1 first.txt", "&2 second.txt"}));

    // A file that is gone is taken off when the user agrees, and the list stays.
    QVERIFY(QFile::remove(second));
    // Asked through PlainMessageBox, whose text is always plain.
    PlainMessageBox::setNextAnswer(QMessageBox::Yes);
    // The order changed when first.txt was opened, so the entry at index 1 is now second.txt, the
    // file just deleted.
    menu->actions().at(1)->trigger();
    const QString message = takeOneBox().text;
    QVERIFY2(message.contains(QDir::toNativeSeparators(second)), qPrintable(message));
    QCOMPARE(recent(window.get()), QStringList({"&1 first.txt"}));
    // The count of steps has not grown since the open above, so a missing file neither changes the
    // list nor leaves an undo step.
    QCOMPARE(stack->count(), steps + 1);
    QVERIFY(page(window.get()).contains(QStringLiteral("Apples(1)")));
    window.reset();

    // Eight at most: a ninth pushes the oldest off.
    QStringList many;
    for (int i = 1; i <= 8; ++i) {
        many << dir.filePath(QStringLiteral("list%1.txt").arg(i));
        QVERIFY(writeListFile(many.last(), "1\n0\nApples\n1\n"));
    }
    // Written while no window exists, so the next window reads these eight names at its start and
    // no older window can write its own over them.
    QSettings().setValue(QStringLiteral("list/recent"), many);
    window = makeWindow();
    QCOMPARE(recent(window.get()).size(), 8);
    // The ninth name goes to the top and moves the others down: list1 gets number 2, list7 gets
    // number 8, and list8, the last of the eight, drops out.
    save(window.get(), second);
    QStringList expected{"&1 second.txt"};
    for (int i = 1; i <= 7; ++i)
        expected << QStringLiteral("&%1 list%2.txt").arg(i + 1).arg(i);
    QCOMPARE(recent(window.get()), expected);
}

// A share unmounted for a while: its list stays in Open Recent, marked, and
// is taken off only when the user chooses it and agrees.
void TestMainWindow::missingRecentFileStaysMarked()
{
    const QDir dir(env->path());
    const QString share = dir.filePath(QStringLiteral("share"));
    const QString path = QDir(share).filePath(QStringLiteral("weekly.txt"));
    QVERIFY(QDir().mkpath(share));
    QVERIFY(writeListFile(path, "1\n0\nApples\n3\n"));
    // The entry is put straight into the settings and the folder removed before the window starts,
    // so the file is missing from the very beginning.
    QSettings().setValue(QStringLiteral("list/recent"), QStringList{path});
    QVERIFY(QDir(share).removeRecursively()); // unmounted

    auto window = makeWindow();
    auto *menu = window->findChild<QMenu *>(QStringLiteral("menuOpen_Recent"));
    auto shown = [&] {
        // Opened as a user opens it, so the marks are current.
        menu->popup(window->mapToGlobal(QPoint(20, 20)));
        // The text is read while the menu is open, since opening it is what brings the marks up to
        // date. An empty menu gives an empty string and not an invalid access.
        const QString text = menu->actions().value(0) ? menu->actions().at(0)->text() : QString();
        menu->hide();
        return text;
    };
    QCOMPARE(shown(), QStringLiteral("&1 weekly.txt (not found)"));

    // Chosen while missing: the user keeps it; nothing is loaded.
    PlainMessageBox::setNextAnswer(QMessageBox::No);
    // Choosing the entry asks whether to take it off the menu. The answer No was queued just
    // before, so the entry must still be there afterwards.
    menu->actions().at(0)->trigger();
    const QList<PlainMessageBox::Answered> asked = PlainMessageBox::takeAnswered();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().text.contains(QDir::toNativeSeparators(path)),
             qPrintable(asked.first().text));
    // The box has to offer a real choice; with a single button the user could not keep the entry.
    QCOMPARE(asked.first().buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(!page(window.get()).contains(QStringLiteral("Apples")));
    QCOMPARE(shown(), QStringLiteral("&1 weekly.txt (not found)"));
    // The settings are read too, because a name kept in the menu but dropped there would be gone
    // at the next start.
    QCOMPARE(QSettings().value(QStringLiteral("list/recent")).toStringList(), QStringList{path});

    // Mounted again: unmarked, and it opens.
    QVERIFY(QDir().mkpath(share));
    QVERIFY(writeListFile(path, "1\n0\nApples\n3\n"));
    // The same window now shows the entry without its mark, so the file's presence is looked up
    // anew and not remembered from the start.
    QCOMPARE(shown(), QStringLiteral("&1 weekly.txt"));
    menu->actions().at(0)->trigger();
    QVERIFY(page(window.get()).contains(QStringLiteral("Apples(3)")));
}

void TestMainWindow::newListNamesNoFile()
{
    const QString listFile = QDir(env->path()).filePath(QStringLiteral("weekly standard.txt"));
    auto window = makeWindow();
    selectItem(window.get(), QStringLiteral("Apples"));
    click(window.get(), "btnAdd");
    FileDialog::setNextFileName(listFile);
    click(window.get(), "pushButtonSave");
    // windowTitle() returns the text with Qt's placeholder "[*]" in it, which stands where the
    // mark for unsaved changes appears.
    QCOMPARE(window->windowTitle(), QStringLiteral("weekly standard.txt[*] - Larderbox"));
    selectItem(window.get(), QStringLiteral("Pepsi"));
    click(window.get(), "btnAdd");
    // The list now has Pepsi and the file does not, so there is a modified state for New List to
    // clear.
    QVERIFY(window->isWindowModified());

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *find = window->findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
    // New is pressed from the find field, where the user is typing, and must still reach the
    // window.
    find->setFocus();
    const QKeyCombination newList = QKeySequence(QKeySequence::New)[0];
    QTest::keyClick(find, newList.key(), newList.keyboardModifiers());
    QVERIFY(!page(window.get()).contains(QStringLiteral("Apples")));
    QCOMPARE(window->windowTitle(), QStringLiteral("Larderbox"));
    // The title alone could be reset while the window still remembered the path. An empty
    // windowFilePath() shows that the tie to the file is gone.
    QCOMPARE(window->windowFilePath(), QString());
    QVERIFY(!window->isWindowModified());

    // Save asks for a name again rather than offering the old file.
    QString offered = QStringLiteral("(no dialog)");
    // No name is queued in FileDialog here, because the test needs to see what the real dialog
    // offers. The first selected file is noted before the dialog is closed.
    auto asked = answerModal<QFileDialog>([&](QFileDialog *dialog) {
        offered = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    click(window.get(), "pushButtonSave");
    QTRY_VERIFY(*asked);
    QVERIFY2(!offered.endsWith(QStringLiteral("weekly standard.txt")), qPrintable(offered));
    // The file still holds the one unit of Apples from the save: neither Pepsi nor the emptied
    // list was written into it.
    QCOMPARE(readFile(listFile), QByteArray("1\n0\nApples\n1\n"));
}

// Each kind of file starts in the folder it was last chosen in, the
// Documents folder the first time, never the folder the program was started
// from; Save after Open offers the list's own file.
void TestMainWindow::fileDialogsStartWhereThatKindWasLast()
{
    const QDir dir(env->path());
    const QString started = dir.filePath(QStringLiteral("checkout"));
    const QString lists = dir.filePath(QStringLiteral("lists"));
    QVERIFY(QDir().mkpath(started));
    QVERIFY(QDir().mkpath(lists));
    // The working folder belongs to the whole process, so it is noted here and set back at the end
    // for the tests that follow.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(started));
    // Folders are compared in canonical form, since a temporary folder may be reached through a
    // symbolic link and would then have two spellings.
    const QString documents =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).canonicalPath();
    const QString listFile = QDir(lists).filePath(QStringLiteral("weekly.txt"));

    // What a file dialog showed when it opened, taken before it is answered.
    struct Seen
    {
        QString title, folder, offered;
        QStringList filters;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    };
    // Opens the dialog through `action`, notes what it shows, and answers it.
    auto run = [&](MainWindow *w, const char *action, const QString &answer) {
        Seen seen;
        auto done = answerModal<QFileDialog>([&](QFileDialog *dialog) {
            // Filled in before the answer, because choosing a file changes the dialog's folder and
            // selection.
            seen = {dialog->windowTitle(), QDir(dialog->directory()).canonicalPath(),
                    dialog->selectedFiles().value(0), dialog->nameFilters(), dialog->acceptMode()};
            if (answer.isEmpty())
                dialog->reject();
            else
                chooseFile(dialog, answer);
        });
        w->findChild<QAction *>(QLatin1String(action))->trigger();
        // Qt Test's macros return without a value when they fail, which a lambda returning Seen
        // does not allow. The wait therefore stands in a small lambda of its own that returns
        // nothing.
        [&] {
            QTRY_VERIFY(*done);
        }();
        return seen;
    };
    {
        auto window = makeWindow();
        selectItem(window.get(), QStringLiteral("Apples"));
        click(window.get(), "btnAdd");
        Seen seen = run(window.get(), "actionSave_List", listFile);
        QCOMPARE(seen.title, QStringLiteral("Save File"));
        QCOMPARE(seen.mode, QFileDialog::AcceptSave);
        QVERIFY(seen.filters.contains(QStringLiteral("Text Files (*.txt)")));
        // The list is saved into another folder by this call, but the dialog began in Documents,
        // as no list had been chosen before.
        QCOMPARE(seen.folder, documents);
        QVERIFY(QFile::exists(listFile));

        // Another kind keeps its own folder.
        seen = run(window.get(), "actionExport_PDF", QString());
        QCOMPARE(seen.title, QStringLiteral("Export PDF"));
        // Saving the list in "lists" must not move the exports: a PDF still begins in Documents.
        // The export is cancelled, so it leaves no folder of its own to remember.
        QCOMPARE(seen.folder, documents);
        seen = run(window.get(), "actionOpen_List", listFile);
        QCOMPARE(seen.title, QStringLiteral("Open File"));
        QCOMPARE(seen.mode, QFileDialog::AcceptOpen);
        // Open begins where the list was saved, so saving and opening lists share one remembered
        // folder.
        QCOMPARE(seen.folder, QDir(lists).canonicalPath());
        // Save after Open: the list's own file.
        seen = run(window.get(), "actionSave_List", QString());
        QCOMPARE(QFileInfo(seen.offered).canonicalFilePath(),
                 QFileInfo(listFile).canonicalFilePath());

        // The shopping page is an export: it starts where the exports do,
        // and where it is saved the next export starts.
        const QString pages = dir.filePath(QStringLiteral("pages"));
        QVERIFY(QDir().mkpath(pages));
        const QString pageFile = QDir(pages).filePath(QStringLiteral("trip.html"));
        seen = run(window.get(), "actionExport_Shopping_Page", pageFile);
        QCOMPARE(seen.title, QStringLiteral("Export Shopping Page"));
        QCOMPARE(seen.mode, QFileDialog::AcceptSave);
        QVERIFY(seen.filters.contains(QStringLiteral("Web Pages (*.html)")));
        QCOMPARE(seen.folder, documents);
        QVERIFY(QFile::exists(pageFile));
        seen = run(window.get(), "actionExport_PDF", QString());
        // The PDF dialog now starts in "pages", where the shopping page was saved, though it began
        // in Documents before. The exports share one folder, apart from the one for lists.
        QCOMPARE(seen.folder, QDir(pages).canonicalPath());
    }
    // A later run remembers the folder, though no list is named yet.
    auto window = makeWindow();
    const Seen seen = run(window.get(), "actionOpen_List", QString());
    // The folder comes from the settings here, as this window has opened or saved nothing so far.
    QCOMPARE(seen.folder, QDir(lists).canonicalPath());
    QVERIFY(QDir::setCurrent(previous));
}

// A named pipe would hang the window in open(), a device never ends: only a
// regular file is opened, from Open List and from Open Recent.
void TestMainWindow::openRefusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("recent");
    // Two ways to open and three kinds of path give six rows, each named after both, such as "pipe
    // from Open List".
    for (const bool recent : {false, true}) {
        const char *from = recent ? " from Open Recent" : " from Open List";
        for (const char *kind : {"pipe", "folder", "device"})
            QTest::newRow(qPrintable(QLatin1String(kind) + QLatin1String(from))) << kind << recent;
    }
}

void TestMainWindow::openRefusesWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, recent);
    QString path = QDir(env->path()).filePath(kind + QStringLiteral(".txt"));
    // A row before this one may have left a file, a pipe or a folder under the same name. QFile
    // removes the first two and not a folder, so both calls are needed.
    QFile::remove(path);
    QDir(path).removeRecursively();
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else
        path = QStringLiteral("/dev/zero");

    // The path is put in the recent list for either way of opening; the rows for Open List simply
    // do not use the entry.
    QSettings().setValue(QStringLiteral("list/recent"), QStringList{path});
    auto window = makeWindow();
    selectItem(window.get(), QStringLiteral("Pepsi"));
    click(window.get(), "btnAdd");
    auto *stack = window->findChild<QUndoStack *>();
    // The number of steps after the Add, so that a refused file can be shown to have left no step.
    const int steps = stack->count();
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    if (recent) {
        window->findChild<QMenu *>(QStringLiteral("menuOpen_Recent"))->actions().at(0)->trigger();
    } else {
        FileDialog::setNextFileName(path);
        window->findChild<QAction *>(QStringLiteral("actionOpen_List"))->trigger();
    }
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().icon, QMessageBox::Warning);
    QVERIFY2(boxes.first().text.contains(QDir::toNativeSeparators(path)),
             qPrintable(boxes.first().text));
    // A folder gets a reason of its own, while a pipe and a device share the wording for anything
    // else that is not a regular file.
    const QString why = kind == QLatin1String("folder") ? QStringLiteral("folder")
                                                        : QStringLiteral("not a regular file");
    QVERIFY2(boxes.first().text.contains(why), qPrintable(boxes.first().text));
    QVERIFY(page(window.get()).contains(QStringLiteral("Pepsi(1)")));
    QVERIFY(window->windowTitle() == QStringLiteral("Larderbox"));
    // With the list, the title and the undo stack all unchanged, the refusal has come before any
    // part of a load was carried out.
    QCOMPARE(stack->count(), steps);
    if (kind == QLatin1String("pipe"))
        QVERIFY(QFile::remove(path));
}

// Files written before ticks existed may end a coupon flag with blanks; they
// load as they always did.
void TestMainWindow::listFilesWithBlanksAfterTheFlagOpen_data()
{
    // The bytes are given exactly, as blanks, tabs and line ends are what is tested. The flag is
    // the second text line of an entry, and after it may come a word for the tick.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain, a blank") << QByteArray("1\n0 \nApples\n2\n") << "Apples(2)";
    QTest::newRow("coupon, blanks") << QByteArray("1\n1  \nApples\n2\n") << "Apples";
    QTest::newRow("a tab and a Windows line end")
        << QByteArray("1\n0 \t\r\nApples\r\n2\r\n") << "Apples(2)";
    // The flag, the word "bought" and a blank stand on one line, so the blank has to be dropped
    // without losing the tick before it.
    QTest::newRow("a tick, then a blank") << QByteArray("1\n0 bought \nApples\n2\n") << "Apples";
}

void TestMainWindow::listFilesWithBlanksAfterTheFlagOpen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString path = QDir(env->path()).filePath(QStringLiteral("old.txt"));
    QVERIFY(writeListFile(path, bytes));
    auto window = makeWindow();
    FileDialog::setNextFileName(path);
    // Answered should a refusal come, so it fails the test rather than waits.
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    window->findChild<QAction *>(QStringLiteral("actionOpen_List"))->trigger();
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    PlainMessageBox::clearAnswers();
    // value(0) gives an empty record when no box came, so the message can be built without asking
    // first. If there was a refusal, its text appears in the log.
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));
    QVERIFY2(page(window.get()).contains(shown), qPrintable(page(window.get())));
    // The title names the file, which shows that the load went through and not merely that nobody
    // complained.
    QCOMPARE(window->windowTitle(), QStringLiteral("old.txt[*] - Larderbox"));
}

// The kept list of an older version, with a blank after a flag: read at the
// start, not moved aside.
void TestMainWindow::keptListWithBlanksAfterTheFlagIsKept()
{
    {
        // The first start makes the database and the data folder.
        auto window = makeWindow();
    }
    // The folder exists because the window above has been made and destroyed. It is gone by now,
    // so it can no longer write its own list over the file put here.
    const QDir data = QFileInfo(databasePath()).dir();
    const QString kept = data.filePath(QStringLiteral("Current list.txt"));
    QVERIFY(writeListFile(kept, "1\n0 \nApples\n2\n2\n1 \nOranges\n1\n"));
    // Answered should the start report the list moved aside, so it fails
    // the test rather than waits.
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    auto window = makeWindow();
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    PlainMessageBox::clearAnswers();
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));
    QVERIFY2(page(window.get()).contains(QStringLiteral("Apples(2)")),
             qPrintable(page(window.get())));
    QVERIFY(page(window.get()).contains(QStringLiteral("Oranges")));
    // One file may match. A copy put aside under a name that starts the same would be a second
    // entry, even if no box told of it.
    QCOMPARE(data.entryList({QStringLiteral("Current list*")}, QDir::Files),
             QStringList{QStringLiteral("Current list.txt")});
}

void TestMainWindow::storeRememberedAcrossWindows()
{
    {
        auto window = makeWindow();
        // Both stores are added after the window has read its stores, so the choice is first
        // offered to the window in the next block.
        DatabaseManager db(databasePath());
        QVERIFY(db.addStore(QStringLiteral("Aldi")));
        QVERIFY(db.addStore(QStringLiteral("Zed")));
    }
    {
        auto window = makeWindow();
        auto *combo = window->findChild<QComboBox *>(QStringLiteral("comboBoxStore"));
        QCOMPARE(combo->currentText(), QStringLiteral("Aldi")); // the first, as before
        // Chosen as a user chooses: with the keyboard in the box.
        combo->setFocus();
        // The End key goes to the last entry. The names are sorted as Aldi, Kroger, Zed, so this
        // chooses Zed, which is not what a start without a remembered store would show.
        QTest::keyClick(combo, Qt::Key_End);
        QCOMPARE(combo->currentText(), QStringLiteral("Zed"));
    }
    {
        auto window = makeWindow();
        auto *combo = window->findChild<QComboBox *>(QStringLiteral("comboBoxStore"));
        QCOMPARE(combo->currentText(), QStringLiteral("Zed"));
        // The heading is checked along with the box, since the page must be drawn for the
        // remembered store from the start.
        QVERIFY2(page(window.get()).startsWith(QStringLiteral("Grocery list for Zed on ")),
                 qPrintable(page(window.get())));
    }
    // Gone since: the first store again.
    QVERIFY(DatabaseManager(databasePath()).deleteStore(QStringLiteral("Zed")));
    // The remembered name now points to no store. The window must fall back to the first one and
    // not start with an empty box.
    auto window = makeWindow();
    QCOMPARE(window->findChild<QComboBox *>(QStringLiteral("comboBoxStore"))->currentText(),
             QStringLiteral("Aldi"));
    QVERIFY(page(window.get()).startsWith(QStringLiteral("Grocery list for Aldi on ")));
}

void TestMainWindow::splitterKeptWithGeometry()
{
    QList<int> sizes;
    {
        auto window = makeWindow();
        auto *splitter = window->findChild<QSplitter *>(QStringLiteral("splitter"));
        const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
        // A third to the left and the rest to the right: a total of 900 would become 300 and 600.
        // Taking the rest from the total avoids losing a pixel in the division.
        splitter->setSizes({total / 3, total - total / 3});
        // The sizes are read back, because the splitter may adjust what it is given to the
        // smallest sizes of its two sides.
        sizes = splitter->sizes();
        window->close();
    }
    auto window = makeWindow();
    QTRY_COMPARE(window->findChild<QSplitter *>(QStringLiteral("splitter"))->sizes(), sizes);
}

void TestMainWindow::storeBoxGrowsWithItsNames()
{
    auto window = makeWindow();
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("comboBoxStore"));
    // Longer than "Kroger", the name it opened with, and shorter than the room.
    const QString name = QStringLiteral("Corner Market Downtown");
    // Room for it on the page's side.
    window->resize(1100, 550);
    // The new width arrives through the event loop. The splitter sizes below are worked out from
    // the total, so they must not be read too early.
    QTRY_COMPARE(window->width(), 1100);
    auto *splitter = window->findChild<QSplitter *>(QStringLiteral("splitter"));
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    splitter->setSizes({total - 520, 520});
    QTRY_COMPARE(splitter->sizes().value(1), 520);
    const int before = combo->width();
    // The starting point must be too narrow for the name, or the check at the end would pass
    // without any growth.
    QVERIFY(before < combo->fontMetrics().horizontalAdvance(name));
    auto answered = answerModal<QDialog>([&](QDialog *dialog) {
        QVERIFY(DatabaseManager(databasePath()).addStore(name));
        // Ending the dialog is what makes the window read the stores again, and the box then has
        // to make room for the longer name.
        endDialog(dialog, Ending::CloseButton);
    });
    window->findChild<QAction *>(QStringLiteral("actionManage_Stores"))->trigger();
    QTRY_VERIFY(*answered);
    // The layout is redone later through the event loop, hence the wait. On failure the log shows
    // the width reached and the width before.
    QTRY_VERIFY2(combo->width() >= combo->fontMetrics().horizontalAdvance(name),
                 qPrintable(QString::number(combo->width()) + " " + QString::number(before)));
}

void TestMainWindow::emptyListShowsHint()
{
    auto window = makeWindow();
    auto *browser = window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));
    // The hint is kept for two later comparisons: it must disappear with the first item and come
    // back in the same words.
    const QString hint = browser->hint();
    QVERIFY2(hint.contains(QStringLiteral("find field")) && hint.contains(QStringLiteral("Return")),
             qPrintable(hint));
    // Drawn on the page, but no part of what prints or exports.
    QVERIFY(!browser->document()->toPlainText().contains(hint));
    // The hint is painted on the viewport and is not in the document, so it can be seen only in a
    // picture. One is taken with it and one without, and they must differ.
    const QImage withHint = browser->viewport()->grab().toImage();
    browser->setHint(QString());
    const QImage without = browser->viewport()->grab().toImage();
    QVERIFY(withHint != without);
    // Puts the hint back, so the window is again in the state it set up itself before an item is
    // added.
    browser->setHint(hint);

    selectItem(window.get(), QStringLiteral("Apples"));
    click(window.get(), "btnAdd");
    QCOMPARE(browser->hint(), QString());
    // Back when the list is empty again.
    window->findChild<QAction *>(QStringLiteral("actionUndo"))->trigger();
    QCOMPARE(browser->hint(), hint);
}

void TestMainWindow::aboutBoxClosesWithButton()
{
    auto window = makeWindow();
    // Stays false if a check in the lambda fails and returns early, so the check at the end
    // catches that as well as a button that does not close the box.
    bool closed = false;
    auto answered = answerModal<AboutDialog>([&](AboutDialog *dialog) {
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QPushButton *close = buttons->button(QDialogButtonBox::Close);
        QVERIFY(close);
        // The box has a fixed height, so a button laid out below its edge could not be reached.
        // The button's lower border must lie inside.
        QVERIFY(close->geometry().bottom() < dialog->height());
        QTest::mouseClick(close, Qt::LeftButton);
        // Read right after the click, while still in the lambda, so it is the button that closed
        // the box and nothing that ran later.
        closed = !dialog->isVisible();
    });
    window->findChild<QAction *>(QStringLiteral("actionAbout"))->trigger();
    QTRY_VERIFY(*answered);
    QVERIFY(closed);
}

// Supplies main() with a QApplication, which has to exist before any of the windows above is made.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
