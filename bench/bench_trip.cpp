// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The trip to the shop at N=10000 with a list of 1,000 lines: the shopping
// page written to a file, a result pasted back, and the trip finished.

#include "benchfixture.h"

#include "core/files/filewriter.h"
#include "core/list/listgrouping.h"
#include "core/list/listpage.h"
#include "core/list/shoppingpage.h"
#include "core/list/tasklines.h"

namespace {

constexpr int TripItems = 10000;
constexpr int TripLines = 1000;
constexpr int TripSamples = 15;
constexpr double PageExportMs = 100.0;

// A result of every line: two of three bought, the rest not in the shop.
QString tripResult(const QList<ListEntry> &entries)
{
    QString text = QStringLiteral("# Grocery list\n\n## Aisle\n");
    for (qsizetype i = 0; i < entries.size(); ++i) {
        ListEntry entry = entries.at(i);
        entry.tick = i % 3 == 2 ? TickState::NotInShop : TickState::Bought;
        text += TaskLines::line(entry) + u'\n';
    }
    return text;
}

} // namespace

// Export Shopping Page… without its file dialog: the grouping read from the
// database, the page made, and the file written.
void BenchLarderbox::shoppingPageExport()
{
    const Catalogue *c = catalogue(TripItems);
    QVERIFY(c);
    DatabaseManager db(c->path);
    const QList<ListEntry> entries = makeEntries(*c, TripLines);
    const QString path = QDir(m_env->path()).filePath(QStringLiteral("trip.html"));
    qint64 bytes = 0;
    const auto times = timeSamples(
        TripSamples, [](int) {},
        [&](int) {
            const GroupedList grouped =
                ListGrouping::readList(&db, c->firstStore, entries, QDate::currentDate());
            const QByteArray page = ShoppingPage().html(grouped).toUtf8();
            QString error;
            QVERIFY2(FileWriter::write(path, page, &error), qPrintable(error));
            bytes = page.size();
        });
    QCOMPARE(QFile(path).size(), bytes);
    printTarget("shopping page, 1000 lines (N=10000)", times, PageExportMs);
    std::printf("%-44s %lld bytes\n", "  its file", qlonglong(bytes));
    QTest::setBenchmarkResult(times.first, QTest::WalltimeMilliseconds);
}

// Paste Shopping Result and Finish Trip in the window, each triggered as the
// menu does. Both are one list change, so the window shows the page anew
// after each; that render is timed on its own as the floor, and what the
// trip adds to it is judged against one frame.
void BenchLarderbox::tripInWindow()
{
    const Catalogue *c = catalogue(TripItems);
    QVERIFY(c);
    QVERIFY(installInDataDirectory(*c));
    const QList<ListEntry> entries = makeEntries(*c, TripLines);
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(writeListFile(ListKeeper::keptListPath(dir), entries));

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *paste = window.findChild<QAction *>(QStringLiteral("actionPaste_Shopping_Result"));
    auto *finish = window.findChild<QAction *>(QStringLiteral("actionFinish_Trip"));
    auto *undo = window.findChild<QAction *>(QStringLiteral("actionUndo"));
    QVERIFY(paste && finish && undo);
    auto *page = window.findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));
    QVERIFY(page);
    QGuiApplication::clipboard()->setText(tripResult(entries));

    // The page of the list after each step, rendered from memory.
    QList<ListEntry> ticked = entries;
    for (qsizetype i = 0; i < ticked.size(); ++i)
        ticked[i].tick = i % 3 == 2 ? TickState::NotInShop : TickState::Bought;
    QList<ListEntry> carried;
    for (const ListEntry &entry : std::as_const(ticked)) {
        if (entry.tick != TickState::Bought)
            carried.append(ListEntry{entry.name, entry.itemId, entry.coupon, entry.quantity});
    }
    LBTextBrowser floorPage;
    auto render = [&](const QList<ListEntry> &lines) {
        floorPage.setHtml(ListPage::html(ListGrouping::groupList(
            c->firstStore, lines, c->walk, c->aisleOfItem, QDate::currentDate())));
    };

    const auto pasted = timeSamples(
        TripSamples, [&](int i) { if (i > 0) undo->trigger(); }, [&](int) { paste->trigger(); });
    QVERIFY(page->document()->toPlainText().contains(QStringLiteral("(not in the shop)")));
    const auto pastedFloor =
        timeSamples(TripSamples, [](int) {}, [&](int) { render(ticked); });

    const auto finished = timeSamples(
        TripSamples, [&](int i) { if (i > 0) undo->trigger(); }, [&](int) { finish->trigger(); });
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("%1 bought, %2 carried over")
                 .arg(TripLines - carried.size())
                 .arg(carried.size()));
    const auto finishedFloor =
        timeSamples(TripSamples, [](int) {}, [&](int) { render(carried); });

    printTarget("paste result, 1000 lines (N=10000), own work",
                {pasted.first - pastedFloor.first, pasted.second - pastedFloor.first}, FrameMs);
    std::printf("%-44s median %8.2f ms with the page, its render alone %8.2f ms\n", "",
                pasted.first, pastedFloor.first);
    printTarget("finish trip, 1000 lines (N=10000), own work",
                {finished.first - finishedFloor.first, finished.second - finishedFloor.first},
                FrameMs);
    std::printf("%-44s median %8.2f ms with the page, its render alone %8.2f ms\n", "",
                finished.first, finishedFloor.first);
    std::fflush(stdout);
    QTest::setBenchmarkResult(pasted.first, QTest::WalltimeMilliseconds);
}
