// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzztargets.h"

#include "core/catalogue/cataloguecsv.h"
#include "core/storage/databasemanager.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Fuzzes the catalogue CSV import and export against two SQLite databases kept for the whole
// process. Each run empties the first one, imports the input there and compares a snapshot, read
// on a separate connection, with what the parser finds in the same text. The result is then
// exported, imported into the emptied second database and again into the first, and snapshots and
// export bytes are compared. A broken property ends in failed(), which prints it and aborts, so
// the code after a check may rely on what was checked.
[[noreturn]] void failed(const char *property, const QString &detail)
{
    std::fprintf(stderr, "Catalogue file property failed: %s\n%s\n", property,
                 qUtf8Printable(detail));
    std::abort();
}

// Makes 'Milk' and 'MILK' equal, which is how the checks match a name in the file with one in the
// database.
QString folded(const QString &name)
{
    return name.toCaseFolded();
}

// What a database holds, read on a connection of our own, so that the code
// under test does not judge itself.
struct Snapshot
{
    struct Item
    {
        int id = 0;
        QString name;
        // Empty when the item has no category row: the LEFT JOIN gives null there, which reads as
        // an empty string.
        QString category;
    };
    QList<Item> items;                           // by id
    QHash<QPair<QString, int>, QString> placing; // (store, item id) -> aisle
    QHash<QString, QStringList> walks;           // store -> aisles in walking order
    QStringList categories;
    QStringList stores;

    // Looks at each container on its own: a left-over category, or an aisle without items, would
    // not show among the items.
    bool isEmpty() const
    {
        return items.isEmpty() && placing.isEmpty() && walks.isEmpty() && categories.isEmpty() &&
               stores.isEmpty();
    }

    // Ids aside, which differ between two databases made alike.
    QString describe() const
    {
        QStringList lines;
        // Placings are keyed by item id, so the names are collected first and printed in place of
        // the ids.
        QHash<int, QString> nameOf;
        for (const Item &item : items) {
            nameOf.insert(item.id, item.name);
            lines.append(QStringLiteral("item %1 | %2").arg(item.name, item.category));
        }
        for (auto it = placing.cbegin(); it != placing.cend(); ++it)
            lines.append(QStringLiteral("placed %1 | %2 | %3")
                             .arg(it.key().first, nameOf.value(it.key().second), it.value()));
        // The aisles of one store share a line, so the sort below cannot hide a change in their
        // order: A|B and B|A stay different.
        for (auto it = walks.cbegin(); it != walks.cend(); ++it)
            lines.append(QStringLiteral("walk %1 | %2").arg(it.key(), it.value().join(u'|')));
        for (const QString &category : categories)
            lines.append(QStringLiteral("category ") + category);
        for (const QString &store : stores)
            lines.append(QStringLiteral("store ") + store);
        // QHash iterates in no fixed order; sorting is what makes two equal catalogues give equal
        // text.
        lines.sort();
        return lines.join(u'\n');
    }
};

// One database file reached in two ways: the code under test works through the manager, while the
// fixture's statements and the snapshots use the named connection.
struct Target
{
    explicit Target(const QString &folder, const QString &name)
        : path(QDir(folder).filePath(name + QStringLiteral(".db")))
        , connection(QStringLiteral("fuzz-") + name)
    {
        manager = std::make_unique<DatabaseManager>(path);
        // The tables must exist before the connection is used, since the triggers, empty() and
        // snapshot() all name them.
        manager->createTables();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            failed("the database could not be opened", db.lastError().text());
    }

    void run(const QString &statement)
    {
        // The constructor has opened this connection, so the lookup passes false and does not try
        // to open it.
        QSqlQuery query(QSqlDatabase::database(connection, false));
        if (!query.exec(statement))
            failed("a statement of the fixture failed",
                   statement + u'\n' + query.lastError().text());
    }

    // One transaction, for speed: each would sync the file.
    void empty()
    {
        run(QStringLiteral("BEGIN"));
        // Rows that refer to others go first: Store_Items holds aisle and item ids, Store_Aisles
        // store ids and Item category ids. In this order no step leaves a row pointing at a
        // deleted one.
        for (const char *table : {"Store_Items", "Store_Aisles", "Store", "Item", "Category"})
            run(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        run(QStringLiteral("COMMIT"));
    }

    Snapshot snapshot()
    {
        Snapshot shot;
        QSqlQuery query(QSqlDatabase::database(connection, false));
        query.setForwardOnly(true);
        // The five reads share one query, and a new exec() drops the previous result, so each loop
        // has to finish before the next read.
        auto read = [&](const char *statement) {
            if (!query.exec(QLatin1String(statement)))
                failed("the snapshot could not be read", query.lastError().text());
        };
        read("SELECT i.Item_ID, i.Name, c.Name FROM Item i LEFT JOIN Category c ON "
             "c.Category_ID = i.Category_ID ORDER BY i.Item_ID");
        while (query.next())
            shot.items.append(
                {query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
        // A placing names its aisle, and the store is found through that aisle. An item placed in
        // two aisles of one store therefore gives the same key twice.
        read("SELECT s.Name, si.Item_ID, a.Name FROM Store_Items si JOIN Store_Aisles a ON "
             "a.Aisle_ID = si.Aisle_ID JOIN Store s ON s.Store_ID = a.Store_ID ORDER BY si.ID");
        while (query.next()) {
            const QPair<QString, int> key(query.value(0).toString(), query.value(1).toInt());
            // Without this check the second row would overwrite the first in the hash and the
            // double placing would go unseen.
            if (shot.placing.contains(key))
                failed("an item is placed twice in one store", key.first);
            shot.placing.insert(key, query.value(2).toString());
        }
        // Aisle_ID settles ties between equal Aisle_Order values, so a walk has one definite
        // order.
        read("SELECT s.Name, a.Name FROM Store_Aisles a JOIN Store s ON s.Store_ID = a.Store_ID "
             "ORDER BY s.Name, a.Aisle_Order, a.Aisle_ID");
        while (query.next())
            shot.walks[query.value(0).toString()].append(query.value(1).toString());
        read("SELECT Name FROM Category ORDER BY Name");
        while (query.next())
            shot.categories.append(query.value(0).toString());
        read("SELECT Name FROM Store ORDER BY Name");
        while (query.next())
            shot.stores.append(query.value(0).toString());
        return shot;
    }

    QString path;
    QString connection;
    std::unique_ptr<DatabaseManager> manager;
};

// The first database takes the fuzzed input, the second takes its export. The folder is declared
// before both because members are initialised in that order and each target builds its path from
// it.
struct CsvFixture
{
    CsvFixture()
        // Memory-backed when the system has it: every import syncs the file.
        : dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                  ? QStringLiteral("/dev/shm/larderbox-fuzz-XXXXXX")
                  : QDir::tempPath() + QStringLiteral("/larderbox-fuzz-XXXXXX"))
        , first(dir.path(), QStringLiteral("first"))
        , second(dir.path(), QStringLiteral("second"))
    {
        // The first database refuses one name in every table that has
        // names, so that an import can fail half-way through.
        for (const char *table : {"Category", "Item", "Store", "Store_Aisles"})
            first.run(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 WHEN "
                                     "NEW.Name = 'Refused' BEGIN SELECT RAISE(ABORT, "
                                     "'refused'); END")
                          .arg(QLatin1String(table)));
    }

    QTemporaryDir dir;
    Target first;
    Target second;
};

// Returns a pointer into the snapshot's own list, good only while that snapshot lives, or null. Of
// several items with the same folded name, the one with the lowest id is returned.
const Snapshot::Item *findItem(const Snapshot &shot, const QString &name)
{
    for (const Snapshot::Item &item : shot.items) {
        if (folded(item.name) == folded(name))
            return &item;
    }
    return nullptr;
}

// Returns the name as the database spells it, because placing and walks are looked up by exact
// name; empty when no store matches.
QString findStore(const Snapshot &shot, const QString &name)
{
    for (const QString &store : shot.stores) {
        if (folded(store) == folded(name))
            return store;
    }
    return QString();
}

// Every row the reader took is in the database.
void checkEverything(const QByteArray &input, const CatalogueCsv &importer, const Snapshot &shot)
{
    // The file is parsed again, apart from the importer, to learn which rows to look for. The
    // importer is asked only for the lines it skipped.
    CatalogueTables tables;
    QList<int> skipped;
    QString error;
    if (!CatalogueCsv::parse(input, &tables, &skipped, &error))
        failed("an imported file does not parse", error);
    const QList<int> &skippedLines = importer.skippedLines();

    // Counted by folded name: rows 'Milk' and 'MILK' both see 2. For such rows only the item's
    // presence is checked, as neither row alone can tell its category or aisles.
    QHash<QString, int> rowsOfName;
    for (const CatalogueEntry &entry : std::as_const(tables.entries))
        ++rowsOfName[folded(entry.name)];
    for (const CatalogueEntry &entry : std::as_const(tables.entries)) {
        if (skippedLines.contains(entry.line))
            continue;
        const Snapshot::Item *item = findItem(shot, entry.name);
        if (!item)
            failed("an item row was not imported", entry.name);
        if (rowsOfName.value(folded(entry.name)) != 1)
            continue;
        // The row's own item: its category and its aisles are the row's.
        if (folded(item->category) != folded(entry.category))
            failed("an item is not in its row's category", entry.name);
        // The aisle columns run parallel to the store names: aisles[2] belongs to storeNames[2].
        // An empty cell makes no demand, whatever the database holds for that store.
        for (qsizetype column = 0; column < entry.aisles.size(); ++column) {
            const QString &aisle = entry.aisles.at(column);
            if (aisle.isEmpty())
                continue;
            const QString store = findStore(shot, tables.storeNames.at(column));
            if (store.isEmpty())
                failed("a store column was not imported", tables.storeNames.at(column));
            // An item without a placing gives an empty string here, which differs from the
            // non-empty aisle and so fails as well.
            const QString placed = shot.placing.value({store, item->id});
            if (folded(placed) != folded(aisle))
                failed("an item is not in its row's aisle", entry.name + u'|' + aisle);
        }
    }

    // The store table's aisles lead each store's walk, as listed.
    QHash<QString, QStringList> listed;
    for (const CatalogueAisleRow &row : std::as_const(tables.aisleRows)) {
        const QString store = findStore(shot, row.store);
        if (store.isEmpty())
            failed("a store of the store table was not imported", row.store);
        // A row without an aisle asks only that its store exists.
        if (row.aisle.isEmpty())
            continue;
        // A name listed again in another case is the aisle listed before.
        QStringList &aisles = listed[store];
        const bool sameFold = std::any_of(aisles.cbegin(), aisles.cend(), [&](const QString &a) {
            return folded(a) == folded(row.aisle);
        });
        // Dairy followed by DAIRY expects a single Dairy, while Dairy followed by Dairy expects
        // both, since an exact repeat is appended again.
        if (!sameFold || aisles.contains(row.aisle))
            aisles.append(row.aisle);
    }
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        // Only the front of the walk is compared, so further aisles may follow the listed ones. A
        // walk shorter than the list fails too, as mid() then returns fewer names.
        if (shot.walks.value(it.key()).mid(0, it.value().size()) != it.value())
            failed("a store's walk is not the listed one", it.key());
    }
    for (const QString &category : std::as_const(tables.categories)) {
        const bool found =
            std::any_of(shot.categories.cbegin(), shot.categories.cend(),
                        [&](const QString &c) { return folded(c) == folded(category); });
        if (!found)
            failed("a category of the category table was not imported", category);
    }
}

} // namespace

int fuzzCatalogueCsv(const uint8_t *data, size_t size)
{
    static CsvFixture fixture;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    fixture.first.empty();

    CatalogueCsv importer(fixture.first.manager.get());
    QString error;
    // The text checkEverything() parses later: the input itself, or its UTF-8 conversion once the
    // fallback is used. The importer gets the raw input both times.
    QByteArray read = input;
    bool accepted = importer.importData(input, &error);
    if (!accepted) {
        if (error.isEmpty())
            failed("a refused file gave no reason", QString());
        const Snapshot after = fixture.first.snapshot();
        if (!after.isEmpty())
            failed("a refused file left part of itself behind", after.describe());
        // A request for confirmation is the one refusal that is tried again; after any other the
        // run ends here.
        if (!importer.needsConfirmation())
            return 0;
        // The user agrees to read it as Windows-1252.
        read = CatalogueCsv::windows1252AsUtf8(input);
        accepted = importer.importData(input, &error, CatalogueCsv::Fallback::Windows1252);
        if (!accepted) {
            if (!fixture.first.snapshot().isEmpty())
                failed("a refused file left part of itself behind", QString());
            return 0;
        }
    }
    const Snapshot imported = fixture.first.snapshot();
    checkEverything(read, importer, imported);

    // What was imported goes out and comes back the same, into an empty
    // database and into the one it came from.
    CatalogueCsv exporter(fixture.first.manager.get());
    QByteArray exported;
    if (!exporter.exportData(&exported, &error))
        failed("the catalogue could not be exported", error);

    fixture.second.empty();
    CatalogueCsv copier(fixture.second.manager.get());
    if (!copier.importData(exported, &error))
        failed("an export does not import", error);
    // Fuzzed input may have rows skipped, but an export must be readable in full.
    if (!copier.skippedLines().isEmpty())
        failed("an export imports with rows skipped", copier.summary());
    const Snapshot copy = fixture.second.snapshot();
    if (copy.describe() != imported.describe())
        failed("an export imports as another catalogue",
               imported.describe() + QStringLiteral("\n--\n") + copy.describe());
    QByteArray again;
    if (!CatalogueCsv(fixture.second.manager.get()).exportData(&again, &error))
        failed("the copy could not be exported", error);
    // Equal bytes ask for more than equal snapshots: the order of the rows and the way cells are
    // written must match too.
    if (again != exported)
        failed("an export's copy exports otherwise",
               QString::fromUtf8(exported) + QStringLiteral("\n--\n") + QString::fromUtf8(again));

    // The first database still holds the imported rows, so this import must count no change. The
    // snapshot after it catches a change the counts do not report.
    CatalogueCsv reimporter(fixture.first.manager.get());
    if (!reimporter.importData(exported, &error))
        failed("an export does not import where it came from", error);
    if (!reimporter.counts().changedNothing())
        failed("an export changes the catalogue it came from", reimporter.summary());
    if (fixture.first.snapshot().describe() != imported.describe())
        failed("an export changes the rows it came from", imported.describe());
    return 0;
}
