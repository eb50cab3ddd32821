// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchfixture.h"

#include "core/list/listfile.h"

// SQLite's default collation orders by code point; for the plain ASCII names
// generated here so does QString's operator<.
bool byName(const QString &a, const QString &b)
{
    return a < b;
}

// Strings together one to three syllables, then draws the case: one result in four is all
// capitals, one in four has a capital first letter, and half stay lower case. All randomness comes
// from the caller's generator, so the same generator state gives the same word.
QString word(std::mt19937 &rng)
{
    // The order of the syllables is part of the generated data: reordering or adding one changes
    // the names that a given seed produces.
    static const char *const syllables[] = {"ba", "cor", "di",  "fen", "gal", "hu",  "jo",
                                            "ka", "lim", "mo",  "nes", "pa",  "qui", "ros",
                                            "se", "tu",  "ver", "wy",  "xa",  "zen"};
    constexpr int syllableCount = int(sizeof syllables / sizeof *syllables);
    QString text;
    const int length = 1 + int(rng() % 3);
    for (int i = 0; i < length; ++i)
        text += QLatin1String(syllables[rng() % syllableCount]);
    // Mixed case, so that sorting by code unit and by eye disagree.
    switch (rng() % 4) {
    case 0:
        return text.toUpper();
    case 1:
        // The text has at least one syllable, so there is a first character to replace.
        text[0] = text.at(0).toUpper();
        return text;
    default:
        return text;
    }
}

// Each word takes its own draws from the generator, its case included, so one phrase can mix "BA"
// with "cor". With zero words the result is empty and nothing is drawn.
QString phrase(std::mt19937 &rng, int words)
{
    QStringList parts;
    for (int i = 0; i < words; ++i)
        parts.append(word(rng));
    return parts.join(QLatin1Char(' '));
}

// Draws phrases until one is not yet in the set, then adds it. The set belongs to the caller and
// must hold far fewer phrases than the word count allows, since the loop has no other way out. The
// comparison is case sensitive: "Ba cor" and "ba cor" count as two phrases.
QString uniquePhrase(std::mt19937 &rng, int words, QSet<QString> *used)
{
    QString text;
    do {
        text = phrase(rng, words);
    } while (used->contains(text));
    used->insert(text);
    return text;
}
// Writes `itemCount` items in itemCount / 100 categories, StoreCount stores of
// AislesPerStore aisles in a shuffled walking order, and places every item in
// one aisle of each store but for about UnplacedPercent of them per store. The
// tables are the program's own, made by createTables; the rows go in as one
// transaction.
QString generateDatabase(const QString &path, int itemCount)
{
    {
        // The inner scope destroys the manager before withConnection is called on the same path,
        // so the tables exist and the manager is gone when the rows go in.
        DatabaseManager manager(path);
        manager.createTables();
    }
    return withConnection(path, [itemCount](QSqlDatabase &db) -> QString {
        // The item count is the seed, so generating a given size again with the same build repeats
        // the same names and placings. Adding, removing or moving a draw below changes everything
        // drawn after it.
        std::mt19937 rng{quint32(itemCount)};
        QSqlQuery query(db);
        // Executes whatever statement is prepared with the values bound so far. An empty string
        // means success, here and in the lambda's own return value, which is why callers test
        // isEmpty().
        auto run = [&query]() {
            return query.exec() ? QString() : query.lastError().text();
        };
        // With SQLite, each INSERT outside a transaction would be committed on its own, which is
        // very slow for this many rows. The early returns below leave without committing.
        if (!db.transaction())
            return db.lastError().text();

        // The sample rows of createTables go first.
        for (const char *table : {"Store_Items", "Store_Aisles", "Store", "Item", "Category"}) {
            // The tables are listed with the referring ones first: placings before aisles and
            // items, aisles before stores, items before categories. No row is left pointing at a
            // deleted one, and the ids from 1 up are free for the inserts. A table name cannot be
            // a bound value, so it is joined into the text.
            if (!query.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)))
                return query.lastError().text();
        }

        // At least one category, also because the items take theirs with a modulo by this count.
        // At 100 items per category, 250 items get 2 categories, and 50 items get 1 instead of 0.
        const int categoryCount = std::max(1, itemCount / ItemsPerCategory);
        QSet<QString> used;
        query.prepare(QStringLiteral("INSERT INTO Category (Category_ID, Name) VALUES (?, ?)"));
        for (int id = 1; id <= categoryCount; ++id) {
            // Values bind by position, so the calls must follow the order of the columns. After
            // each exec the binding starts again at the first placeholder, which lets one prepared
            // statement serve the whole loop.
            query.addBindValue(id);
            query.addBindValue(uniquePhrase(rng, 2, &used));
            if (QString error = run(); !error.isEmpty())
                return error;
        }

        QStringList names;
        query.prepare(
            QStringLiteral("INSERT INTO Item (Item_ID, Name, Category_ID) VALUES (?, ?, ?)"));
        for (int id = 1; id <= itemCount; ++id) {
            // A few names come twice, as "Milk" can in two categories.
            const bool repeat = !names.isEmpty() && rng() % 100 == 0;
            // A repeat is picked from all names so far, earlier repeats included, so a name can
            // turn up more than twice. The other names come from phrase and not uniquePhrase, so
            // they may also coincide by chance.
            names.append(repeat ? names.at(int(rng() % names.size())) : phrase(rng, 2));
            query.addBindValue(id);
            query.addBindValue(names.constLast());
            // Gives 1 to categoryCount, exactly the ids inserted above, so no lookup is needed.
            query.addBindValue(1 + int(rng() % categoryCount));
            if (QString error = run(); !error.isEmpty())
                return error;
        }

        // Store names have to differ from each other but not from the categories. They must be
        // unique because readCatalogue finds a store's aisles by the store's name.
        used.clear();
        // Runs on across the stores and is not reset, since Aisle_ID identifies an aisle among
        // those of all stores.
        int aisleId = 0;
        for (int store = 1; store <= StoreCount; ++store) {
            query.prepare(QStringLiteral("INSERT INTO Store (Store_ID, Name) VALUES (?, ?)"));
            query.addBindValue(store);
            query.addBindValue(uniquePhrase(rng, 2, &used));
            if (QString error = run(); !error.isEmpty())
                return error;

            std::vector<int> order(AislesPerStore);
            // Shuffling the numbers 0 to AislesPerStore - 1 gives each aisle of the store a
            // different place in the walk, unrelated to its id. Reading the aisles by id would
            // therefore give the wrong walking order.
            std::iota(order.begin(), order.end(), 0);
            std::shuffle(order.begin(), order.end(), rng);
            // The store's aisles get consecutive ids from here on, so a random aisle of this store
            // is firstAisle plus an offset. With 12 aisles per store, the second store would start
            // at 13 and its items would draw from 13 to 24.
            const int firstAisle = aisleId + 1;
            query.prepare(QStringLiteral("INSERT INTO Store_Aisles (Aisle_ID, Store_ID, Name, "
                                         "Aisle_Order) VALUES (?, ?, ?, ?)"));
            for (int i = 0; i < AislesPerStore; ++i) {
                query.addBindValue(++aisleId);
                query.addBindValue(store);
                // The running number keeps the names apart within a store even when word returns
                // the same text twice.
                query.addBindValue(word(rng) + QLatin1Char(' ') + QString::number(i + 1));
                query.addBindValue(order.at(i));
                if (QString error = run(); !error.isEmpty())
                    return error;
            }

            query.prepare(
                QStringLiteral("INSERT INTO Store_Items (Item_ID, Aisle_ID) VALUES (?, ?)"));
            for (int item = 1; item <= itemCount; ++item) {
                // Drawn anew for each store, so an item can be missing from one store and placed
                // in another. The percentage is a chance per item, not an exact share.
                if (int(rng() % 100) < UnplacedPercent)
                    continue;
                query.addBindValue(item);
                query.addBindValue(firstAisle + int(rng() % AislesPerStore));
                if (QString error = run(); !error.isEmpty())
                    return error;
            }
        }
        // Ends the last INSERT before the commit, so that the query no longer holds a statement
        // active on the connection.
        query.finish();
        return db.commit() ? QString() : db.lastError().text();
    });
}

// Reads the file once and prepares in memory the lists, rows and lookups that the floors fill
// their widgets from. The results are appended, so the catalogue passed in must be a fresh one.
// After an error it may be partly filled and should be dropped, as catalogue() does.
QString readCatalogue(const QString &path, Catalogue *catalogue)
{
    catalogue->path = path;
    return withConnection(path, [catalogue](QSqlDatabase &db) -> QString {
        Catalogue &c = *catalogue;
        QSqlQuery query(db);
        // Runs a fixed statement on the shared query and returns an empty string on success. Each
        // call replaces the previous result, so a result has to be read to its end before the next
        // select.
        auto select = [&query](const char *statement) {
            return query.exec(QLatin1String(statement)) ? QString() : query.lastError().text();
        };

        // A hash has no useful order; it serves for looking up names by id, and the sorted list of
        // categories is made from it further down.
        QHash<int, QString> categoryNames;
        if (QString error = select("SELECT Category_ID, Name FROM Category"); !error.isEmpty())
            return error;
        while (query.next())
            categoryNames.insert(query.value(0).toInt(), query.value(1).toString());

        struct Item
        {
            int id;
            QString name;
            int categoryId;
        };
        std::vector<Item> items;
        // The order by id matters beyond this function: itemIds is filled in it, and makeEntries
        // shuffles that list with a fixed seed. Another starting order would give other shopping
        // lists.
        if (QString error = select("SELECT Item_ID, Name, Category_ID FROM Item ORDER BY Item_ID");
            !error.isEmpty())
            return error;
        while (query.next()) {
            items.push_back(
                {query.value(0).toInt(), query.value(1).toString(), query.value(2).toInt()});
            // Taken here, before the items are sorted by name, so that itemIds stays in id order.
            c.itemIds.append(items.back().id);
            c.itemNames.insert(items.back().id, items.back().name);
        }
        // Equal names keep the order of their rows, as SQLite's sort does.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item &a, const Item &b) { return byName(a.name, b.name); });

        if (QString error = select("SELECT Name FROM Store"); !error.isEmpty())
            return error;
        while (query.next())
            c.storeNames.append(query.value(0).toString());
        std::sort(c.storeNames.begin(), c.storeNames.end(), byName);
        // The first store by name, not by id. Without any store value(0) gives an empty string,
        // the query below finds no aisles and the walk stays empty.
        c.firstStore = c.storeNames.value(0);

        struct Aisle
        {
            int id;
            QString name;
            int order;
        };
        std::vector<Aisle> aisles;
        query.prepare(QStringLiteral(
            "SELECT a.Aisle_ID, a.Name, a.Aisle_Order FROM Store_Aisles AS a, Store AS s WHERE "
            "a.Store_ID = s.Store_ID AND s.Name = ? ORDER BY a.Aisle_ID"));
        query.addBindValue(c.firstStore);
        if (!query.exec())
            return query.lastError().text();
        // Holds the aisles of the first store only, and so doubles as the test for whether a
        // placing belongs to that store.
        QHash<int, QString> aisleNames;
        while (query.next()) {
            aisles.push_back(
                {query.value(0).toInt(), query.value(1).toString(), query.value(2).toInt()});
            aisleNames.insert(aisles.back().id, aisles.back().name);
        }
        // The rows arrive by id and the sort is stable, so aisles with an equal Aisle_Order keep
        // the order of their ids.
        std::stable_sort(aisles.begin(), aisles.end(),
                         [](const Aisle &a, const Aisle &b) { return a.order < b.order; });
        for (const Aisle &aisle : aisles)
            c.walk.append({aisle.id, aisle.name});

        // The first placing of an item in the store counts.
        if (QString error = select("SELECT Item_ID, Aisle_ID FROM Store_Items ORDER BY ID");
            !error.isEmpty())
            return error;
        while (query.next()) {
            const int item = query.value(0).toInt();
            const int aisle = query.value(1).toInt();
            // The query returns the placings of all stores; those in another store's aisles fail
            // the first test. If item 5 is placed in aisle 3 and later in aisle 7 of this store,
            // the second test keeps 3.
            if (aisleNames.contains(aisle) && !c.aisleOfItem.contains(item))
                c.aisleOfItem.insert(item, aisle);
        }

        QList<std::pair<QString, int>> categories;
        for (auto it = categoryNames.cbegin(); it != categoryNames.cend(); ++it)
            categories.append({it.value(), it.key()});
        // This sort is not stable and its input comes from a hash, so it gives a fixed order only
        // while the category names differ. generateDatabase sees to that with uniquePhrase.
        std::sort(categories.begin(), categories.end(),
                  [](const auto &a, const auto &b) { return byName(a.first, b.first); });
        // The items are already sorted by name, so appending them one by one leaves each
        // category's rows sorted as well.
        QHash<int, QList<QStringList>> itemRowsByCategory;
        for (const Item &item : items) {
            // The id goes in as text in the second column, where itemRow looks for it.
            itemRowsByCategory[item.categoryId].append({item.name, QString::number(item.id)});
            c.itemsDialogRows.append({item.name, categoryNames.value(item.categoryId)});
            // value() gives 0 for an item without a placing in this store. That works as a marker
            // because the generated aisle ids start at 1.
            const int aisle = c.aisleOfItem.value(item.id);
            c.storeItemsDialogRows.append(
                {item.name, aisle == 0 ? QStringLiteral("<UNASSIGNED>") : aisleNames.value(aisle)});
        }
        // A category without items gets an empty list here, and so still has its own row in the
        // tree.
        for (const auto &category : std::as_const(categories))
            c.itemTree.append({category.first, itemRowsByCategory.value(category.second)});
        return QString();
    });
}

// ShoppingList::toHtml's page from the lines and the store's aisles held in
// memory: the same string work, without a query.
QString pageFromMemory(const Catalogue &c, const QList<ListEntry> &entries)
{
    return ShoppingList::pageHtml(c.firstStore, entries, c.walk, c.aisleOfItem);
}

// `lineCount` different items of the catalogue, some with a coupon. The first
// line is always a plain one: the Add measurement adds to it.
QList<ListEntry> makeEntries(const Catalogue &c, int lineCount)
{
    // The seed depends on the length and the catalogue size, so the same pair gives the same list
    // in every run: 100 lines from 10000 items use seed 10100.
    std::mt19937 rng{quint32(lineCount + c.itemIds.size())};
    QList<int> ids = c.itemIds;
    std::shuffle(ids.begin(), ids.end(), rng);
    QList<ListEntry> entries;
    // Walking the shuffled ids without going back is what makes the items different. A catalogue
    // smaller than lineCount yields a shorter list, one line per item.
    for (int i = 0; i < lineCount && i < ids.size(); ++i) {
        const int id = ids.at(i);
        // The test of i comes first, so the first line has no coupon and takes no draw for one.
        const bool coupon = i > 0 && int(rng() % 100) < CouponPercent;
        entries.append({c.itemNames.value(id), id, coupon, 1 + int(rng() % MaxQuantity)});
    }
    return entries;
}

// Passes on only whether the write succeeded; the error text ends here.
bool writeListFile(const QString &path, const QList<ListEntry> &entries)
{
    QString error;
    return ListFile::write(entries, path, &error);
}

bool loadThroughWindow(MainWindow *window, const QString &listFile)
{
    // Must exist before the click: mouseClick returns only after the button's slots have run, so a
    // modal dialog opened by them has to be answered in the meantime.
    FileDialogAnswer answer(listFile);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pushButtonLoad")),
                      Qt::LeftButton);
    return answer.answered();
}

// The floors fill their trees the way the program does: rows made first,
// then added to the tree together.
void fillItemTree(QTreeWidget *tree, const Catalogue &c)
{
    tree->clear();
    QList<QTreeWidgetItem *> categoryRows;
    for (const auto &category : c.itemTree) {
        // The category has no tree yet while its children are attached, so the view is not told of
        // each item. The child belongs to the category from its constructor on.
        auto *categoryRow = new QTreeWidgetItem(QStringList(category.first));
        for (const QStringList &item : category.second)
            new QTreeWidgetItem(categoryRow, item);
        categoryRows.append(categoryRow);
    }
    // The tree takes ownership of the categories and, through them, of the items; the next clear()
    // deletes them.
    tree->addTopLevelItems(categoryRows);
}

// Each row must hold at least two texts, since at(0) and at(1) do not check the length in a
// release build.
void fillRows(QTreeWidget *tree, const QList<QStringList> &rows)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &row : rows) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, row.at(0));
        item->setText(1, row.at(1));
        items.append(item);
    }
    // The old rows go only now, after the new ones are built; both steps are part of the work a
    // caller would measure.
    tree->clear();
    tree->addTopLevelItems(items);
}

// Every row of a tree, one level of indent per depth, for comparing two trees.
QStringList treeRows(const QTreeWidget *tree)
{
    // Goes two levels deep and takes the first two columns, so a category might give "Ba cor|" and
    // an item below it "  fen gal|17". A flat tree gives only unindented rows. Two trees match
    // when their lists are equal, order included.
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = tree->topLevelItem(i);
        rows.append(top->text(0) + QLatin1Char('|') + top->text(1));
        for (int j = 0; j < top->childCount(); ++j)
            rows.append(QStringLiteral("  ") + top->child(j)->text(0) + QLatin1Char('|') +
                        top->child(j)->text(1));
    }
    return rows;
}

// The item row of the main window's tree whose hidden second column holds `id`.
QTreeWidgetItem *itemRow(const QTreeWidget *tree, int id)
{
    // Compared as text because the column holds text. Only child rows are looked at, and an id
    // that is not in the tree gives a null pointer.
    const QString text = QString::number(id);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *category = tree->topLevelItem(i);
        for (int j = 0; j < category->childCount(); ++j) {
            if (category->child(j)->text(1) == text)
                return category->child(j);
        }
    }
    return nullptr;
}

QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// Takes a copy, so sorting leaves the caller's samples in the order they were measured. The list
// must not be empty. For 4, 1, 3 the result is 3; for 4, 1, 3, 2 it is the mean of the two middle
// values, 2.5.
double medianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

// Lets posted work (layouts, deferred deletes, paints) run outside the clock.
void settle()
{
    // Deferred deletes need this explicit call, because processEvents by itself leaves them
    // waiting for control to return to an event loop. They go first, so that the layouts and
    // paints they cause are handled by the call below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

namespace {

// The handler that was in place before quietHandler. initTestCase stores it, quietHandler passes
// messages on to it, and cleanupTestCase puts it back.
QtMessageHandler g_testHandler = nullptr;

// The offscreen platform warns about every window it shows; that says nothing
// about the program.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    // The pointer is still null between the installation of quietHandler and the assignment of the
    // returned handler; a message in that moment is dropped.
    if (g_testHandler)
        g_testHandler(type, context, message);
}

} // namespace

// The pair holds the median and the worst time, and the verdict goes by the worst: a median of 9
// ms with a worst of 18 ms misses a target of 16 ms. A time equal to the target also misses it.
void printTarget(const char *what, std::pair<double, double> times, double targetMs)
{
    // Qt Test runs each row twice, the first as a warm-up: report the second.
    static QSet<QString> warmedUp;
    // The text is the key, so each measured row needs its own. If two rows shared one, the warm-up
    // of the second would be printed.
    if (!warmedUp.contains(QLatin1String(what))) {
        warmedUp.insert(QLatin1String(what));
        return;
    }
    std::printf("%-44s median %8.2f ms, worst %8.2f ms, target under %.0f ms: %s\n", what,
                times.first, times.second, targetMs, times.second < targetMs ? "met" : "MISSED");
    std::fflush(stdout);
}

void BenchLarderbox::initTestCase()
{
    // Installed first, so that messages from the rest of the setup already go through the filter.
    g_testHandler = qInstallMessageHandler(quietHandler);
    m_env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(m_env->isValid());
    // QStandardPaths builds the data directory from these two names, and installInDataDirectory
    // asks for that directory. They have to be set before any row runs.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
}

void BenchLarderbox::cleanupTestCase()
{
    // The table can only be made after the last row: growth exponents and the start-up comparison
    // need the results of other rows.
    printTable();
    qInstallMessageHandler(g_testHandler);
}

void BenchLarderbox::cleanup()
{
    // Qt Test calls cleanup after each data row, also after one that a failed check ended early.
    closeLeftoverModals();
}

// Supplies the data column n and one row per catalogue size. The tags, such as "N=10000", can be
// named on the command line to run a single row; printTable then shows "-" where it lacks a row to
// compare with.
void BenchLarderbox::catalogueRows(bool withSample) const
{
    QTest::addColumn<int>("n");
    if (withSample)
        QTest::newRow("sample") << SampleCatalogue;
    for (int n : CatalogueSizes)
        QTest::addRow("N=%d", n) << n;
}

// Combines each size with each list length. All lengths of one size follow each other, and
// catalogue() builds the file for that size only once.
void BenchLarderbox::catalogueAndListRows() const
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("lines");
    for (int n : CatalogueSizes) {
        for (int lines : ListLengths)
            QTest::addRow("N=%d L=%d", n, lines) << n << lines;
    }
}

// Makes the database file for a size on first use, reads it into memory and keeps the result for
// later rows. The fixture owns what the pointer refers to. Null means that generating or reading
// failed; this is not remembered, so the next call tries again.
const Catalogue *BenchLarderbox::catalogue(int n)
{
    auto found = m_catalogues.find(n);
    if (found != m_catalogues.end())
        return &found->second;

    const QString path = QDir(m_env->path()).filePath(QStringLiteral("catalogue-%1.db").arg(n));
    QString error;
    // createTables alone leaves its sample rows in place, and these are the sample catalogue.
    // generateDatabase deletes them for the other sizes.
    if (n == SampleCatalogue) {
        DatabaseManager manager(path);
        manager.createTables();
    } else {
        QElapsedTimer timer;
        timer.start();
        error = generateDatabase(path, n);
        std::printf("generated N=%d in %.1f s\n", n, double(timer.elapsed()) / 1000);
        std::fflush(stdout);
    }
    Catalogue c;
    // Reading is skipped when generating failed, so the message below carries the first error.
    if (error.isEmpty())
        error = readCatalogue(path, &c);
    if (!error.isEmpty()) {
        qWarning("catalogue N=%d: %s", n, qPrintable(error));
        return nullptr;
    }
    return &m_catalogues.emplace(n, std::move(c)).first->second;
}

// The main window opens the file in the data directory, with no list kept
// there by an earlier row.
bool BenchLarderbox::installInDataDirectory(const Catalogue &c)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString kept = ListKeeper::keptListPath(dir);
    // Comes before the shortcut below, so a kept list is removed even when the right catalogue is
    // already installed. A missing file is fine; one that cannot be removed fails the call.
    if (QFileInfo::exists(kept) && !QFile::remove(kept))
        return false;
    // The copy is reused while the catalogue stays the same, so whatever a row changes in the
    // installed database remains for the next row unless m_installed is cleared.
    if (m_installed == c.path)
        return true;
    const QString target = QDir(dir).filePath(QStringLiteral("Larderbox.db"));
    // Cleared before the file is touched: if the removal or the copy fails, the next call does not
    // mistake the leftover for a finished installation.
    m_installed.clear();
    // QFile::copy does not overwrite, so an old target has to go first. The conditions run from
    // left to right and stop at the first failure.
    if (!QDir().mkpath(dir) || (QFile::exists(target) && !QFile::remove(target)) ||
        !QFile::copy(c.path, target))
        return false;
    m_installed = c.path;
    return true;
}

// Qt Test runs a benchmark row more than once and keeps the last result (the
// first run is its warm-up); measurePair warms up by itself, so later runs of a
// row only report what the first one measured.
bool BenchLarderbox::reportMeasured(const char *kind, int n, int lines)
{
    // Kind, size and list length together identify a result, so a row must ask with the same three
    // values it later gives to record(). True tells the caller that there is nothing left to
    // measure.
    for (const Result &r : std::as_const(m_results)) {
        if (r.kind == QLatin1String(kind) && r.n == n && r.lines == lines) {
            QTest::setBenchmarkResult(r.pair.median, QTest::WalltimeMilliseconds);
            return true;
        }
    }
    return false;
}

void BenchLarderbox::record(const char *kind, int n, int lines, const Pair &pair)
{
    // Results stay in the order they were measured, which is also the order of the table. Lookups
    // take the first match, so a row should be recorded once.
    m_results.append({QLatin1String(kind), n, lines, pair});
    QTest::setBenchmarkResult(pair.median, QTest::WalltimeMilliseconds);
}

void BenchLarderbox::printTable() const
{
    // Without recorded results nothing is printed, not even the line that all targets were met.
    if (m_results.isEmpty())
        return;

    // Growth between the previous size of the same measurement and this one.
    auto find = [this](const QString &kind, int n, int lines) -> const Result * {
        // Gives null when the row was not run, which every caller has to expect since a run can be
        // limited to some rows.
        for (const Result &r : m_results) {
            if (r.kind == kind && r.n == n && r.lines == lines)
                return &r;
        }
        return nullptr;
    };
    auto exponent = [](double t1, double t2, double s1, double s2) {
        // The k for which time grows as size to the power k. From 1000 to 10000 items, 2 ms
        // growing to 20 ms gives 1, and growing to 200 ms gives 2. The times must be positive and
        // the sizes different.
        return std::log(t2 / t1) / std::log(s2 / s1);
    };

    QStringList missed;
    std::printf("\nLarderbox benchmark: median wall time in ms of each interaction and of its\n"
                "floor (the same widget work from memory, measured in the same run).\n"
                "exp N and exp L: growth exponent of the median from the previous size;\n"
                "floor exp: the same for the floor, in N; own exp: the same for the median\n"
                "less the floor (what the program adds to the widgets' own work), in N.\n"
                "Stores %d x %d aisles; %d%% of the items unplaced per store.\n\n",
                StoreCount, AislesPerStore, UnplacedPercent);
    std::printf("%-22s %7s %6s %4s %10s %10s %7s %7s %7s %9s %7s\n", "interaction", "N", "L",
                "runs", "median", "floor", "ratio", "exp N", "exp L", "floor exp", "own exp");
    for (const Result &r : m_results) {
        const double ratio = r.pair.median / r.pair.floor;
        const QString size =
            r.n == SampleCatalogue ? QStringLiteral("sample") : QString::number(r.n);
        const QString lines = r.lines ? QString::number(r.lines) : QStringLiteral("-");
        const QString name =
            QStringLiteral("%1 N=%2%3")
                .arg(r.kind, size, r.lines ? QStringLiteral(" L=") + lines : QString());

        QString expN = QStringLiteral("-");
        QString expL = QStringLiteral("-");
        // How the floor itself grows, for comparison: the widgets are not
        // free of growth either.
        QString floorExp = QStringLiteral("-");
        QString ownExp = QStringLiteral("-");
        // The smallest size gives 0 and a size outside the list gives -1; neither has a previous
        // size, so their growth columns stay "-".
        const qsizetype index = CatalogueSizes.indexOf(r.n);
        if (index > 0) {
            const int previous = CatalogueSizes.at(index - 1);
            if (const Result *p = find(r.kind, previous, r.lines)) {
                const double e = exponent(p->pair.median, r.pair.median, previous, r.n);
                expN = QString::number(e, 'f', 2);
                floorExp =
                    QString::number(exponent(p->pair.floor, r.pair.floor, previous, r.n), 'f', 2);
                // Where the widgets' own work (the floor) grows faster than
                // linear, the median follows it; what the program adds must
                // still grow linearly.
                const double added = p->pair.median - p->pair.floor;
                // An example with sizes 1000 and 10000: medians of 3 and 50 ms over floors of 1
                // and 30 ms. The median grows with exponent 1.22, but the program's own part goes
                // from 2 to 20 ms, which is exactly 1.
                const double nowAdded = r.pair.median - r.pair.floor;
                double own = std::numeric_limits<double>::quiet_NaN();
                // The logarithm needs positive values. When a median is not above its floor, own
                // stays NaN and the column shows "-".
                if (added > 0 && nowAdded > 0) {
                    own = exponent(added, nowAdded, previous, r.n);
                    ownExp = QString::number(own, 'f', 2);
                }
                // Written as a negation because of NaN: every comparison with it is false, so a
                // row without a usable own exponent is judged by its median alone. Turning this
                // into own > MaxExponent would let such rows pass.
                if (e > MaxExponent && !(own <= MaxExponent))
                    missed.append(QStringLiteral("%1: growth exponent in N %2, %3 above its floor")
                                      .arg(name, expN, ownExp));
            }
        }
        // The comparison is with the first entry of ListLengths. Unlike growth in N, the median
        // alone decides here, with no allowance for the floor.
        if (r.lines > ListLengths.constFirst()) {
            if (const Result *p = find(r.kind, r.n, ListLengths.constFirst())) {
                const double e =
                    exponent(p->pair.median, r.pair.median, ListLengths.constFirst(), r.lines);
                expL = QString::number(e, 'f', 2);
                if (e > MaxExponent)
                    missed.append(QStringLiteral("%1: growth exponent in L %2").arg(name, expL));
            }
        }
        // The text behind each qPrintable lives only until the end of this statement, so the
        // pointers must not be stored for later use.
        std::printf("%-22s %7s %6s %4d %10.2f %10.2f %7.2f %7s %7s %9s %7s\n", qPrintable(r.kind),
                    qPrintable(size), qPrintable(lines), r.pair.samples, r.pair.median,
                    r.pair.floor, ratio, qPrintable(expN), qPrintable(expL), qPrintable(floorExp),
                    qPrintable(ownExp));

        // The export, check and backup rows have targets of their own, below.
        const bool ownTarget =
            std::isfinite(exportTargetMs(r.kind)) || r.kind == QLatin1String(HealthCheckKind) ||
            r.kind == QLatin1String(HealthVerdictKind) || r.kind == QLatin1String(HealthCpuKind) ||
            r.kind == QLatin1String(BackupKind) || r.kind == QLatin1String(PlaceItemsKind);
        // Covers the shorter lists and the rows without a list. The targets read "under", so a
        // median equal to the limit is a miss.
        if (r.n == 10000 && r.lines != 1000 && r.pair.median >= timeTargetMs(r.kind) && !ownTarget)
            missed.append(QStringLiteral("%1: %2 ms, not under %3 ms")
                              .arg(name)
                              .arg(r.pair.median, 0, 'f', 2)
                              .arg(timeTargetMs(r.kind)));
        // The find floor does no matching at all, so its ratio says little;
        // its targets are the time and the growth.
        // Opening the window and the dialogs is held to its time and growth;
        // a long list's page and Add click also to their floor.
        if (r.n == 10000 && r.lines == 1000 && ratio > MaxRatio && !ownTarget &&
            r.kind != QLatin1String(FindKind))
            missed.append(QStringLiteral("%1: %2x its floor, more than %3x")
                              .arg(name)
                              .arg(ratio, 0, 'f', 2)
                              .arg(MaxRatio));
        // The ratio turns into a percentage by taking off the floor: 1.08 times the floor means
        // that keeping the list adds 8%.
        if (r.kind == QLatin1String(AddClickKeptKind) && r.n == 10000 && r.lines == 100 &&
            ratio > MaxKeptRatio)
            missed.append(QStringLiteral("%1: keeping the list adds %2%, more than %3%")
                              .arg(name)
                              .arg((ratio - 1) * 100, 0, 'f', 1)
                              .arg((MaxKeptRatio - 1) * 100, 0, 'f', 0));
        // For a kind without an export target the limit is not finite; with positive infinity or
        // NaN this comparison is false and nothing is reported.
        if (const double limit = exportTargetMs(r.kind); r.lines == 1000 && r.pair.median >= limit)
            missed.append(QStringLiteral("%1: %2 ms, not under %3 ms")
                              .arg(name)
                              .arg(r.pair.median, 0, 'f', 2)
                              .arg(limit));
        if (r.n == 10000 && r.kind == QLatin1String(HealthCheckKind)) {
            // Start-up rows are looked up with 0 lines. If that row was not run, the check cannot
            // be judged and is listed as missed rather than passed over.
            const Result *startup = find(QLatin1String(StartupKind), r.n, 0);
            // Only the time above the floor counts as the cost of the check. If the share were
            // 0.05, a start-up of 200 ms would allow 10 ms.
            const double added = r.pair.median - r.pair.floor;
            if (!startup)
                missed.append(QStringLiteral("%1: no start-up row to compare with").arg(name));
            else if (added > MaxCheckShare * startup->pair.median)
                missed.append(QStringLiteral("%1: adds %2 ms to a %3 ms start-up, more than %4%")
                                  .arg(name)
                                  .arg(added, 0, 'f', 2)
                                  .arg(startup->pair.median, 0, 'f', 2)
                                  .arg(MaxCheckShare * 100));
        }
        if (r.n == 10000 && r.kind == QLatin1String(BackupKind) && r.pair.median >= MaxBackupMs)
            missed.append(QStringLiteral("%1: %2 ms, not under %3 ms")
                              .arg(name)
                              .arg(r.pair.median, 0, 'f', 2)
                              .arg(MaxBackupMs));
        // Applies at every size, as n is not tested.
        if (r.kind == QLatin1String(PlaceItemsKind) && ratio > MaxPlaceRatio)
            missed.append(QStringLiteral("%1: %2x its floor, more than %3x")
                              .arg(name)
                              .arg(ratio, 0, 'f', 2)
                              .arg(MaxPlaceRatio));
        // The kind is not tested either, so a measurement other than start-up recorded for the
        // sample would be held to this ratio too.
        if (r.n == SampleCatalogue && ratio >= MaxSampleStartupRatio)
            missed.append(QStringLiteral("%1: %2x a bare window, not under %3x")
                              .arg(name)
                              .arg(ratio, 0, 'f', 2)
                              .arg(MaxSampleStartupRatio));
    }
    // The limits come from the constants used in the checks above, but the sizes 10000, 1000 and
    // 100 are written out in both places and have to be changed together.
    std::printf(
        "\nTargets: under %.0f ms at N=10000 L=100 (start-up and the dialogs under %.0f ms),"
        "\nat most %.1fx the floor at N=10000 L=1000, growth exponents at most %.1f\n"
        "(in N, of the median or else of what it adds to its floor),\n"
        "sample start-up under %.1fx.\n",
        FrameMs, OpeningMs, MaxRatio, MaxExponent, MaxSampleStartupRatio);
    std::printf("%s: each keystroke, filter, layout and paint; under %.0f ms at N=10000.\n"
                "%s: its floor is the same click with the write still waiting; keeping\n"
                "the list adds at most %.0f%% at N=10000 L=100.\n",
                FindKind, FrameMs, AddClickKeptKind, (MaxKeptRatio - 1) * 100);
    std::printf("At L=1000: %s under %.0f ms, %s under %.0f ms.\n", ExportPdfKind, ExportPdfMs,
                CopyListKind, FrameMs);
    std::printf(
        "At N=10000 the health check adds at most %.0f%% to start-up (its median less\n"
        "its floor, the same window without the check), and a backup takes under %.0f ms.\n",
        MaxCheckShare * 100, MaxBackupMs);
    std::printf("%s: 1,000 items moved to another aisle, at most %.1fx the same updates as\n"
                "bare SQL.\n",
                PlaceItemsKind, MaxPlaceRatio);
    // Misses are only printed; they fail no test and do not alter the exit code. The verdict
    // covers just the rows that were run.
    if (missed.isEmpty()) {
        std::printf("All targets met by the rows measured.\n");
    } else {
        std::printf("Targets missed:\n");
        for (const QString &line : std::as_const(missed))
            std::printf("  %s\n", qPrintable(line));
    }
    std::fflush(stdout);
}

int main(int argc, char *argv[])
{
    // Headless unless the caller chose a platform, so that the numbers do
    // not depend on a desktop.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A slow build can take longer than Qt Test's five minutes for the rows of
    // one measurement.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    // Constructed after the variables are set, because QApplication picks its platform plugin
    // here. It is declared before the fixture, so it is destroyed after it.
    QApplication app(argc, argv);
    // A fixed style keeps the cost of layout and painting from depending on the platform's
    // default. The application takes ownership of the style object.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    BenchLarderbox bench;
    // The result is the exit code: 0 when no test function failed.
    return QTest::qExec(&bench, argc, argv);
}
