// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The list leaving the program: a PDF and Copy List.

#include "benchfixture.h"

#include "core/list/listgrouping.h"
#include "core/list/listpage.h"
#include "core/list/listtext.h"

void BenchLarderbox::exportPdf_data()
{
    catalogueAndListRows();
}

// The page of the list, written as a PDF file beside an older one. The floor
// prints the same page to a PDF in memory: no file, no set-up of its own.
void BenchLarderbox::exportPdf()
{
    QFETCH(int, n);
    QFETCH(int, lines);
    if (reportMeasured(ExportPdfKind, n, lines))
        return;
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    DatabaseManager db(c->path);
    ShoppingList list(&db);
    list.storeName = c->firstStore;
    for (const ListEntry &entry : makeEntries(*c, lines))
        list.add(entry.itemId, entry.coupon, entry.quantity);
    LBTextBrowser browser;
    const GroupedList grouped = list.grouped();
    browser.setHtml(ListPage::html(grouped));
    const QFont font = browser.document()->defaultFont();
    const QString path = QDir(m_env->path()).filePath(QStringLiteral("list.pdf"));
    ListExporter exporter;
    QVERIFY2(exporter.writePdf(grouped, font, PageOptions(), path),
             qPrintable(exporter.errorString()));
    QVERIFY(QFileInfo(path).size() > 0);

    record(ExportPdfKind, n, lines,
           measurePair(
               n,
               [&] {
                   (void)exporter.writePdf(grouped, font, PageOptions(), path);
                   return Leftover();
               },
               [&] {
                   QBuffer buffer;
                   buffer.open(QIODevice::WriteOnly);
                   QPdfWriter writer(&buffer);
                   ListExporter::setUpPage(&writer, QLocale());
                   writer.setResolution(browser.logicalDpiY());
                   ListExporter::print(grouped, font, PageOptions(), &writer);
                   return Leftover();
               }));
}

void BenchLarderbox::copyList_data()
{
    catalogueAndListRows();
}

// Copy List in the window with the list loaded. The floor puts the same two
// forms on the clipboard from memory, without the database.
void BenchLarderbox::copyList()
{
    QFETCH(int, n);
    QFETCH(int, lines);
    if (reportMeasured(CopyListKind, n, lines))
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
    auto *copy = window.findChild<QAction *>(QStringLiteral("actionCopy_List"));
    QVERIFY(copy);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The same grouped lines, from memory: the page and both forms are made
    // from them.
    auto fromMemory = [&] {
        return ListGrouping::groupList(c->firstStore, entries, c->walk, c->aisleOfItem,
                                       QDate::currentDate());
    };
    copy->trigger();
    QCOMPARE(clipboard->mimeData()->text(), ListText::markdown(fromMemory()));
    QCOMPARE(clipboard->mimeData()->html(), ListText::clipboardHtml(fromMemory()));

    record(CopyListKind, n, lines,
           measurePair(
               n,
               [&] {
                   copy->trigger();
                   return Leftover();
               },
               [&] {
                   clipboard->setMimeData(ListText::mimeData(fromMemory()));
                   return Leftover();
               }));
}
