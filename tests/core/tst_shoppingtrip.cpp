// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The trip's text and its end, without a window: task lines read and written,
// a result applied to a list, Finish Trip, and the shopping page's HTML.
#include "core/list/listfile.h"
#include "core/list/listgrouping.h"
#include "core/list/listpage.h"
#include "core/list/listtext.h"
#include "core/list/shoppingpage.h"
#include "core/list/shoppingtrip.h"
#include "core/list/tasklines.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Checks the shopping trip's text forms and list changes by building small lists, passing them to
// the list classes and comparing the exact text, bytes or entries that come back. Lists are made
// with line(), and grouped() sorts them into an aisle where a page or the Copy List text is
// wanted. A slot whose name ends in _data fills a table, and Qt Test runs the slot of the same
// name once for each row. TickState is declared to the meta-type system because it is a column
// type in one of those tables. The list file tests go through written() and readBytes(), which put
// their files in one shared temporary directory.
Q_DECLARE_METATYPE(TickState)

namespace {

using Entries = QList<ListEntry>;

// Builds an entry that is still to buy unless a tick is given, so a test spells out a tick just
// where it matters. The braces fill name, id, coupon and quantity in the order ListEntry declares
// them.
ListEntry line(const QString &name, int itemId, bool coupon, int quantity,
               TickState tick = TickState::ToBuy)
{
    ListEntry entry{name, itemId, coupon, quantity};
    entry.tick = tick;
    return entry;
}

// Wraps entries the way the page writers expect them, with one aisle and a fixed date so that the
// expected titles never depend on the day of the run.
GroupedList grouped(const Entries &entries, const QString &store = QStringLiteral("Corner"))
{
    const QList<AisleRecord> aisles{{10, QStringLiteral("Produce")}};
    QHash<int, int> aisleOfItem;
    for (const ListEntry &entry : entries) {
        // The item id decides the aisle: odd ids go to Produce, even ids get no aisle and end up
        // under Unassigned. With ids 1, 2 and 3, Produce holds 1 and 3. Changing an id in a page
        // test can therefore move its line to another heading.
        if (entry.itemId % 2)
            aisleOfItem.insert(entry.itemId, 10);
    }
    GroupedList list;
    list.storeName = store;
    list.date = QDate(2026, 3, 5);
    list.aisles = aisles;
    list.groups = ListGrouping::group(entries, aisles, aisleOfItem);
    list.lineCount = entries.size();
    return list;
}

} // namespace

class TestShoppingTrip : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void parseSkipsWhatIsNoTaskLine();
    void writtenLinesReadBack_data();
    void writtenLinesReadBack();
    void applyResult();
    void applyResultIgnoresBlanksAroundStoredNames();
    void applyResultIgnoresInvisibleMarksInStoredNames_data();
    void applyResultIgnoresInvisibleMarksInStoredNames();
    void applyResultNeverGuesses();
    void finish();
    void pageEscapesNamesOnce();
    void pageCarriesTicksAndListId();
    void pageRunsOnlyItsOwnScript();
    void pageOfHundredLinesIsSmall();
    void lineKeysReadBack_data();
    void lineKeysReadBack();

    void listFileWithoutTicksIsAsBefore();
    void listFileKeepsTicks();
    void olderListFilesRead_data();
    void olderListFilesRead();
    void unknownTickIsRefused();
    void windowPageMarksTicks();
    void markdownCarriesTicks();

private:
    QByteArray written(const Entries &entries);
    bool readBytes(const QByteArray &bytes, Entries *entries, QString *error);

    QTemporaryDir m_dir;
};

// Returns the bytes ListFile writes for these entries. A failure comes back as text in brackets
// instead of stopping the test here, because QCOMPARE and QVERIFY return without a value and so
// can't be used in a function that returns one. The caller's comparison then fails and shows the
// reason.
QByteArray TestShoppingTrip::written(const Entries &entries)
{
    const QString path = m_dir.filePath(QStringLiteral("written.txt"));
    QString error;
    if (!ListFile::write(entries, path, &error))
        return "(refused: " + error.toUtf8() + ')';
    // Opened without the Text flag, so no line ends are translated and the comparison is byte for
    // byte.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Puts the bytes in a file and reads them back through ListFile. False can also mean that the file
// itself could not be written, and then the error text is left as it was, so a test that expects a
// refusal has to check the message too.
bool TestShoppingTrip::readBytes(const QByteArray &bytes, Entries *entries, QString *error)
{
    const QString path = m_dir.filePath(QStringLiteral("read.txt"));
    QFile file(path);
    // WriteOnly empties a file left by an earlier row, and leaving out Text keeps each \r\n or \n
    // exactly as the row gives it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    // Closing flushes the buffered bytes; without it the read below could find a short or empty
    // file.
    file.close();
    return ListFile::read(path, entries, error);
}

// Each row holds one task line and the four values it must give. A plain literal streamed into a
// row becomes a QString, which is why it fits the text and name columns.
void TestShoppingTrip::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("coupon");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<TickState>("tick");

    QTest::newRow("bought") << "- [x] Milk \u00d72"
                            << "Milk" << false << 2 << TickState::Bought;
    QTest::newRow("capital X") << "- [X] Milk"
                               << "Milk" << false << 0 << TickState::Bought;
    QTest::newRow("to buy") << "- [ ] Milk \u00d71"
                            << "Milk" << false << 1 << TickState::ToBuy;
    QTest::newRow("missing box") << "- [-] Milk \u00d71 (not in the shop)"
                                 << "Milk" << false << 1 << TickState::NotInShop;
    QTest::newRow("missing, tilde") << "- [~] Milk"
                                    << "Milk" << false << 0 << TickState::NotInShop;
    // The words outweigh the box: an open box would mean to buy, yet the note makes the line
    // missing, and its capital N does not matter.
    QTest::newRow("missing by its words") << "- [ ] Milk (Not in the shop)"
                                          << "Milk" << false << 0 << TickState::NotInShop;
    QTest::newRow("coupon") << "- [x] Oranges \u00d71 (coupon)"
                            << "Oranges" << true << 1 << TickState::Bought;
    // Both notes are taken off the end, coupon first and missing second, and neither may stay in
    // the name.
    QTest::newRow("coupon, missing") << "- [-] Oranges \u00d73 (coupon) (not in the shop)"
                                     << "Oranges" << true << 3 << TickState::NotInShop;
    QTest::newRow("star bullet, indented") << "   * [x] Tea \u00d74"
                                           << "Tea" << false << 4 << TickState::Bought;
    QTest::newRow("no bullet") << "[x] Tea"
                               << "Tea" << false << 0 << TickState::Bought;
    QTest::newRow("dot bullet") << "\u2022 [x] Tea"
                                << "Tea" << false << 0 << TickState::Bought;
    // A plain x counts as the quantity sign when blanks set it off from the name; the row with
    // Box2 below shows the opposite case.
    QTest::newRow("ascii x quantity") << "- [x] Tea x 3"
                                      << "Tea" << false << 3 << TickState::Bought;
    QTest::newRow("windows line end") << "- [x] Tea \u00d72\r"
                                      << "Tea" << false << 2 << TickState::Bought;
    // After C++ has read the literal, the text holds one backslash before each of <, >, & and *.
    // Reading removes these and keeps the characters behind them.
    QTest::newRow("escapes undone") << "- [ ] \\<img src=x\\> \\& \\*star\\* \u00d71"
                                    << "<img src=x> & *star*" << false << 1 << TickState::ToBuy;
    // The parsed text holds two backslashes, an escaped one, and the name gets a single backslash
    // back.
    QTest::newRow("a backslash of its own") << "- [x] C:\\\\dir \u00d71"
                                            << "C:\\dir" << false << 1 << TickState::Bought;
    QTest::newRow("digits in the name stay") << "- [x] 7 Up \u00d72"
                                             << "7 Up" << false << 2 << TickState::Bought;
    // There is no blank between x and 2, so the digits belong to the name and the quantity stays
    // 0.
    QTest::newRow("a name ending in x and digits") << "- [x] Box2"
                                                   << "Box2" << false << 0 << TickState::Bought;
    // This row and the next three start with a character that shows nothing. It must not hide the
    // bullet or the box behind it.
    QTest::newRow("left-to-right mark first") << "\u200e- [x] Tea \u00d72"
                                              << "Tea" << false << 2 << TickState::Bought;
    QTest::newRow("right-to-left mark first") << "\u200f[x] Tea"
                                              << "Tea" << false << 0 << TickState::Bought;
    QTest::newRow("zero-width space first") << "\u200b - [ ] Tea \u00d71"
                                            << "Tea" << false << 1 << TickState::ToBuy;
    QTest::newRow("byte order mark first") << "\ufeff- [-] Tea"
                                           << "Tea" << false << 0 << TickState::NotInShop;
    QTest::newRow("marks around the name") << "- [x] \u200bTea\u200e \u00d72"
                                           << "Tea" << false << 2 << TickState::Bought;
    // Here the words stand before the quantity, so they are part of the name and the coupon flag
    // stays false. A real coupon note follows the quantity.
    QTest::newRow("a name that looks like a mark")
        << "- [x] Soap (coupon) \u00d71"
        << "Soap (coupon)" << false << 1 << TickState::Bought;
}

void TestShoppingTrip::parse()
{
    QFETCH(QString, text);
    const QList<TaskLines::TaskLine> lines = TaskLines::parse(QStringLiteral("# List\n\n") + text);
    QCOMPARE(lines.size(), 1);
    const TaskLines::TaskLine &read = lines.constFirst();
    // QTEST compares with the named column of the current row, so these strings must match the
    // column names in parse_data().
    QTEST(read.name, "name");
    QTEST(read.coupon, "coupon");
    QTEST(read.quantity, "quantity");
    QTEST(read.tick, "tick");
    QCOMPARE(read.lineNumber, 3);
}

void TestShoppingTrip::parseSkipsWhatIsNoTaskLine()
{
    // The lines fail for different reasons: headings, no box, an unknown mark in the box, no name
    // after the box, no blank between box and name, a box followed by just a blank, and a box in
    // the middle of a sentence.
    const QString text = QStringLiteral("# Grocery list for Corner on Thu Mar 5, 2026\n"
                                        "\n## Produce\n"
                                        "- Milk\n"
                                        "- [?] Milk\n"
                                        "- [x]\n"
                                        "- [x]Milk\n"
                                        "[x] \n"
                                        "Bought the milk - [x] later\n");
    QCOMPARE(TaskLines::parse(text).size(), 0);
}

// These names contain what the task line format itself uses, so a name must survive writing and
// reading without turning into markup, a quantity or a note.
void TestShoppingTrip::writtenLinesReadBack_data()
{
    QTest::addColumn<ListEntry>("entry");
    QTest::newRow("plain") << line("Milk", 1, false, 2);
    QTest::newRow("coupon, bought") << line("Oranges", 2, true, 1, TickState::Bought);
    QTest::newRow("missing") << line("Eggs", 3, false, 12, TickState::NotInShop);
    QTest::newRow("markup") << line("<script>alert('x')</script> & [x] *b* \\", 4, false, 1);
    QTest::newRow("looks like a quantity") << line("Pack \u00d76", 5, true, 2, TickState::Bought);
    // The entry is to buy although its name ends in the missing note, so reading must not turn it
    // into a missing one.
    QTest::newRow("looks missing") << line("Odd (not in the shop)", 6, false, 1);
}

// Writes one entry as a task line and parses that line again. The item id is not compared, as the
// result of a trip is matched to the list by its text.
void TestShoppingTrip::writtenLinesReadBack()
{
    QFETCH(ListEntry, entry);
    const QList<TaskLines::TaskLine> lines = TaskLines::parse(TaskLines::line(entry));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.at(0).name, entry.name);
    QCOMPARE(lines.at(0).coupon, entry.coupon);
    QCOMPARE(lines.at(0).quantity, entry.quantity);
    QCOMPARE(lines.at(0).tick, entry.tick);
}

void TestShoppingTrip::applyResult()
{
    Entries entries{line("Milk", 1, false, 2), line("Oranges", 2, true, 1),
                    line("Oranges", 2, false, 3, TickState::Bought), line("Eggs", 3, false, 6)};
    const QString result = QStringLiteral("# Grocery list\n"
                                          "- [x] Milk \u00d71\n"             // fewer than listed
                                          "- [x] oranges \u00d71 (coupon)\n" // case differs
                                          "- [ ] Oranges \u00d73\n"          // ticked back
                                          "- [-] Eggs \u00d76 (not in the shop)\n");
    // Matched counts pasted lines that found an entry, changed counts those that gave it a
    // different tick. That is why the same paste later gives 4 matched and 0 changed.
    const ShoppingTrip::PasteOutcome outcome =
        ShoppingTrip::applyResult(TaskLines::parse(result), &entries);
    QCOMPARE(outcome.matched, 4);
    QCOMPARE(outcome.changed, 4);
    QVERIFY(outcome.unmatched.isEmpty());
    QCOMPARE(entries.at(0).tick, TickState::Bought);
    QCOMPARE(entries.at(1).tick, TickState::Bought);
    QCOMPARE(entries.at(2).tick, TickState::ToBuy);
    QCOMPARE(entries.at(3).tick, TickState::NotInShop);
    // Names, quantities and order are the list's own.
    QCOMPARE(entries.at(0).quantity, 2);
    QCOMPARE(entries.at(1).name, QStringLiteral("Oranges"));

    // The same result again changes nothing more.
    const ShoppingTrip::PasteOutcome again =
        ShoppingTrip::applyResult(TaskLines::parse(result), &entries);
    QCOMPARE(again.matched, 4);
    QCOMPARE(again.changed, 0);
}

// A name stored with blanks around it, from before names were trimmed where
// they enter, is written with them and read back without them.
void TestShoppingTrip::applyResultIgnoresBlanksAroundStoredNames()
{
    Entries entries{line("Milk ", 1, false, 1), line(" Tea", 2, true, 2),
                    line("  Jam  ", 3, false, 1)};
    QString result;
    // The loop works on copies, so the list itself is still to buy when the result is applied.
    for (ListEntry entry : entries) {
        entry.tick = TickState::Bought;
        result += TaskLines::line(entry) + u'\n';
    }
    // A second line for the same entry, in other case and without a quantity. It matches as well,
    // which makes 4 matches for 3 entries, and the later line decides: Jam goes from bought to
    // missing.
    result += QStringLiteral("- [-] jam\n");
    const ShoppingTrip::PasteOutcome outcome =
        ShoppingTrip::applyResult(TaskLines::parse(result), &entries);
    QCOMPARE(outcome.matched, 4);
    QVERIFY(outcome.unmatched.isEmpty());
    QCOMPARE(entries.at(0).tick, TickState::Bought);
    QCOMPARE(entries.at(1).tick, TickState::Bought);
    QCOMPARE(entries.at(2).tick, TickState::NotInShop);
    // The stored names stay as they are.
    QCOMPARE(entries.at(0).name, QStringLiteral("Milk "));
}

// A name stored with a mark that shows nothing, from before names were held
// to the one rule, matches the line its own Copy List wrote, with the marks
// there or taken off by the messenger.
void TestShoppingTrip::applyResultIgnoresInvisibleMarksInStoredNames_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("pasted"); // empty: the Copy List's own line
    QTest::newRow("zero-width space first") << QString("\u200bBread") << QString();
    QTest::newRow("byte order mark last") << QString("Bread\ufeff") << QString();
    QTest::newRow("direction marks and blanks") << QString(" \u200eBread\u200f ") << QString();
    QTest::newRow("a mark inside") << QString("Bre\u200bad") << QString();
    QTest::newRow("the messenger keeps the mark")
        << QString("\u200bBread") << QString("- [x] \u200bBread \u00d71");
    QTest::newRow("the messenger drops the mark inside")
        << QString("Bre\u200bad") << QString("- [x] Bread \u00d71");
}

// One stored name is matched against either its own written line or the row's pasted text. The
// final check on the name makes sure that marks are ignored for comparing but never removed from
// the list.
void TestShoppingTrip::applyResultIgnoresInvisibleMarksInStoredNames()
{
    QFETCH(QString, stored);
    QFETCH(QString, pasted);
    Entries entries{line(stored, 1, false, 1)};
    // Ticking a copy leaves the stored entry to buy, so the tick found at the end must come from
    // the pasted line.
    ListEntry ticked = entries.constFirst();
    ticked.tick = TickState::Bought;
    const QString result = pasted.isEmpty() ? TaskLines::line(ticked) : pasted;
    const ShoppingTrip::PasteOutcome outcome =
        ShoppingTrip::applyResult(TaskLines::parse(result), &entries);
    QCOMPARE(outcome.matched, 1);
    QVERIFY(outcome.unmatched.isEmpty());
    QCOMPARE(entries.constFirst().tick, TickState::Bought);
    QCOMPARE(entries.constFirst().name, stored);
}

void TestShoppingTrip::applyResultNeverGuesses()
{
    // Two items of one name (from two categories), two that differ in case,
    // and two of one name told apart by their quantities.
    Entries entries{line("Bread", 1, false, 1), line("Bread", 2, false, 1),
                    line("Tea", 3, false, 1),   line("TEA", 4, false, 1),
                    line("Jam", 5, true, 1),    line("Salt", 6, false, 1),
                    line("Salt", 7, false, 2)};
    const Entries before = entries;
    const QString result = QStringLiteral("- [x] Bread \u00d71\n"  // shared by two lines
                                          "- [x] tea \u00d71\n"    // two lines when case is ignored
                                          "- [x] Jam \u00d71\n"    // only a coupon line has it
                                          "- [x] Brea \u00d71\n"   // no such line
                                          "- [x] Salt\n"           // shared, and no quantity
                                          "- [x] Salt \u00d73\n"   // shared, and neither has 3
                                          "- [x] TEA \u00d71\n"    // exact, so it matches
                                          "- [-] Salt \u00d72\n"); // only one Salt of 2
    const ShoppingTrip::PasteOutcome outcome =
        ShoppingTrip::applyResult(TaskLines::parse(result), &entries);
    QCOMPARE(outcome.matched, 2);
    // Unmatched lines keep the order of the paste and their source text as it was, so they can be
    // compared as plain strings.
    QStringList unmatched;
    for (const TaskLines::TaskLine &l : outcome.unmatched)
        unmatched.append(l.source);
    QCOMPARE(unmatched,
             QStringList({"- [x] Bread \u00d71", "- [x] tea \u00d71", "- [x] Jam \u00d71",
                          "- [x] Brea \u00d71", "- [x] Salt", "- [x] Salt \u00d73"}));
    // Index 3 is TEA and index 6 is the Salt with quantity 2. The other five entries must keep the
    // tick they had before.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TickState expected = i == 3   ? TickState::Bought
                                   : i == 6 ? TickState::NotInShop
                                            : before.at(i).tick;
        QCOMPARE(entries.at(i).tick, expected);
    }
}

// Ending a trip drops the bought entries and keeps the rest in order for the next list. Of 5
// entries, 2 are bought and 3 carried over.
void TestShoppingTrip::finish()
{
    Entries entries{line("Milk", 1, false, 2, TickState::Bought), line("Oranges", 2, true, 1),
                    line("Eggs", 3, false, 6, TickState::NotInShop),
                    line("Tea", 4, false, 1, TickState::Bought), line("Jam", 5, false, 1)};
    const ShoppingTrip::FinishOutcome outcome = ShoppingTrip::finish(&entries);
    QCOMPARE(outcome.bought, 2);
    QCOMPARE(outcome.carriedOver, 3);
    // Eggs was missing, but is expected here with the default tick: what the shop did not have is
    // to buy again on the next trip.
    const Entries expected{line("Oranges", 2, true, 1), line("Eggs", 3, false, 6),
                           line("Jam", 5, false, 1)};
    QCOMPARE(entries, expected);

    Entries none;
    QCOMPARE(ShoppingTrip::finish(&none).bought, 0);
    QVERIFY(none.isEmpty());
}

// Names and the store's name are user text, so their markup must show as text. Escaping twice
// would be wrong too: & has to become &amp; and not &amp;amp;. The </script> in the name matters
// because, left as it is, it could close the page's script early.
void TestShoppingTrip::pageEscapesNamesOnce()
{
    const QString name = QStringLiteral("<img src=x onerror=alert(1)> \"q\" 'a' & </script>");
    ShoppingPage page;
    const QString html =
        page.html(grouped({line(name, 1, false, 1)}, QStringLiteral("<b>Shop</b> & Co")));
    QVERIFY(!html.contains(QStringLiteral("<img")));
    QVERIFY(!html.contains(QStringLiteral("<b>Shop")));
    // One </script>: the end of the page's own script.
    QCOMPARE(html.count(QStringLiteral("</script")), 1);
    // The name's span carries the id its Missing button is labelled by.
    QVERIFY(html.contains(QRegularExpression(
        QStringLiteral("<span class=\"name\" id=\"n-p\\d+\">&lt;img src=x onerror=alert\\(1\\)&gt; "
                       "&quot;q&quot; &apos;a&apos; &amp; &lt;/script&gt;</span>"))));
    QVERIFY(html.contains(QStringLiteral("<h1>&lt;b&gt;Shop&lt;/b&gt; &amp; Co</h1>")));
}

// Checks what the page's script and the receiving side work from. A line's key is p, or c for a
// coupon line, followed by the item id, and the states are written as open, bought and missing.
// The data-md text is the task line without its bullet, box and missing note.
void TestShoppingTrip::pageCarriesTicksAndListId()
{
    ShoppingPage page;
    page.setListId(QStringLiteral("abc123"));
    // Ids 1, 3 and 5 are odd and belong to Produce, 2 is left for Unassigned. Nothing has quantity
    // 0, which is what keeps it off the page.
    const QString html = page.html(
        grouped({line("Apples", 1, false, 2, TickState::Bought), line("Oranges", 2, true, 1),
                 line("Pears", 3, false, 1, TickState::NotInShop), line("Nothing", 5, false, 0)}));
    QVERIFY(html.contains(QStringLiteral("data-list-id=\"abc123\"")));
    QVERIFY(html.contains(
        QStringLiteral("data-key=\"p1\" data-state=\"bought\" data-md=\"Apples \u00d72\"")));
    QVERIFY(html.contains(QStringLiteral(
        "data-key=\"c2\" data-state=\"open\" data-md=\"Oranges \u00d71 (coupon)\"")));
    QVERIFY(html.contains(QStringLiteral("data-key=\"p3\" data-state=\"missing\"")));
    // A line with nothing to buy is not shown.
    QVERIFY(!html.contains(QStringLiteral("data-key=\"p5\"")));
    // Unassigned comes after the store's aisle.
    QVERIFY(html.indexOf(QStringLiteral("<h2>Produce</h2>")) <
            html.indexOf(QStringLiteral("<h2>Unassigned</h2>")));
    QVERIFY(html.contains(QStringLiteral("&#x2702;&#xfe0e; coupon")));

    // Every page has its own id unless told one.
    QVERIFY(ShoppingPage().listId() != ShoppingPage().listId());
    QCOMPARE(ShoppingPage().listId().size(), 32);
}

// A browser runs an inline script under this policy if the script's hash is the one named. The
// hash covers the exact bytes between the tags, so anything added to the script has to be in place
// before the hash is made.
void TestShoppingTrip::pageRunsOnlyItsOwnScript()
{
    ShoppingPage page;
    // Set before html() is called; the text is expected at the very end of the script, after a
    // line break.
    page.setExtraScript(QStringLiteral("window.sent = true;"));
    const QString html = page.html(grouped({line("Apples", 1, false, 2)}));
    // The page's policy names the hash of the one script it holds, with the
    // extra lines in it, and nothing may be fetched.
    const QRegularExpression script(QStringLiteral("<script>(.*)</script>"),
                                    QRegularExpression::DotMatchesEverythingOption);
    // The script runs over many lines, so the dot must match line breaks as well. The captured
    // text has to stay unaltered, because a single trimmed character would give another hash.
    const QRegularExpressionMatch found = script.match(html);
    QVERIFY(found.hasMatch());
    QVERIFY(found.captured(1).endsWith(QStringLiteral("\nwindow.sent = true;")));
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(found.captured(1).toUtf8(), QCryptographicHash::Sha256)
            .toBase64());
    // The policy is an attribute, its quotes escaped as every attribute's.
    QVERIFY(html.contains(QStringLiteral("script-src &apos;sha256-%1&apos;").arg(hash)));
    QVERIFY(html.contains(QStringLiteral("default-src &apos;none&apos;")));
    QVERIFY(!html.contains(QStringLiteral("connect-src")));
    QVERIFY(!html.contains(QStringLiteral("http:")));
    QVERIFY(!html.contains(QStringLiteral("https:")));

    // Permission to connect is off until asked for, and then it covers the page's own origin
    // alone. The list is empty here since the policy does not depend on its lines.
    page.setConnectToOrigin(true);
    QVERIFY(page.html(grouped({})).contains(QStringLiteral("connect-src &apos;self&apos;")));
}

void TestShoppingTrip::pageOfHundredLinesIsSmall()
{
    Entries entries;
    // Quantities run from 1 to 3 through i % 3 + 1. None may be 0, as such a line is not shown and
    // the count of 100 would fail. Each tenth line is a coupon line.
    for (int i = 1; i <= 100; ++i)
        entries.append(line(QStringLiteral("Item number %1 with a longish name").arg(i), i,
                            i % 10 == 0, i % 3 + 1));
    const QByteArray bytes = ShoppingPage().html(grouped(entries)).toUtf8();
    QCOMPARE(bytes.count("<li class=\"line\""), 100);
    QVERIFY2(bytes.size() < 100 * 1024, QByteArray::number(bytes.size()));
    qInfo("The page of 100 lines takes %lld bytes.", qlonglong(bytes.size()));
}

// Refused keys expect 0 and false, the values the test starts with, so a failed read must not
// leave a half-read id behind. Sign, blank and leading zero are refused, which gives each line one
// spelling of its key. 99999999999 is beyond the largest int, 2147483647.
void TestShoppingTrip::lineKeysReadBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("itemId");
    QTest::addColumn<bool>("coupon");
    QTest::newRow("plain") << ShoppingPage::lineKey(line("A", 12, false, 1)) << true << 12 << false;
    QTest::newRow("coupon") << ShoppingPage::lineKey(line("A", 7, true, 1)) << true << 7 << true;
    QTest::newRow("no id") << "p" << false << 0 << false;
    QTest::newRow("zero") << "p0" << false << 0 << false;
    QTest::newRow("sign") << "p+3" << false << 0 << false;
    QTest::newRow("leading zero") << "p03" << false << 0 << false;
    QTest::newRow("space") << "c 3" << false << 0 << false;
    QTest::newRow("other letter") << "x3" << false << 0 << false;
    QTest::newRow("too large") << "p99999999999" << false << 0 << false;
}

void TestShoppingTrip::lineKeysReadBack()
{
    QFETCH(QString, key);
    int itemId = 0;
    bool coupon = false;
    QTEST(ShoppingPage::readLineKey(key, &itemId, &coupon), "valid");
    QTEST(itemId, "itemId");
    QTEST(coupon, "coupon");

    TickState tick = TickState::ToBuy;
    // The order matters: each state differs from the one tick holds before it, starting from to
    // buy. A read that returned true without setting tick would be noticed in each round.
    for (const TickState state : {TickState::Bought, TickState::NotInShop, TickState::ToBuy}) {
        QVERIFY(ShoppingPage::readStateName(ShoppingPage::stateName(state), &tick));
        QCOMPARE(tick, state);
    }
    QVERIFY(!ShoppingPage::readStateName(QStringLiteral("eaten"), &tick));
}

// An entry takes four lines: item id, coupon flag as 0 or 1, name and quantity. As long as nothing
// is ticked, no trace of ticks may appear in the file, and an empty list gives an empty file.
void TestShoppingTrip::listFileWithoutTicksIsAsBefore()
{
    // The bytes that every earlier version writes for this list.
    QCOMPARE(written({line("Apples", 1, false, 2), line("Oranges", 2, true, 1)}),
             QByteArray("1\n0\nApples\n2\n2\n1\nOranges\n1\n"));
    QCOMPARE(written({}), QByteArray());
}

// A tick is added to the coupon flag's line after a blank, as in "1 missing", so an entry still
// has four lines. An entry to buy has the bare flag, as Tea shows.
void TestShoppingTrip::listFileKeepsTicks()
{
    const Entries entries{line("Apples", 1, false, 2, TickState::Bought),
                          line("Oranges", 2, true, 1, TickState::NotInShop),
                          line("Pears", 3, true, 4, TickState::Bought), line("Tea", 4, false, 1)};
    const QByteArray bytes = written(entries);
    QCOMPARE(bytes, QByteArray("1\n0 bought\nApples\n2\n2\n1 missing\nOranges\n1\n"
                               "3\n1 bought\nPears\n4\n4\n0\nTea\n1\n"));
    Entries read;
    QString error;
    QVERIFY2(readBytes(bytes, &read, &error), qPrintable(error));
    QCOMPARE(read, entries);
}

// The rows differ in line ends, trailing blank lines or flag spelling but must all give the same
// two entries.
void TestShoppingTrip::olderListFilesRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("as saved") << QByteArray("1\n0\nApples\n2\n2\n1\nOranges\n1\n");
    QTest::newRow("windows line ends")
        << QByteArray("1\r\n0\r\nApples\r\n2\r\n2\r\n1\r\nOranges\r\n1\r\n");
    QTest::newRow("blank lines after") << QByteArray("1\n0\nApples\n2\n2\n1\nOranges\n1\n\n\n");
    QTest::newRow("no last line break") << QByteArray("1\n0\nApples\n2\n2\n1\nOranges\n1");
    // A flag of 7 must still read as a coupon, since the expected Oranges entry is one.
    QTest::newRow("coupon flag other than 1") << QByteArray("1\n0\nApples\n2\n2\n7\nOranges\n1\n");
}

void TestShoppingTrip::olderListFilesRead()
{
    QFETCH(QByteArray, bytes);
    Entries read;
    QString error;
    QVERIFY2(readBytes(bytes, &read, &error), qPrintable(error));
    QCOMPARE(read, Entries({line("Apples", 1, false, 2), line("Oranges", 2, true, 1)}));
}

void TestShoppingTrip::unknownTickIsRefused()
{
    Entries read{line("Kept", 9, false, 1)};
    QString error;
    QVERIFY(!readBytes("1\n0\nApples\n2\n2\n1 eaten\nOranges\n1\n", &read, &error));
    QCOMPARE(error, QStringLiteral("Line 6: \"1 eaten\" is no coupon flag with a tick."));
    QCOMPARE(read, Entries({line("Kept", 9, false, 1)}));
}

// Bought lines are struck through and missing ones get a note after the link. The link holds the
// coupon flag as YES or NO and the item id, so a marked line can still be told from its link.
void TestShoppingTrip::windowPageMarksTicks()
{
    const QString html = ListPage::html(
        grouped({line("Apples", 1, false, 2, TickState::Bought),
                 line("Pears", 3, true, 1, TickState::NotInShop), line("Tea", 2, false, 1)}));
    QVERIFY(html.contains(QStringLiteral("<li><a href=\"NO:1\"><s>Apples(2)</s></a></li>")));
    QVERIFY(html.contains(QStringLiteral("<li><a href=\"YES:3\"><font color=\"#d00000\">Pears(1)"
                                         "</font></a> <i>(not in the shop)</i></li>")));
    // A line still to buy shows as it always has.
    QVERIFY(html.contains(QStringLiteral("<li><a href=\"NO:2\">Tea(1)</a></li>")));
    // Without links, as the clipboard takes it, the marks stay.
    const QString plain =
        ListPage::html(grouped({line("Apples", 1, false, 2, TickState::Bought),
                                line("Pears", 3, false, 1, TickState::NotInShop)}),
                       ListPage::Links::LeftOut);
    QVERIFY(plain.contains(QStringLiteral("<li><s>Apples(2)</s></li>")));
    QVERIFY(plain.contains(QStringLiteral("<li>Pears(1) <i>(not in the shop)</i></li>")));
}

// Fixes the Copy List text to the letter, then sends it through the parser. Headings and blank
// lines are skipped there, which leaves 3 lines for 3 entries.
void TestShoppingTrip::markdownCarriesTicks()
{
    const Entries entries{line("Apples", 1, false, 2, TickState::Bought),
                          line("Pears", 3, true, 1, TickState::NotInShop),
                          line("Tea", 2, false, 1)};
    const QString text = ListText::markdown(grouped(entries));
    QCOMPARE(text, QStringLiteral("# Grocery list for Corner on Thu Mar 5, 2026\n"
                                  "\n## Produce\n- [x] Apples \u00d72\n"
                                  "- [-] Pears \u00d71 (coupon) (not in the shop)\n"
                                  "\n## Unassigned\n- [ ] Tea \u00d71\n"));
    // Copy List's text pastes back as the same ticks.
    Entries cleared = entries;
    // The ticks are cleared on the copy, so that equality at the end proves that the pasted text
    // restored them.
    for (ListEntry &entry : cleared)
        entry.tick = TickState::ToBuy;
    const ShoppingTrip::PasteOutcome outcome =
        ShoppingTrip::applyResult(TaskLines::parse(text), &cleared);
    QCOMPARE(outcome.matched, 3);
    QCOMPARE(cleared, entries);
}

// Runs the tests on a QCoreApplication, so no display is needed; code that creates widgets can't
// be tested here.
QTEST_GUILESS_MAIN(TestShoppingTrip)
#include "tst_shoppingtrip.moc"
