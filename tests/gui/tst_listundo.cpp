// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/listkeeper.h"
#include "core/storage/databasemanager.h"
#include "gui/catalogue/edititemdialog.h"
#include "gui/catalogue/manageitemsdialog.h"
#include "gui/mainwindow/lbitemtreewidget.h"
#include "gui/mainwindow/lbtextbrowser.h"
#include "gui/mainwindow/mainwindow.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

#include <memory>

// Undo and redo of every change of the shopping list, and the window title
// that follows the list file.
class TestListUndo : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the rest. If a check in it fails, no test function runs
    // at all, so the tests below can count on the sandbox and the program names being in place.
    void initTestCase();
    // Runs before each test function and, for a function with a _data slot, before each of its
    // rows, so a row never sees the list or database that the row before it left behind.
    void init();
    void cleanup();

    // Qt Test pairs a slot ending in _data with the slot of the same name without the ending. The
    // rows are built first, then the test runs once per row and reads it with QFETCH, so column
    // names and types must agree on both sides.
    void everyListChangeIsOneStep_data();
    void everyListChangeIsOneStep();
    void clicksThatChangeNothingAreNoStep_data();
    void clicksThatChangeNothingAreNoStep();
    void menusAndShortcuts();
    void titleFollowsListFile();
    void deletedItemLeavesTheList();
    void undoneDeleteNeverLendsItsLines();

private:
    // The helpers take a plain pointer and do not own the window. The test function holds it in
    // the unique_ptr returned here, so the window is gone before cleanup() runs.
    std::unique_ptr<MainWindow> makeWindow();
    void selectItem(MainWindow *window, const QString &name);
    void click(MainWindow *window, const char *buttonName);
    void clickLine(MainWindow *window, const QString &line);
    void chooseInFileDialog(MainWindow *window, const char *buttonName, const QString &path);
    QByteArray keptList(MainWindow *window);
    QString dataDirectory() const;
    QAction *action(MainWindow *window, const char *name);

    // Made in initTestCase() and kept as a member so that it outlives every window and database
    // opened by the tests; a local there would end before the first test starts.
    std::unique_ptr<IsolatedEnvironment> env;
};

namespace {

// In an open Manage Items dialog: deletes the item, answering Yes.
void deleteInDialog(ManageItemsDialog *dialog, const QString &name)
{
    // The question box is asked inside the mouse click and blocks it, so the answer has to be
    // queued before the click. takeOneBox() afterwards hands over the record of the box, which
    // shows that the dialog really asked before it deleted.
    auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    // The match is exact and not recursive, so it looks at the top-level rows of the dialog's
    // tree. Exactly one row must carry the name; with none or two, the delete below would have no
    // certain target.
    const auto rows = tree->findItems(name, Qt::MatchExactly, 0);
    QCOMPARE(rows.size(), 1);
    tree->setCurrentItem(rows.first());
    PlainMessageBox::setNextAnswer(QMessageBox::Yes);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonDelete")),
                      Qt::LeftButton);
    const PlainMessageBox::Answered asked = takeOneBox();
    QCOMPARE(asked.icon, QMessageBox::Question);
    QCOMPARE(asked.title, QStringLiteral("Delete Item"));
}

// In an open Manage Items dialog: adds an item of that name.
void addInDialog(ManageItemsDialog *dialog, const QString &name)
{
    // The answer is arranged before the button is pressed, because the Add click opens a modal
    // dialog and does not return while that dialog is up. The lambda does the typing and ends the
    // dialog with OK, and the returned flag tells that it ran.
    auto added = answerModal<EditItemDialog>([&](EditItemDialog *edit) {
        auto *field = edit->findChild<QLineEdit *>(QStringLiteral("lineEditName"));
        field->clear();
        QTest::keyClicks(field, name);
        // A new item has no category until one is chosen.
        edit->findChild<QComboBox *>(QStringLiteral("comboBoxCategories"))->setCurrentIndex(0);
        endDialog(edit, Ending::OkButton);
    });
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonAdd")),
                      Qt::LeftButton);
    // Without this wait a dialog that never opened would pass unnoticed, and the failure would
    // show up later as a missing row in the item tree.
    QTRY_VERIFY(*added);
}

// Ends the dialog the way a user does, which lets the window's action handler go on. Call it last
// in an answerModal() lambda, after the reads and changes that need the dialog open.
void closeDialog(ManageItemsDialog *dialog)
{
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose")),
                      Qt::LeftButton);
}

} // namespace

void TestListUndo::initTestCase()
{
    // The organisation and application names are part of the path that QStandardPaths gives for
    // AppDataLocation. They must be set before init() first calls dataDirectory(), or tests and
    // window would look in a folder of another name.
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
}

void TestListUndo::init()
{
    // The whole folder goes, database and kept list alike, and is made again at once because the
    // database file below needs an existing folder. createTables() also fills in the sample items
    // (Apples, Oranges, Pepsi, Crazy Hat) that the tests select by name.
    QDir(dataDirectory()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDirectory()));
    DatabaseManager db(QDir(dataDirectory()).filePath(QStringLiteral("Larderbox.db")));
    db.createTables();
    // A second store gives the "another store" row something to switch to. By name it comes after
    // the sample store Kroger, so the window still opens with Kroger chosen.
    QVERIFY(db.addStore(QStringLiteral("Zed")));
}

void TestListUndo::cleanup()
{
    // Dialogs still open are dealt with first, then the queued answers are checked. The queues are
    // static, so an answer nobody took would otherwise be given to the first box of the next test
    // and hide what that test wants to see.
    closeLeftoverModals();
    checkNoAnswerLeft();
}

QString TestListUndo::dataDirectory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

std::unique_ptr<MainWindow> TestListUndo::makeWindow()
{
    // The window is shown because the helpers click at real positions in the item tree and on the
    // page, and these need a laid-out widget. It opens the database that init() has just written.
    auto window = std::make_unique<MainWindow>();
    window->show();
    return window;
}

QAction *TestListUndo::action(MainWindow *window, const char *name)
{
    // Qt Test's QVERIFY returns without a value and so cannot stand in a function that returns a
    // pointer. A wrong name is therefore written to the log, and the caller gets null.
    auto *found = window->findChild<QAction *>(QLatin1String(name));
    if (!found)
        qWarning("no action %s", name);
    return found;
}

void TestListUndo::selectItem(MainWindow *window, const QString &name)
{
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    // Items are child rows of their category, hence the recursive search. Category rows match as
    // well, which clicksThatChangeNothingAreNoStep() uses to select "Produce".
    const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    QTreeWidgetItem *row = found.first();
    if (row->parent())
        row->parent()->setExpanded(true);
    // A row under a collapsed category, or one scrolled out of view, has no usable rectangle to
    // click. The parent is expanded and the row scrolled to before its centre is asked for, and
    // the last check proves that the click landed on it.
    tree->scrollToItem(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
    QCOMPARE(tree->currentItem(), row);
}

void TestListUndo::click(MainWindow *window, const char *buttonName)
{
    auto *button = window->findChild<QPushButton *>(QLatin1String(buttonName));
    QVERIFY2(button, buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestListUndo::clickLine(MainWindow *window, const QString &line)
{
    auto *browser = window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));
    // Looks the text up in the rendered document and clicks one character into the match. For
    // "Apples(2)" the cursor ends up between the A and the first p, inside the line's text rather
    // than on its edge, and cursorRect() turns that into viewport coordinates.
    QTextCursor cursor = browser->document()->find(line);
    QVERIFY2(!cursor.isNull(), qPrintable(line));
    cursor.setPosition(cursor.selectionStart() + 1);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {},
                      browser->cursorRect(cursor).center());
}

void TestListUndo::chooseInFileDialog(MainWindow *window, const char *buttonName,
                                      const QString &path)
{
    // The path is queued first because the click asks for a file name before it returns. A count
    // of zero afterwards proves that the button did ask and took this path, so a button that does
    // nothing cannot pass.
    FileDialog::setNextFileName(path);
    click(window, buttonName);
    QCOMPARE(FileDialog::pendingFileNames(), 0);
}

// The list exactly as it stands, lines in order, as the kept file holds it.
QByteArray TestListUndo::keptList(MainWindow *window)
{
    auto *keeper = window->findChild<ListKeeper *>();
    // Flushing writes out changes that are still waiting, so the file can be read straight after a
    // click. The failure text differs from an empty array on purpose: an empty array stands for an
    // empty list here.
    if (!keeper || !keeper->flush())
        return QByteArray("(not kept)");
    QFile file(ListKeeper::keptListPath(dataDirectory()));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray(); // nothing written yet: an empty list
    return file.readAll();
}

void TestListUndo::everyListChangeIsOneStep_data()
{
    // The second column is the name of the step as the Undo and Redo actions show it after their
    // own word. "Add Oranges" is thus expected as "&Undo Add Oranges" and, once undone, as "&Redo
    // Add Oranges".
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("step");

    QTest::newRow("Add") << "add"
                         << "Add Oranges";
    QTest::newRow("Add W/ Coupon") << "couponAdd"
                                   << "Add Apples with Coupon";
    QTest::newRow("Remove") << "remove"
                            << "Remove Apples";
    // Oranges has a single coupon unit, so this takes the whole line away. Undo then has to put it
    // back between Apples and Pepsi and not at the end, which the comparison of the kept bytes
    // would show.
    QTest::newRow("Rem W/ Coupon, last unit") << "couponRemove"
                                              << "Remove Oranges with Coupon";
    QTest::newRow("double-click") << "doubleClick"
                                  << "Add Pepsi";
    QTest::newRow("right double-click") << "rightDoubleClick"
                                        << "Add Pepsi with Coupon";
    // A left click on a line of the page takes one unit off it, so the step has the same name as
    // one made with the Remove button.
    QTest::newRow("click on a page line") << "pageClick"
                                          << "Remove Apples";
    QTest::newRow("Load") << "load"
                          << "Load other.txt";
    QTest::newRow("New List") << "newList"
                              << "New List";
    QTest::newRow("Return in the find field") << "findReturn"
                                              << "Add Pepsi";
    QTest::newRow("Shift+Return in the find field") << "findShiftReturn"
                                                    << "Add Crazy Hat with Coupon";
}

void TestListUndo::everyListChangeIsOneStep()
{
    // Each row starts from the same three lines, makes one change, and then goes through undo,
    // redo and undo again. The list is compared byte by byte through keptList(), so a wrong count,
    // a lost coupon flag or a changed order fails.
    QFETCH(QString, change);
    QFETCH(QString, step);

    const QString otherList = QDir(env->path()).filePath(QStringLiteral("other.txt"));
    {
        QFile file(otherList);
        // The file to load holds one line: item 4, no coupon, Crazy Hat, 3 units. Crazy Hat is not
        // on the starting list, so finding it on the page after the last undo would mean that the
        // Load was not taken back.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("4\n0\nCrazy Hat\n3\n");
    }

    auto window = makeWindow();
    auto *w = window.get();
    // Apples 2, Oranges 1 with coupon, Pepsi 1: the coupon line sits between
    // two others, so a lost or moved line shows.
    selectItem(w, QStringLiteral("Apples"));
    click(w, "btnAdd");
    click(w, "btnAdd");
    selectItem(w, QStringLiteral("Oranges"));
    click(w, "btnCouponAdd");
    selectItem(w, QStringLiteral("Pepsi"));
    click(w, "btnAdd");
    const QByteArray before = keptList(w);
    // Each list line is written as four text lines: item id, coupon flag, name and count. Apples
    // is 1, 0, "Apples", 2, and the coupon line for Oranges is 2, 1, "Oranges", 1.
    QCOMPARE(before, QByteArray("1\n0\nApples\n2\n2\n1\nOranges\n1\n3\n0\nPepsi\n1\n"));

    auto *stack = window->findChild<QUndoStack *>();
    QVERIFY(stack);
    // The four clicks above are steps of their own. Counting from here makes the check below about
    // the one change under test, whatever the preparation left on the stack.
    const int stepsBefore = stack->count();
    auto *tree = w->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    auto *find = w->findChild<QLineEdit *>(QStringLiteral("lineEditFind"));

    if (change == QLatin1String("add")) {
        selectItem(w, QStringLiteral("Oranges"));
        click(w, "btnAdd");
    } else if (change == QLatin1String("couponAdd")) {
        selectItem(w, QStringLiteral("Apples"));
        click(w, "btnCouponAdd");
    } else if (change == QLatin1String("remove")) {
        selectItem(w, QStringLiteral("Apples"));
        click(w, "btnRem");
    } else if (change == QLatin1String("couponRemove")) {
        selectItem(w, QStringLiteral("Oranges"));
        click(w, "btnCouponRem");
    } else if (change == QLatin1String("doubleClick") ||
               change == QLatin1String("rightDoubleClick")) {
        const Qt::MouseButton button =
            change == QLatin1String("doubleClick") ? Qt::LeftButton : Qt::RightButton;
        selectItem(w, QStringLiteral("Pepsi"));
        const QTreeWidgetItem *row = tree->currentItem();
        const QPoint centre = tree->visualItemRect(row).center();
        // A real double-click begins with an ordinary click, so both are sent. If that first click
        // changed the list as well, the stack would grow by two and the count below would not
        // match.
        QTest::mouseClick(tree->viewport(), button, {}, centre);
        QTest::mouseDClick(tree->viewport(), button, {}, centre);
    } else if (change == QLatin1String("pageClick")) {
        clickLine(w, QStringLiteral("Apples(2)"));
    } else if (change == QLatin1String("load")) {
        chooseInFileDialog(w, "pushButtonLoad", otherList);
    } else if (change == QLatin1String("newList")) {
        action(w, "actionNew_List")->trigger();
    } else if (change == QLatin1String("findReturn")) {
        QTest::keyClicks(find, QStringLiteral("pep"));
        QTest::keyClick(find, Qt::Key_Return);
    } else if (change == QLatin1String("findShiftReturn")) {
        QTest::keyClicks(find, QStringLiteral("crazy"));
        QTest::keyClick(find, Qt::Key_Return, Qt::ShiftModifier);
    }
    // Waits with the event loop running, because a change may be applied only after the click or
    // key press has returned. Exactly one more step is wanted: two would make the user undo twice
    // for one action.
    QTRY_COMPARE(stack->count(), stepsBefore + 1);
    const QByteArray after = keptList(w);
    QVERIFY(after != before);

    QAction *undo = action(w, "actionUndo");
    QAction *redo = action(w, "actionRedo");
    // The ampersand marks the menu mnemonic and is part of the action's text, so it belongs in the
    // expected string.
    QCOMPARE(undo->text(), QStringLiteral("&Undo ") + step);
    undo->trigger();
    QCOMPARE(keptList(w), before);
    QCOMPARE(redo->text(), QStringLiteral("&Redo ") + step);
    redo->trigger();
    QCOMPARE(keptList(w), after);

    // The page follows too.
    undo->trigger();
    // The kept file could be right while the window still shows the old state, so the rendered
    // page is read as well. At this point the change has been undone for the second time and the
    // starting list must be visible.
    const QString page =
        w->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"))->toPlainText();
    QVERIFY2(page.contains(QStringLiteral("Apples(2)")) &&
                 page.contains(QStringLiteral("Oranges(1)")) &&
                 page.contains(QStringLiteral("Pepsi(1)")) &&
                 !page.contains(QStringLiteral("Crazy Hat")),
             qPrintable(page));
}

void TestListUndo::clicksThatChangeNothingAreNoStep_data()
{
    // The rows are actions a user can take that leave the list as it is. Each would be a puzzling
    // entry in the Edit menu if it pushed a step, since undoing it would seem to do nothing.
    QTest::addColumn<QString>("change");
    QTest::newRow("Remove, item not on the list") << "remove";
    QTest::newRow("Rem W/ Coupon, no coupon line") << "couponRemove";
    QTest::newRow("Add on a category row") << "categoryAdd";
    QTest::newRow("another store") << "store";
    QTest::newRow("New List on an empty list") << "newListEmpty";
}

void TestListUndo::clicksThatChangeNothingAreNoStep()
{
    QFETCH(QString, change);

    auto window = makeWindow();
    auto *w = window.get();
    auto *stack = window->findChild<QUndoStack *>();
    QVERIFY(stack);
    // This row needs an empty list and an empty stack, so it is finished before the Add below.
    // With nothing to clear, New List must leave Undo disabled.
    if (change == QLatin1String("newListEmpty")) {
        action(w, "actionNew_List")->trigger();
        QCOMPARE(stack->count(), 0);
        QVERIFY(!action(w, "actionUndo")->isEnabled());
        return;
    }

    selectItem(w, QStringLiteral("Apples"));
    click(w, "btnAdd");
    // One real step is put on the stack first. A useless step would then show in two ways: the
    // count would become 2, and the Undo text would no longer name "Add Apples".
    QCOMPARE(stack->count(), 1);
    const QByteArray before = keptList(w);

    if (change == QLatin1String("remove")) {
        selectItem(w, QStringLiteral("Pepsi"));
        click(w, "btnRem");
    } else if (change == QLatin1String("couponRemove")) {
        // Apples is still selected and is on the list as a plain line only, so there is no coupon
        // unit to take away.
        click(w, "btnCouponRem");
    } else if (change == QLatin1String("categoryAdd")) {
        selectItem(w, QStringLiteral("Produce"));
        click(w, "btnAdd");
    } else if (change == QLatin1String("store")) {
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("comboBoxStore"));
        const int other = combo->findText(QStringLiteral("Zed"));
        // Checks that the box really moves to another store; choosing the current one again would
        // prove nothing. The heading is read afterwards to show that the switch took effect, and
        // the kept list, which holds no store, must stay the same.
        QVERIFY(other >= 0 && other != combo->currentIndex());
        combo->setCurrentIndex(other);
        QVERIFY(w->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Grocery list for Zed")));
    }
    QCOMPARE(stack->count(), 1);
    QCOMPARE(action(w, "actionUndo")->text(), QStringLiteral("&Undo Add Apples"));
    QCOMPARE(keptList(w), before);
}

void TestListUndo::menusAndShortcuts()
{
    auto window = makeWindow();
    auto *w = window.get();
    auto *menuEdit = w->findChild<QMenu *>(QStringLiteral("menuEdit"));
    auto *menuFile = w->findChild<QMenu *>(QStringLiteral("menuFile"));
    QVERIFY(menuEdit->actions().contains(action(w, "actionUndo")));
    QVERIFY(menuEdit->actions().contains(action(w, "actionRedo")));
    QVERIFY(menuFile->actions().contains(action(w, "actionNew_List")));
    // Quit stays last in the File menu.
    QCOMPARE(menuFile->actions().constLast()->objectName(), QStringLiteral("actionQuit"));
    QCOMPARE(action(w, "actionNew_List")->text(), QStringLiteral("&New List"));

    // The expected keys come from QKeySequence's standard keys, so the comparison follows the
    // platform the test runs on instead of one fixed set.
    QCOMPARE(action(w, "actionUndo")->shortcut(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(action(w, "actionRedo")->shortcut(), QKeySequence(QKeySequence::Redo));
    QCOMPARE(action(w, "actionNew_List")->shortcut(), QKeySequence(QKeySequence::New));
    QVERIFY(!action(w, "actionUndo")->isEnabled());

    // The keys themselves, as a user presses them.
    w->activateWindow();
    // Shortcuts reach a window only while it is active. Without this wait the first key presses
    // could be lost and the list would seem not to react.
    QVERIFY(QTest::qWaitForWindowActive(w));
    selectItem(w, QStringLiteral("Apples"));
    click(w, "btnAdd");
    const QByteArray one = keptList(w);
    // Takes the first key combination that the platform assigns to a standard key and sends it to
    // the window, so the path through the shortcut is tested and not just the action.
    auto press = [&](QKeySequence::StandardKey key) {
        const QKeyCombination combination = QKeySequence(key)[0];
        QTest::keyClick(w, combination.key(), combination.keyboardModifiers());
    };
    press(QKeySequence::New);
    // The list goes from Apples to empty with New, back to Apples with Undo, to empty with the
    // second Undo, which takes back the Add itself, and to Apples again with Redo. An empty list
    // reads back as an empty array whether the file is empty or absent.
    QCOMPARE(keptList(w), QByteArray());
    press(QKeySequence::Undo);
    QCOMPARE(keptList(w), one);
    press(QKeySequence::Undo);
    QCOMPARE(keptList(w), QByteArray());
    press(QKeySequence::Redo);
    QCOMPARE(keptList(w), one);

    // From the find field too, where a line edit would take the keys for
    // its own text.
    auto *find = w->findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
    QTest::keyClicks(find, QStringLiteral("pep"));
    QTest::keyClick(find, Qt::Key_Return);
    const QByteArray two = keptList(w);
    QVERIFY(two.contains("Pepsi"));
    auto pressInFind = [&](QKeySequence::StandardKey key) {
        const QKeyCombination combination = QKeySequence(key)[0];
        QTest::keyClick(find, combination.key(), combination.keyboardModifiers());
    };
    pressInFind(QKeySequence::Undo);
    QCOMPARE(keptList(w), one);
    // The typed text must survive: had the line edit handled the key itself, "pep" would have
    // changed and the list would still hold Pepsi.
    QCOMPARE(find->text(), QStringLiteral("pep"));
    pressInFind(QKeySequence::Redo);
    QCOMPARE(keptList(w), two);
}

void TestListUndo::titleFollowsListFile()
{
    const QString weekly = QDir(env->path()).filePath(QStringLiteral("Weekly staples.txt"));
    // A file left by an earlier run would make the existence check after Save pass without
    // anything having been written.
    QFile::remove(weekly);
    auto window = makeWindow();
    auto *w = window.get();
    QCOMPARE(w->windowTitle(), QStringLiteral("Larderbox"));

    // No file yet: the title stays plain whatever the list does.
    selectItem(w, QStringLiteral("Apples"));
    click(w, "btnAdd");
    QCOMPARE(w->windowTitle(), QStringLiteral("Larderbox"));
    QVERIFY(!w->isWindowModified());

    chooseInFileDialog(w, "pushButtonSave", weekly);
    QVERIFY(QFile::exists(weekly));
    QCOMPARE(w->windowFilePath(), QFileInfo(weekly).absoluteFilePath());
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as set, and Qt
    // shows or hides the mark according to isWindowModified().
    QVERIFY2(w->windowTitle().startsWith(QStringLiteral("Weekly staples.txt[*]")),
             qPrintable(w->windowTitle()));
    QVERIFY(!w->isWindowModified());

    // The saved state is the stack position after the first Add. The second Add leaves it, one
    // undo comes back to it, another goes before it, and a redo returns to it, so the modified
    // flag reads true, false, true, false.
    click(w, "btnAdd");
    QVERIFY(w->isWindowModified());
    action(w, "actionUndo")->trigger(); // back to what the file holds
    QVERIFY(!w->isWindowModified());
    action(w, "actionUndo")->trigger(); // before the save
    QVERIFY(w->isWindowModified());
    action(w, "actionRedo")->trigger();
    QVERIFY(!w->isWindowModified());

    // A change, then Load: the loaded file is what the list now matches.
    selectItem(w, QStringLiteral("Pepsi"));
    click(w, "btnAdd");
    QVERIFY(w->isWindowModified());
    chooseInFileDialog(w, "pushButtonLoad", weekly);
    QVERIFY(!w->isWindowModified());
    // Undoing the Load brings back the list with Pepsi, which differs from the file that the
    // window is still tied to, so the modified flag has to return.
    action(w, "actionUndo")->trigger(); // the Load
    QVERIFY(w->isWindowModified());
}

// An item deleted in Manage Items takes its lines off the list at once, for
// good, as one step: the next item added may get its id, and must not take
// over its lines ("Crazy Hat(2)" must not come back as "Crazy Hat(3)" when the
// new item is added, nor the new item's add land on the old line).
void TestListUndo::deletedItemLeavesTheList()
{
    auto window = makeWindow();
    selectItem(window.get(), QStringLiteral("Crazy Hat"));
    // Crazy Hat gets two lines, a plain one with 2 units and a coupon one with 1. Deleting the
    // item must take both off, while Pepsi stays to show that other lines are left alone.
    click(window.get(), "btnAdd");
    click(window.get(), "btnAdd");
    click(window.get(), "btnCouponAdd");
    selectItem(window.get(), QStringLiteral("Pepsi"));
    click(window.get(), "btnAdd");
    auto *browser = window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Crazy Hat(2)")));

    // Crazy Hat holds the largest id, which SQLite gives to the next item.
    QString told;
    auto managed = answerModal<ManageItemsDialog>([&](ManageItemsDialog *dialog) {
        deleteInDialog(dialog, QStringLiteral("Crazy Hat"));
        // Told on the window, while the dialog is still open.
        told = window->statusBar()->currentMessage();
        // Milk is added in the same dialog session, right after the delete, so the window has no
        // chance to tidy up between the two when the dialog closes.
        addInDialog(dialog, QStringLiteral("Milk"));
        closeDialog(dialog);
    });
    action(window.get(), "actionManage_Items")->trigger();
    QTRY_VERIFY(*managed);
    QVERIFY2(told.contains(QStringLiteral("\"Crazy Hat\"")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("can no longer be undone")), qPrintable(told));

    QString shown = browser->toPlainText();
    QVERIFY2(!shown.contains(QStringLiteral("Crazy Hat")), qPrintable(shown));
    // Only Pepsi is left. Milk exists in the database, but it is not on the list until someone
    // adds it there.
    QCOMPARE(keptList(window.get()), QByteArray("3\n0\nPepsi\n1\n"));

    selectItem(window.get(), QStringLiteral("Milk"));
    click(window.get(), "btnAdd");
    shown = browser->toPlainText();
    // The count tells whether Milk got a line of its own. Had it landed on the deleted item's
    // line, it would have gone on from the old 2 units instead of starting at 1.
    QVERIFY2(shown.contains(QStringLiteral("Milk(1)")), qPrintable(shown));
    QVERIFY2(!shown.contains(QStringLiteral("Crazy Hat")), qPrintable(shown));

    // The delete cannot be undone, and neither can taking its lines off: the
    // steps before it, which hold those lines, are forgotten with it.
    QAction *undo = action(window.get(), "actionUndo");
    QCOMPARE(undo->text(), QStringLiteral("&Undo Add Milk"));
    undo->trigger();
    QVERIFY(!undo->isEnabled());
    // Triggering a disabled action does nothing in Qt, so this second call must leave the page as
    // it is. It guards against Undo reaching the forgotten steps by another way.
    undo->trigger();
    shown = browser->toPlainText();
    QVERIFY2(!shown.contains(QStringLiteral("Crazy Hat")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Pepsi(1)")), qPrintable(shown));
}

// The macro supplies main() and makes the QApplication before the test object, which the widgets
// created in the slots depend on.
QTEST_MAIN(TestListUndo)
// Undo cannot bring a deleted item's lines back, and its id is free again:
// the next new item takes it, and must get a line of its own name.
void TestListUndo::undoneDeleteNeverLendsItsLines()
{
    auto window = makeWindow();
    selectItem(window.get(), QStringLiteral("Crazy Hat"));
    click(window.get(), "btnAdd");
    auto *browser = window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));

    auto managed = answerModal<ManageItemsDialog>([&](ManageItemsDialog *dialog) {
        // Here the dialog only deletes and is closed again, so the undo is tried while the freed
        // id belongs to nobody. The test before this one covers the case where the id is taken
        // again at once.
        deleteInDialog(dialog, QStringLiteral("Crazy Hat"));
        closeDialog(dialog);
    });
    action(window.get(), "actionManage_Items")->trigger();
    QTRY_VERIFY(*managed);
    QAction *undo = action(window.get(), "actionUndo");
    // The single Add on the stack belonged to the deleted item, so nothing is left to undo.
    QVERIFY(!undo->isEnabled());
    undo->trigger();
    QVERIFY(!browser->toPlainText().contains(QStringLiteral("Crazy Hat")));

    // A new item, made after the undo, takes the deleted one's id.
    auto made = answerModal<ManageItemsDialog>([&](ManageItemsDialog *dialog) {
        // Opening the dialog a second time separates the new item from the delete by a full round
        // through the window, including the attempted undo.
        addInDialog(dialog, QStringLiteral("Milk"));
        closeDialog(dialog);
    });
    action(window.get(), "actionManage_Items")->trigger();
    QTRY_VERIFY(*made);
    selectItem(window.get(), QStringLiteral("Milk"));
    click(window.get(), "btnAdd");
    const QString shown = browser->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("Milk(1)")), qPrintable(shown));
    QVERIFY2(!shown.contains(QStringLiteral("Crazy Hat")), qPrintable(shown));
}

#include "tst_listundo.moc"
