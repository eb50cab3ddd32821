// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A large catalogue imported at once.

#include "benchfixture.h"

// Times the import of a generated 10000-row CSV file into an emptied database. The CSV and an
// empty template database are built first, outside the clock. Each of the five samples then gets
// its own copy of the template in the untimed step and imports into it in the timed one. The
// database checks at the end see the last sample's copy.
void BenchLarderbox::catalogueImport()
{
    constexpr int rows = 10000;
    const QStringList stores{"Store A", "Store B", "Store C"};
    // A file as a household might export it: many categories, 50 aisles a
    // store, a few items unplaced in each.
    std::mt19937 rng{7};
    QByteArray csv = "Name,Category," + stores.join(',').toUtf8() + "\r\n";
    QSet<QString> used;
    for (int row = 0; row < rows; ++row) {
        // Names must not repeat, since the check below expects every row to add an item. Row 205
        // goes to "Category 5", so each category gets 100 rows.
        QStringList cells{uniquePhrase(rng, 3, &used),
                          QStringLiteral("Category %1").arg(row % 100)};
        for (int store = 0; store < stores.size(); ++store) {
            const bool unplaced = int(rng() % 100) < UnplacedPercent;
            // An unplaced item still adds an empty cell, which keeps later stores in their
            // columns.
            cells << (unplaced ? QString()
                               : QStringLiteral("Aisle %1").arg(rng() % AislesPerStore));
        }
        csv += cells.join(',').toUtf8() + "\r\n";
    }
    const QString csvPath = QDir(m_env->path()).filePath(QStringLiteral("import.csv"));
    QFile file(csvPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();

    // Each sample imports into a fresh, empty database.
    const QString empty = QDir(m_env->path()).filePath(QStringLiteral("empty.db"));
    {
        DatabaseManager manager(empty);
        manager.createTables();
    }
    QVERIFY(
        withConnection(empty, [](QSqlDatabase &db) {
            QSqlQuery query(db);
            // Rows that hold other tables' ids go before the rows they point to.
            for (const char *table : {"Store_Items", "Store_Aisles", "Store", "Item", "Category"})
                query.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
            return QString();
        }).isEmpty());
    const QString target = QDir(m_env->path()).filePath(QStringLiteral("imported.db"));
    std::unique_ptr<DatabaseManager> db;
    bool imported = true;
    const auto times = timeSamples(
        5,
        [&](int) {
            // Closes the previous sample's database before its file is replaced.
            db.reset();
            QFile::remove(target);
            QFile::copy(empty, target);
            db = std::make_unique<DatabaseManager>(target);
        },
        [&](int) {
            CatalogueCsv importer(db.get());
            QString error;
            // importFile comes first so that it runs even after a failed sample; "&& imported"
            // keeps that failure.
            imported = importer.importFile(csvPath, &error) && imported &&
                       importer.counts().itemsAdded == rows;
        });
    QVERIFY(imported);
    QCOMPARE(db->getAllItems().size(), rows);
    QCOMPARE(db->getStoreNames(), stores);
    db.reset();
    printTarget("import 10000 rows, 3 store columns", times, 1000);
    QTest::setBenchmarkResult(times.first, QTest::WalltimeMilliseconds);
}
