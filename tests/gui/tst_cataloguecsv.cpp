// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/catalogue/cataloguecsv.h"
#include "core/storage/databasemanager.h"
#include "core/text/itemname.h"
#include "core/text/namecheck.h"
#include "gui/mainwindow/mainwindow.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>

#include <atomic>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/resource.h>

namespace {

// Runs statements on a connection of the test's own, beside the manager's.
void execSql(const QString &path, const QStringList &statements)
{
    // Qt keeps connections in a registry under their name. Both helpers use fixed names, so each
    // must remove its connection before it returns, or the next call would replace one still
    // registered.
    const QString name = QStringLiteral("csv-test-sql");
    {
        // The inner block ends the life of the query and the database handle before
        // removeDatabase() runs. Qt expects no open query or handle on a connection that is being
        // removed, and warns if there is one.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // QVERIFY2 returns from the enclosing function when it fails, which is why this helper
        // returns void. The failure is recorded with SQLite's own text, but the calling test goes
        // on to its next line.
        for (const QString &statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

// Returns one string per row, its cells joined by '|', so "Kroger|Apples|Produce" stands for a row
// of three columns. A file that cannot be opened or a statement that fails gives an empty list,
// which then shows up as a mismatch against any expected list that has rows.
QStringList selectRows(const QString &path, const QString &statement)
{
    const QString name = QStringLiteral("csv-test-read");
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(statement);
            while (query.next()) {
                QStringList cells;
                // No column count is asked for: value() past the last column gives an invalid
                // QVariant and ends the loop. That lets the same helper serve selects of one, two
                // or three columns.
                for (int i = 0; query.value(i).isValid(); ++i)
                    cells << query.value(i).toString();
                rows << cells.join('|');
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// What the database holds, read without the code under test.
struct Dump
{
    QStringList items;      // "item|category", by item name
    QStringList placings;   // "store|item|aisle"
    QStringList aisles;     // "store|aisle", each store in walking order
    QStringList categories; // by name
    QStringList stores;     // by name

    // The lists are compared in order, so equality rests on the ORDER BY clauses in dump(). A
    // changed walking order of aisles makes two dumps unequal even when the same aisles exist.
    bool operator==(const Dump &other) const
    {
        return items == other.items && placings == other.placings && aisles == other.aisles &&
               categories == other.categories && stores == other.stores;
    }
};

// Reads the five lists in the order in which Dump declares its fields, because the braces fill
// them by position. The joins drop whatever has no partner: a store without aisles is missing from
// `aisles`, and a category without items from `items`. Stores and categories are therefore also
// read on their own.
Dump dump(const QString &path)
{
    return {selectRows(path, "SELECT i.Name, c.Name FROM Item i JOIN Category c ON "
                             "c.Category_ID = i.Category_ID ORDER BY i.Name, c.Name"),
            selectRows(path, "SELECT s.Name, i.Name, a.Name FROM Store_Items si JOIN Item i ON "
                             "i.Item_ID = si.Item_ID JOIN Store_Aisles a ON a.Aisle_ID = "
                             "si.Aisle_ID JOIN Store s ON s.Store_ID = a.Store_ID ORDER BY "
                             "s.Name, i.Name, a.Name"),
            selectRows(path, "SELECT s.Name, a.Name FROM Store_Aisles a JOIN Store s ON "
                             "s.Store_ID = a.Store_ID ORDER BY s.Name, a.Aisle_Order"),
            selectRows(path, "SELECT Name FROM Category ORDER BY Name"),
            selectRows(path, "SELECT Name FROM Store ORDER BY Name")};
}

// A database of the program's own tables, with nothing in them.
void makeEmpty(DatabaseManager &db, const QString &path)
{
    // createTables() fills in the sample catalogue as well, as the tests that start from init()
    // show, so its rows have to be deleted again.
    db.createTables();
    // Rows that refer to others go first: placings before aisles and items, aisles before stores,
    // items before categories. No statement leaves a row pointing at one that is gone.
    execSql(path, {"DELETE FROM Store_Items", "DELETE FROM Store_Aisles", "DELETE FROM Store",
                   "DELETE FROM Item", "DELETE FROM Category"});
}

// Text as a spreadsheet saves "Unicode text": UTF-16 behind its byte order
// mark.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray out(littleEndian ? "\xFF\xFE" : "\xFE\xFF");
    // Works on UTF-16 code units, so a character outside the basic plane goes out as its two
    // surrogates. "è" is U+00E8: high byte 00, low byte E8, written E8 00 in little-endian and 00
    // E8 in big-endian order.
    for (const QChar ch : text) {
        const char high = char(ch.unicode() >> 8);
        const char low = char(ch.unicode() & 0xff);
        // append() is given single chars here, so the zero bytes of plain Latin letters are kept.
        // Appending them as a C string would stop at the zero.
        out.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return out;
}

// The header words as the German translation gives them.
class GermanHeaders : public QTranslator
{
public:
    // A null QString means "no translation here", and Qt then falls back to the source text. Texts
    // of other contexts thus stay English while this translator is installed, and just the four
    // header words change.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "CatalogueCsv") != 0)
            return QString();
        for (const auto &[english, german] :
             {std::pair{"Name", "Name"}, std::pair{"Category", "Kategorie"},
              std::pair{"Store", "Geschäft"}, std::pair{"Aisle", "Gang"}}) {
            if (qstrcmp(source, english) == 0)
                return QString::fromUtf8(german);
        }
        return QString();
    }
    // A QTranslator that has loaded no file calls itself empty, and installTranslator() then
    // returns false. The words here are built in, so the override is what lets the check on that
    // result pass.
    bool isEmpty() const override { return false; }
};

// The catalogue as Export Catalogue writes it; empty when it fails.
QByteArray exported(DatabaseManager *db)
{
    // A function that returns a value cannot use QVERIFY, so a failed export leaves a warning in
    // the test log and the caller's comparison with the expected bytes fails.
    QByteArray data;
    QString error;
    if (!CatalogueCsv(db).exportData(&data, &error))
        qWarning("export failed: %s", qPrintable(error));
    return data;
}

QByteArray contents(const QString &path)
{
    // A file that cannot be opened looks the same as an empty one. The caller passes the result to
    // CatalogueCsv::parse(), which refuses empty input, so a missing export still fails the test.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A named pipe whose both ends the test holds open, with bytes in it but no
// end: a read that waits on it would never return. A read of it runs on a
// thread of its own, and the pipe is let go when this ends, so a read that
// waits finishes then and leaves no thread behind.
class HeldPipeRead
{
public:
    // Each step that fails returns early, before the thread is started, so isValid() tells whether
    // the whole set-up worked. The path must not exist yet, since mkfifo() refuses one that does.
    HeldPipeRead(const QString &path, const QByteArray &bytes, std::function<void()> read)
    {
        const QByteArray native = QFile::encodeName(path);
        if (::mkfifo(native.constData(), 0600) != 0)
            return;
        // On Linux, opening a FIFO with O_RDWR succeeds at once without a partner at the other
        // end. As this descriptor also counts as a writer, a reader that has used up the bytes
        // waits for more instead of seeing the end. O_NONBLOCK keeps the write below from waiting
        // as well.
        m_fd = ::open(native.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        // A short write counts as a failure too. The descriptor stays in m_fd in that case, and
        // the destructor closes it.
        if (m_fd < 0 || ::write(m_fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
            return;
        // The thread starts last, when the pipe is ready and filled. It uses `this`, so the object
        // has to stay where it is until the destructor has joined the thread. m_done is set after
        // read() has returned, so whoever sees isDone() as true also sees what the read stored.
        m_thread = std::thread([this, read] {
            read();
            m_done = true;
        });
    }
    ~HeldPipeRead()
    {
        // Closing comes before joining. It takes away the last writer, so a reader still waiting
        // gets the end of the file and returns. With the two steps swapped, join() could wait for
        // ever on a reader that waits on this descriptor.
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_thread.joinable())
            m_thread.join();
    }
    bool isValid() const { return m_thread.joinable(); }
    bool isDone() const { return m_done; }

private:
    int m_fd = -1;
    // Written by the reading thread and polled by the test's thread, hence atomic.
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// The texts of the boxes answered through the seam since the last look.
QStringList answeredTexts()
{
    // The boxes keep the order in which takeAnswered() gives them. windows1252ThroughWindow()
    // relies on that when it takes the first text for the question and the second for the summary.
    QStringList texts;
    for (const PlainMessageBox::Answered &box : PlainMessageBox::takeAnswered())
        texts.append(box.text);
    return texts;
}

// These three lists repeat what createTables() puts into a new database and must change together
// with it. They are written in the order dump() returns, so tests can compare them without
// sorting.
const QStringList sampleItems{"Apples|Produce", "Crazy Hat|Miscellaneous", "Oranges|Produce",
                              "Pepsi|Miscellaneous"};
const QStringList samplePlacings{"Kroger|Apples|Produce", "Kroger|Oranges|Produce"};
// In walking order, not by name: "Produce" comes before "1" and "2". A test that expects an
// unchanged walk uses this list as it stands.
const QStringList sampleAisles{"Kroger|Produce", "Kroger|1", "Kroger|2"};

} // namespace

// Tests the reading and writing of the catalogue as CSV, first through CatalogueCsv directly and
// then through the main window's menu actions. Each test row gets a fresh database with the sample
// catalogue from init(). A test then imports or exports, and dump() reads the file over a separate
// connection, so the result does not depend on the code being tested. The window tests use a
// second database in the application data folder, which they delete before they open the window.
class TestCatalogueCsv : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void importRows_data();
    void importRows();
    void malformedImportsNothing_data();
    void malformedImportsNothing();
    void refusedRowImportsNothing();
    void summaryNamesFirstSkippedLines();
    void exportFormat();
    void exportThroughSaveFile();
    void formulaCellsWrittenAsText_data();
    void formulaCellsWrittenAsText();
    void roundTrip();
    void headersInTheWindowsLanguage();
    void windows1252OnlyWhenAgreed();
    void windows1252ThroughWindow_data();
    void windows1252ThroughWindow();
    void changedCategoryIsApplied_data();
    void changedCategoryIsApplied();
    void placedCountsOnlyChanges();
    void exportThroughWindow_data();
    void exportThroughWindow();
    void exportReadFailureIsTold();
    void importFileNameWithLineBreak();
    void importThroughWindow();
    void importRefusesWhatIsNoFile_data();
    void importRefusesWhatIsNoFile();
    void importOfANamedPipeDoesNotWait();

private:
    // Members are destroyed in reverse order, so the manager goes before the folder that holds its
    // file, and the isolated environment goes last. cleanup() keeps the same order for the first
    // two.
    std::unique_ptr<IsolatedEnvironment> env;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<DatabaseManager> db;
    // The file behind `db`, for dump() and execSql(), which open connections of their own on it.
    QString path;
};

// Runs once, before the first test. The environment is set up before anything asks for a standard
// path. The organisation and application names are part of AppDataLocation, so the folder the
// window tests delete is the one the window then uses.
void TestCatalogueCsv::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
}

// Qt Test calls this before each test function and, for a test with data, before each row. No row
// sees what an earlier one imported.
void TestCatalogueCsv::init()
{
    dir = std::make_unique<QTemporaryDir>();
    path = QDir(dir->path()).filePath("Larderbox.db");
    db = std::make_unique<DatabaseManager>(path);
    db->createTables();
}

// Qt Test runs this after a failed test too, so a box left open by a check that returned early
// does not reach the next test. The manager is released before the temporary folder, which deletes
// the database file with itself.
void TestCatalogueCsv::cleanup()
{
    closeLeftoverModals();
    checkNoAnswerLeft();
    db.reset();
    dir.reset();
}

// `addedItems` lists just what comes on top of sampleItems, whereas `placings` and `aisles` are
// the whole expected content. Items and placings may be given in any order, as importRows() sorts
// them, but `aisles` must be in walking order within each store. `skipped` holds line numbers of
// the file, counted from 1.
void TestCatalogueCsv::importRows_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("addedItems");
    QTest::addColumn<QStringList>("placings");
    QTest::addColumn<QStringList>("aisles");
    QTest::addColumn<QList<int>>("skipped");

    // Each row starts from the sample catalogue: Apples and Oranges in
    // Produce, placed in Kroger's aisle "Produce"; Pepsi and Crazy Hat in
    // Miscellaneous; Kroger's aisles Produce, 1, 2.
    QTest::newRow("quoting and embedded commas")
        << QByteArray("Name,Category\r\n\"Milk, whole\",Dairy\r\n\"Say \"\"cheese\"\"\",\"Dairy\""
                      "\r\n")
        << QStringList{"Milk, whole|Dairy", "Say \"cheese\"|Dairy"} << samplePlacings
        << sampleAisles << QList<int>{};
    QTest::newRow("line breaks in names become spaces, and count in line numbers")
        << QByteArray("Name,Category\n\"Two\nlines\",Misc\n\"Three\r\nlines\r\n\",Misc\n,Misc\n")
        << QStringList{"Three lines|Misc", "Two lines|Misc"} << samplePlacings << sampleAisles
        << QList<int>{7};
    // Every name cell goes through the one check of a name.
    QTest::newRow("quoted blanks around names go")
        << QByteArray("Name,Category,Kroger\n\"Milk \",\" Dairy\",\" 1 \"\n\n"
                      "Store,Aisle\n\" Kroger \",\"2 \"\n")
        << QStringList{"Milk|Dairy"} << (samplePlacings + QStringList{"Kroger|Milk|1"})
        << QStringList{"Kroger|2", "Kroger|Produce", "Kroger|1"} << QList<int>{};
    QTest::newRow("a blank quoted category is no category")
        << QByteArray("Name,Category\nBread,\" \"\nEggs,\"\t\"\n") << QStringList{}
        << samplePlacings << sampleAisles << QList<int>{2, 3};
    QTest::newRow("invisible marks are no name")
        << QByteArray("Name,Category\n\xE2\x80\x8B,Dairy\n\xEF\xBB\xBF\xE2\x80\x8E"
                      "Bread\xE2\x80\x8F,\xE2\x80\x8B\n\xE2\x80\x8BRolls,Bakery\n")
        << QStringList{"Rolls|Bakery"} << samplePlacings << sampleAisles << QList<int>{2, 3};
    // The apostrophe goes when a formula character follows it: '= and '@ and '- lose it here. In
    // 'Twas a letter follows, so the apostrophe belongs to the name. The aisle "-1" is new and
    // goes to the end of Kroger's walk.
    QTest::newRow("the guard against formulas comes off")
        << QByteArray(
               "Name,Category,Kroger\n\"'=HYPERLINK(\"\"http://127.0.0.1/\"\",\"\"Pay\"\")\","
               "'@Misc,'-1\n'Twas,Misc,\n")
        << QStringList{"'Twas|Misc", "=HYPERLINK(\"http://127.0.0.1/\",\"Pay\")|@Misc"}
        << (samplePlacings + QStringList{"Kroger|=HYPERLINK(\"http://127.0.0.1/\",\"Pay\")|-1"})
        << (sampleAisles + QStringList{"Kroger|-1"}) << QList<int>{};
    // The mark must come off before the headers are compared, or the first one would not equal
    // "Name".
    QTest::newRow("byte order mark and CRLF")
        << QByteArray("\xEF\xBB\xBFName,Category,Kroger\r\nCr\xC3\xA8me,Dairy,2\r\n")
        << QStringList{"Crème|Dairy"} << (samplePlacings + QStringList{"Kroger|Crème|2"})
        << sampleAisles << QList<int>{};
    // As European spreadsheets save: the header row tells the separator.
    QTest::newRow("semicolons between cells")
        << QByteArray("Name;Category;Kroger\r\nMilk, whole;Dairy;1\r\n\"Salt; fine\";Spices;\r\n"
                      "\r\nStore;Aisle\r\nKroger;2\r\n")
        << QStringList{"Milk, whole|Dairy", "Salt; fine|Spices"}
        << (samplePlacings + QStringList{"Kroger|Milk, whole|1"})
        << QStringList{"Kroger|2", "Kroger|Produce", "Kroger|1"} << QList<int>{};
    QTest::newRow("tabs between cells, blanks kept inside")
        << QByteArray("\"Name\"\t\"Category\"\nOat  milk\tDairy\n\tDairy\n")
        << QStringList{"Oat  milk|Dairy"} << samplePlacings << sampleAisles << QList<int>{3};
    QTest::newRow("UTF-16, little-endian, with tabs")
        << utf16("Name\tCategory\tKroger\r\nCrème\tDairy\t2\r\n", true)
        << QStringList{"Crème|Dairy"} << (samplePlacings + QStringList{"Kroger|Crème|2"})
        << sampleAisles << QList<int>{};
    // With commas as separators, so the byte order and the separator are found independently of
    // each other. The comma in "Äpfel, rot" is protected by its quotes.
    QTest::newRow("UTF-16, big-endian")
        << utf16("Name,Category\n\"Äpfel, rot\",Obst\n", false) << QStringList{"Äpfel, rot|Obst"}
        << samplePlacings << sampleAisles << QList<int>{};
    // An item has one place per store in this result: Apples leaves Kroger's "Produce" for "1"
    // instead of being listed in both. The empty category cell is no reason to skip the row,
    // because the item exists already.
    QTest::newRow("an existing item without a category cell keeps it, its placing moves")
        << QByteArray("Name,Category,Kroger\nApples,,1\n") << QStringList{}
        << QStringList{"Kroger|Apples|1", "Kroger|Oranges|Produce"} << sampleAisles << QList<int>{};
    // Aldi's aisles follow the rows: Drinks with Pepsi, Fruit with Apples, Cold with Milk. In
    // Kroger the new Drinks goes behind the three aisles already there. The empty Kroger cells of
    // Apples and Oranges leave their placings alone.
    QTest::newRow("new store column, new aisles in order of first appearance")
        << QByteArray("Name,Category,Aldi,Kroger\nPepsi,Miscellaneous,Drinks,Drinks\n"
                      "Apples,Produce,Fruit,\nOranges,Produce,Fruit,\nMilk,Dairy,Cold,\n")
        << QStringList{"Milk|Dairy"}
        << QStringList{"Aldi|Apples|Fruit",  "Aldi|Milk|Cold",        "Aldi|Oranges|Fruit",
                       "Aldi|Pepsi|Drinks",  "Kroger|Apples|Produce", "Kroger|Oranges|Produce",
                       "Kroger|Pepsi|Drinks"}
        << QStringList{"Aldi|Drinks", "Aldi|Fruit", "Aldi|Cold",    "Kroger|Produce",
                       "Kroger|1",    "Kroger|2",   "Kroger|Drinks"}
        << QList<int>{};
    QTest::newRow("blank and short rows are skipped")
        << QByteArray("Name,Category,Kroger\nMilk\n\n  ,Dairy,1\n\"\",Dairy\nEggs,Dairy,\n")
        << QStringList{"Eggs|Dairy"} << samplePlacings << sampleAisles << QList<int>{2, 3, 4, 5};
    QTest::newRow("new item without a category is skipped")
        << QByteArray("Name,Category\nMilk,\nPepsi,\n") << QStringList{} << samplePlacings
        << sampleAisles << QList<int>{2};
    // Two items may share a name; one row is one item, so that a catalogue
    // with such items comes back whole.
    QTest::newRow("a second row of a name is a second item")
        << QByteArray("Name,Category,Kroger\nMilk,Dairy,1\nMilk,Other,2\n")
        << QStringList{"Milk|Dairy", "Milk|Other"}
        << (samplePlacings + QStringList{"Kroger|Milk|1", "Kroger|Milk|2"}) << sampleAisles
        << QList<int>{};
    // The spelling already in the catalogue wins: "kroger", "apples" and "produce" find Kroger,
    // Apples and Produce and do not rename them. Milk goes into the existing category, not into a
    // new "PRODUCE".
    QTest::newRow("names match ignoring case")
        << QByteArray("Name,Category,kroger\napples,produce,1\nMilk,PRODUCE,produce\n")
        << QStringList{"Milk|Produce"}
        << QStringList{"Kroger|Apples|1", "Kroger|Milk|Produce", "Kroger|Oranges|Produce"}
        << sampleAisles << QList<int>{};
    QTest::newRow("store table: walk as listed, then the others")
        << QByteArray("Name,Category,Kroger\nMilk,Dairy,Cold\n\nStore,Aisle\nKroger,2\n"
                      "kroger,New\nKROGER,produce\nAldi,\n,Nowhere\n")
        << QStringList{"Milk|Dairy"} << (samplePlacings + QStringList{"Kroger|Milk|Cold"})
        << QStringList{"Kroger|2", "Kroger|New", "Kroger|Produce", "Kroger|1", "Kroger|Cold"}
        << QList<int>{9};
    // Aldi's rows are Cold, COLD, Dry and cold. The second and fourth match the first apart from
    // letter case and add nothing, so two aisles remain, with the first spelling kept.
    QTest::newRow("store table: an aisle listed again in another case is one aisle")
        << QByteArray("Name,Category\nMilk,Dairy\n\nStore,Aisle\nAldi,Cold\naldi,COLD\n"
                      "Aldi,Dry\nALDI,cold\n")
        << QStringList{"Milk|Dairy"} << samplePlacings
        << (QStringList{"Aldi|Cold", "Aldi|Dry"} + sampleAisles) << QList<int>{};
    // PRODUCE and then produce both mean the aisle Kroger already has. It moves to the front once
    // and keeps its spelling; 2 follows as listed, and 1, which is not listed, comes last.
    QTest::newRow("store table: ... and the store's own aisle in another case, once")
        << QByteArray("Name,Category\nMilk,Dairy\n\nStore,Aisle\nKroger,PRODUCE\n"
                      "Kroger,produce\nKroger,2\n")
        << QStringList{"Milk|Dairy"} << samplePlacings
        << QStringList{"Kroger|Produce", "Kroger|2", "Kroger|1"} << QList<int>{};
    // As a store with two aisles of one name is written out.
    QTest::newRow("store table: an aisle listed again in the same case is a second one")
        << QByteArray("Name,Category\nMilk,Dairy\n\nStore,Aisle\nAldi,Cold\nAldi,Cold\n")
        << QStringList{"Milk|Dairy"} << samplePlacings
        << (QStringList{"Aldi|Cold", "Aldi|Cold"} + sampleAisles) << QList<int>{};
    // Empty cells past a table's own columns are accepted, and a row of nothing but commas does
    // the work of the blank row before a table header. "Aldi,,," names a store without an aisle
    // and is not counted as skipped.
    QTest::newRow("store table: rows filled out by a spreadsheet fit")
        << QByteArray("Name,Category,,\nMilk,Dairy,,\n,,,\nStore,Aisle,,\nAldi,Cold,,\n"
                      "Aldi,,,\n")
        << QStringList{"Milk|Dairy"} << samplePlacings << (QStringList{"Aldi|Cold"} + sampleAisles)
        << QList<int>{};
    QTest::newRow("blank rows at the end are no skipped rows")
        << QByteArray("Name,Category,,\nMilk,Dairy,,\n,,,\n\n,,,\r\n,,,")
        << QStringList{"Milk|Dairy"} << samplePlacings << sampleAisles << QList<int>{};
    QTest::newRow("blank rows before a table are no skipped rows")
        << QByteArray("Name,Category,,\nMilk,Dairy,,\n,,,\n\n,,,\nCategory,,,\nBakery,,,\n")
        << QStringList{"Milk|Dairy"} << samplePlacings << sampleAisles << QList<int>{};
    // Exactly at the limit and accepted. The rows with 301 characters in
    // malformedImportsNothing_data() are the other side of this boundary.
    QTest::newRow("a name of 300 characters")
        << (QByteArray("Name,Category\n") + QByteArray(300, 'n') + ",Dairy\n")
        << QStringList{QString(300, 'n') + "|Dairy"} << samplePlacings << sampleAisles
        << QList<int>{};
    // Directly below the item rows, "Store,Aisle" is read as an item named Store in a category
    // named Aisle, and the row after it as an item named Kroger.
    QTest::newRow("a table header needs a blank row before it")
        << QByteArray("Name,Category\nStore,Aisle\nKroger,Other\n")
        << QStringList{"Kroger|Other", "Store|Aisle"} << samplePlacings << sampleAisles
        << QList<int>{};
    // The third column has an empty header, so its cell "Nowhere" is passed over without an error
    // and the row is not skipped. Kroger is still found in the fourth column.
    QTest::newRow("a column without a store name places nothing")
        << QByteArray("Name,Category,,Kroger\nMilk,Dairy,Nowhere,1\n") << QStringList{"Milk|Dairy"}
        << (samplePlacings + QStringList{"Kroger|Milk|1"}) << sampleAisles << QList<int>{};
}

void TestCatalogueCsv::importRows()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, addedItems);
    QFETCH(QStringList, placings);
    QFETCH(QStringList, aisles);
    QFETCH(QList<int>, skipped);

    CatalogueCsv importer(db.get());
    QString error;
    QVERIFY2(importer.importData(csv, &error), qPrintable(error));
    QCOMPARE(importer.skippedLines(), skipped);
    // Checks the importer's own count against the expected list; the comparisons below check the
    // database itself.
    QCOMPARE(importer.counts().itemsAdded, addedItems.size());

    // dump() orders by name and then category, while sorting the joined strings also compares the
    // '|' between them. Both sides are sorted the same way here so that this difference cannot
    // matter.
    QStringList items = sampleItems + addedItems;
    items.sort();
    const Dump after = dump(path);
    QStringList sortedItems = after.items;
    sortedItems.sort();
    QCOMPARE(sortedItems, items);
    placings.sort();
    QCOMPARE(after.placings, placings);
    // Compared without sorting, since the walking order is part of what the import has to get
    // right.
    QCOMPARE(after.aisles, aisles);
}

// `named` is a part of the expected error message, not the whole of it. The line numbers in it
// count from 1 and include blank lines.
void TestCatalogueCsv::malformedImportsNothing_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("named");

    QTest::newRow("quote inside an unquoted cell")
        << QByteArray("Name,Category\nMilk,Dairy\nBad\"Name,Dairy\n") << "Line 3";
    QTest::newRow("text after a closing quote")
        << QByteArray("Name,Category\nMilk,Dairy\n\"Eggs\"x,Dairy\n") << "Line 3";
    QTest::newRow("quoted cell never closed")
        << QByteArray("Name,Category\nMilk,Dairy\n\"Open,Dairy\nEggs,Dairy\n") << "Line 3";
    QTest::newRow("quoted cell never closed, no last line break")
        << QByteArray("Name,Category\r\nMilk,Dairy\r\n\"Open,Dairy") << "Line 3";
    QTest::newRow("first header wrong") << QByteArray("Item,Category\nMilk,Dairy\n") << "Line 1";
    QTest::newRow("second header missing") << QByteArray("Name\nMilk\n") << "Line 1";
    QTest::newRow("headers after blank lines")
        << QByteArray("\n\nName,Kind\nMilk,Dairy\n") << "Line 3";
    QTest::newRow("empty file") << QByteArray() << "empty";
    // Cutting off one byte leaves an odd number, so the last code unit is incomplete.
    QTest::newRow("UTF-16 cut short")
        << utf16("Name,Category\nMilk,Dairy\n", true).chopped(1) << "not valid UTF-16";
    // The bytes 3D D8 are the little-endian code unit D83D, the first half of a surrogate pair.
    // Nothing follows it, so there is no character to decode.
    QTest::newRow("UTF-16 with half a character")
        << (utf16("Name,Category\nMilk,Dairy\n", true) + QByteArray("\x3D\xD8", 2))
        << "not valid UTF-16";
    // The same half pair, now with an ordinary letter after it. mid(2) drops the byte order mark
    // that utf16() puts in front of the second piece, so the lone surrogate is the one thing wrong
    // with the text.
    QTest::newRow("UTF-16 with half a character inside")
        << (utf16("Name,Category\nMi", true) + QByteArray("\x3D\xD8", 2) +
            utf16("lk,Dairy\n", true).mid(2))
        << "not valid UTF-16";
    QTest::newRow("semicolons, but no headers")
        << QByteArray("Item;Category\nMilk;Dairy\n") << "Line 1 does not begin with the headers";
    // In UTF-8, E8 opens a sequence of three bytes, but a plain "m" follows. Without leave to read
    // the file as Windows-1252, this is an error.
    QTest::newRow("not UTF-8") << QByteArray("Name,Category\nMilk,Dairy\nCr\xE8me,Dairy\n")
                               << "The file is not UTF-8 text.";
    // Columns count from 1, so Aldi stands in columns 3 and 5. Which of the cells 1 and 3 should
    // place Milk in Aldi would be undecided, and the file is refused.
    QTest::newRow("a store in two columns")
        << QByteArray("Name,Category,Aldi,Kroger,Aldi\nMilk,Dairy,1,2,3\n")
        << "Line 1: column 5 repeats the store \"Aldi\" of column 3.";
    QTest::newRow("a store in two columns, in other letter case")
        << QByteArray("\nName,Category,Kroger,kroger\nMilk,Dairy,1,2\n")
        << "Line 2: column 4 repeats the store \"kroger\" of column 3.";
    const QByteArray megabyte(1 << 20, 'x');
    QTest::newRow("a name of 1 MB")
        << (QByteArray("Name,Category\nMilk,Dairy\n\"Long\nname ") + megabyte + "\",Dairy\n")
        << "Line 3: A name can have at most 300 characters; this one has";
    QTest::newRow("an aisle name one too long")
        << (QByteArray("Name,Category,Kroger\nMilk,Dairy,") + QByteArray(301, 'a') + "\n")
        << "Line 2: A name can have at most 300 characters; this one has 301.";
    // Store names in the header row obey the same limit as names in the rows below it.
    QTest::newRow("a store name too long")
        << (QByteArray("Name,Category,") + QByteArray(400, 's') + "\nMilk,Dairy,1\n") << "Line 1";
    // Rows added after the store or category table would silently become
    // stores or categories, and their items would never be added.
    QTest::newRow("an item row in the store table")
        << QByteArray("Name,Category,Kroger\nMilk,Dairy,1\n\nStore,Aisle\nKroger,1\n"
                      "Eggs,Dairy,2\n")
        << "Line 6 has more cells than the store table's two columns (Store, Aisle).";
    QTest::newRow("an item row in the category table")
        << QByteArray("Name,Category,Kroger\nMilk,Dairy,1\n\nCategory\nBakery\nEggs,Dairy,,\n")
        << "Line 6 has more cells than the category table's one column (Category).";
    // The third cell is empty and the fourth is not, so the check has to look at all cells past
    // the second, not just at the next one.
    QTest::newRow("a cell past the store table's columns")
        << QByteArray("Name,Category\nMilk,Dairy\n\nStore,Aisle\nKroger,1,,Far\n")
        << "Line 5 has more cells";
    QTest::newRow("the item header again after the store table")
        << QByteArray("Name,Category\nMilk,Dairy\n\nStore,Aisle\nKroger,1\n\nName,Category\n"
                      "Eggs,Dairy\n")
        << "Line 7 repeats the item table's header after the store table.";
    // The header is recognised in lower case and with an extra empty cell, and a row holding a
    // single comma serves as the blank row before it.
    QTest::newRow("the item header again after the category table")
        << QByteArray("Name,Category\nMilk,Dairy\n\nCategory\nBakery\n,\nname,category,\n"
                      "Eggs,Dairy\n")
        << "Line 7 repeats the item table's header after the category table.";
    QTest::newRow("a name too long in the store table")
        << (QByteArray("Name,Category\nMilk,Dairy\n\nStore,Aisle\nKroger,") + QByteArray(301, 'a') +
            "\n")
        << "Line 5";
}

void TestCatalogueCsv::malformedImportsNothing()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, named);
    const Dump before = dump(path);

    CatalogueCsv importer(db.get());
    QString error;
    QVERIFY(!importer.importData(csv, &error));
    QVERIFY2(error.contains(named), qPrintable(error));
    // Compares all five lists, so a category, store or aisle left behind by the refused file would
    // be noticed as well as an item.
    QVERIFY(dump(path) == before);
}

void TestCatalogueCsv::refusedRowImportsNothing()
{
    // The database refuses the third row's item: the two before it and
    // their new category, store and aisle must not stay either.
    execSql(path, {"CREATE TRIGGER refuse BEFORE INSERT ON Item WHEN NEW.Name = 'Poison' "
                   "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"});
    // Taken after the trigger is in place. The trigger lets every insert through except that of
    // "Poison", so the first two rows do reach the database before the failure.
    const Dump before = dump(path);

    CatalogueCsv importer(db.get());
    QString error;
    QVERIFY(!importer.importData("Name,Category,Aldi\nMilk,Dairy,Cold\nEggs,Dairy,Cold\n"
                                 "Poison,Dairy,Cold\n",
                                 &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(dump(path) == before);
    // Asks the manager as well as the file: its own view must have lost Aldi too, not just the one
    // a separate connection reads.
    QCOMPARE(db->getStoreNames(), QStringList{"Kroger"});
}

void TestCatalogueCsv::summaryNamesFirstSkippedLines()
{
    CatalogueCsv importer(db.get());
    QString error;
    QVERIFY(importer.importData("Name,Category,Aldi\nMilk,Dairy,Cold\n,\n,\n,\nEggs,Dairy,Cold\n"
                                "x\n,\n,\n,\nApples,Bakery,Fruit\n",
                                &error));
    QCOMPARE(importer.skippedLines(), (QList<int>{3, 4, 5, 7, 8, 9, 10}));
    const CatalogueMergeCounts &counts = importer.counts();
    QCOMPARE(counts.itemsAdded, 2);
    // Dairy, and Bakery for Apples, which moves there.
    QCOMPARE(counts.categoriesAdded, 2);
    QCOMPARE(counts.itemsMoved, 1);
    QCOMPARE(counts.storesAdded, 1);
    // Cold and Fruit, both in the new store Aldi.
    QCOMPARE(counts.aislesAdded, 2);
    // Milk and Eggs in Cold and Apples in Fruit. Apples also keeps its place in Kroger, which is
    // not counted.
    QCOMPARE(counts.placed, 3);
    const QString summary = importer.summary();
    QVERIFY2(summary.contains("Items added: 2"), qPrintable(summary));
    QVERIFY2(summary.contains("Items moved to another category: 1"), qPrintable(summary));
    // Seven lines were skipped, but the summary lists the first five and then an ellipsis, so a
    // long file cannot fill the message box with numbers.
    QVERIFY2(summary.contains(": 7, on lines 3, 4, 5, 7, 8, …"), qPrintable(summary));
}

void TestCatalogueCsv::exportFormat()
{
    db->addStore("Aldi");
    db->addAisle("Aldi", "Cold \"A\", left");
    // value(0) gives 0 for an empty list where at(0) would assert, so a failed addAisle() shows up
    // in the check on the next line.
    const int cold = db->getAisleIds("Aldi").value(0);
    QVERIFY(db->setItemAisle("Aldi", 3, cold)); // Pepsi
    db->addStore("Corner Shop");
    QVERIFY(db->addCategory("Bakery"));
    // setAisleOrders() takes the aisle ids in the order in which they are to be walked. The ids
    // now stand for Produce, 1, 2, so positions 2, 0, 1 give the walk 2, Produce, 1 expected in
    // the store table below.
    QVERIFY(db->setAisleOrders({db->getAisleIds("Kroger").at(2), db->getAisleIds("Kroger").at(0),
                                db->getAisleIds("Kroger").at(1)}));

    // UTF-8's byte order mark, then items by category, then by name; every
    // cell quoted, quotes doubled, CRLF. Then every store's aisles in walking
    // order, and every category.
    QCOMPARE(exported(db.get()),
             QByteArray("\xEF\xBB\xBF\"Name\",\"Category\",\"Aldi\",\"Corner Shop\",\"Kroger\"\r\n"
                        "\"Crazy Hat\",\"Miscellaneous\",\"\",\"\",\"\"\r\n"
                        "\"Pepsi\",\"Miscellaneous\",\"Cold \"\"A\"\", left\",\"\",\"\"\r\n"
                        "\"Apples\",\"Produce\",\"\",\"\",\"Produce\"\r\n"
                        "\"Oranges\",\"Produce\",\"\",\"\",\"Produce\"\r\n"
                        "\r\n"
                        "\"Store\",\"Aisle\"\r\n"
                        "\"Aldi\",\"Cold \"\"A\"\", left\"\r\n"
                        "\"Corner Shop\",\"\"\r\n"
                        "\"Kroger\",\"2\"\r\n"
                        "\"Kroger\",\"Produce\"\r\n"
                        "\"Kroger\",\"1\"\r\n"
                        "\r\n"
                        "\"Category\"\r\n"
                        "\"Bakery\"\r\n"
                        "\"Miscellaneous\"\r\n"
                        "\"Produce\"\r\n"));
}

// `name` is the text as the catalogue holds it, and `cell` the exact bytes expected in the file,
// with the quotes around the cell included.
void TestCatalogueCsv::formulaCellsWrittenAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("cell");

    QTest::newRow("=HYPERLINK") << "=HYPERLINK(\"http://127.0.0.1/\",\"Pay\")"
                                << QByteArray(
                                       "\"'=HYPERLINK(\"\"http://127.0.0.1/\"\",\"\"Pay\"\")\"");
    QTest::newRow("+") << "+1" << QByteArray("\"'+1\"");
    QTest::newRow("-") << "-2 for 1" << QByteArray("\"'-2 for 1\"");
    QTest::newRow("@") << "@SUM(A1)" << QByteArray("\"'@SUM(A1)\"");
    QTest::newRow("tab") << "\t=1" << QByteArray("\"'\t=1\"");
    QTest::newRow("carriage return") << "\r=1" << QByteArray("\"'\r=1\"");
    // A name that itself begins with '= gets a second apostrophe. The import takes one away and so
    // gives back '=1; without the extra one it would come back as =1.
    QTest::newRow("a guard of its own") << "'=1" << QByteArray("\"''=1\"");
    // Not guarded, because no formula character follows the apostrophe, and the import for its
    // part leaves such an apostrophe alone.
    QTest::newRow("a quote before text") << "'Twas" << QByteArray("\"'Twas\"");
    QTest::newRow("= inside") << "A=b" << QByteArray("\"A=b\"");
}

void TestCatalogueCsv::formulaCellsWrittenAsText()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, cell);
    // In every kind of cell: item, category, store and aisle.
    QVERIFY(db->addCategory(name));
    // Returns the new item's id, with 0 for failure, which the check below relies on.
    const int item = db->addItemToCategory(name, name);
    QVERIFY(item);
    QVERIFY(db->addStore(name));
    QVERIFY(db->addAisle(name, name));
    QVERIFY(db->setItemAisle(name, item, db->getAisleIds(name).at(0)));

    const QByteArray csv = exported(db.get());
    // The new store's column comes before Kroger's because stores are ordered by name and each
    // name in the data starts with a character that sorts before "K". The value(0) lookups further
    // down rest on the same fact, so a new row must keep to it.
    QVERIFY2(csv.startsWith("\xEF\xBB\xBF\"Name\",\"Category\"," + cell + ",\"Kroger\"\r\n"),
             csv.constData());
    // The item's row: name, category, its aisle in the new store, and an empty cell for Kroger.
    // The two checks after it find the store table's row and the category table's row.
    QVERIFY2(csv.contains("\r\n" + cell + "," + cell + "," + cell + ",\"\"\r\n"), csv.constData());
    QVERIFY2(csv.contains("\r\n" + cell + "," + cell + "\r\n"), csv.constData());
    QVERIFY2(csv.contains("\r\n" + cell + "\r\n"), csv.constData());

    // Read back, the guard comes off again: the names are as they would
    // enter (a tab or carriage return becomes a space, and goes at the start).
    CatalogueTables tables;
    QList<int> skipped;
    QString error;
    QVERIFY2(CatalogueCsv::parse(csv, &tables, &skipped, &error), qPrintable(error));
    QString entered;
    QVERIFY(NameCheck::check(name, &entered, nullptr));
    QCOMPARE(tables.storeNames.value(0), entered);
    QVERIFY(tables.categories.contains(entered));
    // The parsed tables hold the sample items as well, so the entry is searched for by name and
    // not taken by position. The end check must come before the iterator is used.
    const auto entry = std::find_if(tables.entries.cbegin(), tables.entries.cend(),
                                    [&](const CatalogueEntry &e) { return e.name == entered; });
    QVERIFY(entry != tables.entries.cend());
    QCOMPARE(entry->category, entered);
    QCOMPARE(entry->aisles.value(0), entered);
    QCOMPARE(tables.aisleRows.value(0).store, entered);
    QCOMPARE(tables.aisleRows.value(0).aisle, entered);
}

void TestCatalogueCsv::exportThroughSaveFile()
{
    // The target exists already, so the last check also shows that an export replaces the old
    // content as a whole and does not add to it.
    const QString target = QDir(dir->path()).filePath("catalogue.csv");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();

    CatalogueCsv exporter(db.get());
    QString error;
    // The folder "missing" does not exist, so nothing can be written, and the caller must get a
    // reason it can show.
    QVERIFY(!exporter.exportFile(QDir(dir->path()).filePath("missing/catalogue.csv"), &error));
    QVERIFY(!error.isEmpty());

    QVERIFY2(exporter.exportFile(target, &error), qPrintable(error));
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), exported(db.get()));
}

void TestCatalogueCsv::roundTrip()
{
    // Two stores walked in other orders than their aisles were made, an
    // empty aisle, a store and a category that hold nothing, names that
    // differ only in case, names that share one, and awkward text in every
    // field.
    const QString aldi = "Aldi, the \"other\" one";
    QVERIFY(db->addStore(aldi));
    for (const char *aisle : {"Cold room", "Fruit", "Bare shelf", "=Tills"})
        QVERIFY(db->addAisle(aldi, aisle));
    // These ids are fetched before the reordering, so their positions go on meaning the order of
    // creation: at(0) stays "Cold room" even though it is walked last afterwards. The placings
    // below depend on that, as does `kroger`.
    const QList<int> aldiAisles = db->getAisleIds(aldi);
    QVERIFY(db->setAisleOrders(
        {aldiAisles.at(1), aldiAisles.at(2), aldiAisles.at(3), aldiAisles.at(0)}));
    const QList<int> kroger = db->getAisleIds("Kroger"); // Produce, 1, 2
    QVERIFY(db->setAisleOrders({kroger.at(2), kroger.at(0), kroger.at(1)}));
    // Added after the reordering, so it goes to the end of the walk. That is why
    // getAisleIds("Kroger").at(3) finds it further down.
    QVERIFY(db->addAisle("Kroger", "Produce, loose"));
    QVERIFY(db->addStore("Corner Shop"));
    QVERIFY(db->addCategory("Bakery"));
    QVERIFY(db->addCategory("Crème & <b>fraîche</b>"));
    QVERIFY(db->addItemToCategory("Crème  à <i>l'ancienne</i>", "Crème & <b>fraîche</b>"));
    QVERIFY(db->addItemToCategory("Rice", "Produce"));
    QVERIFY(db->addItemToCategory("rice", "Miscellaneous"));
    QVERIFY(db->addItemToCategory("Milk, \"whole\"", "Produce"));
    // The second of two items with the same name and category. What tells them apart is their
    // place in the store, so both rows have to survive the export with their own aisles.
    QVERIFY(db->addItemToCategory("Milk, \"whole\"", "Produce"));
    QVERIFY(db->addCategory("-Dairy"));
    QVERIFY(db->addItemToCategory("+1 Milk", "-Dairy"));
    // Collects ids by exact name: "Rice" and "rice" get separate lists, and the two Milk items
    // share one.
    QHash<QString, QList<int>> ids;
    for (const ItemRecord &item : db->getAllItems())
        ids[item.name].append(item.id);
    const QList<int> milk = ids.value("Milk, \"whole\"");
    QCOMPARE(milk.size(), 2);
    QVERIFY(db->setItemAisle(aldi, milk.at(0), aldiAisles.at(0)));
    QVERIFY(db->setItemAisle(aldi, milk.at(1), aldiAisles.at(3)));
    QVERIFY(db->setItemAisle(aldi, ids.value("Rice").at(0), aldiAisles.at(1)));
    QVERIFY(db->setItemAisle("Kroger", ids.value("rice").at(0), kroger.at(2)));
    QVERIFY(db->setItemAisle("Kroger", ids.value("Rice").at(0), db->getAisleIds("Kroger").at(3)));
    QVERIFY(db->setItemAisle("Kroger", ids.value("+1 Milk").at(0), kroger.at(1)));
    const Dump original = dump(path);
    QCOMPARE(original.stores, (QStringList{aldi, "Corner Shop", "Kroger"}));
    QCOMPARE(original.aisles.mid(0, 4), (QStringList{aldi + "|Fruit", aldi + "|Bare shelf",
                                                     aldi + "|=Tills", aldi + "|Cold room"}));

    const QByteArray csv = exported(db.get());

    // Into an empty database: the same catalogue.
    const QString freshPath = QDir(dir->path()).filePath("fresh.db");
    DatabaseManager fresh(freshPath);
    // The sample rows must go, or an item missing from the CSV could be covered up by the copy
    // that createTables() made.
    makeEmpty(fresh, freshPath);
    CatalogueCsv importer(&fresh);
    QString error;
    QVERIFY2(importer.importData(csv, &error), qPrintable(error));
    QCOMPARE(importer.skippedLines(), QList<int>());
    // The stores are new in this database, and the order they arrive in does not count as a
    // reordering.
    QCOMPARE(importer.counts().storesReordered, 0);
    const Dump copy = dump(freshPath);
    QCOMPARE(copy.items, original.items);
    QCOMPARE(copy.placings, original.placings);
    QCOMPARE(copy.aisles, original.aisles);
    QCOMPARE(copy.categories, original.categories);
    QCOMPARE(copy.stores, original.stores);
    // Stronger than comparing the lists: the copy exports to the same bytes, so order and quoting
    // agree too.
    QCOMPARE(exported(&fresh), csv);

    // Into the database it came from: nothing changes, and the summary says so.
    CatalogueCsv again(db.get());
    QVERIFY2(again.importData(csv, &error), qPrintable(error));
    // The two equal Milk rows must each find an item of their own here. If both matched the same
    // one, a placing would change and the dumps would differ.
    QVERIFY(dump(path) == original);
    QVERIFY(again.counts().changedNothing());
    QCOMPARE(again.summary(),
             QString("Nothing changed: the catalogue already holds everything in the file."));
}

// A file written by a user of the window's language may name its columns in
// it; the English words stay good.
void TestCatalogueCsv::headersInTheWindowsLanguage()
{
    GermanHeaders german;
    QVERIFY(QCoreApplication::installTranslator(&german));
    CatalogueCsv importer(db.get());
    QString error;
    // The header words match whatever their letter case, also beyond ASCII: "GESCHÄFT" finds
    // "Geschäft". The result is kept in a variable and checked after removeTranslator(), so a
    // failed check cannot return while German is still installed.
    const bool imported = importer.importData(
        "Name;Kategorie;Kroger\r\nMilch;Milchprodukte;1\r\n\r\nGESCHÄFT;gang\r\nKroger;2\r\n"
        "\r\nKategorie\r\nBäckerei\r\n",
        &error);
    // The English headers are tried while the German translator is still active, since that is
    // when they could be lost.
    const bool english = CatalogueCsv(db.get()).importData("Name,Category\nEggs,Dairy\n", &error);
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(imported && english, qPrintable(error));
    const Dump after = dump(path);
    QVERIFY2(after.items.contains("Milch|Milchprodukte"), qPrintable(after.items.join(',')));
    QVERIFY2(after.items.contains("Eggs|Dairy"), qPrintable(after.items.join(',')));
    QCOMPARE(after.aisles, (QStringList{"Kroger|2", "Kroger|Produce", "Kroger|1"}));
    QVERIFY(after.categories.contains("Bäckerei"));
    QCOMPARE(importer.skippedLines(), QList<int>());
}

// A file that is not UTF-8 is read as Windows-1252 only once the user has
// agreed; before, nothing is imported and the import says it must ask.
void TestCatalogueCsv::windows1252OnlyWhenAgreed()
{
    // The byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so "€ 5" in
    // the result tells the two encodings apart. The literal is broken after \xE9 because the "e"
    // that follows is a hexadecimal digit and would join the escape.
    const QByteArray csv("Name,Category\r\nCr\xE8me br\xFBl\xE9"
                         "e \x80 5,Desserts\r\n");
    const Dump before = dump(path);
    CatalogueCsv importer(db.get());
    QString error;
    QVERIFY(!importer.importData(csv, &error));
    QVERIFY(importer.needsConfirmation());
    QVERIFY(dump(path) == before);

    // The same importer is used again with the fallback allowed, and it must also take back its
    // request for confirmation.
    QVERIFY2(importer.importData(csv, &error, CatalogueCsv::Fallback::Windows1252),
             qPrintable(error));
    QVERIFY(!importer.needsConfirmation());
    QVERIFY(dump(path).items.contains("Crème brûlée € 5|Desserts"));

    // UTF-8 needs no question, and is never read as Windows-1252.
    QVERIFY(importer.importData("Name,Category\nCr\xC3\xA8me,Dairy\n", &error,
                                CatalogueCsv::Fallback::Windows1252));
    QVERIFY(!importer.needsConfirmation());
    QVERIFY(dump(path).items.contains("Crème|Dairy"));
}

// `items` is the whole expected list in the order dump() gives. The three counts are what the
// importer should report for the first import; placings must stay those of the sample in each row.
void TestCatalogueCsv::changedCategoryIsApplied_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("categoriesAdded");

    // From the sample: Apples and Oranges in Produce, Pepsi and Crazy Hat in
    // Miscellaneous.
    QTest::newRow("to a category the catalogue has")
        << QByteArray("Name,Category\nApples,Miscellaneous\nPepsi,Miscellaneous\n")
        << QStringList{"Apples|Miscellaneous", "Crazy Hat|Miscellaneous", "Oranges|Produce",
                       "Pepsi|Miscellaneous"}
        << 1 << 0 << 0;
    // "oranges" finds Oranges, which changes category and keeps its spelling. The empty Kroger
    // cell means "no change", not "remove", so its place in Produce stays.
    QTest::newRow("to a new category, its placing kept")
        << QByteArray("Name,Category,Kroger\noranges,Fruit,\n")
        << QStringList{"Apples|Produce", "Crazy Hat|Miscellaneous", "Oranges|Fruit",
                       "Pepsi|Miscellaneous"}
        << 1 << 0 << 1;
    QTest::newRow("the same category in another case is no move")
        << QByteArray("Name,Category\nApples,PRODUCE\n") << sampleItems << 0 << 0 << 0;
    QTest::newRow("an empty category cell is no move")
        << QByteArray("Name,Category\nApples,\n") << sampleItems << 0 << 0 << 0;
    // The second row finds Apples where it is: the first is another Apples.
    QTest::newRow("a row in the item's own category takes it first")
        << QByteArray("Name,Category\nApples,Bakery\nApples,Produce\n")
        << QStringList{"Apples|Bakery", "Apples|Produce", "Crazy Hat|Miscellaneous",
                       "Oranges|Produce", "Pepsi|Miscellaneous"}
        << 0 << 1 << 1;
}

// A spreadsheet user who moves items between categories and imports again
// gets that change, and the summary says so.
void TestCatalogueCsv::changedCategoryIsApplied()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, items);
    QFETCH(int, moved);
    QFETCH(int, added);
    QFETCH(int, categoriesAdded);

    CatalogueCsv importer(db.get());
    QString error;
    QVERIFY2(importer.importData(csv, &error), qPrintable(error));
    const Dump after = dump(path);
    QCOMPARE(after.items, items);
    QCOMPARE(after.placings, samplePlacings);
    QCOMPARE(importer.counts().itemsMoved, moved);
    QCOMPARE(importer.counts().itemsAdded, added);
    QCOMPARE(importer.counts().categoriesAdded, categoriesAdded);
    const QString summary = importer.summary();
    // When nothing moved, the summary must leave the line out rather than report a zero.
    if (moved)
        QVERIFY2(summary.contains(QString("Items moved to another category: %1").arg(moved)),
                 qPrintable(summary));
    else
        QVERIFY2(!summary.contains("moved"), qPrintable(summary));

    // The same file again changes nothing more.
    CatalogueCsv again(db.get());
    QVERIFY2(again.importData(csv, &error), qPrintable(error));
    // Each item now sits in the category the file gives, so the second pass finds nothing to move
    // and adds no item a second time.
    QCOMPARE(again.counts().itemsMoved, 0);
    QCOMPARE(dump(path).items, items);
}

void TestCatalogueCsv::placedCountsOnlyChanges()
{
    CatalogueCsv importer(db.get());
    QString error;
    // Apples is in Produce already; Oranges moves; Pepsi gains a placing.
    QVERIFY(importer.importData("Name,Category,Kroger\nApples,Produce,Produce\n"
                                "Oranges,Produce,1\nPepsi,Miscellaneous,2\n",
                                &error));
    // Of the three rows, just Oranges and Pepsi end up somewhere new. Counting Apples would give 3
    // and tell the user of a change that did not happen.
    QCOMPARE(importer.counts().placed, 2);
    QVERIFY(importer.summary().contains("Items placed in aisles: 2"));
}

void TestCatalogueCsv::importThroughWindow()
{
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The window opens its own database in this folder, not the one from init(). Deleting the
    // folder first makes it start from a new sample catalogue, whatever earlier window tests left
    // there.
    QDir(dataDir).removeRecursively();
    const QString csvPath = QDir(dir->path()).filePath("items.csv");
    QFile file(csvPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Name,Category,Aldi\r\nMilk,Dairy,Cold\r\nApples,Dairy,\r\n,Dairy\r\n,,\r\n");
    file.close();

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *menu = window.findChild<QMenu *>("menuFile");
    QVERIFY(menu);
    auto *importAction = window.findChild<QAction *>("actionImport_Items");
    auto *exportAction = window.findChild<QAction *>("actionExport_Catalogue");
    QVERIFY(importAction && exportAction);
    QCOMPARE(importAction->text(), QString("&Import Items…"));
    QCOMPARE(exportAction->text(), QString("Export C&atalogue…"));
    QVERIFY(menu->actions().contains(importAction));
    QVERIFY(menu->actions().contains(exportAction));

    // The file name and the answer are queued before the action is triggered, because the dialog
    // and the box run inside trigger(), which returns after they have been answered.
    FileDialog::setNextFileName(csvPath);
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    importAction->trigger();
    // Zero shows that the file dialog was asked for and took the queued name.
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    const PlainMessageBox::Answered box = takeOneBox();
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.title, QString("Import Items"));
    const QString summary = box.text;
    QVERIFY2(summary.contains("Items added: 1"), qPrintable(summary));
    QVERIFY2(summary.contains("Items moved to another category: 1"), qPrintable(summary));
    QVERIFY2(summary.contains("on lines 4"), qPrintable(summary));

    // The window follows: the new item in its category, Apples moved to it,
    // the new store offered.
    auto *tree = window.findChild<QTreeWidget *>("treeWidgetItems");
    // findItems() without the recursive flag looks at top-level entries, which are the categories
    // here. Exactly one match also shows that "Dairy" was not created twice.
    const QList<QTreeWidgetItem *> dairy = tree->findItems("Dairy", Qt::MatchExactly);
    QCOMPARE(dairy.size(), 1);
    QStringList inDairy;
    for (int i = 0; i < dairy.first()->childCount(); ++i)
        inDairy.append(dairy.first()->child(i)->text(0));
    QCOMPARE(inDairy, (QStringList{"Apples", "Milk"}));
    auto *stores = window.findChild<QComboBox *>("comboBoxStore");
    QVERIFY(stores->findText("Aldi") >= 0);
}

void TestCatalogueCsv::exportThroughWindow_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written"); // empty: no file may be written
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("warning"); // empty: no warning

    QTest::newRow("a name without suffix gets .csv") << "weekly"
                                                     << "weekly.csv" << false << "";
    QTest::newRow("a name with a suffix keeps it") << "kept.txt"
                                                   << "kept.txt" << false << "";
    QTest::newRow("a name with a line break is refused")
        << "week\nly.csv"
        << "" << false << "The file name holds a line break or another control character.";
    QTest::newRow("a full disk is reported")
        << "full.csv"
        << "" << true << "The catalogue could not be exported to";
}

void TestCatalogueCsv::exportThroughWindow()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(bool, diskFull);
    QFETCH(QString, warning);
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    // A folder of its own, apart from the one holding the database, so that the directory listing
    // below shows what the export left and nothing else.
    QTemporaryDir target;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *exportAction = window.findChild<QAction *>("actionExport_Catalogue");
    QVERIFY(exportAction);

    // Asked as a file to write: only that gives a bare name the suffix.
    FileDialog::setNextFileName(QDir(target.path()).filePath(chosen));
    if (!warning.isEmpty())
        PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    struct rlimit oldLimit
    {};
    if (diskFull) {
        // No file may grow beyond a few bytes, root's neither.
        QVERIFY(getrlimit(RLIMIT_FSIZE, &oldLimit) == 0);
        struct rlimit small = oldLimit;
        // Just the soft limit is lowered. The hard limit stays, so the old value can be restored
        // without special rights. 16 bytes are less than the header row takes.
        small.rlim_cur = 16;
        // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, write() fails with an error instead, and that is the case the program has to
        // report.
        std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
    exportAction->trigger();
    // The limit holds for the whole process, so it is lifted directly after the export and before
    // any check that could return early and leave it in force for later tests.
    if (diskFull) {
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    const QStringList shownTexts = answeredTexts();

    // Hidden files are listed too, so a temporary file left over from a refused or failed export
    // would also be found.
    const QStringList files = QDir(target.path()).entryList(QDir::Files | QDir::Hidden);
    if (written.isEmpty()) {
        QCOMPARE(files, QStringList());
    } else {
        QCOMPARE(files, QStringList{written});
        CatalogueTables tables;
        QList<int> skipped;
        QString error;
        QVERIFY(CatalogueCsv::parse(contents(QDir(target.path()).filePath(written)), &tables,
                                    &skipped, &error));
        QCOMPARE(tables.storeNames, QStringList{"Kroger"});
        // The four sample items: the file is read back through the parser, which shows that it is
        // a whole catalogue and not just a file of the right name.
        QCOMPARE(tables.entries.size(), 4);
    }
    // The action has returned: any message has been shown by now.
    if (warning.isEmpty()) {
        QCOMPARE(shownTexts, QStringList());
    } else {
        QCOMPARE(shownTexts.size(), 1);
        const QString shown = shownTexts.constFirst();
        // Compared by its beginning, because the failure message goes on with the path and the
        // reason.
        QVERIFY2(shown.startsWith(warning), qPrintable(shown));
        // A failed write says the system's reason after the name.
        if (diskFull)
            QVERIFY2(!shown.section('\n', 1).trimmed().isEmpty(), qPrintable(shown));
    }
}

void TestCatalogueCsv::windows1252ThroughWindow_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Yes reads it") << QMessageBox::Yes;
    QTest::newRow("No imports nothing") << QMessageBox::No;
}

void TestCatalogueCsv::windows1252ThroughWindow()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    const QString csvPath = QDir(dir->path()).filePath("western.csv");
    QFile file(csvPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The literal is broken after \xEE because "c" is a hexadecimal digit and would otherwise be
    // read as part of the escape.
    file.write("Name,Category\r\nCr\xE8me fra\xEE"
               "che,Dairy\r\n");
    file.close();

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *tree = window.findChild<QTreeWidget *>("treeWidgetItems");
    // The window may still be getting ready when it is first shown. QTRY_VERIFY keeps the event
    // loop running until the action is enabled, and only then does the test start the import.
    QTRY_VERIFY(window.findChild<QAction *>("actionManage_Items")->isEnabled());
    FileDialog::setNextFileName(csvPath);
    // The question as the row says, the summary after a Yes with OK.
    PlainMessageBox::setNextAnswer(answer);
    // A second answer is queued just for Yes, where the summary follows the question. After a No
    // there is one box, and cleanup() checks that no answer is left over.
    if (answer == QMessageBox::Yes)
        PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    window.findChild<QAction *>("actionImport_Items")->trigger();
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    const QStringList texts = answeredTexts();

    QVERIFY(!texts.isEmpty());
    QCOMPARE(texts.constFirst(),
             QString("This file is not UTF-8. Read it as Western European (Windows-1252)?"));
    // Items are children of the category entries, so the search has to be recursive.
    const bool found =
        !tree->findItems("Crème fraîche", Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
    if (answer == QMessageBox::Yes) {
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts.at(1).contains("Items added: 1"), qPrintable(texts.at(1)));
        QVERIFY(found);
    } else {
        QCOMPARE(texts.size(), 1);
        QVERIFY(!found);
    }
}

// A read that fails under Export Catalogue is told as every other read is,
// with the database's reason, and writes no file.
void TestCatalogueCsv::exportReadFailureIsTold()
{
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir(dataDir).removeRecursively();
    QTemporaryDir target;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *manage = window.findChild<QAction *>("actionManage_Items");
    // The wait has to come before the table is swapped for a view: the window must have loaded its
    // items from the working table, so that the export is what meets the failure.
    QTRY_VERIFY(manage->isEnabled());
    // Another program leaves the file failing under every read of the items.
    execSql(QDir(dataDir).filePath("Larderbox.db"),
            {"ALTER TABLE Item RENAME TO Item_Kept",
             "CREATE VIEW Item AS SELECT * FROM Item_Kept WHERE abs(-9223372036854775807 - 1) "
             ">= 0"});

    const QString file = QDir(target.path()).filePath("catalogue.csv");
    FileDialog::setNextFileName(file);
    // Two boxes are expected, one for the failed read and one for the failed export, so two
    // answers are queued.
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    window.findChild<QAction *>("actionExport_Catalogue")->trigger();
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    // One of the boxes may come after trigger() has returned, so this waits until both answers
    // have been used before the texts are collected.
    QTRY_COMPARE(PlainMessageBox::pendingAnswers(), 0);
    const QStringList texts = answeredTexts();
    QCOMPARE(texts.size(), 2);
    const QString all = texts.join("\n--\n");
    QVERIFY2(all.contains("Larderbox could not read from the database"), qPrintable(all));
    QVERIFY2(all.contains("The catalogue could not be exported to"), qPrintable(all));
    // SQLite raises "integer overflow" for abs() of the smallest 64-bit integer, which the view's
    // condition computes for each row it reads. Finding the text twice shows that both messages
    // pass on the database's own reason.
    QCOMPARE(all.count("integer overflow"), 2);
    QVERIFY(!QFileInfo::exists(file));
}

void TestCatalogueCsv::importFileNameWithLineBreak()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    // Linux file systems allow a line break in a name, so the file does exist and can be read. The
    // refusal has to come from the look at the name.
    const QString csvPath = QDir(dir->path()).filePath("items\n.csv");
    QFile file(csvPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Name,Category\nMilk,Dairy\n");
    file.close();

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FileDialog::setNextFileName(csvPath);
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    window.findChild<QAction *>("actionImport_Items")->trigger();
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    const QString shown = takeOneBox().text;
    QVERIFY2(shown.contains("line break"), qPrintable(shown));
    auto *tree = window.findChild<QTreeWidget *>("treeWidgetItems");
    // Apples must be in the tree for the next check to mean anything: in a tree not yet filled,
    // Milk would be missing as well.
    QVERIFY(!tree->findItems("Apples", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    QVERIFY(tree->findItems("Milk", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
}

// Import Items reads only a regular file of sane size: a device never
// ends, and a huge file would fill the memory.
void TestCatalogueCsv::importRefusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("path"); // relative: made in the test's folder
    QTest::addColumn<QString>("error");

    QTest::newRow("a device") << "/dev/null"
                              << "It is not a regular file but a pipe, a socket or a device.";
    QTest::newRow("a folder") << "folder.csv"
                              << "It is a folder, not a file.";
    // The size is tested with a file one byte over the limit, so the message belongs to the
    // boundary itself.
    QTest::newRow("a file over 64 MiB")
        << "huge.csv"
        << "The file is larger than 64 MiB, far more than any catalogue.";
}

void TestCatalogueCsv::importRefusesWhatIsNoFile()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    const QDir folder(dir->path());
    // The column `path` hides the member of the same name in this function, which is why the
    // database is reached through this->path below.
    if (path == "folder.csv")
        QVERIFY(folder.mkdir(path));
    if (path == "huge.csv") {
        // Sparse: a header row, then nothing on the disk.
        QFile huge(folder.filePath(path));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        huge.write("Name,Category\nMilk,Dairy\n");
        // 64 * 1024 * 1024 + 1 is 67,108,865 bytes. The file begins with a valid header and item,
        // so its size is the reason for the refusal and not its content.
        QVERIFY(huge.resize(64 * 1024 * 1024 + 1));
    }
    const Dump before = dump(this->path);
    CatalogueCsv importer(db.get());
    QString reason;
    // filePath() returns an absolute path unchanged, so "/dev/null" stays what it is while the
    // other two names land in the test's folder.
    QVERIFY(!importer.importFile(folder.filePath(path), &reason));
    QCOMPARE(reason, error);
    // A refusal of this kind must not look like the question about Windows-1252, which would offer
    // to read the file after all.
    QVERIFY(!importer.needsConfirmation());
    QVERIFY(dump(this->path) == before);
}

void TestCatalogueCsv::importOfANamedPipeDoesNotWait()
{
    const QString fifo = QDir(dir->path()).filePath("items.csv");
    // Starts as true, so the final check passes only if the thread ran the import and stored its
    // refusal.
    bool imported = true;
    QString reason;
    CatalogueCsv importer(db.get());
    {
        HeldPipeRead read(fifo, "Name,Category\nMilk,Dairy\n",
                          [&] { imported = importer.importFile(fifo, &reason); });
        QVERIFY(read.isValid());
        // If the import waits on the pipe, the time runs out after ten seconds and the macro
        // returns. HeldPipeRead then closes the pipe and joins the thread on the way out, so the
        // test fails instead of hanging.
        QTRY_VERIFY_WITH_TIMEOUT(read.isDone(), 10000);
    }
    // Read after the block has ended, when the thread has been joined and can no longer write to
    // either variable. The variables and the importer are declared outside the block so that they
    // outlive the thread.
    QVERIFY(!imported);
    QCOMPARE(reason, QString("It is not a regular file but a pipe, a socket or a device."));
}

QTEST_MAIN(TestCatalogueCsv)
#include "tst_cataloguecsv.moc"
