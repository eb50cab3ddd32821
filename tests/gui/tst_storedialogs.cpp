// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/settings.h"
#include "core/storage/databasemanager.h"
#include "gui/catalogue/edititemdialog.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/stores/editstoreitemdialog.h"
#include "gui/stores/managestoreaisles.h"
#include "gui/stores/managestoreitems.h"
#include "gui/stores/managestoresdialog.h"
#include "gui/widgets/plainmessagebox.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDrag>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Ids of the sample catalogue and store.
constexpr int Apples = 1;
// Item ids follow creation and not the alphabet: Oranges is 2 and Pepsi 3, while the store items
// dialog lists Crazy Hat between Apples and Oranges. Tests therefore keep row numbers and ids
// apart.
constexpr int Oranges = 2;
constexpr int Pepsi = 3;
// The id of the aisle called Produce. The catalogue also has a category of that name, which some
// tests pass as text.
constexpr int Produce = 1;
// The aisle named "1" has the id 2, and the one named "2" has the id 3. Name and id are one apart,
// which matters when reading the triggers and expected orders below.
constexpr int Aisle1 = 2;
constexpr int Aisle2 = 3;

// What deleting an aisle that items are placed in says: what blocks it, and
// the way out that keeps the items.
QString placedInAisle(const QString &aisle)
{
    // Spelled out in full, not read from the dialog, so that a changed wording fails the tests
    // that expect this message.
    return QString("Items are still placed in the aisle \"%1\".\n"
                   "Take them out of it first: in Edit Items, select them and choose Clear "
                   "Aisle. The items stay in the catalogue.")
        .arg(aisle);
}

// Checks the texts of the next text input dialog, then types `typed` over its
// text and presses OK, or presses Cancel when there is nothing to type.
std::shared_ptr<bool> answerInput(const QString &title, const QString &label,
                                  const QString &initial, std::optional<QString> typed)
{
    // The dialog is answered later, when the click that opens it is already waiting in its event
    // loop, so the arguments are captured by value. Tests arm this before the click and check the
    // returned flag after it.
    return answerModal<QInputDialog>([=](QInputDialog *dialog) {
        // The checks sit in a function of their own that is called at once. A failed QCOMPARE
        // returns from there only, and the dialog is still ended below; otherwise its exec() would
        // go on waiting.
        [&] {
            QCOMPARE(dialog->windowTitle(), title);
            QCOMPARE(dialog->labelText(), label);
            QCOMPARE(dialog->inputMode(), QInputDialog::TextInput);
            QCOMPARE(dialog->textEchoMode(), QLineEdit::Normal);
            QCOMPARE(dialog->textValue(), initial);
        }();
        if (typed) {
            if (auto *edit = dialog->findChild<QLineEdit *>()) {
                // The old text is selected and deleted before typing. For an empty `typed` the
                // Backspace is what empties the field, since keyClicks() then sends nothing.
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClicks(edit, *typed);
            }
        }
        endDialog(dialog, typed ? Ending::OkButton : Ending::CancelButton);
    });
}

// The question Delete asks, answered through the seam: it names the store
// as typed and defaults to No, so that Return alone deletes nothing.
void checkDeleteStoreQuestion(const QString &name)
{
    // Called after the click on Delete: the answer was queued before it, so by now the question
    // has been asked and answered, and is waiting to be looked at.
    const PlainMessageBox::Answered asked = takeOneBox();
    compareBox(asked, QMessageBox::Question, "Delete Store",
               QString("Delete the store \"%1\" with all its aisles?").arg(name));
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(asked.defaultButton, QMessageBox::No);
}

// The boxes a test expects, oldest first. Each is answered at once through
// PlainMessageBox's seam with `press`; checkTold() compares what they said.
struct ExpectedBox
{
    // The fields are in the order in which expectMessage() fills them by position; the button to
    // press is not among them, as it goes to PlainMessageBox directly.
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// One list for the whole program, shared by expectMessage(), checkTold() and cleanup(). The last
// of these empties it, so that a test that fails before checkTold() leaves nothing behind for the
// next.
QList<ExpectedBox> &expectedBoxes()
{
    static QList<ExpectedBox> boxes;
    return boxes;
}

void expectMessage(QMessageBox::Icon icon, const QString &title, const QString &text,
                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton press)
{
    // The answer and the expectation are queued together and must stay in step: the first answer
    // goes to the first box, whose text is compared with the first expectation.
    PlainMessageBox::setNextAnswer(press);
    expectedBoxes().append({icon, title, text, buttons});
}

// Every box expected came, in order, and said what it should; no other came.
void checkTold()
{
    const QList<PlainMessageBox::Answered> told = PlainMessageBox::takeAnswered();
    // Takes the expectations and leaves the list empty, so that a test can expect and check a
    // second round, as aislesDeleteSaysWhy() does.
    const QList<ExpectedBox> expected = std::exchange(expectedBoxes(), {});
    // An answer still pending means that an expected box did not come.
    QCOMPARE(PlainMessageBox::pendingAnswers(), 0);
    // Compared before the loop, which uses one index for both lists; with unequal sizes, at()
    // would run past the end of the shorter one.
    QCOMPARE(told.size(), expected.size());
    for (qsizetype i = 0; i < told.size(); ++i) {
        compareBox(told.at(i), expected.at(i).icon, expected.at(i).title, expected.at(i).text);
        QCOMPARE(told.at(i).buttons, expected.at(i).buttons);
    }
}

// Records and closes every modal widget that `matches` accepts while it lives,
// to show that an action asked or told the user nothing.
class ModalWatch : public QObject
{
public:
    // Without a filter the watch takes in every modal window. A test that answers an input dialog
    // at the same time passes isMessageBox, or the watch would reject that dialog before its
    // answer is typed.
    explicit ModalWatch(std::function<bool(QWidget *)> matches = {})
        : m_matches(std::move(matches))
    {
        // Installed on the application, so it sees the events of widgets that do not exist yet
        // when the watch is made.
        qApp->installEventFilter(this);
    }
    // Removes the filter as soon as the watch goes out of scope. That is why some tests give it a
    // block of its own: dialogs opened after the block are left alone.
    ~ModalWatch() override { qApp->removeEventFilter(this); }

    // The window titles in the order the modals were shown. Tests compare them with an empty list
    // or with the titles they expect.
    QStringList seen() const { return m_seen; }

protected:
    // Sees a modal as it is shown, before its exec() waits, and closes it
    // from that loop: no poll.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Events of objects that are not widgets pass through here as well, the native window's
        // own Show among them; the cast gives null for those and they are ignored.
        auto *modal = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Show || !modal || !modal->isWindow() || !modal->isModal() ||
            (m_matches && !m_matches(modal)))
            return false;
        // Noted while the window is being shown, so the title is recorded even if the window is
        // gone by the time the queued call runs.
        m_seen << modal->windowTitle();
        QPointer<QWidget> shown(modal);
        // Closing is put off through the event queue, because exec() has not begun to wait at this
        // point. With the watch as context object, a call still queued when the watch dies is
        // dropped.
        QMetaObject::invokeMethod(
            this,
            [shown] {
                if (!shown)
                    return;
                // reject() makes a dialog's exec() return Rejected, as Escape would, so the code
                // that opened it goes on as if the user had declined.
                if (auto *dialog = qobject_cast<QDialog *>(shown.data()))
                    dialog->reject();
                else
                    shown->close();
            },
            Qt::QueuedConnection);
        // The event is passed on: the modal is really shown, and the watch changes nothing about
        // how it opens.
        return false;
    }

private:
    // Empty means that no further condition applies; eventFilter() tests for that before calling
    // it.
    std::function<bool(QWidget *)> m_matches;
    QStringList m_seen;
};

// Collects the debug messages (where the database reports failed statements)
// while it lives, to show that the database was not even asked to do
// something it would refuse.
class MessageLog
{
public:
    // Puts its own handler in front of the one in place and keeps the old one in order to hand
    // messages on. The log is shared by all instances and cleared here, so one at a time can be in
    // use.
    MessageLog()
    {
        s_messages.clear();
        m_previous = qInstallMessageHandler(&MessageLog::handle);
        s_previous = m_previous;
    }
    // Puts the previous handler back, so messages after this scope are no longer collected. Logs
    // have to end in the reverse order of their making for this to restore the right one.
    ~MessageLog() { qInstallMessageHandler(m_previous); }

    QStringList messages() const { return s_messages; }

private:
    // Static, since Qt takes a plain function pointer as message handler; this is also why the log
    // and the previous handler are static members.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Warnings and worse are not collected but still forwarded, so the test's own output stays
        // complete while a log is alive.
        if (type == QtDebugMsg)
            s_messages << message;
        if (s_previous)
            s_previous(type, context, message);
    }

    QtMessageHandler m_previous = nullptr;
    static inline QStringList s_messages;
    static inline QtMessageHandler s_previous = nullptr;
};

bool isMessageBox(QWidget *widget)
{
    // The cast also accepts classes derived from QMessageBox, and gives null, hence false, for the
    // input and editor dialogs that tests answer in other ways.
    return qobject_cast<QMessageBox *>(widget);
}

// Reads one column from the top-level rows in the order shown, so a comparison covers both the
// contents and the sorting.
QStringList column(const QTreeWidget *tree, int column)
{
    QStringList result;
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        result << tree->topLevelItem(row)->text(column);
    return result;
}

// Keeps the order in which the database returns the aisles, so comparing the names also checks the
// walking order.
QStringList aisleNames(const QList<AisleRecord> &aisles)
{
    QStringList result;
    for (const AisleRecord &aisle : aisles)
        result << aisle.name;
    return result;
}

// Ids tell a renamed or moved aisle from one that was deleted and made again under the same name,
// which names alone cannot.
QList<int> aisleIds(const QList<AisleRecord> &aisles)
{
    QList<int> result;
    for (const AisleRecord &aisle : aisles)
        result << aisle.id;
    return result;
}

// Reduces the items to pairs of item id and aisle id, so that all placings of a store can be
// compared before and after with one QCOMPARE.
QList<QPair<int, int>> placings(const QList<StoreItemRecord> &items)
{
    QList<QPair<int, int>> result;
    for (const StoreItemRecord &item : items)
        result << qMakePair(item.itemId, item.aisleId);
    return result;
}

// Finds a child by object name at whatever depth. The result is null when the name is missing or
// belongs to a widget of another type, so tests verify it where they are the first to use it.
template<typename T>
T *widget(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

} // namespace

// Tests the dialogs that manage stores, aisles and item placings, mostly one by one, and twice or
// more through the main window. Each test gets a new database file with the sample store, acts on
// a dialog by mouse or key, and then compares three things: what the dialog shows, what the
// database holds, and which boxes came up. The current row serves as a marker in many tests, since
// reloading a list resets it.
class TestStoreDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Edit store item dialog
    void editDialogPreselects_data();
    void editDialogPreselects();
    void editDialogOkFollowsChoice();
    void editDialogCancelClearsNames();

    // Manage store items dialog
    void storeItemsListsEveryItem_data();
    void storeItemsListsEveryItem();
    void storeItemsEdit_data();
    void storeItemsEdit();
    void storeItemsCancelWritesNothing_data();
    void storeItemsCancelWritesNothing();
    void storeItemsWriteNothingWithoutAisle_data();
    void storeItemsWriteNothingWithoutAisle();

    // Manage store aisles dialog
    void aislesShowStore();
    void aislesAdd_data();
    void aislesAdd();
    void aislesRename_data();
    void aislesRename();
    void aislesRenameFailure();
    void aislesDelete_data();
    void aislesDelete();
    void aislesOfStoreWithoutAisles();
    void aislesDragSetsWalkingOrder();
    void aislesFailedReorderKeepsOldOrder();
    void aislesDragWithoutMoveWritesNothing();
    void aislesMoveByKey_data();
    void aislesMoveByKey();
    void aislesMoveRefusedKeepsOrder();
    void aislesDeleteSaysWhy();

    // Manage stores dialog
    void storesListedByName();
    void storesAdd_data();
    void storesAdd();
    void storesDelete_data();
    void storesDelete();
    void storesDeleteFailure();
    void storesDeleteQuestionShowsNameAsTyped();
    void writeFailuresAreTold_data();
    void writeFailuresAreTold();
    void storesOpenEditors_data();
    void storesOpenEditors();
    void storesEmptyList();
    void storesRename_data();
    void storesRename();
    void storesRenameKeepsStoreShown();
    void newItemPlacedFromFindField_data();
    void newItemPlacedFromFindField();

    // All four
    void resultCodes_data();
    void resultCodes();
    void namesEnterAsOneLine_data();
    void namesEnterAsOneLine();
    void keyboardAlone_data();
    void keyboardAlone();
    void wholeNamesShown();
    void pageFollowsMovedAisle();

private:
    bool sql(const QString &statement, QList<QVariantList> *rows = nullptr) const;
    bool makeReadOnly() const;
    QMap<int, int> aisleOrders(const QString &store) const;
    int placingCount() const;

    // Lives for the whole run, unlike the database below. The tests with a main window check that
    // their data directory lies inside it before they clear that directory.
    std::unique_ptr<IsolatedEnvironment> env;
    // Declared before the database so that the database is destroyed first, and its file is closed
    // before the directory is removed.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<DatabaseManager> db;
};

void TestStoreDialogs::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
}

// Runs before each test and each data row, so a deleted store, a renamed aisle or a trigger from
// one of them is not seen by the next.
void TestStoreDialogs::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    db = std::make_unique<DatabaseManager>(dir->filePath("Larderbox.db"));
    // Creates the tables and also fills in the sample data: the check that follows relies on the
    // store Kroger being there and being the only one.
    db->createTables();
    QCOMPARE(db->getStoreNames(), QStringList{"Kroger"});
}

// Stops what could still act on dialogs first, then closes leftovers, and drops expectations. An
// answer that no box used is reported as a failure here. The database goes before its directory,
// as the file must be closed by then.
void TestStoreDialogs::cleanup()
{
    stopModalAnswers();
    closeLeftoverModals();
    expectedBoxes().clear();
    checkNoAnswerLeft();
    db.reset();
    dir.reset();
}

// Runs one statement on a connection of its own to the test database: to arm a
// failure with a trigger, or to read what the manager does not expose.
bool TestStoreDialogs::sql(const QString &statement, QList<QVariantList> *rows) const
{
    // A fixed name, so calls must not overlap. Each call removes the connection again at its end,
    // which lets the next one use the name afresh.
    const QString name = QStringLiteral("tst_storedialogs_raw");
    bool ok = false;
    {
        // The block makes the connection and query objects go out of scope before
        // removeDatabase(), which requires that no copy of the connection is still in use.
        QSqlDatabase connection = QSqlDatabase::addDatabase("QSQLITE", name);
        connection.setDatabaseName(dir->filePath("Larderbox.db"));
        if (connection.open()) {
            QSqlQuery query(connection);
            ok = query.exec(statement);
            // A failed statement is put out as a warning, so a mistyped trigger shows its reason
            // in the log next to the failed QVERIFY.
            if (!ok)
                qWarning() << statement << query.lastError().text();
            // Rows are appended to what the caller's list already holds, each as a list of its
            // column values. Without a list, as when a trigger is created, nothing is read.
            while (rows && query.next()) {
                QVariantList row;
                for (int i = 0; i < query.record().count(); ++i)
                    row << query.value(i);
                *rows << row;
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Makes the manager's own connection refuse every write, as a database file
// that turned read-only does (file permissions do not stop root).
bool TestStoreDialogs::makeReadOnly() const
{
    // Looks for the connection by its name prefix and its file, because the manager does not hand
    // it out. The switch applies to that one connection: the file stays writable for others, such
    // as the one sql() opens. Returns false when no connection fits.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps this from opening a connection just by looking at it.
        const QSqlDatabase connection = QSqlDatabase::database(name, false);
        if (name.startsWith("larderbox-") &&
            connection.databaseName() == dir->filePath("Larderbox.db"))
            return QSqlQuery(connection).exec("PRAGMA query_only = ON");
    }
    return false;
}

// Aisle_ID -> Aisle_Order of every aisle of the store.
QMap<int, int> TestStoreDialogs::aisleOrders(const QString &store) const
{
    // Reads the raw order numbers, which getAisles() does not show; it merely returns the aisles
    // sorted. An unknown store gives an empty map, since the inner SELECT then finds no id to
    // match.
    QList<QVariantList> rows;
    sql(QString("SELECT Aisle_ID, Aisle_Order FROM Store_Aisles WHERE Store_ID = "
                "(SELECT Store_ID FROM Store WHERE Name = '%1')")
            .arg(store),
        &rows);
    QMap<int, int> result;
    for (const QVariantList &row : rows)
        result.insert(row.at(0).toInt(), row.at(1).toInt());
    return result;
}

// Counts the placings of all stores together, so a test can notice a write to the wrong store. A
// failed read gives -1, which cannot be mistaken for an empty table.
int TestStoreDialogs::placingCount() const
{
    QList<QVariantList> rows;
    sql("SELECT COUNT(*) FROM Store_Items", &rows);
    return rows.isEmpty() ? -1 : rows.first().first().toInt();
}

// ---------------------------------------------------------------------------
// Edit store item dialog

void TestStoreDialogs::editDialogPreselects_data()
{
    QTest::addColumn<QStringList>("aisles");
    QTest::addColumn<QString>("aisleName");
    QTest::addColumn<int>("current");

    const QStringList kroger{"Produce", "1", "2"};
    // The aisles are numbered from 0, so the name "1" stands at index 1, after Produce. The name
    // and the index agree here by chance.
    QTest::newRow("name among the aisles") << kroger << "1" << 1;
    QTest::newRow("unassigned") << kroger << "<UNASSIGNED>" << -1;
    // An aisle must match in case as well; "produce" finds nothing and leaves the box without a
    // choice.
    QTest::newRow("differs in case") << kroger << "produce" << -1;
    QTest::newRow("store without aisles") << QStringList() << "<UNASSIGNED>" << -1;
}

// Covers both sides of one rule: OK can be pressed exactly when an aisle is chosen. The click on
// OK is made in either case, and the dialog must then be closed with the names kept, or still be
// open.
void TestStoreDialogs::editDialogPreselects()
{
    QFETCH(QStringList, aisles);
    QFETCH(QString, aisleName);
    QFETCH(int, current);

    EditStoreItemDialog dialog;
    dialog.setAisleNames(aisles);
    dialog.setItemName("Apples");
    dialog.setAisleName(aisleName);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    auto *name = widget<QLineEdit>(&dialog, "lineEditName");
    auto *combo = widget<QComboBox>(&dialog, "comboBoxAisles");
    auto *buttons = widget<QDialogButtonBox>(&dialog, "buttonBox");
    QVERIFY(name && combo && buttons);
    QCOMPARE(name->text(), "Apples");
    // The name is there to show which item is being placed; this dialog does not rename it.
    QVERIFY(!name->isEnabled());
    QCOMPARE(combo->count(), aisles.size());
    QCOMPARE(combo->currentIndex(), current);

    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    QCOMPARE(ok->isEnabled(), current >= 0);
    QTest::mouseClick(ok, Qt::LeftButton);
    if (current >= 0) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.aisleName(), aisles.at(current));
        QCOMPARE(dialog.itemName(), "Apples");
    } else {
        // Without an aisle there is nothing to accept.
        QVERIFY(dialog.isVisible());
        // Rejected is also the value a dialog starts with, so this shows that the click on the
        // disabled button set no result.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
}

void TestStoreDialogs::editDialogOkFollowsChoice()
{
    EditStoreItemDialog dialog;
    dialog.setAisleNames({"Produce", "1", "2"});
    dialog.setItemName("Pepsi");
    dialog.setAisleName("<UNASSIGNED>");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    auto *combo = widget<QComboBox>(&dialog, "comboBoxAisles");
    QPushButton *ok = widget<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());

    // From no choice at all, index -1, the first Down goes to Produce and enables OK, and the
    // second goes on to "1", the name that is expected after OK.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), "Produce");
    QVERIFY(ok->isEnabled());
    QTest::keyClick(combo, Qt::Key_Down);

    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.aisleName(), "1");
    QCOMPARE(dialog.itemName(), "Pepsi");
}

// Cancel empties both names, so that a caller that reads them after a cancelled dialog finds
// nothing it could write.
void TestStoreDialogs::editDialogCancelClearsNames()
{
    EditStoreItemDialog dialog;
    dialog.setAisleNames({"Produce", "1", "2"});
    dialog.setItemName("Apples");
    dialog.setAisleName("Produce");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    endDialog(&dialog, Ending::CancelButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.aisleName().isEmpty());
    QVERIFY(dialog.itemName().isEmpty());
}

// ---------------------------------------------------------------------------
// Manage store items dialog

void TestStoreDialogs::storeItemsListsEveryItem_data()
{
    // Both rows expect the same four items: a store does not have to know an item for it to be
    // listed. Only the aisle column differs between the stores.
    QTest::addColumn<QString>("store");
    QTest::addColumn<QStringList>("aisles");

    const QString none = "<UNASSIGNED>";
    QTest::newRow("sample store") << "Kroger" << QStringList{"Produce", none, "Produce", none};
    QTest::newRow("store without aisles") << "Aldi" << QStringList{none, none, none, none};
}

void TestStoreDialogs::storeItemsListsEveryItem()
{
    QFETCH(QString, store);
    QFETCH(QStringList, aisles);
    // Added for both rows, so the sample store is also tested with a second store present whose
    // missing placings must not mix with its own.
    db->addStore("Aldi");

    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), store);
    QCOMPARE(dialog.windowTitle(), store + " Items");

    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    QVERIFY(tree);
    QCOMPARE(tree->columnCount(), 3);
    QCOMPARE(tree->headerItem()->text(0), "Item");
    QCOMPARE(tree->headerItem()->text(1), "Aisle");
    QCOMPARE(tree->headerItem()->text(2), "Category");
    QVERIFY(!tree->isSortingEnabled());
    // Sorted by item name across the categories, which is why Produce and Miscellaneous alternate
    // in the last column.
    QCOMPARE(column(tree, 0), (QStringList{"Apples", "Crazy Hat", "Oranges", "Pepsi"}));
    QCOMPARE(column(tree, 1), aisles);
    QCOMPARE(column(tree, 2),
             (QStringList{"Produce", "Miscellaneous", "Produce", "Miscellaneous"}));
    QVERIFY(!tree->currentItem());
}

// `preselected` is where the aisle box starts and `downPresses` how far it is moved. Starting from
// -1, three presses lead to index 2, the aisle "2" with the id 3; from 0, one press leads to index
// 1, the aisle "1" with the id 2.
void TestStoreDialogs::storeItemsEdit_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("itemId");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("downPresses");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("aisleId");

    // Rows: Apples, Crazy Hat, Oranges, Pepsi; aisles: Produce, 1, 2.
    QTest::newRow("place an unplaced item") << 3 << Pepsi << false << -1 << 3 << "2" << Aisle2;
    QTest::newRow("move a placed item") << 0 << Apples << false << 0 << 1 << "1" << Aisle1;
    QTest::newRow("double-click opens the editor")
        << 3 << Pepsi << true << -1 << 1 << "Produce" << Produce;
    // No key is pressed and OK confirms the aisle the item already has. That still counts as an
    // edit: the tree is rebuilt and the placing stays.
    QTest::newRow("same aisle again") << 2 << Oranges << false << 0 << 0 << "Produce" << Produce;
}

void TestStoreDialogs::storeItemsEdit()
{
    QFETCH(int, row);
    QFETCH(int, itemId);
    QFETCH(bool, doubleClick);
    QFETCH(int, preselected);
    QFETCH(int, downPresses);
    QFETCH(QString, shown);
    QFETCH(int, aisleId);

    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    // Read before the edit, since the rebuild replaces the tree's rows; comparing it afterwards
    // shows that the item is in the same row as before.
    const QString itemName = tree->topLevelItem(row)->text(0);

    // Armed before the click or double-click below, because that call does not return until the
    // editor is closed.
    auto done = answerModal<EditStoreItemDialog>([=](EditStoreItemDialog *editor) {
        auto *combo = widget<QComboBox>(editor, "comboBoxAisles");
        [&] {
            QCOMPARE(editor->windowTitle(), "Kroger Item");
            QCOMPARE(widget<QLineEdit>(editor, "lineEditName")->text(), itemName);
            QCOMPARE(combo->count(), 3);
            QCOMPARE(combo->currentIndex(), preselected);
        }();
        for (int i = 0; i < downPresses; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        endDialog(editor, Ending::OkButton);
    });
    if (doubleClick) {
        doubleClickRow(tree, row);
    } else {
        clickRow(tree, row);
        QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonEdit"), Qt::LeftButton);
    }
    QTRY_VERIFY(*done);

    // Asks the database for the id and the tree for the name, so a dialog that shows a change
    // without storing it, or the other way round, is found out.
    QCOMPARE(db->getItemAisleId("Kroger", itemId), aisleId);
    QCOMPARE(tree->topLevelItem(row)->text(0), itemName);
    QCOMPARE(tree->topLevelItem(row)->text(1), shown);
    QVERIFY(!tree->currentItem()); // rebuilt
}

void TestStoreDialogs::storeItemsCancelWritesNothing_data()
{
    // Three ways out that must count as a refusal alike, although they reach the dialog by
    // different paths: a button, a key and the window's close event.
    QTest::addColumn<Ending>("ending");
    QTest::newRow("Cancel") << Ending::CancelButton;
    QTest::newRow("Escape") << Ending::Escape;
    QTest::newRow("close box") << Ending::CloseBox;
}

void TestStoreDialogs::storeItemsCancelWritesNothing()
{
    QFETCH(Ending, ending);
    // All placings of the store, so that a write to some other item would show as well.
    const auto before = placings(db->getStoreItems("Kroger"));

    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    clickRow(tree, 0);

    auto done = answerModal<EditStoreItemDialog>([=](EditStoreItemDialog *editor) {
        // Choose another aisle first, so that a write would show.
        QTest::keyClick(widget<QComboBox>(editor, "comboBoxAisles"), Qt::Key_Down);
        endDialog(editor, ending);
    });
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonEdit"), Qt::LeftButton);
    QTRY_VERIFY(*done);

    QCOMPARE(placings(db->getStoreItems("Kroger")), before);
    // After an edit with OK the tree has no current item. That the clicked row is still current
    // here shows that the dialog did not even reload.
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0)); // not rebuilt
    QCOMPARE(tree->topLevelItem(0)->text(1), "Produce");
}

void TestStoreDialogs::storeItemsWriteNothingWithoutAisle_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<int>("row");

    // Pepsi, in row 3, has no aisle in the sample store, so the editor opens without a choice
    // although aisles are on offer.
    QTest::newRow("unplaced item, nothing chosen") << "Kroger" << 3;
    QTest::newRow("store without aisles") << "Aldi" << 0;
}

void TestStoreDialogs::storeItemsWriteNothingWithoutAisle()
{
    QFETCH(QString, store);
    QFETCH(int, row);
    db->addStore("Aldi");
    // Counted after the store is added and before the dialog is made, so nothing but the dialog's
    // own writes can change the number.
    const int placingsBefore = placingCount();

    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    clickRow(tree, row);

    auto done = answerModal<EditStoreItemDialog>([](EditStoreItemDialog *editor) {
        [&] {
            QPushButton *ok =
                widget<QDialogButtonBox>(editor, "buttonBox")->button(QDialogButtonBox::Ok);
            QVERIFY(!ok->isEnabled());
        }();
        // Accept anyway, past the disabled button: the store items dialog
        // must still write nothing for a name that is no aisle.
        editor->accept();
    });
    // Starts after the dialog has loaded, so the log covers just the click and what it leads to.
    MessageLog log;
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonEdit"), Qt::LeftButton);
    QTRY_VERIFY(*done);

    // No debug message means that no statement failed: the dialog recognized the missing aisle by
    // itself instead of leaving it to the database to refuse.
    QCOMPARE(log.messages(), QStringList());
    QCOMPARE(placingCount(), placingsBefore);
    QCOMPARE(tree->topLevelItem(row)->text(1), "<UNASSIGNED>");
}

// ---------------------------------------------------------------------------
// Manage store aisles dialog

void TestStoreDialogs::aislesShowStore()
{
    ManageStoreAisles dialog;
    dialog.setDatabase(db.get(), "Kroger");
    QCOMPARE(dialog.windowTitle(), "Kroger Aisles");

    auto *list = widget<QListWidget>(&dialog, "listWidget");
    QVERIFY(list);
    QCOMPARE(list->toolTip(), "Drag aisles to set order");
    // Internal move lets the user reorder the rows but not copy them or drop in others. The order
    // then has to be saved when the rows have moved.
    QCOMPARE(list->dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(listTexts(list), (QStringList{"Produce", "1", "2"}));
    // The id travels with the row as user data. After a drag the rows can thus be turned into a
    // list of ids in the new order without looking at the names.
    QList<int> ids;
    for (int row = 0; row < list->count(); ++row) {
        ids << list->item(row)->data(Qt::UserRole).toInt();
    }
    QCOMPARE(ids, (QList<int>{Produce, Aisle1, Aisle2}));
    QVERIFY(!list->currentItem());
}

void TestStoreDialogs::aislesAdd_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("aisles");
    QTest::addColumn<QStringList>("told"); // the titles of the messages shown

    const QStringList kept{"Produce", "1", "2"};
    // A new aisle is put at the end of the walk and not sorted in by name: Bakery comes after "2".
    QTest::newRow("new aisle goes last")
        << false << "Bakery" << QStringList{"Produce", "1", "2", "Bakery"} << QStringList();
    QTest::newRow("blanks at the ends go")
        << false << "  Bakery  " << QStringList{"Produce", "1", "2", "Bakery"} << QStringList();
    // Blanks alone are treated as empty text, because they are cut off before the name is checked.
    QTest::newRow("blanks alone are refused") << false << "  " << kept << QStringList{"Add Aisle"};
    QTest::newRow("empty text is refused") << false << "" << kept << QStringList{"Add Aisle"};
    QTest::newRow("Cancel") << true << "ignored" << kept << QStringList();
}

void TestStoreDialogs::aislesAdd()
{
    QFETCH(bool, cancel);
    QFETCH(QString, typed);
    QFETCH(QStringList, aisles);
    QFETCH(QStringList, told);
    // The sample store has three aisles, so a fourth in the expected list tells that this row's
    // name is accepted.
    const bool added = aisles.size() == 4;

    ManageStoreAisles dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    // Makes row 1 current beforehand. Whether it still is at the end tells a reloaded list from
    // one left alone.
    clickRow(list, 1);

    // Watches message boxes alone, since the input dialog is a modal too and is answered by
    // answerInput(). No answer is queued for the refusal, so its box really shows and the watch
    // closes it.
    ModalWatch messages(isMessageBox);
    auto done = answerInput("Add Aisle", "Aisle &Name:", "",
                            cancel ? std::nullopt : std::optional<QString>(typed));
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonAdd"), Qt::LeftButton);
    QTRY_VERIFY(*done);

    QTRY_COMPARE(messages.seen(), told);
    QCOMPARE(listTexts(list), aisles);
    QCOMPARE(aisleNames(db->getAisles("Kroger")), aisles);
    // Only an add that reached the database reloads the list.
    QCOMPARE(list->currentRow(), added ? -1 : 1);
}

void TestStoreDialogs::aislesRename_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("aisles");
    QTest::addColumn<QStringList>("told"); // the titles of the messages shown

    const QStringList kept{"Produce", "1", "2"};
    QTest::newRow("renamed") << 1 << false << false << "Dairy"
                             << QStringList{"Produce", "Dairy", "2"} << QStringList();
    QTest::newRow("blanks at the ends go, by double-click")
        << 2 << true << false << " Dairy " << QStringList{"Produce", "1", "Dairy"} << QStringList();
    QTest::newRow("emptied, by double-click")
        << 2 << true << false << "" << kept << QStringList{"Rename Aisle"};
    QTest::newRow("blanks alone") << 1 << false << false << "   " << kept
                                  << QStringList{"Rename Aisle"};
    // The old name confirmed with OK: no message, and no reload either, just as after Cancel.
    QTest::newRow("unchanged") << 0 << false << false << "Produce" << kept << QStringList();
    QTest::newRow("Cancel") << 1 << false << true << "ignored" << kept << QStringList();
}

void TestStoreDialogs::aislesRename()
{
    QFETCH(int, row);
    QFETCH(bool, doubleClick);
    QFETCH(bool, cancel);
    QFETCH(QString, typed);
    QFETCH(QStringList, aisles);
    QFETCH(QStringList, told);
    // Used twice: for the text the input dialog must start with, and to tell whether this row of
    // data changes a name at all.
    const QStringList before{"Produce", "1", "2"};

    ManageStoreAisles dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");

    ModalWatch messages(isMessageBox);
    auto done = answerInput("Rename Aisle", "&New Name:", before.at(row),
                            cancel ? std::nullopt : std::optional<QString>(typed));
    if (doubleClick) {
        doubleClickRow(list, row);
    } else {
        clickRow(list, row);
        QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonRename"), Qt::LeftButton);
    }
    QTRY_VERIFY(*done);

    QTRY_COMPARE(messages.seen(), told);
    QCOMPARE(listTexts(list), aisles);
    QCOMPARE(aisleNames(db->getAisles("Kroger")), aisles);
    // The ids must stay as they were, since the items' placings refer to them. A rename done by
    // deleting and adding would show the right names and fail here.
    QCOMPARE(aisleIds(db->getAisles("Kroger")), (QList<int>{Produce, Aisle1, Aisle2}));
    // Only a rename that reached the database reloads the list.
    QCOMPARE(list->currentRow(), aisles != before ? -1 : row);
}

void TestStoreDialogs::aislesRenameFailure()
{
    // Refuses updates of the Name column and nothing else, so the dialog can load and work as
    // usual until the rename is written.
    QVERIFY(sql("CREATE TRIGGER refuse_rename BEFORE UPDATE OF Name ON Store_Aisles "
                "BEGIN SELECT RAISE(ABORT, 'renaming is locked'); END"));

    ManageStoreAisles dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    clickRow(list, 1);

    auto asked = answerInput("Rename Aisle", "&New Name:", "1", QString("Dairy"));
    // The text after the line break is the trigger's own message, which shows that the database's
    // reason reaches the user unchanged.
    expectMessage(QMessageBox::Critical, "Error Renaming Aisle",
                  "The aisle could not be renamed:\nrenaming is locked", QMessageBox::Ok,
                  QMessageBox::Ok);
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonRename"), Qt::LeftButton);
    QTRY_VERIFY(*asked);
    checkTold();

    QCOMPARE(listTexts(list), (QStringList{"Produce", "1", "2"}));
    QCOMPARE(aisleNames(db->getAisles("Kroger")), (QStringList{"Produce", "1", "2"}));
    QCOMPARE(list->currentRow(), -1); // reloaded all the same
}

void TestStoreDialogs::aislesDelete_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("aisles");

    QTest::newRow("empty aisle") << 2 << false << QStringList{"Produce", "1"};
    // Row 0 is Produce, where Apples and Oranges are placed. The other row of data takes the aisle
    // "2", which is empty and can go.
    QTest::newRow("aisle that holds items") << 0 << true << QStringList{"Produce", "1", "2"};
}

void TestStoreDialogs::aislesDelete()
{
    QFETCH(int, row);
    QFETCH(bool, refused);
    QFETCH(QStringList, aisles);

    ManageStoreAisles dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    clickRow(list, row);
    auto *deleteButton = widget<QPushButton>(&dialog, "pushButtonDelete");

    // The two cases differ in what the user is told: a refusal comes as one warning that names the
    // way out, while a successful delete asks nothing beforehand and says nothing afterwards.
    if (refused) {
        expectMessage(QMessageBox::Warning, "Delete Aisle", placedInAisle("Produce"),
                      QMessageBox::Ok, QMessageBox::Ok);
        QTest::mouseClick(deleteButton, Qt::LeftButton);
        checkTold();
    } else {
        ModalWatch anything; // no question, no message
        QTest::mouseClick(deleteButton, Qt::LeftButton);
        QCOMPARE(anything.seen(), QStringList());
    }

    QCOMPARE(listTexts(list), aisles);
    QCOMPARE(aisleNames(db->getAisles("Kroger")), aisles);
    // Holds for both cases: the list is reloaded after a refusal too, and a reloaded aisle list
    // has no current row.
    QCOMPARE(list->currentRow(), -1);
}

void TestStoreDialogs::aislesOfStoreWithoutAisles()
{
    db->addStore("Aldi");
    ManageStoreAisles dialog;
    dialog.setDatabase(db.get(), "Aldi");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    QCOMPARE(list->count(), 0);

    {
        // In a block of its own, so that the watch is gone before Add opens its input dialog; it
        // has no filter and would close that one as well.
        ModalWatch anything;
        QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonRename"), Qt::LeftButton);
        QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonDelete"), Qt::LeftButton);
        // With no rows in the list, this point lies on empty space, where a double-click must not
        // start a rename.
        doubleClickAt(list, QPoint(10, 10));
        QCOMPARE(anything.seen(), QStringList());
    }

    auto done = answerInput("Add Aisle", "Aisle &Name:", "", QString("Bread"));
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonAdd"), Qt::LeftButton);
    QTRY_VERIFY(*done);
    QCOMPARE(listTexts(list), QStringList{"Bread"});
    // The first aisle of a store without aisles is both stored and shown, so an empty walking
    // order is no special case for Add.
    QCOMPARE(aisleNames(db->getAisles("Aldi")), QStringList{"Bread"});
}

void TestStoreDialogs::aislesDragSetsWalkingOrder()
{
    // Another store's aisles must keep their order values.
    db->addStore("Aldi");
    db->addAisle("Aldi", "Bread");
    db->addAisle("Aldi", "Milk");
    // Compared again at the end of the test: saving the new order must be limited to the store the
    // dialog shows.
    const QMap<int, int> aldiBefore = aisleOrders("Aldi");
    QCOMPARE(aldiBefore.size(), 2);

    ManageStoreAisles dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");

    // Pick up the last aisle and drop it on top: the move the list's own
    // drop handling makes through its model.
    clickRow(list, 2);
    QVERIFY(list->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    QCOMPARE(listTexts(list), (QStringList{"2", "Produce", "1"}));

    // Positions are numbered from 0 in the order shown. "2", Produce, "1" gives the ids 3, 1, 2
    // the orders 0, 1, 2.
    const QMap<int, int> expected{{Aisle2, 0}, {Produce, 1}, {Aisle1, 2}};
    // Awaited, since the dialog saves a drag from the event loop and not within moveRow(). The
    // reload follows the save, so it is awaited as well.
    QTRY_COMPARE(aisleOrders("Kroger"), expected);
    QTRY_VERIFY(!list->currentItem()); // reloaded
    QCOMPARE(listTexts(list), (QStringList{"2", "Produce", "1"}));
    QCOMPARE(aisleIds(db->getAisles("Kroger")), (QList<int>{Aisle2, Produce, Aisle1}));
    QCOMPARE(aisleOrders("Aldi"), aldiBefore);
}

void TestStoreDialogs::aislesFailedReorderKeepsOldOrder()
{
    // The last of the three order updates fails: none of them may stay.
    QVERIFY(sql("CREATE TRIGGER refuse_order BEFORE UPDATE OF Aisle_Order ON Store_Aisles "
                "WHEN NEW.Aisle_ID = 2 BEGIN SELECT RAISE(ABORT, 'order is locked'); END"));
    // Read after the trigger is in place and before the dialog is made: these are the numbers that
    // a rolled-back reorder must bring back.
    const QMap<int, int> before = aisleOrders("Kroger");

    ManageStoreAisles dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");

    ModalWatch anything;
    clickRow(list, 2);
    // The new order is "2", Produce, "1", and the trigger refuses the id 2, which is the aisle
    // "1". The first two updates have gone through by then, so a reorder without a transaction
    // would leave them in the table.
    QVERIFY(list->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    QTRY_COMPARE(listTexts(list), (QStringList{"Produce", "1", "2"})); // reloaded
    QCOMPARE(aisleOrders("Kroger"), before);
    QCOMPARE(aisleIds(db->getAisles("Kroger")), (QList<int>{Produce, Aisle1, Aisle2}));
    QCOMPARE(anything.seen(), QStringList());
}

void TestStoreDialogs::aislesDragWithoutMoveWritesNothing()
{
    // Spreads the numbers out, so that a 1 becomes a 10. A needless save would number the aisles
    // 0, 1, 2 again and give itself away, although the order shown would be the same.
    QVERIFY(sql("UPDATE Store_Aisles SET Aisle_Order = Aisle_Order * 10"));
    const QMap<int, int> before = aisleOrders("Kroger");

    ManageStoreAisles dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");

    // Press on a row and drag it away. The headless platform ends every drag at
    // once with nothing dropped, as when a user gives a drag up: the list's
    // drag object goes away and no row has moved.
    const QPoint from = list->visualRect(list->model()->index(1, 0)).center();
    // The pointer goes to the row above, which would be a real move if the drop took place; the
    // test therefore shows that the start of a drag writes nothing by itself.
    const QPoint to = list->visualRect(list->model()->index(0, 0)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(list->viewport(), from + QPoint(0, 1));
    QTest::mouseMove(list->viewport(), to);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, to);
    QCOMPARE(list->findChildren<QDrag *>().size(), 1); // the drag really started
    QTRY_VERIFY(list->findChildren<QDrag *>().isEmpty());
    // A reorder is saved from the event loop, so that loop gets a turn before the test claims that
    // nothing was written.
    QCoreApplication::processEvents();

    QCOMPARE(aisleOrders("Kroger"), before);
    QCOMPARE(list->currentRow(), 1); // not reloaded
}

// ---------------------------------------------------------------------------
// Manage stores dialog

void TestStoreDialogs::storesListedByName()
{
    db->addStore("costco");
    db->addStore("Aldi");

    ManageStoresDialog dialog;
    QCOMPARE(dialog.windowTitle(), "Manage Stores");
    dialog.setDatabase(db.get());
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    QVERIFY(list);
    // "costco" comes last, since upper case letters sort before lower case ones here; the order is
    // by character code and not as in a dictionary.
    QCOMPARE(listTexts(list), (QStringList{"Aldi", "Kroger", "costco"}));
    // Unlike the list of aisles, the list of stores starts with its first row current, so its
    // buttons have a store to act on at once.
    QCOMPARE(list->currentRow(), 0);
}

void TestStoreDialogs::storesAdd_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("stores");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QStringList>("told"); // the titles of the messages shown

    const QStringList kept{"Aldi", "Kroger"};
    // The new store is in row 1, yet row 0 is expected to be current: a reload goes to the first
    // store and not to the one just added.
    QTest::newRow("new store") << false << "Costco" << QStringList{"Aldi", "Costco", "Kroger"} << 0
                               << QStringList();
    QTest::newRow("blanks at the ends go")
        << false << " Costco  " << QStringList{"Aldi", "Costco", "Kroger"} << 0 << QStringList();
    // A name in use brings no message and no second store. The list is reloaded all the same,
    // which is why the current row is 0 here and not 1 as after Cancel.
    QTest::newRow("name in use") << false << "Kroger" << kept << 0 << QStringList();
    QTest::newRow("name in use with a blank after")
        << false << "Kroger " << kept << 0 << QStringList();
    QTest::newRow("empty text") << false << "" << kept << 1 << QStringList{"Add Store"};
    QTest::newRow("Cancel") << true << "ignored" << kept << 1 << QStringList();
}

void TestStoreDialogs::storesAdd()
{
    QFETCH(bool, cancel);
    QFETCH(QString, typed);
    QFETCH(QStringList, stores);
    QFETCH(int, currentRow);
    QFETCH(QStringList, told);
    // With Aldi added, Kroger is in row 1. Clicking it moves the current row away from 0, where a
    // reload would put it.
    db->addStore("Aldi");

    ManageStoresDialog dialog;
    dialog.setDatabase(db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    clickRow(list, 1);

    ModalWatch messages(isMessageBox);
    auto done = answerInput("Add Store", "Store &Name:", "",
                            cancel ? std::nullopt : std::optional<QString>(typed));
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonAdd"), Qt::LeftButton);
    QTRY_VERIFY(*done);

    // Awaited because the watch closes a message through the event queue, after the click has led
    // to it.
    QTRY_COMPARE(messages.seen(), told);
    QCOMPARE(listTexts(list), stores);
    QCOMPARE(db->getStoreNames(), stores);
    QCOMPARE(list->currentRow(), currentRow);
}

void TestStoreDialogs::storesDelete_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("Yes") << QMessageBox::Yes << true;
    // Escape answers No, as on every Yes and No box: tst_plainmessagebox
    // shows one and presses it.
    QTest::newRow("No") << QMessageBox::No << false;
}

void TestStoreDialogs::storesDelete()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, deleted);

    // Another store with a placing of its own, which must survive.
    db->addStore("Aldi");
    db->addAisle("Aldi", "Bread");
    const int bread = db->getAisleIds("Aldi").value(0);
    QVERIFY(db->setItemAisle("Aldi", Pepsi, bread));
    // Apples and Oranges in Kroger and Pepsi in Aldi. Deleting Kroger must take away two of the
    // three.
    QCOMPARE(placingCount(), 3);

    ManageStoresDialog dialog;
    dialog.setDatabase(db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    clickRow(list, 1);

    // Queued before the click, so the question is answered without being shown and the click
    // returns with the deletion done or declined.
    PlainMessageBox::setNextAnswer(answer);
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonDelete"), Qt::LeftButton);
    checkDeleteStoreQuestion("Kroger");

    if (deleted) {
        QCOMPARE(listTexts(list), QStringList{"Aldi"});
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(db->getStoreNames(), QStringList{"Aldi"});
        QVERIFY(aisleOrders("Kroger").isEmpty());
        // With the store's row gone, aisleOrders() finds no id and is empty whatever is left
        // behind. Counting by the store's number shows that its aisles are really gone.
        QList<QVariantList> rows;
        QVERIFY(sql("SELECT COUNT(*) FROM Store_Aisles WHERE Store_ID = 1", &rows));
        QCOMPARE(rows.value(0).value(0).toInt(), 0);
        QCOMPARE(placingCount(), 1);
    } else {
        QCOMPARE(listTexts(list), (QStringList{"Aldi", "Kroger"}));
        QCOMPARE(list->currentRow(), 1); // not reloaded
        QCOMPARE(db->getStoreNames(), (QStringList{"Aldi", "Kroger"}));
        QCOMPARE(aisleNames(db->getAisles("Kroger")), (QStringList{"Produce", "1", "2"}));
        QCOMPARE(placingCount(), 3);
    }
    // Checked for either answer: the other store's item keeps its aisle.
    QCOMPARE(db->getItemAisleId("Aldi", Pepsi), bread);
}

void TestStoreDialogs::storesDeleteFailure()
{
    // Refuses deletions from the Store table alone, so Aldi can still be added below.
    QVERIFY(sql("CREATE TRIGGER refuse_delete BEFORE DELETE ON Store "
                "BEGIN SELECT RAISE(ABORT, 'stores are locked'); END"));
    db->addStore("Aldi");

    ManageStoresDialog dialog;
    dialog.setDatabase(db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    clickRow(list, 1);

    // Two boxes in a row: the question, answered Yes, and then the error. Both have to be queued
    // before the click, as there is no chance to do so in between.
    expectMessage(QMessageBox::Question, "Delete Store",
                  "Delete the store \"Kroger\" with all its aisles?",
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    expectMessage(QMessageBox::Critical, "Error Deleting Store",
                  "The store could not be deleted:\nstores are locked", QMessageBox::Ok,
                  QMessageBox::Ok);
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonDelete"), Qt::LeftButton);
    checkTold();

    QCOMPARE(listTexts(list), (QStringList{"Aldi", "Kroger"}));
    QCOMPARE(list->currentRow(), 0); // reloaded all the same
}

// A store's name is shown as typed, even when it looks like markup: the
// question holds it untouched, and tst_plainmessagebox shows that a box's
// text is plain.
void TestStoreDialogs::storesDeleteQuestionShowsNameAsTyped()
{
    // "<" sorts before letters, so this store is in row 0 and current from the start. Delete
    // therefore acts on it without a click in the list.
    QVERIFY(db->addStore("<b>X</b>"));
    ManageStoresDialog dialog;
    dialog.setDatabase(db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    QCOMPARE(listTexts(list), (QStringList{"<b>X</b>", "Kroger"}));

    PlainMessageBox::setNextAnswer(QMessageBox::No);
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonDelete"), Qt::LeftButton);
    checkDeleteStoreQuestion("<b>X</b>");
    QCOMPARE(db->getStoreNames(), (QStringList{"<b>X</b>", "Kroger"}));
}

void TestStoreDialogs::writeFailuresAreTold_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // The three rows share one text and differ in the title, which names the action that failed.
    // The database's own reason is added in the test.
    QTest::newRow("add store") << "add store"
                               << "Add Store"
                               << "The change could not be saved:";
    QTest::newRow("add aisle") << "add aisle"
                               << "Add Aisle"
                               << "The change could not be saved:";
    QTest::newRow("reorder aisles") << "reorder"
                                    << "Aisle Order"
                                    << "The change could not be saved:";
}

// A write the file refuses (here: read-only) is told once, in the database's
// own words, and the dialog shows what the file still holds.
void TestStoreDialogs::writeFailuresAreTold()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // Decides between the two dialogs here and, further down, between their labels and between the
    // names to compare.
    const bool stores = action == "add store";
    std::unique_ptr<QDialog> dialog;
    // setDatabase() belongs to the two dialog classes and not to QDialog, so it is called before
    // the pointer is handed to the common owner.
    if (stores) {
        auto *storesDialog = new ManageStoresDialog;
        storesDialog->setDatabase(db.get());
        dialog.reset(storesDialog);
    } else {
        auto *aislesDialog = new ManageStoreAisles;
        aislesDialog->setDatabase(db.get(), "Kroger");
        dialog.reset(aislesDialog);
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *list = widget<QListWidget>(dialog.get(), "listWidget");
    const QStringList before = listTexts(list);
    // Comes after the dialog has loaded. From here on reading still works, which the dialog needs
    // in order to show what the file holds.
    QVERIFY(makeReadOnly());

    expectMessage(QMessageBox::Warning, title, text + "\nattempt to write a readonly database",
                  QMessageBox::Ok, QMessageBox::Ok);
    // A reorder has no input dialog: the moved row itself starts the write. The other two actions
    // need a name typed first.
    if (action == "reorder") {
        QVERIFY(list->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    } else {
        auto typed = answerInput(stores ? "Add Store" : "Add Aisle",
                                 stores ? "Store &Name:" : "Aisle &Name:", "", QString("Bakery"));
        QTest::mouseClick(widget<QPushButton>(dialog.get(), "pushButtonAdd"), Qt::LeftButton);
        QTRY_VERIFY(*typed);
    }
    // Told once the failed write is done: at once, or from the event loop
    // after a reorder.
    QTRY_COMPARE(PlainMessageBox::pendingAnswers(), 0);
    // The warning comes alone: a box nothing answers would show and be seen
    // here; what the failure posts has run once the posted events have.
    ModalWatch more(isMessageBox);
    // Posted events are delivered first and then the event loop gets one turn, so that a second
    // box opened from either would be on record before the check.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    checkTold();
    QCOMPARE(more.seen(), QStringList());
    // For a reorder the list first shows the moved row, so this waits for the reload that puts the
    // stored order back.
    QTRY_COMPARE(listTexts(list), before);
    // The file is read through the same manager, whose connection can still read; its names must
    // equal those the dialog showed before the attempt.
    QCOMPARE(stores ? db->getStoreNames() : aisleNames(db->getAisles("Kroger")), before);
}

void TestStoreDialogs::storesOpenEditors_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("closeButton");

    // Row -1 means that no row is clicked. The dialog makes its first row current by itself, so
    // Aldi's editor is expected.
    QTest::newRow("aisles of the first store")
        << "pushButtonEditAisles" << -1 << "ManageStoreAisles"
        << "Aldi Aisles"
        << "pushButton_4";
    QTest::newRow("aisles of the chosen store")
        << "pushButtonEditAisles" << 1 << "ManageStoreAisles"
        << "Kroger Aisles"
        << "pushButton_4";
    QTest::newRow("items of the first store") << "pushButtonEditItems" << -1 << "ManageStoreItems"
                                              << "Aldi Items"
                                              << "pushButtonClose";
    QTest::newRow("items of the chosen store") << "pushButtonEditItems" << 1 << "ManageStoreItems"
                                               << "Kroger Items"
                                               << "pushButtonClose";
}

void TestStoreDialogs::storesOpenEditors()
{
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(QString, closeButton);
    db->addStore("Aldi");

    ManageStoresDialog dialog;
    dialog.setDatabase(db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    if (row >= 0)
        clickRow(list, row);
    // The row is noted, not written down, because it depends on whether a row was clicked; it must
    // be the same after the editor closes.
    const int current = list->currentRow();
    // A plain pointer for the lambda, which captures by value; the dialog itself cannot be copied.
    QDialog *stores = &dialog;

    auto done = answerModal<QDialog>([=](QDialog *editor) {
        [&] {
            QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), className);
            QCOMPARE(editor->windowTitle(), title);
            // With the stores dialog as its parent, the editor stays in front of the dialog it was
            // opened from.
            QCOMPARE(editor->parentWidget(), stores);
            QVERIFY(editor->isModal());
        }();
        endDialog(editor, Ending::CloseButton, closeButton);
    });
    QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
    QTRY_VERIFY(*done);

    QCOMPARE(listTexts(list), (QStringList{"Aldi", "Kroger"}));
    QCOMPARE(list->currentRow(), current);
}

void TestStoreDialogs::storesEmptyList()
{
    // Removes the sample store through the manager, so the dialog starts with nothing to choose
    // from and without a current row.
    QVERIFY(db->deleteStore("Kroger"));
    ManageStoresDialog dialog;
    dialog.setDatabase(db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    QCOMPARE(list->count(), 0);
    QVERIFY(!list->currentItem());

    {
        // With no store current, the three buttons must do nothing: not ask about a store that is
        // not there, nor open an editor without one.
        ModalWatch anything;
        for (const char *name : {"pushButtonDelete", "pushButtonEditAisles", "pushButtonEditItems"})
            QTest::mouseClick(widget<QPushButton>(&dialog, name), Qt::LeftButton);
        QCOMPARE(anything.seen(), QStringList());
    }

    auto done = answerInput("Add Store", "Store &Name:", "", QString("Aldi"));
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonAdd"), Qt::LeftButton);
    QTRY_VERIFY(*done);
    QCOMPARE(listTexts(list), QStringList{"Aldi"});
    // The first store added to an empty list becomes current at once, so the other buttons have
    // something to act on again.
    QCOMPARE(list->currentRow(), 0);
}

void TestStoreDialogs::storesRename_data()
{
    QTest::addColumn<QString>("how");                  // button, F2 or double-click
    QTest::addColumn<std::optional<QString>>("typed"); // nullopt: Cancel
    QTest::addColumn<QStringList>("stores");
    QTest::addColumn<QString>("told"); // the warning's text, if any

    // "Édeka" comes last, as É lies beyond the ASCII letters. Kroger is in row 1, and a new name
    // for it is chosen so that it stays there.
    const QStringList kept{"Aldi", "Kroger", "Édeka"};
    // Wraps the text as a value that is present. An empty optional stands for Cancel, so a text of
    // blanks can still be told from it.
    const auto typed = [](const char *text) {
        return std::optional<QString>(QString::fromUtf8(text));
    };
    for (const char *how : {"button", "F2", "double-click"}) {
        QTest::addRow("%s: the sample store", how)
            << how << typed("Corner Shop") << QStringList{"Aldi", "Corner Shop", "Édeka"}
            << QString();
    }
    QTest::newRow("blanks at the ends go")
        << "button" << typed("  Corner Shop ") << QStringList{"Aldi", "Corner Shop", "Édeka"}
        << QString();
    // A store does not clash with itself: the same letters in another case are a real change and
    // must be stored.
    QTest::newRow("only its own case")
        << "button" << typed("KROGER") << QStringList{"Aldi", "KROGER", "Édeka"} << QString();
    QTest::newRow("unchanged") << "button" << typed("Kroger") << kept << QString();
    QTest::newRow("Cancel") << "button" << std::optional<QString>() << kept << QString();
    QTest::newRow("another store's name")
        << "button" << typed("Aldi") << kept << "There is already a store named \"Aldi\".";
    // The blank at the end is cut off before the names are compared, and the message gives the
    // existing store's spelling, not the one typed.
    QTest::newRow("another store's name in another case")
        << "F2" << typed("aldi ") << kept << "There is already a store named \"Aldi\".";
    // Needs a comparison that folds case outside ASCII too, where "é" equals "É"; one limited to A
    // to Z would let this name through.
    QTest::newRow("in another case beyond ASCII")
        << "button" << typed("éDEKA") << kept << "There is already a store named \"Édeka\".";
    QTest::newRow("empty") << "button" << typed("   ") << kept << "A name cannot be empty.";
}

// Renamed as a category is: Rename…, F2 or a double-click on the store, the
// one name check, and a name no other store has in any case.
void TestStoreDialogs::storesRename()
{
    QFETCH(QString, how);
    QFETCH(std::optional<QString>, typed);
    QFETCH(QStringList, stores);
    QFETCH(QString, told);
    QVERIFY(db->addStore("Aldi"));
    QVERIFY(db->addStore("Édeka"));
    // Taken under the old name before the rename, to compare their ids with those found under the
    // new name.
    const QList<AisleRecord> aisles = db->getAisles("Kroger");

    ManageStoresDialog dialog;
    dialog.setDatabase(db.get());
    dialog.show();
    // Waits for an active window, not just a visible one, since F2 reaches the list through the
    // keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The signal is how others learn of a rename, so it must come once for a real change and not
    // at all when the name was refused, cancelled or left as it was.
    QSignalSpy renamed(&dialog, &ManageStoresDialog::storeRenamed);
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    auto *button = widget<QPushButton>(&dialog, "pushButtonRename");
    QVERIFY(list && button);
    QCOMPARE(button->text(), QString::fromUtf8("&Rename…"));

    // An answer is queued only for rows that expect a warning; an unused one would fail the check
    // for pending answers below.
    if (!told.isEmpty())
        PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    // Set whole, since keys cannot type "é".
    auto done = answerModal<QInputDialog>([=](QInputDialog *input) {
        [&] {
            QCOMPARE(input->windowTitle(), "Rename Store");
            QCOMPARE(input->labelText(), "&New Name:");
            QCOMPARE(input->textValue(), "Kroger");
        }();
        if (typed)
            input->findChild<QLineEdit *>()->setText(*typed);
        endDialog(input, typed ? Ending::OkButton : Ending::CancelButton);
    });
    if (how == "double-click") {
        doubleClickRow(list, 1);
    } else {
        clickRow(list, 1);
        if (how == "F2")
            QTest::keyClick(list, Qt::Key_F2);
        else
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QTRY_VERIFY(*done);

    // Taken once, because taking empties the record. The number of boxes is compared before the
    // first is looked at.
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    QCOMPARE(PlainMessageBox::pendingAnswers(), 0);
    if (told.isEmpty()) {
        QCOMPARE(boxes.size(), 0);
    } else {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().icon, QMessageBox::Warning);
        QCOMPARE(boxes.first().title, "Rename Store");
        QCOMPARE(boxes.first().text, told);
    }
    QCOMPARE(db->getStoreNames(), stores);
    QCOMPARE(listTexts(list), stores);
    const bool changed = stores != QStringList{"Aldi", "Kroger", "Édeka"};
    QCOMPARE(renamed.size(), changed ? 1 : 0);
    if (changed) {
        // The signal carries the old name first and the new one second. The new one is read from
        // the expected list, where the renamed store is in row 1.
        QCOMPARE(renamed.first().at(0).toString(), "Kroger");
        QCOMPARE(renamed.first().at(1).toString(), stores.at(1));
        // The aisles and their placings went with the store.
        QCOMPARE(aisleIds(db->getAisles(stores.at(1))), aisleIds(aisles));
        QCOMPARE(db->getItemAisleId(stores.at(1), Apples), Produce);
    }
}

// The window goes on showing the store it showed, under its new name, and
// remembers it for the next start; another store's rename leaves it be.
void TestStoreDialogs::storesRenameKeepsStoreShown()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Checked before the directory is deleted: if the path lay outside the isolated environment,
    // the next line would wipe a user's own data.
    QVERIFY(dataDir.startsWith(env->path()));
    QDir(dataDir).removeRecursively();

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *combo = window.findChild<QComboBox *>("comboBoxStore");
    auto *page = window.findChild<QTextBrowser *>("textBrowser");
    QVERIFY(combo && page);
    QCOMPARE(combo->currentText(), "Kroger");
    {
        // A second manager on the window's file adds the stores while the window is open. The
        // block closes it again before the dialog starts to write.
        DatabaseManager other(QDir(dataDir).filePath("Larderbox.db"));
        QVERIFY(other.addStore("Aldi"));
        QVERIFY(other.addStore("Billa"));
    }

    // Kroger, then Billa, are renamed; had the box gone by the old name, it
    // would show the first store, Aldi.
    auto stores = answerModal<ManageStoresDialog>([&](ManageStoresDialog *storesDialog) {
        auto *list = widget<QListWidget>(storesDialog, "listWidget");
        // The rows are counted in the list as it stands: Aldi, Billa, Kroger. Renaming row 2 gives
        // Aldi, Billa, Zeta, and then row 1 is Billa, which becomes Bolle. The store shown is
        // renamed first and another one second, which covers both cases.
        for (const auto &[row, name] : {std::pair{2, "Zeta"}, std::pair{1, "Bolle"}}) {
            clickRow(list, row);
            auto typed =
                answerInput("Rename Store", "&New Name:", listTexts(list).at(row), QString(name));
            QTest::mouseClick(widget<QPushButton>(storesDialog, "pushButtonRename"),
                              Qt::LeftButton);
            QTRY_VERIFY(*typed);
        }
        // Ends the stores dialog; trigger() below returns only after that, when the window has had
        // its chance to refresh.
        storesDialog->reject();
    });
    window.findChild<QAction *>("actionManage_Stores")->trigger();
    QTRY_VERIFY(*stores);

    QCOMPARE(combo->currentText(), "Zeta");
    QStringList shown;
    // The whole box is read, since the right current text could also stand among entries that
    // still carry the old names.
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    QCOMPARE(shown, (QStringList{"Aldi", "Bolle", "Zeta"}));
    QVERIFY2(page->toPlainText().contains("Grocery list for Zeta"),
             qPrintable(page->toPlainText()));
    // A new Settings object reads the stored value, which decides the store shown at the next
    // start.
    QCOMPARE(Settings().store(), QStringLiteral("Zeta"));
}

void TestStoreDialogs::newItemPlacedFromFindField_data()
{
    QTest::addColumn<QString>("aisle"); // chosen in the form
    QTest::addColumn<int>("aisleId");   // where the new item is placed; 0: nowhere

    // The walk is set up as "2", Produce, "1", so the aisle "1" is the last one on offer, although
    // it was made before "2".
    QTest::newRow("an aisle of the store shown") << "1" << Aisle1;
    QTest::newRow("the last in the walk") << "2" << Aisle2;
    // "Unassigned" is the text of the first entry in the form; 0 is the id the manager gives for
    // an item that has no placing.
    QTest::newRow("no aisle") << "Unassigned" << 0;
}

// A name the catalogue lacks, typed in the find field: the new item's form
// offers its aisle in the store shown, in walking order, and places it in
// the same step; the next new item is offered the category chosen last.
void TestStoreDialogs::newItemPlacedFromFindField()
{
    QFETCH(QString, aisle);
    QFETCH(int, aisleId);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(dataDir.startsWith(env->path()));
    // The tests with a window share one data directory, so what an earlier one left there is
    // cleared. mkpath() then makes it again, because this time the database is created before the
    // window.
    QDir(dataDir).removeRecursively();
    QVERIFY(QDir().mkpath(dataDir));
    {
        // The walk puts "2" first, so that the offer follows the walk and
        // not the aisles' creation or their names.
        DatabaseManager sample(QDir(dataDir).filePath("Larderbox.db"));
        QVERIFY(sample.createTables());
        // The ids in walking order: aisle "2" first, then Produce, then "1".
        QVERIFY(sample.setAisleOrders({Aisle2, Produce, Aisle1}));
    }

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *find = window.findChild<QLineEdit *>("lineEditFind");
    auto *page = window.findChild<QTextBrowser *>("textBrowser");
    QVERIFY(find && page);

    // These are filled while the form is open and compared after it is closed, where a failed
    // comparison ends the test and does not leave the form waiting.
    QStringList offered;
    QString label;
    // Starts at -2, because -1 is what a box without a choice reports; a value left unset could
    // otherwise pass for a reading.
    int preselected = -2;
    auto answered = answerModal<EditItemDialog>([&](EditItemDialog *form) {
        auto *aisles = form->findChild<QComboBox *>("comboBoxAisle");
        auto *categories = form->findChild<QComboBox *>("comboBoxCategories");
        QVERIFY(aisles && categories);
        for (int i = 0; i < aisles->count(); ++i)
            offered << aisles->itemText(i);
        preselected = aisles->currentIndex();
        if (auto *buddy =
                qobject_cast<QLabel *>(form->findChild<QFormLayout *>()->labelForField(aisles)))
            label = buddy->text();
        // Set to a category other than the one the item would be compared with by chance, since
        // the second form must offer exactly this choice again.
        categories->setCurrentIndex(categories->findText("Miscellaneous"));
        aisles->setCurrentIndex(aisles->findText(aisle));
        endDialog(form, Ending::OkButton);
    });
    // Typed key by key, as the find field reacts to typing; Return on a name the catalogue lacks
    // is what opens the form.
    QTest::keyClicks(find, "Oat milk");
    QTest::keyClick(find, Qt::Key_Return);
    QTRY_VERIFY(*answered);
    QCOMPARE(label, "&Aisle in Kroger:");
    // "Unassigned" leads, and the aisles follow in walking order. By name or by id, "2" would not
    // be the first of them.
    QCOMPARE(offered, (QStringList{"Unassigned", "2", "Produce", "1"}));
    QCOMPARE(preselected, 0);

    DatabaseManager windowDb(QDir(dataDir).filePath("Larderbox.db"));
    // The new item's id is not known beforehand, so it is looked up by name. If it stays 0, the
    // item was not stored in the chosen category.
    int itemId = 0;
    for (const ItemRecord &item : windowDb.getItems("Miscellaneous")) {
        if (item.name == "Oat milk")
            itemId = item.id;
    }
    QVERIFY(itemId > 0);
    QCOMPARE(windowDb.getItemAisleId("Kroger", itemId), aisleId);
    // On the list, under its aisle.
    const QString heading = aisleId ? aisle : QStringLiteral("Unassigned");
    QTRY_VERIFY2(page->toPlainText().contains(heading + "\nOat milk"),
                 qPrintable(page->toPlainText()));

    // The next new item: the category chosen last is offered, nothing is
    // placed on Cancel.
    QString category;
    auto again = answerModal<EditItemDialog>([&](EditItemDialog *form) {
        category = form->findChild<QComboBox *>("comboBoxCategories")->currentText();
        auto *aisles = form->findChild<QComboBox *>("comboBoxAisle");
        // Chooses a real aisle before cancelling, so that a form that writes on Cancel would have
        // something to write.
        aisles->setCurrentIndex(1);
        endDialog(form, Ending::CancelButton);
    });
    find->clear();
    QTest::keyClicks(find, "Rye bread");
    QTest::keyClick(find, Qt::Key_Return);
    QTRY_VERIFY(*again);
    QCOMPARE(category, "Miscellaneous");
    // Crazy Hat, Pepsi and the new Oat milk. A fourth item would mean that the cancelled form
    // stored Rye bread.
    QCOMPARE(windowDb.getItems("Miscellaneous").size(), 3);
}

// ---------------------------------------------------------------------------
// Result codes

void TestStoreDialogs::resultCodes_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("closeButton");
    QTest::addColumn<int>("result");

    // The three managers are tested for the same three endings, so their rows are made in a loop.
    // The names of the Close buttons differ, as the dialog of aisles calls its own pushButton_4.
    const struct
    {
        const char *name;
        const char *closeButton;
    } managers[] = {
        {"stores", "pushButtonClose"}, {"aisles", "pushButton_4"}, {"items", "pushButtonClose"}};
    for (const auto &manager : managers) {
        const QString name = manager.name;
        // Close gives 1, the value of Accepted, while Escape and the window's close box give 0. A
        // caller can tell them apart, although nothing is undone in either case.
        QTest::addRow("%s: Close", manager.name)
            << name << Ending::CloseButton << manager.closeButton << 1;
        QTest::addRow("%s: Escape", manager.name) << name << Ending::Escape << QString() << 0;
        QTest::addRow("%s: close box", manager.name) << name << Ending::CloseBox << QString() << 0;
    }
    QTest::newRow("edit item: OK") << "edit" << Ending::OkButton << QString() << 1;
    QTest::newRow("edit item: Cancel") << "edit" << Ending::CancelButton << QString() << 0;
    QTest::newRow("edit item: Escape") << "edit" << Ending::Escape << QString() << 0;
    QTest::newRow("edit item: close box") << "edit" << Ending::CloseBox << QString() << 0;
}

// Runs each dialog with exec(), as the program does with modal dialogs, because the value returned
// from there is what is being tested.
void TestStoreDialogs::resultCodes()
{
    QFETCH(QString, dialog);
    QFETCH(Ending, ending);
    QFETCH(QString, closeButton);
    QFETCH(int, result);

    std::unique_ptr<QDialog> shown;
    if (dialog == "stores") {
        auto *stores = new ManageStoresDialog;
        stores->setDatabase(db.get());
        shown.reset(stores);
    } else if (dialog == "aisles") {
        auto *aisles = new ManageStoreAisles;
        aisles->setDatabase(db.get(), "Kroger");
        shown.reset(aisles);
    } else if (dialog == "items") {
        auto *items = new ManageStoreItems;
        items->setDatabase(db.get(), "Kroger");
        shown.reset(items);
    } else {
        auto *edit = new EditStoreItemDialog;
        edit->setAisleNames({"Produce", "1", "2"});
        edit->setItemName("Apples");
        edit->setAisleName("Produce");
        shown.reset(edit);
    }

    // The lambda captures by value and a unique_ptr cannot be copied, so it gets the bare pointer;
    // the owner outlives the call.
    QDialog *expected = shown.get();
    auto done = answerModal<QDialog>([=](QDialog *modal) {
        [&] {
            // Makes sure that the dialog being ended is the one under test and not another modal
            // that happens to be open.
            QCOMPARE(modal, expected);
        }();
        endDialog(modal, ending, closeButton);
    });
    QCOMPARE(shown->exec(), result);
    QTRY_VERIFY(*done);
}

// ---------------------------------------------------------------------------
// Moving aisles by key, names as they enter, the keyboard alone

void TestStoreDialogs::aislesMoveByKey_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("currentAfter");

    // The ids in the sample store's order, for the moves that run into an end: such a key is
    // ignored and does not wrap around.
    const QList<int> unchanged{Produce, Aisle1, Aisle2};
    QTest::newRow("Alt+Down from the top")
        << 0 << "Alt+Down" << QList<int>{Aisle1, Produce, Aisle2} << 1;
    QTest::newRow("Alt+Up from the bottom")
        << 2 << "Alt+Up" << QList<int>{Produce, Aisle2, Aisle1} << 1;
    QTest::newRow("Alt+Up at the top") << 0 << "Alt+Up" << unchanged << 0;
    QTest::newRow("Alt+Down at the bottom") << 2 << "Alt+Down" << unchanged << 2;
    QTest::newRow("Move Up button")
        << 1 << "pushButtonMoveUp" << QList<int>{Aisle1, Produce, Aisle2} << 0;
    QTest::newRow("Move Down button")
        << 1 << "pushButtonMoveDown" << QList<int>{Produce, Aisle2, Aisle1} << 2;
    // From Produce, "1", "2" the first key gives "1", Produce, "2" and the second "1", "2",
    // Produce. The second works only because the moved aisle is still the current one.
    QTest::newRow("Alt+Down twice")
        << 0 << "Alt+Down Alt+Down" << QList<int>{Aisle1, Aisle2, Produce} << 2;
}

// A move is written as a drag's reorder is, and the moved aisle stays
// selected so that the next key moves it on.
void TestStoreDialogs::aislesMoveByKey()
{
    QFETCH(int, row);
    QFETCH(QString, how);
    QFETCH(QList<int>, order);
    QFETCH(int, currentAfter);

    // Another store's aisles keep their order values.
    db->addStore("Aldi");
    db->addAisle("Aldi", "Bread");
    db->addAisle("Aldi", "Milk");
    const QMap<int, int> aldiBefore = aisleOrders("Aldi");

    ManageStoreAisles dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    clickRow(list, row);
    // The names by id, with ids starting at 1: names.at(0) is Produce, the aisle with the id 1.
    const QStringList names{"Produce", "1", "2"};

    ModalWatch anything;
    // The column `how` holds either the object name of a button or keys separated by blanks; the
    // prefix tells which.
    if (how.startsWith("pushButton")) {
        auto *button = widget<QPushButton>(&dialog, qPrintable(how));
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        for (const QString &key : how.split(' '))
            QTest::keyClick(list, key == "Alt+Up" ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
    }

    // Compared without waiting: a move by key is stored by the time the key press returns, unlike
    // a drag, which is saved from the event loop.
    QCOMPARE(aisleIds(db->getAisles("Kroger")), order);
    QStringList shown;
    for (int id : order)
        shown << names.at(id - 1);
    QCOMPARE(listTexts(list), shown);
    QCOMPARE(list->currentRow(), currentAfter);
    QVERIFY(list->currentItem()->isSelected());
    const QList<int> before{Produce, Aisle1, Aisle2};
    // Compares the id of the current row with that of the aisle picked at the start, as the right
    // row number alone could belong to the neighbour.
    QCOMPARE(list->currentItem()->data(Qt::UserRole).toInt(), before.at(row));
    if (order != before) {
        // Builds the expected numbers from the order itself: the aisle at position i has the order
        // i. Moves that change nothing skip this, since nothing was written for them.
        QMap<int, int> expected;
        for (int i = 0; i < order.size(); ++i)
            expected.insert(order.at(i), i);
        QCOMPARE(aisleOrders("Kroger"), expected);
    }
    QCOMPARE(aisleOrders("Aldi"), aldiBefore);
    // A button is enabled only while its move is possible: Move Up from row 1 on, Move Down up to
    // row 1 of the three rows.
    QCOMPARE(widget<QPushButton>(&dialog, "pushButtonMoveUp")->isEnabled(), currentAfter > 0);
    QCOMPARE(widget<QPushButton>(&dialog, "pushButtonMoveDown")->isEnabled(), currentAfter < 2);
    QCOMPARE(anything.seen(), QStringList());
}

void TestStoreDialogs::aislesMoveRefusedKeepsOrder()
{
    // The second of the three order updates fails: none of them may stay.
    QVERIFY(sql("CREATE TRIGGER refuse_order BEFORE UPDATE OF Aisle_Order ON Store_Aisles "
                "WHEN NEW.Aisle_ID = 1 BEGIN SELECT RAISE(ABORT, 'order is locked'); END"));
    // The stored numbers before the key press. The move would give "1", Produce, "2", and the
    // trigger refuses Produce, the id 1, after the update for "1" has gone through.
    const QMap<int, int> before = aisleOrders("Kroger");

    ManageStoreAisles dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    clickRow(list, 0);
    ModalWatch anything;
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);

    QCOMPARE(aisleOrders("Kroger"), before);
    QCOMPARE(listTexts(list), (QStringList{"Produce", "1", "2"}));
    // A reload that simply cleared the current row would make the user choose the aisle again, so
    // the row is kept here, unlike after a refused drag.
    QCOMPARE(list->currentRow(), 0); // still the aisle the user moved
    QCOMPARE(anything.seen(), QStringList());
}

void TestStoreDialogs::aislesDeleteSaysWhy()
{
    // Aisle "2" holds no items: what refuses it is the trigger, in its words.
    QVERIFY(sql("CREATE TRIGGER keep_aisles BEFORE DELETE ON Store_Aisles "
                "BEGIN SELECT RAISE(ABORT, 'aisles are kept for the season'); END"));

    ManageStoreAisles dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = widget<QListWidget>(&dialog, "listWidget");
    clickRow(list, 2);
    // An error the database reports comes as Critical with its reason, while an aisle that is
    // still in use gets a Warning with advice.
    expectMessage(QMessageBox::Critical, "Error Deleting Aisle",
                  "The aisle could not be deleted:\naisles are kept for the season",
                  QMessageBox::Ok, QMessageBox::Ok);
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonDelete"), Qt::LeftButton);
    checkTold();
    QCOMPARE(aisleNames(db->getAisles("Kroger")), (QStringList{"Produce", "1", "2"}));

    // The aisle that holds items still says so, trigger or not.
    clickRow(list, 0);
    expectMessage(QMessageBox::Warning, "Delete Aisle", placedInAisle("Produce"), QMessageBox::Ok,
                  QMessageBox::Ok);
    QVERIFY(sql("DROP TRIGGER keep_aisles"));
    QTest::mouseClick(widget<QPushButton>(&dialog, "pushButtonDelete"), Qt::LeftButton);
    checkTold();
}

void TestStoreDialogs::namesEnterAsOneLine_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused

    // One character over the limit and one at it. Together they pin the bound: 300 is stored
    // whole, and 301 is refused, not cut off.
    const QString tooLong(301, QLatin1Char('x'));
    const QString longest(300, QLatin1Char('x'));
    for (const char *action : {"add store", "add aisle", "rename aisle"}) {
        // Each line break or tab becomes one blank, and the pair \r\n counts as one break, so
        // "Oat\r\nmilk" has a single blank in the middle.
        QTest::addRow("%s: line break and tab", action) << action << "Corner\nMarket\t2"
                                                        << "Corner Market 2";
        QTest::addRow("%s: a Windows line end is one space", action) << action << "Oat\r\nmilk"
                                                                     << "Oat milk";
        QTest::addRow("%s: 300 characters", action) << action << longest << longest;
        QTest::addRow("%s: 301 characters", action) << action << tooLong << QString();
    }
}

// Runs the same names through three entry points, adding a store, adding an aisle and renaming
// one, to show that they share one rule.
void TestStoreDialogs::namesEnterAsOneLine()
{
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    const bool stores = action == "add store";
    std::unique_ptr<QDialog> dialog;
    if (stores) {
        auto *storesDialog = new ManageStoresDialog;
        storesDialog->setDatabase(db.get());
        dialog.reset(storesDialog);
    } else {
        auto *aislesDialog = new ManageStoreAisles;
        aislesDialog->setDatabase(db.get(), "Kroger");
        dialog.reset(aislesDialog);
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *list = widget<QListWidget>(dialog.get(), "listWidget");
    const bool rename = action == "rename aisle";
    if (rename)
        clickRow(list, 1);
    // Reads from the database on each call, so the same lambda serves for the state before and
    // after.
    const auto names = [&] {
        return stores ? db->getStoreNames() : aisleNames(db->getAisles("Kroger"));
    };
    const QStringList before = names();

    // A paste keeps its line breaks in the field; what is typed is set whole.
    auto asked = answerModal<QInputDialog>([&](QInputDialog *input) {
        if (auto *edit = input->findChild<QLineEdit *>())
            edit->setText(typed);
        endDialog(input, Ending::OkButton);
    });
    // The refusal is a PlainMessageBox (its text always plain), answered by
    // its seam.
    if (stored.isEmpty())
        PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(
        widget<QPushButton>(dialog.get(), rename ? "pushButtonRename" : "pushButtonAdd"),
        Qt::LeftButton);
    QTRY_VERIFY(*asked);
    if (stored.isEmpty()) {
        // Takes the one box that must have come. Only the start of its text is compared, as more
        // may follow the sentence about the length.
        const PlainMessageBox::Answered told = takeOneBox();
        QCOMPARE(told.icon, QMessageBox::Warning);
        QVERIFY2(told.text.startsWith("A name can have at most 300 characters; this one has 301."),
                 qPrintable(told.text));
    }

    // Starts from the names read before: a refused name leaves them as they are, a rename replaces
    // row 1, and an added aisle goes to the end.
    QStringList expected = before;
    if (!stored.isEmpty()) {
        if (rename)
            expected[1] = stored;
        else
            expected << stored;
        // Stores are listed by name, so an added one has to be sorted in: "Corner Market 2" comes
        // before Kroger, and the long run of "x" after it. Aisles keep their walking order and are
        // not sorted.
        if (stores) // listed by name
            std::sort(expected.begin(), expected.end());
    }
    QCOMPARE(names(), expected);
    QCOMPARE(listTexts(list), expected);
}

void TestStoreDialogs::keyboardAlone_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("firstFocus");
    QTest::addColumn<QStringList>("tabOrder");

    QTest::newRow("stores") << "stores"
                            << "listWidget"
                            << QStringList{"listWidget",          "pushButtonAdd",
                                           "pushButtonRename",    "pushButtonEditAisles",
                                           "pushButtonEditItems", "pushButtonDelete",
                                           "pushButtonClose"};
    // The focus makes the first aisle current, which cannot move up: a
    // disabled button is passed over.
    QTest::newRow("aisles") << "aisles"
                            << "listWidget" << QStringList{"listWidget",         "pushButtonAdd",
                                                           "pushButtonRename",   "pushButtonDelete",
                                                           "pushButtonMoveDown", "pushButton_4"};
    QTest::newRow("items") << "items"
                           << "lineEditFind"
                           << QStringList{"lineEditFind", "treeWidget", "pushButtonEdit",
                                          "pushButtonClearAisle", "pushButtonClose"};
    // Stands for the whole button box as one stop, whichever of its buttons takes the focus.
    QTest::newRow("edit item") << "edit"
                               << "comboBoxAisles" << QStringList{"comboBoxAisles", "buttonBox"};
}

// Each dialog starts where the user begins, Tab walks it top to bottom and
// left to right, Return acts on the list's row, and Escape closes.
void TestStoreDialogs::keyboardAlone()
{
    QFETCH(QString, dialog);
    QFETCH(QString, firstFocus);
    QFETCH(QStringList, tabOrder);

    std::unique_ptr<QDialog> shown;
    // Stays empty for the item editor, which has no list; the part with Home and Return is then
    // left out.
    QString returnOpens; // the title of what Return in the list opens
    if (dialog == "stores") {
        auto *stores = new ManageStoresDialog;
        stores->setDatabase(db.get());
        shown.reset(stores);
        returnOpens = "Kroger Aisles";
    } else if (dialog == "aisles") {
        auto *aisles = new ManageStoreAisles;
        aisles->setDatabase(db.get(), "Kroger");
        shown.reset(aisles);
        returnOpens = "Rename Aisle";
    } else if (dialog == "items") {
        auto *items = new ManageStoreItems;
        items->setDatabase(db.get(), "Kroger");
        shown.reset(items);
        returnOpens = "Kroger Item";
    } else {
        auto *edit = new EditStoreItemDialog;
        edit->setAisleNames({"Produce", "1", "2"});
        edit->setItemName("Apples");
        edit->setAisleName("Produce");
        shown.reset(edit);
    }
    shown->show();
    // The focus is reliable once the window is active; a window that is merely visible may have no
    // focus widget yet.
    QVERIFY(QTest::qWaitForWindowActive(shown.get()));
    QVERIFY(shown->focusWidget());
    QCOMPARE(shown->focusWidget()->objectName(), firstFocus);

    // Tab from the first focus visits the widgets in order and comes back.
    QStringList visited;
    // At most as many steps as there are stops, so a focus that is stuck on one widget ends in a
    // failed comparison and not in an endless loop.
    for (int i = 0; i < tabOrder.size(); ++i) {
        QWidget *focus = shown->focusWidget();
        QVERIFY(focus);
        // A button box's buttons count as the box.
        visited << (qobject_cast<QDialogButtonBox *>(focus->parentWidget())
                        ? focus->parentWidget()->objectName()
                        : focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
        // OK and Cancel both count as the box, so the walk ends at the first of them; it is the
        // last stop on that dialog's list.
        if (visited.last() == "buttonBox" && tabOrder.last() == "buttonBox")
            break;
    }
    // Folds repeated names into one, so the comparison is about which widgets are reached and in
    // what order.
    visited.removeDuplicates();
    QCOMPARE(visited, tabOrder);

    if (!returnOpens.isEmpty()) {
        // To the list, onto its first row, and Return.
        auto *view = shown->findChild<QAbstractItemView *>();
        QVERIFY(view);
        view->setFocus();
        // Makes the first row current before Return, which has no row to act on in a list where
        // nothing is chosen yet.
        QTest::keyClick(view, Qt::Key_Home);
        QVERIFY(view->currentIndex().isValid());
        auto opened = answerModal<QDialog>(
            [&](QDialog *modal) {
                [&] {
                    QCOMPARE(modal->windowTitle(), returnOpens);
                }();
                QTest::keyClick(modal, Qt::Key_Escape);
            },
            shown.get());
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(*opened);
        // The opened dialog must be gone before the next Escape, which is meant for the dialog
        // underneath.
        QTRY_COMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(nullptr));
    }

    // Rejected is 0, the same as a fresh dialog's result. Setting -1 first shows that it was
    // Escape that set the result.
    shown->setResult(-1);
    QTest::keyClick(shown->focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!shown->isVisible());
    QCOMPARE(shown->result(), int(QDialog::Rejected));
}

// The item column is as wide as the widest name, whatever the dialog's width.
void TestStoreDialogs::wholeNamesShown()
{
    const QString longName = "Sourdough bread with sunflower seeds, sliced, 750 g";
    // Added before the dialog is filled, so the column width is worked out with these names in it.
    QVERIFY(db->addItemToCategory(longName, "Produce") > 0);
    // Fewer letters but wide ones: the width has to come from measuring the text, as counting
    // characters would misjudge it.
    QVERIFY(db->addItemToCategory("Wide WWWWWWWWWW Wafers", "Produce") > 0);

    ManageStoreItems dialog;
    dialog.setDatabase(db.get(), "Kroger");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = widget<QTreeWidget>(&dialog, "treeWidget");
    const QFontMetrics metrics(tree->font());
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        const QString name = tree->topLevelItem(row)->text(0);
        // Strictly greater, because a cell needs some room besides the text itself.
        QVERIFY2(tree->columnWidth(0) > metrics.horizontalAdvance(name), qPrintable(name));
    }
    // What the view itself measures to draw every row's name unshortened.
    const int fitted = tree->columnWidth(0);
    // Changes the column's width, which is why the width the dialog had chosen is read first. That
    // one may be larger than the view's own measure, but not smaller.
    tree->resizeColumnToContents(0);
    QVERIFY2(fitted >= tree->columnWidth(0),
             qPrintable(QString("%1 < %2").arg(fitted).arg(tree->columnWidth(0))));
}

// Aisles moved by key in Manage Stores, opened from the window's menu, change
// the page's order once the dialog is closed.
void TestStoreDialogs::pageFollowsMovedAisle()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(dataDir.startsWith(env->path()));
    QDir(dataDir).removeRecursively();

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    {
        // Pepsi goes to aisle "1", behind Produce in the walking order.
        DatabaseManager other(QDir(dataDir).filePath("Larderbox.db"));
        QVERIFY(other.setItemAisle("Kroger", Pepsi, Aisle1));
    }
    auto *tree = window.findChild<QTreeWidget *>("treeWidgetItems");
    auto *page = window.findChild<QTextBrowser *>("textBrowser");
    QVERIFY(tree && page);
    for (const char *name : {"Apples", "Pepsi"}) {
        // The items are children of their categories, so the search has to go below the top level.
        const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
        QVERIFY(!found.isEmpty());
        tree->setCurrentItem(found.first());
        QTest::mouseClick(window.findChild<QPushButton *>("btnAdd"), Qt::LeftButton);
    }
    // Tells which aisle's heading comes first in the page's text. The heading "1" is looked for as
    // a line of its own, since the digit may also turn up in an amount.
    const auto order = [page] {
        const QString text = page->toPlainText();
        return text.indexOf("Produce") < text.indexOf("\n1\n") ? "Produce first" : "1 first";
    };
    // Checked before the move as well, so that the other order at the end is the dialog's doing
    // and not how the page began.
    QTRY_COMPARE(QString(order()), QString("Produce first"));

    auto *action = window.findChild<QAction *>("actionManage_Stores");
    QVERIFY(action);
    auto aisles = std::make_shared<bool>(false);
    // Two dialogs are nested here, so the answer for the inner one is armed inside the answer for
    // the outer one, before the key that opens it.
    auto stores = answerModal<ManageStoresDialog>([&](ManageStoresDialog *storesDialog) {
        auto *list = widget<QListWidget>(storesDialog, "listWidget");
        auto moved = answerModal<ManageStoreAisles>(
            [&](ManageStoreAisles *aislesDialog) {
                auto *aisleList = widget<QListWidget>(aislesDialog, "listWidget");
                // Home makes Produce current, and Alt+Down moves it behind "1". Escape then closes
                // the dialog; the move is stored already and is not undone by it.
                QTest::keyClick(aisleList, Qt::Key_Home);
                QTest::keyClick(aisleList, Qt::Key_Down, Qt::AltModifier);
                QTest::keyClick(aislesDialog, Qt::Key_Escape);
                *aisles = true;
            },
            storesDialog);
        QTest::keyClick(list, Qt::Key_Return); // opens the aisles of Kroger
        // Reached once the dialog of aisles has closed, because the Return above waits for that;
        // this Escape therefore goes to the stores dialog.
        QTest::keyClick(storesDialog, Qt::Key_Escape);
    });
    action->trigger();
    QTRY_VERIFY(*stores);
    // The outer dialog could close without the inner one having opened; this flag shows that the
    // aisle was really moved.
    QVERIFY(*aisles);
    QTRY_COMPARE(QString(order()), QString("1 first"));
}

QTEST_MAIN(TestStoreDialogs)
#include "tst_storedialogs.moc"
