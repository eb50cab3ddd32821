// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/databasehealth.h"
#include "core/storage/databasemanager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

using Operation = std::function<QVariant(DatabaseManager &)>;
// Qt Test keeps the cells of a data table as QVariant values, so a type used in addColumn and
// QFETCH must be known to the meta-type system. An Operation gives its result back as a QVariant
// as well, which lets one column hold calls that return a bool, a number or a string.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(DatabaseManager::SchemaState)

namespace {

// Filled by captureDebug and emptied in init(). Many tests compare the whole list, so an extra
// debug message from anywhere in the process fails them, just as a missing report does.
QStringList g_debugMessages;
// Holds the handler that was in place before initTestCase() put captureDebug there;
// cleanupTestCase() installs it again.
QtMessageHandler g_previousHandler = nullptr;

// Keeps the debug-level failure reports for the test to read; everything else
// goes on to the test framework as usual.
void captureDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // A debug message ends here and is not passed on, so it does not show in the test output.
    // Other levels go to the earlier handler, and are dropped if there is none.
    if (type == QtDebugMsg)
        g_debugMessages.append(message);
    else if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// An independent connection to the same file, to look at or tamper with it
// behind the manager's back.
class SideConnection
{
public:
    // The counter gives names such as side-1 and side-2, so two side connections can be open at
    // once: addDatabase() replaces a connection whose name is already taken. The prefix also keeps
    // makeReadOnly() from mistaking one of these for the manager's connection.
    explicit SideConnection(const QString &path)
        : m_name(QStringLiteral("side-%1").arg(++s_count))
    {
        // The handle stays local and the class keeps just the name. A QSqlDatabase member would
        // still refer to the connection when the destructor calls removeDatabase(), and Qt then
        // warns that the connection is in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~SideConnection()
    {
        // Passing false fetches the connection without opening it again. The temporary handle is
        // gone at the end of this statement, so nothing refers to the connection when the next
        // line removes it.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // A copy would share the connection name, and the first of the two destroyed would take the
    // connection away from the other.
    SideConnection(const SideConnection &) = delete;
    SideConnection &operator=(const SideConnection &) = delete;

    // Gives an empty string on success and the error text otherwise, which is why callers compare
    // the result with QString(): a failing setup statement then shows its reason in the test log.
    // Callers with several statements pass them one at a time.
    QString exec(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        return query.exec(sql) ? QString() : query.lastError().text();
    }

    // Each row as its column values joined by '|'; NULL reads as empty.
    QStringList rows(const QString &sql) const
    {
        // The query is made on the named connection afresh for this call and goes out of scope
        // with it, so no statement is left holding a read lock on the file once the rows are
        // returned.
        QSqlQuery query(QSqlDatabase::database(m_name));
        // A failing query comes back as a single row starting with "error: ", so a comparison with
        // the expected rows fails and prints the reason instead of looking like an empty table.
        if (!query.exec(sql))
            return {QStringLiteral("error: ") + query.lastError().text()};
        QStringList result;
        while (query.next()) {
            QStringList columns;
            for (int i = 0; i < query.record().count(); ++i)
                columns.append(query.value(i).toString());
            result.append(columns.join(QLatin1Char('|')));
        }
        return result;
    }

private:
    // Shared by all instances and not reset between tests, so a name is not used twice in one run.
    static inline int s_count = 0;
    QString m_name;
};

// Turns records into text so that QCOMPARE can compare whole lists and print the entry that
// differs. Apples, item 1 in category 1, reads "1|Apples|1".
QStringList describe(const QList<ItemRecord> &items)
{
    QStringList result;
    for (const ItemRecord &item : items)
        result.append(QStringLiteral("%1|%2|%3").arg(item.id).arg(item.name).arg(item.categoryId));
    return result;
}

QStringList describe(const QList<AisleRecord> &aisles)
{
    QStringList result;
    for (const AisleRecord &aisle : aisles)
        result.append(QStringLiteral("%1|%2").arg(aisle.id).arg(aisle.name));
    return result;
}

// The fields are item id, aisle id, item name and aisle name. An item without a place in the store
// has aisle 0 and no aisle name, as in "4|0|Crazy Hat|".
QStringList describe(const QList<StoreItemRecord> &items)
{
    QStringList result;
    for (const StoreItemRecord &item : items) {
        // The two names go in through one arg() call, which replaces both markers together.
        // Chained calls would take a marker such as %4 inside an item name for the place of the
        // aisle name.
        result.append(QStringLiteral("%1|%2|%3|%4")
                          .arg(item.itemId)
                          .arg(item.aisleId)
                          .arg(item.itemName, item.aisleName));
    }
    return result;
}

// SQL leaves open in which order the placings of an item placed twice in one
// store come (SQLite's choice changes with the indexes); this fixes one.
QList<StoreItemRecord> byAisleWithinItem(QList<StoreItemRecord> items)
{
    // Walks the list one run of equal item ids at a time and sorts within the run. It needs the
    // rows of an item to stand next to each other, and it leaves the order between items alone, so
    // a wrong order by name still shows. The rows 11|5 and 11|4 become 11|4 and 11|5. The list is
    // taken by value, so the caller's copy keeps its order.
    for (auto run = items.begin(); run != items.end();) {
        // The entry at run matches its own id, so end lies at least one past it and the loop moves
        // forward on each turn.
        auto end = std::find_if(run, items.end(), [&](const StoreItemRecord &item) {
            return item.itemId != run->itemId;
        });
        std::sort(run, end, [](const StoreItemRecord &a, const StoreItemRecord &b) {
            return a.aisleId < b.aisleId;
        });
        run = end;
    }
    return items;
}

QStringList names(const QList<ItemRecord> &items)
{
    QStringList result;
    for (const ItemRecord &item : items)
        result.append(item.name);
    return result;
}

// A file that cannot be opened reads as empty. schemaState() relies on this for its directory and
// missing directory rows, where there are no bytes to compare before and after.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden entries are included, so a leftover file beside the database, such as a journal, would
// show up in a before and after comparison.
QStringList listing(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Makes the manager's own connection to `path` refuse every write, as a file
// that turned read-only does, whoever runs the test (root writes through file
// permissions).
bool makeReadOnly(const QString &path)
{
    // The manager does not hand out its connection, so it is looked up among Qt's connections by
    // file path and by the name prefix "larderbox-". The path has to be the very string the
    // manager was given.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.databaseName() == path && name.startsWith(QLatin1String("larderbox-")))
            return QSqlQuery(db).exec(QStringLiteral("PRAGMA query_only = ON"));
    }
    return false;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before and cleanup()
// after each test and each of its data rows. A slot whose name ends in _data fills the table for
// the slot of the same name without the ending. The tests share nothing but the members that
// init() makes anew and the captured debug messages; changes go in through m_db, and the file is
// checked through a side connection.
class TestDatabaseManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void createTablesWritesTheSampleRows();
    void catalogueReads();
    void addingToTheCatalogue();
    void changingTheCatalogue();
    void namesSortCaseSensitively();
    void refusedInsertsReturnZero_data();
    void refusedInsertsReturnZero();
    void failureReports_data();
    void failureReports();

    void storeReadsOnSample();
    void aisleOrderAcrossStoresAndWalkingOrder();
    void setAisleOrdersIsAtomic();
    void setItemAislePlacesOncePerStore();
    void deleteAndRenameAisle();
    void deleteStoreRemovesOnlyThatStore();
    void deleteStoreIsAtomic();
    void deleteItemRemovesItsPlacings();
    void combinedReadsMatchTheQueries();

    void schemaState_data();
    void schemaState();
    void failedFirstStartLeavesNoTables();
    void writeFailuresAreToldFromRefusals();
    void openingAddsTheIndexes_data();
    void openingAddsTheIndexes();
    void twoManagersAtOnce();
    void waitsForABusyWriter();
    void failedReadsAreToldFromEmpty_data();
    void failedReadsAreToldFromEmpty();
    void failedLookupWritesNothing_data();
    void failedLookupWritesNothing();
    void deleteRefusalGivesTheReason_data();
    void deleteRefusalGivesTheReason();
    void heldReadsSeeEveryChange_data();
    void heldReadsSeeEveryChange();
    void renameStore_data();
    void renameStore();

private:
    // Opens a side connection for this one call, so it reads what has been committed to the file.
    // A write the manager left in an open transaction would not show here.
    QStringList rows(const QString &sql) const { return SideConnection(m_path).rows(sql); }
    // Every row of our five tables, in one list.
    QStringList everything() const;
    // Lets every read of `table` fail at run time (an overflow in a view
    // standing in for it), as a file failing under a read does; restoreReads()
    // puts the table back.
    bool breakReads(const QString &table) const;
    // Undoes breakReads() for the same table. It has to run before everything() can read that
    // table again.
    bool restoreReads(const QString &table) const;
    // Foreign keys are enforced per connection in SQLite and are off by default, and a
    // SideConnection does not turn them on. That is how a test can drop Item although Store_Items
    // refers to it.
    QString sideExec(const QString &sql) const { return SideConnection(m_path).exec(sql); }

    // Declared before m_db and so destroyed after it: the database is closed before its directory
    // is removed. cleanup() keeps the same order.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<DatabaseManager> m_db;
};

// Runs once, before the first init(), so the reports of the first manager are caught too.
void TestDatabaseManager::initTestCase()
{
    g_previousHandler = qInstallMessageHandler(captureDebug);
}

// Runs after the last cleanup(), so messages from closing the last manager still reach
// captureDebug.
void TestDatabaseManager::cleanupTestCase()
{
    qInstallMessageHandler(g_previousHandler);
}

// Gives each test and each data row its own directory and a complete sample database: categories
// Produce (1) and Miscellaneous (2), items Apples (1), Oranges (2), Pepsi (3) and Crazy Hat (4),
// and the store Kroger with three aisles. The ids and counts expected further down build on these
// rows.
void TestDatabaseManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("Larderbox.db"));
    m_db = std::make_unique<DatabaseManager>(m_path);
    m_db->createTables();
    // Cleared last, so a test sees just the messages of its own calls and not those of the setup.
    g_debugMessages.clear();
}

void TestDatabaseManager::cleanup()
{
    // The manager goes first. Its connection must be gone for the check below, and on some
    // platforms a file that is still open cannot be deleted with its directory. The check covers
    // the connections of the whole process, so one that a test left behind fails here as well.
    m_db.reset();
    // Every manager must take its connection away with it.
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
    m_dir.reset();
}

void TestDatabaseManager::createTablesWritesTheSampleRows()
{
    const QString path = m_dir->filePath(QStringLiteral("fresh.db"));
    QVERIFY(!QFile::exists(path));
    // The constructor alone creates the file, still without tables, which counts as Empty;
    // createTables() brings it to Complete. The two steps are checked apart because a caller can
    // look at the state in between.
    DatabaseManager db(path);
    QVERIFY(QFile::exists(path));
    QCOMPARE(db.schemaState(), DatabaseManager::SchemaState::Empty);

    db.createTables();

    QCOMPARE(db.schemaState(), DatabaseManager::SchemaState::Complete);
    QCOMPARE(g_debugMessages, QStringList());
    SideConnection side(path);
    // SELECT * fixes the order of the columns as well as the rows, and ORDER BY 1 sorts by the
    // first column, the id.
    QCOMPARE(side.rows(QStringLiteral("SELECT * FROM Category ORDER BY 1")),
             QStringList({"1|Produce", "2|Miscellaneous"}));
    QCOMPARE(side.rows(QStringLiteral("SELECT * FROM Item ORDER BY 1")),
             QStringList({"1|Apples|1", "2|Oranges|1", "3|Pepsi|2", "4|Crazy Hat|2"}));
    QCOMPARE(side.rows(QStringLiteral("SELECT * FROM Store ORDER BY 1")),
             QStringList({"1|Kroger"}));
    // The columns are aisle id, store id, name and walking order. Two sample aisles have digits
    // for names, so "2|1|1|1" is aisle 2 of store 1, named "1", with order 1.
    QCOMPARE(side.rows(QStringLiteral("SELECT * FROM Store_Aisles ORDER BY 1")),
             QStringList({"1|1|Produce|0", "2|1|1|1", "3|1|2|2"}));
    // The columns are the id of the placing, the item and the aisle: Apples and Oranges both stand
    // in aisle 1, while Pepsi and Crazy Hat have no place. Later tests use items 1 and 3 as the
    // placed and the unplaced one.
    QCOMPARE(side.rows(QStringLiteral("SELECT * FROM Store_Items ORDER BY 1")),
             QStringList({"1|1|1", "2|2|1"}));
}

void TestDatabaseManager::catalogueReads()
{
    // Sorted by name and not by id: Miscellaneous has id 2 and comes first.
    QCOMPARE(m_db->getCategoryNames(), QStringList({"Miscellaneous", "Produce"}));
    QCOMPARE(describe(m_db->getItems(QStringLiteral("Produce"))),
             QStringList({"1|Apples|1", "2|Oranges|1"}));
    // The overload that takes a category id gives the same kind of list as the one that takes a
    // name.
    QCOMPARE(describe(m_db->getItems(2)), QStringList({"4|Crazy Hat|2", "3|Pepsi|2"}));
    QCOMPARE(m_db->getItems(QStringLiteral("Nope")).size(), 0);
    QCOMPARE(describe(m_db->getAllItems()),
             QStringList({"1|Apples|1", "4|Crazy Hat|2", "2|Oranges|1", "3|Pepsi|2"}));

    QCOMPARE(m_db->getCategoryId(QStringLiteral("Miscellaneous")), 2);
    // Ids start at 1, so 0 can stand for "not found". Names that are not found come back as a null
    // string.
    QCOMPARE(m_db->getCategoryId(QStringLiteral("Nope")), 0);
    QCOMPARE(m_db->getCategoryName(1), QStringLiteral("Produce"));
    QCOMPARE(m_db->getCategoryName(99), QString());
    QCOMPARE(m_db->getItemName(4), QStringLiteral("Crazy Hat"));
    QCOMPARE(m_db->getItemName(99), QString());
    // Asking for something that does not exist is an ordinary answer and leaves no report. A read
    // that fails does leave one, as the rows of failureReports() show.
    QCOMPARE(g_debugMessages, QStringList());
}

void TestDatabaseManager::addingToTheCatalogue()
{
    // The new ids follow on from the sample rows: category 3 after two, and items 5, 6 and 7 after
    // four.
    QCOMPARE(m_db->addCategory(QStringLiteral("Dairy")), 3);
    QCOMPARE(m_db->addItem(QStringLiteral("Milk"), 3), 5);
    QCOMPARE(m_db->addItemToCategory(QStringLiteral("Cheese"), QStringLiteral("Dairy")), 6);
    // An item may be added without a name. It gets an id like any other and sorts before the named
    // items in the list below.
    QCOMPARE(m_db->addItemToCategory(QString(), QStringLiteral("Dairy")), 7);
    QCOMPARE(describe(m_db->getItems(3)), QStringList({"7||3", "6|Cheese|3", "5|Milk|3"}));

    // Refused by the schema, silently: a used category name, and items in a
    // category that does not exist (the foreign key is enforced).
    m_db->addCategory(QStringLiteral("Dairy"));
    m_db->addItem(QStringLiteral("Ghost"), 99);
    m_db->addItemToCategory(QStringLiteral("Ghost"), QStringLiteral("Nope"));
    // A category name that finds nothing must not leave an item without a category, so this insert
    // is refused like the one above it.
    m_db->addItemToCategory(QStringLiteral("Ghost"), QString());
    // Three categories are the two samples and Dairy; seven items are the four samples and the
    // three added above. The four refused calls left no row behind.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM Category")), QStringList({"3"}));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM Item")), QStringList({"7"}));
    // Refused inserts into Category and Item leave no debug message, unlike addStore() and
    // addAisle(), whose reports failureReports() expects.
    QCOMPARE(g_debugMessages, QStringList());
}

void TestDatabaseManager::changingTheCatalogue()
{
    QVERIFY(m_db->renameCategory(QStringLiteral("Produce"), QStringLiteral("Fruit")));
    // A name does not clash with itself, so renaming a category to the name it has succeeds.
    QVERIFY(m_db->renameCategory(QStringLiteral("Fruit"), QStringLiteral("Fruit")));
    // Renaming a category that does not exist changes no row and still returns true: the result
    // tells whether the statement failed, not whether it found something.
    QVERIFY(m_db->renameCategory(QStringLiteral("Nope"), QStringLiteral("Other")));
    QCOMPARE(m_db->getCategoryNames(), QStringList({"Fruit", "Miscellaneous"}));

    // Pepsi becomes Cola and moves to Fruit in one call. This leaves Crazy Hat as the last item in
    // Miscellaneous, which the deletes below depend on.
    m_db->updateItem(3, QStringLiteral("Cola"), QStringLiteral("Fruit"));
    QCOMPARE(describe(m_db->getItems(1)), QStringList({"1|Apples|1", "3|Cola|1", "2|Oranges|1"}));
    // The unknown category makes the update fail as a whole, so the new name is not kept either.
    // This is the first of the two reports counted in this test.
    m_db->updateItem(3, QStringLiteral("Lemonade"), QStringLiteral("Nope"));
    QCOMPARE(m_db->getItemName(3), QStringLiteral("Cola"));
    QCOMPARE(g_debugMessages.size(), 1);

    // The category is held by its item until that goes.
    QVERIFY(!m_db->deleteCategory(QStringLiteral("Miscellaneous")));
    QVERIFY(m_db->deleteItem(4));
    QVERIFY(m_db->deleteCategory(QStringLiteral("Miscellaneous")));
    // Deleting a category that is not there counts as success, as with the rename above.
    QVERIFY(m_db->deleteCategory(QStringLiteral("Nope")));
    QCOMPARE(m_db->getCategoryNames(), QStringList({"Fruit"}));
    // One report from the refused update and one from the refused delete.
    QCOMPARE(g_debugMessages.size(), 2);
}

// Names compare by character code, so capital letters come before small ones: "Zebra" stands
// before "apples". The same order has to hold for categories, items, stores and the items of a
// store, because combinedReadsMatchTheQueries() compares lists from different reads entry by
// entry.
void TestDatabaseManager::namesSortCaseSensitively()
{
    m_db->addCategory(QStringLiteral("apples"));
    m_db->addCategory(QStringLiteral("Zebra"));
    m_db->addItemToCategory(QStringLiteral("banana"), QStringLiteral("Produce"));
    m_db->addItemToCategory(QStringLiteral("Zucchini"), QStringLiteral("Produce"));
    QVERIFY(m_db->addStore(QStringLiteral("aldi")));
    QVERIFY(m_db->addStore(QStringLiteral("Zed")));

    QCOMPARE(m_db->getCategoryNames(),
             QStringList({"Miscellaneous", "Produce", "Zebra", "apples"}));
    QCOMPARE(names(m_db->getItems(QStringLiteral("Produce"))),
             QStringList({"Apples", "Oranges", "Zucchini", "banana"}));
    QCOMPARE(names(m_db->getAllItems()),
             QStringList({"Apples", "Crazy Hat", "Oranges", "Pepsi", "Zucchini", "banana"}));
    QCOMPARE(m_db->getStoreNames(), QStringList({"Kroger", "Zed", "aldi"}));
    // A store's list holds the whole catalogue and not just its placed items, so banana, which has
    // no aisle, is still in it and comes last.
    const QList<StoreItemRecord> storeItems = m_db->getStoreItems(QStringLiteral("Kroger"));
    QCOMPARE(storeItems.last().itemName, QStringLiteral("banana"));
}

void TestDatabaseManager::refusedInsertsReturnZero_data()
{
    QTest::addColumn<Operation>("operation");

    // Each after a successful insert, whose id the connection still holds.
    QTest::newRow("category name in use")
        << Operation([](DatabaseManager &db) { return db.addCategory("Produce"); });
    QTest::newRow("item in an unknown category")
        << Operation([](DatabaseManager &db) { return db.addItem("Ghost", 99); });
    QTest::newRow("item by an unknown category name")
        << Operation([](DatabaseManager &db) { return db.addItemToCategory("Ghost", "Nope"); });
}

void TestDatabaseManager::refusedInsertsReturnZero()
{
    QFETCH(Operation, operation);

    // SQLite keeps the id of the last successful insert per connection, here 3. If a refused
    // insert simply handed that id back, the next line would see 3 instead of 0 and a caller would
    // take the Dairy category for its new entry.
    QCOMPARE(m_db->addCategory(QStringLiteral("Dairy")), 3);
    QCOMPARE(operation(*m_db), QVariant(0));
    // Marks the failure as one caused by the given values, which
    // writeFailuresAreToldFromRefusals() tells apart from a file that cannot be written.
    QVERIFY(m_db->lastErrorRefusedInput());
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM Category")), QStringList({"3"}));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM Item")), QStringList({"4"}));
    // The next insert that succeeds gets its own id again.
    QCOMPARE(m_db->addItem(QStringLiteral("Milk"), 3), 5);
}

// A row gives SQL to run first on a side connection (empty for none), the call, its expected
// result and the one debug message it must leave. The message is compared as a whole, including
// the quotes and the double space that qDebug() puts around a string.
void TestDatabaseManager::failureReports_data()
{
    QTest::addColumn<QString>("sabotage");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QString>("report");

    // QSqlError::text() joins the message of the database and that of the driver. "Unable to fetch
    // row" is the driver's part and ends most of the reports below.
    const QString fkFailed = QStringLiteral("FOREIGN KEY constraint failed Unable to fetch row");
    // The trigger makes the database itself refuse updates of Store_Aisles, so these calls fail
    // with valid arguments. RAISE(ABORT) supplies the text that must appear in the report.
    const QString frozenAisles = QStringLiteral(
        "CREATE TRIGGER frozen BEFORE UPDATE ON Store_Aisles BEGIN SELECT RAISE(ABORT, 'aisles "
        "are frozen'); END");

    QTest::newRow("deleteCategory with items") << QString() << Operation([](DatabaseManager &db) {
        return db.deleteCategory("Miscellaneous");
    }) << QVariant(false) << R"(Error deleting category:  ")" + fkFailed + '"';
    // SQLite names the column whose uniqueness is broken, and that text has to arrive in the
    // report unchanged.
    QTest::newRow("renameCategory to a used name")
        << QString() << Operation([](DatabaseManager &db) {
               return db.renameCategory("Produce", "Miscellaneous");
           })
        << QVariant(false)
        << R"(Error renaming category:  "UNIQUE constraint failed: Category.Name Unable to fetch row")";
    // The result is read back from the table, so the row also shows that the new name "Pears" was
    // not written when the category was unknown.
    QTest::newRow("updateItem with an unknown category")
        << QString() << Operation([](DatabaseManager &db) {
               db.updateItem(1, "Pears", "Nope");
               return QVariant(db.getItemName(1));
           })
        << QVariant(QStringLiteral("Apples")) << R"(Error updating item:  ")" + fkFailed + '"';
    QTest::newRow("deleteItem refused by the database")
        << QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Item BEGIN SELECT RAISE(ABORT, "
                          "'items are kept'); END")
        << Operation([](DatabaseManager &db) { return db.deleteItem(3); }) << QVariant(false)
        << R"(Error deleting item:  "items are kept Unable to fetch row")";
    // A failing read returns the same null string as a missing item; the report is what tells the
    // two apart here.
    QTest::newRow("getItemName without an Item table")
        << QStringLiteral("DROP TABLE Item")
        << Operation([](DatabaseManager &db) { return db.getItemName(1); }) << QVariant(QString())
        << R"(Error reading item name:  "no such table: Item Unable to fetch row")";
    QTest::newRow("addStore duplicate")
        << QString() << Operation([](DatabaseManager &db) { return db.addStore("Kroger"); })
        << QVariant(false)
        << R"(Insert into Store:  "UNIQUE constraint failed: Store.Name Unable to fetch row")";
    QTest::newRow("addAisle unknown store") << QString() << Operation([](DatabaseManager &db) {
        return db.addAisle("Nowhere", "Bakery");
    }) << QVariant(false) << R"(Error while inserting into Store_Aisles:  ")" + fkFailed + '"';
    // Aisle 1 holds Apples and Oranges in the sample, and the foreign key of Store_Items keeps it.
    QTest::newRow("deleteAisle holding items")
        << QString() << Operation([](DatabaseManager &db) { return db.deleteAisle(1); })
        << QVariant(false) << R"(Error deleting aisle:  ")" + fkFailed + '"';
    QTest::newRow("renameAisle refused by the database")
        << frozenAisles << Operation([](DatabaseManager &db) { return db.renameAisle(1, "Fruit"); })
        << QVariant(false) << R"(Error renaming aisle:  "aisles are frozen Unable to fetch row")";
    QTest::newRow("setAisleOrder refused by the database")
        << frozenAisles << Operation([](DatabaseManager &db) { return db.setAisleOrder(1, 5); })
        << QVariant(false)
        << R"(Error setting aisle order:  "aisles are frozen Unable to fetch row")";
    // Three aisles are given but one report is expected: the call stops at the first update that
    // fails.
    QTest::newRow("setAisleOrders refused by the database")
        << frozenAisles << Operation([](DatabaseManager &db) {
               return db.setAisleOrders({3, 2, 1});
           })
        << QVariant(false)
        << R"(Error setting aisle order:  "aisles are frozen Unable to fetch row")";
    QTest::newRow("getItemAisleId without Store_Items")
        << QStringLiteral("DROP TABLE Store_Items")
        << Operation([](DatabaseManager &db) { return db.getItemAisleId("Kroger", 1); })
        << QVariant(0)
        << R"(Error selecting aisle for item:  "no such table: Store_Items Unable to fetch row")";
    // A dropped table shows when a statement runs; setItemAisle's store
    // lookup has run one, so its select fails already in prepare, and the
    // driver then names only the bound values it could not place.
    QTest::newRow("setItemAisle without Store_Items")
        << QStringLiteral("DROP TABLE Store_Items")
        << Operation([](DatabaseManager &db) { return db.setItemAisle("Kroger", 3, 1); })
        << QVariant(false) << R"(Error in select:  "Parameter count mismatch")";
    // Item 3 has no place in Kroger yet, so the call takes the insert branch, where the unknown
    // aisle breaks the foreign key.
    QTest::newRow("setItemAisle unplaced item, unknown aisle")
        << QString()
        << Operation([](DatabaseManager &db) { return db.setItemAisle("Kroger", 3, 99); })
        << QVariant(false) << R"(Error inserting into store item:  ")" + fkFailed + '"';
    // Item 1 is already placed, so the same unknown aisle fails in the update branch, which has a
    // report text of its own.
    QTest::newRow("setItemAisle placed item, unknown aisle")
        << QString()
        << Operation([](DatabaseManager &db) { return db.setItemAisle("Kroger", 1, 99); })
        << QVariant(false) << R"(Error updating store item:  ")" + fkFailed + '"';
    // Here the aisle exists and the item does not. There is no placing to update for item 99, so
    // this too ends in the insert.
    QTest::newRow("setItemAisle unknown item") << QString() << Operation([](DatabaseManager &db) {
        return db.setItemAisle("Kroger", 99, 1);
    }) << QVariant(false) << R"(Error inserting into store item:  ")" + fkFailed + '"';
    // The size of the list is taken as an int so that it can be compared with the QVariant holding
    // 0.
    QTest::newRow("getStoreItems without Store_Items")
        << QStringLiteral("DROP TABLE Store_Items")
        << Operation([](DatabaseManager &db) { return int(db.getStoreItems("Kroger").size()); })
        << QVariant(0) << R"(Error:  "no such table: Store_Items Unable to fetch row")";
}

void TestDatabaseManager::failureReports()
{
    QFETCH(QString, sabotage);
    QFETCH(Operation, operation);
    QFETCH(QVariant, result);
    QFETCH(QString, report);

    if (!sabotage.isEmpty())
        QCOMPARE(sideExec(sabotage), QString());

    QCOMPARE(operation(*m_db), result);
    // A list with one entry: a second message, for instance from a rollback, would fail the row.
    QCOMPARE(g_debugMessages, QStringList({report}));
}

void TestDatabaseManager::storeReadsOnSample()
{
    const QString kroger = QStringLiteral("Kroger");
    QCOMPARE(m_db->getStoreNames(), QStringList({"Kroger"}));
    // The fields are id and name, so "2|1" is the aisle with id 2 whose name is "1".
    QCOMPARE(describe(m_db->getAisles(kroger)), QStringList({"1|Produce", "2|1", "3|2"}));
    QCOMPARE(m_db->getAisleNames(kroger), QStringList({"Produce", "1", "2"}));
    QCOMPARE(m_db->getAisleIds(kroger), QList<int>({1, 2, 3}));
    QCOMPARE(m_db->getItemAisleId(kroger, 1), 1);
    // 0 means that the item has no place in this store. An unknown store gives the same answer.
    QCOMPARE(m_db->getItemAisleId(kroger, 3), 0);
    QCOMPARE(m_db->getItemAisleId(QStringLiteral("Nowhere"), 1), 0);
    QCOMPARE(
        describe(m_db->getStoreItems(kroger)),
        QStringList({"1|1|Apples|Produce", "4|0|Crazy Hat|", "2|1|Oranges|Produce", "3|0|Pepsi|"}));
    // An unknown store does not give an empty list: the catalogue comes back with every item
    // unplaced, as it would for a store without placings.
    QCOMPARE(describe(m_db->getStoreItems(QStringLiteral("Nowhere"))),
             QStringList({"1|0|Apples|", "4|0|Crazy Hat|", "2|0|Oranges|", "3|0|Pepsi|"}));

    // A store without aisles and a store that does not exist read alike, and neither leaves a
    // report.
    QVERIFY(m_db->addStore(QStringLiteral("Bare")));
    for (const QString &store : {QStringLiteral("Bare"), QStringLiteral("Nowhere")}) {
        QVERIFY(m_db->getAisles(store).isEmpty());
        QVERIFY(m_db->getAisleNames(store).isEmpty());
        QVERIFY(m_db->getAisleIds(store).isEmpty());
    }
    QCOMPARE(g_debugMessages, QStringList());
}

void TestDatabaseManager::aisleOrderAcrossStoresAndWalkingOrder()
{
    const QString aldi = QStringLiteral("Aldi");
    QVERIFY(m_db->addStore(aldi));
    QVERIFY(m_db->addAisle(aldi, QStringLiteral("Bakery")));
    QVERIFY(m_db->addAisle(aldi, QStringLiteral("Dairy")));
    QVERIFY(m_db->addAisle(aldi, QStringLiteral("Frozen")));
    // The new store's first aisle goes after Kroger's highest order (2).
    QCOMPARE(rows(QStringLiteral("SELECT Aisle_ID, Aisle_Order FROM Store_Aisles WHERE Store_ID "
                                 "= 2 ORDER BY 1")),
             QStringList({"4|3", "5|4", "6|5"}));

    // The aisles get the orders 2, 0 and 1, so the walk goes through aisles 5, 6 and 4.
    QVERIFY(m_db->setAisleOrder(4, 2));
    QVERIFY(m_db->setAisleOrder(5, 0));
    QVERIFY(m_db->setAisleOrder(6, 1));
    QCOMPARE(describe(m_db->getAisles(aldi)), QStringList({"5|Dairy", "6|Frozen", "4|Bakery"}));
    // Names and ids come in the order the aisles were made, not in walking order. Both lists keep
    // that same order, so an entry of one belongs to the entry at the same position of the other.
    QCOMPARE(m_db->getAisleNames(aldi), QStringList({"Bakery", "Dairy", "Frozen"}));
    QCOMPARE(m_db->getAisleIds(aldi), QList<int>({4, 5, 6}));
    // Orders are set by aisle id, so Kroger's walk must not move when another store's does.
    QCOMPARE(describe(m_db->getAisles(QStringLiteral("Kroger"))),
             QStringList({"1|Produce", "2|1", "3|2"}));

    // The position in the list becomes the order: aisle 6 gets 0, aisle 4 gets 1 and aisle 5 gets
    // 2.
    QVERIFY(m_db->setAisleOrders({6, 4, 5}));
    QCOMPARE(describe(m_db->getAisles(aldi)), QStringList({"6|Frozen", "4|Bakery", "5|Dairy"}));
    QCOMPARE(rows(QStringLiteral("SELECT Aisle_ID, Aisle_Order FROM Store_Aisles WHERE Store_ID "
                                 "= 2 ORDER BY 2")),
             QStringList({"6|0", "4|1", "5|2"}));
    QCOMPARE(g_debugMessages, QStringList());
}

void TestDatabaseManager::setAisleOrdersIsAtomic()
{
    // The WHEN clause lets the updates of the other aisles through and stops the one of aisle 3,
    // which makes the call fail halfway.
    QCOMPARE(sideExec(QStringLiteral("CREATE TRIGGER stuck BEFORE UPDATE ON Store_Aisles WHEN "
                                     "NEW.Aisle_ID = 3 BEGIN SELECT RAISE(ABORT, 'stuck'); END")),
             QString());

    // Aisles 2 and 1 are rewritten before aisle 3 fails.
    QVERIFY(!m_db->setAisleOrders({2, 1, 3}));

    QCOMPARE(g_debugMessages,
             QStringList({R"(Error setting aisle order:  "stuck Unable to fetch row")"}));
    // Without a rollback aisle 2 would now have order 0 and aisle 1 order 1. The rows show the
    // orders from before the call.
    QCOMPARE(rows(QStringLiteral("SELECT Aisle_ID, Aisle_Order FROM Store_Aisles ORDER BY 1")),
             QStringList({"1|0", "2|1", "3|2"}));
    // No transaction is left open: the next write reaches the file at once.
    QVERIFY(m_db->addStore(QStringLiteral("Aldi")));
    QCOMPARE(rows(QStringLiteral("SELECT Name FROM Store ORDER BY 1")),
             QStringList({"Aldi", "Kroger"}));
}

void TestDatabaseManager::setItemAislePlacesOncePerStore()
{
    const QString kroger = QStringLiteral("Kroger");
    const QString aldi = QStringLiteral("Aldi");
    QVERIFY(m_db->addStore(aldi));
    QVERIFY(m_db->addAisle(aldi, QStringLiteral("Drinks")));

    // The first call inserts placing 3, and the second moves that same row to aisle 3. The third
    // is for another store, whose aisle got id 4, so it adds placing 4 and leaves Kroger's alone.
    QVERIFY(m_db->setItemAisle(kroger, 3, 2));
    QVERIFY(m_db->setItemAisle(kroger, 3, 3));
    QVERIFY(m_db->setItemAisle(aldi, 3, 4));

    QCOMPARE(m_db->getItemAisleId(kroger, 3), 3);
    QCOMPARE(m_db->getItemAisleId(aldi, 3), 4);
    // "3|3|3" is placing 3 with item 3 in aisle 3. A second Kroger row for item 3 would mean that
    // a move had added a placing instead of changing it.
    QCOMPARE(rows(QStringLiteral("SELECT * FROM Store_Items ORDER BY 1")),
             QStringList({"1|1|1", "2|2|1", "3|3|3", "4|3|4"}));
    QCOMPARE(g_debugMessages, QStringList());
}

void TestDatabaseManager::deleteAndRenameAisle()
{
    // Refused because items 1 and 2 stand in the aisle. The two moves below empty it, after which
    // the same call succeeds.
    QVERIFY(!m_db->deleteAisle(1));
    QCOMPARE(m_db->getAisleIds(QStringLiteral("Kroger")), QList<int>({1, 2, 3}));

    QVERIFY(m_db->setItemAisle(QStringLiteral("Kroger"), 1, 2));
    QVERIFY(m_db->setItemAisle(QStringLiteral("Kroger"), 2, 2));
    QVERIFY(m_db->deleteAisle(1));
    // An aisle that does not exist can be deleted and, below, renamed with success: no row matches
    // and nothing fails.
    QVERIFY(m_db->deleteAisle(99));
    QVERIFY(m_db->renameAisle(2, QStringLiteral("Fruit")));
    QVERIFY(m_db->renameAisle(99, QStringLiteral("Nothing")));
    QCOMPARE(describe(m_db->getAisles(QStringLiteral("Kroger"))), QStringList({"2|Fruit", "3|2"}));
    // The one report comes from the refused delete at the start.
    QCOMPARE(g_debugMessages.size(), 1);
}

void TestDatabaseManager::deleteStoreRemovesOnlyThatStore()
{
    const QString aldi = QStringLiteral("Aldi");
    QVERIFY(m_db->addStore(aldi));
    QVERIFY(m_db->addAisle(aldi, QStringLiteral("Fruit")));
    // Apples now has a placing in both stores: row 1 in Kroger's aisle 1 and row 3 in Aldi's aisle
    // 4.
    QVERIFY(m_db->setItemAisle(aldi, 1, 4));

    QVERIFY(m_db->deleteStore(QStringLiteral("Kroger")));
    // Deleting an unknown store succeeds and must leave the other store's rows as they are.
    QVERIFY(m_db->deleteStore(QStringLiteral("Nowhere")));

    QCOMPARE(rows(QStringLiteral("SELECT * FROM Store")), QStringList({"2|Aldi"}));
    QCOMPARE(rows(QStringLiteral("SELECT * FROM Store_Aisles")), QStringList({"4|2|Fruit|3"}));
    QCOMPARE(rows(QStringLiteral("SELECT * FROM Store_Items")), QStringList({"3|1|4"}));
    // Items belong to the catalogue and not to a store, so the four of them outlive it.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM Item")), QStringList({"4"}));
    QCOMPARE(g_debugMessages, QStringList());
}

void TestDatabaseManager::deleteStoreIsAtomic()
{
    // The trigger guards the Store row alone, so the deletes of placings and aisles go through
    // before the call fails.
    QCOMPARE(sideExec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Store BEGIN SELECT "
                                     "RAISE(ABORT, 'stores are kept'); END")),
             QString());

    // The placings and aisles go first; the store itself is refused last.
    QVERIFY(!m_db->deleteStore(QStringLiteral("Kroger")));

    QCOMPARE(g_debugMessages,
             QStringList({R"(Error deleting from Store:  "stores are kept Unable to fetch row")"}));
    // Both placings and all three aisles are back after the failure, which needs the deletes to
    // share one transaction.
    QCOMPARE(rows(QStringLiteral("SELECT * FROM Store_Items ORDER BY 1")),
             QStringList({"1|1|1", "2|2|1"}));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM Store_Aisles")), QStringList({"3"}));
    QCOMPARE(m_db->getStoreNames(), QStringList({"Kroger"}));
}

void TestDatabaseManager::deleteItemRemovesItsPlacings()
{
    const QString aldi = QStringLiteral("Aldi");
    QVERIFY(m_db->addStore(aldi));
    QVERIFY(m_db->addAisle(aldi, QStringLiteral("Fruit")));
    QVERIFY(m_db->setItemAisle(aldi, 1, 4));

    // Takes both placings of Apples along, one in each store. Left in place they would refer to a
    // missing item, and the foreign key would refuse the delete.
    QVERIFY(m_db->deleteItem(1));
    QVERIFY(m_db->deleteItem(99));

    QCOMPARE(names(m_db->getAllItems()), QStringList({"Crazy Hat", "Oranges", "Pepsi"}));
    QCOMPARE(rows(QStringLiteral("SELECT * FROM Store_Items")), QStringList({"2|2|1"}));

    // When the item itself is refused, its placing stays too.
    QCOMPARE(sideExec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Item BEGIN SELECT "
                                     "RAISE(ABORT, 'items are kept'); END")),
             QString());
    // Oranges has one placing, which goes before the item does. When the trigger refuses the item,
    // the placing has to come back with the rollback.
    QVERIFY(!m_db->deleteItem(2));
    QCOMPARE(rows(QStringLiteral("SELECT * FROM Store_Items")), QStringList({"2|2|1"}));
    QCOMPARE(g_debugMessages,
             QStringList({R"(Error deleting item:  "items are kept Unable to fetch row")"}));
}

// The window and the dialogs read the catalogue and a store's placings in a
// few long reads and put them together themselves. Whichever way SQLite
// answers (with the indexes or by sorting), that must give what the original
// one-per-question queries give.
void TestDatabaseManager::combinedReadsMatchTheQueries()
{
    // Equal names in several categories, made out of id order; mixed case and
    // accents; an item placed twice in one store, in an aisle without a name,
    // only in another store, or nowhere.
    for (const char *statement : {
             "INSERT INTO Category VALUES (3, 'dairy'), (4, 'Bakery')",
             "INSERT INTO Item VALUES (9, 'Milk', 3), (5, 'Milk', 1), (7, 'bread', 4), "
             "(6, 'Apples', 4), (8, 'apples', 3), (10, 'Éclair', 4), (11, 'Milk', 3), "
             "(12, 'Zebra cake', 2)",
             "INSERT INTO Store VALUES (2, 'Aldi')",
             "INSERT INTO Store_Aisles VALUES (4, 2, 'Dairy', 2), (5, 2, 'Bakery', 0), "
             "(6, 2, 'Fruit', 1), (7, 2, NULL, 3)",
             "INSERT INTO Store_Items VALUES (10, 9, 4), (11, 5, 4), (12, 7, 5), (13, 6, 6), "
             "(14, 1, 6), (16, 11, 4), (15, 11, 5), (17, 8, 2), (18, 10, 7)",
         }) {
        // The statements hold a letter beyond ASCII, so they are read as UTF-8 and not as Latin-1.
        QCOMPARE(sideExec(QString::fromUtf8(statement)), QString());
    }
    const QStringList stores{"Kroger", "Aldi", "Nowhere", ""};

    // Collects what the reads give, and adds a line containing "differ" wherever a combined read
    // disagrees with the single queries. The same lambda runs again after the indexes are gone,
    // and the two lists must then be equal.
    auto snapshot = [&] {
        QStringList facts;
        const QList<ItemRecord> allItems = m_db->getAllItems();
        const QHash<int, QString> categoryNames = m_db->getCategoryNamesById();
        facts.append(describe(allItems));
        for (const QString &category : m_db->getCategoryNames()) {
            // One category's share of the whole catalogue, in the same order.
            const int id = m_db->getCategoryId(category);
            // Picks one category's items out of the full list without sorting again. This matches
            // getItems() only if getAllItems() orders items of equal name in the same way.
            QList<ItemRecord> share;
            for (const ItemRecord &item : allItems) {
                if (item.categoryId == id)
                    share.append(item);
            }
            const QStringList perCategory = describe(m_db->getItems(category));
            if (describe(share) != perCategory)
                facts.append(QStringLiteral("getItems(%1) differs").arg(category));
            if (categoryNames.value(id) != category)
                facts.append(QStringLiteral("name of %1 differs").arg(id));
            facts.append(perCategory);
        }
        QList<int> itemIds;
        for (const ItemRecord &item : allItems)
            itemIds.append(item.id);
        for (const QString &store : stores) {
            const QStringList combined = describe(m_db->getStoreItemsFromPlacings(store));
            // Both sides are put into one order within an item first, because the plain query may
            // give the placings of item 11 either way round.
            if (describe(byAisleWithinItem(m_db->getStoreItemsFromPlacings(store))) !=
                describe(byAisleWithinItem(m_db->getStoreItems(store))))
                facts.append(QStringLiteral("store items of '%1' differ").arg(store));
            // The list goes in as it came, without fixing the order, so the second snapshot also
            // checks that the order of an item placed twice does not depend on the indexes.
            facts.append(combined);
            const QHash<int, int> aisles = m_db->getItemAisleIds(store, itemIds);
            QStringList aisleOfItem;
            for (int id : std::as_const(itemIds)) {
                const int aisle = m_db->getItemAisleId(store, id);
                // getItemAisleIds() has to leave out items without a place, not list them with 0,
                // so value and presence are checked apart. For an item placed twice in one store
                // both reads must also pick the same aisle.
                if (aisles.value(id) != aisle || aisles.contains(id) != (aisle != 0))
                    facts.append(QStringLiteral("aisle of %1 in '%2' differs").arg(id).arg(store));
                aisleOfItem.append(QString::number(aisle));
            }
            facts.append(aisleOfItem.join(QLatin1Char(',')));
        }
        return facts;
    };

    // Taken while the indexes are there. A line with "differ" in it fails right here, before the
    // list serves as the measure for the second run.
    const QStringList expected = snapshot();
    QCOMPARE(g_debugMessages, QStringList());
    for (const QString &fact : expected)
        QVERIFY2(!fact.contains(QLatin1String("differ")), qPrintable(fact));
    // Spelled out so that two reads wrong in the same way do not pass. Equal names follow each
    // other by id (Milk 5, 9, 11), small letters come after capitals, and Éclair comes last
    // because its first byte lies beyond ASCII. Éclair stands in aisle 7, which has no name, so
    // the aisle id and not the name tells it from an unplaced item.
    QCOMPARE(describe(byAisleWithinItem(m_db->getStoreItems(QStringLiteral("Aldi")))),
             QStringList({"1|6|Apples|Fruit", "6|6|Apples|Fruit", "4|0|Crazy Hat|",
                          "5|4|Milk|Dairy", "9|4|Milk|Dairy", "11|4|Milk|Dairy", "11|5|Milk|Bakery",
                          "2|0|Oranges|", "3|0|Pepsi|", "12|0|Zebra cake|", "8|0|apples|",
                          "7|5|bread|Bakery", "10|7|Éclair|"}));
    // The item placed twice: its older placing first, although its aisle
    // comes later in the index.
    QStringList placedTwice;
    // Uses the rows as the read gave them, not passed through byAisleWithinItem(), since their
    // order is the point. Placing 15 puts item 11 in aisle 5 and placing 16 puts it in aisle 4.
    for (const QString &row : describe(m_db->getStoreItemsFromPlacings(QStringLiteral("Aldi")))) {
        if (row.startsWith(QLatin1String("11|")))
            placedTwice.append(row);
    }
    QCOMPARE(placedTwice, QStringList({"11|5|Milk|Bakery", "11|4|Milk|Dairy"}));

    // Without the indexes SQLite sorts instead of walking an index.
    QCOMPARE(sideExec(QStringLiteral("DROP INDEX Item_Name")), QString());
    QCOMPARE(sideExec(QStringLiteral("DROP INDEX Store_Items_Aisle_ID")), QString());
    QCOMPARE(sideExec(QStringLiteral("DROP INDEX Item_Category_ID")), QString());
    // The whole list again, order included, now that SQLite has to find and sort the rows in
    // another way.
    QCOMPARE(snapshot(), expected);
    QCOMPARE(g_debugMessages, QStringList());
}

// The kind tells schemaState() which file to prepare. The state and the reason are what the
// manager must give for it, and the reports are the debug messages its constructor may leave.
void TestDatabaseManager::schemaState_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<DatabaseManager::SchemaState>("state");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("reports");

    using State = DatabaseManager::SchemaState;
    const QString cannotOpen = QStringLiteral("unable to open database file");
    // The pragma fails on a connection that never opened, and its report is
    // the bare quoted error text, which the driver leaves empty then.
    const QStringList pragmaReport{QStringLiteral("\"\"")};

    QTest::newRow("missing file") << "missing" << State::Empty << QString() << QStringList();
    QTest::newRow("zero-byte file") << "zero" << State::Empty << QString() << QStringList();
    // The garbage file leaves a reason in lastErrorText() and no debug message, unlike the two
    // rows below with a path that cannot be opened at all.
    QTest::newRow("garbage file") << "garbage" << State::Unreadable
                                  << QStringLiteral("file is not a database") << QStringList();
    QTest::newRow("some tables") << "partial" << State::Partial << QString() << QStringList();
    // SQLite takes store_items and Store_Items for the same table. A file holding either spelling
    // is therefore not empty, and creating the tables in it would clash.
    QTest::newRow("a table named in other case")
        << "casefolded" << State::Partial << QString() << QStringList();
    QTest::newRow("directory") << "directory" << State::Unreadable << cannotOpen << pragmaReport;
    QTest::newRow("missing directory")
        << "missing directory" << State::Unreadable << cannotOpen << pragmaReport;
    QTest::newRow("sample database") << "sample" << State::Complete << QString() << QStringList();
}

void TestDatabaseManager::schemaState()
{
    QFETCH(QString, kind);
    QFETCH(DatabaseManager::SchemaState, state);
    QFETCH(QString, reason);
    QFETCH(QStringList, reports);

    // A directory of its own, because the one above it already holds the sample database and the
    // listings below must show this case's files alone.
    const QString dir = m_dir->filePath(QStringLiteral("case"));
    QVERIFY(QDir().mkpath(dir));
    QString path = QDir(dir).filePath(QStringLiteral("Larderbox.db"));
    // Opening for writing creates the file, and the zero-byte case stops at that.
    if (kind == QLatin1String("zero") || kind == QLatin1String("garbage")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("garbage"))
            file.write(QByteArray("This is a shopping list, not a database.\n").repeated(50));
    } else if (kind == QLatin1String("partial")) {
        // The temporary connection closes at the end of the statement, so the file is complete
        // before its bytes are read below.
        SideConnection(path).exec(QStringLiteral("CREATE TABLE Category (Category_ID INTEGER)"));
    } else if (kind == QLatin1String("casefolded")) {
        SideConnection(path).exec(QStringLiteral("CREATE TABLE store_items (ID INTEGER)"));
    } else if (kind == QLatin1String("sample")) {
        QVERIFY(QFile::copy(m_path, path));
    } else if (kind == QLatin1String("directory")) {
        path = QDir(dir).filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("missing directory")) {
        path = QDir(dir).filePath(QStringLiteral("absent/Larderbox.db"));
    }
    // Taken after the file has been prepared and before the manager sees it. For the kinds without
    // a readable file the bytes are empty on both sides.
    const QStringList before = listing(dir);
    const QByteArray bytes = readFile(path);

    {
        // The manager lives in a block of its own, so it has closed the file before the listing
        // and the bytes are compared.
        DatabaseManager db(path);
        // Checked before any other call, so the messages can come from the constructor alone.
        QCOMPARE(g_debugMessages, reports);
        QCOMPARE(db.schemaState(), state);
        QCOMPARE(db.lastErrorText(), reason);
        QCOMPARE(db.databasePath(), path);
        // With a file it cannot read the manager still answers: reads are empty and writes return
        // false.
        if (state == DatabaseManager::SchemaState::Unreadable) {
            QVERIFY(db.getCategoryNames().isEmpty());
            QVERIFY(!db.addStore(QStringLiteral("Aldi")));
            QVERIFY(!db.deleteStore(QStringLiteral("Kroger")));
        }
    }

    // Only a missing file is created (empty); nothing else is ever written.
    if (kind == QLatin1String("missing")) {
        QCOMPARE(listing(dir), QStringList({"Larderbox.db"}));
        QCOMPARE(QFileInfo(path).size(), 0);
    } else {
        // This also covers the missing directory, which must not be created along the way.
        QCOMPARE(listing(dir), before);
        QCOMPARE(readFile(path), bytes);
    }
}

// The last statement of a first start fails: everything before it, sample
// rows included, must go with it, so that the next start finds a file without
// tables and completes it.
void TestDatabaseManager::failedFirstStartLeavesNoTables()
{
    const QString path = m_dir->filePath(QStringLiteral("first.db"));
    // Not one of the five tables, so the file counts as empty; its name is
    // the one the last index of a first start wants.
    QCOMPARE(SideConnection(path).exec(QStringLiteral("CREATE TABLE Item_Name (x)")), QString());
    // Looks for the five tables by name, as the file also holds the Item_Name table that this test
    // put there.
    const QString ourTables =
        QStringLiteral("SELECT name FROM sqlite_master WHERE name IN ('Category', 'Item', 'Store', "
                       "'Store_Aisles', 'Store_Items')");
    {
        DatabaseManager db(path);
        QCOMPARE(db.schemaState(), DatabaseManager::SchemaState::Empty);
        // The call works its way through tables, rows and indexes until the name Item_Name turns
        // out to be taken, and then returns false with SQLite's reason kept in lastErrorText().
        QVERIFY(!db.createTables());
        QCOMPARE(db.lastErrorText(), QStringLiteral("there is already a table named Item_Name"));
        // The state must be that of the file after the rollback, so the same manager does not
        // report tables that are gone again.
        QCOMPARE(db.schemaState(), DatabaseManager::SchemaState::Empty);
        QVERIFY(db.getCategoryNames().isEmpty());
    }
    QCOMPARE(SideConnection(path).rows(ourTables), QStringList());

    QCOMPARE(SideConnection(path).exec(QStringLiteral("DROP TABLE Item_Name")), QString());
    // Drops the messages of the failed attempt, so the check at the end covers the second start
    // alone.
    g_debugMessages.clear();
    // A second manager on the same path plays the next start of the program, now that the name in
    // the way is free.
    DatabaseManager db(path);
    QCOMPARE(db.schemaState(), DatabaseManager::SchemaState::Empty);
    QVERIFY(db.createTables());
    QCOMPARE(db.schemaState(), DatabaseManager::SchemaState::Complete);
    QCOMPARE(g_debugMessages, QStringList());
    QCOMPARE(SideConnection(path).rows(QStringLiteral("SELECT * FROM Store_Items ORDER BY 1")),
             QStringList({"1|1|1", "2|2|1"}));
}

// A file that cannot be written is not refused input: the callers tell the
// user about the one and keep quiet about the other.
void TestDatabaseManager::writeFailuresAreToldFromRefusals()
{
    // A name already in use is the refused kind. The two kinds are tried one after the other on
    // the same manager, so the flag also has to change back.
    QVERIFY(!m_db->addStore(QStringLiteral("Kroger")));
    QVERIFY(m_db->lastErrorRefusedInput());
    // lastErrorText() holds the database's message alone, without the driver's "Unable to fetch
    // row" that the debug reports carry.
    QCOMPARE(m_db->lastErrorText(), QStringLiteral("UNIQUE constraint failed: Store.Name"));

    // From here on the manager's writes fail for a reason that has nothing to do with the values
    // given.
    QVERIFY(makeReadOnly(m_path));
    QVERIFY(!m_db->addStore(QStringLiteral("Aldi")));
    QVERIFY(!m_db->lastErrorRefusedInput());
    QCOMPARE(m_db->lastErrorText(), QStringLiteral("attempt to write a readonly database"));
    // An insert that returns an id and, below, a call that runs several updates are tried too,
    // since each has to set the flag for itself.
    QCOMPARE(m_db->addCategory(QStringLiteral("Dairy")), 0);
    QVERIFY(!m_db->lastErrorRefusedInput());
    QVERIFY(!m_db->setAisleOrders({3, 2, 1}));
    QVERIFY(!m_db->lastErrorRefusedInput());
    // Reading still works on a connection that refuses writes, and the store from the failed call
    // is not there.
    QCOMPARE(m_db->getStoreNames(), QStringList({"Kroger"}));
}

void TestDatabaseManager::openingAddsTheIndexes_data()
{
    QTest::addColumn<bool>("madeWithoutIndexes");
    // As the window opens it: looked at first, then opened for writing.
    QTest::addColumn<bool>("checkedStart");
    QTest::newRow("file made without indexes") << true << false;
    QTest::newRow("new file") << false << false;
    QTest::newRow("file made without indexes, checked start") << true << true;
    QTest::newRow("new file, checked start") << false << true;
}

void TestDatabaseManager::openingAddsTheIndexes()
{
    QFETCH(bool, madeWithoutIndexes);
    QFETCH(bool, checkedStart);

    const QString path = m_dir->filePath(QStringLiteral("catalogue.db"));
    // Each index as its table and its columns in order; the indexes SQLite
    // makes itself for UNIQUE columns have no SQL text and are left out.
    const QString indexedColumns = QStringLiteral(
        "SELECT m.tbl_name, (SELECT group_concat(name, ',') FROM (SELECT name FROM "
        "pragma_index_info(m.name) ORDER BY seqno)) FROM sqlite_master AS m WHERE m.type = "
        "'index' AND m.sql IS NOT NULL ORDER BY 1, 2");
    const QString everyRow = QStringLiteral(
        "SELECT 'C', * FROM Category UNION ALL SELECT 'I', *, NULL FROM Item UNION ALL "
        "SELECT 'S', *, NULL, NULL FROM Store UNION ALL SELECT 'A', * FROM Store_Aisles UNION "
        "ALL SELECT 'P', *, NULL FROM Store_Items");
    QStringList rowsBefore;
    if (madeWithoutIndexes) {
        // The tables and rows of an older Larderbox, which made no indexes.
        SideConnection side(path);
        for (const char *statement : {
                 "CREATE TABLE Category (Category_ID INTEGER PRIMARY KEY, Name TEXT UNIQUE);",
                 "CREATE TABLE Item (Item_ID INTEGER PRIMARY KEY, Name TEXT, Category_ID "
                 "INTEGER NOT NULL,FOREIGN KEY (Category_ID) REFERENCES Category(Category_ID));",
                 "CREATE TABLE Store(Store_ID INTEGER PRIMARY KEY, Name TEXT UNIQUE);",
                 "CREATE TABLE Store_Aisles(Aisle_ID INTEGER PRIMARY KEY, Store_ID INTEGER NOT "
                 "NULL, Name TEXT, Aisle_Order INTEGER,FOREIGN KEY (Store_ID) REFERENCES "
                 "Store(Store_ID));",
                 "CREATE TABLE Store_Items(ID INTEGER PRIMARY KEY, Item_ID INTEGER, Aisle_ID "
                 "INTEGER NOT NULL,FOREIGN KEY (Item_ID) REFERENCES Item(Item_ID),FOREIGN KEY "
                 "(Aisle_ID) REFERENCES Store_Aisles(Aisle_ID))",
                 "INSERT INTO Category VALUES (1, 'Dairy')",
                 "INSERT INTO Item VALUES (1, 'Milk', 1), (2, 'Butter', 1)",
                 "INSERT INTO Store VALUES (1, 'Aldi')",
                 "INSERT INTO Store_Aisles VALUES (1, 1, 'Cold', 0)",
                 "INSERT INTO Store_Items VALUES (1, 2, 1)",
             }) {
            QCOMPARE(side.exec(QLatin1String(statement)), QString());
        }
        // Confirms the starting point. If the prepared file already had such indexes, finding them
        // later would prove nothing about the opening.
        QCOMPARE(side.rows(indexedColumns), QStringList());
        rowsBefore = side.rows(everyRow);
    }

    // Opens the file as the row says; false when a checked start fails.
    const auto open = [checkedStart](DatabaseManager &db) {
        // The left side is true for an unchecked start, so DatabaseHealth is then not touched. In
        // Checked mode its open() does the rest of the work and has to report Healthy.
        return !checkedStart || DatabaseHealth(&db).open() == DatabaseHealth::State::Healthy;
    };
    if (checkedStart) {
        // The test does not call createTables() in this branch. For a new file the checked start
        // has to make the tables itself to reach Complete.
        DatabaseManager db(path, DatabaseManager::OpenMode::Checked);
        QVERIFY(open(db));
        QCOMPARE(db.schemaState(), DatabaseManager::SchemaState::Complete);
        QCOMPARE(g_debugMessages, QStringList());
    } else {
        DatabaseManager db(path);
        if (madeWithoutIndexes) {
            QCOMPARE(db.schemaState(), DatabaseManager::SchemaState::Complete);
        } else {
            // In the normal mode a new file stays without tables until createTables() is called,
            // while a file that has them gets its indexes from the opening alone.
            QCOMPARE(db.schemaState(), DatabaseManager::SchemaState::Empty);
            db.createTables();
        }
        QCOMPARE(g_debugMessages, QStringList());
        if (madeWithoutIndexes) {
            // Butter (item 2) stands in aisle 1 and Milk (item 1) has no place, so the older rows
            // can be read as usual after the opening.
            QCOMPARE(db.getItemAisleId(QStringLiteral("Aldi"), 2), 1);
            QCOMPARE(db.getItemAisleId(QStringLiteral("Aldi"), 1), 0);
        }
    }

    // An entry is the table and then the columns of one index in their order within the index.
    // "Item|Name,Item_ID,Category_ID" is thus one index over three columns. The list has to stay
    // in the sort order of the query.
    const QStringList expected{"Item|Category_ID", "Item|Name,Item_ID,Category_ID",
                               "Store_Aisles|Store_ID", "Store_Items|Aisle_ID,ID,Item_ID",
                               "Store_Items|Item_ID"};
    QCOMPARE(SideConnection(path).rows(indexedColumns), expected);
    if (madeWithoutIndexes)
        QCOMPARE(SideConnection(path).rows(everyRow), rowsBefore);

    // A file that has them is left as it is.
    const QByteArray bytes = readFile(path);
    {
        // Opens the file a second time in the same way as before and does one read, as an ordinary
        // start would.
        DatabaseManager db(path, checkedStart ? DatabaseManager::OpenMode::Checked
                                              : DatabaseManager::OpenMode::Normal);
        QVERIFY(open(db));
        db.getStoreNames();
    }
    // Compared byte for byte after the manager has closed: an opening that made the indexes again,
    // or wrote anything else, would change the file.
    QCOMPARE(readFile(path), bytes);
}

void TestDatabaseManager::twoManagersAtOnce()
{
    // Held by a pointer so that it can end in the middle of the test while m_db lives on.
    auto other = std::make_unique<DatabaseManager>(m_dir->filePath(QStringLiteral("other.db")));
    other->createTables();
    QVERIFY(other->addStore(QStringLiteral("Aldi")));
    QCOMPARE(m_db->getStoreNames(), QStringList({"Kroger"}));
    // Each manager needs a connection name of its own. With a shared name the second addDatabase()
    // would have replaced the connection of the first.
    QCOMPARE(QSqlDatabase::connectionNames().size(), 2);

    other.reset();
    QCOMPARE(QSqlDatabase::connectionNames().size(), 1);
    // After the other manager has gone, this one must still be able to write through its own
    // connection.
    QVERIFY(m_db->addStore(QStringLiteral("Lidl")));
    QCOMPARE(m_db->getStoreNames(), QStringList({"Kroger", "Lidl"}));
}

void TestDatabaseManager::waitsForABusyWriter()
{
    using namespace std::chrono_literals;
    // Passes word from the thread that the lock is held, along with whether taking it worked.
    std::promise<bool> locked;
    std::future<bool> lockTaken = locked.get_future();
    // Written by the thread and read after join(), which puts the write before the read.
    bool released = false;
    const QString path = m_path;
    // Another running copy, holding the write lock for a moment.
    std::thread holder([&locked, &released, path] {
        const QString name = QStringLiteral("holder");
        {
            // The connection is made, used and removed within the thread, because Qt allows a
            // database connection to be used only in the thread that created it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            db.open();
            QSqlQuery query(db);
            // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would take none until
            // the first write, and addStore() would have nothing to wait for.
            locked.set_value(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
            std::this_thread::sleep_for(400ms);
            released = query.exec(QStringLiteral("COMMIT"));
        }
        // Comes after the inner block, where the query and the handle have gone out of scope, so
        // the connection is no longer in use when it is removed.
        QSqlDatabase::removeDatabase(name);
    });
    // Blocks until the thread has the lock. Without this the store could be added before there was
    // a lock to wait for.
    const bool lockWasTaken = lockTaken.get();
    QElapsedTimer timer;
    timer.start();
    const bool added = m_db->addStore(QStringLiteral("Aldi"));
    const qint64 waited = timer.elapsed();
    // Must come before the first QVERIFY. A failing check returns from the function, and
    // destroying a thread that has not been joined ends the whole program.
    holder.join();

    QVERIFY(lockWasTaken);
    QVERIFY(released);
    QVERIFY(added);
    // The lock is held for 400 ms, but the timer starts a little after it is taken. Half of that
    // is enough to show that the call waited, and leaves room for a slow machine.
    QVERIFY2(waited >= 200, qPrintable(QString::number(waited)));
    QCOMPARE(m_db->getStoreNames(), QStringList({"Aldi", "Kroger"}));
    QCOMPARE(g_debugMessages, QStringList());
}

QStringList TestDatabaseManager::everything() const
{
    QStringList all;
    // The table's name goes in front of its rows as a first column, so equal rows of two tables
    // stay apart. ORDER BY 2 is then the first real column, the id.
    for (const char *table : DatabaseManager::OwnTables)
        all += rows(QStringLiteral("SELECT '%1', * FROM %1 ORDER BY 2").arg(QLatin1String(table)));
    return all;
}

bool TestDatabaseManager::breakReads(const QString &table) const
{
    SideConnection side(m_path);
    // The table moves aside and a view takes its name. The sum in the view is the smallest 64-bit
    // integer, whose absolute value does not fit into 64 bits, so SQLite stops with "integer
    // overflow" while the statement runs. The name still resolves, and a query fails on its read,
    // not for want of a table. Both steps must succeed for the result to be true.
    return side.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_Kept").arg(table)).isEmpty() &&
           side.exec(QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %1_Kept WHERE "
                                    "abs(-9223372036854775807 - 1) >= 0")
                         .arg(table))
               .isEmpty();
}

bool TestDatabaseManager::restoreReads(const QString &table) const
{
    SideConnection side(m_path);
    // The view has to go first, since the table can take its old name back only once that name is
    // free.
    return side.exec(QStringLiteral("DROP VIEW %1").arg(table)).isEmpty() &&
           side.exec(QStringLiteral("ALTER TABLE %1_Kept RENAME TO %1").arg(table)).isEmpty();
}

void TestDatabaseManager::failedReadsAreToldFromEmpty_data()
{
    QTest::addColumn<QString>("table");
    // The size of what the read gave.
    QTest::addColumn<Operation>("operation");

    // The table named in a row is the one whose reads will fail. It need not be the one the
    // method's name suggests: getItems() with a category name fails at looking up the category,
    // and getAisleNames() at the store.
    const auto row = [](const char *name, const char *table, Operation operation) {
        QTest::newRow(name) << QString::fromLatin1(table) << operation;
    };
    row("getAllItems", "Item", [](DatabaseManager &db) { return int(db.getAllItems().size()); });
    row("getItems by id", "Item", [](DatabaseManager &db) { return int(db.getItems(1).size()); });
    row("getItems by category", "Category",
        [](DatabaseManager &db) { return int(db.getItems("Produce").size()); });
    row("getCategoryNames", "Category",
        [](DatabaseManager &db) { return int(db.getCategoryNames().size()); });
    row("getCategories", "Category",
        [](DatabaseManager &db) { return int(db.getCategories().size()); });
    row("getCategoryNamesById", "Category",
        [](DatabaseManager &db) { return int(db.getCategoryNamesById().size()); });
    // Returns the id itself, 1 for Produce, which serves as well as a size: above 0 on the sound
    // file and 0 after a failure.
    row("getCategoryId", "Category",
        [](DatabaseManager &db) { return db.getCategoryId("Produce"); });
    row("getCategoryName", "Category",
        [](DatabaseManager &db) { return int(db.getCategoryName(1).size()); });
    row("getItemName", "Item", [](DatabaseManager &db) { return int(db.getItemName(1).size()); });
    row("getStoreNames", "Store",
        [](DatabaseManager &db) { return int(db.getStoreNames().size()); });
    row("getAisleNames", "Store",
        [](DatabaseManager &db) { return int(db.getAisleNames("Kroger").size()); });
    row("getAisleIds", "Store_Aisles",
        [](DatabaseManager &db) { return int(db.getAisleIds("Kroger").size()); });
    row("getAisles", "Store_Aisles",
        [](DatabaseManager &db) { return int(db.getAisles("Kroger").size()); });
    row("getItemAisleId", "Store_Items",
        [](DatabaseManager &db) { return db.getItemAisleId("Kroger", 1); });
    row("getItemAisleIds", "Store_Items", [](DatabaseManager &db) {
        return int(db.getItemAisleIds("Kroger", {1, 2}).size());
    });
    row("getStoreItems", "Store_Items",
        [](DatabaseManager &db) { return int(db.getStoreItems("Kroger").size()); });
    row("getStoreItemsFromPlacings", "Item",
        [](DatabaseManager &db) { return int(db.getStoreItemsFromPlacings("Kroger").size()); });
    // Export Catalogue reads the whole catalogue at once, each table in turn.
    const auto catalogue = [](DatabaseManager &db) {
        // The tables are filled through the pointer and the call itself tells whether it worked. A
        // failure counts as 0 here even if some of the tables had been read by then.
        CatalogueTables tables;
        return db.getCatalogue(&tables) ? int(tables.entries.size() + tables.categories.size()) : 0;
    };
    row("getCatalogue, items", "Item", catalogue);
    row("getCatalogue, placings", "Store_Items", catalogue);
}

// About ten getters ignored the result of the statement: a read that failed
// looked like an empty catalogue, and nothing told the two apart.
void TestDatabaseManager::failedReadsAreToldFromEmpty()
{
    QFETCH(QString, table);
    QFETCH(Operation, operation);

    QStringList told;
    // The handler writes into a local list, so it is taken off the manager at the end of the test:
    // m_db lives on until cleanup().
    m_db->setReadFailureHandler([&told](const QString &reason) { told.append(reason); });
    // What the same read gives on the sound file.
    QVERIFY(operation(*m_db).toInt() > 0);
    QVERIFY(!m_db->lastReadFailed());
    QVERIFY(told.isEmpty());

    // The file changes through another connection, so the manager has to notice this and not
    // answer from what it read a moment ago.
    QVERIFY(breakReads(table));
    QCOMPARE(operation(*m_db).toInt(), 0);
    QVERIFY(m_db->lastReadFailed());
    QCOMPARE(m_db->lastErrorText(), QStringLiteral("integer overflow"));
    // One failure is told once, also when the method makes several reads one after another.
    QCOMPARE(told, QStringList{"integer overflow"});

    // A read that finds nothing is not a failure, and the next sound read
    // clears the last one's.
    QVERIFY(restoreReads(table));
    // An empty result from a sound file: the flag must be down although nothing was found.
    QCOMPARE(m_db->getItems(QStringLiteral("No such category")).size(), 0);
    QVERIFY(!m_db->lastReadFailed());
    QVERIFY(operation(*m_db).toInt() > 0);
    QVERIFY(!m_db->lastReadFailed());
    // Still the one message from the failure; neither the empty read nor the sound one may call
    // the handler.
    QCOMPARE(told.size(), 1);
    m_db->setReadFailureHandler({});
}

void TestDatabaseManager::failedLookupWritesNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<Operation>("operation");

    // The table is the one used for the lookup that comes before the write, Store or Category, so
    // the write's own table stays readable and could still be changed by mistake.
    const auto row = [](const char *name, const char *table, Operation operation) {
        QTest::newRow(name) << QString::fromLatin1(table) << operation;
    };
    // Apples is placed in Produce; a failed store lookup added it a second
    // placing, which hid the move from the page.
    row("setItemAisle", "Store",
        [](DatabaseManager &db) { return db.setItemAisle("Kroger", 1, 2); });
    // Apples (1) has a place and Pepsi (3) has none, so both a move and a new placing would show
    // if the call went on.
    row("setItemsAisle", "Store", [](DatabaseManager &db) {
        return db.setItemsAisle("Kroger", {1, 3}, 2);
    });
    row("clearItemAisle", "Store", [](DatabaseManager &db) {
        return db.clearItemAisle("Kroger", {1, 2});
    });
    row("deleteStore", "Store", [](DatabaseManager &db) { return db.deleteStore("Kroger"); });
    row("addAisle", "Store", [](DatabaseManager &db) { return db.addAisle("Kroger", "Bakery"); });
    // Compared with 0 so that the row gives a bool like the others: a failed insert, which returns
    // 0, becomes false.
    row("addItemToCategory", "Category",
        [](DatabaseManager &db) { return db.addItemToCategory("Pears", "Produce") > 0; });
    row("updateItem", "Category",
        [](DatabaseManager &db) { return db.updateItem(1, "Pears", "Produce"); });
}

// No write follows a read that failed, and the write says it failed.
void TestDatabaseManager::failedLookupWritesNothing()
{
    QFETCH(QString, table);
    QFETCH(Operation, operation);

    // Has to be read before breakReads(): everything() goes through the same table names and would
    // get the error instead of the rows.
    const QStringList before = everything();
    QVERIFY(breakReads(table));
    QCOMPARE(operation(*m_db), QVariant(false));
    QCOMPARE(m_db->lastErrorText(), QStringLiteral("integer overflow"));
    // The input was never judged, since the lookup failed first, so the failure must not count as
    // refused input.
    QVERIFY(!m_db->lastErrorRefusedInput());
    // Puts the real table back before the comparison, for the same reason.
    QVERIFY(restoreReads(table));
    QCOMPARE(everything(), before);
}

void TestDatabaseManager::deleteRefusalGivesTheReason_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<bool>("refusedInput");
    QTest::addColumn<QString>("reason");

    // Produce holds Apples and Oranges, and so does aisle 1 below. On a writable file both deletes
    // therefore run into a foreign key.
    const Operation category = [](DatabaseManager &db) {
        return db.deleteCategory("Produce");
    };
    const Operation aisle = [](DatabaseManager &db) {
        return db.deleteAisle(1);
    };
    // Both hold items: the file refuses the delete for what it holds.
    QTest::newRow("category in use")
        << false << category << true << "FOREIGN KEY constraint failed";
    QTest::newRow("aisle in use") << false << aisle << true << "FOREIGN KEY constraint failed";
    // Any other failure is told in SQLite's own words, for the dialogs to
    // show instead of "still has items".
    QTest::newRow("category, read-only file")
        << true << category << false << "attempt to write a readonly database";
    QTest::newRow("aisle, read-only file")
        << true << aisle << false << "attempt to write a readonly database";
}

void TestDatabaseManager::deleteRefusalGivesTheReason()
{
    QFETCH(bool, readOnly);
    QFETCH(Operation, operation);
    QFETCH(bool, refusedInput);
    QFETCH(QString, reason);

    // query_only affects the manager's connection alone, so everything() can still read the file
    // through side connections.
    if (readOnly)
        QVERIFY(makeReadOnly(m_path));
    const QStringList before = everything();
    QCOMPARE(operation(*m_db), QVariant(false));
    // The flag is what separates "still holds items" from a failure of the file, as both deletes
    // return false either way.
    QCOMPARE(m_db->lastErrorRefusedInput(), refusedInput);
    QCOMPARE(m_db->lastErrorText(), reason);
    QCOMPARE(everything(), before);
}

void TestDatabaseManager::renameStore_data()
{
    // The word "read-only" in this column is not SQL; renameStore() recognises it and calls
    // makeReadOnly() instead.
    QTest::addColumn<QString>("sabotage"); // SQL run first, on a side connection
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    // This is the expected return value. The two columns after it matter only when it is false,
    // and the stores are checked in either case.
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<bool>("refusedInput");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("stores");

    const QString none;
    // Beside the sample store Kroger, "Aldi" and "Édeka" are there.
    QTest::newRow("the sample store")
        << none << "Kroger"
        << "Lidl" << true << false << none << QStringList{"Aldi", "Lidl", "Édeka"};
    // The store's own name must not count as taken when just its case changes.
    QTest::newRow("only its own case")
        << none << "Kroger"
        << "KROGER" << true << false << none << QStringList{"Aldi", "KROGER", "Édeka"};
    // As with categories and aisles, renaming what is not there succeeds and changes nothing.
    QTest::newRow("an unknown store changes nothing")
        << none << "Nowhere"
        << "Lidl" << true << false << none << QStringList{"Aldi", "Kroger", "Édeka"};
    const QString unique = "UNIQUE constraint failed: Store.Name";
    QTest::newRow("another store's name")
        << none << "Kroger"
        << "Aldi" << false << true << unique << QStringList{"Aldi", "Kroger", "Édeka"};
    // SQLite compares text by its bytes unless told otherwise, so "aLDI" and "Aldi" are different
    // to it by default. The refusal has to hold all the same, and with the same text as for an
    // equal name.
    QTest::newRow("another store's name in another case")
        << none << "Kroger"
        << "aLDI" << false << true << unique << QStringList{"Aldi", "Kroger", "Édeka"};
    // SQLite's own comparison without case folds ASCII letters alone, so é and É would pass as
    // different there. The comparison has to know letters beyond that.
    QTest::newRow("beyond ASCII, in another case")
        << none << "Kroger"
        << "éDEKA" << false << true << unique << QStringList{"Aldi", "Kroger", "Édeka"};
    // A refusal by a trigger in the file counts as refused input, while the read-only file in the
    // next row does not.
    QTest::newRow("refused by a rule in the file")
        << "CREATE TRIGGER frozen BEFORE UPDATE ON Store BEGIN SELECT RAISE(ABORT, 'stores are "
           "frozen'); END"
        << "Kroger"
        << "Lidl" << false << true << "stores are frozen" << QStringList{"Aldi", "Kroger", "Édeka"};
    QTest::newRow("read-only file")
        << "read-only"
        << "Kroger"
        << "Lidl" << false << false << "attempt to write a readonly database"
        << QStringList{"Aldi", "Kroger", "Édeka"};
}

// A store renamed keeps its aisles and placings; a name another store has,
// in any case, is refused as SQLite refuses an equal one, and any other
// failure gives SQLite's reason.
void TestDatabaseManager::renameStore()
{
    QFETCH(QString, sabotage);
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(bool, renamed);
    QFETCH(bool, refusedInput);
    QFETCH(QString, reason);
    QFETCH(QStringList, stores);

    // The stores are added before the sabotage, as a read-only connection would refuse them.
    QVERIFY(m_db->addStore(QStringLiteral("Aldi")));
    QVERIFY(m_db->addStore(QStringLiteral("Édeka")));
    // Read under the old name, to be compared with what the store has under its new one.
    const QStringList aisles = describe(m_db->getAisles(QStringLiteral("Kroger")));
    if (sabotage == QLatin1String("read-only"))
        QVERIFY(makeReadOnly(m_path));
    else if (!sabotage.isEmpty())
        QCOMPARE(sideExec(sabotage), QString());
    g_debugMessages.clear();

    QCOMPARE(m_db->renameStore(oldName, newName), renamed);
    QCOMPARE(m_db->getStoreNames(), stores);
    if (!renamed) {
        QCOMPARE(m_db->lastErrorRefusedInput(), refusedInput);
        QCOMPARE(m_db->lastErrorText(), reason);
        // One report per failed rename, also where the name was found taken in another case.
        QCOMPARE(g_debugMessages.size(), 1);
        QVERIFY2(g_debugMessages.first().startsWith(QStringLiteral("Error renaming store: ")),
                 qPrintable(g_debugMessages.first()));
    } else {
        QCOMPARE(g_debugMessages, QStringList());
    }
    // The aisles and the placings belong to the store, whatever its name.
    const QString kroger = renamed && oldName == QLatin1String("Kroger") ? newName : oldName;
    if (oldName == QLatin1String("Kroger")) {
        QCOMPARE(describe(m_db->getAisles(kroger)), aisles);
        // Apples must still stand in aisle 1, so the rename has neither made a new store nor lost
        // the placings.
        QCOMPARE(m_db->getItemAisleId(kroger, 1), 1);
    }
}

// Makes a main() with a QCoreApplication, so the tests run without a display. The tests defined
// below this line run too, since the class declares them as slots.
QTEST_GUILESS_MAIN(TestDatabaseManager)

// The item dialogs' reads are held while nothing changed; every kind of
// change, by the manager or behind its back, must show at the next read.
void TestDatabaseManager::heldReadsSeeEveryChange_data()
{
    using Change = std::function<void(TestDatabaseManager *, DatabaseManager &)>;
    // Each change must alter at least one of the three reads taken in heldReadsSeeEveryChange(),
    // or the check that something differs fails. The change also gets the test object, because the
    // last row writes through a side connection.
    QTest::addColumn<Change>("change");
    QTest::newRow("item added") << Change(
        [](auto *, DatabaseManager &db) { QVERIFY(db.addItem(QStringLiteral("Milk"), 1) > 0); });
    QTest::newRow("item renamed") << Change([](auto *, DatabaseManager &db) {
        QVERIFY(db.updateItem(1, QStringLiteral("Green apples"), QStringLiteral("Produce")));
    });
    QTest::newRow("category renamed") << Change([](auto *, DatabaseManager &db) {
        QVERIFY(db.renameCategory(QStringLiteral("Produce"), QStringLiteral("Fruit")));
    });
    // Pepsi has no place in Kroger yet. The aisle is the second in walking order, the one with id
    // 2.
    QTest::newRow("item placed") << Change([](auto *, DatabaseManager &db) {
        QVERIFY(db.setItemAisle(QStringLiteral("Kroger"), 3, db.getAisles("Kroger").at(1).id));
    });
    QTest::newRow("item deleted") << Change(
        [](auto *, DatabaseManager &db) { QVERIFY(db.deleteItem(2)); });
    // The manager takes no part in this write, so it can learn of it only from the file itself.
    QTest::newRow("another connection") << Change([](TestDatabaseManager *test, auto &) {
        QCOMPARE(test->sideExec(QStringLiteral("UPDATE Item SET Name = 'Cola' WHERE Item_ID = 3")),
                 QString());
    });
}

void TestDatabaseManager::heldReadsSeeEveryChange()
{
    QFETCH(std::function<void(TestDatabaseManager *, DatabaseManager &)>, change);
    const QString store = QStringLiteral("Kroger");
    // Reads the items, the category names by id and the store's placings, and joins each into one
    // string, so a change in any of the three shows in the comparison.
    auto read = [&] {
        return QStringList{
            describe(m_db->getAllItems()).join(u';'),
            QStringList(m_db->getCategoryNamesById().values()).join(u';'),
            describe(byAisleWithinItem(m_db->getStoreItemsFromPlacings(store))).join(u';')};
    };
    const QStringList before = read();
    // The second round gives the manager the chance to answer from what it holds, and this must
    // equal the first. It also makes sure there is something held when the change comes.
    QCOMPARE(read(), before);
    change(this, *m_db);
    const QStringList after = read();
    // If the manager went on answering from old reads, this would equal the state before the
    // change.
    QVERIFY2(after != before, qPrintable(after.join(u'\n')));
    // The same as a manager that never held anything reads.
    DatabaseManager fresh(m_path);
    const QStringList fromFresh{
        describe(fresh.getAllItems()).join(u';'),
        QStringList(fresh.getCategoryNamesById().values()).join(u';'),
        describe(byAisleWithinItem(fresh.getStoreItemsFromPlacings(store))).join(u';')};
    // Being different from before is not enough: a manager that refreshed just one of its reads
    // would pass the check above and fail this one.
    QCOMPARE(after, fromFresh);
}

#include "tst_databasemanager.moc"
