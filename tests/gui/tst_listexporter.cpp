// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/files/filewriter.h"
#include "core/list/listgrouping.h"
#include "core/list/listpage.h"
#include "core/list/listtext.h"
#include "core/list/shoppinglist.h"
#include "gui/mainwindow/lbitemtreewidget.h"
#include "gui/mainwindow/lbtextbrowser.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/print/listexporter.h"
#include "gui/widgets/filedialog.h"
#include "gui/widgets/plainmessagebox.h"
#include "testsupport.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTranslator>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

// Checks that a shopping list keeps its order, headings and paper format on its way from the
// window's page to Markdown, the clipboard, a PDF and the print dialogs. Helpers build lists whose
// page order is known beforehand; the tests turn them into text or a PDF, read the result back
// with Qt's own reader or the poppler tools, and compare. The window tests fill a real MainWindow
// by clicking, then trigger its actions with the dialog answers arranged first. A sandbox and its
// documents folder are set up once and shared, while the stored data and the default locale are
// reset before each data row. Text made directly by ListText uses a fixed date; PDFs and windows
// carry today's.
Q_DECLARE_METATYPE(ListEntry)

namespace {

const QDate Day(2026, 3, 5); // a Thursday
// The heading for store "Kroger" on Day, up to and including its line break. Sections in the
// expected texts bring their own leading "\n", which makes the blank line above each "## "
// heading.
const QString Heading = QStringLiteral("# Grocery list for Kroger on Thu Mar 5, 2026\n");

ListEntry line(const QString &name, int itemId, int quantity = 1, bool coupon = false)
{
    // ListEntry takes the coupon flag before the quantity, the reverse of this helper's
    // parameters, so the two must be swapped here.
    return ListEntry{name, itemId, coupon, quantity};
}

// Runs a poppler tool and returns what it printed.
QString runPoppler(const QString &tool, const QStringList &arguments)
{
    // A tool that can't start, runs longer than 30 seconds, crashes or exits with a non-zero code
    // gives a warning and an empty string. Callers then fail on their own comparison, with the
    // tool's error output in the log above it.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray contents(const QString &path)
{
    // The marker text returned for a file that can't be opened keeps a missing file apart from an
    // empty one, and makes a comparison with the expected bytes fail visibly.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // A short write counts as failure too, because the byte count must match the full size.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A store of `aisleCount` aisles, walked in an order unlike their ids, with
// `perAisle` lines in each and `unassigned` lines in none. Names are made so
// that their sorted order is known: "a<aisle> item <nn>".
struct Fixture
{
    QList<ListEntry> entries;
    QList<AisleRecord> aisles;
    // Item id to aisle id. An item without a key here belongs to no aisle and is expected under
    // "Unassigned".
    QHash<int, int> aisleOfItem;
    QStringList expected; // headings and "name(quantity)" lines, in page order
};

// Builds the input and the expected page side by side. makeFixture(2, 3, 1) gives aisles 12 "Aisle
// A" and 11 "Aisle B", and expects "Aisle A", "0 item 01(2)", "0 item 02(3)", "0 item 03(1)", then
// the same three for "1 item", then "Unassigned" and "z loose 01(1)".
Fixture makeFixture(int aisleCount, int perAisle, int unassigned)
{
    Fixture f;
    // Runs on through the aisles and the loose lines, so no two lines of a fixture share an item
    // id.
    int itemId = 0;
    for (int walk = 0; walk < aisleCount; ++walk) {
        // With 4 aisles the ids run 14, 13, 12, 11 along the walk. Sorting by id would turn the
        // page round and fail the comparison.
        const int aisleId = aisleCount - walk + 10; // walking order is against the ids
        const QString aisleName = QStringLiteral("Aisle %1").arg(QChar(u'A' + walk));
        f.aisles.append({aisleId, aisleName});
        f.expected.append(aisleName);
        // Added in reverse, so the page's sort has work to do.
        QList<ListEntry> lines;
        for (int i = perAisle; i >= 1; --i) {
            // The number is padded to two digits so that text order equals number order: "02"
            // sorts before "10", where "2" would not. This holds up to 99 lines in an aisle.
            const QString name = QStringLiteral("%1 item %2").arg(walk).arg(i, 2, 10, QChar(u'0'));
            // Quantities cycle through 2, 3, 1 for i = 1, 2, 3, so a quantity printed on the wrong
            // line shows up. The expected lines below repeat the formula 1 + i % 3; change both
            // together.
            f.entries.append(line(name, ++itemId, 1 + i % 3));
            f.aisleOfItem.insert(itemId, aisleId);
        }
        // Counts upwards, against the loop above, because this is the sorted order the page must
        // reach.
        for (int i = 1; i <= perAisle; ++i) {
            f.expected.append(QStringLiteral("%1 item %2(%3)")
                                  .arg(walk)
                                  .arg(i, 2, 10, QChar(u'0'))
                                  .arg(1 + i % 3));
        }
    }
    // The heading is expected only when there are loose lines, since a section without lines is
    // left out.
    if (unassigned > 0)
        f.expected.append(QStringLiteral("Unassigned"));
    for (int i = 1; i <= unassigned; ++i) {
        const QString name = QStringLiteral("z loose %1").arg(i, 2, 10, QChar(u'0'));
        f.entries.append(line(name, ++itemId));
        f.expected.append(name + QStringLiteral("(1)"));
    }
    return f;
}

// The lines of a fixture, grouped as the window groups the page it shows.
GroupedList listOf(const Fixture &f, const QString &store)
{
    // Dated today rather than Day, so a test that reads the PDF heading back has to build its
    // expected date from the current date.
    return ListGrouping::groupList(store, f.entries, f.aisles, f.aisleOfItem, QDate::currentDate());
}

// The page of a fixture, as the text browser would hold it.
std::unique_ptr<QTextDocument> pageOf(const Fixture &f, const QString &store)
{
    // The caller owns the document. Tests use its plain text as the reference for line order, or
    // its default font as the font handed to the PDF writer.
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(ShoppingList::pageHtml(store, f.entries, f.aisles, f.aisleOfItem));
    return document;
}

// The text of `pdftotext -layout` in reading order, one column after the
// other. The page number stands at the right edge of the text area, at
// `rightEdge`; the second column starts half way there, while the first
// column's lines start well before.
QStringList readingOrder(const QStringList &lines, qsizetype rightEdge, bool *twoColumns)
{
    // Matches words joined by one or two spaces, so "0 item 01(2)" stays in one piece, while a gap
    // of three or more spaces starts a new piece. A text row that crosses both columns thus falls
    // into two pieces. Blank rows and form feeds give no match.
    static const QRegularExpression piece(QStringLiteral("\\S+(?: {1,2}\\S+)*"));
    QStringList left;
    QStringList right;
    for (const QString &text : lines) {
        QRegularExpressionMatchIterator it = piece.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            // The limit lies at 2/5 of the width, a little left of the middle where the second
            // column starts, to allow for inexact text positions. With the page number at 100,
            // pieces starting at 40 or later count as right.
            const bool inRight = match.capturedStart() >= rightEdge * 2 / 5;
            (inRight ? right : left).append(match.captured());
        }
    }
    *twoColumns = !right.isEmpty();
    // The left column is read to its end before the right one begins. A list laid out row by row
    // across the columns would therefore come out in the wrong order.
    return left + right;
}

} // namespace

// QtTest runs the private slots in the order declared here. A slot ending in "_data" supplies the
// rows for the slot of the same name without that ending, and init() and cleanup() surround each
// row.
class TestListExporter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The page set-up shared by printing, preview and PDF
    void pageFollowsLocale_data();
    void pageFollowsLocale();

    // The text
    void markdown_data();
    void markdown();
    void markdownFollowsPage();
    void markdownRendersNamesLiterally();
    void suggestedFileName_data();
    void suggestedFileName();
    void headingFollowsWindowLanguage_data();
    void headingFollowsWindowLanguage();

    // The PDF
    void pdfShowsPageInWalkingOrder_data();
    void pdfShowsPageInWalkingOrder();

    // Failed writes
    void failedExportLeavesFileUnchanged_data();
    void failedExportLeavesFileUnchanged();

    // Through the window
    void actionsSitNextToPrintList();
    void copyListPutsBothForms();
    void exportsThroughFileDialog();
    void failedExportIsReported();
    void previewOpensAndCloses();
    void printListUsesSamePage();

private:
    // Returns null when a sample item can't be found, so callers check the pointer before using
    // the window.
    std::unique_ptr<MainWindow> makeWindowWithList();
    QString todayHeading(const QString &store) const;

    // Created in initTestCase() and kept until the test object goes, because the paths used by the
    // tests lie inside it.
    std::unique_ptr<IsolatedEnvironment> env;
    // The documents folder inside the sandbox, which the first export dialog is expected to offer.
    QString documents;
};

// Runs once before the other tests, and QtTest skips them if a check here fails. That matters
// because init() deletes the application data folder recursively: the environment must be
// redirected first.
void TestListExporter::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    // The documents folder lies under the home folder: keep it in the sandbox.
    qputenv("HOME", env->path().toLocal8Bit());
    // The organisation and application names are part of the AppDataLocation path, so they are set
    // before init() first asks for that folder.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Stops the run if the documents folder resolves to somewhere outside the sandbox, before a
    // folder is made or a file exported there.
    QVERIFY2(documents.startsWith(env->path()), qPrintable(documents));
    QVERIFY(QDir().mkpath(documents));
    // Looks for the tool up front, so that a machine without it fails here with a clear message
    // rather than later with empty PDF text.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing: script/bootstrap poppler-utils installs it");
}

void TestListExporter::init()
{
    // Each window starts on a fresh sample database.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    // Fixes Letter paper as the starting point, whatever the machine's own settings. Tests that
    // need another locale replace it after this.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// QtTest calls this after a failed row as well, so a locale or a dialog left behind by an early
// return from a check doesn't reach the next row.
void TestListExporter::cleanup()
{
    stopModalAnswers();
    closeLeftoverModals();
    QLocale::setDefault(QLocale::system());
    checkNoAnswerLeft();
}

// --- The page set-up ---

void TestListExporter::pageFollowsLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QPageSize::PageSizeId>("size");
    QTest::newRow("United States")
        << QLocale(QLocale::English, QLocale::UnitedStates) << QPageSize::Letter;
    // Same territory as the row above with another language: paper must follow the country, not
    // the language.
    QTest::newRow("Spanish, United States")
        << QLocale(QLocale::Spanish, QLocale::UnitedStates) << QPageSize::Letter;
    QTest::newRow("United Kingdom")
        << QLocale(QLocale::English, QLocale::UnitedKingdom) << QPageSize::A4;
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << QPageSize::A4;
    QTest::newRow("Japan") << QLocale(QLocale::Japanese, QLocale::Japan) << QPageSize::A4;
}

void TestListExporter::pageFollowsLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QPageSize::PageSizeId, size);
    // Must come before createPrinter(), which takes no locale argument; the default locale is what
    // the test varies.
    QLocale::setDefault(locale);

    const std::unique_ptr<QPrinter> printer = ListExporter::createPrinter();
    const QPageLayout layout = printer->pageLayout();
    QCOMPARE(layout.pageSize().id(), size);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(layout.margins(QPageLayout::Inch), QMarginsF(0.25, 0.25, 0.25, 0.25));

    // The PDF is on the same paper.
    const Fixture f = makeFixture(2, 3, 1);
    // Needed for its default font alone; the lines themselves reach the writer through listOf().
    const auto page = pageOf(f, QStringLiteral("Kroger"));
    const QString path = QDir(env->path()).filePath(QStringLiteral("size.pdf"));
    ListExporter exporter;
    QVERIFY2(exporter.writePdf(listOf(f, QStringLiteral("Kroger")), page->defaultFont(),
                               PageOptions(), path),
             qPrintable(exporter.errorString()));
    const QString info = runPoppler(QStringLiteral("pdfinfo"), {path});
    // pdfinfo reports sizes in points, 1/72 inch: Letter is 612 x 792 and A4 about 595 x 842. The
    // checks below allow less than one point of difference for rounding, far below the 17 points
    // between the two widths.
    const QSizeF points = QPageSize(size).size(QPageSize::Point);
    const QRegularExpression pageSize(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch match = pageSize.match(info);
    QVERIFY2(match.hasMatch(), qPrintable(info));
    QVERIFY2(qAbs(match.captured(1).toDouble() - points.width()) < 1, qPrintable(info));
    QVERIFY2(qAbs(match.captured(2).toDouble() - points.height()) < 1, qPrintable(info));
}

// --- The text ---

void TestListExporter::markdown_data()
{
    QTest::addColumn<QString>("store");
    // The column type works because ListEntry is declared as a metatype at the top of the file; Qt
    // derives the one for the list from it.
    QTest::addColumn<QList<ListEntry>>("entries");
    QTest::addColumn<QString>("expected");

    // Walking order: Produce (id 3), Dairy (id 1), then Bakery (id 2), which
    // holds nothing of these lists.
    QTest::newRow("empty list") << "Kroger" << QList<ListEntry>{} << Heading;
    // An empty store name leaves two spaces between "for" and "on". Item 30 has no aisle in
    // markdown()'s table, so it lands under "Unassigned".
    QTest::newRow("no store") << "" << QList<ListEntry>{line("Bread", 30)}
                              << "# Grocery list for  on Thu Mar 5, 2026\n\n"
                                 "## Unassigned\n- [ ] Bread \u00d71\n";
    // The lines go in already sorted or not: "Bread" was added second here and must still come
    // first.
    QTest::newRow("unassigned only")
        << "Kroger" << QList<ListEntry>{line("Crazy Hat", 20), line("Bread", 30, 2)}
        << Heading + "\n## Unassigned\n- [ ] Bread \u00d72\n- [ ] Crazy Hat \u00d71\n";
    // Milk is added first but belongs to Dairy (id 1), which is walked after Produce (id 3).
    // Following either the order of adding or the aisle ids would put it at the top.
    QTest::newRow("walking order, unassigned last, empty aisles left out")
        << "Kroger"
        << QList<ListEntry>{line("Milk", 12), line("Crazy Hat", 20), line("Apples", 10, 2),
                            line("Oranges", 11, 1, true)}
        << Heading + "\n## Produce\n- [ ] Apples \u00d72\n- [ ] Oranges \u00d71 (coupon)\n"
                     "\n## Dairy\n- [ ] Milk \u00d71\n\n## Unassigned\n- [ ] Crazy Hat \u00d71\n";
    // Case is ignored in sorting, so "Apple" precedes "apples" as its prefix and "Zucchini" comes
    // last. Item 10 appears twice, plain and with a coupon: the two stay separate lines, and the
    // coupon line comes first although it was added later.
    QTest::newRow("coupon lines, sorted as the page")
        << "Kroger"
        << QList<ListEntry>{line("apples", 10), line("Zucchini", 14), line("Apple", 15),
                            line("apples", 10, 3, true), line("Crazy Hat", 20, 1, true)}
        << Heading + "\n## Produce\n- [ ] Apple \u00d71\n- [ ] apples \u00d73 (coupon)\n"
                     "- [ ] apples \u00d71\n- [ ] Zucchini \u00d71\n"
                     "\n## Unassigned\n- [ ] Crazy Hat \u00d71 (coupon)\n";
    // Quantities of 0 and -1 both drop their line. Milk was Dairy's sole line, so the Dairy
    // heading goes with it.
    QTest::newRow("nothing to buy")
        << "Kroger"
        << QList<ListEntry>{line("Milk", 12, 0), line("Apples", 10, -1), line("Oranges", 11, 1)}
        << Heading + "\n## Produce\n- [ ] Oranges \u00d71\n";

    // Names go in literally, one line each, whatever they hold; a character
    // is escaped only where it would take effect as markup.
    const QList<std::pair<QString, QString>> names{
        {"#1 Pick", "#1 Pick"},
        {"Fresh #", "Fresh #"},
        {"C# & F#", "C# & F#"},
        {"*Fresh* Bread", "\\*Fresh\\* Bread"},
        {"**Bold** deal", "\\*\\*Bold\\*\\* deal"},
        {"5 * 3 = 15", "5 * 3 = 15"},
        {"__init__", "\\_\\_init\\_\\_"},
        {"snake_case_name", "snake_case_name"},
        {"[x] Done", "[x] Done"},
        {"[Link](http://x.org) ![img](y)", "\\[Link](http://x.org) !\\[img](y)"},
        {"<b>Bold</b>", "\\<b>Bold\\</b>"},
        {"a <3 b > c", "a <3 b > c"},
        {"Ben & Jerry &lt;3", "Ben & Jerry \\&lt;3"},
        {"&#35; and &#x41;", "\\&#35; and \\&#x41;"},
        {"`code`", "\\`code\\`"},
        {"It`s", "It`s"},
        {"back\\slash", "back\\slash"},
        {"1\\*2", "1\\\\\\*2"},
        {"a|b ~~c~~ $5", "a|b \\~\\~c\\~\\~ $5"},
        {"$5 or $6", "\\$5 or \\$6"},
        {"- dash", "- dash"},
        {"+ 1. > quote", "+ 1. > quote"},
        {"Line\nbreak", "Line break"},
        {"Two\r\n\r\nlines\r", "Two  lines "},
        {QString::fromUtf8("Cr\xc3\xa8me fra\xc3\xae"
                           "che \xc3\x97"
                           "2"),
         QString::fromUtf8("Cr\xc3\xa8me fra\xc3\xae"
                           "che \xc3\x97"
                           "2")},
    };
    // Each pair holds a name and its expected Markdown. "5 * 3 = 15" stays as it is because an
    // asterisk between spaces can't open emphasis, and one "$" is plain while two could enclose a
    // formula. In "1\*2" the backslash is escaped as well as the asterisk, or it would be read as
    // the asterisk's escape. "\r\n" becomes one space, and so does a lone "\r" or "\n".
    for (const auto &[name, shown] : names) {
        // Line breaks are taken out of the row's name alone, to keep the test log to one line per
        // row; the entry still holds the original name.
        QTest::addRow("name %s", qPrintable(QString(name).replace(u'\n', u'/').remove(u'\r')))
            << "Kroger" << QList<ListEntry>{line(name, 20)}
            << Heading + "\n## Unassigned\n- [ ] " + shown + " \u00d71\n";
    }
    // Item 40 lies in aisle 4. The "#" ending the aisle name is escaped because a reader drops
    // closing hashes from a heading, while the one inside "#1" has text after it and stays plain.
    QTest::newRow("markup in the store and aisle names")
        << "<i>Shop</i> #1\nEast" << QList<ListEntry>{line("Pie", 40)}
        << "# Grocery list for \\<i>Shop\\</i> #1 East on Thu Mar 5, 2026\n\n"
           "## Pies & \\*Tarts\\* \\#\n- [ ] Pie \u00d71\n";
}

void TestListExporter::markdown()
{
    QFETCH(QString, store);
    QFETCH(QList<ListEntry>, entries);
    QFETCH(QString, expected);
    // List position is the walking order and the number is the id: Produce is walked first though
    // its id is 3.
    const QList<AisleRecord> aisles{
        {3, "Produce"}, {1, "Dairy"}, {2, "Bakery"}, {4, "Pies & *Tarts* #"}};
    // Items 20 and 30 are left out on purpose, which is how the rows get their unassigned lines.
    const QHash<int, int> aisleOfItem{{10, 3}, {11, 3}, {14, 3}, {15, 3}, {12, 1}, {40, 4}};
    QCOMPARE(ListText::markdown(store, entries, aisles, aisleOfItem, Day), expected);
}

// Aisles, lines and columns come out as the page shows them.
void TestListExporter::markdownFollowsPage()
{
    // Here the page is the reference: f.expected isn't used, and it doesn't cover the lines added
    // below.
    Fixture f = makeFixture(4, 6, 3);
    // Names that sort differently by case, a prefix and a plain/coupon pair.
    f.entries.append(line("APPLE", 100));
    // Ids 100 to 102 keep clear of the fixture's own, which end at 4 * 6 + 3 = 27. The loop below
    // puts the three items into the second aisle, among its numbered lines.
    f.entries.append(line("apple pie", 101, 2));
    f.entries.append(line("Apple", 102));
    f.entries.append(line("APPLE", 100, 1, true));
    for (int id = 100; id <= 102; ++id)
        f.aisleOfItem.insert(id, f.aisles.at(1).id);

    const auto page = pageOf(f, QStringLiteral("Kroger"));
    QStringList pageLines = page->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    // The heading is checked loosely and then dropped, because pageHtml() takes no date while the
    // Markdown below is dated Day.
    QVERIFY(pageLines.first().startsWith(QStringLiteral("Grocery list for Kroger on ")));
    pageLines.removeFirst();

    const QString text =
        ListText::markdown(QStringLiteral("Kroger"), f.entries, f.aisles, f.aisleOfItem, Day);
    static const QRegularExpression task(
        QStringLiteral("^- \\[ \\] (.*) \u00d7(\\d+)( \\(coupon\\))?$"));
    QStringList textLines;
    // mid(1) skips the heading, as removeFirst() did for the page. Blank lines are dropped on both
    // sides.
    for (const QString &row : text.split(u'\n', Qt::SkipEmptyParts).mid(1)) {
        if (row.startsWith(QStringLiteral("## "))) {
            textLines.append(row.mid(3));
            continue;
        }
        const QRegularExpressionMatch match = task.match(row);
        QVERIFY2(match.hasMatch(), qPrintable(row));
        textLines.append(match.captured(1) + u'(' + match.captured(2) + u')');
    }
    QCOMPARE(textLines, pageLines);
}

// A Markdown reader (Qt's, GitHub dialect) shows every name as it is, each
// line as one unticked task under its heading.
void TestListExporter::markdownRendersNamesLiterally()
{
    const QStringList names{"#1 Pick",
                            "# Pick",
                            "C# & F#",
                            "Heading ##",
                            "###",
                            "*Fresh* Bread",
                            "**Bold** deal",
                            "5 * 3 = 15",
                            "snake_case_name",
                            "It`s",
                            "1\\*2",
                            "$5 or $6",
                            "a <3 b > c",
                            "&#35; and &amp;",
                            "__init__",
                            "[x] Done",
                            "[Link](http://x.org)",
                            "![img](y.png)",
                            "<b>Bold</b>",
                            "Ben & Jerry &lt;3",
                            "`code`",
                            "back\\slash\\",
                            "a|b|c",
                            "~~old~~",
                            "- dash",
                            "+ plus",
                            "1. first",
                            "> quote",
                            "Line\nbreak",
                            "Two\r\nlines",
                            "Trailing #",
                            "=====",
                            "Café <i>",
                            "http://example.org"};
    QList<ListEntry> entries;
    QList<AisleRecord> aisles;
    QHash<int, int> aisleOfItem;
    for (int i = 0; i < names.size(); ++i) {
        // Item ids start at 1 and aisle ids at 100, so a mix-up of the two can't go unnoticed.
        entries.append(line(names.at(i), i + 1));
        // Each name has an aisle of its own, named like it.
        aisles.append({i + 100, names.at(i)});
        // One aisle per name keeps the output in the order of the list above, where a shared aisle
        // would sort the names. It also sends each name through the heading as well as the task
        // line.
        aisleOfItem.insert(i + 1, i + 100);
    }
    const QString store = QStringLiteral("<Shop> #*1*");
    QTextDocument rendered;
    rendered.setMarkdown(ListText::markdown(store, entries, aisles, aisleOfItem, Day),
                         QTextDocument::MarkdownDialectGitHub);

    QStringList seen;
    for (QTextBlock block = rendered.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        QString kind = QStringLiteral("text");
        if (format.headingLevel() > 0)
            kind = QStringLiteral("h%1").arg(format.headingLevel());
        else if (block.textList())
            kind = format.marker() == QTextBlockFormat::MarkerType::Unchecked
                       ? QStringLiteral("task")
                       : QStringLiteral("item");
        // Emphasis, code or strike-through would be markup taking effect. A
        // link shows in the text: its brackets would be gone. (Bare web
        // addresses may be linked by the reader; their text stays.)
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat chars = it.fragment().charFormat();
            // Headings are bold by their own style, so weight counts as markup only outside them.
            const bool bold = format.headingLevel() == 0 && chars.fontWeight() > QFont::Normal;
            if (bold || chars.fontItalic() || chars.fontStrikeOut() || chars.fontFixedPitch())
                kind += QStringLiteral("+markup");
        }
        // The kind is part of the string, so a stray "+markup" makes the comparison below fail and
        // names the block at fault.
        seen.append(kind + u' ' + block.text());
    }

    QStringList expected{"h1 Grocery list for <Shop> #*1* on Thu Mar 5, 2026"};
    for (const QString &name : names) {
        QString shown = name;
        // "\r\n" is replaced before "\n". The other way round, "Two\r\nlines" would keep its "\r".
        shown.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
        // A reader strips blanks at the ends of a heading. In a task the name is followed by the
        // quantity, so its trailing blanks stay inside the line.
        expected.append(QStringLiteral("h2 ") + shown.trimmed());
        expected.append(QStringLiteral("task ") + shown + QStringLiteral(" \u00d71"));
    }
    QCOMPARE(seen, expected);
}

void TestListExporter::suggestedFileName_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("expected");
    QTest::newRow("store") << "Kroger"
                           << "Grocery list Kroger 2026-03-05.pdf";
    // An empty store takes its separating space with it: one space before the date, not two.
    QTest::newRow("no store") << ""
                              << "Grocery list 2026-03-05.pdf";
    // The slash, backslash, colon and question mark each become one underscore, while dots and
    // spaces stay. Without this the name could point to another folder.
    QTest::newRow("slashes make no folders") << "../A/B\\C: D?"
                                             << "Grocery list .._A_B_C_ D_ 2026-03-05.pdf";
    // A line break turns into an underscore here, whereas the Markdown text turns it into a space.
    QTest::newRow("line break") << "North\nSide"
                                << "Grocery list North_Side 2026-03-05.pdf";
}

void TestListExporter::suggestedFileName()
{
    QFETCH(QString, store);
    QFETCH(QString, expected);
    // The suffix is given without its dot.
    QCOMPARE(ListText::suggestedFileName(store, Day, QStringLiteral("pdf")), expected);
}

// The page's heading, in the window and in the copied text, speaks the
// window's language, whatever the locale: the German window under an English
// locale still shows German day and month names, in German order.
void TestListExporter::headingFollowsWindowLanguage_data()
{
    // "heading" is the exact text for Day, while "today" is a pattern for the window, whose page
    // carries the current date. Its named groups let the test check day and year as numbers.
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("today");
    const QString days = QStringLiteral("(Mon|Tue|Wed|Thu|Fri|Sat|Sun)");
    const QString months = QStringLiteral("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)");
    QTest::newRow("English") << false << "Grocery list for Kroger on Thu Mar 5, 2026"
                             << "^Grocery list for Kroger on " + days + " " + months +
                                    " (?<day>\\d{1,2}), (?<year>\\d{4})$";
    QTest::newRow("German") << true << "Einkaufsliste f\u00fcr Kroger am Do., 5. M\u00e4rz 2026"
                            << "^Einkaufsliste f\u00fcr Kroger am (Mo|Di|Mi|Do|Fr|Sa|So)\\., "
                               "(?<day>\\d{1,2})\\. (Jan\\.|Feb\\.|M\u00e4rz|Apr\\.|Mai|"
                               "Juni|Juli|Aug\\.|Sept\\.|Okt\\.|Nov\\.|Dez\\.) (?<year>\\d{4})$";
}

void TestListExporter::headingFollowsWindowLanguage()
{
    QFETCH(bool, german);
    QFETCH(QString, heading);
    QFETCH(QString, today);

    // Declared before the guard and the window, so it is destroyed after both.
    QTranslator translator;
    if (german) {
        QVERIFY2(translator.load(QStringLiteral("larderbox_de"), QStringLiteral(LARDERBOX_QM_DIR)),
                 "no German translation in " LARDERBOX_QM_DIR);
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    // Takes the translator out again however the function ends. A failed QVERIFY returns at once,
    // and a call at the end of the function would be skipped, leaving later tests in German. In
    // the English row nothing was installed, and removing it does nothing.
    struct Uninstall
    {
        QTranslator *translator;
        ~Uninstall() { QCoreApplication::removeTranslator(translator); }
    } uninstall{&translator};

    QCOMPARE(ListPage::heading(QStringLiteral("Kroger"), Day), heading);

    // Created after the translator is installed, so that the window builds its texts in that
    // language.
    auto window = makeWindowWithList();
    QVERIFY(window);
    const auto *browser = window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));
    // The heading is the first line of the browser's plain text.
    const QString shown = browser->toPlainText().section(u'\n', 0, 0);
    const QRegularExpressionMatch match = QRegularExpression(today).match(shown);
    QVERIFY2(match.hasMatch(), qPrintable(shown));
    // The names of weekday and month are checked for their form by the pattern; day and year are
    // also compared with today's values.
    QCOMPARE(match.captured(QStringLiteral("day")).toInt(), QDate::currentDate().day());
    QCOMPARE(match.captured(QStringLiteral("year")).toInt(), QDate::currentDate().year());

    // Copy List's text has the same heading as the page.
    QGuiApplication::clipboard()->clear();
    window->findChild<QAction *>(QStringLiteral("actionCopy_List"))->trigger();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    // "Kroger" holds no character that needs escaping, so the Markdown heading is the page's line
    // behind "# ".
    QCOMPARE(data->text().section(u'\n', 0, 0), QStringLiteral("# ") + shown);
}

// --- The PDF ---

void TestListExporter::pdfShowsPageInWalkingOrder_data()
{
    QTest::addColumn<int>("aisles");
    QTest::addColumn<int>("perAisle");
    QTest::addColumn<int>("unassigned");
    QTest::addColumn<bool>("twoColumns");
    // 3 * 4 + 2 = 14 lines must still fit one column; the next rows, with 4 * 4 + 4 = 20 and 6 * 8
    // + 12 = 60 lines, need two.
    QTest::newRow("short list, one column") << 3 << 4 << 2 << false;
    QTest::newRow("20 lines, two columns") << 4 << 4 << 4 << true;
    QTest::newRow("60 lines, two columns") << 6 << 8 << 12 << true;
}

void TestListExporter::pdfShowsPageInWalkingOrder()
{
    QFETCH(int, aisles);
    QFETCH(int, perAisle);
    QFETCH(int, unassigned);
    QFETCH(bool, twoColumns);

    const Fixture f = makeFixture(aisles, perAisle, unassigned);
    const auto page = pageOf(f, QStringLiteral("Kroger"));
    const QString path = QDir(env->path()).filePath(QStringLiteral("list.pdf"));
    ListExporter exporter;
    QVERIFY2(exporter.writePdf(listOf(f, QStringLiteral("Kroger")), page->defaultFont(),
                               PageOptions(), path),
             qPrintable(exporter.errorString()));
    // The page's links lead nowhere outside the program.
    QVERIFY(!contents(path).contains("/URI"));

    // "-layout" keeps the horizontal positions as spaces, which readingOrder() needs to tell the
    // columns apart, and "-" sends the text to standard output.
    const QString text = runPoppler(QStringLiteral("pdftotext"), {"-layout", path, "-"});
    // One page: pdftotext ends every page with a form feed.
    QCOMPARE(text.count(u'\f'), 1);
    QStringList lines = text.split(u'\n');
    const QString heading = QStringLiteral("Grocery list for Kroger on ") +
                            QDate::currentDate().toString(QStringLiteral("ddd MMM d, yyyy"));
    // Trimmed because "-layout" turns the heading's position on the page into leading spaces.
    QCOMPARE(lines.first().trimmed(), heading);
    lines.removeFirst();
    // The page number at the foot of the page.
    while (!lines.isEmpty() && lines.constLast().trimmed().remove(u'\f').isEmpty())
        lines.removeLast();
    QVERIFY(!lines.isEmpty());
    // Kept untrimmed: the column of its "1" marks the right edge of the text area and is passed to
    // readingOrder() below. Taking the line off also keeps it out of the list's own lines.
    const QString pageNumber = lines.takeLast();
    QCOMPARE(pageNumber.trimmed(), QStringLiteral("1"));

    bool columns = false;
    const QStringList order = readingOrder(lines, pageNumber.indexOf(u'1'), &columns);
    QCOMPARE(columns, twoColumns);
    // f.expected holds headings, names and quantities in walking order, so this one comparison
    // covers grouping, sorting, quantities and column order.
    QCOMPARE(order, f.expected);
}

// --- Failed writes ---

void TestListExporter::failedExportLeavesFileUnchanged_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("failure");
    // Two formats times three failures make six rows, named like "pdf, disk full".
    for (const char *format : {"pdf", "md"}) {
        for (const char *failure : {"parent is a file", "read-only folder", "disk full"})
            QTest::addRow("%s, %s", format, failure) << format << failure;
    }
}

void TestListExporter::failedExportLeavesFileUnchanged()
{
    QFETCH(QString, format);
    QFETCH(QString, failure);

    // A new folder per row, so changed permissions or leftovers of one row don't reach another. It
    // holds a single file before the export, which the listing further down relies on.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray before("an older export, which must survive byte for byte\n");
    QString existing = dir.filePath(QStringLiteral("list.") + format);
    QVERIFY(writeFile(existing, before));
    // Stays the existing file for the last two failures. For "parent is a file" it becomes
    // "list.pdf/list.pdf", whose folder part is that file.
    QString target = existing;

    struct rlimit oldLimit
    {};
    bool limited = false;
    if (failure == QLatin1String("parent is a file")) {
        // Fails for every user, root too.
        target = existing + QStringLiteral("/list.") + format;
    } else if (failure == QLatin1String("read-only folder")) {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders; the other rows cover root");
        // Without write permission on the folder no entry can be created or renamed, but the old
        // file itself can still be written by its owner. The export must fail here rather than
        // overwrite that file in place.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else {
        // The disk fills up during the write: no file may grow beyond a few
        // bytes, root's neither.
        QVERIFY(getrlimit(RLIMIT_FSIZE, &oldLimit) == 0);
        // Starts from the old values so that the hard limit stays as it was. An ordinary user may
        // raise the soft limit again up to that, but couldn't raise a lowered hard limit.
        struct rlimit small = oldLimit;
        small.rlim_cur = 16;
        // By default this signal ends the process. Ignored, it lets the write beyond 16 bytes
        // return an error that the export can report. It has to be set before the limit applies.
        std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        // Tells the clean-up below that limit and signal were changed, since oldLimit is filled in
        // this branch only.
        limited = true;
    }

    const Fixture f = makeFixture(3, 5, 2);
    const auto page = pageOf(f, QStringLiteral("Kroger"));
    ListExporter exporter;
    QString error;
    // The two formats report errors differently: the exporter keeps its text for errorString(),
    // while FileWriter fills the string passed to it. The result is held back and checked after
    // the limits are restored.
    const bool written =
        format == QLatin1String("pdf")
            ? exporter.writePdf(listOf(f, QStringLiteral("Kroger")), page->defaultFont(),
                                PageOptions(), target)
            : FileWriter::write(target,
                                ListText::markdown(QStringLiteral("Kroger"), f.entries, f.aisles,
                                                   f.aisleOfItem, Day)
                                    .toUtf8(),
                                &error);
    if (format == QLatin1String("pdf"))
        error = exporter.errorString();
    // Undone before the first check on the result, because a failed check returns from the
    // function and would leave the whole test process limited to 16-byte files.
    if (limited) {
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    // Harmless for the rows that changed nothing. The read-only row needs it for the second export
    // and for removing the temporary folder.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QCOMPARE(contents(existing), before);
    // Nothing half-written is left beside it either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(existing).fileName()});

    // The same export succeeds where it may write, and replaces the file.
    QVERIFY2(format == QLatin1String("pdf")
                 ? exporter.writePdf(listOf(f, QStringLiteral("Kroger")), page->defaultFont(),
                                     PageOptions(), existing)
                 : FileWriter::write(existing, "new\n", &error),
             qPrintable(format == QLatin1String("pdf") ? exporter.errorString() : error));
    // The same exporter failed a moment ago, so this shows that a success clears the earlier
    // error.
    if (format == QLatin1String("pdf"))
        QVERIFY(exporter.errorString().isEmpty());
    QVERIFY(contents(existing) != before);
}

// --- Through the window ---

std::unique_ptr<MainWindow> TestListExporter::makeWindowWithList()
{
    // Builds the list the window tests expect: Crazy Hat 1, Apples 2, Oranges 1 with a coupon. It
    // relies on the sample database that init() makes the window start from.
    auto window = std::make_unique<MainWindow>();
    window->show();
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    // Selects an item by name and clicks the named button, as a user would. It returns false for
    // an unknown name, since QVERIFY, which returns without a value, can't be used in a function
    // that returns a pointer.
    auto add = [&](const QString &name, const char *button) {
        // The search is recursive, so an item is also found below a parent entry of the tree.
        const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
        if (found.isEmpty())
            return false;
        tree->setCurrentItem(found.first());
        QTest::mouseClick(window->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        return true;
    };
    // Apples are added twice to get one line with quantity 2. The calls stop at the first item not
    // found.
    if (!add("Crazy Hat", "btnAdd") || !add("Apples", "btnAdd") || !add("Apples", "btnAdd") ||
        !add("Oranges", "btnCouponAdd"))
        return nullptr;
    return window;
}

QString TestListExporter::todayHeading(const QString &store) const
{
    // Ends with a line break like Heading, so the expected sections can be appended the same way.
    return QStringLiteral("# Grocery list for ") + store + QStringLiteral(" on ") +
           QDate::currentDate().toString(QStringLiteral("ddd MMM d, yyyy")) + u'\n';
}

void TestListExporter::actionsSitNextToPrintList()
{
    auto window = makeWindowWithList();
    QVERIFY(window);
    auto *menu = window->findChild<QMenu *>(QStringLiteral("menuFile"));
    QVERIFY(menu);
    QStringList names;
    QStringList texts;
    // Both lists get one entry per action, separators included. An index in one is valid in the
    // other, and a separator between the five actions would break the comparison.
    for (QAction *action : menu->actions()) {
        names << action->objectName();
        texts << action->text();
    }
    const qsizetype print = names.indexOf(QStringLiteral("actionPrint_List"));
    QVERIFY2(print >= 0, qPrintable(names.join(u',')));
    QCOMPARE(names.mid(print, 5),
             QStringList({"actionPrint_List", "actionPrint_Preview", "actionExport_PDF",
                          "actionCopy_List", "actionExport_Text"}));
    QCOMPARE(texts.mid(print, 5),
             QStringList({"&Print List", "Print Pre&view\u2026", "Export P&DF\u2026", "&Copy List",
                          "Export &Text\u2026"}));
    // Quit stays last, after its separator.
    QCOMPARE(names.last(), QStringLiteral("actionQuit"));
    QVERIFY(menu->actions().at(menu->actions().size() - 2)->isSeparator());

    auto *copy = window->findChild<QAction *>(QStringLiteral("actionCopy_List"));
    QCOMPARE(copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
}

void TestListExporter::copyListPutsBothForms()
{
    auto window = makeWindowWithList();
    QVERIFY(window);
    // Emptied first, so that what is read afterwards must come from this test's copy.
    QGuiApplication::clipboard()->clear();
    // A shortcut reaches the action only in an active window, so the key press has to wait for
    // that.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasText());
    QCOMPARE(data->text(),
             todayHeading("Kroger") +
                 "\n## Produce\n- [ ] Apples \u00d72\n- [ ] Oranges \u00d71 (coupon)\n"
                 "\n## Unassigned\n- [ ] Crazy Hat \u00d71\n");

    // The HTML is the page as shown, without the program's own link targets.
    QVERIFY(data->hasHtml());
    const QString html = data->html();
    QVERIFY2(!html.contains(QStringLiteral("href"), Qt::CaseInsensitive), qPrintable(html));
    // Reads the copied HTML back as a program receiving a paste would. Comparing plain text
    // ignores differences in the markup, and the last check makes sure the text isn't just equal
    // because both are empty.
    QTextDocument pasted;
    pasted.setHtml(html);
    const auto *browser = window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));
    QCOMPARE(pasted.toPlainText(), browser->toPlainText());
    QVERIFY(pasted.toPlainText().contains(QStringLiteral("Oranges(1)")));
}

void TestListExporter::exportsThroughFileDialog()
{
    auto window = makeWindowWithList();
    QVERIFY(window);
    const QString date = QDate::currentDate().toString(Qt::ISODate);

    // The order matters: the PDF goes first and is saved to the sandbox's root, which is the
    // folder the text export must then offer.
    for (const char *format : {"pdf", "md"}) {
        const QString suffix = QLatin1String(format);
        const QString chosen = QDir(env->path()).filePath(QStringLiteral("out.") + suffix);
        // Removes an older result, so the file's existence later proves that this export wrote it.
        QFile::remove(chosen);
        QString suggested;
        // Arranged before trigger(), because a modal dialog can hold that call until it is
        // answered. The suggested name is read before another file is chosen, which would replace
        // it.
        auto answered = answerModal<QFileDialog>([&](QFileDialog *dialog) {
            suggested = dialog->selectedFiles().value(0);
            chooseFile(dialog, chosen);
        });
        window
            ->findChild<QAction *>(suffix == QLatin1String("pdf") ? "actionExport_PDF"
                                                                  : "actionExport_Text")
            ->trigger();
        QTRY_VERIFY(*answered);
        // Offered in the documents folder first, then where the last export went.
        const QString folder = suffix == QLatin1String("pdf") ? documents : env->path();
        QCOMPARE(suggested, QDir(folder).filePath("Grocery list Kroger " + date + "." + suffix));
        QVERIFY(QFile::exists(chosen));

        if (suffix == QLatin1String("pdf")) {
            const QString text = runPoppler(QStringLiteral("pdftotext"), {"-layout", chosen, "-"});
            QVERIFY2(text.contains(QStringLiteral("Grocery list for Kroger on ")),
                     qPrintable(text));
            // indexOf() gives -1 for a missing text. "apples > 0" rules that out for the first,
            // and the rising chain rules it out for the rest while checking their order.
            const qsizetype apples = text.indexOf(QStringLiteral("Apples(2)"));
            const qsizetype oranges = text.indexOf(QStringLiteral("Oranges(1)"));
            const qsizetype unassigned = text.indexOf(QStringLiteral("Unassigned"));
            const qsizetype hat = text.indexOf(QStringLiteral("Crazy Hat(1)"));
            QVERIFY2(apples > 0 && apples < oranges && oranges < unassigned && unassigned < hat,
                     qPrintable(text));
        } else {
            QCOMPARE(QString::fromUtf8(contents(chosen)),
                     todayHeading("Kroger") + "\n## Produce\n- [ ] Apples \u00d72\n"
                                              "- [ ] Oranges \u00d71 (coupon)\n"
                                              "\n## Unassigned\n- [ ] Crazy Hat \u00d71\n");
        }
    }

    // Cancelling writes nothing.
    const int before = QDir(documents).count();
    FileDialog::setNextFileName(QString());
    window->findChild<QAction *>("actionExport_PDF")->trigger();
    // Nothing left in the queue shows that the action did ask for a file name, so the unchanged
    // folder isn't the result of an action that did nothing.
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    QCOMPARE(int(QDir(documents).count()), before);
}

void TestListExporter::failedExportIsReported()
{
    auto window = makeWindowWithList();
    QVERIFY(window);
    // A folder that is a file: no user can write there.
    const QString blocker = QDir(env->path()).filePath(QStringLiteral("blocker"));
    QVERIFY(writeFile(blocker, "x"));
    // The "<b>" in the name shows whether the message box treats the path as markup; the path must
    // appear in its text letter for letter.
    const QString target = blocker + QStringLiteral("/<b>list.md");

    // File name and answer are both queued before the trigger, so neither box waits for a user.
    FileDialog::setNextFileName(target);
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    window->findChild<QAction *>("actionExport_Text")->trigger();
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    // Told through PlainMessageBox, so the name's markup shows as typed.
    const PlainMessageBox::Answered warned = takeOneBox();
    QCOMPARE(warned.icon, QMessageBox::Warning);
    QCOMPARE(warned.title, QStringLiteral("Export Text"));
    const QString text = warned.text;
    QVERIFY2(text.contains(QDir::toNativeSeparators(target)), qPrintable(text));
    // The reason follows the name.
    QVERIFY2(text.section(u'\n', 1).trimmed().size() > 0, qPrintable(text));
    // The file in the folder's place must keep its content after the failed export.
    QCOMPARE(contents(blocker), QByteArray("x"));
}

void TestListExporter::previewOpensAndCloses()
{
    // Replaces the US locale from init(), so A4 below shows that the preview follows the current
    // locale and not a fixed size.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto window = makeWindowWithList();
    QVERIFY(window);
    // Starts at 0 so that a dialog without a preview widget fails the page check.
    int pages = 0;
    QPageLayout layout;
    auto shown = answerModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *dialog) {
        if (auto *preview = dialog->findChild<QPrintPreviewWidget *>())
            pages = preview->pageCount();
        // Copied while the dialog is still open, since the dialog and its printer may be gone once
        // the action returns.
        layout = dialog->printer()->pageLayout();
        dialog->reject();
    });
    window->findChild<QAction *>("actionPrint_Preview")->trigger();
    QTRY_VERIFY(*shown);
    QCOMPARE(pages, 1);
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(layout.margins(QPageLayout::Inch), QMarginsF(0.25, 0.25, 0.25, 0.25));
    // After closing the preview, no modal window may still block the main window, which must stay
    // open.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(window->isVisible());
}

void TestListExporter::printListUsesSamePage()
{
    auto window = makeWindowWithList();
    QVERIFY(window);
    QPageLayout layout;
    // Reads the page set-up and rejects the dialog, so nothing is sent to a printer.
    auto shown = answerModal<QPrintDialog>([&](QPrintDialog *dialog) {
        layout = dialog->printer()->pageLayout();
        dialog->reject();
    });
    window->findChild<QAction *>("actionPrint_List")->trigger();
    QTRY_VERIFY(*shown);
    // Letter comes from the US locale set in init(), with the same quarter-inch margins as the
    // preview.
    QCOMPARE(layout.pageSize().id(), QPageSize::Letter);
    QCOMPARE(layout.margins(QPageLayout::Inch), QMarginsF(0.25, 0.25, 0.25, 0.25));
}

// Supplies main() with an application object and runs the class. The .moc file is included below
// because a class with Q_OBJECT defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestListExporter)
#include "tst_listexporter.moc"
