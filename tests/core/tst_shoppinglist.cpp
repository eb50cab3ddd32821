// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/listpage.h"
#include "core/list/pagelink.h"
#include "core/list/shoppinglist.h"
#include "core/storage/databasemanager.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <limits>
#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

// Exercises ShoppingList against a fresh sample database: adding and removing units, saving,
// loading and rendering the page, and reading back the links on that page. Database and list are
// made anew before each test or data row, so tests rely on fixed item ids but not on one another.
// The helpers apply(), writeFile() and render() turn short notations into list operations, files
// and pages. Saving and loading are held against each other: what load accepts, save must write,
// and what save writes, load must accept.
Q_DECLARE_METATYPE(ListEntry)

char *toString(const ListEntry &entry)
{
    // QCOMPARE finds this overload by its argument type and prints a differing entry with it, for
    // example {"Oranges", 2, coupon, 1}. The returned buffer is allocated by QTest::toString() and
    // freed by Qt Test.
    return QTest::toString(QStringLiteral("{\"%1\", %2, %3, %4}")
                               .arg(entry.name)
                               .arg(entry.itemId)
                               .arg(entry.coupon ? "coupon" : "plain")
                               .arg(entry.quantity));
}

using Entries = QList<ListEntry>;

namespace {

// Items of the sample database.
constexpr int Apples = 1;
constexpr int Oranges = 2;
// init() compares the name of this item, so a changed set of samples is noticed there and not as
// puzzling failures in the tests.
constexpr int CrazyHat = 4;

// The frame around the lines is compared character by character, odd spacing included. It opens a
// single cell; columns() adds the second one itself.
const QString TableStart =
    QStringLiteral("<table border = \"0\" width = \"100%\" CELLPADDING=8><tr><td>");
const QString TableEnd = QStringLiteral("</td></tr></table>");

// The eight-line example list: 2 plain Apples, then 1 coupon Oranges.
const QByteArray ExampleFile("1\n0\nApples\n2\n2\n1\nOranges\n1\n");
// What ExampleFile reads as. An entry takes four lines, item id, coupon flag, name and quantity,
// so eight lines make two entries.
const Entries ExampleEntries{{"Apples", 1, false, 2}, {"Oranges", 2, true, 1}};

// Gives the markup of a line without a coupon: plainLine(12, "Apple") links to NO:12 and shows
// Apple(1). The name goes in unescaped, so it must not hold characters that the page escapes.
QString plainLine(int itemId, const QString &name, int quantity = 1)
{
    return QStringLiteral("<li><a href=\"NO:%1\">%2(%3)</a></li>")
        .arg(itemId)
        .arg(name)
        .arg(quantity);
}

} // namespace

class ShoppingListTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addAndRemove_data();
    void addAndRemove();
    void nameIsTakenWhenTheLineIsMade();
    void addHoldsAtTheLargestQuantity();

    void saveWritesTheListFile_data();
    void saveWritesTheListFile();
    void saveFailureKeepsTheOldFile_data();
    void saveFailureKeepsTheOldFile();
    void saveWritesLineBreaksAsSpaces_data();
    void saveWritesLineBreaksAsSpaces();

    void loadAccepts_data();
    void loadAccepts();
    void loadRefuses_data();
    void loadRefuses();
    void loadRefusesUnreadablePaths_data();
    void loadRefusesUnreadablePaths();
    void loadedListsSaveAndReload_data();
    void loadedListsSaveAndReload();
    void saveRefusesAListTooLongToLoad();

    void samplePage();
    void page_data();
    void page();
    void columns_data();
    void columns();
    void pageLinksReadBack();
    void pageLinkReading_data();
    void pageLinkReading();

private:
    void apply(const QStringList &ops);
    QString writeFile(const QString &name, const QByteArray &bytes);
    QString render(QString *today);

    // Each of the three needs the one before it: the database file lies in the folder, and the
    // list works on a borrowed pointer to the database. Being destroyed in reverse order keeps
    // that true even when cleanup() does not run.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_db;
    std::unique_ptr<ShoppingList> m_list;
};

// A fresh sample database, plus items with awkward names (ids 5 to 9), a store
// whose names hold markup, and items in Kroger's Produce whose names differ in
// case (ids 10 to 12).
void ShoppingListTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<DatabaseManager>(m_dir->filePath("test.db"));
    // Creates the tables along with the sample items; the lookup after it confirms that their ids
    // are the ones used here.
    m_db->createTables();
    QCOMPARE(m_db->getItemName(CrazyHat), QStringLiteral("Crazy Hat"));

    // Tests refer to these by number, so the order is fixed: 5 has accents, 6 markup, 7 a colon, 8
    // blanks at both ends, 9 no name. A name inserted here shifts the ids after it.
    const QStringList awkward{
        QStringLiteral("Cr\u00e8me br\u00fbl\u00e9e"), QStringLiteral("Salt & Vinegar <Large>"),
        QStringLiteral("Note: fragile"), QStringLiteral("  padded  "), QString()};
    for (const QString &name : awkward)
        m_db->addItemToCategory(name, QStringLiteral("Miscellaneous"));

    const QString shop = QStringLiteral("Corner <Shop> & Co");
    QVERIFY(m_db->addStore(shop));
    QVERIFY(m_db->addAisle(shop, QStringLiteral("Snacks & <i>Sweets</i>")));
    // Only item 6 has an aisle in this store, so other items on a page for it end up under
    // Unassigned.
    QVERIFY(m_db->setItemAisle(shop, 6, m_db->getAisles(shop).constFirst().id));

    // Added out of alphabetical order as ids 10, 11 and 12, so that a page that merely kept the
    // order of ids would fail.
    for (const char *name : {"Zucchini", "apples", "Apple"}) {
        const int id =
            m_db->addItemToCategory(QString::fromLatin1(name), QStringLiteral("Produce"));
        QVERIFY(m_db->setItemAisle(QStringLiteral("Kroger"), id, 1));
    }
    // Checking the last id is enough to show that the ones before it were given out as expected.
    QCOMPARE(m_db->getItemName(12), QStringLiteral("Apple"));

    m_list = std::make_unique<ShoppingList>(m_db.get());
}

void ShoppingListTest::cleanup()
{
    // The list goes first because it points to the database, and the database before the folder
    // that holds its file.
    m_list.reset();
    m_db.reset();
    m_dir.reset();
}

// Runs list operations written as "+1" (add one unit of item 1), "-2c" (remove
// one coupon unit of item 2), "+3*5" (add five units of item 3).
void ShoppingListTest::apply(const QStringList &ops)
{
    // The groups are sign, item id, coupon letter and count. The id may carry its own minus, so
    // "--1" removes item -1 and "+-3" adds item -3.
    static const QRegularExpression pattern(QStringLiteral("^([+-])(-?\\d+)(c?)(?:\\*(-?\\d+))?$"));
    for (const QString &op : ops) {
        const QRegularExpressionMatch match = pattern.match(op);
        // A failure here returns from apply() only and not from the test that called it.
        QVERIFY2(match.hasMatch(), qPrintable(op));
        const int itemId = match.captured(2).toInt();
        const bool coupon = !match.captured(3).isEmpty();
        // A count left out means 1, but a written 0 stays 0: "+1*0" makes a line with the quantity
        // 0, which the page tests need.
        const int count = match.hasCaptured(4) ? match.captured(4).toInt() : 1;
        if (match.captured(1) == QLatin1String("+"))
            m_list->add(itemId, coupon, count);
        else
            m_list->remove(itemId, coupon, count);
    }
}

QString ShoppingListTest::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    // QVERIFY cannot be used in a function that returns a value, so a failed write ends the whole
    // run. WriteOnly cuts an existing file, which lets a test replace one with a shorter one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

static QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be read gives a text that no test expects. An empty result would pass for
    // the empty file that an empty list is saved as.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The page, with the date its heading must show; rendered again should the day
// change meanwhile.
QString ShoppingListTest::render(QString *today)
{
    for (;;) {
        // The date is taken before and after rendering. If midnight falls in between, the heading
        // may show either day, so that page is dropped and a new one made.
        const QDate before = QDate::currentDate();
        const QString page = m_list->toHtml();
        if (QDate::currentDate() == before) {
            *today = QLocale::c().toString(before, QStringLiteral("ddd MMM d, yyyy"));
            return page;
        }
    }
}

// Expected entries are written in list order: a new line goes to the end, and a change of quantity
// does not move a line.
void ShoppingListTest::addAndRemove_data()
{
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<Entries>("expected");

    QTest::newRow("same item twice is one line")
        << QStringList{"+1", "+1"} << Entries{{"Apples", 1, false, 2}};
    // Item id and coupon flag together make a line. The second "+1" finds the plain Apples and
    // raises them to 2, while "+1c" finds no match and starts a line at the end.
    QTest::newRow("coupon line is separate and last")
        << QStringList{"+1", "+2", "+1", "+1c"}
        << Entries{{"Apples", 1, false, 2}, {"Oranges", 2, false, 1}, {"Apples", 1, true, 1}};
    QTest::newRow("count adds that many")
        << QStringList{"+3*3", "+3*2"} << Entries{{"Pepsi", 3, false, 5}};
    QTest::newRow("remove one of three")
        << QStringList{"+1*3", "-1"} << Entries{{"Apples", 1, false, 2}};
    QTest::newRow("remove the last unit deletes, order kept")
        << QStringList{"+1", "+2", "+3", "-2"}
        << Entries{{"Apples", 1, false, 1}, {"Pepsi", 3, false, 1}};
    // Five units are taken from a line that holds two. The line goes, and no negative quantity is
    // left behind.
    QTest::newRow("remove more than held deletes")
        << QStringList{"+1*2", "+2", "-1*5"} << Entries{{"Oranges", 2, false, 1}};
    QTest::newRow("plain remove leaves the coupon line")
        << QStringList{"+1c", "-1"} << Entries{{"Apples", 1, true, 1}};
    QTest::newRow("coupon remove leaves the plain line")
        << QStringList{"+1", "-1c"} << Entries{{"Apples", 1, false, 1}};
    QTest::newRow("coupon remove takes the coupon line")
        << QStringList{"+1", "+1c*2", "-1c"}
        << Entries{{"Apples", 1, false, 1}, {"Apples", 1, true, 1}};
    // Four of the five operations use the ids 0, -3, 0 and -1 and do nothing, so only "+1" shows
    // in the result.
    QTest::newRow("ids below 1 are ignored")
        << QStringList{"+0", "+-3", "+1", "-0", "--1"} << Entries{{"Apples", 1, false, 1}};
    QTest::newRow("removing what is not listed changes nothing")
        << QStringList{"+1", "-2", "-99"} << Entries{{"Apples", 1, false, 1}};
    // A line without a name would show as a bare "(1)" and stay in the kept
    // file: an item that cannot be read adds nothing.
    QTest::newRow("unknown item adds nothing") << QStringList{"+99", "+99c"} << Entries{};
    // Item 9 exists in the database but has an empty name, unlike item 99 above, which does not
    // exist at all.
    QTest::newRow("nameless item adds nothing")
        << QStringList{"+9", "+1"} << Entries{{"Apples", 1, false, 1}};
}

void ShoppingListTest::addAndRemove()
{
    QFETCH(QStringList, ops);
    QFETCH(Entries, expected);

    apply(ops);
    // A failed check inside apply() does not stop the test, so it has to return here itself, or it
    // would report a second, misleading difference.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_list->entries(), expected);
}

// A line keeps the name the item had when the line was made. Renaming the item changes only lines
// made later.
void ShoppingListTest::nameIsTakenWhenTheLineIsMade()
{
    m_list->add(Apples, false, 1);
    m_db->updateItem(Apples, QStringLiteral("Green Apples"), QStringLiteral("Produce"));
    QCOMPARE(m_db->getItemName(Apples), QStringLiteral("Green Apples"));

    // The plain line is already there, so it only grows to 2 and stays "Apples". The coupon line
    // is new and takes the name of that moment, "Green Apples".
    m_list->add(Apples, false, 1);
    m_list->add(Apples, true, 1);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    QCOMPARE(m_list->entries(),
             (Entries{{"Apples", Apples, false, 2}, {"Green Apples", Apples, true, 1}}));

    // Removing both units deletes the line with its old name. The next add makes a new one, which
    // now goes behind the coupon line and has the new name.
    m_list->remove(Apples, false, 2);
    m_list->add(Apples, false, 1);
    QCOMPARE(m_list->entries(),
             (Entries{{"Green Apples", Apples, true, 1}, {"Green Apples", Apples, false, 1}}));
}

// A loaded file may hold the largest quantity an int can; adding to it must
// neither overflow nor leave a quantity that save refuses.
void ShoppingListTest::addHoldsAtTheLargestQuantity()
{
    constexpr int largest = std::numeric_limits<int>::max();
    // Apples start at the largest int and Oranges two below it, so one list shows both a line that
    // is already full and one that fills up on the way.
    QVERIFY(m_list->load(writeFile("list.txt", "1\n0\nApples\n2147483647\n2\n0\nOranges\n"
                                               "2147483645\n")));
    m_list->add(Apples, false, 1);
    m_list->add(Oranges, false, 1);
    // Oranges stand at 2147483646 by now. Five more would pass the largest int by four, so the
    // quantity stops there.
    m_list->add(Oranges, false, 5);
    QCOMPARE(m_list->entries(),
             (Entries{{"Apples", Apples, false, largest}, {"Oranges", Oranges, false, largest}}));

    // Units added beyond the limit are not remembered: removing one leads straight to the limit
    // less one.
    m_list->remove(Apples, false, 1);
    QCOMPARE(m_list->entries().constFirst().quantity, largest - 1);
    const QString path = m_dir->filePath("saved.txt");
    QVERIFY2(m_list->save(path), qPrintable(m_list->errorString()));
    // A second list on the same database shares the items but none of the lines, so what it holds
    // afterwards can only come from the file.
    ShoppingList reloaded(m_db.get());
    QVERIFY(reloaded.load(path));
    QCOMPARE(reloaded.entries(), m_list->entries());
}

// The bytes are written out in UTF-8. The literal with the accents is split before the last "e"
// because that letter is a hex digit and would otherwise be read as part of the escape before it.
void ShoppingListTest::saveWritesTheListFile_data()
{
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("example") << QStringList{"+1", "+1", "+2c"} << ExampleFile;
    // An empty list is a file of no bytes, not one with an empty line or a header.
    QTest::newRow("empty list") << QStringList{} << QByteArray();
    // UTF-8, names written whole: blanks at both ends.
    QTest::newRow("awkward names") << QStringList{"+5", "+6c", "+7*3", "+8", "+6"}
                                   << QByteArray("5\n0\nCr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
                                                 "e\n1\n"
                                                 "6\n1\nSalt & Vinegar <Large>\n1\n"
                                                 "7\n0\nNote: fragile\n3\n"
                                                 "8\n0\n  padded  \n1\n"
                                                 "6\n0\nSalt & Vinegar <Large>\n1\n");
}

// The file holds exactly the expected bytes, replaces a longer file, and loads
// back into the same list.
void ShoppingListTest::saveWritesTheListFile()
{
    QFETCH(QStringList, ops);
    QFETCH(QByteArray, expected);

    // The 500 bytes are more than any row writes, so remains of the old file would show up behind
    // the new content.
    const QString path = writeFile("list.txt", QByteArray(500, 'x'));
    apply(ops);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(m_list->save(path));
    QVERIFY(m_list->errorString().isEmpty());
    QCOMPARE(readFile(path), expected);

    ShoppingList reloaded(m_db.get());
    QVERIFY2(reloaded.load(path), qPrintable(reloaded.errorString()));
    QCOMPARE(reloaded.entries(), m_list->entries());
}

// The failure column is a word that the test turns into a situation. The message is fixed only
// where the list itself refuses; other texts come from the system and differ between platforms.
void ShoppingListTest::saveFailureKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message"); // empty: whatever the system says

    QTest::newRow("path is a directory") << "directory" << QString();
    QTest::newRow("folder is a file") << "folder is a file" << QString();
    QTest::newRow("disk full") << "disk full" << QString();
    QTest::newRow("quantity 0") << "quantity 0"
                                << "The item \"Apples\" has the quantity 0; a list file holds only "
                                   "quantities of 1 or more.";
}

void ShoppingListTest::saveFailureKeepsTheOldFile()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);

    // Pepsi is on the old list and not on the new one, so even a partial overwrite would be seen.
    const QByteArray old("3\n0\nPepsi\n1\n");
    QString path = writeFile("list.txt", old);
    m_list->add(Apples, false, 2);
    m_list->add(Oranges, true, 1);
    m_list->add(CrazyHat, false, 1);

    // Starts as true, so the test can only pass through a save that reports failure.
    bool saved = true;
    if (failure == "disk full") {
#ifdef Q_OS_UNIX
        // Writes past 8 bytes fail, so the new file cannot be completed.
        rlimit savedLimit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &savedLimit), 0);
        rlimit limit = savedLimit;
        // Only the soft limit is lowered. The hard one stays, because a process without privileges
        // could not raise it again afterwards.
        limit.rlim_cur = 8;
        // By default this signal ends the process. Ignored, it lets the write fail with an error
        // that save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        // The result is only stored here and judged after the limit is lifted. A check that failed
        // earlier would return with the limit in force and break the tests that follow.
        saved = m_list->save(path);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &savedLimit), 0);
#else
        QSKIP("needs a file size limit");
#endif
    } else {
        if (failure == "directory") {
            QVERIFY(QDir(m_dir->path()).mkdir("folder"));
            path = m_dir->filePath("folder");
        } else if (failure == "folder is a file") {
            // The path leads through list.txt, which is a file, so nothing can be created below
            // it.
            path = m_dir->filePath("list.txt/inner.txt");
        } else if (failure == "quantity 0") {
            // The line has to go before the add. Adding 0 units to the existing line would leave
            // it at 2, while on a list without it a new line with the quantity 0 is made, which
            // only save refuses.
            m_list->remove(Apples, false, 2);
            m_list->add(Apples, false, 0);
        }
        saved = m_list->save(path);
    }

    QVERIFY(!saved);
    if (message.isEmpty())
        QVERIFY(!m_list->errorString().isEmpty());
    else
        QCOMPARE(m_list->errorString(), message);
    // The old file is compared even where save was given another path, since a failed save must
    // not touch it either way.
    QCOMPARE(readFile(m_dir->filePath("list.txt")), old);
    // No half-written file is left behind.
    QStringList expectedFiles{"list.txt", "test.db"};
    if (failure == "directory")
        expectedFiles.prepend("folder");
    // Hidden files are listed too, as a temporary file left by save might have a name that starts
    // with a dot. The listing is sorted by name, which is why "folder" is put in front.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             expectedFiles);
}

void ShoppingListTest::saveWritesLineBreaksAsSpaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("line feed") << "Oat milk\nfresh" << QByteArray("Oat milk fresh");
    QTest::newRow("Windows line end") << "Two\r\nLines" << QByteArray("Two Lines");
    QTest::newRow("carriage return") << "A\rB" << QByteArray("A B");
    // Each of the four breaks becomes a blank of its own, the ones at the ends included; nothing
    // is merged or trimmed.
    QTest::newRow("several, and at the ends")
        << "\nfirst\n\nsecond\r" << QByteArray(" first  second ");
}

// A name holding a line break, from a database made before names were held
// to one line, never stops the list from being saved: the file gets a space
// for each break, and the list in memory stays as it is.
void ShoppingListTest::saveWritesLineBreaksAsSpaces()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, written);

    const int itemId = m_db->addItemToCategory(name, QStringLiteral("Produce"));
    QVERIFY(itemId > 0);
    m_list->add(Apples, false, 1);
    m_list->add(itemId, true, 2);
    const QList<ListEntry> before = m_list->entries();
    const QString path = m_dir->filePath("list.txt");
    QVERIFY2(m_list->save(path), qPrintable(m_list->errorString()));
    QCOMPARE(readFile(path),
             "1\n0\nApples\n1\n" + QByteArray::number(itemId) + "\n1\n" + written + "\n2\n");
    QCOMPARE(m_list->entries(), before);

    ShoppingList reloaded(m_db.get());
    QVERIFY2(reloaded.load(path), qPrintable(reloaded.errorString()));
    // Only the size and the name are compared here. The reloaded name has blanks where the one in
    // memory still has breaks, so the two lists are not equal.
    QCOMPARE(reloaded.entries().size(), 2);
    QCOMPARE(reloaded.entries().at(1).name, QString::fromUtf8(written));
}

void ShoppingListTest::loadAccepts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Entries>("expected");

    // A copy of the example with each line feed turned into a Windows line end. Both forms must
    // give the same entries.
    QByteArray crlf = ExampleFile;
    crlf.replace("\n", "\r\n");

    QTest::newRow("example") << ExampleFile << ExampleEntries;
    QTest::newRow("windows line ends") << crlf << ExampleEntries;
    // Lines after the last entry may be empty or hold only blanks. The same kind of line between
    // two entries is an error, as a row of loadRefuses_data() shows.
    QTest::newRow("blank lines at the end") << ExampleFile + "\n\n  \n" << ExampleEntries;
    QTest::newRow("blank windows lines at the end") << crlf + "\r\n\r\n" << ExampleEntries;
    QTest::newRow("no line break at the end") << ExampleFile.chopped(1) << ExampleEntries;
    QTest::newRow("byte order mark") << "\xef\xbb\xbf" + ExampleFile << ExampleEntries;
    QTest::newRow("empty file") << QByteArray() << Entries{};
    // The flag is kept as a yes or no, so the 2 is not remembered: saving this list writes a 1.
    QTest::newRow("flag 2 is a coupon")
        << QByteArray("3\n2\nPepsi\n4\n") << Entries{{"Pepsi", 3, true, 4}};
    // add() would raise the existing line to 3. Load keeps a file's entries as they are, so one
    // item may have two plain lines.
    QTest::newRow("records are not merged")
        << QByteArray("3\n0\nPepsi\n1\n3\n0\nPepsi\n2\n")
        << Entries{{"Pepsi", 3, false, 1}, {"Pepsi", 3, false, 2}};
    // Item 77 is not in the database, and the second name is empty. add() would ignore both, but a
    // file is taken at its word, blanks around the names included.
    QTest::newRow("names kept whole, not checked against the catalogue")
        << QByteArray("77\n0\n  Old name \n1\n8\n0\n\n2\n6\n0\n1:2 & <b>\n3\n")
        << Entries{{"  Old name ", 77, false, 1}, {"", 8, false, 2}, {"1:2 & <b>", 6, false, 3}};

    // The largest file and list there may be.
    QByteArray longest;
    Entries longestEntries;
    for (int id = 1; id <= 10000; ++id) {
        longest += QByteArray::number(id) + "\n1\nItem\n1\n";
        longestEntries.append({"Item", id, true, 1});
    }
    // Exactly 10,000 entries pass. The two empty lines after them must not be counted as the start
    // of another one.
    QTest::newRow("10,000 records") << longest + "\n\n" << longestEntries;
    const QByteArray record("1\n0\n\n1\n");
    // The record without a name takes 7 bytes, so a name of 16 MiB less 7 makes the file exactly
    // 16 MiB, the largest size accepted.
    const QByteArray name(16 * 1024 * 1024 - record.size(), 'a');
    QTest::newRow("16 MiB") << QByteArray("1\n0\n" + name + "\n1\n")
                            << Entries{{QString::fromLatin1(name), 1, false, 1}};
}

// The file's records replace the list; the store stays.
void ShoppingListTest::loadAccepts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Entries, expected);

    // This entry is in none of the files, so it would give away a load that adds to the list
    // instead of replacing it.
    m_list->add(CrazyHat, false, 1);
    m_list->storeName = QStringLiteral("Kroger");
    QVERIFY2(m_list->load(writeFile("list.txt", bytes)), qPrintable(m_list->errorString()));
    QCOMPARE(m_list->entries(), expected);
    QVERIFY(m_list->errorString().isEmpty());
    QCOMPARE(m_list->storeName, QStringLiteral("Kroger"));
}

void ShoppingListTest::loadRefuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // A cut entry is reported by the line it starts on, not by the line where the file ends.
    const QString cutShort(
        "Line %1: the entry that starts here is cut short; an entry has four lines.");
    QTest::newRow("cut short after its id")
        << QByteArray("1\n0\nApples\n2\n2\n") << cutShort.arg(5);
    QTest::newRow("cut short before its quantity")
        << QByteArray("1\n0\nApples\n") << cutShort.arg(1);
    QTest::newRow("id not a number")
        << QByteArray("x\n0\nApples\n1\n") << "Line 1: the item id \"x\" is not a whole number.";
    QTest::newRow("flag not a number") << QByteArray("1\nyes\nApples\n1\n")
                                       << "Line 2: the coupon flag \"yes\" is not a whole number.";
    QTest::newRow("quantity not a number") << QByteArray("1\n0\nApples\n2\n2\n1\nOranges\nx\n")
                                           << "Line 8: the quantity \"x\" is not a whole number.";
    QTest::newRow("quantity with a fraction")
        << QByteArray("1\n0\nApples\n1.5\n")
        << "Line 4: the quantity \"1.5\" is not a whole number.";
    QTest::newRow("id 0") << QByteArray("1\n0\nApples\n1\n0\n0\nNothing\n1\n")
                          << "Line 5: the item id 0 is not valid; ids start at 1.";
    QTest::newRow("negative id") << QByteArray("-4\n0\nApples\n1\n")
                                 << "Line 1: the item id -4 is not valid; ids start at 1.";
    QTest::newRow("quantity 0") << QByteArray("1\n0\nApples\n0\n")
                                << "Line 4: the quantity 0 is less than 1.";
    QTest::newRow("negative quantity")
        << QByteArray("1\n0\nApples\n-2\n") << "Line 4: the quantity -2 is less than 1.";
    QTest::newRow("blank line inside") << QByteArray("1\n0\nApples\n2\n\n2\n1\nOranges\n1\n")
                                       << "Line 5: the item id \"\" is not a whole number.";
    QTest::newRow("a line too many") << QByteArray("1\n0\nGreen\nApples\n2\n")
                                     << "Line 4: the quantity \"Apples\" is not a whole number.";
    // Load would keep such a name, but save could not write it back.
    QTest::newRow("carriage return inside a name")
        << QByteArray("1\n0\nApples\r<b>\n1\n")
        << "Line 3: the name holds a carriage return that does not end the line.";
    // One carriage return belongs to the Windows line end and is dropped. The one before it is
    // part of the name, and the name is refused.
    QTest::newRow("carriage return ending a name on a windows line")
        << QByteArray("1\r\n0\r\nApples\r\r\n1\r\n")
        << "Line 3: the name holds a carriage return that does not end the line.";
    QByteArray tooMany;
    for (int id = 1; id <= 10001; ++id)
        tooMany += QByteArray::number(id) + "\n0\nItem\n1\n";
    QTest::newRow("10,001 records")
        << tooMany << "The file holds 10001 entries; a list holds at most 10000.";
    // The cut falls right after the id of the last record, so the file has 40,001 lines. The entry
    // just begun counts, and the limit is reported before the missing lines are.
    QTest::newRow("a line into record 10,001")
        << tooMany.left(tooMany.lastIndexOf("0\nItem\n1\n"))
        << "The file holds 10001 entries; a list holds at most 10000.";
    // The name alone fills 16 MiB, and the other lines add 7 bytes, which takes the file just past
    // the limit.
    QTest::newRow("over 16 MiB") << QByteArray("1\n0\n" + QByteArray(16 * 1024 * 1024, 'a') +
                                               "\n1\n")
                                 << "The file is larger than 16 MiB, far more than any list.";
    // A long text is quoted up to its 40th character and then marked with dots, so a wrong file
    // cannot flood the message.
    QTest::newRow("not a list file")
        << QByteArray(
               "<html><body>A page that is much longer than forty characters</body></html>\n")
        << "Line 1: the item id \"<html><body>A page that is much longer t...\" is not a whole "
           "number.";
}

// A file that is not a list file changes nothing and names its first bad line.
void ShoppingListTest::loadRefuses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    m_list->add(CrazyHat, false, 1);
    m_list->add(Oranges, true, 2);
    const Entries before = m_list->entries();

    // In several rows the first entry is good and the second bad. The list must stay whole even
    // then, so load may replace it only after it has read the entire file.
    QVERIFY(!m_list->load(writeFile("list.txt", bytes)));
    QCOMPARE(m_list->errorString(), message);
    QCOMPARE(m_list->entries(), before);
}

void ShoppingListTest::loadRefusesUnreadablePaths_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("missing file") << "missing.txt";
    // The dot leads to the temporary folder itself.
    QTest::newRow("directory") << ".";
}

void ShoppingListTest::loadRefusesUnreadablePaths()
{
    QFETCH(QString, name);

    m_list->add(Apples, false, 1);
    const Entries before = m_list->entries();
    QVERIFY(!m_list->load(m_dir->filePath(name)));
    // The wording depends on the system, so the test only asks that there is one.
    QVERIFY(!m_list->errorString().isEmpty());
    QCOMPARE(m_list->entries(), before);
}

void ShoppingListTest::loadedListsSaveAndReload_data()
{
    // Shares the table, so a row added for loadAccepts() is also saved and loaded again. The
    // expected column is not used here.
    loadAccepts_data();
}

// Whatever load accepts, save writes back, and it loads into the same list.
void ShoppingListTest::loadedListsSaveAndReload()
{
    QFETCH(QByteArray, bytes);

    QVERIFY(m_list->load(writeFile("list.txt", bytes)));
    const QString path = m_dir->filePath("saved.txt");
    QVERIFY2(m_list->save(path), qPrintable(m_list->errorString()));
    ShoppingList reloaded(m_db.get());
    QVERIFY2(reloaded.load(path), qPrintable(reloaded.errorString()));
    QCOMPARE(reloaded.entries(), m_list->entries());
}

// A list longer than load accepts is not written: no file save makes may be
// one that load refuses.
void ShoppingListTest::saveRefusesAListTooLongToLoad()
{
    QByteArray longest;
    // These are 10,000 entries with ids from 1001 up. Apples, with the id 1, are not among them,
    // so the add below makes a new line and does not just raise a quantity.
    for (int id = 1001; id <= 11000; ++id)
        longest += QByteArray::number(id) + "\n0\nItem\n1\n";
    const QString path = writeFile("list.txt", longest);
    QVERIFY(m_list->load(path));
    // At exactly 10,000 entries the save still works; it takes the one entry more to have it
    // refused.
    QVERIFY(m_list->save(path));
    m_list->add(Apples, false, 1);

    QVERIFY(!m_list->save(path));
    QCOMPARE(m_list->errorString(),
             QStringLiteral("The list has 10001 entries; a list file holds at most 10000."));
    QCOMPARE(readFile(path), longest);
}

void ShoppingListTest::samplePage()
{
    m_list->storeName = QStringLiteral("Kroger");
    // Added in the reverse of the page order. The page puts the aisle before the unassigned items,
    // and sorts the lines inside the aisle by name.
    apply({"+4", "+2c", "+1", "+1"});

    QString today;
    const QString page = render(&today);
    QCOMPARE(page, "<h3>Grocery list for Kroger on " + today + "</h3>" + TableStart +
                       "<b>Produce</b><ul><li><a href=\"NO:1\">Apples(2)</a></li><li><a "
                       "href=\"YES:2\"><font color=\"#d00000\">Oranges(1)</font></a></li></ul>"
                       "<b>Unassigned</b><ul><li><a href=\"NO:4\">Crazy Hat(1)</a></li></ul>" +
                       TableEnd);
    // The comparison above uses a date formatted by render(). This pattern checks the form on its
    // own: English names for day and month whatever the locale, and no leading zero in the day.
    static const QRegularExpression heading(
        QStringLiteral("^<h3>Grocery list for Kroger on (Mon|Tue|Wed|Thu|Fri|Sat|Sun) "
                       "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [1-9]\\d?, \\d{4}</h3>"));
    QVERIFY2(heading.match(page).hasMatch(), qPrintable(page));
}

void ShoppingListTest::page_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QString>("shownStore");
    QTest::addColumn<QString>("body");

    QTest::newRow("empty list") << "Kroger" << QStringList{} << "Kroger" << QString();
    // Without a store no item has an aisle, so all lines fall under Unassigned. They are still
    // sorted: Apples come first although they were added last.
    QTest::newRow("no store: all unassigned")
        << "" << QStringList{"+2c", "+1"} << ""
        << "<b>Unassigned</b><ul><li><a href=\"NO:1\">Apples(1)</a></li><li><a href=\"YES:2\">"
           "<font color=\"#d00000\">Oranges(1)</font></a></li></ul>";
    // Item 6 is on the list twice under the same name. The coupon line was added later, so it is
    // shown first.
    QTest::newRow("names are escaped")
        << "Corner <Shop> & Co" << QStringList{"+6", "+6c", "+1"} << "Corner &lt;Shop&gt; &amp; Co"
        << "<b>Snacks &amp; &lt;i&gt;Sweets&lt;/i&gt;</b><ul><li><a href=\"YES:6\"><font "
           "color=\"#d00000\">Salt &amp; Vinegar &lt;Large&gt;(1)</font></a></li><li><a "
           "href=\"NO:6\">Salt &amp; Vinegar &lt;Large&gt;(1)</a></li></ul><b>Unassigned</b><ul>"
           "<li><a href=\"NO:1\">Apples(1)</a></li></ul>";
    // Equal names ignoring case: the later line first.
    QTest::newRow("sorted ignoring case, prefix first")
        << "Kroger" << QStringList{"+10", "+1", "+11", "+12"} << "Kroger"
        << "<b>Produce</b><ul>" + plainLine(12, "Apple") + plainLine(11, "apples") +
               plainLine(1, "Apples") + plainLine(10, "Zucchini") + "</ul>";
    // Apples are hidden, and Oranges keep their aisle company. Pepsi is the only unassigned item
    // and hidden too, yet its heading stays, with an empty list below it.
    QTest::newRow("quantity 0 not shown")
        << "Kroger" << QStringList{"+1*0", "+2", "+3*0"} << "Kroger"
        << "<b>Produce</b><ul>" + plainLine(2, "Oranges") + "</ul><b>Unassigned</b><ul></ul>";
}

void ShoppingListTest::page()
{
    QFETCH(QString, store);
    QFETCH(QStringList, ops);
    QFETCH(QString, shownStore);
    QFETCH(QString, body);

    m_list->storeName = store;
    apply(ops);
    QString today;
    const QString page = render(&today);
    QCOMPARE(page, "<h3>Grocery list for " + shownStore + " on " + today + "</h3>" + TableStart +
                       body + TableEnd);
}

void ShoppingListTest::columns_data()
{
    // Lines per aisle, the last number for the lines without an aisle.
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("hidden"); // quantity 0
    QTest::addColumn<int>("breakBefore");   // aisle index, -1 for one column

    // The break is expected once the lines shown reach half of the total: 6 are too few, 6 and 5
    // make 11 of 20, so it falls after the second aisle, before index 2.
    QTest::newRow("20 lines: break before the empty Y")
        << QList<int>{6, 5, 0, 7, 2} << QList<int>{0, 0, 0, 0, 0} << 2;
    // Fifteen lines stay in one column; sixteen is the smallest number in this table that is
    // split.
    QTest::newRow("15 lines: one column")
        << QList<int>{6, 5, 0, 2, 2} << QList<int>{0, 0, 0, 0, 0} << -1;
    QTest::newRow("16 lines split 8 and 8") << QList<int>{8, 8, 0} << QList<int>{0, 0, 0} << 1;
    // Half is reached only in the last aisle, with nothing but the unassigned lines behind it. The
    // break is not placed before those.
    QTest::newRow("16 lines in the last aisle: one column")
        << QList<int>{0, 0, 16, 0} << QList<int>{0, 0, 0, 0} << -1;
    QTest::newRow("16 lines unassigned: one column") << QList<int>{0, 16} << QList<int>{0, 0} << -1;
    QTest::newRow("16 lines in the first of three aisles")
        << QList<int>{16, 0, 0, 0} << QList<int>{0, 0, 0, 0} << 1;
    // Fifteen lines are shown and one is hidden. Together they make 16, which is enough for a
    // second column.
    QTest::newRow("hidden lines count towards the length")
        << QList<int>{8, 7, 0} << QList<int>{0, 0, 1} << 1;
    // With its hidden lines the first aisle would have 8 of 16 and cause a break after it. It
    // shows only 4, so half is reached in the second and last aisle, too late for a break.
    QTest::newRow("hidden lines do not count as shown")
        << QList<int>{4, 8, 0} << QList<int>{4, 0, 0} << -1;
}

void ShoppingListTest::columns()
{
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, hidden);
    QFETCH(int, breakBefore);

    const QString store = QStringLiteral("Columns");
    // The last number in the row is for the lines without an aisle, so there is one aisle fewer
    // than there are numbers.
    const qsizetype aisleCount = shown.size() - 1;
    QVERIFY(m_db->addStore(store));
    // The aisles are called W, X, Y and Z by position, so four are the most a row can have with a
    // letter as name.
    for (qsizetype a = 0; a < aisleCount; ++a)
        QVERIFY(m_db->addAisle(store, QString(QChar(char16_t(u'W' + a)))));
    const QList<AisleRecord> aisles = m_db->getAisles(store);
    QCOMPARE(aisles.size(), aisleCount);

    // Per group, its items as (id, quantity), last name first so that the page
    // has to sort them; the expected lines in name order.
    QList<QList<QPair<int, int>>> groups(shown.size());
    QStringList expectedGroups;
    for (qsizetype g = 0; g < shown.size(); ++g) {
        const QString heading = g < aisleCount ? aisles.at(g).name : QStringLiteral("Unassigned");
        const QString prefix = g < aisleCount ? heading : QStringLiteral("U");
        QString lines;
        for (int n = 1; n <= shown.at(g) + hidden.at(g); ++n) {
            // Padded to two digits so that sorting by name also sorts by number: W02 comes before
            // W10.
            const QString name = prefix + QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
            const int id = m_db->addItemToCategory(name, QStringLiteral("Produce"));
            QVERIFY(id > 0);
            if (g < aisleCount)
                QVERIFY(m_db->setItemAisle(store, id, aisles.at(g).id));
            // The first items of a group are the shown ones. With 4 shown and 4 hidden, 01 to 04
            // get the quantity 1 and 05 to 08 the quantity 0.
            const int quantity = n <= shown.at(g) ? 1 : 0;
            groups[g].prepend({id, quantity});
            if (quantity > 0)
                lines += plainLine(id, name);
        }
        // A group without items leaves nothing on the page, while one with only hidden items keeps
        // its heading and an empty list.
        expectedGroups.append(
            groups.at(g).isEmpty() ? QString() : "<b>" + heading + "</b><ul>" + lines + "</ul>");
    }

    // Round robin over the groups, so the list order is not the page order.
    for (qsizetype round = 0;; ++round) {
        bool added = false;
        for (const auto &group : std::as_const(groups)) {
            if (round < group.size()) {
                // Items are handed out from the highest number down, and those with the quantity 0
                // are added as well: they must be on the list to count towards its length.
                m_list->add(group.at(round).first, false, group.at(round).second);
                added = true;
            }
        }
        // The groups differ in length, so the loop ends with the first round in which none of them
        // had an item left.
        if (!added)
            break;
    }

    QString body;
    for (qsizetype g = 0; g < expectedGroups.size(); ++g) {
        // The index -1 matches no group and so gives a page with one column. A break before an
        // empty group is still written in its place.
        if (g == breakBefore)
            body += QStringLiteral("</td><td>");
        body += expectedGroups.at(g);
    }

    m_list->storeName = store;
    QString today;
    const QString page = render(&today);
    QCOMPARE(page,
             "<h3>Grocery list for Columns on " + today + "</h3>" + TableStart + body + TableEnd);
}

// Every link the page writes reads back as its line.
void ShoppingListTest::pageLinksReadBack()
{
    for (const bool coupon : {false, true}) {
        for (const int id : {1, 42, 999999999}) {
            const QString html =
                ListPage::entryHtml(ListEntry{QStringLiteral("Tea"), id, coupon, 1});
            const QRegularExpressionMatch link =
                QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).match(html);
            QVERIFY2(link.hasMatch(), qPrintable(html));
            int itemId = 0;
            // Starts as the opposite of what is expected, so a reader that leaves the flag alone
            // is caught for both values.
            bool readCoupon = !coupon;
            QVERIFY2(PageLink::read(link.captured(1), &itemId, &readCoupon),
                     qPrintable(link.captured(1)));
            QCOMPARE(itemId, id);
            QCOMPARE(readCoupon, coupon);
        }
    }
}

// Rows that must not be read carry 0 and false only to fill their columns; pageLinkReading() does
// not compare them.
void ShoppingListTest::pageLinkReading_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("itemId");
    QTest::addColumn<bool>("coupon");
    QTest::newRow("plain") << "NO:12" << true << 12 << false;
    QTest::newRow("coupon") << "YES:7" << true << 7 << true;
    // QUrl turns the scheme of an address into lower case, and the word before the colon counts as
    // one, so both spellings must be read alike.
    QTest::newRow("as QUrl gives it back") << "no:12" << true << 12 << false;
    QTest::newRow("coupon, lower case") << "yes:3" << true << 3 << true;
    QTest::newRow("another kind") << "MAYBE:12" << false << 0 << false;
    QTest::newRow("a web address") << "http://example.org/" << false << 0 << false;
    QTest::newRow("no colon") << "NO12" << false << 0 << false;
    QTest::newRow("no id") << "NO:" << false << 0 << false;
    QTest::newRow("zero") << "NO:0" << false << 0 << false;
    QTest::newRow("negative") << "NO:-4" << false << 0 << false;
    // QString::toInt() by itself accepts a sign and blanks around the number, so this row and the
    // two after it need a check of the characters too.
    QTest::newRow("a sign") << "YES:+4" << false << 0 << false;
    QTest::newRow("a blank") << "NO: 4" << false << 0 << false;
    QTest::newRow("a trailing blank") << "NO:4 " << false << 0 << false;
    QTest::newRow("letters after") << "NO:4x" << false << 0 << false;
    QTest::newRow("two colons") << "NO:4:5" << false << 0 << false;
    // U+0664 is a digit to QChar::isDigit() as well, but not one of 0 to 9, the only ones allowed
    // here.
    QTest::newRow("other digits") << "NO:\u0664" << false << 0 << false;
    // The number is well formed but larger than an int can hold, so it must be refused and not cut
    // down to some other id.
    QTest::newRow("too big for an id") << "NO:99999999999" << false << 0 << false;
}

void ShoppingListTest::pageLinkReading()
{
    QFETCH(QString, href);
    // Neither start value is a result that a refused link could plausibly give, -1 as an id and
    // true as the flag, so a partial write shows.
    int itemId = -1;
    bool coupon = true;
    const bool read = PageLink::read(href, &itemId, &coupon);
    QTEST(read, "read");
    if (read) {
        QTEST(itemId, "itemId");
        QTEST(coupon, "coupon");
    } else {
        // Nothing half read.
        QCOMPARE(itemId, -1);
        QCOMPARE(coupon, true);
    }
}

// Runs without a graphical application: the page is compared as text and is never shown.
QTEST_GUILESS_MAIN(ShoppingListTest)
#include "tst_shoppinglist.moc"
