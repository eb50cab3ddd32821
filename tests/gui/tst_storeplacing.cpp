// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/databasemanager.h"
#include "gui/catalogue/edititemdialog.h"
#include "gui/catalogue/manageitemsdialog.h"
#include "gui/stores/editstoreitemdialog.h"
#include "gui/stores/managestoreitems.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Ids of the sample catalogue and store.
constexpr int Apples = 1;
// The values are the row ids the sample data gets in a fresh database, so they hold only while
// that data is created in this order.
constexpr int Oranges = 2;
constexpr int Pepsi = 3;
constexpr int CrazyHat = 4;
// Id of the aisle in Kroger; the sample also has a category called "Produce", which tests address
// by name.
constexpr int Produce = 1;
// Aisle ids differ from the names on screen: id 2 is the aisle shown as "1", and id 3 is the one
// shown as "2". A placing written "1:3" therefore means Apples in aisle "2".
constexpr int Aisle1 = 2;
constexpr int Aisle2 = 3;

// Searches the whole tree below parent by object name, so a renamed widget in a form breaks the
// lookup at run time, not at build time. Returns null when no child has both that name and type T.
template<typename T>
T *widget(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// The manager's own connection, for what only a connection can be told.
QSqlDatabase managerConnection()
{
    // Takes the first name with the manager's prefix, so it relies on one DatabaseManager being
    // alive at a time, which init() and cleanup() see to. The false argument keeps Qt from opening
    // a closed connection as a side effect.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.startsWith("larderbox-"))
            return QSqlDatabase::database(name, false);
    }
    // An invalid connection: execSql() then fails its check, while placings() gives an empty list.
    return QSqlDatabase();
}

// A failed QVERIFY2 marks the test as failed but returns only from this helper, so the calling
// test runs on to its next line.
void execSql(const QString &statement)
{
    QSqlQuery query(managerConnection());
    QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
}

// Every placing as "item:aisle", by placing id.
QStringList placings()
{
    // The order by placing id is part of what tests compare: a moved placing keeps its place in
    // the list, while a newly added one comes at the end. Moving Apples to aisle 3 turns "1:1"
    // into "1:3" at the same position.
    QStringList rows;
    QSqlQuery query(managerConnection());
    query.exec("SELECT Item_ID, Aisle_ID FROM Store_Items ORDER BY ID");
    while (query.next())
        rows << query.value(0).toString() + ':' + query.value(1).toString();
    return rows;
}

// Rows from top to bottom, without those the find field has hidden. The pointers belong to the
// tree and last only until the dialog fills it again, so fetch them anew after an edit.
QList<QTreeWidgetItem *> visibleRows(QTreeWidget *tree)
{
    QList<QTreeWidgetItem *> rows;
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        if (!tree->topLevelItem(row)->isHidden())
            rows << tree->topLevelItem(row);
    }
    return rows;
}

// Clicks the middle of the row as a user would, so that selection and modifiers go through the
// view's own handling. It does not scroll: the row has to be on screen already.
void clickItem(QTreeWidget *tree, QTreeWidgetItem *item,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A hidden row has an empty rectangle, so the check below catches a click on a row that is
    // filtered out.
    const QRect rect = tree->visualItemRect(item);
    QVERIFY(rect.isValid());
    // Item views take their mouse events on the viewport, and visualItemRect() is in viewport
    // coordinates too.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, rect.center());
}

QStringList shownNames(QTreeWidget *tree)
{
    QStringList names;
    for (const QTreeWidgetItem *row : visibleRows(tree))
        names << row->text(0);
    return names;
}

// Aims at the middle of the section, since a press near its edge would grab the resize handle
// instead of sorting. The section position already allows for horizontal scrolling.
void clickHeader(QTreeWidget *tree, int column)
{
    QHeaderView *header = tree->header();
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

// On the box itself: a check box in a layout is wider than its text.
void toggle(QCheckBox *box)
{
    // Half the height from the left edge lands on the indicator: a box 20 pixels high is clicked
    // at (10, 10), however wide the layout has stretched it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

// Replaces the find text key by key, so the filter runs on each step as it does for a user. An
// empty text just clears the field and shows the rows again.
void typeFind(QDialog *dialog, const QString &text)
{
    auto *find = widget<QLineEdit>(dialog, "lineEditFind");
    QVERIFY(find);
    find->clear();
    QTest::keyClicks(find, text);
}

} // namespace

// Tests of placing items in a store's aisles, first on DatabaseManager alone and then through the
// dialogs. Qt Test runs the private slots in order, with init() and cleanup() around each data
// row, so no test sees another's changes. A dialog test arranges the answer to a modal dialog
// first, then clicks, waits for the answer, and checks both the database and the rows shown.
class TestStorePlacing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The database operations
    void placeManyAtOnce();
    void placeManyMovesOnlyThePlacingsThatCount();
    void failurePartWayChangesNothing_data();
    void failurePartWayChangesNothing();
    void clearAisleOnlyInThatStore();

    // The dialogs
    void findFieldFiltersRows_data();
    void findFieldFiltersRows();
    void escapeClearsFindFirst_data();
    void escapeClearsFindFirst();
    void placeFilteredSelection();
    void aislesOfferedInWalkingOrder_data();
    void aislesOfferedInWalkingOrder();
    void singleRowAfterFilter();
    void clearAisleButton_data();
    void clearAisleButton();
    void sameNamedAislesStayApart();
    void itemsDialogActsOnFilteredRow();
    void failedWriteIsShown_data();
    void failedWriteIsShown();

    // Placing a big catalogue
    void onlyUnplacedItems();
    void findMatchesAisleAndCategory_data();
    void findMatchesAisleAndCategory();
    void headerSorts_data();
    void headerSorts();
    void sortedRowsActOnTheirItems();

private:
    // Declared before db, so that the manager is destroyed before the directory holding its file
    // even without cleanup().
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<DatabaseManager> db;
};

// Gives each data row a new database file. createTables() also fills in the sample: Kroger with
// its three aisles, and four items, of which Apples and Oranges start in Produce while Pepsi and
// Crazy Hat have no aisle.
void TestStorePlacing::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    db = std::make_unique<DatabaseManager>(dir->filePath("Larderbox.db"));
    db->createTables();
}

// The order matters: dialogs left open by a failed test still point at the manager, and the
// manager has the file open that goes away with the directory.
void TestStorePlacing::cleanup()
{
    closeLeftoverModals();
    db.reset();
    dir.reset();
}

void TestStorePlacing::placeManyAtOnce()
{
    QVERIFY(db->setItemsAisle("Kroger", {Apples, Oranges, Pepsi, CrazyHat}, Aisle2));
    // Placed items move, unplaced ones are added: one placing each.
    QCOMPARE(placings(), (QStringList{"1:3", "2:3", "3:3", "4:3"}));
    // An empty list counts as success and leaves the four placings as they were.
    QVERIFY(db->setItemsAisle("Kroger", {}, Aisle1));
    QCOMPARE(placings().size(), 4);
}

// Many items are moved in a few statements: each moves its placing that
// counts (the oldest in the store) and no other, and gains one only when it
// has none there.
void TestStorePlacing::placeManyMovesOnlyThePlacingsThatCount()
{
    QVERIFY(db->addStore("Aldi"));
    QVERIFY(db->addAisle("Aldi", "Fruit"));
    // The id is read back rather than assumed; Aldi has a single aisle, so it is the first.
    const int fruit = db->getAisleIds("Aldi").at(0);
    QVERIFY(db->setItemAisle("Aldi", Apples, fruit));
    // A second, younger placing of Oranges in Kroger, as another program
    // could leave it.
    execSql(QString("INSERT INTO Store_Items (Item_ID, Aisle_ID) VALUES (%1, %2)")
                .arg(Oranges)
                .arg(Aisle1));
    const QString inFruit = QString("%1:%2").arg(Apples).arg(fruit);
    // By placing id: the two sample placings, then Apples in Aldi, then the younger placing of
    // Oranges in aisle "1".
    QCOMPARE(placings(), (QStringList{"1:1", "2:1", inFruit, "2:2"}));

    // Oranges is listed twice on purpose: a repeated item must not gain a second placing or move
    // its younger one.
    QVERIFY(db->setItemsAisle("Kroger", {Apples, Oranges, Oranges, Pepsi}, Aisle2));
    // The first two placings moved to 3 where they stood, Apples in Aldi and the younger "2:2"
    // were left alone, and Pepsi, which had none, got a new one at the end.
    QCOMPARE(placings(), (QStringList{"1:3", "2:3", inFruit, "2:2", "3:3"}));
    // Oranges now has placings in aisles 3 and 2 of the same store; the answer comes from the
    // older one.
    QCOMPARE(db->getItemAisleId("Kroger", Oranges), Aisle2);
    QCOMPARE(db->getItemAisleId("Aldi", Apples), fruit);

    // An aisle that is not there is refused by the file, and nothing moves.
    QVERIFY(!db->setItemsAisle("Kroger", {Apples, CrazyHat}, 999));
    // Apples could have been moved and Crazy Hat added, so an unchanged list shows that the call
    // works as a whole or not at all.
    QCOMPARE(placings(), (QStringList{"1:3", "2:3", inFruit, "2:2", "3:3"}));
}

// Each trigger lets part of the work through and refuses the rest. RAISE(ABORT) undoes just the
// statement that hit it, so anything done earlier in the call has to be rolled back by the manager
// itself.
void TestStorePlacing::failurePartWayChangesNothing_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("clearing");

    // Item 4 is Crazy Hat, third in the list the test passes. It has no placing yet, so it is
    // reached by an insert.
    QTest::newRow("insert of the third item refused")
        << "CREATE TRIGGER refuse BEFORE INSERT ON Store_Items WHEN NEW.Item_ID = 4 BEGIN "
           "SELECT RAISE(ABORT, 'refused'); END"
        << false;
    // Item 2 is Oranges, last in the list. It already has a placing, so it is reached by an
    // update.
    QTest::newRow("move of the last item refused")
        << "CREATE TRIGGER refuse BEFORE UPDATE ON Store_Items WHEN NEW.Item_ID = 2 BEGIN "
           "SELECT RAISE(ABORT, 'refused'); END"
        << false;
    // A delete has no NEW row, hence OLD here. Oranges is the second of the two items being
    // cleared.
    QTest::newRow("clearing of the second item refused")
        << "CREATE TRIGGER refuse BEFORE DELETE ON Store_Items WHEN OLD.Item_ID = 2 BEGIN "
           "SELECT RAISE(ABORT, 'refused'); END"
        << true;
}

void TestStorePlacing::failurePartWayChangesNothing()
{
    QFETCH(QString, trigger);
    QFETCH(bool, clearing);
    // The trigger is stored in the database file, so it lasts until init() makes a new one for the
    // next row.
    execSql(trigger);
    const QStringList before = placings();

    if (clearing)
        QVERIFY(!db->clearItemAisle("Kroger", {Apples, Oranges}));
    else
        QVERIFY(!db->setItemsAisle("Kroger", {Apples, Pepsi, CrazyHat, Oranges}, Aisle2));
    QCOMPARE(placings(), before);
}

void TestStorePlacing::clearAisleOnlyInThatStore()
{
    QVERIFY(db->addStore("Aldi"));
    QVERIFY(db->addAisle("Aldi", "Fruit"));
    const int fruit = db->getAisleIds("Aldi").at(0);
    QVERIFY(db->setItemAisle("Aldi", Apples, fruit));

    // Pepsi has no aisle to be taken out of; that is no error, and the call still succeeds.
    QVERIFY(db->clearItemAisle("Kroger", {Apples, Pepsi}));
    // 0 stands for "no aisle in this store"; real aisle ids start at 1.
    QCOMPARE(db->getItemAisleId("Kroger", Apples), 0);
    QCOMPARE(db->getItemAisleId("Kroger", Oranges), Produce);
    QCOMPARE(db->getItemAisleId("Aldi", Apples), fruit);
}

// Runs the same four needles against both dialogs, eight rows in all, because they share the find
// field but not the columns it searches.
void TestStorePlacing::findFieldFiltersRows_data()
{
    QTest::addColumn<bool>("storeItems");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QStringList>("shown");

    for (const bool storeItems : {false, true}) {
        const char *dialog = storeItems ? "store items: " : "items: ";
        QTest::addRow("%sempty shows all", dialog)
            << storeItems << "" << QStringList{"Apples", "Crème fraîche", "Oranges", "Pepsi"};
        // The needle differs from the name in both case and accent, so both have to be ignored for
        // a match.
        QTest::addRow("%scase and accents", dialog)
            << storeItems << "CREME" << QStringList{"Crème fraîche"};
        // The store items also match their aisle and category: Oranges by
        // "Produce".
        QTest::addRow("%ssubstring", dialog)
            << storeItems << "p"
            << (storeItems ? QStringList{"Apples", "Oranges", "Pepsi"}
                           : QStringList{"Apples", "Pepsi"});
        QTest::addRow("%sno match", dialog) << storeItems << "xyz" << QStringList{};
    }
}

void TestStorePlacing::findFieldFiltersRows()
{
    QFETCH(bool, storeItems);
    QFETCH(QString, needle);
    QFETCH(QStringList, shown);
    // Gives one row an accented name. Its category, Miscellaneous, has no "p", so the substring
    // rows do not match it by accident.
    db->updateItem(CrazyHat, "Crème fraîche", "Miscellaneous");

    // The two dialogs have different setDatabase() calls, so each is set up through its own type
    // before it is handed over as a QDialog.
    std::unique_ptr<QDialog> dialog;
    if (storeItems) {
        auto *d = new ManageStoreItems;
        d->setDatabase(db.get(), "Kroger");
        dialog.reset(d);
    } else {
        auto *d = new ManageItemsDialog;
        d->setDatabase(db.get());
        dialog.reset(d);
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    typeFind(dialog.get(), needle);

    QStringList names;
    for (const QTreeWidgetItem *row : visibleRows(widget<QTreeWidget>(dialog.get(), "treeWidget")))
        names << row->text(0);
    QCOMPARE(names, shown);
}

void TestStorePlacing::escapeClearsFindFirst_data()
{
    QTest::addColumn<bool>("storeItems");
    QTest::newRow("items") << false;
    QTest::newRow("store items") << true;
}

void TestStorePlacing::escapeClearsFindFirst()
{
    QFETCH(bool, storeItems);
    std::unique_ptr<QDialog> dialog;
    if (storeItems) {
        auto *d = new ManageStoreItems;
        d->setDatabase(db.get(), "Kroger");
        dialog.reset(d);
    } else {
        auto *d = new ManageItemsDialog;
        d->setDatabase(db.get());
        dialog.reset(d);
    }
    // Kept for the identity check in the answer, which accepts a QDialog of whatever kind comes
    // up.
    QDialog *shown = dialog.get();
    // The answer must be arranged before exec(), which does not return until the dialog is closed.
    auto done = answerModal<QDialog>([=](QDialog *modal) {
        auto *find = widget<QLineEdit>(modal, "lineEditFind");
        auto *tree = widget<QTreeWidget>(modal, "treeWidget");
        // A failing QCOMPARE or QVERIFY returns from the function it stands in. With the checks in
        // a lambda of their own, a failure leaves just that lambda, and the key below still closes
        // the dialog; otherwise exec() would block the run. The other answers in these tests are
        // built the same way.
        [&] {
            QCOMPARE(modal, shown);
            QVERIFY(find);
            QTest::keyClicks(find, "pep");
            QCOMPARE(visibleRows(tree).size(), 1);
            // Return goes to the list, not to the default button (Add):
            // any other dialog it opened, at once or from a queued call,
            // would be closed and counted here.
            {
                DialogRefuser<QDialog> stray;
                QTest::keyClick(find, Qt::Key_Return);
                // Delivers calls that Return may have queued, while the refuser is still in scope
                // to count a dialog they open.
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                QCOMPARE(stray.count(), 0);
            }
            // The first Escape is spent on emptying the field: the dialog stays open and the four
            // rows come back.
            QTest::keyClick(find, Qt::Key_Escape);
            QVERIFY(modal->isVisible());
            QCOMPARE(find->text(), QString());
            QCOMPARE(visibleRows(tree).size(), 4);
        }();
        // An empty field lets Escape close the dialog as before.
        QTest::keyClick(find, Qt::Key_Escape);
    });
    // Rejected shows that the second Escape closed the dialog in the usual way.
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    QTRY_VERIFY(*done);
}

void TestStorePlacing::placeFilteredSelection()
{
    // The find field also matches aisles and categories: with none holding
    // a "p", it picks by the names alone.
    QVERIFY(db->renameAisle(Produce, "Fruit"));
    // Oranges is in Produce both by aisle and by category, so both have to be renamed before "p"
    // leaves it out.
    QVERIFY(db->renameCategory("Produce", "Fruit"));
    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    QCOMPARE(tree->selectionMode(), QAbstractItemView::ExtendedSelection);

    // Select everything first: rows hidden later must drop out.
    clickItem(tree, tree->topLevelItem(0));
    QTest::keyClick(tree, Qt::Key_A, Qt::ControlModifier);
    // Includes Oranges and Crazy Hat, which the filter is about to hide; they must not be changed
    // further down.
    QCOMPARE(tree->selectedItems().size(), 4);
    typeFind(&dialog, "p"); // Apples, Pepsi
    clickItem(tree, tree->topLevelItem(0));
    // Select all again, now with two rows visible: only Apples and Pepsi may reach the editor.
    QTest::keyClick(tree, Qt::Key_A, Qt::ControlModifier);

    int opened = 0;
    auto done = answerModal<EditStoreItemDialog>([&](EditStoreItemDialog *editor) {
        ++opened;
        auto *combo = widget<QComboBox>(editor, "comboBoxAisles");
        [&] {
            QCOMPARE(editor->windowTitle(), QString("Kroger Item"));
            // With several items the name field shows how many there are, in place of one item's
            // name.
            QCOMPARE(widget<QLineEdit>(editor, "lineEditName")->text(), QString("2 items"));
            // Apples and Pepsi share no aisle: none is offered as theirs.
            QCOMPARE(combo->currentIndex(), -1);
        }();
        // The third aisle offered, after Produce and "1", is the one named "2", with id 3.
        combo->setCurrentIndex(2);
        endDialog(editor, Ending::OkButton);
    });
    // Return in the list opens the editor just as the Edit button does.
    QTest::keyClick(tree, Qt::Key_Return);
    QTRY_VERIFY(*done);
    QCOMPARE(opened, 1);

    QCOMPARE(db->getItemAisleId("Kroger", Apples), Aisle2);
    QCOMPARE(db->getItemAisleId("Kroger", Pepsi), Aisle2);
    // Oranges and Crazy Hat were selected before the filter hid them, and still keep what they
    // had.
    QCOMPARE(db->getItemAisleId("Kroger", Oranges), Produce);
    QCOMPARE(db->getItemAisleId("Kroger", CrazyHat), 0);
    // The filter stays after the rebuild.
    QCOMPARE(visibleRows(tree).size(), 2);
    // The second visible row is Pepsi, and its aisle column shows the name "2", not the id 3.
    QCOMPARE(visibleRows(tree).at(1)->text(1), QString("2"));
}

// The two columns go together: the names are for finding the rows to click, the ids for asking the
// database afterwards.
void TestStorePlacing::aislesOfferedInWalkingOrder_data()
{
    QTest::addColumn<QStringList>("items"); // clicked, Ctrl for the second
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("one item") << QStringList{"Apples"} << QList<int>{Apples};
    QTest::newRow("several items")
        << QStringList{"Apples", "Oranges"} << QList<int>{Apples, Oranges};
}

// The choice of aisle comes in the store's walking order, not in the order
// the aisles were made, and picks the aisle itself, also of two that share a
// name.
void TestStorePlacing::aislesOfferedInWalkingOrder()
{
    QFETCH(QStringList, items);
    QFETCH(QList<int>, ids);
    QVERIFY(db->addAisle("Kroger", "Produce"));
    // Read before the order is changed: until then the new aisle comes last in the list,
    // afterwards it is second.
    const int twin = db->getAisles("Kroger").constLast().id;
    // The walk becomes "2", the new Produce, the first Produce, "1". With the namesakes side by
    // side, a choice made by name alone would end in the wrong one.
    QVERIFY(db->setAisleOrders({Aisle2, twin, Produce, Aisle1}));

    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QList<QTreeWidgetItem *> found = tree->findItems(items.at(i), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // A plain click starts a new selection, and Ctrl adds the second row to it.
        clickItem(tree, found.first(), i ? Qt::ControlModifier : Qt::NoModifier);
    }

    QStringList offered;
    // -2 is a value the combo box does not give, since it uses -1 for no choice; finding it later
    // would mean the editor was not read.
    int preselected = -2;
    auto done = answerModal<EditStoreItemDialog>([&](EditStoreItemDialog *editor) {
        auto *combo = widget<QComboBox>(editor, "comboBoxAisles");
        for (int i = 0; i < combo->count(); ++i)
            offered.append(combo->itemText(i));
        preselected = combo->currentIndex();
        combo->setCurrentIndex(1); // the second "Produce", made last
        endDialog(editor, Ending::OkButton);
    });
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonEdit"), Qt::LeftButton);
    QTRY_VERIFY(*done);
    QCOMPARE(offered, (QStringList{"2", "Produce", "Produce", "1"}));
    // Their own aisle, the first "Produce", which walks third.
    QCOMPARE(preselected, 2);
    // The ids tell the twins apart where the names cannot: the items must have left the first
    // Produce for the second.
    for (const int id : ids)
        QCOMPARE(db->getItemAisleId("Kroger", id), twin);
    // Pepsi was not clicked, so it must still have no aisle.
    QCOMPARE(db->getItemAisleId("Kroger", Pepsi), 0);
}

void TestStorePlacing::singleRowAfterFilter()
{
    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    typeFind(&dialog, "hat");
    // Crazy Hat is the one row left on screen, though it is not the first row of the tree: Apples
    // is, hidden.
    const QList<QTreeWidgetItem *> rows = visibleRows(tree);
    QCOMPARE(rows.size(), 1);

    auto done = answerModal<EditStoreItemDialog>([](EditStoreItemDialog *editor) {
        [&] {
            QCOMPARE(widget<QLineEdit>(editor, "lineEditName")->text(), QString("Crazy Hat"));
        }();
        widget<QComboBox>(editor, "comboBoxAisles")->setCurrentIndex(1);
        endDialog(editor, Ending::OkButton);
    });
    const QRect rect = tree->visualItemRect(rows.at(0));
    // A double click is another way into the editor, and must take the row under the pointer.
    doubleClickAt(tree, rect.center());
    QTRY_VERIFY(*done);
    QCOMPARE(db->getItemAisleId("Kroger", CrazyHat), Aisle1);
    // Apples is row 0 of the tree; it would have been changed if the visible position had been
    // taken for the tree position.
    QCOMPARE(db->getItemAisleId("Kroger", Apples), Produce);
}

// NoButton stands for "no question is expected", as with a single item. The other rows name the
// button to press in the question.
void TestStorePlacing::clearAisleButton_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<bool>("several");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("cleared");

    QTest::newRow("one item, no question") << "Kroger" << false << QMessageBox::NoButton << true;
    QTest::newRow("several, Yes") << "Kroger" << true << QMessageBox::Yes << true;
    QTest::newRow("several, No") << "Kroger" << true << QMessageBox::No << false;
    QTest::newRow("markup in the store name is shown as text")
        << "<b>Big</b> store" << true << QMessageBox::Yes << true;
}

void TestStorePlacing::clearAisleButton()
{
    QFETCH(QString, store);
    QFETCH(bool, several);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, cleared);
    // Kroger already has Apples and Oranges in Produce; another store needs an aisle of its own
    // and the same two items in it.
    if (store != "Kroger") {
        QVERIFY(db->addStore(store));
        QVERIFY(db->addAisle(store, "Fruit"));
        QVERIFY(db->setItemsAisle(store, {Apples, Oranges}, db->getAisleIds(store).at(0)));
    }
    // The aisle both items share at the start: Produce in Kroger, Fruit in the other store. It is
    // what they must still have where nothing is cleared.
    const int fruitAisle = db->getItemAisleId(store, Apples);

    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    auto *clear = widget<QPushButton>(&dialog, "pushButtonClearAisle");
    QVERIFY(clear);
    QCOMPARE(clear->text(), QString("Clear &Aisle"));

    clickItem(tree, tree->topLevelItem(0)); // Apples
    if (several)
        clickItem(tree, tree->topLevelItem(2), Qt::ControlModifier); // Oranges

    // Stays null when no question is expected, and then there is nothing to wait for below.
    std::shared_ptr<bool> asked;
    if (answer != QMessageBox::NoButton) {
        asked = answerModal<QMessageBox>([=](QMessageBox *box) {
            [&] {
                QCOMPARE(box->icon(), QMessageBox::Question);
                QCOMPARE(box->textFormat(), Qt::PlainText);
                QCOMPARE(
                    box->text(),
                    QString("Take the 2 selected items out of their aisles in %1?").arg(store));
                // No is the default, so pressing Return without reading does not clear several
                // items.
                QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            }();
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
        });
    }
    QTest::mouseClick(clear, Qt::LeftButton);
    if (asked)
        QTRY_VERIFY(*asked);

    QCOMPARE(db->getItemAisleId(store, Apples), cleared ? 0 : fruitAisle);
    // Oranges loses its aisle only when it was selected as well and the question was answered with
    // Yes. With one item selected it keeps its aisle although Apples was cleared.
    QCOMPARE(db->getItemAisleId(store, Oranges), cleared && several ? 0 : fruitAisle);
    // Row 0 is Apples. The uncleared case occurs only with Kroger, hence the fixed name Produce.
    QCOMPARE(tree->topLevelItem(0)->text(1),
             cleared ? QString("<UNASSIGNED>") : QString("Produce"));
}

void TestStorePlacing::sameNamedAislesStayApart()
{
    QVERIFY(db->addStore("Twin"));
    QVERIFY(db->addAisle("Twin", "Dairy"));
    QVERIFY(db->addAisle("Twin", "Dairy"));
    const QList<int> ids = db->getAisleIds("Twin");

    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), "Twin");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    auto *edit = widget<QPushButton>(&dialog, "pushButtonEdit");

    // In the first pass Apples has no aisle in this store, so nothing is preselected (-1). That
    // pass places it in the second "Dairy", so the next pass must open with index 1; a lookup by
    // name would stop at the first one, index 0.
    for (const int expectedPreselection : {-1, 1}) {
        // Chosen again in each pass, because the edit before it may have filled the list anew.
        clickItem(tree, tree->topLevelItem(0)); // Apples
        auto done = answerModal<EditStoreItemDialog>([=](EditStoreItemDialog *editor) {
            auto *combo = widget<QComboBox>(editor, "comboBoxAisles");
            [&] {
                // The second time, the item's own aisle: the second "Dairy".
                QCOMPARE(combo->currentIndex(), expectedPreselection);
            }();
            combo->setCurrentIndex(1);
            endDialog(editor, Ending::OkButton);
        });
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_VERIFY(*done);
        // The second aisle's id after both passes: saving with the preselected aisle must not slip
        // over to its namesake.
        QCOMPARE(db->getItemAisleId("Twin", Apples), ids.at(1));
    }
}

void TestStorePlacing::itemsDialogActsOnFilteredRow()
{
    ManageItemsDialog dialog;
    dialog.setDatabase(db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");

    // Edit the one row left by the filter.
    typeFind(&dialog, "PEP");
    // The needle is in capitals, and still finds Pepsi.
    QCOMPARE(visibleRows(tree).size(), 1);
    clickItem(tree, visibleRows(tree).at(0));
    auto edited = answerModal<EditItemDialog>([](EditItemDialog *editor) {
        auto *name = widget<QLineEdit>(editor, "lineEditName");
        [&] {
            QCOMPARE(name->text(), QString("Pepsi"));
        }();
        name->setText("Pepsi Max");
        endDialog(editor, Ending::OkButton);
    });
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonEdit"), Qt::LeftButton);
    QTRY_VERIFY(*edited);
    QCOMPARE(db->getItemName(Pepsi), QString("Pepsi Max"));
    // Apples is the first row of the tree, hidden by the filter, and must not get the edit meant
    // for the visible row.
    QCOMPARE(db->getItemName(Apples), QString("Apples"));

    // Delete the one row left by another filter.
    typeFind(&dialog, "hat");
    clickItem(tree, visibleRows(tree).at(0));
    auto deleted = answerModal<QMessageBox>(
        [](QMessageBox *box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonDelete"), Qt::LeftButton);
    QTRY_VERIFY(*deleted);
    // An id that no longer exists gives an empty name.
    QCOMPARE(db->getItemName(CrazyHat), QString());
    // One of the four sample items is gone, and no more than one.
    QCOMPARE(db->getAllItems().size(), 3);
}

// "store item" and "store items" use the same dialog and differ in how many rows are selected;
// "item" goes through the catalogue dialog.
void TestStorePlacing::failedWriteIsShown_data()
{
    QTest::addColumn<QString>("dialogKind");
    QTest::newRow("place one item") << "store item";
    QTest::newRow("place several items") << "store items";
    QTest::newRow("edit an item") << "item";
}

void TestStorePlacing::failedWriteIsShown()
{
    QFETCH(QString, dialogKind);
    // From here on every write is refused, as on a read-only file.
    execSql("PRAGMA query_only = ON");
    // Reading still works while writes are refused, so the placings can be compared before and
    // after.
    const QStringList before = placings();

    std::unique_ptr<QDialog> dialog;
    if (dialogKind == "item") {
        auto *d = new ManageItemsDialog;
        d->setDatabase(db.get());
        dialog.reset(d);
    } else {
        auto *d = new ManageStoreItems;
        d->setDatabase(db.get(), "Kroger");
        dialog.reset(d);
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *tree = widget<QTreeWidget>(dialog.get(), "treeWidget");
    clickItem(tree, tree->topLevelItem(3)); // Pepsi
    if (dialogKind == "store items")
        clickItem(tree, tree->topLevelItem(1), Qt::ControlModifier);

    // The editor and the warning both open in the course of the one click on Edit, so both answers
    // have to be in place before it.
    std::shared_ptr<bool> answered;
    if (dialogKind == "item") {
        // OK without a change is enough: saving the item still tries to write, and that is
        // refused.
        answered = answerModal<EditItemDialog>(
            [](EditItemDialog *editor) { endDialog(editor, Ending::OkButton); });
    } else {
        answered = answerModal<EditStoreItemDialog>([](EditStoreItemDialog *editor) {
            widget<QComboBox>(editor, "comboBoxAisles")->setCurrentIndex(2);
            endDialog(editor, Ending::OkButton);
        });
    }
    // Filled in while the box is open and checked after it has closed.
    int warnings = 0;
    QString words;
    QString shownText;
    auto warned = answerModal<QMessageBox>([&](QMessageBox *box) {
        ++warnings;
        // Taken while the warning is up, before a later database call can replace the last error.
        words = db->lastErrorText();
        shownText = box->text();
        [&] {
            QCOMPARE(box->icon(), QMessageBox::Warning);
        }();
        // Outside the checks, so that the box closes even when one of them fails.
        box->accept();
    });
    QTest::mouseClick(widget<QPushButton>(dialog.get(), "pushButtonEdit"), Qt::LeftButton);
    QTRY_VERIFY(*answered);
    QTRY_VERIFY(*warned);
    // One warning for the whole action, also when two items were to be placed.
    QCOMPARE(warnings, 1);
    QVERIFY2(shownText.contains(words), qPrintable(shownText));
    // Neither of the selected items may have been placed when the write is refused.
    QCOMPARE(placings(), before);
    QCOMPARE(db->getItemName(Pepsi), QString("Pepsi"));
}

// The check box narrows the rows to the items with no aisle in the store;
// an item placed then leaves them, and what was selected stays selected.
void TestStorePlacing::onlyUnplacedItems()
{
    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    auto *only = widget<QCheckBox>(&dialog, "checkBoxUnplaced");
    QVERIFY(tree && only);
    // The "&" marks the letter that works as the keyboard shortcut; it is not shown as such.
    QCOMPARE(only->text(), "&Only items not placed in this store");
    QVERIFY(!only->isChecked());
    QCOMPARE(shownNames(tree), (QStringList{"Apples", "Crazy Hat", "Oranges", "Pepsi"}));
    // The aisle column shows "no aisle" whole, with the category beside it.
    QVERIFY(tree->columnWidth(1) > tree->fontMetrics().horizontalAdvance("<UNASSIGNED>"));

    clickItem(tree, tree->topLevelItem(1)); // Crazy Hat
    toggle(only);
    QCOMPARE(shownNames(tree), (QStringList{"Crazy Hat", "Pepsi"}));
    // The rows of placed items are taken out of the tree here, whereas the find field keeps its
    // rows and hides them.
    QCOMPARE(tree->topLevelItemCount(), 2);
    // Crazy Hat was row 1 and is now row 0, so the current row has to be carried over by item, not
    // by position.
    QCOMPARE(tree->currentItem()->text(0), "Crazy Hat");
    QVERIFY(tree->currentItem()->isSelected());

    // With the find field too.
    typeFind(&dialog, "pep");
    QCOMPARE(shownNames(tree), QStringList{"Pepsi"});
    typeFind(&dialog, "");

    // Pepsi placed: it has an aisle now, so it goes.
    clickItem(tree, tree->topLevelItem(1));
    auto placed = answerModal<EditStoreItemDialog>([](EditStoreItemDialog *editor) {
        auto *aisles = widget<QComboBox>(editor, "comboBoxAisles");
        // Chosen by the name shown, which is unique among Kroger's aisles here.
        aisles->setCurrentIndex(aisles->findText("2"));
        endDialog(editor, Ending::OkButton);
    });
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonEdit"), Qt::LeftButton);
    QTRY_VERIFY(*placed);
    QCOMPARE(db->getItemAisleId("Kroger", Pepsi), Aisle2);
    // Pepsi went without another click on the check box: the rows were worked out again after the
    // edit.
    QCOMPARE(shownNames(tree), QStringList{"Crazy Hat"});

    toggle(only);
    QCOMPARE(shownNames(tree), (QStringList{"Apples", "Crazy Hat", "Oranges", "Pepsi"}));
    // With the box off, Pepsi is back in its old position, now with its new aisle.
    QCOMPARE(tree->topLevelItem(3)->text(1), "2");
}

void TestStorePlacing::findMatchesAisleAndCategory_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QStringList>("shown");

    // Apples and Oranges in Produce (aisle and category), Pepsi in "2",
    // Crazy Hat in Crémerie; Flour in Épicerie, in no aisle.
    QTest::newRow("a category") << "miscell" << QStringList{"Crazy Hat", "Pepsi"};
    // Matches the aisle's name. Pepsi has neither a "2" in its own name nor in its category.
    QTest::newRow("an aisle") << "2" << QStringList{"Pepsi"};
    // Both columns hold the word for these two items, yet each is listed once.
    QTest::newRow("aisle and category") << "PRODUCE" << QStringList{"Apples", "Oranges"};
    QTest::newRow("an aisle without its accent") << "cremerie" << QStringList{"Crazy Hat"};
    QTest::newRow("a category in another case, with accents")
        << QString::fromUtf8("ÉPICERIE") << QStringList{"Flour"};
    // The text shown in place of an aisle, "<UNASSIGNED>", can be searched like an aisle name.
    QTest::newRow("no aisle, as shown") << "unassigned" << QStringList{"Flour"};
    // "Crazy Hat" ends with "hat" and its aisle starts with "cr", so this would match if the
    // columns were joined into one text.
    QTest::newRow("no match across two columns") << "hat cr" << QStringList{};
    QTest::newRow("the name still") << "flo" << QStringList{"Flour"};
}

void TestStorePlacing::findMatchesAisleAndCategory()
{
    QFETCH(QString, needle);
    QFETCH(QStringList, shown);
    QVERIFY(db->addAisle("Kroger", QString::fromUtf8("Crémerie")));
    // The aisle just added comes last, as no other walking order has been set.
    const int cremerie = db->getAisles("Kroger").last().id;
    QVERIFY(db->setItemAisle("Kroger", CrazyHat, cremerie));
    QVERIFY(db->setItemAisle("Kroger", Pepsi, Aisle2));
    QVERIFY(db->addCategory(QString::fromUtf8("Épicerie")) > 0);
    // Flour gets a category but no placing, which makes it the one row without an aisle.
    QVERIFY(db->addItemToCategory("Flour", QString::fromUtf8("Épicerie")) > 0);

    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    // Set whole, since keys cannot type "É".
    widget<QLineEdit>(&dialog, "lineEditFind")->setText(needle);
    QCOMPARE(shownNames(tree), shown);
}

// Columns are 0 name, 1 aisle and 2 category. clicks is how often that header is clicked; -1 means
// one click on it and then one on the name.
void TestStorePlacing::headerSorts_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("order");

    // The walk: "2" (Pepsi), Produce (Apples, Oranges), "1" (Crazy Hat);
    // apricot has no aisle. Neither the aisles' names nor their creation
    // order is the walk.
    QTest::newRow("name") << 0 << 1
                          << QStringList{"Apples", "apricot", "Crazy Hat", "Oranges", "Pepsi"};
    QTest::newRow("name, descending")
        << 0 << 2 << QStringList{"Pepsi", "Oranges", "Crazy Hat", "apricot", "Apples"};
    // An item with no aisle comes after the whole walk.
    QTest::newRow("aisle in walking order")
        << 1 << 1 << QStringList{"Pepsi", "Apples", "Oranges", "Crazy Hat", "apricot"};
    // The aisles are reversed, but within Produce the items stay in name order: Apples before
    // Oranges both times.
    QTest::newRow("aisle, the walk backwards")
        << 1 << 2 << QStringList{"apricot", "Crazy Hat", "Apples", "Oranges", "Pepsi"};
    // Items of the same category go by name regardless of case, so apricot stands between Apples
    // and Oranges although the database lists it last.
    QTest::newRow("category") << 2 << 1
                              << QStringList{"Crazy Hat", "Pepsi", "Apples", "apricot", "Oranges"};
    // The exact reverse of the row above, names included, unlike the aisle column, where names run
    // forward both ways.
    QTest::newRow("category, descending")
        << 2 << 2 << QStringList{"Oranges", "apricot", "Apples", "Pepsi", "Crazy Hat"};
    // Moving to another column starts it ascending again.
    QTest::newRow("name again after the aisle")
        << 1 << -1 << QStringList{"Apples", "apricot", "Crazy Hat", "Oranges", "Pepsi"};
}

// A click on a header sorts by that column, a second click the other way;
// the aisles go in the store's walking order.
void TestStorePlacing::headerSorts()
{
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QStringList, order);
    QVERIFY(db->setItemAisle("Kroger", Pepsi, Aisle2));
    QVERIFY(db->setItemAisle("Kroger", CrazyHat, Aisle1));
    // Walking order by id: 3, 1, 2, that is "2", Produce, "1".
    QVERIFY(db->setAisleOrders({Aisle2, Produce, Aisle1}));
    // The lower-case name shows whether sorting ignores case; left unplaced, it also stands for
    // the items without an aisle.
    QVERIFY(db->addItemToCategory("apricot", "Produce") > 0);

    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    // Before any click, as the database gives them (by name, case first).
    QCOMPARE(shownNames(tree), (QStringList{"Apples", "Crazy Hat", "Oranges", "Pepsi", "apricot"}));

    if (clicks < 0) {
        clickHeader(tree, column);
        clickHeader(tree, 0);
    } else {
        for (int i = 0; i < clicks; ++i)
            clickHeader(tree, column);
    }
    QCOMPARE(shownNames(tree), order);
    QCOMPARE(tree->header()->sortIndicatorSection(), clicks < 0 ? 0 : column);
    // Only a second click on the same header turns the order round; for clicks of 1 and -1 it is
    // ascending.
    QCOMPARE(tree->header()->sortIndicatorOrder(),
             clicks == 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Each row still shows its own item's aisle and category.
    const QMap<QString, QString> aisleOf{{"Apples", "Produce"},
                                         {"apricot", "<UNASSIGNED>"},
                                         {"Crazy Hat", "1"},
                                         {"Oranges", "Produce"},
                                         {"Pepsi", "2"}};
    // A sort has to move whole rows: if the columns came apart, the names alone could still be in
    // the right order.
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = tree->topLevelItem(row);
        QCOMPARE(item->text(1), aisleOf.value(item->text(0)));
        QCOMPARE(item->text(2), item->text(0) == "Pepsi" || item->text(0) == "Crazy Hat"
                                    ? QString("Miscellaneous")
                                    : QString("Produce"));
    }
}

// After a sort, what is selected is the same items, the buttons act on the
// items the user sees chosen, and the order lasts past the rebuild.
void TestStorePlacing::sortedRowsActOnTheirItems()
{
    QVERIFY(db->setItemAisle("Kroger", Pepsi, Aisle2));
    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    // The rows start as Apples, Crazy Hat, Oranges, Pepsi, so rows 0 and 3 are the two items
    // chosen.
    clickItem(tree, tree->topLevelItem(0));                      // Apples
    clickItem(tree, tree->topLevelItem(3), Qt::ControlModifier); // Pepsi
    clickHeader(tree, 0);
    clickHeader(tree, 0); // descending: Pepsi, Oranges, Crazy Hat, Apples
    QCOMPARE(shownNames(tree), (QStringList{"Pepsi", "Oranges", "Crazy Hat", "Apples"}));
    QStringList selected;
    for (const QTreeWidgetItem *item : tree->selectedItems())
        selected << item->text(0);
    // selectedItems() promises no particular order, so the names are sorted before comparing.
    selected.sort();
    QCOMPARE(selected, (QStringList{"Apples", "Pepsi"}));

    // Both go to aisle "1".
    auto placed = answerModal<EditStoreItemDialog>([](EditStoreItemDialog *editor) {
        auto *aisles = widget<QComboBox>(editor, "comboBoxAisles");
        aisles->setCurrentIndex(aisles->findText("1"));
        endDialog(editor, Ending::OkButton);
    });
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonEdit"), Qt::LeftButton);
    QTRY_VERIFY(*placed);
    QCOMPARE(db->getItemAisleId("Kroger", Apples), Aisle1);
    QCOMPARE(db->getItemAisleId("Kroger", Pepsi), Aisle1);
    // The two items that were not selected keep what they had: Oranges its aisle, Crazy Hat none.
    QCOMPARE(db->getItemAisleId("Kroger", Oranges), Produce);
    QCOMPARE(db->getItemAisleId("Kroger", CrazyHat), 0);
    // The edit filled the list anew, and it is still sorted by name, descending.
    QCOMPARE(shownNames(tree), (QStringList{"Pepsi", "Oranges", "Crazy Hat", "Apples"}));
    // Row 0 is now Pepsi and row 3 is Apples, both showing their new aisle.
    QCOMPARE(tree->topLevelItem(0)->text(1), "1");
    QCOMPARE(tree->topLevelItem(3)->text(1), "1");
}

// Supplies main() with a QApplication, which the dialogs need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestStorePlacing)
#include "tst_storeplacing.moc"
