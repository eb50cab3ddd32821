// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: start-up, the page, an Add click, and an Add click that keeps the list.

#include "benchfixture.h"

void BenchLarderbox::startup_data()
{
    catalogueRows(true);
}

void BenchLarderbox::startup()
{
    QFETCH(int, n);
    if (reportMeasured(StartupKind, n, 0))
        return;
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    QVERIFY(installInDataDirectory(*c));

    auto window = [] {
        auto w = std::make_unique<MainWindow>();
        w->show();
        (void)QTest::qWaitForWindowExposed(w.get());
        return Leftover(std::move(w));
    };
    auto bare = [c] {
        auto w = std::make_unique<BareWindow>();
        w->fill(*c);
        w->show();
        (void)QTest::qWaitForWindowExposed(w.get());
        return Leftover(std::move(w));
    };

    // Both show the same rows, store names and page.
    {
        Leftover real = window();
        Leftover floor = bare();
        QCOMPARE(treeRows(real->findChild<QTreeWidget *>(QStringLiteral("treeWidgetItems"))),
                 treeRows(floor->findChild<QTreeWidget *>(QStringLiteral("treeWidgetItems"))));
        const auto *realCombo = real->findChild<QComboBox *>(QStringLiteral("comboBoxStore"));
        QCOMPARE(comboTexts(realCombo),
                 comboTexts(floor->findChild<QComboBox *>(QStringLiteral("comboBoxStore"))));
        QCOMPARE(realCombo->currentText(), c->firstStore);
        QCOMPARE(real->findChild<QTextBrowser *>(QStringLiteral("textBrowser"))->toHtml(),
                 floor->findChild<QTextBrowser *>(QStringLiteral("textBrowser"))->toHtml());
    }
    settle();

    record(StartupKind, n, 0, measurePair(n, window, bare));
}

void BenchLarderbox::page_data()
{
    catalogueAndListRows();
}

void BenchLarderbox::page()
{
    QFETCH(int, n);
    QFETCH(int, lines);
    if (reportMeasured(PageKind, n, lines))
        return;
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    DatabaseManager db(c->path);
    ShoppingList list(&db);
    list.storeName = c->firstStore;
    const QList<ListEntry> entries = makeEntries(*c, lines);
    for (const ListEntry &entry : entries)
        list.add(entry.itemId, entry.coupon, entry.quantity);
    QVERIFY(list.entries() == entries);
    QCOMPARE(list.toHtml(), pageFromMemory(*c, entries));

    LBTextBrowser browser;
    browser.resize(700, 800);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));

    record(PageKind, n, lines,
           measurePair(
               n,
               [&] {
                   browser.setHtml(list.toHtml());
                   return Leftover();
               },
               [&] {
                   browser.setHtml(pageFromMemory(*c, entries));
                   return Leftover();
               }));
}

void BenchLarderbox::addClick_data()
{
    catalogueAndListRows();
}

void BenchLarderbox::addClick()
{
    QFETCH(int, n);
    QFETCH(int, lines);
    if (reportMeasured(AddClickKind, n, lines))
        return;
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    QVERIFY(installInDataDirectory(*c));
    QList<ListEntry> entries = makeEntries(*c, lines);
    const ListEntry target = entries.constFirst();
    const QString listFile = QDir(m_env->path()).filePath(QStringLiteral("list.txt"));
    QVERIFY(writeListFile(listFile, entries));

    // The window, with the list loaded the way a user loads it.
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(loadThroughWindow(&window, listFile));
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("treeWidgetItems"));
    QTreeWidgetItem *row = itemRow(tree, target.itemId);
    QVERIFY(row);
    tree->setCurrentItem(row);
    auto *add = window.findChild<QPushButton *>(QStringLiteral("btnAdd"));
    auto *browser = window.findChild<QTextBrowser *>(QStringLiteral("textBrowser"));

    // The floor: the same form, its Add building the page from memory.
    BareWindow bare;
    bare.fill(*c);
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));
    QTreeWidgetItem *bareRow = itemRow(bare.ui().treeWidgetItems, target.itemId);
    QVERIFY(bareRow);
    bare.ui().treeWidgetItems->setCurrentItem(bareRow);
    QTextBrowser *bareBrowser = bare.ui().textBrowser;
    QObject::connect(bare.ui().btnAdd, &QPushButton::clicked, &bare, [&] {
        for (ListEntry &entry : entries) {
            if (entry.itemId == target.itemId && !entry.coupon) {
                ++entry.quantity;
                break;
            }
        }
        QScrollBar *scrollBar = bareBrowser->verticalScrollBar();
        const int position = scrollBar->value();
        bareBrowser->setHtml(pageFromMemory(*c, entries));
        scrollBar->setValue(position);
    });
    bareBrowser->setHtml(pageFromMemory(*c, entries));
    QCOMPARE(browser->toHtml(), bareBrowser->toHtml());

    record(AddClickKind, n, lines,
           measurePair(
               n,
               [&] {
                   QTest::mouseClick(add, Qt::LeftButton);
                   return Leftover();
               },
               [&] {
                   QTest::mouseClick(bare.ui().btnAdd, Qt::LeftButton);
                   return Leftover();
               }));
    // Both were clicked as often: the pages still agree.
    QCOMPARE(browser->toHtml(), bareBrowser->toHtml());
}

namespace {

// Left behind by a timed click: waits, once the clock has stopped, for the
// write the click handed to the worker, so no write overlaps a later sample.
class AwaitWrite : public QWidget
{
public:
    explicit AwaitWrite(ListKeeper *keeper)
        : m_keeper(keeper)
    {}
    ~AwaitWrite() override { m_keeper->flush(); }

private:
    ListKeeper *m_keeper;
};

} // namespace

void BenchLarderbox::addClickKept_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("lines");
    for (int n : CatalogueSizes)
        QTest::addRow("N=%d L=100", n) << n << 100;
}

// What keeping the list costs an Add click at worst: the click and at once
// the write it leads to, as far as the window waits for it (the worker
// thread waits for the disk), against the click alone with the write still
// waiting. A burst of clicks shares one write. The write is over before the
// next sample starts.
void BenchLarderbox::addClickKept()
{
    QFETCH(int, n);
    QFETCH(int, lines);
    if (reportMeasured(AddClickKeptKind, n, lines))
        return;
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    QVERIFY(installInDataDirectory(*c));
    const QList<ListEntry> entries = makeEntries(*c, lines);
    const QString listFile = QDir(m_env->path()).filePath(QStringLiteral("list.txt"));
    QVERIFY(writeListFile(listFile, entries));

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(loadThroughWindow(&window, listFile));
    auto *keeper = window.findChild<ListKeeper *>();
    QVERIFY(keeper);
    QVERIFY(keeper->flush());
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("treeWidgetItems"));
    tree->setCurrentItem(itemRow(tree, entries.constFirst().itemId));
    QVERIFY(tree->currentItem());
    auto *add = window.findChild<QPushButton *>(QStringLiteral("btnAdd"));

    int failedWrites = 0;
    record(AddClickKeptKind, n, lines,
           measurePair(
               n,
               [&] {
                   QTest::mouseClick(add, Qt::LeftButton);
                   // What the timer does: the window's part of the write.
                   if (!keeper->isWritePending())
                       ++failedWrites;
                   keeper->writeInBackground();
                   return Leftover(new AwaitWrite(keeper));
               },
               [&] {
                   QTest::mouseClick(add, Qt::LeftButton);
                   return Leftover();
               }));
    QCOMPARE(failedWrites, 0);

    // The two halves of keeping, each on its own: the window's share (the
    // lines handed to the worker) and the write with its wait for the disk.
    QList<double> handOver;
    QList<double> write;
    for (int i = 0; i < 15; ++i) {
        QTest::mouseClick(add, Qt::LeftButton);
        QElapsedTimer timer;
        timer.start();
        keeper->writeInBackground();
        handOver.append(double(timer.nsecsElapsed()) / 1e6);
        QVERIFY(keeper->flush());
        QTest::mouseClick(add, Qt::LeftButton);
        timer.restart();
        QVERIFY(keeper->flush());
        write.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("%s N=%d L=%d: the window hands the lines over in %.3f ms; the worker "
                "writes them in %.2f ms (medians)\n",
                AddClickKeptKind, n, lines, medianOf(handOver), medianOf(write));
    std::fflush(stdout);

    // The kept file holds the list as it now stands.
    QVERIFY(keeper->flush());
    ShoppingList kept(nullptr);
    QVERIFY(kept.load(keeper->path()));
    QCOMPARE(kept.entries().size(), entries.size());
    QVERIFY(kept.entries().constFirst().quantity > entries.constFirst().quantity);
}

// ---------------------------------------------------------------------------
// Catalogue import, placing many items and the dialogs' find fields. These
// have targets of their own, so they print their own lines rather than join
// the table's floors.
