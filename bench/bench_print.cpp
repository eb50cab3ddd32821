// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The printed list: a change of page option in the preview, and the PDF of a
// long list on every paper.

#include "benchfixture.h"

#include "core/list/listgrouping.h"
#include "core/list/listpage.h"
#include "core/list/pageoptions.h"
#include "gui/print/printpreview.h"

#include <QBuffer>
#include <QCheckBox>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

constexpr double PreviewOptionMs = 100.0;
// The page layout of a sheet against one document printed as it stands.
constexpr double MaxLayoutRatio = 1.5;

GroupedList groupedList(const Catalogue &c, int lines)
{
    return ListGrouping::groupList(c.firstStore, makeEntries(c, lines), c.walk, c.aisleOfItem,
                                   QDate::currentDate());
}

// The same list printed to a PDF in memory with the default options, against
// the page's own document printed as it stands on the same page. Alternated,
// after one untimed round of each.
void printAgainstOneDocument(const GroupedList &list, const QFont &font)
{
    QTextDocument page;
    page.setDefaultFont(font);
    page.setHtml(ListPage::html(list));
    const int resolution = ListExporter::createPrinter()->resolution();
    auto toPdf = [&](bool laidOut) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        ListExporter::setUpPage(&writer, QLocale());
        writer.setResolution(resolution);
        if (laidOut)
            ListExporter::print(list, font, PageOptions(), &writer);
        else
            page.print(&writer);
    };
    QList<double> laidOut;
    QList<double> oneDocument;
    for (int i = 0; i < 8; ++i) {
        for (bool layout : {true, false}) {
            QElapsedTimer timer;
            timer.start();
            toPdf(layout);
            if (i > 0)
                (layout ? laidOut : oneDocument).append(double(timer.nsecsElapsed()) / 1e6);
            settle();
        }
    }
    const double ratio = medianOf(laidOut) / medianOf(oneDocument);
    std::printf("%-44s median %8.2f ms, one document %8.2f ms, %.2fx, target under %.1fx: %s\n",
                "print of L=1000 against one document", medianOf(laidOut), medianOf(oneDocument),
                ratio, MaxLayoutRatio, ratio < MaxLayoutRatio ? "met" : "MISSED");
    std::fflush(stdout);
}

} // namespace

// 100 lines in the preview: each change of option, as the panel makes it,
// kept and laid out again with the preview's pages repainted.
void BenchLarderbox::printPreviewOption()
{
    const Catalogue *c = catalogue(1000);
    QVERIFY(c);
    const GroupedList list = groupedList(*c, 100);
    const QFont font = LBTextBrowser().document()->defaultFont();
    const std::unique_ptr<QPrinter> printer = ListExporter::createPrinter();
    PrintPreview preview(
        printer.get(), [&list] { return list; }, font, nullptr);
    preview.dialog()->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview.dialog()));
    auto *paper = preview.dialog()->findChild<QComboBox *>(QStringLiteral("comboBoxPaper"));
    auto *size = preview.dialog()->findChild<QComboBox *>(QStringLiteral("comboBoxTextSize"));
    auto *columns = preview.dialog()->findChild<QComboBox *>(QStringLiteral("comboBoxColumns"));
    auto *ticks = preview.dialog()->findChild<QCheckBox *>(QStringLiteral("checkBoxTickBoxes"));
    QVERIFY(paper && size && columns && ticks);

    // Paper, text size, columns and tick boxes in turn, each to a new value.
    const auto times = timeSamples(
        16, [](int) {},
        [&](int i) {
            const int round = i / 4;
            switch (i % 4) {
            case 0:
                paper->setCurrentIndex(
                    int(round % 2 ? PageOptions::Paper::A5 : PageOptions::Paper::Roll80));
                break;
            case 1:
                size->setCurrentIndex((round + 1) % 3);
                break;
            case 2:
                columns->setCurrentIndex((round + 1) % 4);
                break;
            default:
                ticks->click();
                break;
            }
        });
    preview.dialog()->reject();
    printTarget("preview, change of page option (L=100)", times, PreviewOptionMs);
    QTest::setBenchmarkResult(times.first, QTest::WalltimeMilliseconds);
}

void BenchLarderbox::printPdfPaper_data()
{
    QTest::addColumn<int>("paper");
    const QStringList names = PageOptions::paperNames();
    for (int paper = 0; paper < names.size(); ++paper)
        QTest::newRow(qPrintable(names.at(paper))) << paper;
}

// 1,000 lines written as a PDF file on each paper, with the options that
// cost the most: the largest text, three columns on a sheet, tick boxes.
void BenchLarderbox::printPdfPaper()
{
    QFETCH(int, paper);
    const Catalogue *c = catalogue(1000);
    QVERIFY(c);
    const GroupedList list = groupedList(*c, 1000);
    const QFont font = LBTextBrowser().document()->defaultFont();
    const QString path = QDir(m_env->path()).filePath(QStringLiteral("paper.pdf"));
    for (bool costly : {false, true}) {
        PageOptions options;
        options.paper = PageOptions::Paper(paper);
        if (costly) {
            options.textSize = PageOptions::TextSize::ExtraLarge;
            options.columns = 3;
            options.tickBoxes = true;
            options.quantityFirst = true;
        }
        ListExporter exporter;
        const auto times = timeSamples(
            5, [](int) {},
            [&](int) {
                QVERIFY2(exporter.writePdf(list, font, options, path),
                         qPrintable(exporter.errorString()));
            });
        const QString what =
            QStringLiteral("PDF of L=1000 on %1%2")
                .arg(QTest::currentDataTag(), costly ? QStringLiteral(", all options") : QString());
        printTarget(qPrintable(what), times, ExportPdfMs);
        if (!costly)
            QTest::setBenchmarkResult(times.first, QTest::WalltimeMilliseconds);
    }
    if (PageOptions::Paper(paper) == PageOptions::Paper::PrinterDefault)
        printAgainstOneDocument(list, font);
}
