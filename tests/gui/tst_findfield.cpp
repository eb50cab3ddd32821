// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/listkeeper.h"
#include "core/storage/databasemanager.h"
#include "gui/catalogue/edititemdialog.h"
#include "gui/mainwindow/lbitemtreewidget.h"
#include "gui/mainwindow/lbtextbrowser.h"
#include "gui/mainwindow/mainwindow.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUndoStack>
#include <QtTest>

#include <memory>

// The find field above the item tree: filtering as the user types, and its
// keys.
class TestFindField : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formOfTheField();
    void filterShowsMatchingItems_data();
    void filterShowsMatchingItems();
    void emptyFieldRestoresTree();
    void returnAddsCurrentMatch_data();
    void returnAddsCurrentMatch();
    void downAndEscape();
    void noMatchOffersNewItem_data();
    void noMatchOffersNewItem();
    void emptyTreeSaysWhatReturnDoes_data();
    void emptyTreeSaysWhatReturnDoes();
    void refilledTreeStaysFiltered();
    void returnPrefersWholeThenStart_data();
    void returnPrefersWholeThenStart();
    void typedQuantityIsOneStep_data();
    void typedQuantityIsOneStep();
    void pastedNameBecomesOneLine();
    void nameTooLongOrOnlyMarksIsNotOffered_data();
    void nameTooLongOrOnlyMarksIsNotOffered();

private:
    std::unique_ptr<MainWindow> makeWindow();
    QLineEdit *field(MainWindow *window) const;
    LBItemTreeWidget *tree(MainWindow *window) const;
    QStringList shownItems(MainWindow *window) const;
    QStringList shownCategories(MainWindow *window, bool *allExpanded) const;
    QByteArray keptList(MainWindow *window) const;
    QString dataDirectory() const;
    QString databasePath() const;

    std::unique_ptr<IsolatedEnvironment> env;
};

// The names are part of AppDataLocation, so they are set before dataDirectory() is first used.
void TestFindField::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
}

// The sample catalogue (Produce: Apples, Oranges; Miscellaneous: Crazy Hat,
// Pepsi) with accented and upper-case names added.
void TestFindField::init()
{
    // Each function and data row starts from the same catalogue. The result is not checked, as
    // there may be nothing to remove yet.
    QDir(dataDirectory()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDirectory()));
    DatabaseManager db(databasePath());
    // The tables have to exist before the categories, and Dairy before the items that are added to
    // it by name.
    db.createTables();
    QVERIFY(db.addCategory(QStringLiteral("Dairy")) > 0);
    // A category without items: it counts among the four of the unfiltered tree and must never
    // show up while a filter is active.
    QVERIFY(db.addCategory(QStringLiteral("Empty")) > 0);
    // The names hold letters outside ASCII, so they are read as UTF-8 explicitly and not as
    // Latin-1, which would garble them.
    for (const char *name : {"Crème fraîche", "Cream", "ÉDAM", "Pineapple yoghurt"})
        QVERIFY(db.addItemToCategory(QString::fromUtf8(name), QStringLiteral("Dairy")) > 0);
}

// Qt Test calls this after a failed test too, which may have returned halfway with a dialog still
// open or an answer unused.
void TestFindField::cleanup()
{
    closeLeftoverModals();
    checkNoAnswerLeft();
}

QString TestFindField::dataDirectory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Has to be the file the window itself opens; otherwise items the tests add here would not appear
// in its tree.
QString TestFindField::databasePath() const
{
    return QDir(dataDirectory()).filePath(QStringLiteral("Larderbox.db"));
}

// The window reads the catalogue that init() wrote, so a test that needs more items adds them
// before calling this. It is shown because isVisible() is false for any child of a hidden window.
// The caller owns it, and it goes when the test returns.
std::unique_ptr<MainWindow> TestFindField::makeWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    return window;
}

// Found by object name, so renaming the widget breaks every test here. A missing field gives null,
// which formOfTheField() checks for; the other tests use the pointer directly.
QLineEdit *TestFindField::field(MainWindow *window) const
{
    return window->findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
}

LBItemTreeWidget *TestFindField::tree(MainWindow *window) const
{
    return window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
}

// Item rows a user can see, in tree order (a row under a collapsed category
// counts: the user can open it).
QStringList TestFindField::shownItems(MainWindow *window) const
{
    QStringList names;
    QTreeWidget *t = tree(window);
    for (int c = 0; c < t->topLevelItemCount(); ++c) {
        QTreeWidgetItem *category = t->topLevelItem(c);
        // isHidden() tells only about the row itself. Children of a hidden category may not be
        // marked hidden, so the category has to be skipped as a whole.
        if (category->isHidden())
            continue;
        for (int i = 0; i < category->childCount(); ++i) {
            if (!category->child(i)->isHidden())
                names << category->child(i)->text(0);
        }
    }
    return names;
}

// Gives the visible categories in tree order. allExpanded must not be null; it starts as true and
// turns false at the first visible category that is closed, so it stays true when no category is
// visible, as for the text "zzz".
QStringList TestFindField::shownCategories(MainWindow *window, bool *allExpanded) const
{
    QStringList names;
    *allExpanded = true;
    QTreeWidget *t = tree(window);
    for (int c = 0; c < t->topLevelItemCount(); ++c) {
        QTreeWidgetItem *category = t->topLevelItem(c);
        if (category->isHidden())
            continue;
        names << category->text(0);
        *allExpanded = *allExpanded && category->isExpanded();
    }
    return names;
}

// Reads the list from disk, after flush() has brought the file up to date. A file that can't be
// opened gives empty bytes, which the tests take as an empty list; a failed flush gives a text of
// its own, so that it can't pass for one. An entry takes four lines: the item's number, 1 or 0 for
// the coupon, the name and the quantity.
QByteArray TestFindField::keptList(MainWindow *window) const
{
    auto *keeper = window->findChild<ListKeeper *>();
    if (!keeper || !keeper->flush())
        return QByteArray("(not kept)");
    QFile file(ListKeeper::keptListPath(dataDirectory()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestFindField::formOfTheField()
{
    auto window = makeWindow();
    QLineEdit *find = field(window.get());
    QVERIFY(find);
    QCOMPARE(find->placeholderText(), QStringLiteral("Find items"));
    QVERIFY(find->isClearButtonEnabled());
    // Above the tree, and first in the tab order.
    QVERIFY(find->geometry().bottom() < tree(window.get())->geometry().top());
    QWidget *next = find->nextInFocusChain();
    // The focus chain also holds widgets that take no focus. It is a ring, so the loop ends at the
    // field itself at the latest, provided the field accepts focus.
    while (next->focusPolicy() == Qt::NoFocus) // the field's clear button
        next = next->nextInFocusChain();
    // QCOMPARE needs both sides to have the same type, hence the cast.
    QCOMPARE(next, static_cast<QWidget *>(tree(window.get())));
    // Compared with the platform's standard key for Find rather than a spelled-out one, as that
    // key may differ between systems.
    QCOMPARE(window->findChild<QAction *>(QStringLiteral("actionFind"))->shortcut(),
             QKeySequence(QKeySequence::Find));
}

void TestFindField::filterShowsMatchingItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    // Compared in tree order, unlike the items, which are sorted first; a row with several
    // categories has to list them as the tree does.
    QTest::addColumn<QStringList>("categories");

    const QString creme = QString::fromUtf8("Crème fraîche");
    const QString edam = QString::fromUtf8("ÉDAM");
    QTest::newRow("plain letters find an accented name")
        << "creme" << QStringList{creme} << QStringList{"Dairy"};
    QTest::newRow("accents and capitals in the text")
        << QString::fromUtf8("CRÈME") << QStringList{creme} << QStringList{"Dairy"};
    QTest::newRow("an accent-less part of an accented word")
        << QString::fromUtf8("fraich") << QStringList{creme} << QStringList{"Dairy"};
    QTest::newRow("lower case finds capitals")
        << "edam" << QStringList{edam} << QStringList{"Dairy"};
    // "apple" sits inside Pineapple and at the start of Apples, so both categories stay visible.
    QTest::newRow("inside a name, across categories")
        << "apple" << QStringList{"Pineapple yoghurt", "Apples"} << QStringList{"Dairy", "Produce"};
    QTest::newRow("several in one category")
        << "cr" << QStringList{"Crème fraîche", "Cream", "Crazy Hat"}
        << QStringList{"Dairy", "Miscellaneous"};
    // The name Pepsi has no blanks, so this row passes only if those around the text are dropped
    // before matching.
    QTest::newRow("blanks around the text")
        << "  pepsi " << QStringList{"Pepsi"} << QStringList{"Miscellaneous"};
    // The text fits the category Produce, but neither Apples nor Oranges contains it, so the
    // category is hidden with its items.
    QTest::newRow("a category's name alone finds nothing")
        << "produce" << QStringList{} << QStringList{};
    QTest::newRow("no match") << "zzz" << QStringList{} << QStringList{};
}

void TestFindField::filterShowsMatchingItems()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QFETCH(QStringList, categories);

    auto window = makeWindow();
    // Sends one key event per character, so the filter passes through each shorter text before the
    // final one.
    QTest::keyClicks(field(window.get()), text);
    QStringList shown = shownItems(window.get());
    // Both lists are sorted, so the data rows need not know the order of items within a category.
    shown.sort();
    items.sort();
    QCOMPARE(shown, items);
    bool allExpanded = false;
    QCOMPARE(shownCategories(window.get(), &allExpanded), categories);
    // shownItems() counts rows under a closed category as well, so the matches being open to view
    // needs a check of its own.
    QVERIFY(allExpanded);
}

void TestFindField::emptyFieldRestoresTree()
{
    auto window = makeWindow();
    QTreeWidget *t = tree(window.get());
    const QStringList all = shownItems(window.get());
    // Four sample items and the four that init() puts in Dairy.
    QCOMPARE(all.size(), 8);
    // Needed only as a target for the call; its value is not looked at here.
    bool allExpanded = true;
    QCOMPARE(shownCategories(window.get(), &allExpanded).size(), 4);
    // The user had opened one category before searching.
    t->findItems(QStringLiteral("Produce"), Qt::MatchExactly).first()->setExpanded(true);

    // "crem" leaves out Cream, whose fourth letter is an a. One Backspace makes it "cre", which
    // fits both names.
    QTest::keyClicks(field(window.get()), QStringLiteral("crem"));
    QCOMPARE(shownItems(window.get()), QStringList{QString::fromUtf8("Crème fraîche")});
    // Each keystroke filters anew, also when the text gets shorter.
    QTest::keyClick(field(window.get()), Qt::Key_Backspace);
    QCOMPARE(shownItems(window.get()).size(), 2); // Cream, Crème fraîche

    field(window.get())->clear(); // the clear button does this
    QCOMPARE(shownItems(window.get()), all);
    QStringList openNow;
    // Filtering opens the categories it shows, Dairy among them. Once the field is empty, Dairy
    // has to be closed again and only Produce open, as before the search.
    for (int c = 0; c < t->topLevelItemCount(); ++c) {
        QVERIFY(!t->topLevelItem(c)->isHidden());
        if (t->topLevelItem(c)->isExpanded())
            openNow << t->topLevelItem(c)->text(0);
    }
    QCOMPARE(openNow, QStringList{"Produce"});
}

void TestFindField::returnAddsCurrentMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("select");
    QTest::addColumn<bool>("shift");
    // Numbers to expect in the first line of an entry: 1 for Apples, 2 for Oranges, 3 for Pepsi
    // and 4 for Crazy Hat.
    QTest::addColumn<QByteArray>("list");

    QTest::newRow("first shown") << "or" << QString() << false << QByteArray("2\n0\nOranges\n1\n");
    QTest::newRow("Shift: with coupon")
        << "pep" << QString() << true << QByteArray("3\n1\nPepsi\n1\n");
    // "p" also fits Pineapple yoghurt, which stands earlier in the tree under Dairy; the selected
    // Pepsi still wins because it stays visible.
    QTest::newRow("the selected row before the first")
        << "p"
        << "Pepsi" << false << QByteArray("3\n0\nPepsi\n1\n");
    // "apples" hides the selected Pepsi, so Return has to fall back to a visible row instead of
    // adding something the user can't see.
    QTest::newRow("a selected row filtered out is not used")
        << "apples"
        << "Pepsi" << false << QByteArray("1\n0\nApples\n1\n");
}

void TestFindField::returnAddsCurrentMatch()
{
    QFETCH(QString, text);
    QFETCH(QString, select);
    QFETCH(bool, shift);
    QFETCH(QByteArray, list);

    auto window = makeWindow();
    QLineEdit *find = field(window.get());
    // The row is chosen before typing, so the filter has to keep or drop an existing choice. The
    // search is recursive because items lie below their categories.
    if (!select.isEmpty()) {
        QTreeWidget *t = tree(window.get());
        t->setCurrentItem(t->findItems(select, Qt::MatchExactly | Qt::MatchRecursive).first());
    }
    QTest::keyClicks(find, text);
    QTest::keyClick(find, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(keptList(window.get()), list);

    // The text stays, selected, so the next word replaces it.
    QCOMPARE(find->text(), text);
    QCOMPARE(find->selectedText(), text);
    // Without the selection the new letters would be appended, for example "pcrazy" after "p".
    QTest::keyClicks(find, QStringLiteral("crazy"));
    QCOMPARE(find->text(), QStringLiteral("crazy"));
    // Enter on the keypad is a key of its own and carries a modifier. It has to work like Return,
    // and the modifier must not be taken for Shift: the coupon line stays 0.
    QTest::keyClick(find, Qt::Key_Enter, Qt::KeypadModifier);
    // Only the end is compared, since the entry added first is still ahead of it.
    QVERIFY(keptList(window.get()).endsWith("4\n0\nCrazy Hat\n1\n"));
}

void TestFindField::downAndEscape()
{
    auto window = makeWindow();
    QLineEdit *find = field(window.get());
    QTreeWidget *t = tree(window.get());
    // No row is current at the start, so the one found after typing was made current by the
    // filter.
    QVERIFY(!t->currentItem());
    QTest::keyClicks(find, QStringLiteral("an"));
    // The row Return would add is shown as the current one.
    QVERIFY(t->currentItem());
    QCOMPARE(t->currentItem()->text(0), shownItems(window.get()).first());
    QTest::keyClick(find, Qt::Key_Down);
    QVERIFY(t->currentItem());
    QCOMPARE(t->currentItem()->text(0), shownItems(window.get()).first());

    // The tree's own keys work on the row Down led to.
    QTest::keyClick(t, Qt::Key_Return);
    // "an" occurs only in Oranges, so the whole list is that one entry, with the number 2.
    QCOMPARE(keptList(window.get()),
             QByteArray("2\n0\n") + shownItems(window.get()).first().toUtf8() + "\n1\n");

    // The key is sent to the field directly, wherever the focus is after Down. Escape empties the
    // text and brings all eight rows back.
    QTest::keyClick(find, Qt::Key_Escape);
    QCOMPARE(find->text(), QString());
    QCOMPARE(shownItems(window.get()).size(), 8);
}

void TestFindField::noMatchOffersNewItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("quantity");
    QTest::newRow("accepted") << "Oat milk" << true << false << 1;
    QTest::newRow("accepted, Shift: with coupon") << "Oat milk" << true << true << 1;
    QTest::newRow("cancelled") << "Oat milk" << false << false << 1;
    // The count is taken off before the name is offered: "2x Oat milk" gives "Oat milk" in the
    // dialog and 2 on the list.
    QTest::newRow("2x: the name without its quantity") << "2x Oat milk" << true << false << 2;
    QTest::newRow("x3 after, with coupon") << "Oat milk x3" << true << true << 3;
}

void TestFindField::noMatchOffersNewItem()
{
    QFETCH(QString, text);
    QFETCH(bool, accept);
    QFETCH(bool, shift);
    QFETCH(int, quantity);

    auto window = makeWindow();
    QLineEdit *find = field(window.get());
    QTest::keyClicks(find, text);
    // With a match in the tree, Return would add that item and no dialog would come.
    QCOMPARE(shownItems(window.get()), QStringList());

    QString offeredName;
    // Neither a valid index nor -1, which means no selection, so a callback that never ran can't
    // pass as "nothing chosen".
    int preselected = -2;
    // Set up before the key press that opens the dialog. The callback writes to the locals above
    // by reference, so they have to live until it has run.
    auto answered = answerModal<EditItemDialog>([&](EditItemDialog *dialog) {
        offeredName = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditName"))->text();
        auto *categories = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxCategories"));
        // Read before the category is set below, as that would overwrite the state to be checked.
        preselected = categories->currentIndex();
        categories->setCurrentIndex(categories->findText(QStringLiteral("Dairy")));
        endDialog(dialog, accept ? Ending::OkButton : Ending::CancelButton);
    });
    QTest::keyClick(find, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
    // The callback may run only after the key press has returned, so its flag is polled while
    // events are processed.
    QTRY_VERIFY(*answered);
    QCOMPARE(offeredName, QStringLiteral("Oat milk"));
    // No category is chosen for the user: the first in the list is no guess.
    QCOMPARE(preselected, -1);

    // Reads the database file through an object of its own, so the check does not rest on what the
    // window shows.
    DatabaseManager db(databasePath());
    QStringList dairy;
    for (const ItemRecord &item : db.getItems(QStringLiteral("Dairy")))
        dairy << item.name;
    // Covers both endings: the item has to be there after Ok and must be absent after Cancel.
    QCOMPARE(dairy.contains(QStringLiteral("Oat milk")), accept);
    if (!accept) {
        QCOMPARE(keptList(window.get()), QByteArray());
        return;
    }
    // In the catalogue, in the tree (still filtered by the field) and on the
    // list, as one undoable step.
    QTRY_COMPARE(shownItems(window.get()), QStringList{"Oat milk"});
    const QByteArray coupon = shift ? "1" : "0";
    QVERIFY2(keptList(window.get())
                 .endsWith("\n" + coupon + "\nOat milk\n" + QByteArray::number(quantity) + "\n"),
             keptList(window.get()).constData());
    // The count is named only when it isn't 1: "Oat milk" for one, "3 × Oat milk" for three.
    const QString step = quantity == 1 ? QStringLiteral("Oat milk")
                                       : QString::fromUtf8("%1 × Oat milk").arg(quantity);
    QCOMPARE(window->findChild<QAction *>(QStringLiteral("actionUndo"))->text(),
             shift ? QStringLiteral("&Undo Add %1 with Coupon").arg(step)
                   : QStringLiteral("&Undo Add %1").arg(step));
}

void TestFindField::emptyTreeSaysWhatReturnDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint"); // empty: none shown

    QTest::newRow("a new name") << "Oat milk"
                                << "Return adds \"Oat milk\" to the catalogue.";
    // The hint keeps the name as typed, in lower case, and speaks of the list only when a quantity
    // was given.
    QTest::newRow("a new name with a quantity")
        << "2x oat milk"
        << "Return adds \"oat milk\" to the catalogue, and 2 of it to the list.";
    // The 12 is followed directly by a quote mark, so it belongs to the name and is not read as a
    // quantity.
    QTest::newRow("quotes and markup show as typed")
        << "12\" <b>pizza</b>"
        << "Return adds \"12\" <b>pizza</b>\" to the catalogue.";
    QTest::newRow("blanks around the name") << "  Oat milk  "
                                            << "Return adds \"Oat milk\" to the catalogue.";
    QTest::newRow("a match") << "pepsi" << QString();
    // The item is found only if "x2" is set aside before matching; if it were searched for too,
    // the tree would be empty and the hint would show.
    QTest::newRow("a match with a quantity") << "pepsi x2" << QString();
}

// When nothing matches, the empty tree says what Return will do, so that a
// typo is seen before it becomes a catalogue item.
void TestFindField::emptyTreeSaysWhatReturnDoes()
{
    QFETCH(QString, text);
    QFETCH(QString, hint);

    auto window = makeWindow();
    QLineEdit *find = field(window.get());
    QTest::keyClicks(find, text);
    // Looked up after typing. Where something matches, a label that does not exist is as good as a
    // hidden one.
    auto *label = tree(window.get())->findChild<QLabel *>(QStringLiteral("labelFindHint"));
    if (hint.isEmpty()) {
        QVERIFY(!label || !label->isVisible());
        return;
    }
    QVERIFY(label);
    QTRY_VERIFY(label->isVisible());
    QCOMPARE(label->text(), hint);
    // As plain text, <b> stays readable in the hint; with automatic format detection it could be
    // taken for markup.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // A visible label can still have no height or stick out of the tree, so its size is checked as
    // well.
    QVERIFY(label->height() > 0);
    QVERIFY(label->width() <= tree(window.get())->viewport()->width());

    // Gone as soon as something matches again, and with an empty field.
    find->selectAll();
    // "app" occurs in Apples and Pineapple yoghurt. The text is selected first so that typing
    // replaces it.
    QTest::keyClicks(find, QStringLiteral("app"));
    QVERIFY(!label->isVisible());
    find->selectAll();
    // The same pointer is used again, so the label has to survive being hidden.
    QTest::keyClicks(find, text);
    QTRY_VERIFY(label->isVisible());
    QTest::keyClick(find, Qt::Key_Escape);
    QCOMPARE(find->text(), QString());
    QVERIFY(!label->isVisible());
}

void TestFindField::refilledTreeStaysFiltered()
{
    auto window = makeWindow();
    // "ea" also occurs in Peaches, which is added below, but not in Apples or Oranges. After the
    // refill three rows are right; an unfiltered tree would show nine.
    QTest::keyClicks(field(window.get()), QStringLiteral("ea"));
    QStringList before = shownItems(window.get());
    before.sort();
    QCOMPARE(before, QStringList({"Cream", "Pineapple yoghurt"}));

    // The items dialog adds an item behind the window's back and closes with
    // Close: the window refills its tree, which must stay filtered.
    auto answered = answerModal<QDialog>([&](QDialog *dialog) {
        DatabaseManager db(databasePath());
        QVERIFY(db.addItemToCategory(QStringLiteral("Peaches"), QStringLiteral("Produce")) > 0);
        endDialog(dialog, Ending::CloseButton);
    });
    window->findChild<QAction *>(QStringLiteral("actionManage_Items"))->trigger();
    QTRY_VERIFY(*answered);
    // The refill may come after the dialog has closed, so the count is awaited before the names
    // are compared.
    QTRY_COMPARE(shownItems(window.get()).size(), 3);
    QStringList after = shownItems(window.get());
    after.sort();
    QCOMPARE(after, QStringList({"Cream", "Peaches", "Pineapple yoghurt"}));
}

// Names that hold the typed text inside, at the start and whole, in one
// category so that tree order puts the longer names first.
void TestFindField::returnPrefersWholeThenStart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("added");

    // "milk" is inside Oat milk, starts Milky bar and is the whole of Milk; the whole name wins
    // over both.
    QTest::newRow("milk: the whole name over one that contains it") << "milk"
                                                                    << "Milk";
    QTest::newRow("rice: the whole name over a longer one first in order") << "rice"
                                                                           << "Rice";
    // Case and accents are dropped from the typed text, so RÍCE counts as the whole name Rice and
    // not merely as a part of it.
    QTest::newRow("capitals and accents ignored for the whole name")
        << QString::fromUtf8("RÍCE") << "Rice";
    // Classic rice #7921 stands first but holds "ric" only inside. Rice and Rice noodles start
    // with it, and Rice is the earlier of the two.
    QTest::newRow("the start of a name over a match inside") << "ric"
                                                             << "Rice";
    // Milky bar is added to the database before Milk, yet Milk is expected: the first is meant by
    // tree order, not by order of adding.
    QTest::newRow("the start of a name, the first of several") << "mil"
                                                               << "Milk";
    QTest::newRow("only a match inside: the first shown") << "oat"
                                                          << "Oat milk";
    // The digits after # are part of the search text and must not be split off as a quantity; the
    // entry is added once.
    QTest::newRow("only inside, a longer name") << "#79"
                                                << "Classic rice #7921";
    // With ß folded to ss the name begins with "strasse", so seven typed letters match six in the
    // name.
    QTest::newRow("sharp s folds to ss") << "strasse" << QString::fromUtf8("Straßenbrot");
}

void TestFindField::returnPrefersWholeThenStart()
{
    QFETCH(QString, text);
    QFETCH(QString, added);
    {
        // The block ends the life of this database object before the window opens the same file.
        DatabaseManager db(databasePath());
        QVERIFY(db.addCategory(QStringLiteral("Pantry")) > 0);
        for (const char *name : {"Classic rice #7921", "Oat milk", "Milky bar", "Milk", "Rice",
                                 "Rice noodles", "Straßenbrot"})
            QVERIFY(db.addItemToCategory(QString::fromUtf8(name), QStringLiteral("Pantry")) > 0);
    }
    auto window = makeWindow();
    QLineEdit *find = field(window.get());
    QTest::keyClicks(find, text);
    // What Return will add is shown as the tree's current, selected row.
    QTreeWidgetItem *current = tree(window.get())->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), added);
    // Current and selected are separate states in Qt's item views, so one does not prove the
    // other.
    QVERIFY(current->isSelected());
    QTest::keyClick(find, Qt::Key_Return);
    const QByteArray list = keptList(window.get());
    QVERIFY2(list.endsWith("\n0\n" + added.toUtf8() + "\n1\n"), list.constData());
    QCOMPARE(list.count('\n'), 4); // one line
}

void TestFindField::typedQuantityIsOneStep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("step");

    // The 3 is split off, "apples" finds item 1, and the entry reads 1, 0, Apples, 3.
    QTest::newRow("before the name") << "3 apples" << false << QByteArray("1\n0\nApples\n3\n")
                                     << QString::fromUtf8("Add 3 × Apples");
    QTest::newRow("after the name") << "apples 3" << false << QByteArray("1\n0\nApples\n3\n")
                                    << QString::fromUtf8("Add 3 × Apples");
    QTest::newRow("part of a name, with a coupon")
        << "12 pep" << true << QByteArray("3\n1\nPepsi\n12\n")
        << QString::fromUtf8("Add 12 × Pepsi with Coupon");
    // The whole text is the name of an item, which goes before reading 7 as a quantity: one 7 Up
    // is added, not seven of something called "up".
    QTest::newRow("a number in a name is the name")
        << "7 up" << false << QByteArray("\n0\n7 Up\n1\n") << QStringLiteral("Add 7 Up");
    // Only the leading 2 is the quantity; the rest, "7 up", is again matched as a name.
    QTest::newRow("a name with a number, and a quantity")
        << "2 7 up" << false << QByteArray("\n0\n7 Up\n2\n") << QString::fromUtf8("Add 2 × 7 Up");
    // A count of times, as shopping lists are often written.
    const QByteArray twoApples("1\n0\nApples\n2\n");
    const QString addTwoApples = QString::fromUtf8("Add 2 × Apples");
    // The rows from here on give the same entry for x, X or ×, before or after the name, with or
    // without a blank between.
    QTest::newRow("2x before") << "2x apples" << false << twoApples << addTwoApples;
    QTest::newRow("2X before") << "2X apples" << false << twoApples << addTwoApples;
    QTest::newRow("2 x before") << "2 x apples" << false << twoApples << addTwoApples;
    QTest::newRow("2 times sign before")
        << QString::fromUtf8("2 × apples") << false << twoApples << addTwoApples;
    QTest::newRow("2times sign before")
        << QString::fromUtf8("2× apples") << false << twoApples << addTwoApples;
    QTest::newRow("x2 after") << "apples x2" << false << twoApples << addTwoApples;
    QTest::newRow("x 2 after") << "apples x 2" << false << twoApples << addTwoApples;
    QTest::newRow("times sign 2 after")
        << QString::fromUtf8("apples ×2") << false << twoApples << addTwoApples;
    // The number may also come before the x when the count stands after the name.
    QTest::newRow("2x after") << "apples 2x" << false << twoApples << addTwoApples;
    QTest::newRow("x2 after, part of a name, with a coupon")
        << "pep x12" << true << QByteArray("3\n1\nPepsi\n12\n")
        << QString::fromUtf8("Add 12 × Pepsi with Coupon");
}

void TestFindField::typedQuantityIsOneStep()
{
    QFETCH(QString, text);
    QFETCH(bool, shift);
    QFETCH(QByteArray, line);
    QFETCH(QString, step);
    // Added for all rows, before the window reads the catalogue. The temporary database object is
    // gone at the end of the statement.
    QVERIFY(DatabaseManager(databasePath())
                .addItemToCategory(QStringLiteral("7 Up"), QStringLiteral("Miscellaneous")) > 0);

    auto window = makeWindow();
    auto *stack = window->findChild<QUndoStack *>();
    QLineEdit *find = field(window.get());
    QTest::keyClicks(find, text);
    QTest::keyClick(find, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
    const QByteArray list = keptList(window.get());
    // Rows for 7 Up leave out the item's number and start at the line break after it, so only the
    // end can be compared.
    QVERIFY2(list.endsWith(line), list.constData());
    // Four line breaks are one entry: three apples are one entry with quantity 3, not three
    // entries.
    QCOMPARE(list.count('\n'), 4);
    // The quantity must not become one command per piece, or a user would have to undo "12 pep"
    // twelve times.
    QCOMPARE(stack->count(), 1);
    QCOMPARE(window->findChild<QAction *>(QStringLiteral("actionUndo"))->text(),
             QStringLiteral("&Undo ") + step);
    window->findChild<QAction *>(QStringLiteral("actionUndo"))->trigger();
    // A single undo takes back the whole quantity and leaves the list empty.
    QCOMPARE(keptList(window.get()), QByteArray());
}

void TestFindField::pastedNameBecomesOneLine()
{
    auto window = makeWindow();
    QLineEdit *find = field(window.get());
    find->setFocus();
    // insert() puts the text in as one piece, as a paste does. The line break and the tab each
    // become one blank, so the words stay apart.
    find->insert(QStringLiteral("Oat milk\nfresh\tdaily"));
    QCOMPARE(find->text(), QStringLiteral("Oat milk fresh daily"));

    QString offeredName;
    auto answered = answerModal<EditItemDialog>([&](EditItemDialog *dialog) {
        offeredName = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditName"))->text();
        // Cancelled on purpose: only the offered name matters here, and the catalogue stays as it
        // was.
        endDialog(dialog, Ending::CancelButton);
    });
    QTest::keyClick(find, Qt::Key_Return);
    QTRY_VERIFY(*answered);
    QCOMPARE(offeredName, QStringLiteral("Oat milk fresh daily"));
}

void TestFindField::nameTooLongOrOnlyMarksIsNotOffered_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("warned");
    // 301 characters is one more than the 300 that the message has to name.
    QTest::newRow("one character too long") << QString(301, u'x') << true;
    // Two combining marks with no letter to sit on. Return does nothing at all here: no dialog, no
    // message and no entry.
    QTest::newRow("combining marks only") << QString::fromUtf8("\u0301\u0308") << false;
}

void TestFindField::nameTooLongOrOnlyMarksIsNotOffered()
{
    QFETCH(QString, text);
    QFETCH(bool, warned);

    auto window = makeWindow();
    QLineEdit *find = field(window.get());
    find->setFocus();
    find->insert(text);
    // Neither the item dialog nor a box nobody expected may come; if one
    // does, it is counted and closed at once.
    DialogRefuser<EditItemDialog> prompts;
    DialogRefuser<QMessageBox> unexpectedBoxes;
    // An answer is queued only for the row that expects a message; for the other one it would be
    // left unused.
    if (warned)
        PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::keyClick(find, Qt::Key_Return);
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    QCOMPARE(boxes.size(), warned ? 1 : 0);
    if (warned)
        QVERIFY2(boxes.first().text.contains(QStringLiteral("300")),
                 qPrintable(boxes.first().text));
    QCOMPARE(unexpectedBoxes.count(), 0);
    QCOMPARE(prompts.count(), 0);
    // A refused name must not reach the list either, with or without a message.
    QCOMPARE(keptList(window.get()), QByteArray());
}

// Supplies main() for this test program. The class is declared in a source file, so its moc output
// has to be included below it.
QTEST_MAIN(TestFindField)
#include "tst_findfield.moc"
