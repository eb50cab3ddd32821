// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/catalogue/cataloguecsv.h"
#include "core/storage/databasemanager.h"
#include "gui/mainwindow/mainwindow.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Runs statements on a connection of the test's own, beside the manager's.
void execSql(const QString &path, const QStringList &statements)
{
    const QString name = QStringLiteral("csv-test-sql");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString &statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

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
    QStringList items;    // "item|category", by item name
    QStringList placings; // "store|item|aisle"
    QStringList aisles;   // "store|aisle", each store in walking order

    bool operator==(const Dump &other) const
    {
        return items == other.items && placings == other.placings && aisles == other.aisles;
    }
};

Dump dump(const QString &path)
{
    return {selectRows(path, "SELECT i.Name, c.Name FROM Item i JOIN Category c ON "
                             "c.Category_ID = i.Category_ID ORDER BY i.Name, c.Name"),
            selectRows(path, "SELECT s.Name, i.Name, a.Name FROM Store_Items si JOIN Item i ON "
                             "i.Item_ID = si.Item_ID JOIN Store_Aisles a ON a.Aisle_ID = "
                             "si.Aisle_ID JOIN Store s ON s.Store_ID = a.Store_ID ORDER BY "
                             "s.Name, i.Name, a.Name"),
            selectRows(path, "SELECT s.Name, a.Name FROM Store_Aisles a JOIN Store s ON "
                             "s.Store_ID = a.Store_ID ORDER BY s.Name, a.Aisle_Order")};
}

const QStringList sampleItems{"Apples|Produce", "Crazy Hat|Miscellaneous", "Oranges|Produce",
                              "Pepsi|Miscellaneous"};
const QStringList samplePlacings{"Kroger|Apples|Produce", "Kroger|Oranges|Produce"};
const QStringList sampleAisles{"Kroger|Produce", "Kroger|1", "Kroger|2"};

} // namespace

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
    void roundTrip();
    void importThroughWindow();

private:
    std::unique_ptr<IsolatedEnvironment> env;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<DatabaseManager> db;
    QString path;
};

void TestCatalogueCsv::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
}

void TestCatalogueCsv::init()
{
    dir = std::make_unique<QTemporaryDir>();
    path = QDir(dir->path()).filePath("Larderbox.db");
    db = std::make_unique<DatabaseManager>(path);
    db->createTables();
}

void TestCatalogueCsv::cleanup()
{
    closeLeftoverModals();
    db.reset();
    dir.reset();
}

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
    QTest::newRow("embedded line breaks count in line numbers")
        << QByteArray("Name,Category\n\"Two\nlines\",Misc\n\"Three\r\nlines\r\n\",Misc\n,\n")
        << QStringList{"Three\r\nlines\r\n|Misc", "Two\nlines|Misc"} << samplePlacings
        << sampleAisles << QList<int>{7};
    QTest::newRow("byte order mark and CRLF")
        << QByteArray("\xEF\xBB\xBFName,Category,Kroger\r\nCr\xC3\xA8me,Dairy,2\r\n")
        << QStringList{"Crème|Dairy"} << (samplePlacings + QStringList{"Kroger|Crème|2"})
        << sampleAisles << QList<int>{};
    QTest::newRow("existing item keeps its category, its placing moves")
        << QByteArray("Name,Category,Kroger\nApples,Bakery,1\n") << QStringList{}
        << QStringList{"Kroger|Apples|1", "Kroger|Oranges|Produce"} << sampleAisles << QList<int>{};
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
    QTest::newRow("a later row of the same item moves it again")
        << QByteArray("Name,Category,Kroger\nMilk,Dairy,1\nMilk,Other,2\n")
        << QStringList{"Milk|Dairy"} << (samplePlacings + QStringList{"Kroger|Milk|2"})
        << sampleAisles << QList<int>{};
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
    QVERIFY2(importer.importData(csv), qPrintable(importer.errorString()));
    QCOMPARE(importer.skippedLines(), skipped);
    QCOMPARE(importer.counts().itemsAdded, addedItems.size());

    QStringList items = sampleItems + addedItems;
    items.sort();
    const Dump after = dump(path);
    QStringList sortedItems = after.items;
    sortedItems.sort();
    QCOMPARE(sortedItems, items);
    placings.sort();
    QCOMPARE(after.placings, placings);
    QCOMPARE(after.aisles, aisles);
}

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
    QTest::newRow("not UTF-8") << QByteArray("Name,Category\nMilk,Dairy\nCr\xE8me,Dairy\n")
                               << "Line 3";
}

void TestCatalogueCsv::malformedImportsNothing()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, named);
    const Dump before = dump(path);

    CatalogueCsv importer(db.get());
    QVERIFY(!importer.importData(csv));
    QVERIFY2(importer.errorString().contains(named), qPrintable(importer.errorString()));
    QVERIFY(dump(path) == before);
}

void TestCatalogueCsv::refusedRowImportsNothing()
{
    // The database refuses the third row's item: the two before it and
    // their new category, store and aisle must not stay either.
    execSql(path, {"CREATE TRIGGER refuse BEFORE INSERT ON Item WHEN NEW.Name = 'Poison' "
                   "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"});
    const Dump before = dump(path);

    CatalogueCsv importer(db.get());
    QVERIFY(!importer.importData("Name,Category,Aldi\nMilk,Dairy,Cold\nEggs,Dairy,Cold\n"
                                 "Poison,Dairy,Cold\n"));
    QVERIFY(!importer.errorString().isEmpty());
    QVERIFY(dump(path) == before);
    QCOMPARE(db->getStoreNames(), QStringList{"Kroger"});
}

void TestCatalogueCsv::summaryNamesFirstSkippedLines()
{
    CatalogueCsv importer(db.get());
    QVERIFY(importer.importData("Name,Category,Aldi\nMilk,Dairy,Cold\n,\n,\n,\nEggs,Dairy,Cold\n"
                                "x\n,\n,\n,\nApples,Bakery,Fruit\n"));
    QCOMPARE(importer.skippedLines(), (QList<int>{3, 4, 5, 7, 8, 9, 10}));
    const CatalogueMergeCounts &counts = importer.counts();
    QCOMPARE(counts.itemsAdded, 2);
    QCOMPARE(counts.categoriesAdded, 1);
    QCOMPARE(counts.storesAdded, 1);
    QCOMPARE(counts.aislesAdded, 2);
    QCOMPARE(counts.placed, 3);
    const QString summary = importer.summary();
    QVERIFY2(summary.contains("Items added: 2"), qPrintable(summary));
    QVERIFY2(summary.contains(": 7, on lines 3, 4, 5, 7, 8, …"), qPrintable(summary));
}

void TestCatalogueCsv::exportFormat()
{
    db->addStore("Aldi");
    db->addAisle("Aldi", "Cold \"A\", left");
    const int cold = db->getAisleIds("Aldi").value(0);
    QVERIFY(db->setItemAisle("Aldi", 3, cold)); // Pepsi

    CatalogueCsv exporter(db.get());
    // By category, then by name; every cell quoted, quotes doubled, CRLF.
    QCOMPARE(exporter.exportData(),
             QByteArray("\"Name\",\"Category\",\"Aldi\",\"Kroger\"\r\n"
                        "\"Crazy Hat\",\"Miscellaneous\",\"\",\"\"\r\n"
                        "\"Pepsi\",\"Miscellaneous\",\"Cold \"\"A\"\", left\",\"\"\r\n"
                        "\"Apples\",\"Produce\",\"\",\"Produce\"\r\n"
                        "\"Oranges\",\"Produce\",\"\",\"Produce\"\r\n"));
}

void TestCatalogueCsv::exportThroughSaveFile()
{
    const QString target = QDir(dir->path()).filePath("catalogue.csv");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();

    CatalogueCsv exporter(db.get());
    QVERIFY(!exporter.exportFile(QDir(dir->path()).filePath("missing/catalogue.csv")));
    QVERIFY(!exporter.errorString().isEmpty());

    QVERIFY(exporter.exportFile(target));
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), exporter.exportData());
}

void TestCatalogueCsv::roundTrip()
{
    // Awkward names in every field, a second store, unplaced items.
    QVERIFY(db->addItemToCategory("Milk, \"whole\"\nfresh", "Produce"));
    QVERIFY(db->addCategory("Crème & <b>fraîche</b>"));
    QVERIFY(db->addItemToCategory(" Crème ", "Crème & <b>fraîche</b>"));
    QVERIFY(db->addStore("Aldi, the \"other\" one"));
    QVERIFY(db->addAisle("Aldi, the \"other\" one", "Cold\r\nroom"));
    QVERIFY(db->addAisle("Aldi, the \"other\" one", "Fruit"));
    const QList<int> aldi = db->getAisleIds("Aldi, the \"other\" one");
    QVERIFY(db->setItemAisle("Aldi, the \"other\" one", 5, aldi.at(0)));
    QVERIFY(db->setItemAisle("Aldi, the \"other\" one", 6, aldi.at(0)));
    QVERIFY(db->setItemAisle("Aldi, the \"other\" one", 1, aldi.at(1)));
    QVERIFY(db->setItemAisle("Kroger", 3, db->getAisleIds("Kroger").at(2)));
    // Every aisle holds an item: an empty aisle has no cell to travel in.
    QVERIFY(db->setItemAisle("Kroger", 4, db->getAisleIds("Kroger").at(1)));
    const Dump original = dump(path);

    CatalogueCsv exporter(db.get());
    const QByteArray csv = exporter.exportData();
    QVERIFY(exporter.errorString().isEmpty());

    const QString freshPath = QDir(dir->path()).filePath("fresh.db");
    DatabaseManager fresh(freshPath);
    fresh.createTables();
    execSql(freshPath, {"DELETE FROM Store_Items", "DELETE FROM Store_Aisles", "DELETE FROM Store",
                        "DELETE FROM Item", "DELETE FROM Category"});
    CatalogueCsv importer(&fresh);
    QVERIFY2(importer.importData(csv), qPrintable(importer.errorString()));
    QCOMPARE(importer.skippedLines(), QList<int>());

    const Dump copy = dump(freshPath);
    QCOMPARE(copy.items, original.items);
    QCOMPARE(copy.placings, original.placings);
    // Walking order is not part of the file: new aisles come in order of
    // first appearance, so the aisles compare as sets.
    QStringList originalAisles = original.aisles;
    QStringList copiedAisles = copy.aisles;
    originalAisles.sort();
    copiedAisles.sort();
    QCOMPARE(copiedAisles, originalAisles);
    QCOMPARE(CatalogueCsv(&fresh).exportData(), csv);
}

void TestCatalogueCsv::importThroughWindow()
{
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir(dataDir).removeRecursively();
    const QString csvPath = QDir(dir->path()).filePath("items.csv");
    QFile file(csvPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Name,Category,Aldi\r\nMilk,Dairy,Cold\r\n,\r\n");
    file.close();

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *menu = window.findChild<QMenu *>("menuFile");
    QVERIFY(menu);
    auto *importAction = window.findChild<QAction *>("actionImport_Items");
    auto *exportAction = window.findChild<QAction *>("actionExport_Catalogue");
    QVERIFY(importAction && exportAction);
    QCOMPARE(importAction->text(), QString("Import Items…"));
    QCOMPARE(exportAction->text(), QString("Export Catalogue…"));
    QVERIFY(menu->actions().contains(importAction));
    QVERIFY(menu->actions().contains(exportAction));

    auto chosen =
        answerModal<QFileDialog>([&](QFileDialog *dialog) { chooseFile(dialog, csvPath); });
    QString summary;
    auto summed = answerModal<QMessageBox>([&](QMessageBox *box) {
        summary = box->text();
        QCOMPARE(box->icon(), QMessageBox::Information);
        box->accept();
    });
    importAction->trigger();
    QTRY_VERIFY(*chosen);
    QTRY_VERIFY(*summed);
    QVERIFY2(summary.contains("Items added: 1"), qPrintable(summary));
    QVERIFY2(summary.contains("on lines 3"), qPrintable(summary));

    // The window follows: the new item in its category, the new store offered.
    auto *tree = window.findChild<QTreeWidget *>("treeWidgetItems");
    QVERIFY(!tree->findItems("Milk", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    auto *stores = window.findChild<QComboBox *>("comboBoxStore");
    QVERIFY(stores->findText("Aldi") >= 0);
}

QTEST_MAIN(TestCatalogueCsv)
#include "tst_cataloguecsv.moc"
