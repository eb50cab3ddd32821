// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The shared fixture of the benchmark: the generated catalogues, their floors
// and the timing helpers, and the one Qt Test class whose scenarios live in
// the bench_*.cpp files beside this one.

#pragma once

#include "core/catalogue/cataloguecsv.h"
#include "core/list/listentry.h"
#include "core/list/listkeeper.h"
#include "core/list/shoppinglist.h"
#include "core/storage/databasehealth.h"
#include "core/storage/databasemanager.h"
#include "core/text/textfilter.h"
#include "gui/catalogue/manageitemsdialog.h"
#include "gui/print/listexporter.h"
#include "gui/mainwindow/lbtextbrowser.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/stores/managestoreaisles.h"
#include "gui/stores/managestoreitems.h"
#include "testsupport.h"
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
#include <QListWidget>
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

#include <time.h>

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
inline int maxSamples(int n)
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
const char PlaceItemsKind[] = "place items";

// The targets.
constexpr double FrameMs = 16.0;
constexpr double MaxRatio = 1.5;
constexpr double MaxExponent = 1.1;
constexpr double MaxSampleStartupRatio = 1.2;
constexpr double ExportPdfMs = 1000.0;

// The time a list of 1,000 lines may take to leave the program; no limit for
// the other measurements. Their floors hold no widget work that the database
// could be weighed against, so these rows are judged by their time alone.
inline double exportTargetMs(const QString &kind)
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
inline double timeTargetMs(const QString &kind)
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
// Moving 1,000 items to another aisle, against the same updates as bare SQL.
constexpr double MaxPlaceRatio = 1.3;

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
bool byName(const QString &a, const QString &b);

QString word(std::mt19937 &rng);

QString phrase(std::mt19937 &rng, int words);

QString uniquePhrase(std::mt19937 &rng, int words, QSet<QString> *used);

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
QString generateDatabase(const QString &path, int itemCount);

QString readCatalogue(const QString &path, Catalogue *catalogue);

// ShoppingList::toHtml's page from the lines and the store's aisles held in
// memory: the same string work, without a query.
QString pageFromMemory(const Catalogue &c, const QList<ListEntry> &entries);

// `lineCount` different items of the catalogue, some with a coupon. The first
// line is always a plain one: the Add measurement adds to it.
QList<ListEntry> makeEntries(const Catalogue &c, int lineCount);

bool writeListFile(const QString &path, const QList<ListEntry> &entries);
// Loads the list file into the shown window as a user does, through the Load
// button and its file dialog; false when no dialog came.
bool loadThroughWindow(MainWindow *window, const QString &listFile);

// The floors fill their trees the way the program does: rows made first,
// then added to the tree together.
void fillItemTree(QTreeWidget *tree, const Catalogue &c);

void fillRows(QTreeWidget *tree, const QList<QStringList> &rows);

// Every row of a tree, one level of indent per depth, for comparing two trees.
QStringList treeRows(const QTreeWidget *tree);

// The item row of the main window's tree whose hidden second column holds `id`.
QTreeWidgetItem *itemRow(const QTreeWidget *tree, int id);

QStringList comboTexts(const QComboBox *combo);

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

double medianOf(QList<double> values);

void settle();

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

// Prints a measurement with its own target, on the second run of its row.
void printTarget(const char *what, std::pair<double, double> times, double targetMs);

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
    // The printed list: own targets, own lines.
    void printPreviewOption();
    void printPdfPaper_data();
    void printPdfPaper();
    // Large catalogues moved and placed at once: own targets, own lines.
    void catalogueImport();
    void placeSelected();
    void dialogFilter_data();
    void dialogFilter();
    void aisleMove();
    void healthCheck_data();
    void healthCheck();
    void backup_data();
    void backup();
    // The trip to the shop: the shopping page, a result pasted, Finish Trip.
    void shoppingPageExport();
    void tripInWindow();
    void phoneTicksInWindow();

    void phoneServing();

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
