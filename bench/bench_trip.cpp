// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The trip to the shop at N=10000 with a list of 1,000 lines: the shopping
// page written to a file, a result pasted back, and the trip finished.

#include "benchfixture.h"

#include "core/files/filewriter.h"
#include "core/list/listgrouping.h"
#include "core/list/listpage.h"
#include "core/list/shoppingpage.h"
#include "core/list/shoppingtrip.h"
#include "core/list/tasklines.h"
#include "core/phone/livelist.h"
#include "gui/phone/sendtophone.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUndoStack>

#include <QMessageBox>

namespace {

constexpr int TripItems = 10000;
constexpr int TripLines = 1000;
constexpr int TripSamples = 15;
constexpr double PageExportMs = 100.0;
// A phone back from a shop without signal posts its waiting ticks at once:
// one post costs one redraw of the page, and little more.
constexpr int PhoneTicks = 200;
constexpr double PhoneTicksOverRedraw = 1.3;

// The tick the result gives each line: two of three bought, the rest not in
// the shop.
TickState tripTick(qsizetype line)
{
    return line % 3 == 2 ? TickState::NotInShop : TickState::Bought;
}

// The result of every line. The generated catalogue repeats names across
// categories; lines that neither name nor quantity tell apart are left out,
// as the window would list them rather than guess.
// *ticked is the list as the result leaves it.
QString tripResult(const QList<ListEntry> &entries, qsizetype *lineCount, QList<ListEntry> *ticked)
{
    QHash<QString, int> seen;
    for (const ListEntry &entry : entries)
        ++seen[entry.name + u'|' + QString::number(entry.coupon) + u'|' +
               QString::number(entry.quantity)];
    QString text = QStringLiteral("# Grocery list\n\n## Aisle\n");
    *lineCount = 0;
    *ticked = entries;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        ListEntry entry = entries.at(i);
        if (seen.value(entry.name + u'|' + QString::number(entry.coupon) + u'|' +
                       QString::number(entry.quantity)) > 1)
            continue;
        entry.tick = tripTick(i);
        (*ticked)[i].tick = entry.tick;
        text += TaskLines::line(entry) + u'\n';
        ++*lineCount;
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
    qsizetype resultLines = 0;
    QList<ListEntry> ticked;
    QGuiApplication::clipboard()->setText(tripResult(entries, &resultLines, &ticked));
    QVERIFY(resultLines > TripLines * 9 / 10);

    // The list once the bought lines are gone: ticks cleared.
    QList<ListEntry> carried;
    for (const ListEntry &entry : std::as_const(ticked)) {
        if (entry.tick != TickState::Bought)
            carried.append(ListEntry{entry.name, entry.itemId, entry.coupon, entry.quantity});
    }

    // Every line matches: no message may stop the clock.
    QString message;
    auto unexpected = answerModal<QMessageBox>([&](QMessageBox *box) {
        message = box->text().left(300);
        box->accept();
    });
    paste->trigger();
    QVERIFY2(!*unexpected, qPrintable(message));
    QVERIFY(page->document()->toPlainText().contains(QStringLiteral("(not in the shop)")));
    undo->trigger();

    // The page the window shows after a step, read and rendered as the
    // window does after every change of the list, in a page of the same
    // size: the floor of the step.
    DatabaseManager db(QDir(dir).filePath(QStringLiteral("Larderbox.db")));
    ShoppingList shown(&db);
    shown.storeName = c->firstStore;
    LBTextBrowser floorPage;
    floorPage.resize(page->size());
    floorPage.show();
    auto render = [&](const QList<ListEntry> &after) {
        shown.setEntries(after);
        floorPage.setHtml(ListPage::html(shown.grouped()));
    };
    auto stepAndFloor = [&](QAction *step, QAction *before, const QList<ListEntry> &after) {
        QList<double> steps;
        QList<double> floors;
        for (int i = 0; i < TripSamples; ++i) {
            if (before)
                before->trigger();
            settle();
            QElapsedTimer timer;
            timer.start();
            step->trigger();
            steps.append(double(timer.nsecsElapsed()) / 1e6);
            undo->trigger();
            if (before)
                undo->trigger();
            settle();
            timer.restart();
            render(after);
            floors.append(double(timer.nsecsElapsed()) / 1e6);
            settle();
        }
        return std::make_pair(steps, floors);
    };
    const auto [pastes, pasteFloors] = stepAndFloor(paste, nullptr, ticked);
    const auto [finishes, finishFloors] = stepAndFloor(finish, paste, carried);
    paste->trigger();
    finish->trigger();
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("%1 bought, %2 carried over")
                                                       .arg(TripLines - carried.size())
                                                       .arg(carried.size()));

    // The trip's own work without the window: the result read and applied
    // to the list, and Finish Trip's pass.
    QList<ListEntry> lines = entries;
    const QString result = QGuiApplication::clipboard()->text();
    const auto applied = timeSamples(
        TripSamples, [&](int) { lines = entries; },
        [&](int) { (void)ShoppingTrip::applyResult(TaskLines::parse(result), &lines); });
    QCOMPARE(lines, ticked);
    QList<ListEntry> finishing = ticked;
    const auto finishedAlone = timeSamples(
        TripSamples, [&](int) { finishing = ticked; },
        [&](int) { (void)ShoppingTrip::finish(&finishing); });
    QCOMPARE(finishing, carried);

    auto report = [](const char *what, const QList<double> &steps, const QList<double> &floors) {
        const double step = medianOf(steps);
        const double floor = medianOf(floors);
        const double worst = *std::max_element(steps.cbegin(), steps.cend());
        printTarget(what, {step - floor, worst - floor}, FrameMs);
        std::printf("%-44s median %8.2f ms in the window, its page alone %8.2f ms (%.2fx)\n", "",
                    step, floor, step / floor);
    };
    report("paste result, 1000 lines (N=10000), added", pastes, pasteFloors);
    printTarget("paste result, 1000 lines, without window", applied, FrameMs);
    report("finish trip, 1000 lines (N=10000), added", finishes, finishFloors);
    printTarget("finish trip, 1000 lines, without window", finishedAlone, FrameMs);
    std::fflush(stdout);
    const double pasted = medianOf(pastes);
    QTest::setBenchmarkResult(pasted, QTest::WalltimeMilliseconds);
}

// The ticks a phone posts when it is back from a shop without signal, 200 at
// once on a list of 1,000 lines, through the live list as the server hands
// them over: the post is one step and one redraw, and is answered once the
// kept list holds it. Judged against one redraw of the same page.
void BenchLarderbox::phoneTicksInWindow()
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
    auto *undo = window.findChild<QAction *>(QStringLiteral("actionUndo"));
    auto *page = window.findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));
    auto *stack = window.findChild<QUndoStack *>();
    LiveList *live = window.findChild<SendToPhone *>()->liveList();
    QVERIFY(undo && page && stack && live);

    // 200 lines bought, spread over the list.
    QList<QString> keys;
    QList<ListEntry> ticked = entries;
    for (qsizetype i = 0; i < entries.size() && keys.size() < PhoneTicks;
         i += entries.size() / PhoneTicks) {
        keys.append(ShoppingPage::lineKey(entries.at(i)));
        for (ListEntry &entry : ticked) {
            if (entry.itemId == entries.at(i).itemId && entry.coupon == entries.at(i).coupon)
                entry.tick = TickState::Bought;
        }
    }
    QCOMPARE(keys.size(), PhoneTicks);
    int nextId = 0;
    auto body = [&] {
        QJsonArray ticks;
        for (const QString &key : std::as_const(keys)) {
            ticks.append(
                QJsonObject{{"id", QStringLiteral("bench%1").arg(++nextId, 8, 10, QChar(u'0'))},
                            {"line", key},
                            {"state", "bought"}});
        }
        return QJsonDocument(QJsonObject{{"list", live->listId()}, {"ticks", ticks}})
            .toJson(QJsonDocument::Compact);
    };

    DatabaseManager db(QDir(dir).filePath(QStringLiteral("Larderbox.db")));
    ShoppingList shown(&db);
    shown.storeName = c->firstStore;
    LBTextBrowser floorPage;
    floorPage.resize(page->size());
    floorPage.show();

    QList<double> posts;
    QList<double> floors;
    for (int i = 0; i < TripSamples; ++i) {
        const QByteArray post = body();
        settle();
        const int steps = stack->index();
        QElapsedTimer timer;
        timer.start();
        const QByteArray answer = live->postTicks(post);
        posts.append(double(timer.nsecsElapsed()) / 1e6);
        QCOMPARE(QJsonDocument::fromJson(answer).object().value("accepted").toArray().size(),
                 PhoneTicks);
        QCOMPARE(stack->index(), steps + 1);
        undo->trigger();
        settle();
        timer.restart();
        shown.setEntries(ticked);
        floorPage.setHtml(ListPage::html(shown.grouped()));
        floors.append(double(timer.nsecsElapsed()) / 1e6);
        settle();
    }
    (void)live->postTicks(body());
    QCOMPARE(ListKeeper(&shown, ListKeeper::keptListPath(dir)).restore(),
             ListKeeper::RestoreResult::Restored);
    QCOMPARE(shown.entries(), ticked);

    const double post = medianOf(posts);
    const double floor = medianOf(floors);
    const double worst = *std::max_element(posts.cbegin(), posts.cend());
    printTarget("200 phone ticks, 1000 lines (N=10000)", {post, worst},
                floor * PhoneTicksOverRedraw);
    std::printf("%-44s median %8.2f ms, one redraw %8.2f ms (%.2fx, target %.1fx)\n", "", post,
                floor, post / floor, PhoneTicksOverRedraw);
    std::fflush(stdout);
    QVERIFY2(post <= floor * PhoneTicksOverRedraw,
             qPrintable(QStringLiteral("%1 ms against %2 ms").arg(post).arg(floor)));
    QTest::setBenchmarkResult(post, QTest::WalltimeMilliseconds);
}
