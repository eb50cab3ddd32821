// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/shoppinglist.h"
#include "core/storage/databasemanager.h"
#include "gui/catalogue/edititemdialog.h"
#include "gui/catalogue/managecategoriesdialog.h"
#include "gui/catalogue/manageitemsdialog.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The second line is the text that refuseItemDeletion() gives its trigger, so the two must change
// together. It shows that the dialog passes on the database's own reason.
const QString kDeleteItemError = "The item could not be deleted:\nitem deletion refused";
const QString kNoCategories = "There are no categories yet.\n"
                              "Create a category first (Manage Categories).";

// The question for an item whose list lines the dialog does not name. itemsDeleteNamesListLines()
// spells out the longer form that names them. The name goes in unchanged, so a name with markup in
// it is expected letter for letter.
QString deleteQuestion(const QString &name)
{
    return QString("Delete the item \"%1\"?\nIt is also taken out of every store's aisles.\n"
                   "This cannot be undone.")
        .arg(name);
}

// --- finding and driving widgets -------------------------------------------

void click(QWidget *dialog, const char *buttonName)
{
    auto *button = dialog->findChild<QPushButton *>(buttonName);
    // A failed check returns from click() alone and the calling test goes on, so the button's name
    // serves as the message to tell which click went wrong.
    QVERIFY2(button, buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Each tree row as "name|category".
QStringList treeRows(const QTreeWidget *tree)
{
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        rows << tree->topLevelItem(i)->text(0) + '|' + tree->topLevelItem(i)->text(1);
    return rows;
}

QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// --- answering the modals the dialogs open ----------------------------------
// Each answer checks first and then always closes the modal, so a failed check
// never leaves a dialog blocking the test.

void checkInputDialog(QInputDialog *dialog, const QString &title, const QString &label,
                      const QString &initial)
{
    // These checks stand in a function of their own so that a failed one returns from here only,
    // and answerInput() still goes on to press a button.
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->inputMode(), QInputDialog::TextInput);
    QCOMPARE(dialog->labelText(), label);
    QCOMPARE(dialog->textEchoMode(), QLineEdit::Normal);
    QCOMPARE(dialog->textValue(), initial);
}

// Types `typed` over the field, then presses OK or Cancel.
std::shared_ptr<bool> answerInput(const QString &title, const QString &label,
                                  const QString &initial, const QString &typed, bool ok)
{
    // The strings are captured by copy because the answer runs after this function has returned,
    // when the dialog opens. The tests therefore arrange the answer before the click that opens
    // the dialog and wait on the returned flag afterwards.
    return answerModal<QInputDialog>([=](QInputDialog *dialog) {
        checkInputDialog(dialog, title, label, initial);
        QLineEdit *edit = nullptr;
        // A QInputDialog can hold line edits that belong to its other input modes, so the one on
        // screen is taken.
        for (QLineEdit *candidate : dialog->findChildren<QLineEdit *>()) {
            if (candidate->isVisible())
                edit = candidate;
        }
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        if (!edit || !buttons) {
            // Rejected before QFAIL returns from the answer, or the dialog would stay open.
            dialog->reject();
            QFAIL("input dialog without a text field or buttons");
        }
        edit->clear();
        QTest::keyClicks(edit, typed);
        // The real button is pressed, so the typed text takes the same way through the dialog as
        // it does for a user.
        QTest::mouseClick(buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    });
}

// The boxes a test expects, oldest first. Each is answered at once through
// PlainMessageBox's seam; checkTold() then compares what they said.
struct ExpectedBox
{
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

// One list shared by the helpers here and made on first use. expectBox() appends to it,
// checkTold() takes everything out, and cleanup() clears what a failed test left, so that no
// expectation reaches the next test.
QList<ExpectedBox> &expectedBoxes()
{
    static QList<ExpectedBox> boxes;
    return boxes;
}

// `defaultButton` is the one Return would press; NoButton for a lone OK.
void expectBox(QMessageBox::Icon icon, const QString &title, const QString &text,
               QMessageBox::StandardButtons buttons, QMessageBox::StandardButton answer,
               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    // The answer and the expectation are queued as a pair. checkTold() matches boxes by position,
    // so a test must announce them in the order in which they will open, before the action that
    // opens them.
    PlainMessageBox::setNextAnswer(answer);
    expectedBoxes().append({icon, title, text, buttons, defaultButton});
}

void expectCritical(const QString &title, const QString &text)
{
    // OK is both the one button and the answer. The default button stays at NoButton, and
    // checkTold() compares that as well.
    expectBox(QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void expectWarning(const QString &title, const QString &text)
{
    expectBox(QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

// Every box expected came, in order, and said what it should; no other came.
void checkTold()
{
    const QList<PlainMessageBox::Answered> told = PlainMessageBox::takeAnswered();
    // The shared list is emptied before any check can return early. A test may thus call
    // checkTold() more than once, as itemsDeleteNamesListLines() does in its loop, and each call
    // sees only the boxes announced since the last one.
    const QList<ExpectedBox> expected = std::exchange(expectedBoxes(), {});
    // An answer still waiting means that a box the test announced did not open.
    QCOMPARE(PlainMessageBox::pendingAnswers(), 0);
    // The loop below reads both lists with one index, so a difference in length has to stop the
    // function here.
    QCOMPARE(told.size(), expected.size());
    for (qsizetype i = 0; i < told.size(); ++i) {
        compareBox(told.at(i), expected.at(i).icon, expected.at(i).title, expected.at(i).text);
        QCOMPARE(told.at(i).buttons, expected.at(i).buttons);
        QCOMPARE(told.at(i).defaultButton, expected.at(i).defaultButton);
    }
}

// The same words are expected for an empty name and for one of blanks alone, from the category
// questions and from the item form alike.
const QString kEmptyName = "A name cannot be empty.";
const QString kNoCategoryChosen = "Choose the item's category.";

// Every question of these dialogs defaults to No: Return alone never
// deletes nor doubles anything. Item names are shown as typed, markup and
// all; that a box shows its text plain is PlainMessageBox's own test.
void expectDeleteQuestion(const QString &text, QMessageBox::StandardButton answer)
{
    expectBox(QMessageBox::Question, "Delete Item", text, QMessageBox::Yes | QMessageBox::No,
              answer, QMessageBox::No);
}

// What the items dialog's edit form must show, and how to answer it.
struct EditAnswer
{
    // Also the title expected on the warning when refusal is set, since the form warns under its
    // own title.
    QString title;
    // This field, name and category describe the form as it opens, with the categories in the
    // order of the combo. The fields from typeName on say what is then done to it.
    QStringList categories;
    QString name;
    QString category;
    QString typeName;     // typed over the name field
    QString pickCategory; // null: leave the combo as it is
    bool ok = true;
    QString refusal; // what OK is told; the form is then cancelled
};

// Kept apart from answerEdit() so that a failed check returns from here only and the form is still
// filled in and closed.
void checkEditForm(EditItemDialog *dialog, const EditAnswer &a)
{
    QCOMPARE(dialog->windowTitle(), a.title);
    auto *edit = dialog->findChild<QLineEdit *>("lineEditName");
    auto *combo = dialog->findChild<QComboBox *>("comboBoxCategories");
    QVERIFY(edit && combo);
    QCOMPARE(comboTexts(combo), a.categories);
    QCOMPARE(edit->text(), a.name);
    QCOMPARE(combo->currentText(), a.category);
}

// Arranges the answer to the form that the items dialog opens: compare what it shows, type the
// name, pick a category, then press OK or Cancel. With a refusal set, OK must bring the warning
// and leave the form open, and Cancel then ends it. The answer holds its own copy of the struct,
// as it runs after this call.
std::shared_ptr<bool> answerEdit(const EditAnswer &a)
{
    return answerModal<EditItemDialog>([=](EditItemDialog *dialog) {
        checkEditForm(dialog, a);
        auto *edit = dialog->findChild<QLineEdit *>("lineEditName");
        auto *combo = dialog->findChild<QComboBox *>("comboBoxCategories");
        // A missing field is passed over here instead of failing, so that endDialog() below is
        // still reached. checkEditForm() has already reported it.
        if (edit) {
            edit->clear();
            QTest::keyClicks(edit, a.typeName);
        }
        // Null and empty differ here: null leaves the combo alone, which is how the test for a
        // missing category works. A text that is not in the combo gives index -1 and so clears the
        // choice.
        if (combo && !a.pickCategory.isNull())
            combo->setCurrentIndex(combo->findText(a.pickCategory));
        if (!a.refusal.isEmpty())
            expectWarning(a.title, a.refusal);
        endDialog(dialog, a.ok ? Ending::OkButton : Ending::CancelButton);
        if (!a.refusal.isEmpty()) {
            // Refused, the form stays open for the user to put it right.
            const bool open = dialog->isVisible();
            // Whether the form was open is read first but checked only after Cancel, so a failed
            // check cannot leave the form on screen.
            endDialog(dialog, Ending::CancelButton);
            QVERIFY(open);
            // Settled here because itemsEdit() makes no such check of its own.
            checkTold();
        }
    });
}

} // namespace

// Drives EditItemDialog, ManageCategoriesDialog and ManageItemsDialog with mouse and keys, and
// compares what they show with what the database then holds. init() gives each data row a fresh
// database file and cleanup() takes it away, so a row may change the sample data freely. A test
// first arranges the answers to the dialogs and message boxes it expects, then clicks, then waits
// for the answer's flag and calls checkTold(). The watchdog timer fails a test whose modal nobody
// answers.
class TestCatalogDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editItemForm();
    void editItemFilling();
    void editItemSetCategory_data();
    void editItemSetCategory();
    void editItemEndings_data();
    void editItemEndings();

    void manageForms_data();
    void manageForms();
    void dialogResults_data();
    void dialogResults();

    void categoriesAdd_data();
    void categoriesAdd();
    void categoriesRename_data();
    void categoriesRename();
    void categoriesDelete_data();
    void categoriesDelete();
    void categoriesDeleteWithNowhereToMove();
    void categoriesEmpty();
    void categoriesAddToReadOnlyDatabase();

    void itemsList();
    void itemsAdd_data();
    void itemsAdd();
    void itemsAddWithoutCategories();
    void itemsEdit_data();
    void itemsEdit();
    void itemsEditAfterReorder();
    void itemsDelete_data();
    void itemsDelete();
    void itemsDeleteFailure();
    void itemsDeleteNamesListLines();

    void categoriesDeleteSaysWhy();
    void namesEnterAsOneLine_data();
    void namesEnterAsOneLine();
    void keyboardAlone_data();
    void keyboardAlone();
    void wholeNamesShown();

private:
    void makeCatalogueEmpty();
    void refuseItemDeletion();

    // Made once for the whole run, while the folder and the database below are renewed for each
    // data row.
    std::unique_ptr<IsolatedEnvironment> m_env;
    // Declared before m_db, so that on destruction the manager goes first and the folder with its
    // file after it, in the same order as in cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_db;
    // Kept so that a test can open the same file through a second connection, or find the
    // manager's connection by its file name.
    QString m_path;

    // Fails the test and closes any modal nobody answered, so an unexpected
    // dialog costs a couple of seconds instead of hanging the run.
    QTimer m_watchdog;
    // Becomes null by itself when the modal is deleted, so a new dialog that happens to get the
    // same address is not taken for the old one.
    QPointer<QWidget> m_watchedModal;
    // Restarted whenever the watched modal changes, so it measures how long this one modal has
    // been seen, not how long the test has run.
    QElapsedTimer m_watchedSince;
};

void TestCatalogDialogs::initTestCase()
{
    m_env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(m_env->isValid());

    // The limit is only looked at on a tick, so with ticks 100 ms apart a forgotten modal is
    // closed between about 2.0 and 2.1 seconds after it was first seen.
    m_watchdog.setInterval(100);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        // Any change restarts the clock, also a change to no modal at all. A test that opens
        // several dialogs in turn therefore does not add up their times.
        if (modal != m_watchedModal.data()) {
            m_watchedModal = modal;
            m_watchedSince.start();
            return;
        }
        if (!modal || m_watchedSince.elapsed() < 2000)
            return;
        // The text is put together before the modal is closed, since closing may delete it.
        const QString what = QString("unexpected modal %1 \"%2\"")
                                 .arg(modal->metaObject()->className(), modal->windowTitle());
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        // Forgotten on purpose: if the modal is still there on the next tick, it counts as new and
        // gets another two seconds instead of a failure on each tick.
        m_watchedModal = nullptr;
        // qFail() records the failure but does not leave the function or stop the test, which goes
        // on once the modal is closed.
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    });
}

void TestCatalogDialogs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath("Larderbox.db");
    m_db = std::make_unique<DatabaseManager>(m_path);
    m_db->createTables();
    // A new database comes with sample data that the tests rely on. Produce is category 1 and
    // holds Apples (item 1) and Oranges (item 2). Miscellaneous is category 2 and holds items 3
    // and 4. Names are listed in alphabetical order, not by id.
    QCOMPARE(m_db->getCategoryNames(), QStringList({"Miscellaneous", "Produce"}));
    m_watchdog.start();
}

void TestCatalogDialogs::cleanup()
{
    // Stopped first, so that it cannot act on the modals that are closed below.
    m_watchdog.stop();
    // A failed test may leave an answer waiting for a modal that never came:
    // stopped here, so that it cannot answer the next test's modal.
    stopModalAnswers();
    closeLeftoverModals();
    // A test that failed early may not have reached checkTold(), and its expectations would then
    // be compared with the next test's boxes.
    expectedBoxes().clear();
    checkNoAnswerLeft();
    // The manager goes before the folder, so that the file is not removed under a manager that
    // still uses it.
    m_db.reset();
    m_dir.reset();
}

void TestCatalogDialogs::makeCatalogueEmpty()
{
    // Items go first, so that each category is already empty when its turn comes. A failed check
    // returns from this helper only, and the test that called it goes on.
    for (const ItemRecord &item : m_db->getAllItems())
        QVERIFY(m_db->deleteItem(item.id));
    for (const QString &category : m_db->getCategoryNames())
        QVERIFY(m_db->deleteCategory(category));
    QVERIFY(m_db->getAllItems().isEmpty());
    QVERIFY(m_db->getCategoryNames().isEmpty());
}

// Makes the database refuse every item deletion, as a locked or damaged file
// would, through a connection of its own.
void TestCatalogDialogs::refuseItemDeletion()
{
    const QString name = "faultInjector";
    {
        // The handle and the query live in a block of their own because both must be gone before
        // removeDatabase(), which otherwise warns that the connection is still in use.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", name);
        other.setDatabaseName(m_path);
        QVERIFY(other.open());
        QSqlQuery query(other);
        // A trigger is stored in the database file, so it also binds the manager's connection
        // after this one is closed. RAISE(ABORT) makes the DELETE fail with the given text, which
        // is the reason that kDeleteItemError expects the dialog to show.
        QVERIFY2(query.exec("CREATE TRIGGER refuse_item_delete BEFORE DELETE ON Item "
                            "BEGIN SELECT RAISE(ABORT, 'item deletion refused'); END;"),
                 qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

// --- EditItemDialog ---------------------------------------------------------

void TestCatalogDialogs::editItemForm()
{
    // Pins the bare form before anything is filled in: its size, its rows and the object names by
    // which the other tests find the fields.
    EditItemDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString("Edit Item"));
    QCOMPARE(dialog.size(), QSize(400, 112));

    auto *form = qobject_cast<QFormLayout *>(dialog.layout());
    QVERIFY(form);
    QCOMPARE(form->objectName(), QString("formLayout"));
    // itemAt() gives null for an empty cell, and the helper passes that on as a null widget.
    auto widgetAt = [form](int row, QFormLayout::ItemRole role) {
        QLayoutItem *item = form->itemAt(row, role);
        return item ? item->widget() : nullptr;
    };
    auto *label = qobject_cast<QLabel *>(widgetAt(0, QFormLayout::LabelRole));
    auto *label2 = qobject_cast<QLabel *>(widgetAt(1, QFormLayout::LabelRole));
    QVERIFY(label && label2);
    QCOMPARE(label->objectName(), QString("label"));
    QCOMPARE(label->text(), QString("&Name:"));
    QCOMPARE(label2->objectName(), QString("label_2"));
    QCOMPARE(label2->text(), QString("&Category:"));
    QCOMPARE(widgetAt(0, QFormLayout::FieldRole)->objectName(), QString("lineEditName"));
    auto *combo = qobject_cast<QComboBox *>(widgetAt(1, QFormLayout::FieldRole));
    QVERIFY(combo);
    QCOMPARE(combo->objectName(), QString("comboBoxCategories"));
    QVERIFY(!combo->isEditable());
    // Asking for the spanning role finds the box only if it takes the whole row. In the field
    // column alone it would come back as null.
    auto *buttons = qobject_cast<QDialogButtonBox *>(widgetAt(2, QFormLayout::SpanningRole));
    QVERIFY(buttons);
    QCOMPARE(buttons->objectName(), QString("buttonBox"));
    QCOMPARE(buttons->orientation(), Qt::Horizontal);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    // Until a setter or a button has run, both values are null and not merely empty. After Cancel
    // they are empty but not null, as editItemEndings() checks.
    QVERIFY(dialog.getName().isNull());
    QVERIFY(dialog.getCategory().isNull());
}

void TestCatalogDialogs::editItemFilling()
{
    EditItemDialog dialog;
    auto *combo = dialog.findChild<QComboBox *>("comboBoxCategories");
    auto *edit = dialog.findChild<QLineEdit *>("lineEditName");
    QVERIFY(combo && edit);

    // Filled for adding: names in the given order, none chosen, since the
    // first is no better a guess than any other.
    dialog.setCategories({"Produce", "Miscellaneous", "bakery"});
    QCOMPARE(comboTexts(combo), QStringList({"Produce", "Miscellaneous", "bakery"}));
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(edit->text(), QString());

    // A second fill replaces the entries rather than appending.
    dialog.setCategories({"Dairy"});
    QCOMPARE(comboTexts(combo), QStringList({"Dairy"}));
    QCOMPARE(combo->currentIndex(), -1);

    dialog.setCategories({});
    QCOMPARE(combo->count(), 0);
    QCOMPARE(combo->currentIndex(), -1);

    // A name that is set can be read back at once, without OK. Text typed by the user is
    // different: getName() takes it up on OK, as the Escape row of editItemEndings() shows.
    dialog.setName("Apples");
    QCOMPARE(edit->text(), QString("Apples"));
    QCOMPARE(dialog.getName(), QString("Apples"));
}

void TestCatalogDialogs::editItemSetCategory_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<QString>("categoryOnOk"); // null: OK asks for a category

    // The test fills the combo with Produce at index 0 and Miscellaneous at index 1, so the
    // expected index follows that order and not the alphabet.
    QTest::newRow("present") << "Miscellaneous" << 1 << "Miscellaneous";
    QTest::newRow("first") << "Produce" << 0 << "Produce";
    QTest::newRow("absent") << "Dairy" << -1 << QString();
    // Only an exact match picks an entry. A different case, a mere prefix or an unknown name
    // leaves the combo at -1 with nothing chosen, rather than at a near match.
    QTest::newRow("differs in case") << "produce" << -1 << QString();
    QTest::newRow("prefix only") << "Prod" << -1 << QString();
}

void TestCatalogDialogs::editItemSetCategory()
{
    QFETCH(QString, category);
    QFETCH(int, expectedIndex);
    QFETCH(QString, categoryOnOk);

    EditItemDialog dialog;
    dialog.setCategories({"Produce", "Miscellaneous"});
    dialog.setName("Apples");
    dialog.setCategory(category);
    auto *combo = dialog.findChild<QComboBox *>("comboBoxCategories");
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), expectedIndex);
    // getCategory() returns what was set even if the combo has no such entry. What the combo shows
    // counts only from OK on.
    QCOMPARE(dialog.getCategory(), category);

    // OK without touching the combo returns what it shows; with nothing
    // shown, it asks for a category and the dialog stays open.
    const bool refused = categoryOnOk.isNull();
    if (refused)
        expectWarning("Edit Item", kNoCategoryChosen);
    // Arranged before exec(), which does not return until the dialog has been closed.
    auto done = answerModal<EditItemDialog>([=](EditItemDialog *d) {
        endDialog(d, Ending::OkButton);
        if (refused) {
            QVERIFY(d->isVisible());
            endDialog(d, Ending::CancelButton);
        }
    });
    // exec() returns a plain int and QCOMPARE wants the same type on both sides, hence the int().
    QCOMPARE(dialog.exec(), int(refused ? QDialog::Rejected : QDialog::Accepted));
    QTRY_VERIFY(*done);
    checkTold();
    if (!refused)
        QCOMPARE(dialog.getCategory(), categoryOnOk);
}

void TestCatalogDialogs::editItemEndings_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("refusal"); // what OK says, after which Cancel ends it

    // The result column holds the dialog codes, 1 for Accepted and 0 for Rejected. The name and
    // category columns hold what the getters return after the dialog has closed.
    QTest::newRow("ok") << Ending::OkButton << "Green Apples" << 1 << "Green Apples"
                        << "Miscellaneous" << QString();
    // Only the blanks at the ends go. The two blanks between the words stay, so the name comes out
    // as typed in the middle.
    QTest::newRow("ok trims blanks at the ends")
        << Ending::OkButton << "  Green  Apples " << 1 << "Green  Apples"
        << "Miscellaneous" << QString();
    // OK is refused and the test then presses Cancel, so this row ends like a cancelled one:
    // result 0 and both values empty.
    QTest::newRow("ok with empty name") << Ending::OkButton << "" << 0 << ""
                                        << "" << kEmptyName;
    QTest::newRow("ok with blanks") << Ending::OkButton << "  " << 0 << ""
                                    << "" << kEmptyName;
    // One character over the limit. namesEnterAsOneLine_data() has the other side of it, where 300
    // characters are accepted.
    QTest::newRow("ok with a name too long")
        << Ending::OkButton << QString(301, 'a') << 0 << ""
        << ""
        << "A name can have at most 300 characters; this one has 301.";
    // Cancel clears the values; Escape and the close box keep the setters'.
    QTest::newRow("cancel") << Ending::CancelButton << "Green Apples" << 0 << ""
                            << "" << QString();
    QTest::newRow("escape") << Ending::Escape << "Green Apples" << 0 << "Apples"
                            << "Produce" << QString();
    QTest::newRow("close box") << Ending::CloseBox << "Green Apples" << 0 << "Apples"
                               << "Produce" << QString();
}

void TestCatalogDialogs::editItemEndings()
{
    QFETCH(Ending, ending);
    QFETCH(QString, typed);
    QFETCH(int, result);
    QFETCH(QString, name);
    QFETCH(QString, category);
    QFETCH(QString, refusal);

    EditItemDialog dialog;
    dialog.setWindowTitle("Edit Item");
    dialog.setCategories({"Miscellaneous", "Produce"});
    // The setters use Apples and Produce, while the answer below enters another name and
    // Miscellaneous. Each ending therefore leaves its own trace: the new values after OK, nothing
    // after Cancel, and the setters' values after Escape or the close box.
    dialog.setName("Apples");
    dialog.setCategory("Produce");

    const bool told = !refusal.isEmpty();
    if (told)
        expectWarning("Edit Item", refusal);
    // Capturing by reference works here because exec() below runs the answer while these locals
    // still exist.
    auto done = answerModal<EditItemDialog>([&](EditItemDialog *d) {
        auto *edit = d->findChild<QLineEdit *>("lineEditName");
        auto *combo = d->findChild<QComboBox *>("comboBoxCategories");
        if (edit && combo) {
            edit->clear();
            // Typed at once: key by key, 301 letters would take long.
            edit->setText(typed);
            combo->setCurrentIndex(combo->findText("Miscellaneous"));
        }
        endDialog(d, ending);
        if (told) {
            // Refused, the dialog stays open with the name to put right.
            QVERIFY(d->isVisible());
            endDialog(d, Ending::CancelButton);
        }
    });
    QCOMPARE(dialog.exec(), result);
    QTRY_VERIFY(*done);
    checkTold();
    QCOMPARE(dialog.result(), result);
    QCOMPARE(dialog.getName(), name);
    QCOMPARE(dialog.getCategory(), category);
    // A null and an empty QString compare as equal, so the comparisons above cannot tell them
    // apart. Cancel must leave strings that are empty but not null, and that needs a check of its
    // own.
    if (ending == Ending::CancelButton) {
        QVERIFY(!dialog.getName().isNull());
        QVERIFY(!dialog.getCategory().isNull());
    }
}

// --- the two management dialogs ------------------------------------------

void TestCatalogDialogs::manageForms_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("viewName");
    QTest::addColumn<QStringList>("buttons"); // "name=text", top to bottom

    QTest::newRow("categories") << false << "Manage Categories" << QSize(400, 300) << "listWidget"
                                << QStringList({"pushButtonAdd=&Add", "pushButtonRename=&Rename",
                                                "pushButtonDelete=&Delete"});
    QTest::newRow("items") << true << "Manage Items" << QSize(441, 289) << "treeWidget"
                           << QStringList({"pushButtonAdd=&Add", "pushButtonEdit=&Edit",
                                           "pushButtonDelete=&Delete"});
}

void TestCatalogDialogs::manageForms()
{
    QFETCH(bool, items);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(QString, viewName);
    QFETCH(QStringList, buttons);

    // No database is set on either dialog, so everything checked below comes from the form itself.
    // The base class pointer lets both dialogs share the checks.
    std::unique_ptr<QDialog> dialog;
    if (items)
        dialog = std::make_unique<ManageItemsDialog>();
    else
        dialog = std::make_unique<ManageCategoriesDialog>();
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->size(), size);

    // The items dialog's form puts its find field above the rest.
    auto *outer = dialog->findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout"));
    QVERIFY(outer);
    if (items) {
        QCOMPARE(dialog->layout()->count(), 2);
        QCOMPARE(dialog->layout()->itemAt(0)->widget()->objectName(), QString("lineEditFind"));
        // It has to be the very layout found by name above, not just some layout in the second
        // place.
        QCOMPARE(dialog->layout()->itemAt(1)->layout(), outer);
    } else {
        // The categories dialog has no find field, so this row is the dialog's own layout.
        QCOMPARE(dialog->layout(), outer);
    }
    QCOMPARE(outer->count(), 2);
    QVERIFY(outer->itemAt(0)->widget());
    QCOMPARE(outer->itemAt(0)->widget()->objectName(), viewName);
    auto *column = qobject_cast<QVBoxLayout *>(outer->itemAt(1)->layout());
    QVERIFY(column);
    QCOMPARE(column->objectName(), QString("verticalLayout"));

    // Three action buttons, a stretching spacer, then Close at the bottom.
    buttons << "pushButtonClose=&Close";
    QCOMPARE(column->count(), 5);
    // The index i counts the layout's items and b only the buttons. When i reaches the spacer at
    // 3, b stays at 3 as well, so the last item, number 4, is compared with the fourth button,
    // Close.
    for (int i = 0, b = 0; i < column->count(); ++i) {
        QLayoutItem *item = column->itemAt(i);
        if (i == 3) {
            QSpacerItem *spacer = item->spacerItem();
            QVERIFY(spacer);
            QCOMPARE(spacer->sizeHint(), QSize(20, 40));
            QCOMPARE(spacer->expandingDirections(), Qt::Vertical);
            continue;
        }
        auto *button = qobject_cast<QPushButton *>(item->widget());
        QVERIFY(button);
        // The part after the equals sign holds the ampersand too, so the Alt shortcut of each
        // button is pinned along with its text.
        const QStringList nameText = buttons.at(b++).split('=');
        QCOMPARE(button->objectName(), nameText.at(0));
        QCOMPARE(button->text(), nameText.at(1));
    }

    if (items) {
        auto *tree = dialog->findChild<QTreeWidget *>("treeWidget");
        QVERIFY(tree);
        QCOMPARE(tree->columnCount(), 2);
        QCOMPARE(tree->headerItem()->text(0), QString("Item"));
        QCOMPARE(tree->headerItem()->text(1), QString("Category"));
        // Row r must stay record r.
        QVERIFY(!tree->isSortingEnabled());
    } else {
        auto *list = dialog->findChild<QListWidget *>("listWidget");
        QVERIFY(list);
        // The list keeps the order in which the database returns the names, where small letters
        // come after capitals. Sorting in the view could break that.
        QVERIFY(!list->isSortingEnabled());
    }
}

void TestCatalogDialogs::dialogResults_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<int>("result");

    // Both dialogs keep the same rule: the Close button accepts with 1, while Escape and the
    // window's close box reject with 0. The loop makes three rows for each dialog, six in all.
    for (bool items : {false, true}) {
        const char *name = items ? "items" : "categories";
        QTest::addRow("%s, Close", name) << items << Ending::CloseButton << 1;
        QTest::addRow("%s, Escape", name) << items << Ending::Escape << 0;
        QTest::addRow("%s, close box", name) << items << Ending::CloseBox << 0;
    }
}

void TestCatalogDialogs::dialogResults()
{
    QFETCH(bool, items);
    QFETCH(Ending, ending);
    QFETCH(int, result);

    std::unique_ptr<QDialog> dialog;
    if (items) {
        // setDatabase() is not part of QDialog, so it is called through the real type before the
        // base class pointer takes over ownership.
        auto *d = new ManageItemsDialog;
        d->setDatabase(m_db.get());
        dialog.reset(d);
    } else {
        auto *d = new ManageCategoriesDialog;
        d->setDatabase(m_db.get());
        dialog.reset(d);
    }

    QDialog *expected = dialog.get();
    auto done = answerModal<QDialog>([=](QDialog *d) {
        // The answer is given to any QDialog that becomes modal. A wrong one is rejected first, so
        // that it does not stay open, and only then reported.
        if (d != expected) {
            d->reject();
            QFAIL("another dialog is modal");
        }
        endDialog(d, ending);
    });
    QCOMPARE(dialog->exec(), result);
    QTRY_VERIFY(*done);
    QCOMPARE(dialog->result(), result);
}

// --- ManageCategoriesDialog -------------------------------------------------

void TestCatalogDialogs::categoriesAdd_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QString>("refusal"); // the warning the name gets

    const QStringList sample{"Miscellaneous", "Produce"};
    // Row 1 is current before Add; after a refresh row 0 is.
    QTest::newRow("new name") << "Dairy" << true
                              << QStringList({"Dairy", "Miscellaneous", "Produce"}) << 0
                              << QString();
    // Capitals sort before small letters, so bakery comes after Produce and not at the top.
    QTest::newRow("small letter sorts last")
        << "bakery" << true << QStringList({"Miscellaneous", "Produce", "bakery"}) << 0
        << QString();
    QTest::newRow("blanks at the ends go")
        << "  Dairy " << true << QStringList({"Dairy", "Miscellaneous", "Produce"}) << 0
        << QString();
    QTest::newRow("blanks alone refused") << "  " << true << sample << 1 << kEmptyName;
    // A name in use adds nothing and brings no warning, yet the list is reloaded, which shows in
    // the current row going from 1 to 0.
    QTest::newRow("existing name") << "Produce" << true << sample << 0 << QString();
    QTest::newRow("empty field refused") << "" << true << sample << 1 << kEmptyName;
    // After Cancel nothing is reloaded, so row 1 stays current. The refused names above behave the
    // same way.
    QTest::newRow("cancel") << "Dairy" << false << sample << 1 << QString();
}

void TestCatalogDialogs::categoriesAdd()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QStringList, expected);
    QFETCH(int, currentRow);
    QFETCH(QString, refusal);

    ManageCategoriesDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = dialog.findChild<QListWidget *>("listWidget");
    QVERIFY(list);
    QCOMPARE(listTexts(list), QStringList({"Miscellaneous", "Produce"}));
    QCOMPARE(list->currentRow(), 0);

    clickRow(list, 1);
    QCOMPARE(list->currentRow(), 1);
    // The answer has to be in place before the click on Add, and so does the one for a warning
    // that follows the typed name.
    auto done = answerInput("Add Category", "Category &Name:", "", typed, ok);
    if (!refusal.isEmpty())
        expectWarning("Add Category", refusal);
    click(&dialog, "pushButtonAdd");
    QTRY_VERIFY(*done);
    checkTold();

    // The database and the list are compared with the same names in the same order, so the list
    // must show what is really stored.
    QCOMPARE(m_db->getCategoryNames(), expected);
    QCOMPARE(listTexts(list), expected);
    QCOMPARE(list->currentRow(), currentRow);
}

void TestCatalogDialogs::categoriesRename_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("told"); // the warning shown, if any
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("currentRow");

    const QStringList sample{"Miscellaneous", "Produce"};
    // Fruit sorts before Miscellaneous, so the renamed category moves from row 1 to row 0.
    QTest::newRow("button") << false << 1 << "Fruit" << true << QString()
                            << QStringList({"Fruit", "Miscellaneous"}) << 0;
    // The renamed category stays in row 1, but the current row still goes back to 0, because the
    // list is reloaded after any change that was written.
    QTest::newRow("double-click") << true << 1 << "Vegetables" << true << QString()
                                  << QStringList({"Miscellaneous", "Vegetables"}) << 0;
    QTest::newRow("double-click first row")
        << true << 0 << "Other" << true << QString() << QStringList({"Other", "Produce"}) << 0;
    QTest::newRow("blanks at the ends go") << false << 1 << " Fruit  " << true << QString()
                                           << QStringList({"Fruit", "Miscellaneous"}) << 0;
    // Nothing to write, so nothing reloads.
    QTest::newRow("unchanged") << false << 1 << "Produce" << true << QString() << sample << 1;
    QTest::newRow("empty name refused") << false << 1 << "" << true << kEmptyName << sample << 1;
    QTest::newRow("blanks alone refused")
        << true << 0 << "   " << true << kEmptyName << sample << 0;
    QTest::newRow("cancel") << false << 1 << "Fruit" << false << QString() << sample << 1;
    QTest::newRow("double-click, cancel")
        << true << 1 << "Fruit" << false << QString() << sample << 1;
    // This refusal moves the current row to 0 as a reload does, unlike the refusals of an empty
    // name, which leave the row where it was.
    QTest::newRow("name of another category")
        << false << 1 << "Miscellaneous" << true
        << "There is already a category named \"Miscellaneous\"." << sample << 0;
}

void TestCatalogDialogs::categoriesRename()
{
    QFETCH(bool, doubleClick);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, told);
    QFETCH(QStringList, expected);
    QFETCH(int, currentRow);

    ManageCategoriesDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = dialog.findChild<QListWidget *>("listWidget");
    QVERIFY(list);

    // Read before the dialog opens, since the question must come up with the old name already in
    // its field.
    const QString oldName = list->item(row)->text();
    auto asked = answerInput("Rename Category", "&New Name:", oldName, typed, ok);
    if (!told.isEmpty())
        expectWarning("Rename Category", told);
    // Both ways must open the same question with the same name in it.
    if (doubleClick) {
        doubleClickRow(list, row);
    } else {
        clickRow(list, row);
        click(&dialog, "pushButtonRename");
    }
    QTRY_VERIFY(*asked);
    checkTold();

    QCOMPARE(m_db->getCategoryNames(), expected);
    QCOMPARE(listTexts(list), expected);
    QCOMPARE(list->currentRow(), currentRow);
}

void TestCatalogDialogs::categoriesDelete_data()
{
    QTest::addColumn<QString>("extraCategory");
    QTest::addColumn<bool>("emptyMiscellaneous");
    QTest::addColumn<int>("row");
    // Where its items are moved: null when nothing is asked, empty for Cancel.
    QTest::addColumn<QString>("moveTo");
    QTest::addColumn<QStringList>("expected");

    // Zoo sorts last, so the category added for this test is in row 2.
    QTest::newRow("category without items")
        << "Zoo" << false << 2 << QString() << QStringList({"Miscellaneous", "Produce"});
    QTest::newRow("category holding items, cancelled")
        << "" << false << 1 << "" << QStringList({"Miscellaneous", "Produce"});
    QTest::newRow("category holding items, moved to the only other")
        << "" << false << 1 << "Miscellaneous" << QStringList({"Miscellaneous"});
    QTest::newRow("category holding items, moved to the chosen one")
        << "Zoo" << false << 1 << "Zoo" << QStringList({"Miscellaneous", "Zoo"});
    // Once its two items are gone, Miscellaneous is deleted like a category that never had any,
    // without a question about moving.
    QTest::newRow("category emptied first")
        << "" << true << 0 << QString() << QStringList({"Produce"});
}

void TestCatalogDialogs::categoriesDelete()
{
    QFETCH(QString, extraCategory);
    QFETCH(bool, emptyMiscellaneous);
    QFETCH(int, row);
    QFETCH(QString, moveTo);
    QFETCH(QStringList, expected);

    if (!extraCategory.isEmpty())
        QVERIFY(m_db->addCategory(extraCategory) > 0);
    if (emptyMiscellaneous) {
        for (const ItemRecord &item : m_db->getItems("Miscellaneous"))
            QVERIFY(m_db->deleteItem(item.id));
    }

    ManageCategoriesDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = dialog.findChild<QListWidget *>("listWidget");
    QVERIFY(list);

    clickRow(list, row);
    const QString name = list->item(row)->text();
    // The question must offer the other categories in database order, without the one that is
    // about to be deleted.
    QStringList others = m_db->getCategoryNames();
    others.removeAll(name);
    // The ids are noted now, because the category can no longer be asked for its items once it is
    // gone.
    QList<int> items;
    for (const ItemRecord &item : m_db->getItems(name))
        items << item.id;
    // Stays null when no question is expected. Should one open all the same, nobody answers it and
    // the watchdog fails the test.
    std::shared_ptr<bool> asked;
    if (!moveTo.isNull()) {
        asked = answerModal<QInputDialog>([=](QInputDialog *question) {
            QCOMPARE(question->windowTitle(), QString("Delete Category"));
            QCOMPARE(question->labelText(), QString("The category \"%1\" still has items.\n"
                                                    "&Move them to this category, then delete "
                                                    "\"%1\":")
                                                .arg(name));
            QCOMPARE(question->comboBoxItems(), others);
            QCOMPARE(question->okButtonText(), QString("Move and &Delete"));
            // Category names are typed by users, so each label of the question must show its text
            // plain and not read markup in it.
            for (const QLabel *label : question->findChildren<QLabel *>())
                QCOMPARE(label->textFormat(), Qt::PlainText);
            // The first choice stands unless a target is named. An empty moveTo goes on to Cancel,
            // where the choice does not matter.
            if (!moveTo.isEmpty())
                question->setTextValue(moveTo);
            endDialog(question, moveTo.isEmpty() ? Ending::CancelButton : Ending::OkButton);
        });
    }
    click(&dialog, "pushButtonDelete");
    if (asked)
        QTRY_VERIFY(*asked);

    QCOMPARE(m_db->getCategoryNames(), expected);
    QCOMPARE(listTexts(list), expected);
    QCOMPARE(list->currentRow(), 0);
    // Moved, every item is in the chosen category, under its own name.
    if (!moveTo.isEmpty()) {
        QList<int> moved;
        for (const ItemRecord &item : m_db->getItems(moveTo))
            moved << item.id;
        // Compared by id and not by number, since the target may hold items of its own:
        // Miscellaneous had two before it received the two from Produce.
        for (int id : std::as_const(items))
            QVERIFY(moved.contains(id));
    }
    // The sample has four items. Moving loses none of them, and only the row that emptied
    // Miscellaneous beforehand is down to two.
    QCOMPARE(m_db->getAllItems().size(), emptyMiscellaneous ? 2 : 4);
}

// With nowhere to move them, the items keep their category, and the user is
// told what to do instead.
void TestCatalogDialogs::categoriesDeleteWithNowhereToMove()
{
    // Emptied and deleted through the database, so that Produce is the only category left and
    // still has its two items.
    for (const ItemRecord &item : m_db->getItems("Miscellaneous"))
        QVERIFY(m_db->deleteItem(item.id));
    QVERIFY(m_db->deleteCategory("Miscellaneous"));

    ManageCategoriesDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = dialog.findChild<QListWidget *>("listWidget");
    clickRow(list, 0);
    // Only a warning is arranged. If the dialog asked for a target here, the question would go
    // unanswered and the watchdog would fail the test.
    expectWarning("Delete Category",
                  "The category \"Produce\" still has items, and there is no other "
                  "category to move them to.\n"
                  "Add a category first, or delete the items in Manage Items.");
    click(&dialog, "pushButtonDelete");
    checkTold();
    QCOMPARE(m_db->getCategoryNames(), QStringList({"Produce"}));
    QCOMPARE(m_db->getItems("Produce").size(), 2);
}

void TestCatalogDialogs::categoriesEmpty()
{
    // Done before the dialog gets the database, so the dialog starts with an empty list.
    makeCatalogueEmpty();

    ManageCategoriesDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = dialog.findChild<QListWidget *>("listWidget");
    QVERIFY(list);
    QCOMPARE(list->count(), 0);
    QVERIFY(!list->currentItem());

    // Nothing to act on: no question, no message (the watchdog fails any).
    click(&dialog, "pushButtonRename");
    click(&dialog, "pushButtonDelete");
    QVERIFY(m_db->getCategoryNames().isEmpty());

    // With nothing in the list, Add must still work, and the first category becomes the current
    // row.
    auto done = answerInput("Add Category", "Category &Name:", "", "Dairy", true);
    click(&dialog, "pushButtonAdd");
    QTRY_VERIFY(*done);
    QCOMPARE(listTexts(list), QStringList({"Dairy"}));
    QCOMPARE(list->currentRow(), 0);
}

// A file that cannot be written is told, in the database's words; a name in
// use stays a silent refusal (categoriesAdd).
void TestCatalogDialogs::categoriesAddToReadOnlyDatabase()
{
    ManageCategoriesDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = dialog.findChild<QListWidget *>("listWidget");
    QVERIFY(list);

    // The manager's own connection refuses every write from here on, as a
    // read-only file does (file permissions do not stop root).
    bool readOnly = false;
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The second argument keeps Qt from opening a connection just because it is looked at.
        const QSqlDatabase connection = QSqlDatabase::database(name, false);
        // The file path is compared as well as the prefix, so only a connection to this test's own
        // database is switched over.
        if (name.startsWith("larderbox-") && connection.databaseName() == m_path)
            readOnly = QSqlQuery(connection).exec("PRAGMA query_only = ON");
    }
    QVERIFY(readOnly);

    auto asked = answerInput("Add Category", "Category &Name:", "", "Dairy", true);
    // The second line is SQLite's own message, which the dialog must pass on after its general
    // first line.
    expectWarning("Add Category",
                  "The change could not be saved:\nattempt to write a readonly database");
    click(&dialog, "pushButtonAdd");
    QTRY_VERIFY(*asked);
    checkTold();

    QCOMPARE(listTexts(list), QStringList({"Miscellaneous", "Produce"}));
    QCOMPARE(m_db->getCategoryNames(), QStringList({"Miscellaneous", "Produce"}));
}

// --- ManageItemsDialog ------------------------------------------------------

void TestCatalogDialogs::itemsList()
{
    ManageItemsDialog dialog;
    // Setting the database is enough to fill the tree; the dialog is not even shown here.
    dialog.setDatabase(m_db.get());
    auto *tree = dialog.findChild<QTreeWidget *>("treeWidget");
    QVERIFY(tree);
    // Rows follow the item names across all categories and are not grouped by category.
    QCOMPARE(treeRows(tree), QStringList({"Apples|Produce", "Crazy Hat|Miscellaneous",
                                          "Oranges|Produce", "Pepsi|Miscellaneous"}));
    // Unlike the categories list, which starts on row 0, the tree starts with no current row, so
    // Edit and Delete have nothing to act on until the user picks one.
    QVERIFY(!tree->currentItem());
}

void TestCatalogDialogs::itemsAdd_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("refusal");
    // The answer to "already has an item named", or NoButton when not asked.
    QTest::addColumn<QMessageBox::StandardButton>("keepBoth");

    const QStringList sample{"Apples|Produce", "Crazy Hat|Miscellaneous", "Oranges|Produce",
                             "Pepsi|Miscellaneous"};
    const QStringList withMilk{"Apples|Produce", "Crazy Hat|Miscellaneous", "Milk|Produce",
                               "Oranges|Produce", "Pepsi|Miscellaneous"};
    QTest::newRow("chosen category")
        << "Milk"
        << "Produce" << true << withMilk << QString() << QMessageBox::NoButton;
    QTest::newRow("blanks at the ends go")
        << "  Milk "
        << "Produce" << true << withMilk << QString() << QMessageBox::NoButton;
    // A null pick leaves the combo untouched. As nothing is chosen in it at first, OK must ask for
    // a category instead of taking the first one.
    QTest::newRow("no category by default")
        << "Bread" << QString() << true << sample << kNoCategoryChosen << QMessageBox::NoButton;
    QTest::newRow("empty name refused")
        << ""
        << "Produce" << true << sample << kEmptyName << QMessageBox::NoButton;
    QTest::newRow("blanks alone refused")
        << "   "
        << "Produce" << true << sample << kEmptyName << QMessageBox::NoButton;
    // Names may repeat across categories, so this one is added without a question.
    QTest::newRow("same name in another category")
        << "Pepsi"
        << "Produce" << true
        << QStringList({"Apples|Produce", "Crazy Hat|Miscellaneous", "Oranges|Produce",
                        "Pepsi|Miscellaneous", "Pepsi|Produce"})
        << QString() << QMessageBox::NoButton;
    // The comparison ignores case, so apples is asked about because of Apples. Kept, it is stored
    // as typed and sorts last, since small letters follow capitals.
    QTest::newRow("same name in the category, kept")
        << "apples"
        << "Produce" << true
        << QStringList({"Apples|Produce", "Crazy Hat|Miscellaneous", "Oranges|Produce",
                        "Pepsi|Miscellaneous", "apples|Produce"})
        << QString() << QMessageBox::Yes;
    // The blank at the end is gone before the names are compared, so the question names APPLES.
    // The answer No leaves everything as it was.
    QTest::newRow("same name in the category, not kept")
        << "APPLES "
        << "Produce" << true << sample << QString() << QMessageBox::No;
    QTest::newRow("cancel") << "Milk"
                            << "Produce" << false << sample << QString() << QMessageBox::NoButton;
}

void TestCatalogDialogs::itemsAdd()
{
    QFETCH(QString, typed);
    QFETCH(QString, pick);
    QFETCH(bool, ok);
    QFETCH(QStringList, expected);
    QFETCH(QString, refusal);
    QFETCH(QMessageBox::StandardButton, keepBoth);

    ManageItemsDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = dialog.findChild<QTreeWidget *>("treeWidget");
    QVERIFY(tree);
    clickRow(tree, 2);

    EditAnswer answer;
    answer.title = "Add Item";
    answer.categories = QStringList({"Miscellaneous", "Produce"});
    answer.category = ""; // the first is no default
    answer.typeName = typed;
    answer.pickCategory = pick;
    answer.ok = ok;
    answer.refusal = refusal;
    auto done = answerEdit(answer);
    // The question quotes the trimmed name, as it will be stored. Its answer is queued now, since
    // the question opens in the course of Add, after OK in the form.
    if (keepBoth != QMessageBox::NoButton) {
        expectBox(QMessageBox::Question, "Add Item",
                  QString("The category \"Produce\" already has an item named "
                          "\"%1\".\nKeep both items?")
                      .arg(typed.trimmed()),
                  QMessageBox::Yes | QMessageBox::No, keepBoth, QMessageBox::No);
    }
    click(&dialog, "pushButtonAdd");
    QTRY_VERIFY(*done);
    checkTold();
    // The sample has four items, so five expected rows mean that one was added.
    const bool added = expected.size() == 5;

    QCOMPARE(treeRows(tree), expected);
    // The category's name is looked up from the stored id, which puts the records into the same
    // form as the tree's rows, such as Milk|Produce.
    QStringList stored;
    for (const ItemRecord &item : m_db->getAllItems())
        stored << item.name + '|' + m_db->getCategoryName(item.categoryId);
    QCOMPARE(stored, expected);
    // Only an add rebuilds the tree, which leaves no row current.
    if (added)
        QVERIFY(!tree->currentItem());
    else
        QCOMPARE(tree->currentIndex().row(), 2);
}

void TestCatalogDialogs::itemsAddWithoutCategories()
{
    makeCatalogueEmpty();

    ManageItemsDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = dialog.findChild<QTreeWidget *>("treeWidget");
    QVERIFY(tree);
    QCOMPARE(tree->topLevelItemCount(), 0);
    // The headings must remain when the tree has no rows.
    QCOMPARE(tree->headerItem()->text(0), QString("Item"));
    QCOMPARE(tree->headerItem()->text(1), QString("Category"));

    // Edit and Delete have no row to act on.
    click(&dialog, "pushButtonEdit");
    click(&dialog, "pushButtonDelete");

    // Add explains instead of opening an edit form (the watchdog fails one).
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    click(&dialog, "pushButtonAdd");
    // The box is taken by hand here because either of two icons will do, while expectBox() pins a
    // single one.
    const PlainMessageBox::Answered told = takeOneBox();
    QVERIFY(told.icon == QMessageBox::Information || told.icon == QMessageBox::Warning);
    compareBox(told, told.icon, "Add Item", kNoCategories);
    QCOMPARE(told.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(m_db->getAllItems().isEmpty());
    QCOMPARE(tree->topLevelItemCount(), 0);
}

void TestCatalogDialogs::itemsEdit_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("itemId");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("categoryId");
    QTest::addColumn<QString>("refusal");

    // Sample rows: Apples (1, Produce), Crazy Hat (4), Oranges (2), Pepsi (3).
    QTest::newRow("button, new name") << false << 0 << 1 << "Green Apples"
                                      << "Produce" << true << "Green Apples" << 1 << QString();
    QTest::newRow("button, other category")
        << false << 2 << 2 << "Oranges"
        << "Miscellaneous" << true << "Oranges" << 2 << QString();
    QTest::newRow("double-click") << true << 3 << 3 << "Cola"
                                  << "Produce" << true << "Cola" << 1 << QString();
    QTest::newRow("blanks at the ends go") << false << 3 << 3 << " Cola "
                                           << "Produce" << true << "Cola" << 1 << QString();
    // Without regard to case the new name equals the old one, but an item must not count as its
    // own duplicate. No answer is queued for a question, so asking one would go wrong.
    QTest::newRow("only the case changed, asks nothing")
        << false << 0 << 1 << "APPLES"
        << "Produce" << true << "APPLES" << 1 << QString();
    // After a refusal or Cancel, the name and category columns hold what the record had before,
    // not what was typed.
    QTest::newRow("empty name refused")
        << false << 1 << 4 << ""
        << "Miscellaneous" << true << "Crazy Hat" << 2 << kEmptyName;
    QTest::newRow("cancel") << false << 0 << 1 << "Green Apples"
                            << "Miscellaneous" << false << "Apples" << 1 << QString();
    QTest::newRow("double-click, cancel") << true << 3 << 3 << "Cola"
                                          << "Produce" << false << "Pepsi" << 2 << QString();
}

void TestCatalogDialogs::itemsEdit()
{
    QFETCH(bool, doubleClick);
    QFETCH(int, row);
    QFETCH(int, itemId);
    QFETCH(QString, typed);
    QFETCH(QString, pick);
    QFETCH(bool, ok);
    QFETCH(QString, name);
    QFETCH(int, categoryId);
    QFETCH(QString, refusal);

    ManageItemsDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = dialog.findChild<QTreeWidget *>("treeWidget");
    QVERIFY(tree);
    // A copy of all records from before the edit, against which the untouched ones are compared
    // afterwards.
    const QList<ItemRecord> before = m_db->getAllItems();

    EditAnswer answer;
    answer.title = "Edit Item";
    answer.categories = QStringList({"Miscellaneous", "Produce"});
    // Taken from the row itself, so the form must open with what that row shows, whichever item it
    // is.
    answer.name = tree->topLevelItem(row)->text(0);
    answer.category = tree->topLevelItem(row)->text(1);
    answer.typeName = typed;
    answer.pickCategory = pick;
    answer.ok = ok;
    answer.refusal = refusal;
    auto done = answerEdit(answer);
    if (doubleClick) {
        doubleClickRow(tree, row);
    } else {
        clickRow(tree, row);
        click(&dialog, "pushButtonEdit");
    }
    QTRY_VERIFY(*done);

    // Only the edited item changed.
    const QList<ItemRecord> after = m_db->getAllItems();
    QCOMPARE(after.size(), before.size());
    for (const ItemRecord &item : after) {
        if (item.id == itemId) {
            QCOMPARE(item.name, name);
            QCOMPARE(item.categoryId, categoryId);
            continue;
        }
        // Looked up by content and not by position, because a new name may move the edited item to
        // another row and shift the rest.
        auto same = std::find_if(before.begin(), before.end(), [&](const ItemRecord &old) {
            return old.id == item.id && old.name == item.name && old.categoryId == item.categoryId;
        });
        QVERIFY2(same != before.end(), qPrintable(item.name));
    }
    QCOMPARE(tree->topLevelItemCount(), after.size());
    // Only a write rebuilds the tree, which leaves no row current.
    if (ok && refusal.isEmpty())
        QVERIFY(!tree->currentItem());
    else
        QCOMPARE(tree->currentIndex().row(), row);
}

// A rename that moves the row must not leave later edits aimed at the old
// record of that row.
void TestCatalogDialogs::itemsEditAfterReorder()
{
    ManageItemsDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = dialog.findChild<QTreeWidget *>("treeWidget");
    QVERIFY(tree);

    EditAnswer first;
    first.title = "Edit Item";
    first.categories = QStringList({"Miscellaneous", "Produce"});
    first.name = "Apples";
    first.category = "Produce";
    // Only the name is replaced. pickCategory stays null, so the item keeps its category. Zucchini
    // sorts last, which moves item 1 from row 0 to row 3 and brings Crazy Hat, item 4, up to row
    // 0.
    first.typeName = "Zucchini";
    auto done = answerEdit(first);
    clickRow(tree, 0);
    click(&dialog, "pushButtonEdit");
    QTRY_VERIFY(*done);
    QCOMPARE(treeRows(tree), QStringList({"Crazy Hat|Miscellaneous", "Oranges|Produce",
                                          "Pepsi|Miscellaneous", "Zucchini|Produce"}));

    // The rebuild left no row current: Edit does nothing until a row is picked.
    click(&dialog, "pushButtonEdit");

    EditAnswer second;
    second.title = "Edit Item";
    second.categories = first.categories;
    second.name = "Crazy Hat";
    second.category = "Miscellaneous";
    second.typeName = "Party Hat";
    done = answerEdit(second);
    clickRow(tree, 0);
    click(&dialog, "pushButtonEdit");
    QTRY_VERIFY(*done);

    // The records are checked by id. Had row 0 still pointed at its old record, the second edit
    // would have renamed item 1 instead of item 4.
    QCOMPARE(m_db->getItemName(1), QString("Zucchini"));
    QCOMPARE(m_db->getItemName(4), QString("Party Hat"));
    QCOMPARE(treeRows(tree), QStringList({"Oranges|Produce", "Party Hat|Miscellaneous",
                                          "Pepsi|Miscellaneous", "Zucchini|Produce"}));
}

void TestCatalogDialogs::itemsDelete_data()
{
    QTest::addColumn<QString>("extraItem");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no keeps the item")
        << "" << 0 << false << QStringList({"Apples", "Crazy Hat", "Oranges", "Pepsi"});
    // Apples has a place in a store's aisle, so this row also covers the removal of that place.
    QTest::newRow("yes deletes a placed item")
        << "" << 0 << true << QStringList({"Crazy Hat", "Oranges", "Pepsi"});
    QTest::newRow("yes deletes an unplaced item")
        << "" << 3 << true << QStringList({"Apples", "Crazy Hat", "Oranges"});
    // The name begins with a less-than sign, which sorts before letters, so the extra item is in
    // row 0 and the four sample items remain after the delete.
    QTest::newRow("markup in the name")
        << "<b>Bold</b>" << 0 << true << QStringList({"Apples", "Crazy Hat", "Oranges", "Pepsi"});
}

void TestCatalogDialogs::itemsDelete()
{
    QFETCH(QString, extraItem);
    QFETCH(int, row);
    QFETCH(bool, yes);
    QFETCH(QStringList, expected);

    if (!extraItem.isEmpty()) {
        QVERIFY(m_db->addItemToCategory(extraItem, "Produce") > 0);
        // The extra item comes first in the sorted list, so first() is the one just added. It gets
        // an aisle so that the check on placings further down has something to find removed.
        QVERIFY(m_db->setItemAisle("Kroger", m_db->getAllItems().first().id, 1));
    }

    ManageItemsDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = dialog.findChild<QTreeWidget *>("treeWidget");
    QVERIFY(tree);

    // The tree shows the records in this same order, so the row number also finds the record that
    // the click will choose.
    const ItemRecord target = m_db->getAllItems().at(row);
    clickRow(tree, row);
    expectDeleteQuestion(deleteQuestion(target.name), yes ? QMessageBox::Yes : QMessageBox::No);
    click(&dialog, "pushButtonDelete");
    checkTold();

    QStringList names;
    for (const ItemRecord &item : m_db->getAllItems())
        names << item.name;
    QCOMPARE(names, expected);
    QStringList shown;
    // Cuts the category off each row, so that Apples|Produce becomes Apples.
    for (const QString &line : treeRows(tree))
        shown << line.section('|', 0, 0);
    QCOMPARE(shown, expected);

    // Its placing goes with a deleted item; other placings stay.
    QList<int> placed;
    for (const StoreItemRecord &entry : m_db->getStoreItems("Kroger")) {
        // An entry with aisle id 0 has no place in the store and is not counted.
        if (entry.aisleId != 0)
            placed << entry.itemId;
    }
    // This holds for each data row: the item that is kept is Apples, which has a place, while a
    // deleted item must have none, whether it was placed before or not.
    QCOMPARE(placed.contains(target.id), !yes);
    // Oranges has a place of its own, which the deletion of another item must not touch.
    if (target.id != 2)
        QVERIFY(placed.contains(2));

    if (yes) {
        QVERIFY(!tree->currentItem());
        // With no row current, a second Delete asks nothing.
        click(&dialog, "pushButtonDelete");
        QCOMPARE(m_db->getAllItems().size(), expected.size());
    } else {
        QCOMPARE(tree->currentIndex().row(), row);
    }
}

void TestCatalogDialogs::itemsDeleteFailure()
{
    // The trigger is in the file before the dialog reads it, but it only shows when an item is
    // deleted, so the list loads as usual.
    refuseItemDeletion();

    ManageItemsDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = dialog.findChild<QTreeWidget *>("treeWidget");
    QVERIFY(tree);

    clickRow(tree, 0);
    // The question, answered Yes, then the error.
    expectDeleteQuestion(deleteQuestion("Apples"), QMessageBox::Yes);
    expectCritical("Error Deleting Item", kDeleteItemError);
    click(&dialog, "pushButtonDelete");
    checkTold();

    // Nothing was lost, not even the placing.
    QCOMPARE(m_db->getItemName(1), QString("Apples"));
    // The item and its placing go together or not at all. If the placing was already removed when
    // the trigger refused the item, that removal must be undone too.
    QCOMPARE(m_db->getItemAisleId("Kroger", 1), 1);
    QCOMPARE(treeRows(tree).first(), QString("Apples|Produce"));
    QCOMPARE(tree->topLevelItemCount(), 4);
}

// An item on the list loses its lines with it, and nothing brings them or
// the item back: the question says so before anything goes.
void TestCatalogDialogs::itemsDeleteNamesListLines()
{
    ShoppingList list(m_db.get());
    list.add(3, false, 2); // Pepsi
    // A line of another item, which must not turn up in the question about item 3.
    list.add(1, false, 1); // Apples
    // The same item with the coupon flag set becomes a line of its own and is not added to the
    // first one. Item 3 thus has two lines, one of 2 and one of 1 with coupon, which makes three
    // lines in all.
    list.add(3, true, 1);
    QCOMPARE(list.entries().size(), 3);

    ManageItemsDialog dialog;
    dialog.setDatabase(m_db.get());
    // With a list set, the question names the lines that will go. itemsDelete() sets no list and
    // gets the short question.
    dialog.setList(&list);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = dialog.findChild<QTreeWidget *>("treeWidget");
    QVERIFY(tree);
    QSignalSpy deleted(&dialog, &ManageItemsDialog::itemDeleted);

    // No comes first and must leave the item and its lines alone, so that the second round finds
    // the same row and gets the very same question before Yes deletes it.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        clickRow(tree, 3);
        QCOMPARE(tree->currentItem()->text(0), QString("Pepsi"));
        expectDeleteQuestion(QString::fromUtf8("Delete the item \"Pepsi\"?\n"
                                               "It is also taken out of every store's aisles, and "
                                               "these lines go off the list:\n"
                                               "Pepsi × 2\n"
                                               "Pepsi × 1 with coupon\n"
                                               "This cannot be undone."),
                             answer);
        click(&dialog, "pushButtonDelete");
        checkTold();
    }
    // Two rounds but one signal, so the round answered No sent none. The signal carries the id of
    // the deleted item.
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.at(0).at(0).toInt(), 3);
    QVERIFY(m_db->getItemName(3).isEmpty());
}

// --- the real reason, names as they enter, the keyboard alone ---------------

void TestCatalogDialogs::categoriesDeleteSaysWhy()
{
    // Has no items, so nothing but the trigger can stand in the way of deleting it.
    QVERIFY(m_db->addCategory("Dairy") > 0);
    {
        // In a block for the same reason as in refuseItemDeletion(): the handle must be gone
        // before the connection is removed.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "faultInjector");
        other.setDatabaseName(m_path);
        QVERIFY(other.open());
        // The trigger guards the Category table only, so items can still be moved to another
        // category while the delete itself fails.
        QVERIFY(QSqlQuery(other).exec("CREATE TRIGGER keep_categories BEFORE DELETE ON Category "
                                      "BEGIN SELECT RAISE(ABORT, 'categories are kept'); END;"));
    }
    QSqlDatabase::removeDatabase("faultInjector");

    ManageCategoriesDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = dialog.findChild<QListWidget *>("listWidget");
    QCOMPARE(list->item(0)->text(), QString("Dairy"));
    clickRow(list, 0);
    // Dairy has no items: the trigger's words, not "still has items".
    expectCritical("Error Deleting Category",
                   "The category could not be deleted:\ncategories are kept");
    click(&dialog, "pushButtonDelete");
    checkTold();
    QCOMPARE(m_db->getCategoryNames(), QStringList({"Dairy", "Miscellaneous", "Produce"}));

    // Produce has items: moved to Dairy first, they stay there when the
    // delete is refused, and the reason is the trigger's.
    clickRow(list, 2);
    auto asked = answerModal<QInputDialog>([](QInputDialog *question) {
        question->setTextValue("Dairy");
        endDialog(question, Ending::OkButton);
    });
    expectCritical("Error Deleting Category",
                   "The category could not be deleted:\ncategories are kept");
    click(&dialog, "pushButtonDelete");
    QTRY_VERIFY(*asked);
    checkTold();
    QCOMPARE(m_db->getCategoryNames(), QStringList({"Dairy", "Miscellaneous", "Produce"}));
    // The two items of Produce are found in Dairy, so the move was kept although the delete after
    // it failed.
    QCOMPARE(m_db->getItems("Dairy").size(), 2);
}

void TestCatalogDialogs::namesEnterAsOneLine_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused

    const QString tooLong(301, QLatin1Char('y'));
    const QString longest(300, QLatin1Char('y'));
    // Four ways for a name to enter and four names for each make sixteen rows, so that no entry
    // point can apply a rule of its own.
    for (const char *action : {"add category", "rename category", "add item", "edit item"}) {
        QTest::addRow("%s: line break", action) << action << "Oat milk\nfresh"
                                                << "Oat milk fresh";
        // The tab and the paragraph separator each turn into one blank, just as the line break
        // does in the row before.
        QTest::addRow("%s: tab and paragraph separator", action)
            << action << QString("Rye\tbread") + QChar(0x2029) + "dark"
            << "Rye bread dark";
        QTest::addRow("%s: 300 characters", action) << action << longest << longest;
        QTest::addRow("%s: 301 characters", action) << action << tooLong << QString();
    }
}

// Where a typed name enters, it becomes one line, and a name too long to lay
// out is refused with a plain message.
void TestCatalogDialogs::namesEnterAsOneLine()
{
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    // The action's wording steers the test: a last word of category picks the dialog, and a first
    // word of rename or edit means that an existing row is changed.
    const bool categories = action.endsWith("category");
    const bool changes = action.startsWith("rename") || action.startsWith("edit");
    std::unique_ptr<QDialog> dialog;
    if (categories) {
        auto *d = new ManageCategoriesDialog;
        d->setDatabase(m_db.get());
        dialog.reset(d);
    } else {
        auto *d = new ManageItemsDialog;
        d->setDatabase(m_db.get());
        dialog.reset(d);
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Called before and after the action, so both lists come from the database and in its order.
    const auto names = [&] {
        if (categories)
            return m_db->getCategoryNames();
        QStringList items;
        for (const ItemRecord &item : m_db->getAllItems())
            items << item.name;
        return items;
    };
    const QStringList before = names();
    if (changes) {
        if (categories)
            clickRow(dialog->findChild<QListWidget *>("listWidget"), 0); // Miscellaneous
        else
            clickRow(dialog->findChild<QTreeWidget *>("treeWidget"), 0); // Apples
    }

    // What a paste leaves in the field, set whole; a refusal keeps the item
    // form open for the user to shorten the name, who here gives up.
    auto asked = answerModal<QDialog>(
        [&](QDialog *modal) {
            // The item form's field is found by name. The question for a category is a
            // QInputDialog without such a name, so the first line edit in it is used.
            QLineEdit *edit = modal->findChild<QLineEdit *>("lineEditName");
            if (!edit)
                edit = modal->findChild<QLineEdit *>();
            if (edit)
                edit->setText(typed);
            // A new item has no category until one is chosen.
            if (auto *combo = modal->findChild<QComboBox *>("comboBoxCategories");
                combo && combo->currentIndex() < 0)
                combo->setCurrentIndex(0);
            // The refusal is a PlainMessageBox (its text always plain),
            // answered by its seam.
            if (stored.isEmpty())
                PlainMessageBox::setNextAnswer(QMessageBox::Ok);
            endDialog(modal, Ending::OkButton);
            // Only the item form stays open after a refusal. The question for a category has
            // already closed with its OK, so there is nothing left to cancel.
            if (!categories && stored.isEmpty()) {
                // No answer is left over, so the warning has already been shown while the form is
                // still open.
                QCOMPARE(PlainMessageBox::pendingAnswers(), 0);
                QVERIFY(modal->isVisible()); // still open, the name still there
                QCOMPARE(edit->text(), typed);
                endDialog(modal, Ending::CancelButton);
            }
        },
        dialog.get());
    click(dialog.get(),
          changes ? (categories ? "pushButtonRename" : "pushButtonEdit") : "pushButtonAdd");
    QTRY_VERIFY(*asked);
    if (stored.isEmpty()) {
        const PlainMessageBox::Answered told = takeOneBox();
        QCOMPARE(told.icon, QMessageBox::Warning);
        QVERIFY2(told.text.startsWith("A name can have at most 300 characters; this one has 301."),
                 qPrintable(told.text));
    }

    // The expected names are worked out from the list before. A change takes away the first name,
    // which is that of row 0, and the new one is then sorted in. Renaming to Oat milk fresh, for
    // instance, removes Miscellaneous and gives Oat milk fresh, Produce.
    QStringList expected = before;
    if (!stored.isEmpty()) {
        if (changes)
            expected.removeFirst();
        expected << stored;
        std::sort(expected.begin(), expected.end());
    }
    QCOMPARE(names(), expected);
}

void TestCatalogDialogs::keyboardAlone_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("firstFocus");
    QTest::addColumn<QStringList>("tabOrder");
    // The title of the dialog that Return opens from the list. Empty for the edit form, which has
    // no list and takes Return as its OK.
    QTest::addColumn<QString>("returnOpens");

    QTest::newRow("categories") << "categories"
                                << "listWidget"
                                << QStringList{"listWidget", "pushButtonAdd", "pushButtonRename",
                                               "pushButtonDelete", "pushButtonClose"}
                                << "Rename Category";
    QTest::newRow("items") << "items"
                           << "lineEditFind"
                           << QStringList{"lineEditFind",   "treeWidget",       "pushButtonAdd",
                                          "pushButtonEdit", "pushButtonDelete", "pushButtonClose"}
                           << "Edit Item";
    QTest::newRow("edit item") << "edit"
                               << "lineEditName"
                               << QStringList{"lineEditName", "comboBoxCategories", "buttonBox"}
                               << QString();
}

// Each dialog starts where the user begins, Tab walks it top to bottom and
// left to right, Return acts on the list's row, and Escape closes.
void TestCatalogDialogs::keyboardAlone()
{
    QFETCH(QString, dialog);
    QFETCH(QString, firstFocus);
    QFETCH(QStringList, tabOrder);
    QFETCH(QString, returnOpens);

    std::unique_ptr<QDialog> shown;
    if (dialog == "categories") {
        auto *d = new ManageCategoriesDialog;
        d->setDatabase(m_db.get());
        shown.reset(d);
    } else if (dialog == "items") {
        auto *d = new ManageItemsDialog;
        d->setDatabase(m_db.get());
        shown.reset(d);
    } else {
        auto *d = new EditItemDialog;
        d->setCategories({"Miscellaneous", "Produce"});
        d->setName("Apples");
        d->setCategory("Produce");
        shown.reset(d);
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // A window's focusWidget() names the child that has or would get the focus, so this does not
    // depend on the window being the active one.
    QVERIFY(shown->focusWidget());
    QCOMPARE(shown->focusWidget()->objectName(), firstFocus);

    QStringList visited;
    // One step more than there are names. In the categories dialog the sixth step is back at the
    // list, and in the edit form the box takes two steps, one for each button. Removing the
    // repeats leaves each name once, in the order of its first visit.
    for (int i = 0; i < tabOrder.size() + 1; ++i) {
        QWidget *focus = shown->focusWidget();
        QVERIFY(focus);
        // A button box's buttons count as the box.
        visited << (qobject_cast<QDialogButtonBox *>(focus->parentWidget())
                        ? focus->parentWidget()->objectName()
                        : focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    visited.removeDuplicates();
    QCOMPARE(visited, tabOrder);

    if (!returnOpens.isEmpty()) {
        // The common base class finds the list of one dialog and the tree of the other.
        auto *view = shown->findChild<QAbstractItemView *>();
        QVERIFY(view);
        view->setFocus();
        // The items tree starts without a current row, so Home is needed to give Return a row to
        // act on.
        QTest::keyClick(view, Qt::Key_Home);
        QVERIFY(view->currentIndex().isValid());
        auto opened = answerModal<QDialog>(
            [&](QDialog *modal) {
                // The comparison runs in a lambda of its own, so a failed one returns from there
                // only and Escape still closes the dialog.
                [&] {
                    QCOMPARE(modal->windowTitle(), returnOpens);
                }();
                QTest::keyClick(modal, Qt::Key_Escape);
            },
            shown.get());
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(*opened);
        // Waits until the opened dialog is gone, so that the Escape further down goes to the
        // dialog under test. The cast gives the null pointer the type that the comparison needs.
        QTRY_COMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(nullptr));
    } else {
        // Return in the form is its OK.
        QTest::keyClick(shown->findChild<QLineEdit *>("lineEditName"), Qt::Key_Return);
        QTRY_VERIFY(!shown->isVisible());
        QCOMPARE(shown->result(), int(QDialog::Accepted));
        // Return has closed the form, so it is shown again for the Escape check that both branches
        // share.
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    }

    // Neither Accepted (1) nor Rejected (0), so the 0 expected below can only have been set by
    // Escape and is not left from before.
    shown->setResult(-1);
    QTest::keyClick(shown->focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!shown->isVisible());
    QCOMPARE(shown->result(), int(QDialog::Rejected));
}

// The item column is as wide as the widest name, however narrow the dialog.
void TestCatalogDialogs::wholeNamesShown()
{
    // Much longer than the sample names, so a column of a fixed or default width would cut it off.
    QVERIFY(m_db->addItemToCategory("Sourdough bread with sunflower seeds, sliced, 750 g",
                                    "Produce") > 0);
    QVERIFY(m_db->addItemToCategory("Crème fraîche, Ærø style, 200 ml", "Produce") > 0);

    ManageItemsDialog dialog;
    dialog.setDatabase(m_db.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = dialog.findChild<QTreeWidget *>("treeWidget");
    const QFontMetrics metrics(tree->font());
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        const QString name = tree->topLevelItem(row)->text(0);
        // The bare width of the text is only a lower bound, as the cell needs some room around it.
        // The next check compares with the view's own measure.
        QVERIFY2(tree->columnWidth(0) > metrics.horizontalAdvance(name), qPrintable(name));
    }
    // What the view itself measures to draw every row's name unshortened.
    const int fitted = tree->columnWidth(0);
    // This call changes the width, which is why the dialog's own value was read first. The column
    // must have been wide enough before the test touched it.
    tree->resizeColumnToContents(0);
    QVERIFY2(fitted >= tree->columnWidth(0),
             qPrintable(QString("%1 < %2").arg(fitted).arg(tree->columnWidth(0))));
}

// Sets up the QApplication that the widgets need before the first test function runs.
QTEST_MAIN(TestCatalogDialogs)
#include "tst_catalogdialogs.moc"
