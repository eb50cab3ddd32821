// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The printed list on every paper, read back from PDF files with poppler.

#include "testsupport.h"

#include "core/list/listpage.h"
#include "core/list/pageoptions.h"
#include "core/list/tasklines.h"
#include "core/text/itemname.h"
#include "gui/mainwindow/lbitemtreewidget.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/print/listexporter.h"
#include "gui/print/pageoptionspanel.h"
#include "gui/print/printlayout.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTextDocument>
#include <QXmlStreamReader>

namespace {

const QDate Day(2026, 3, 5);
const QString Store = QStringLiteral("Corner Shop");

using Paper = PageOptions::Paper;

QString runPoppler(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A store of `aisles` aisles walked against their ids, with the given number
// of lines in each, and `unassigned` lines in none. Lines are single words
// whose order is known: "A03" heads the fourth aisle walked, "L03x07" is its
// seventh line; "Zloose05" lines are unassigned.
struct Fixture
{
    QList<ListEntry> entries;
    QList<AisleRecord> aisles;
    QHash<int, int> aisleOfItem;
    QStringList order; // headings and lines, in walking order
};

Fixture makeFixture(const QList<int> &perAisle, int unassigned, bool coupons = false)
{
    Fixture f;
    int itemId = 0;
    for (int walk = 0; walk < perAisle.size(); ++walk) {
        const int aisleId = 100 - walk;
        const QString heading = QStringLiteral("A%1").arg(walk, 2, 10, QChar(u'0'));
        f.aisles.append({aisleId, heading});
        f.order.append(heading);
        for (int i = perAisle.at(walk); i >= 1; --i) {
            const QString name =
                QStringLiteral("L%1x%2").arg(walk, 2, 10, QChar(u'0')).arg(i, 2, 10, QChar(u'0'));
            f.entries.append({name, ++itemId, coupons && i % 4 == 0, 1 + i % 3});
            f.aisleOfItem.insert(itemId, aisleId);
        }
        for (int i = 1; i <= perAisle.at(walk); ++i)
            f.order.append(
                QStringLiteral("L%1x%2").arg(walk, 2, 10, QChar(u'0')).arg(i, 2, 10, QChar(u'0')));
    }
    if (unassigned > 0)
        f.order.append(QStringLiteral("Unassigned"));
    for (int i = 1; i <= unassigned; ++i) {
        const QString name = QStringLiteral("Zloose%1").arg(i, 2, 10, QChar(u'0'));
        f.entries.append({name, ++itemId, false, 1});
        f.order.append(name);
    }
    return f;
}

GroupedList listOf(const Fixture &f, const QDate &date = Day)
{
    return ListGrouping::groupList(Store, f.entries, f.aisles, f.aisleOfItem, date);
}

QFont pageFont()
{
    return QTextDocument().defaultFont();
}

// The PDF as Export PDF writes it.
bool writeLayoutPdf(const GroupedList &list, const PageOptions &options, const QString &path)
{
    ListExporter exporter;
    const bool written = exporter.writePdf(list, pageFont(), options, path);
    if (!written)
        qWarning("%s", qPrintable(exporter.errorString()));
    return written;
}

// One word of a page as pdftotext -bbox places it, in points.
struct Word
{
    int page;
    qreal x;
    qreal y;
    qreal height;
    QString text;
};

struct PageInfo
{
    qreal width;
    qreal height;
};

QList<Word> wordsOf(const QString &path, QList<PageInfo> *pages = nullptr)
{
    QList<Word> words;
    QXmlStreamReader xml(runPoppler(QStringLiteral("pdftotext"), {"-bbox", path, "-"}));
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            ++page;
            if (pages)
                pages->append({a.value("width").toDouble(), a.value("height").toDouble()});
        } else if (xml.name() == QLatin1String("word")) {
            const qreal yMin = a.value("yMin").toDouble();
            words.append({page, a.value("xMin").toDouble(), yMin, a.value("yMax").toDouble() - yMin,
                          xml.readElementText()});
        }
    }
    return words;
}

bool isListWord(const QString &word)
{
    static const QRegularExpression listWord(
        QStringLiteral("^(A\\d\\d|L\\d\\dx\\d\\d|Zloose\\d\\d|Unassigned)"));
    return listWord.match(word).hasMatch();
}

bool isLineWord(const QString &word)
{
    return word.startsWith(u'L') || word.startsWith(u'Z');
}

// The left edges of the lines' columns on one page, left to right.
QList<qreal> lineColumns(const QList<Word> &words, int page)
{
    QList<qreal> starts;
    for (const Word &w : words) {
        if (w.page == page && isListWord(w.text) && isLineWord(w.text) &&
            std::none_of(starts.cbegin(), starts.cend(),
                         [&](qreal x) { return qAbs(x - w.x) < 3; }))
            starts.append(w.x);
    }
    std::sort(starts.begin(), starts.end());
    return starts;
}

// A heading repeated where a column carries its aisle on: the aisle's
// name, then this word.
const QString Continued = QStringLiteral("(continued)");

// The list's words in reading order: page by page, then column by column,
// then down each column; `columnEnds` gets the last word of every column,
// `columnStarts` the first (a continued heading as "A03 (continued)"). A
// heading stands left of its lines, but right of the column before. Continued
// headings are left out of the order.
QStringList readingOrder(const QList<Word> &words, QStringList *columnEnds = nullptr,
                         QStringList *columnStarts = nullptr)
{
    int pages = 0;
    for (const Word &w : words)
        pages = std::max(pages, w.page + 1);
    QStringList order;
    for (int page = 0; page < pages; ++page) {
        const QList<qreal> starts = lineColumns(words, page);
        QList<QList<Word>> columns(std::max<qsizetype>(1, starts.size()));
        auto columnOf = [&](qreal x) {
            qsizetype c = 0;
            while (c + 1 < starts.size() && starts.at(c) < x - 1)
                ++c;
            return c;
        };
        for (const Word &w : words) {
            if (w.page != page || !(isListWord(w.text) || w.text == Continued))
                continue;
            qreal x = w.x;
            if (w.text == Continued) {
                // In the column of the heading just before it on its line.
                qreal nearest = -1;
                for (const Word &h : words) {
                    if (h.page == page && isListWord(h.text) && qAbs(h.y - w.y) < w.height / 2 &&
                        h.x < w.x && h.x > nearest)
                        nearest = h.x;
                }
                if (nearest >= 0)
                    x = nearest;
            }
            columns[columnOf(x)].append(w);
        }
        for (QList<Word> &column : columns) {
            // Down the column, and along each line.
            std::stable_sort(column.begin(), column.end(), [](const Word &a, const Word &b) {
                return qAbs(a.y - b.y) > a.height / 2 ? a.y < b.y : a.x < b.x;
            });
            QStringList texts;
            for (const Word &w : std::as_const(column)) {
                const qsizetype paren = w.text.indexOf(u'(');
                texts.append(paren <= 0 ? w.text : w.text.left(paren));
            }
            if (columnStarts && !texts.isEmpty())
                columnStarts->append(texts.size() > 1 && texts.at(1) == Continued
                                         ? texts.at(0) + u' ' + Continued
                                         : texts.at(0));
            if (texts.size() > 1 && texts.at(1) == Continued)
                texts.remove(0, 2);
            order += texts;
            if (columnEnds && !texts.isEmpty())
                columnEnds->append(texts.last());
        }
    }
    return order;
}

QImage renderPage(const QString &pdf, int page, int dpi, const QString &pngBase)
{
    runPoppler(QStringLiteral("pdftoppm"),
               {"-r", QString::number(dpi), "-f", QString::number(page), "-l",
                QString::number(page), "-png", "-singlefile", pdf, pngBase});
    return QImage(pngBase + QStringLiteral(".png"));
}

} // namespace

class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultsPrintTodaysPage_data();
    void defaultsPrintTodaysPage();
    void pageSizeOfEachPaper_data();
    void pageSizeOfEachPaper();
    void rollIsOnePageAsLongAsTheList();
    void rollWrapsLongNamesInsideItsWidth();
    void walkingOrderDownEachColumn_data();
    void walkingOrderDownEachColumn();
    void lineTallerThanAColumnCarriesOn();
    void unnamedAisleKeepsEveryLine();
    void lineOptions_data();
    void lineOptions();
    void ticksPrintOnEveryPaper_data();
    void ticksPrintOnEveryPaper();
    void largerTextIsLarger();
    void noLinkLookOnAnyPaper_data();
    void noLinkLookOnAnyPaper();
    void longStoredNameIsShortened_data();
    void longStoredNameIsShortened();
    void optionsAreRemembered();
    void panelFollowsRoll();

    // Through the window
    void previewFollowsEachOption();
    void printAndExportUseTheOptions();
    void printerThatCannotBePaintedOnIsTold();

private:
    std::unique_ptr<MainWindow> makeWindowWithList();
    QString pdfPath(const QString &name) const;
    std::unique_ptr<IsolatedEnvironment> env;
};

void TestPrintLayout::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    // The documents folder lies under the home folder: keep it in the sandbox.
    qputenv("HOME", env->path().toLocal8Bit());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing: script/bootstrap poppler-utils installs it");
}

void TestPrintLayout::init()
{
    // Each window starts on a fresh sample database, and every test on the default options.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    QSettings().clear();
}

void TestPrintLayout::cleanup()
{
    stopModalAnswers();
    closeLeftoverModals();
    checkNoAnswerLeft();
}

QString TestPrintLayout::pdfPath(const QString &name) const
{
    return QDir(env->path()).filePath(name + QStringLiteral(".pdf"));
}

void TestPrintLayout::defaultsPrintTodaysPage_data()
{
    QTest::addColumn<QList<int>>("perAisle");
    QTest::addColumn<int>("unassigned");
    QTest::addColumn<bool>("coupons");
    QTest::newRow("empty list") << QList<int>{} << 0 << false;
    QTest::newRow("short, one column") << QList<int>{3, 0, 2} << 2 << true;
    QTest::newRow("long, split at an aisle") << QList<int>{6, 5, 0, 7} << 2 << false;
    QTest::newRow("long, all in the last aisle") << QList<int>{0, 0, 18} << 0 << true;
    QTest::newRow("long, right column empty") << QList<int>{17, 0, 0} << 0 << false;
}

// The default options print what the page has always printed: the same text
// in the same places, and the same picture.
void TestPrintLayout::defaultsPrintTodaysPage()
{
    QFETCH(QList<int>, perAisle);
    QFETCH(int, unassigned);
    QFETCH(bool, coupons);
    const Fixture f = makeFixture(perAisle, unassigned, coupons);

    // The page as it has been printed: the screen page's document, printed
    // whole on the export's page, without its links (paper shows none).
    const GroupedList list = listOf(f);
    QTextDocument page;
    page.setHtml(ListPage::html(list, ListPage::Links::LeftOut));
    const QString before = pdfPath(QStringLiteral("before"));
    {
        QFile file(before);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QPdfWriter writer(&file);
        ListExporter::setUpPage(&writer, QLocale());
        writer.setResolution(ListExporter::createPrinter()->resolution());
        page.print(&writer);
    }

    const QString after = pdfPath(QStringLiteral("after"));
    QVERIFY(writeLayoutPdf(list, PageOptions(), after));

    const QString beforeText = runPoppler(QStringLiteral("pdftotext"), {"-layout", before, "-"});
    QVERIFY(beforeText.contains(QStringLiteral("Grocery list for Corner Shop")));
    QCOMPARE(runPoppler(QStringLiteral("pdftotext"), {"-layout", after, "-"}), beforeText);
    QCOMPARE(
        runPoppler(QStringLiteral("pdfinfo"), {after}).section("Pages:", 1, 1).trimmed().left(1),
        QStringLiteral("1"));
    const QImage beforeImage = renderPage(before, 1, 40, before);
    const QImage afterImage = renderPage(after, 1, 40, after);
    QVERIFY(!beforeImage.isNull());
    QCOMPARE(afterImage.size(), beforeImage.size());
    QVERIFY(afterImage == beforeImage);
}

void TestPrintLayout::pageSizeOfEachPaper_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<qreal>("widthMm");
    QTest::addColumn<qreal>("heightMm"); // 0: as long as the list
    const QSizeF local = ListExporter::pageSizeFor(QLocale()).size(QPageSize::Millimeter);
    QTest::newRow("printer default")
        << int(Paper::PrinterDefault) << local.width() << local.height();
    QTest::newRow("A4") << int(Paper::A4) << 210.0 << 297.0;
    QTest::newRow("Letter") << int(Paper::Letter) << 215.9 << 279.4;
    QTest::newRow("A5") << int(Paper::A5) << 148.0 << 210.0;
    QTest::newRow("A6") << int(Paper::A6) << 105.0 << 148.0;
    QTest::newRow("58 mm roll") << int(Paper::Roll58) << 58.0 << 0.0;
    QTest::newRow("80 mm roll") << int(Paper::Roll80) << 80.0 << 0.0;
}

void TestPrintLayout::pageSizeOfEachPaper()
{
    QFETCH(int, paper);
    QFETCH(qreal, widthMm);
    QFETCH(qreal, heightMm);
    PageOptions options;
    options.paper = Paper(paper);
    const QString path = pdfPath(QStringLiteral("paper"));
    QVERIFY(writeLayoutPdf(listOf(makeFixture({4, 4}, 1)), options, path));
    QList<PageInfo> pages;
    const QList<Word> words = wordsOf(path, &pages);
    QCOMPARE(pages.size(), 1);
    const qreal mmPerPoint = 25.4 / 72;
    QVERIFY2(qAbs(pages.at(0).width * mmPerPoint - widthMm) < 0.5,
             qPrintable(QString::number(pages.at(0).width * mmPerPoint)));
    if (heightMm > 0)
        QVERIFY(qAbs(pages.at(0).height * mmPerPoint - heightMm) < 0.5);
    // Every line is on it, in walking order.
    QCOMPARE(readingOrder(words), makeFixture({4, 4}, 1).order);
}

// A roll has no page breaks: one page, longer as the list grows, its last
// line close to its end.
void TestPrintLayout::rollIsOnePageAsLongAsTheList()
{
    PageOptions options;
    options.paper = Paper::Roll80;
    qreal previous = 0;
    for (int lines : {5, 40, 160}) {
        const Fixture f = makeFixture({lines / 2, lines - lines / 2}, 0);
        const QString path = pdfPath(QStringLiteral("roll%1").arg(lines));
        QVERIFY(writeLayoutPdf(listOf(f), options, path));
        QList<PageInfo> pages;
        const QList<Word> words = wordsOf(path, &pages);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(readingOrder(words), f.order);
        QVERIFY(pages.at(0).height > previous);
        previous = pages.at(0).height;
        const qreal lastBottom = words.constLast().y + words.constLast().height;
        // No page number and no empty length after the list: 4 mm of margin,
        // the list's last spacing and a millimetre to spare.
        QVERIFY2(pages.at(0).height - lastBottom < 20 * 72 / 25.4,
                 qPrintable(QStringLiteral("%1 of %2").arg(lastBottom).arg(pages.at(0).height)));
        QVERIFY(!words.constLast().text.contains(QRegularExpression(QStringLiteral("^\\d+$"))));
    }
}

// On a 58 mm roll a name longer than the width wraps, and no ink falls
// outside the printable width.
void TestPrintLayout::rollWrapsLongNamesInsideItsWidth()
{
    Fixture f = makeFixture({2}, 0);
    const QString longName = QStringLiteral("Extraordinarilylongnamewithoutanyspaceatall") +
                             QStringLiteral(" and then some more words to wrap");
    f.entries.append({longName, 999, true, 3});
    f.aisleOfItem.insert(999, f.aisles.at(0).id);
    PageOptions options;
    options.paper = Paper::Roll58;
    options.textSize = PageOptions::TextSize::ExtraLarge;
    const QString path = pdfPath(QStringLiteral("roll58"));
    QVERIFY(writeLayoutPdf(listOf(f), options, path));
    QString text = runPoppler(QStringLiteral("pdftotext"), {path, "-"});
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    QString expected = longName + QStringLiteral("(3)(coupon)");
    expected.remove(u' ');
    QVERIFY2(text.contains(expected), qPrintable(text));

    const QImage image = renderPage(path, 1, 100, QDir(env->path()).filePath("roll58"));
    QVERIFY(!image.isNull());
    // The 5 mm at each side that a 58 mm printer does not print.
    const int side = qRound(4.5 / 25.4 * 100);
    int inkOutside = 0;
    int inkInside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool ink = qGray(image.pixel(x, y)) < 160;
            (x < side || x >= image.width() - side ? inkOutside : inkInside) += ink;
        }
    }
    QCOMPARE(inkOutside, 0);
    QVERIFY(inkInside > 0);
}

void TestPrintLayout::walkingOrderDownEachColumn_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("textSize");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("expectedColumns"); // per full page
    using Size = PageOptions::TextSize;
    QTest::newRow("default") << int(Paper::PrinterDefault) << int(Size::Normal) << 0 << 2;
    QTest::newRow("A4, 3 columns") << int(Paper::A4) << int(Size::Normal) << 3 << 3;
    QTest::newRow("A4, 1 column, large") << int(Paper::A4) << int(Size::Large) << 1 << 1;
    QTest::newRow("Letter, 2 columns, extra large")
        << int(Paper::Letter) << int(Size::ExtraLarge) << 2 << 2;
    QTest::newRow("A5, 3 columns, large") << int(Paper::A5) << int(Size::Large) << 3 << 3;
    QTest::newRow("A6, automatic") << int(Paper::A6) << int(Size::Normal) << 0 << 2;
    QTest::newRow("A6, 3 columns") << int(Paper::A6) << int(Size::Normal) << 3 << 3;
    QTest::newRow("A6, 1 column, extra large") << int(Paper::A6) << int(Size::ExtraLarge) << 1 << 1;
}

// A list of 160 lines over 12 aisles of uneven sizes: on every page the
// walking order reads down one column, then the next; each page is full
// before the next starts; "Unassigned" comes last; no column ends with an
// aisle heading.
void TestPrintLayout::walkingOrderDownEachColumn()
{
    QFETCH(int, paper);
    QFETCH(int, textSize);
    QFETCH(int, columns);
    QFETCH(int, expectedColumns);
    const Fixture f = makeFixture({20, 3, 17, 1, 9, 25, 2, 14, 6, 30, 11, 7}, 15);
    PageOptions options;
    options.paper = Paper(paper);
    options.textSize = PageOptions::TextSize(textSize);
    options.columns = columns;
    const QString path = pdfPath(QStringLiteral("order"));
    QVERIFY(writeLayoutPdf(listOf(f), options, path));

    QList<PageInfo> pages;
    const QList<Word> words = wordsOf(path, &pages);
    QVERIFY(pages.size() > 1);
    QStringList columnEnds;
    QStringList columnStarts;
    QCOMPARE(readingOrder(words, &columnEnds, &columnStarts), f.order);
    for (const QString &end : std::as_const(columnEnds))
        QVERIFY2(!end.startsWith(u'A') && end != QLatin1String("Unassigned"), qPrintable(end));
    // Every column starts with a heading: its aisle's own, or the heading of
    // the aisle it carries on, marked as continued.
    QVERIFY(columnStarts.size() > 1);
    QString open;
    int continued = 0;
    for (const QString &start : std::as_const(columnStarts)) {
        QVERIFY2(start.startsWith(u'A') || start.startsWith(QLatin1String("Unassigned")),
                 qPrintable(columnStarts.join(u',')));
        continued += start.endsWith(Continued);
    }
    QVERIFY2(continued > 0, qPrintable(columnStarts.join(u',')));

    // Every page but the last has all its columns, each reaching near the
    // foot of the page.
    for (int page = 0; page < pages.size() - 1; ++page) {
        QCOMPARE(lineColumns(words, page).size(), expectedColumns);
        qreal lowest = 0;
        for (const Word &w : words) {
            if (w.page == page && isListWord(w.text))
                lowest = std::max(lowest, w.y + w.height);
        }
        QVERIFY2(lowest > pages.at(page).height * 0.75,
                 qPrintable(QStringLiteral("page %1 ends at %2").arg(page + 1).arg(lowest)));
    }
}

// A line taller than a whole column (the longest name a page allows, in
// narrow columns of large text) carries on in the next column between two of
// its printed lines: every letter printed once, in order, none cut off.
void TestPrintLayout::lineTallerThanAColumnCarriesOn()
{
    Fixture f = makeFixture({3}, 0);
    QString name;
    for (int i = 0; name.size() < ItemName::MaxLength; ++i)
        name += QStringLiteral("w%1").arg(i, 3, 10, QChar(u'0'));
    name.truncate(ItemName::MaxLength);
    f.entries.append({name, 999, false, 1});
    f.aisleOfItem.insert(999, f.aisles.at(0).id);
    PageOptions options;
    options.paper = Paper::A6;
    options.textSize = PageOptions::TextSize::ExtraLarge;
    options.columns = 3;
    const QString path = pdfPath(QStringLiteral("tall"));
    QVERIFY(writeLayoutPdf(listOf(f), options, path));

    QList<PageInfo> pages;
    const QList<Word> words = wordsOf(path, &pages);
    // The name's pieces (each holds a "w"), page by page, column by column,
    // down each column.
    QList<Word> pieces;
    for (const Word &w : words) {
        if (w.text.contains(u'w'))
            pieces.append(w);
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Word &a, const Word &b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (qAbs(a.x - b.x) > 20)
            return a.x < b.x;
        return a.y < b.y;
    });
    QString printed;
    QSet<std::pair<int, int>> columns;
    for (const Word &w : std::as_const(pieces)) {
        printed += w.text;
        columns.insert({w.page, qRound(w.x / 20)});
    }
    QCOMPARE(printed, name);
    QVERIFY2(columns.size() > 1, qPrintable(QString::number(columns.size())));
}

// An aisle stored without a name still prints each of its lines once, in
// columns and over pages, after the aisle before it.
void TestPrintLayout::unnamedAisleKeepsEveryLine()
{
    Fixture f = makeFixture({30, 60, 30}, 0);
    f.aisles[1].name.clear();
    f.order.removeAll(QStringLiteral("A01"));
    PageOptions options;
    options.paper = Paper::A5;
    options.columns = 2;
    const QString path = pdfPath(QStringLiteral("unnamed"));
    QVERIFY(writeLayoutPdf(listOf(f), options, path));
    QList<PageInfo> pages;
    const QList<Word> words = wordsOf(path, &pages);
    QVERIFY(pages.size() > 1);
    QCOMPARE(readingOrder(words), f.order);
}

void TestPrintLayout::lineOptions_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("quantityFirst");
    QTest::addColumn<bool>("tickBoxes");
    QTest::addColumn<int>("couponMark");
    QTest::addColumn<bool>("greyPrinter");
    QTest::addColumn<QString>("plainLine");
    QTest::addColumn<QString>("couponLine");
    QTest::addColumn<QString>("absent");
    using Mark = PageOptions::CouponMark;
    const int sheet = int(Paper::A4);
    QTest::newRow("defaults") << sheet << false << false << int(Mark::Automatic) << false
                              << "Apples(2)"
                              << "Oranges(1)"
                              << "(coupon)";
    QTest::newRow("quantity first")
        << sheet << true << false << int(Mark::Automatic) << false << "2 × Apples"
        << "1 × Oranges"
        << "Apples(2)";
    QTest::newRow("tick boxes") << sheet << false << true << int(Mark::Off) << false
                                << "☐ Apples(2)"
                                << "☐ Oranges(1)"
                                << "(coupon)";
    QTest::newRow("coupon mark on")
        << sheet << false << false << int(Mark::On) << false << "Apples(2)"
        << "Oranges(1) (coupon)"
        << "Apples(2) (";
    QTest::newRow("black-and-white printer")
        << sheet << false << false << int(Mark::Automatic) << true << "Apples(2)"
        << "Oranges(1) (coupon)"
        << "Apples(2) (";
    QTest::newRow("roll marks coupons")
        << int(Paper::Roll58) << true << true << int(Mark::Off) << false << "☐ 2 × Apples"
        << "☐ 1 × Oranges (coupon)"
        << "Apples(2)";
}

// How each line reads with the line options, on a PDF and on a printer.
void TestPrintLayout::lineOptions()
{
    QFETCH(int, paper);
    QFETCH(bool, quantityFirst);
    QFETCH(bool, tickBoxes);
    QFETCH(int, couponMark);
    QFETCH(bool, greyPrinter);
    QFETCH(QString, plainLine);
    QFETCH(QString, couponLine);
    QFETCH(QString, absent);
    Fixture f;
    f.aisles = {{7, QStringLiteral("Produce")}};
    f.entries = {{QStringLiteral("Crazy Hat"), 4, false, 1},
                 {QStringLiteral("Oranges"), 2, true, 1},
                 {QStringLiteral("Apples"), 1, false, 2}};
    f.aisleOfItem = {{1, 7}, {2, 7}};
    PageOptions options;
    options.paper = Paper(paper);
    options.quantityFirst = quantityFirst;
    options.tickBoxes = tickBoxes;
    options.couponMark = PageOptions::CouponMark(couponMark);

    const QString path = pdfPath(QStringLiteral("lines"));
    if (greyPrinter) {
        // A printer that prints to a file, in black and white.
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setColorMode(QPrinter::GrayScale);
        ListExporter::setUpPage(&printer, QLocale());
        QVERIFY(ListExporter::print(listOf(f), pageFont(), options, &printer));
    } else {
        QVERIFY(writeLayoutPdf(listOf(f), options, path));
    }
    const QStringList lines = runPoppler(QStringLiteral("pdftotext"), {"-layout", path, "-"})
                                  .split(u'\n', Qt::SkipEmptyParts);
    auto hasLine = [&](const QString &wanted) {
        return std::any_of(lines.cbegin(), lines.cend(),
                           [&](const QString &l) { return l.simplified() == wanted; });
    };
    QVERIFY2(hasLine(plainLine), qPrintable(lines.join(u'\n')));
    QVERIFY2(hasLine(couponLine), qPrintable(lines.join(u'\n')));
    QVERIFY(!lines.join(u'\n').contains(absent));
    // The boxes stand before the lines only, never before a heading.
    const int boxes = int(lines.join(u'\n').count(QStringLiteral("☐")));
    QCOMPARE(boxes, tickBoxes ? 3 : 0);
}

void TestPrintLayout::ticksPrintOnEveryPaper_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("quantityFirst");
    QTest::addColumn<bool>("tickBoxes");
    QTest::newRow("default") << int(Paper::PrinterDefault) << false << false;
    QTest::newRow("A4, quantity first, tick boxes") << int(Paper::A4) << true << true;
    QTest::newRow("A6, tick boxes") << int(Paper::A6) << false << true;
    QTest::newRow("58 mm roll") << int(Paper::Roll58) << false << false;
}

// A line bought is struck through, a line the shop did not have says so, on
// every paper and with every line option.
void TestPrintLayout::ticksPrintOnEveryPaper()
{
    QFETCH(int, paper);
    QFETCH(bool, quantityFirst);
    QFETCH(bool, tickBoxes);
    Fixture f;
    f.aisles = {{7, QStringLiteral("Produce")}};
    f.entries = {{QStringLiteral("Crazyhat"), 4, false, 1, TickState::ToBuy},
                 {QStringLiteral("Oranges"), 2, true, 1, TickState::NotInShop},
                 {QStringLiteral("Apples"), 1, false, 2, TickState::Bought}};
    f.aisleOfItem = {{1, 7}, {2, 7}};
    PageOptions options;
    options.paper = Paper(paper);
    options.quantityFirst = quantityFirst;
    options.tickBoxes = tickBoxes;
    const QString path = pdfPath(QStringLiteral("ticks"));
    QVERIFY(writeLayoutPdf(listOf(f), options, path));

    const QStringList lines = runPoppler(QStringLiteral("pdftotext"), {"-layout", path, "-"})
                                  .split(u'\n', Qt::SkipEmptyParts);
    // The words follow the line, wrapped on a narrow roll.
    const QRegularExpression missing(QStringLiteral("Oranges(\\(1\\))?( \\(coupon\\))? ") +
                                     QRegularExpression::escape(TaskLines::missingSuffix()));
    QVERIFY2(lines.join(u' ').simplified().contains(missing), qPrintable(lines.join(u'\n')));
    if (tickBoxes) {
        QVERIFY(lines.join(u'\n').simplified().contains(QStringLiteral("\u2611 ")));
        QCOMPARE(lines.join(u'\n').count(QStringLiteral("\u2610")), 2);
    }

    // Struck through: some row across the middle of the word is inked from
    // end to end. The word not bought has no such row.
    constexpr int Dpi = 144;
    const QImage image = renderPage(path, 1, Dpi, QDir(env->path()).filePath("ticks"));
    QVERIFY(!image.isNull());
    auto struck = [&](const QString &name) {
        const QList<Word> words = wordsOf(path);
        const auto word = std::find_if(words.cbegin(), words.cend(),
                                       [&](const Word &w) { return w.text.contains(name); });
        if (word == words.cend())
            return -1;
        const qreal scale = Dpi / 72.0;
        const int left = qRound(word->x * scale) + 1;
        const int right =
            left + qRound(QFontMetricsF(pageFont()).horizontalAdvance(name) * 0.5 * scale);
        const int top = qRound((word->y + word->height * 0.3) * scale);
        const int bottom = qRound((word->y + word->height * 0.7) * scale);
        for (int y = top; y <= bottom; ++y) {
            int inked = 0;
            for (int x = left; x < right; ++x)
                inked += qGray(image.pixel(x, y)) < 200;
            if (inked >= (right - left) * 0.95)
                return 1;
        }
        return 0;
    };
    QCOMPARE(struck(QStringLiteral("Apples")), 1);
    QCOMPARE(struck(QStringLiteral("Crazyhat")), 0);
}

// Each larger text size prints larger letters, on more pages.
void TestPrintLayout::largerTextIsLarger()
{
    const Fixture f = makeFixture({60, 60, 60}, 20);
    qreal previousHeight = 0;
    int previousPages = 0;
    int firstPages = 0;
    for (auto size : {PageOptions::TextSize::Normal, PageOptions::TextSize::Large,
                      PageOptions::TextSize::ExtraLarge}) {
        PageOptions options;
        options.textSize = size;
        options.columns = 1;
        const QString path = pdfPath(QStringLiteral("size"));
        QVERIFY(writeLayoutPdf(listOf(f), options, path));
        QList<PageInfo> pages;
        const QList<Word> words = wordsOf(path, &pages);
        const auto line = std::find_if(words.cbegin(), words.cend(),
                                       [](const Word &w) { return w.text.startsWith("L00x01"); });
        QVERIFY(line != words.cend());
        QVERIFY(line->height > previousHeight * 1.15);
        QVERIFY(pages.size() >= previousPages);
        if (size == PageOptions::TextSize::ExtraLarge)
            QVERIFY(pages.size() > firstPages);
        else if (size == PageOptions::TextSize::Normal)
            firstPages = int(pages.size());
        previousHeight = line->height;
        previousPages = int(pages.size());
    }
}

void TestPrintLayout::noLinkLookOnAnyPaper_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("quantityFirst");
    QTest::addColumn<int>("couponMark");
    QTest::addColumn<int>("fillers");
    QTest::addColumn<bool>("red");  // coupon lines in colour
    QTest::addColumn<bool>("mark"); // and marked in words
    using Mark = PageOptions::CouponMark;
    QTest::newRow("default, short")
        << int(Paper::PrinterDefault) << 0 << false << int(Mark::Automatic) << 2 << true << false;
    QTest::newRow("default, two columns")
        << int(Paper::PrinterDefault) << 0 << false << int(Mark::Automatic) << 30 << true << false;
    QTest::newRow("A4, 2 columns")
        << int(Paper::A4) << 2 << false << int(Mark::Automatic) << 2 << true << false;
    QTest::newRow("Letter, quantity first")
        << int(Paper::Letter) << 0 << true << int(Mark::Automatic) << 2 << true << false;
    QTest::newRow("A5, coupon mark")
        << int(Paper::A5) << 1 << false << int(Mark::On) << 2 << true << true;
    QTest::newRow("A6, 2 columns")
        << int(Paper::A6) << 2 << true << int(Mark::Off) << 40 << true << false;
    QTest::newRow("58 mm roll") << int(Paper::Roll58) << 0 << false << int(Mark::Automatic) << 2
                                << false << true;
    QTest::newRow("80 mm roll") << int(Paper::Roll80) << 0 << true << int(Mark::Off) << 2 << false
                                << true;
}

// Paper shows no trace of the page's links: no line blue, none underlined.
// Coupon lines keep their colour on a sheet and their mark where it is asked
// for or where a roll has no colour.
void TestPrintLayout::noLinkLookOnAnyPaper()
{
    QFETCH(int, paper);
    QFETCH(int, columns);
    QFETCH(bool, quantityFirst);
    QFETCH(int, couponMark);
    QFETCH(int, fillers);
    QFETCH(bool, red);
    QFETCH(bool, mark);
    Fixture f;
    f.aisles = {{7, QStringLiteral("Produce")}};
    f.entries = {{QStringLiteral("Crazyhat"), 1, false, 1},
                 {QStringLiteral("Oranges"), 2, true, 1},
                 {QStringLiteral("Apples"), 3, false, 2}};
    f.aisleOfItem = {{1, 7}, {2, 7}, {3, 7}};
    for (int i = 0; i < fillers; ++i)
        f.entries.append({QStringLiteral("Filler%1").arg(i, 2, 10, QChar(u'0')), 10 + i, false, 1});
    PageOptions options;
    options.paper = Paper(paper);
    options.columns = columns;
    options.quantityFirst = quantityFirst;
    options.couponMark = PageOptions::CouponMark(couponMark);
    const QString path = pdfPath(QStringLiteral("links"));
    QVERIFY(writeLayoutPdf(listOf(f), options, path));

    const QString text = runPoppler(QStringLiteral("pdftotext"), {path, "-"});
    QVERIFY2(text.contains(QStringLiteral("Crazyhat")), qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("(coupon)")), mark);

    constexpr int Dpi = 100;
    const QImage image = renderPage(path, 1, Dpi, QDir(env->path()).filePath("links"));
    QVERIFY(!image.isNull());
    int blue = 0;
    int reddish = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            blue += qBlue(p) > qRed(p) + 60 && qBlue(p) > qGreen(p) + 60;
            reddish += qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 60;
        }
    }
    QCOMPARE(blue, 0);
    QCOMPARE(reddish > 0, red);

    // Underlined: some row below the middle of the word is inked from end
    // to end.
    const QList<Word> words = wordsOf(path);
    auto underlined = [&](const QString &name) {
        const auto word = std::find_if(words.cbegin(), words.cend(), [&](const Word &w) {
            return w.page == 0 && w.text.contains(name);
        });
        if (word == words.cend())
            return -1;
        const qreal scale = Dpi / 72.0;
        const int left = qRound(word->x * scale) + 1;
        const int right =
            left + qRound(QFontMetricsF(pageFont()).horizontalAdvance(name) * 0.5 * scale);
        const int top = qRound((word->y + word->height * 0.72) * scale);
        const int bottom = qRound((word->y + word->height) * scale) + 2;
        for (int y = top; y <= bottom && y < image.height(); ++y) {
            int inked = 0;
            for (int x = left; x < right; ++x)
                inked += qGray(image.pixel(x, y)) < 200;
            if (inked >= (right - left) * 0.95)
                return 1;
        }
        return 0;
    };
    QCOMPARE(underlined(QStringLiteral("Crazyhat")), 0);
    QCOMPARE(underlined(QStringLiteral("Oranges")), 0);
}

void TestPrintLayout::longStoredNameIsShortened_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("quantityFirst");
    QTest::newRow("default") << int(Paper::PrinterDefault) << false;
    QTest::newRow("A4, quantity first") << int(Paper::A4) << true;
    QTest::newRow("80 mm roll") << int(Paper::Roll80) << false;
}

// A name stored before long names were refused prints shortened, as the
// page shows it, whatever the options.
void TestPrintLayout::longStoredNameIsShortened()
{
    QFETCH(int, paper);
    QFETCH(bool, quantityFirst);
    const QString name =
        QStringLiteral("Longname") + QString(400, u'x') + QStringLiteral("TAILEND");
    Fixture f;
    f.aisles = {{7, QStringLiteral("Produce")}};
    f.entries = {{name, 1, true, 2}, {QStringLiteral("Apples"), 2, false, 1}};
    f.aisleOfItem = {{1, 7}, {2, 7}};
    PageOptions options;
    options.paper = Paper(paper);
    options.quantityFirst = quantityFirst;
    const QString path = pdfPath(QStringLiteral("longname"));
    QVERIFY(writeLayoutPdf(listOf(f), options, path));
    QString text = runPoppler(QStringLiteral("pdftotext"), {path, "-"});
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    QVERIFY2(text.contains(ItemName::forDisplay(name)), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("TAILEND")));
    QVERIFY(text.contains(QStringLiteral("Apples")));
}

// The options live in the settings; what cannot be read comes back as the default.
void TestPrintLayout::optionsAreRemembered()
{
    PageOptions options;
    options.paper = Paper::Roll80;
    options.textSize = PageOptions::TextSize::Large;
    options.columns = 3;
    options.quantityFirst = true;
    options.tickBoxes = true;
    options.couponMark = PageOptions::CouponMark::Off;
    options.save();
    QCOMPARE(PageOptions::load(), options);

    QSettings settings;
    settings.setValue(QStringLiteral("print/paper"), 42);
    settings.setValue(QStringLiteral("print/columns"), QStringLiteral("many"));
    const PageOptions read = PageOptions::load();
    QCOMPARE(read.paper, PageOptions().paper);
    QCOMPARE(read.columns, PageOptions().columns);
    QCOMPARE(read.textSize, options.textSize);
    settings.clear();
    QCOMPARE(PageOptions::load(), PageOptions());
}

// The panel as a user works it: a roll fixes one column and the coupon mark,
// and every change is kept.
void TestPrintLayout::panelFollowsRoll()
{
    QSettings().clear();
    PageOptionsPanel panel;
    panel.setOptions(PageOptions::load());
    panel.setColourDevice(true);
    auto *paper = panel.findChild<QComboBox *>(QStringLiteral("comboBoxPaper"));
    auto *columns = panel.findChild<QComboBox *>(QStringLiteral("comboBoxColumns"));
    auto *mark = panel.findChild<QCheckBox *>(QStringLiteral("checkBoxCouponMark"));
    auto *ticks = panel.findChild<QCheckBox *>(QStringLiteral("checkBoxTickBoxes"));
    QVERIFY(paper && columns && mark && ticks);
    QVERIFY(!mark->isChecked());
    QCOMPARE(columns->currentText(), tr("Automatic"));

    int changes = 0;
    connect(&panel, &PageOptionsPanel::optionsChanged, this, [&] { ++changes; });
    columns->setCurrentIndex(3);
    paper->setCurrentIndex(int(Paper::Roll58));
    QCOMPARE(changes, 2);
    QVERIFY(!columns->isEnabled());
    QCOMPARE(columns->currentText(), QStringLiteral("1"));
    QVERIFY(mark->isChecked());
    QVERIFY(!mark->isEnabled());
    QTest::mouseClick(ticks, Qt::LeftButton, {}, QPoint(4, ticks->height() / 2));
    QCOMPARE(PageOptions::load().paper, Paper::Roll58);
    QVERIFY(PageOptions::load().tickBoxes);
    // The sheets keep their own column choice.
    QCOMPARE(PageOptions::load().columns, 3);
    paper->setCurrentIndex(int(Paper::A5));
    QCOMPARE(columns->currentText(), QStringLiteral("3"));
    QVERIFY(!mark->isChecked());
    // A black-and-white printer marks coupons until the user says otherwise.
    panel.setColourDevice(false);
    QVERIFY(mark->isChecked());
    QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(4, mark->height() / 2));
    QVERIFY(!mark->isChecked());
    QCOMPARE(PageOptions::load().couponMark, PageOptions::CouponMark::Off);
}

std::unique_ptr<MainWindow> TestPrintLayout::makeWindowWithList()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    auto add = [&](const QString &name, const char *button) {
        const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
        if (found.isEmpty())
            return false;
        tree->setCurrentItem(found.first());
        QTest::mouseClick(window->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        return true;
    };
    if (!add("Crazy Hat", "btnAdd") || !add("Apples", "btnAdd") || !add("Apples", "btnAdd") ||
        !add("Oranges", "btnCouponAdd"))
        return nullptr;
    return window;
}

// Print Preview shows the options beside the pages; each change shows at
// once, and is kept for the next preview.
void TestPrintLayout::previewFollowsEachOption()
{
    auto window = makeWindowWithList();
    QVERIFY(window);
    QStringList seen;
    qint64 slowestMs = 0;
    auto answered = answerModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *dialog) {
        auto *preview = dialog->findChild<QPrintPreviewWidget *>();
        auto *panel = dialog->findChild<PageOptionsPanel *>(QStringLiteral("pageOptionsPanel"));
        auto *paper = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxPaper"));
        auto *quantity = dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxQuantityFirst"));
        if (!preview || !panel || !paper || !quantity || !panel->isVisible()) {
            dialog->reject();
            return;
        }
        auto look = [&] {
            const QSizeF size =
                dialog->printer()->pageLayout().fullRect(QPageLayout::Millimeter).size();
            seen.append(QStringLiteral("%1x%2 %3")
                            .arg(qRound(size.width()))
                            .arg(size.height() > 300 ? QStringLiteral("long")
                                                     : QString::number(qRound(size.height())))
                            .arg(preview->pageCount()));
        };
        look();
        for (Paper choice : {Paper::Roll80, Paper::A6, Paper::Letter}) {
            QElapsedTimer timer;
            timer.start();
            paper->setCurrentIndex(int(choice));
            slowestMs = std::max(slowestMs, timer.elapsed());
            look();
        }
        quantity->click();
        dialog->reject();
    });
    window->findChild<QAction *>(QStringLiteral("actionPrint_Preview"))->trigger();
    QTRY_VERIFY(*answered);
    // The locale's paper first (Letter or A4), then each paper chosen.
    QCOMPARE(seen.size(), 4);
    QVERIFY2(seen.at(1).startsWith(QStringLiteral("80x")) &&
                 seen.at(1).endsWith(QStringLiteral(" 1")),
             qPrintable(seen.join(u',')));
    QCOMPARE(seen.at(2), QStringLiteral("105x148 1"));
    QCOMPARE(seen.at(3), QStringLiteral("216x279 1"));
    qInfo("slowest change of paper in the preview: %lld ms", slowestMs);
    const PageOptions kept = PageOptions::load();
    QCOMPARE(kept.paper, Paper::Letter);
    QVERIFY(kept.quantityFirst);

    // The next preview opens with them.
    QString paperShown;
    auto again = answerModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *dialog) {
        if (auto *paper = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxPaper")))
            paperShown = paper->currentText();
        dialog->reject();
    });
    window->findChild<QAction *>(QStringLiteral("actionPrint_Preview"))->trigger();
    QTRY_VERIFY(*again);
    QCOMPARE(paperShown, QStringLiteral("Letter"));
}

// Print List and Export PDF print with the options kept.
void TestPrintLayout::printAndExportUseTheOptions()
{
    PageOptions options;
    options.paper = Paper::A6;
    options.quantityFirst = true;
    options.tickBoxes = true;
    options.save();
    auto window = makeWindowWithList();
    QVERIFY(window);

    const QString exported = pdfPath(QStringLiteral("exported"));
    FileDialog::setNextFileName(exported);
    window->findChild<QAction *>(QStringLiteral("actionExport_PDF"))->trigger();
    QCOMPARE(FileDialog::pendingFileNames(), 0);

    // Print List to a file, as the print dialog offers when asked.
    const QString printed = pdfPath(QStringLiteral("printed"));
    auto printedAnswer = answerModal<QPrintDialog>([&](QPrintDialog *dialog) {
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(printed);
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            name->setText(printed);
        dialog->accept();
    });
    window->findChild<QAction *>(QStringLiteral("actionPrint_List"))->trigger();
    QTRY_VERIFY(*printedAnswer);

    for (const QString &path : {exported, printed}) {
        QTRY_VERIFY(QFile::exists(path));
        QList<PageInfo> pages;
        wordsOf(path, &pages);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(qAbs(pages.at(0).width * 25.4 / 72 - 105) < 0.5, qPrintable(path));
        const QString text = runPoppler(QStringLiteral("pdftotext"), {"-layout", path, "-"});
        // The box and the quantity are held to the name by no-break spaces.
        QVERIFY2(text.simplified().contains(QStringLiteral("☐ 2 × Apples")), qPrintable(text));
        QVERIFY(text.indexOf(QStringLiteral("Apples")) <
                text.indexOf(QStringLiteral("Unassigned")));
    }
}

// Print List on a printer that cannot be painted on (here a file in a
// folder that does not exist) says so, rather than nothing at all.
void TestPrintLayout::printerThatCannotBePaintedOnIsTold()
{
    auto window = makeWindowWithList();
    QVERIFY(window);
    const QString unwritable =
        QDir(env->path()).filePath(QStringLiteral("no such folder/list.pdf"));
    // The print dialog is the subject, answered as it shows; what it tells
    // afterwards goes through the message box's seam.
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    auto printedAnswer = answerModal<QPrintDialog>([&](QPrintDialog *dialog) {
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(unwritable);
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            name->setText(unwritable);
        dialog->accept();
    });
    window->findChild<QAction *>(QStringLiteral("actionPrint_List"))->trigger();
    QTRY_VERIFY(*printedAnswer);
    const PlainMessageBox::Answered box = takeOneBox();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Print List"));
    const QString told = box.text;
    QVERIFY2(told.contains(unwritable), qPrintable(told));
    QVERIFY(told.contains(QStringLiteral("Nothing was printed")));
    QVERIFY(!QFile::exists(unwritable));
}

QTEST_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
