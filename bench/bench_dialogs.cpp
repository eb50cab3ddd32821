// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The item dialogs: opening, their find fields, and placing many items at once;
// an aisle moved in the walking order by key.

#include "benchfixture.h"

#include <QCheckBox>
#include <QHeaderView>

namespace {

// Placing a big catalogue: a click on the Aisle header (the walk, then
// backwards) and the check box for the unplaced items, each timed up to the
// rows rebuilt, laid out and painted.
void measureStoreItemsSorting(ManageStoreItems &dialog, DatabaseManager &db, const QString &store)
{
    dialog.setDatabase(&db, store);
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    settle();
    QHeaderView *header = tree->header();
    const QPoint aisleHeader(header->sectionViewportPosition(1) + header->sectionSize(1) / 2,
                             header->height() / 2);
    const auto sorts = timeSamples(
        10, [](int) {},
        [&](int) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, aisleHeader);
            QCoreApplication::processEvents();
        });
    QCOMPARE(header->sortIndicatorSection(), 1);
    printTarget("sort store items by aisle (N=10000)", sorts, 50);
    auto *unplaced = dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxUnplaced"));
    QVERIFY(unplaced);
    const auto toggles = timeSamples(
        10, [](int) {},
        [&](int) {
            unplaced->toggle();
            QCoreApplication::processEvents();
        });
    QVERIFY(!unplaced->isChecked());
    printTarget("show only unplaced store items, and all (N=10000)", toggles, 50);
}

} // namespace

void BenchLarderbox::itemsDialog_data()
{
    catalogueRows(false);
}

void BenchLarderbox::itemsDialog()
{
    QFETCH(int, n);
    if (reportMeasured(ItemsDialogKind, n, 0))
        return;
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    DatabaseManager db(c->path);
    ManageItemsDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    QVERIFY(tree);

    dialog.setDatabase(&db);
    const QStringList fromDatabase = treeRows(tree);
    fillRows(tree, c->itemsDialogRows);
    QCOMPARE(fromDatabase, treeRows(tree));
    QCOMPARE(fromDatabase.size(), c->itemIds.size());

    record(ItemsDialogKind, n, 0,
           measurePair(
               n,
               [&] {
                   dialog.setDatabase(&db);
                   return Leftover();
               },
               [&] {
                   fillRows(tree, c->itemsDialogRows);
                   return Leftover();
               }));
}

void BenchLarderbox::storeItemsDialog_data()
{
    catalogueRows(false);
}

void BenchLarderbox::storeItemsDialog()
{
    QFETCH(int, n);
    // Qt Test runs each row twice: the open is measured once, the sort and
    // the check box (at N=10000) are printed on the second run.
    const bool opened = reportMeasured(StoreItemsDialogKind, n, 0);
    if (opened && n != 10000)
        return;
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    DatabaseManager db(c->path);
    ManageStoreItems dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    QVERIFY(tree);

    // The floor fills the same three columns: item, aisle, category (the
    // items dialog's rows hold the categories, in the same order).
    QList<QStringList> floorRows = c->storeItemsDialogRows;
    for (qsizetype i = 0; i < floorRows.size(); ++i)
        floorRows[i].append(c->itemsDialogRows.at(i).at(1));
    const auto fillFloor = [&] {
        QList<QTreeWidgetItem *> items;
        items.reserve(floorRows.size());
        for (const QStringList &row : std::as_const(floorRows)) {
            auto *item = new QTreeWidgetItem;
            item->setText(0, row.at(0));
            item->setText(1, row.at(1));
            item->setText(2, row.at(2));
            items.append(item);
        }
        tree->clear();
        tree->addTopLevelItems(items);
    };

    dialog.setDatabase(&db, c->firstStore);
    if (opened)
        return measureStoreItemsSorting(dialog, db, c->firstStore);
    const QStringList fromDatabase = treeRows(tree);
    QStringList categories;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        categories.append(tree->topLevelItem(i)->text(2));
    fillFloor();
    QCOMPARE(fromDatabase, treeRows(tree));
    QCOMPARE(fromDatabase.size(), c->itemIds.size());
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        QCOMPARE(categories.at(i), tree->topLevelItem(i)->text(2));

    record(StoreItemsDialogKind, n, 0,
           measurePair(
               n,
               [&] {
                   dialog.setDatabase(&db, c->firstStore);
                   return Leftover();
               },
               [&] {
                   fillFloor();
                   return Leftover();
               }));
    if (n == 10000)
        measureStoreItemsSorting(dialog, db, c->firstStore); // the warm-up
}

void BenchLarderbox::placeSelected()
{
    const Catalogue *c = catalogue(10000);
    QVERIFY(c);
    const QString path = QDir(m_env->path()).filePath(QStringLiteral("placing.db"));
    QFile::remove(path);
    QVERIFY(QFile::copy(c->path, path));
    DatabaseManager db(path);
    const QList<int> items = c->itemIds.mid(0, 1000);
    const QList<int> aisles{c->walk.at(0).id, c->walk.at(1).id};
    // Each move goes to the other aisle, the program's and the floor's in
    // turn, so that every one of them writes.
    int moves = 0;

    // Every sample moves all 1,000 to the other aisle, so each one writes.
    const auto times = timeSamples(
        9, [](int) {},
        [&](int) { QVERIFY(db.setItemsAisle(c->firstStore, items, aisles.at(moves++ % 2))); });
    printTarget("place 1000 selected items (N=10000)", times, 100);
    // Qt Test runs this twice: the pair is measured once.
    if (reportMeasured(PlaceItemsKind, 10000, 0)) {
        QTest::setBenchmarkResult(times.first, QTest::WalltimeMilliseconds);
        return;
    }

    // The floor: the same moves as bare SQL on a connection of its own, set
    // up as the program's is, with every placing's id known beforehand.
    const QString name = QStringLiteral("bench-placing");
    {
        QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        side.setDatabaseName(path);
        QVERIFY(side.open());
        QSqlQuery query(side);
        QVERIFY(query.exec(QStringLiteral("PRAGMA foreign_keys = ON")));
        QList<int> placingIds;
        QStringList idList;
        for (const int id : items)
            idList.append(QString::number(id));
        QVERIFY(query.exec(QStringLiteral("SELECT si.ID FROM Store_Items AS si INNER JOIN "
                                          "Store_Aisles AS a ON a.Aisle_ID = si.Aisle_ID "
                                          "INNER JOIN Store AS s ON s.Store_ID = a.Store_ID "
                                          "WHERE s.Name = '%1' AND si.Item_ID IN (%2)")
                               .arg(c->firstStore, idList.join(u','))));
        while (query.next())
            placingIds.append(query.value(0).toInt());
        query.finish();
        QCOMPARE(placingIds.size(), items.size());
        QSqlQuery update(side);
        QVERIFY(update.prepare(
            QStringLiteral("UPDATE Store_Items SET Aisle_ID = :aisle WHERE ID = :id")));

        const Pair pair = measurePair(
            items.size(),
            [&] {
                (void)db.setItemsAisle(c->firstStore, items, aisles.at(moves++ % 2));
                return Leftover();
            },
            [&] {
                const int aisle = aisles.at(moves++ % 2);
                side.transaction();
                for (const int id : std::as_const(placingIds)) {
                    update.bindValue(QStringLiteral(":aisle"), aisle);
                    update.bindValue(QStringLiteral(":id"), id);
                    update.exec();
                }
                side.commit();
                return Leftover();
            });
        record(PlaceItemsKind, 10000, 0, pair);
        update = QSqlQuery();
        query = QSqlQuery();
        side.close();
    }
    QSqlDatabase::removeDatabase(name);
    QCOMPARE(db.getItemAisleIds(c->firstStore, items).size(), items.size());
    QTest::setBenchmarkResult(times.first, QTest::WalltimeMilliseconds);
}

void BenchLarderbox::dialogFilter_data()
{
    QTest::addColumn<bool>("storeItems");
    QTest::newRow("items dialog N=10000") << false;
    QTest::newRow("store items dialog N=10000") << true;
}

void BenchLarderbox::dialogFilter()
{
    QFETCH(bool, storeItems);
    const Catalogue *c = catalogue(10000);
    QVERIFY(c);
    DatabaseManager db(c->path);
    std::unique_ptr<QDialog> dialog;
    if (storeItems) {
        auto *d = new ManageStoreItems;
        d->setDatabase(&db, c->firstStore);
        dialog.reset(d);
    } else {
        auto *d = new ManageItemsDialog;
        d->setDatabase(&db);
        dialog.reset(d);
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *find = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
    QVERIFY(find);
    settle();

    // Type the start of a name, then take it back: the first letter hides
    // most rows, the last Backspace shows them all again. Each keystroke is
    // timed up to the tree laid out and painted.
    const QString needle = c->itemNames.value(c->itemIds.at(c->itemIds.size() / 2)).left(4);
    QList<std::pair<int, Qt::KeyboardModifiers>> keys;
    for (const QChar ch : needle)
        keys.append({ch.toLatin1(), Qt::NoModifier});
    for (qsizetype i = 0; i < needle.size(); ++i)
        keys.append({Qt::Key_Backspace, Qt::NoModifier});
    QList<double> all;
    for (int round = 0; round < 3; ++round) {
        const auto times = timeSamples(
            int(keys.size()), [](int) {},
            [&](int i) {
                const auto &key = keys.at(i);
                if (key.first == Qt::Key_Backspace)
                    QTest::keyClick(find, Qt::Key_Backspace);
                else
                    QTest::keyClick(find, char(key.first));
                QCoreApplication::processEvents();
            });
        all << times.first << times.second;
    }
    QCOMPARE(find->text(), QString());
    // Medians of the rounds, and the worst keystroke of all.
    const std::pair<double, double> summary{medianOf({all.at(0), all.at(2), all.at(4)}),
                                            std::max({all.at(1), all.at(3), all.at(5)})};
    printTarget(storeItems ? "filter store items dialog, per key (N=10000)"
                           : "filter items dialog, per key (N=10000)",
                summary, 16);
    QTest::setBenchmarkResult(summary.first, QTest::WalltimeMilliseconds);
}

// Alt+Down and Alt+Up in the aisles dialog of a store with 50 aisles, each
// timed up to the list rebuilt, laid out and painted: one transaction that
// rewrites the store's walking order, then a fresh read of its aisles.
void BenchLarderbox::aisleMove()
{
    const Catalogue *c = catalogue(10000);
    QVERIFY(c);
    QCOMPARE(c->walk.size(), 50);
    const QString path = QDir(m_env->path()).filePath(QStringLiteral("aisles.db"));
    QFile::remove(path);
    QVERIFY(QFile::copy(c->path, path));
    DatabaseManager db(path);
    ManageStoreAisles dialog;
    dialog.setDatabase(&db, c->firstStore);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
    QVERIFY(list);
    list->setCurrentRow(24);
    settle();

    const auto times = timeSamples(
        20, [](int) {},
        [&](int i) {
            QTest::keyClick(list, i % 2 ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
            QCoreApplication::processEvents();
        });
    QCOMPARE(list->currentRow(), 24);
    QCOMPARE(db.getAisles(c->firstStore).size(), 50);
    printTarget("move an aisle by key (50 aisles)", times, 16);
    QTest::setBenchmarkResult(times.first, QTest::WalltimeMilliseconds);
}
