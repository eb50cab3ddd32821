// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// How Larderbox copes with a large catalogue. Every measurement is paired, in
// the same run, with a floor that does the same widget work (the same setHtml
// of the same page, the same tree rows) from memory, without the database, so
// the ratio of the two shows what the database costs. The program prints a
// table of medians, floors, ratios and growth exponents at the end.
//
// Qt Test runs it, so one measurement can be picked by name and data tag:
//   bench_larderbox addClick:"N=10000 L=1000"

#include "core/catalogue/cataloguecsv.h"
#include "core/storage/databasehealth.h"
#include "core/storage/databasemanager.h"
#include "gui/mainwindow/lbtextbrowser.h"
#include "core/list/listentry.h"
#include "gui/list/listexporter.h"
#include "core/list/listkeeper.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/catalogue/manageitemsdialog.h"
#include "gui/stores/managestoreitems.h"
#include "core/list/shoppinglist.h"
#include "testsupport.h"
#include "core/text/textfilter.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMimeData>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTreeWidget>
#include <QtTest>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace {

// The shape of the generated database.
constexpr int ItemsPerCategory = 100;
constexpr int StoreCount = 5;
constexpr int AislesPerStore = 50;
constexpr int UnplacedPercent = 5;
// Of the shopping-list lines.
constexpr int CouponPercent = 10;
constexpr int MaxQuantity = 3;

const QList<int> CatalogueSizes{1000, 10000, 30000};
const QList<int> ListLengths{100, 1000};
// The catalogue "size" that stands for the program's own sample database.
constexpr int SampleCatalogue = 0;

// Samples per measurement: at least MinSamples, at most maxSamples(n), and no
// more once a measurement and its floor have used RowBudgetMs together.
constexpr int MinSamples = 3;
constexpr qint64 RowBudgetMs = 6000;
int maxSamples(int n)
{
    return n > 10000 ? 7 : n > 1000 ? 15 : 31;
}

// The measurements, as the table names them.
const char StartupKind[] = "start-up";
const char ItemsDialogKind[] = "items dialog";
const char StoreItemsDialogKind[] = "store items dialog";
const char PageKind[] = "page (toHtml+setHtml)";
const char AddClickKind[] = "Add click";
const char ExportPdfKind[] = "export PDF";
const char CopyListKind[] = "Copy List";
const char HealthCheckKind[] = "health check";
const char HealthVerdictKind[] = "check, to verdict";
const char HealthCpuKind[] = "check, GUI CPU";
const char BackupKind[] = "backup";

// The targets.
constexpr double FrameMs = 16.0;
constexpr double MaxRatio = 1.5;
constexpr double MaxExponent = 1.1;
constexpr double MaxSampleStartupRatio = 1.2;
constexpr double ExportPdfMs = 1000.0;

// The time a list of 1,000 lines may take to leave the program; no limit for
// the other measurements. Their floors hold no widget work that the database
// could be weighed against, so these rows are judged by their time alone.
double exportTargetMs(const QString &kind)
{
    if (kind == QLatin1String(ExportPdfKind))
        return ExportPdfMs;
    if (kind == QLatin1String(CopyListKind))
        return FrameMs;
    return std::numeric_limits<double>::infinity();
}

// Opening the window or a dialog may take longer than an interaction on the
// open window: one frame for those, a blink for these.
constexpr double OpeningMs = 50.0;
double timeTargetMs(const QString &kind)
{
    if (kind == QLatin1String(StartupKind) || kind == QLatin1String(ItemsDialogKind) ||
        kind == QLatin1String(StoreItemsDialogKind))
        return OpeningMs;
    return FrameMs;
}

// Find as you type, and an Add click that also keeps the list.
const char FindKind[] = "find keystroke";
const char AddClickKeptKind[] = "Add click + keep";
constexpr double MaxKeptRatio = 1.10;
// The open-time check may add this share of start-up at N=10000, and the
// daily backup this many milliseconds to that start.
constexpr double MaxCheckShare = 0.10;
constexpr double MaxBackupMs = 100.0;

// A database's rows, read back with plain SQL and shaped as the views show
// them, so the floors fill their widgets without any work of their own.
struct Catalogue
{
    QString path;
    QStringList storeNames;      // as the store box lists them
    QString firstStore;          // the store the window starts on
    QList<AisleRecord> walk;     // the first store's aisles in walking order
    QHash<int, int> aisleOfItem; // item id to its aisle in the first store
    QHash<int, QString> itemNames;
    QList<int> itemIds;
    // Category name with its item rows (name, id), as the main window's tree.
    QList<std::pair<QString, QList<QStringList>>> itemTree;
    QList<QStringList> itemsDialogRows;      // item, category
    QList<QStringList> storeItemsDialogRows; // item, aisle in the first store
};

// SQLite's default collation orders by code point; for the plain ASCII names
// generated here so does QString's operator<.
bool byName(const QString &a, const QString &b)
{
    return a < b;
}

QString word(std::mt19937 &rng)
{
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
        text[0] = text.at(0).toUpper();
        return text;
    default:
        return text;
    }
}

QString phrase(std::mt19937 &rng, int words)
{
    QStringList parts;
    for (int i = 0; i < words; ++i)
        parts.append(word(rng));
    return parts.join(QLatin1Char(' '));
}

QString uniquePhrase(std::mt19937 &rng, int words, QSet<QString> *used)
{
    QString text;
    do {
        text = phrase(rng, words);
    } while (used->contains(text));
    used->insert(text);
    return text;
}

// Runs `work` on a connection of its own to `path` and returns its error text,
// empty when all went well.
template<typename Work>
QString withConnection(const QString &path, Work work)
{
    const QString name = QStringLiteral("bench-side");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            error = db.lastError().text();
        else
            error = work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// Writes `itemCount` items in itemCount / 100 categories, StoreCount stores of
// AislesPerStore aisles in a shuffled walking order, and places every item in
// one aisle of each store but for about UnplacedPercent of them per store. The
// tables are the program's own, made by createTables; the rows go in as one
// transaction.
QString generateDatabase(const QString &path, int itemCount)
{
    {
        DatabaseManager manager(path);
        manager.createTables();
    }
    return withConnection(path, [itemCount](QSqlDatabase &db) -> QString {
        std::mt19937 rng{quint32(itemCount)};
        QSqlQuery query(db);
        auto run = [&query]() {
            return query.exec() ? QString() : query.lastError().text();
        };
        if (!db.transaction())
            return db.lastError().text();

        // The sample rows of createTables go first.
        for (const char *table : {"Store_Items", "Store_Aisles", "Store", "Item", "Category"}) {
            if (!query.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)))
                return query.lastError().text();
        }

        const int categoryCount = std::max(1, itemCount / ItemsPerCategory);
        QSet<QString> used;
        query.prepare(QStringLiteral("INSERT INTO Category (Category_ID, Name) VALUES (?, ?)"));
        for (int id = 1; id <= categoryCount; ++id) {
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
            names.append(repeat ? names.at(int(rng() % names.size())) : phrase(rng, 2));
            query.addBindValue(id);
            query.addBindValue(names.constLast());
            query.addBindValue(1 + int(rng() % categoryCount));
            if (QString error = run(); !error.isEmpty())
                return error;
        }

        used.clear();
        int aisleId = 0;
        for (int store = 1; store <= StoreCount; ++store) {
            query.prepare(QStringLiteral("INSERT INTO Store (Store_ID, Name) VALUES (?, ?)"));
            query.addBindValue(store);
            query.addBindValue(uniquePhrase(rng, 2, &used));
            if (QString error = run(); !error.isEmpty())
                return error;

            std::vector<int> order(AislesPerStore);
            std::iota(order.begin(), order.end(), 0);
            std::shuffle(order.begin(), order.end(), rng);
            const int firstAisle = aisleId + 1;
            query.prepare(QStringLiteral("INSERT INTO Store_Aisles (Aisle_ID, Store_ID, Name, "
                                         "Aisle_Order) VALUES (?, ?, ?, ?)"));
            for (int i = 0; i < AislesPerStore; ++i) {
                query.addBindValue(++aisleId);
                query.addBindValue(store);
                query.addBindValue(word(rng) + QLatin1Char(' ') + QString::number(i + 1));
                query.addBindValue(order.at(i));
                if (QString error = run(); !error.isEmpty())
                    return error;
            }

            query.prepare(
                QStringLiteral("INSERT INTO Store_Items (Item_ID, Aisle_ID) VALUES (?, ?)"));
            for (int item = 1; item <= itemCount; ++item) {
                if (int(rng() % 100) < UnplacedPercent)
                    continue;
                query.addBindValue(item);
                query.addBindValue(firstAisle + int(rng() % AislesPerStore));
                if (QString error = run(); !error.isEmpty())
                    return error;
            }
        }
        query.finish();
        return db.commit() ? QString() : db.lastError().text();
    });
}

QString readCatalogue(const QString &path, Catalogue *catalogue)
{
    catalogue->path = path;
    return withConnection(path, [catalogue](QSqlDatabase &db) -> QString {
        Catalogue &c = *catalogue;
        QSqlQuery query(db);
        auto select = [&query](const char *statement) {
            return query.exec(QLatin1String(statement)) ? QString() : query.lastError().text();
        };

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
        if (QString error = select("SELECT Item_ID, Name, Category_ID FROM Item ORDER BY Item_ID");
            !error.isEmpty())
            return error;
        while (query.next()) {
            items.push_back(
                {query.value(0).toInt(), query.value(1).toString(), query.value(2).toInt()});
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
        QHash<int, QString> aisleNames;
        while (query.next()) {
            aisles.push_back(
                {query.value(0).toInt(), query.value(1).toString(), query.value(2).toInt()});
            aisleNames.insert(aisles.back().id, aisles.back().name);
        }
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
            if (aisleNames.contains(aisle) && !c.aisleOfItem.contains(item))
                c.aisleOfItem.insert(item, aisle);
        }

        QList<std::pair<QString, int>> categories;
        for (auto it = categoryNames.cbegin(); it != categoryNames.cend(); ++it)
            categories.append({it.value(), it.key()});
        std::sort(categories.begin(), categories.end(),
                  [](const auto &a, const auto &b) { return byName(a.first, b.first); });
        QHash<int, QList<QStringList>> itemRowsByCategory;
        for (const Item &item : items) {
            itemRowsByCategory[item.categoryId].append({item.name, QString::number(item.id)});
            c.itemsDialogRows.append({item.name, categoryNames.value(item.categoryId)});
            const int aisle = c.aisleOfItem.value(item.id);
            c.storeItemsDialogRows.append(
                {item.name, aisle == 0 ? QStringLiteral("<UNASSIGNED>") : aisleNames.value(aisle)});
        }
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
    std::mt19937 rng{quint32(lineCount + c.itemIds.size())};
    QList<int> ids = c.itemIds;
    std::shuffle(ids.begin(), ids.end(), rng);
    QList<ListEntry> entries;
    for (int i = 0; i < lineCount && i < ids.size(); ++i) {
        const int id = ids.at(i);
        const bool coupon = i > 0 && int(rng() % 100) < CouponPercent;
        entries.append({c.itemNames.value(id), id, coupon, 1 + int(rng() % MaxQuantity)});
    }
    return entries;
}

bool writeListFile(const QString &path, const QList<ListEntry> &entries)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray bytes;
    for (const ListEntry &entry : entries) {
        bytes += QByteArray::number(entry.itemId) + '\n' + (entry.coupon ? "1\n" : "0\n") +
                 entry.name.toUtf8() + '\n' + QByteArray::number(entry.quantity) + '\n';
    }
    return file.write(bytes) == bytes.size();
}

// The floors fill their trees the way the program does: rows made first,
// then added to the tree together.
void fillItemTree(QTreeWidget *tree, const Catalogue &c)
{
    tree->clear();
    QList<QTreeWidgetItem *> categoryRows;
    for (const auto &category : c.itemTree) {
        auto *categoryRow = new QTreeWidgetItem(QStringList(category.first));
        for (const QStringList &item : category.second)
            new QTreeWidgetItem(categoryRow, item);
        categoryRows.append(categoryRow);
    }
    tree->addTopLevelItems(categoryRows);
}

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
    tree->clear();
    tree->addTopLevelItems(items);
}

// Every row of a tree, one level of indent per depth, for comparing two trees.
QStringList treeRows(const QTreeWidget *tree)
{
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

// Answers every file dialog that shows up while it lives with `path`, again
// and again until the dialog has gone.
class FileDialogAnswer
{
public:
    explicit FileDialogAnswer(const QString &path)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this, path] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QFileDialog *>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                chooseFile(dialog, path);
                m_answered = true;
            }
        });
        m_timer.start();
    }

    bool answered() const { return m_answered; }

private:
    QTimer m_timer;
    bool m_answered = false;
};

// The main window's form with nothing behind it: the floor of the window.
class BareWindow : public QMainWindow
{
public:
    BareWindow()
    {
        m_ui.setupUi(this);
        m_ui.treeWidgetItems->setColumnCount(1);
    }

    // What the main window shows at start-up, from memory.
    void fill(const Catalogue &c)
    {
        fillItemTree(m_ui.treeWidgetItems, c);
        m_ui.comboBoxStore->insertItems(0, c.storeNames);
        m_ui.textBrowser->setHtml(pageFromMemory(c, {}));
    }

    Ui::MainWindow &ui() { return m_ui; }

private:
    Ui::MainWindow m_ui;
};

double medianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

// Lets posted work (layouts, deferred deletes, paints) run outside the clock.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Wall time, or the CPU time of the calling (GUI) thread alone, which leaves
// out whatever other threads, of this program or of the machine, take from it.
enum class Clock { Wall, ThreadCpu };

// Times `work`; whatever it returns (a window, say) is destroyed after the
// clock has stopped.
template<typename Work>
double timeOnce(Work &work, Clock clock)
{
    QElapsedTimer timer;
    timer.start();
    timespec threadStart{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &threadStart);
    auto keep = work();
    double ms = double(timer.nsecsElapsed()) / 1e6;
    if (clock == Clock::ThreadCpu) {
        timespec threadEnd{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &threadEnd);
        ms = double(threadEnd.tv_sec - threadStart.tv_sec) * 1e3 +
             double(threadEnd.tv_nsec - threadStart.tv_nsec) / 1e6;
    }
    keep.reset();
    settle();
    return ms;
}

struct Pair
{
    double median = 0;
    double floor = 0;
    int samples = 0;
};

// Alternates the measurement and its floor, after one untimed round of each,
// so that both see the same machine.
template<typename Measured, typename Floor>
Pair measurePair(int n, Measured measured, Floor floor, Clock clock = Clock::Wall)
{
    measured().reset();
    settle();
    floor().reset();
    settle();
    QList<double> times;
    QList<double> floors;
    QElapsedTimer budget;
    budget.start();
    while (times.size() < maxSamples(n) &&
           (times.size() < MinSamples || budget.elapsed() < RowBudgetMs)) {
        times.append(timeOnce(measured, clock));
        floors.append(timeOnce(floor, clock));
    }
    return {medianOf(times), medianOf(floors), int(times.size())};
}

// What a timed step leaves behind, destroyed once the clock has stopped.
using Leftover = std::unique_ptr<QWidget>;

struct Result
{
    QString kind;
    int n = 0;
    int lines = 0; // 0 when the measurement has no list
    Pair pair;
};

QtMessageHandler g_testHandler = nullptr;

// The offscreen platform warns about every window it shows; that says nothing
// about the program.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (g_testHandler)
        g_testHandler(type, context, message);
}

} // namespace

class BenchLarderbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void startup_data();
    void startup();
    void itemsDialog_data();
    void itemsDialog();
    void storeItemsDialog_data();
    void storeItemsDialog();
    void page_data();
    void page();
    void addClick_data();
    void addClick();
    void findFilter_data();
    void findFilter();
    void addClickKept_data();
    void addClickKept();
    void exportPdf_data();
    void exportPdf();
    void copyList_data();
    void copyList();
    // Large catalogues moved and placed at once: own targets, own lines.
    void catalogueImport();
    void placeSelected();
    void dialogFilter_data();
    void dialogFilter();
    void healthCheck_data();
    void healthCheck();
    void backup_data();
    void backup();

private:
    void catalogueRows(bool withSample) const;
    void catalogueAndListRows() const;
    const Catalogue *catalogue(int n);
    bool installInDataDirectory(const Catalogue &c);
    bool reportMeasured(const char *kind, int n, int lines);
    void record(const char *kind, int n, int lines, const Pair &pair);
    void printTable() const;

    std::unique_ptr<IsolatedEnvironment> m_env;
    std::map<int, Catalogue> m_catalogues;
    QString m_installed;
    QList<Result> m_results;
};

void BenchLarderbox::initTestCase()
{
    g_testHandler = qInstallMessageHandler(quietHandler);
    m_env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(m_env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
}

void BenchLarderbox::cleanupTestCase()
{
    printTable();
    qInstallMessageHandler(g_testHandler);
}

void BenchLarderbox::cleanup()
{
    closeLeftoverModals();
}

void BenchLarderbox::catalogueRows(bool withSample) const
{
    QTest::addColumn<int>("n");
    if (withSample)
        QTest::newRow("sample") << SampleCatalogue;
    for (int n : CatalogueSizes)
        QTest::addRow("N=%d", n) << n;
}

void BenchLarderbox::catalogueAndListRows() const
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("lines");
    for (int n : CatalogueSizes) {
        for (int lines : ListLengths)
            QTest::addRow("N=%d L=%d", n, lines) << n << lines;
    }
}

const Catalogue *BenchLarderbox::catalogue(int n)
{
    auto found = m_catalogues.find(n);
    if (found != m_catalogues.end())
        return &found->second;

    const QString path = QDir(m_env->path()).filePath(QStringLiteral("catalogue-%1.db").arg(n));
    QString error;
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
    if (QFileInfo::exists(kept) && !QFile::remove(kept))
        return false;
    if (m_installed == c.path)
        return true;
    const QString target = QDir(dir).filePath(QStringLiteral("Larderbox.db"));
    m_installed.clear();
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
    m_results.append({QLatin1String(kind), n, lines, pair});
    QTest::setBenchmarkResult(pair.median, QTest::WalltimeMilliseconds);
}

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
    if (reportMeasured(StoreItemsDialogKind, n, 0))
        return;
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    DatabaseManager db(c->path);
    ManageStoreItems dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    QVERIFY(tree);

    dialog.setDatabase(&db, c->firstStore);
    const QStringList fromDatabase = treeRows(tree);
    fillRows(tree, c->storeItemsDialogRows);
    QCOMPARE(fromDatabase, treeRows(tree));
    QCOMPARE(fromDatabase.size(), c->itemIds.size());

    record(StoreItemsDialogKind, n, 0,
           measurePair(
               n,
               [&] {
                   dialog.setDatabase(&db, c->firstStore);
                   return Leftover();
               },
               [&] {
                   fillRows(tree, c->storeItemsDialogRows);
                   return Leftover();
               }));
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
    {
        FileDialogAnswer answer(listFile);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("pushButtonLoad")),
                          Qt::LeftButton);
        QVERIFY(answer.answered());
    }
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
    browser.setHtml(list.toHtml());
    const QString path = QDir(m_env->path()).filePath(QStringLiteral("list.pdf"));
    ListExporter exporter(&db);
    QVERIFY2(exporter.writePdf(browser.document(), path), qPrintable(exporter.errorString()));
    QVERIFY(QFileInfo(path).size() > 0);

    record(ExportPdfKind, n, lines,
           measurePair(
               n,
               [&] {
                   (void)exporter.writePdf(browser.document(), path);
                   return Leftover();
               },
               [&] {
                   QBuffer buffer;
                   buffer.open(QIODevice::WriteOnly);
                   QPdfWriter writer(&buffer);
                   ListExporter::setUpPage(&writer, QLocale());
                   writer.setResolution(browser.logicalDpiY());
                   browser.document()->print(&writer);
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
    {
        FileDialogAnswer answer(listFile);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("pushButtonLoad")),
                          Qt::LeftButton);
        QVERIFY(answer.answered());
    }
    auto *copy = window.findChild<QAction *>(QStringLiteral("actionCopy_List"));
    QVERIFY(copy);
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto fromMemory = [&] {
        return ListExporter::markdown(c->firstStore, entries, c->walk, c->aisleOfItem,
                                      QDate::currentDate());
    };

    // The window copies the page it shows; the floor has it at hand too.
    const QString shown = pageFromMemory(*c, entries);
    copy->trigger();
    QCOMPARE(clipboard->mimeData()->text(), fromMemory());
    QCOMPARE(clipboard->mimeData()->html(), ListExporter::clipboardHtml(shown));

    record(CopyListKind, n, lines,
           measurePair(
               n,
               [&] {
                   copy->trigger();
                   return Leftover();
               },
               [&] {
                   clipboard->setMimeData(ListExporter::mimeData(shown, fromMemory()));
                   return Leftover();
               }));
}

void BenchLarderbox::healthCheck_data()
{
    catalogueRows(false);
}

// Start-up on the GUI thread, the window built, filled and shown, with the
// damage check running on its own thread against the same start without
// the check. The check's verdict comes later, queued: "check, to verdict"
// times the start until it has been taken (the file open for writing),
// which includes any wait for the check's thread, and "check, GUI CPU" the
// same in the GUI thread's CPU time alone, which no other thread (here or
// elsewhere on the machine) inflates. Both are told, not judged.
void BenchLarderbox::healthCheck()
{
    QFETCH(int, n);
    if (reportMeasured(HealthCheckKind, n, 0))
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
    auto toVerdict = [] {
        auto w = std::make_unique<MainWindow>();
        w->show();
        (void)QTest::qWaitForWindowExposed(w.get());
        const QAction *manage = w->findChild<QAction *>(QStringLiteral("actionManage_Items"));
        const QDeadlineTimer deadline(10000);
        while (!manage->isEnabled() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return Leftover(std::move(w));
    };
    auto unchecked = [] {
        DatabaseHealth::setDamageCheckEnabled(false);
        auto w = std::make_unique<MainWindow>();
        w->show();
        (void)QTest::qWaitForWindowExposed(w.get());
        DatabaseHealth::setDamageCheckEnabled(true);
        return Leftover(std::move(w));
    };
    // The file is sound: the verdict lets it be written.
    {
        Leftover checked = toVerdict();
        QVERIFY(checked->findChild<QAction *>(QStringLiteral("actionManage_Items"))->isEnabled());
    }
    settle();

    record(HealthCheckKind, n, 0, measurePair(n, window, unchecked));
    record(HealthVerdictKind, n, 0, measurePair(n, toVerdict, unchecked));
    record(HealthCpuKind, n, 0, measurePair(n, toVerdict, unchecked, Clock::ThreadCpu));
}

void BenchLarderbox::backup_data()
{
    catalogueRows(false);
}

// One daily backup (VACUUM INTO, then pruning to seven) against copying the
// file.
void BenchLarderbox::backup()
{
    QFETCH(int, n);
    if (reportMeasured(BackupKind, n, 0))
        return;
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    const QString dir = QDir(m_env->path()).filePath(QStringLiteral("backup-%1").arg(n));
    QVERIFY(QDir().mkpath(dir));
    const QString path = QDir(dir).filePath(QStringLiteral("Larderbox.db"));
    QFile::remove(path);
    QVERIFY(QFile::copy(c->path, path));
    const QString copy = QDir(dir).filePath(QStringLiteral("copy.db"));

    DatabaseManager db(path, DatabaseManager::OpenMode::Checked);
    DatabaseHealth health(&db);
    QCOMPARE(health.open(), DatabaseHealth::State::Healthy);
    // Two days on at every run, so that each one is due.
    QDateTime now = QDateTime::currentDateTime();
    record(BackupKind, n, 0,
           measurePair(
               n,
               [&] {
                   now = now.addDays(2);
                   if (!health.backUpIfDue(now))
                       qWarning("backup failed: %s", qPrintable(health.backupError()));
                   return Leftover();
               },
               [&] {
                   QFile::remove(copy);
                   QFile::copy(path, copy);
                   return Leftover();
               }));
    QCOMPARE(health.backups().size(), DatabaseHealth::KeptBackups);
}

void BenchLarderbox::printTable() const
{
    if (m_results.isEmpty())
        return;

    // Growth between the previous size of the same measurement and this one.
    auto find = [this](const QString &kind, int n, int lines) -> const Result * {
        for (const Result &r : m_results) {
            if (r.kind == kind && r.n == n && r.lines == lines)
                return &r;
        }
        return nullptr;
    };
    auto exponent = [](double t1, double t2, double s1, double s2) {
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
                const double nowAdded = r.pair.median - r.pair.floor;
                double own = std::numeric_limits<double>::quiet_NaN();
                if (added > 0 && nowAdded > 0) {
                    own = exponent(added, nowAdded, previous, r.n);
                    ownExp = QString::number(own, 'f', 2);
                }
                if (e > MaxExponent && !(own <= MaxExponent))
                    missed.append(QStringLiteral("%1: growth exponent in N %2, %3 above its floor")
                                      .arg(name, expN, ownExp));
            }
        }
        if (r.lines > ListLengths.constFirst()) {
            if (const Result *p = find(r.kind, r.n, ListLengths.constFirst())) {
                const double e =
                    exponent(p->pair.median, r.pair.median, ListLengths.constFirst(), r.lines);
                expL = QString::number(e, 'f', 2);
                if (e > MaxExponent)
                    missed.append(QStringLiteral("%1: growth exponent in L %2").arg(name, expL));
            }
        }
        std::printf("%-22s %7s %6s %4d %10.2f %10.2f %7.2f %7s %7s %9s %7s\n", qPrintable(r.kind),
                    qPrintable(size), qPrintable(lines), r.pair.samples, r.pair.median,
                    r.pair.floor, ratio, qPrintable(expN), qPrintable(expL), qPrintable(floorExp),
                    qPrintable(ownExp));

        // The export, check and backup rows have targets of their own, below.
        const bool ownTarget =
            std::isfinite(exportTargetMs(r.kind)) || r.kind == QLatin1String(HealthCheckKind) ||
            r.kind == QLatin1String(HealthVerdictKind) || r.kind == QLatin1String(HealthCpuKind) ||
            r.kind == QLatin1String(BackupKind);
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
        if (r.kind == QLatin1String(AddClickKeptKind) && r.n == 10000 && r.lines == 100 &&
            ratio > MaxKeptRatio)
            missed.append(QStringLiteral("%1: keeping the list adds %2%, more than %3%")
                              .arg(name)
                              .arg((ratio - 1) * 100, 0, 'f', 1)
                              .arg((MaxKeptRatio - 1) * 100, 0, 'f', 0));
        if (const double limit = exportTargetMs(r.kind); r.lines == 1000 && r.pair.median >= limit)
            missed.append(QStringLiteral("%1: %2 ms, not under %3 ms")
                              .arg(name)
                              .arg(r.pair.median, 0, 'f', 2)
                              .arg(limit));
        if (r.n == 10000 && r.kind == QLatin1String(HealthCheckKind)) {
            const Result *startup = find(QLatin1String(StartupKind), r.n, 0);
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
        if (r.n == SampleCatalogue && ratio >= MaxSampleStartupRatio)
            missed.append(QStringLiteral("%1: %2x a bare window, not under %3x")
                              .arg(name)
                              .arg(ratio, 0, 'f', 2)
                              .arg(MaxSampleStartupRatio));
    }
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
    if (missed.isEmpty()) {
        std::printf("All targets met by the rows measured.\n");
    } else {
        std::printf("Targets missed:\n");
        for (const QString &line : std::as_const(missed))
            std::printf("  %s\n", qPrintable(line));
    }
    std::fflush(stdout);
}

// --- Find as you type and the kept list ---

namespace {

// The find field's two texts, one keystroke apart: the first letter typed
// into the empty field, and Backspace back to the whole tree, is the
// keystroke that changes the most rows.
const QString FindShort = QString();
const QString FindLong = QStringLiteral("c");

// Which item rows the floor shows for a text: the result of the filter,
// worked out before the clock starts.
QList<QList<bool>> shownRows(const Catalogue &c, const QString &text)
{
    const TextFilter filter(text);
    QList<QList<bool>> shown;
    for (const auto &category : c.itemTree) {
        QList<bool> rows;
        for (const QStringList &item : category.second)
            rows.append(filter.matches(item.at(0)));
        shown.append(rows);
    }
    return shown;
}

// The floor of a keystroke: the same rows hidden and shown, the same
// categories hidden and expanded, from lists made in advance of what the
// tree shows before and after.
void showRows(QTreeWidget *tree, const QList<QList<bool>> &before, const QList<QList<bool>> &after,
              bool filtering)
{
    QList<bool> categoryShown;
    for (int c = 0; c < tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem *category = tree->topLevelItem(c);
        bool anyBefore = false;
        bool anyAfter = false;
        for (int i = 0; i < category->childCount(); ++i) {
            const bool was = before.at(c).at(i);
            const bool is = after.at(c).at(i);
            if (was != is)
                category->child(i)->setHidden(!is);
            anyBefore = anyBefore || was;
            anyAfter = anyAfter || is;
        }
        if (anyBefore != anyAfter)
            category->setHidden(!anyAfter);
        categoryShown.append(anyAfter);
    }
    // With a text every shown category is open; without one they close
    // again, as they were before.
    for (int c = 0; c < tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem *category = tree->topLevelItem(c);
        const bool open = filtering && categoryShown.at(c);
        if (category->isExpanded() != open)
            category->setExpanded(open);
    }
}

QStringList shownTreeRows(const QTreeWidget *tree)
{
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = tree->topLevelItem(i);
        if (top->isHidden())
            continue;
        rows.append(top->text(0));
        for (int j = 0; j < top->childCount(); ++j) {
            if (!top->child(j)->isHidden())
                rows.append(QStringLiteral("  ") + top->child(j)->text(0));
        }
    }
    return rows;
}

} // namespace

void BenchLarderbox::findFilter_data()
{
    catalogueRows(false);
}

void BenchLarderbox::findFilter()
{
    QFETCH(int, n);
    if (reportMeasured(FindKind, n, 0))
        return;
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    QVERIFY(installInDataDirectory(*c));

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("treeWidgetItems"));
    QVERIFY(field && tree);
    settle();

    BareWindow bare;
    bare.fill(*c);
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));
    QTreeWidget *bareTree = bare.ui().treeWidgetItems;
    const QList<QList<bool>> shortShown = shownRows(*c, FindShort);
    const QList<QList<bool>> longShown = shownRows(*c, FindLong);
    QCOMPARE(shownTreeRows(tree), shownTreeRows(bareTree));
    // The letter hides some rows and shows others.
    QTest::keyClick(field, Qt::Key_C);
    showRows(bareTree, shortShown, longShown, true);
    QCOMPARE(shownTreeRows(tree), shownTreeRows(bareTree));
    const qsizetype shownByLetter = shownTreeRows(tree).size();
    QVERIFY(shownByLetter > tree->topLevelItemCount() && shownByLetter < n);
    QTest::keyClick(field, Qt::Key_Backspace);
    showRows(bareTree, longShown, shortShown, false);
    settle();

    bool bareLong = false;
    record(FindKind, n, 0,
           measurePair(
               n,
               [&] {
                   // One key: "c" into the empty field, or Backspace.
                   if (field->text() == FindShort)
                       QTest::keyClick(field, Qt::Key_C);
                   else
                       QTest::keyClick(field, Qt::Key_Backspace);
                   QCoreApplication::processEvents(); // the tree's layout and paint
                   return Leftover();
               },
               [&] {
                   bareLong = !bareLong;
                   showRows(bareTree, bareLong ? shortShown : longShown,
                            bareLong ? longShown : shortShown, bareLong);
                   QCoreApplication::processEvents();
                   return Leftover();
               }));
    // Both took the same keystrokes: they still show the same rows.
    QCOMPARE(field->text() == FindLong, bareLong);
    QCOMPARE(shownTreeRows(tree), shownTreeRows(bareTree));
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
    {
        FileDialogAnswer answer(listFile);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("pushButtonLoad")),
                          Qt::LeftButton);
        QVERIFY(answer.answered());
    }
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

namespace {

// Median and worst of `samples` timings of `work`; `prepare` runs untimed
// before each.
template<typename Prepare, typename Work>
std::pair<double, double> timeSamples(int samples, Prepare prepare, Work work)
{
    QList<double> times;
    for (int i = 0; i < samples; ++i) {
        prepare(i);
        QElapsedTimer timer;
        timer.start();
        work(i);
        times.append(double(timer.nsecsElapsed()) / 1e6);
        settle();
    }
    return {medianOf(times), *std::max_element(times.cbegin(), times.cend())};
}

void printTarget(const char *what, std::pair<double, double> times, double targetMs)
{
    // Qt Test runs each row twice, the first as a warm-up: report the second.
    static QSet<QString> warmedUp;
    if (!warmedUp.contains(QLatin1String(what))) {
        warmedUp.insert(QLatin1String(what));
        return;
    }
    std::printf("%-44s median %8.2f ms, worst %8.2f ms, target under %.0f ms: %s\n", what,
                times.first, times.second, targetMs, times.second < targetMs ? "met" : "MISSED");
    std::fflush(stdout);
}

} // namespace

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
        QStringList cells{uniquePhrase(rng, 3, &used),
                          QStringLiteral("Category %1").arg(row % 100)};
        for (int store = 0; store < stores.size(); ++store) {
            const bool unplaced = int(rng() % 100) < UnplacedPercent;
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
            db.reset();
            QFile::remove(target);
            QFile::copy(empty, target);
            db = std::make_unique<DatabaseManager>(target);
        },
        [&](int) {
            CatalogueCsv importer(db.get());
            imported =
                importer.importFile(csvPath) && imported && importer.counts().itemsAdded == rows;
        });
    QVERIFY(imported);
    QCOMPARE(db->getAllItems().size(), rows);
    QCOMPARE(db->getStoreNames(), stores);
    db.reset();
    printTarget("import 10000 rows, 3 store columns", times, 1000);
    QTest::setBenchmarkResult(times.first, QTest::WalltimeMilliseconds);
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

    // Every sample moves all 1,000 to the other aisle, so each one writes.
    const auto times = timeSamples(
        9, [](int) {},
        [&](int i) { QVERIFY(db.setItemsAisle(c->firstStore, items, aisles.at(i % 2))); });
    printTarget("place 1000 selected items (N=10000)", times, 100);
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
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    BenchLarderbox bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_larderbox.moc"
