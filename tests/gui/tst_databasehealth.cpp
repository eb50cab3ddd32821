// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/listkeeper.h"
#include "core/storage/databaseconnection.h"
#include "core/storage/databasehealth.h"
#include "core/storage/databasemanager.h"
#include "gui/database/databasesession.h"
#include "gui/mainwindow/lbitemtreewidget.h"
#include "gui/mainwindow/lbtextbrowser.h"
#include "gui/mainwindow/mainwindow.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <unistd.h>

namespace {

QByteArray checksum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("(unreadable)");
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// A second program's connection to the file, e.g. one holding a lock.
class OtherProgram
{
public:
    explicit OtherProgram(const QString &path)
        : m_name(QStringLiteral("other-%1").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~OtherProgram()
    {
        QSqlDatabase::database(m_name).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool exec(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        return query.exec(statement);
    }
    QString firstValue(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        return query.exec(statement) && query.next() ? query.value(0).toString() : QString();
    }

private:
    static inline int s_count = 0;
    QString m_name;
};

// Makes a file read-only for whoever runs the test. Root writes through
// permissions, so then the file is made immutable instead; the flag is
// cleared again when the guard goes.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path)
        : m_path(path)
    {
        if (geteuid() == 0) {
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {"+i", path}) == 0;
            m_ok = m_immutable;
        } else {
            m_ok = QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        }
    }
    ~ReadOnlyFile()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {"-i", m_path});
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    bool isReadOnly() const { return m_ok; }

private:
    QString m_path;
    bool m_immutable = false;
    bool m_ok = false;
};

// What a start showed: each message box's title and text, answered with
// `button`.
struct Messages
{
    QStringList titles;
    QStringList texts;
};

} // namespace

class TestDatabaseHealth : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unusableFileIsReportedAndNeverWritten_data();
    void unusableFileIsReportedAndNeverWritten();
    void writesAreRefusedWhileUnusable();
    void interruptedWriteIsRolledBack();
    void writeBeforeVerdictWaitsForIt_data();
    void writeBeforeVerdictWaitsForIt();
    void lockReleasedBeforeTryAgain();
    void backupsAreMadePrunedAndNotRemade();
    void backupEachDayOfUse_data();
    void backupEachDayOfUse();
    void healthyStartBacksUpOnce();
    void failedBackupIsMentionedOnce();
    void backupCutShortIsWrittenAgain_data();
    void backupCutShortIsWrittenAgain();
    void futureBackupsKeepToday_data();
    void futureBackupsKeepToday();
    void onlySoundDatedFilesAreBackups();
    void emptyDatabaseBesideBackupAsksFirst_data();
    void emptyDatabaseBesideBackupAsksFirst();
    void failedReadIsToldOnce();

private:
    QString databasePath() const;
    QString dataDir() const;
    void makeSample(const QString &path) const;
    void damage(const QString &path) const;
    std::unique_ptr<MainWindow> startAndAnswer(Messages *messages,
                                               QMessageBox::StandardButton button);
    QString page(MainWindow *window) const;
    // Lets the window take the verdict of a check still running and run
    // everything that queues, so that any message still to come has come.
    void settle(MainWindow *window);
    // settle(), refusing and counting every message box that comes meanwhile.
    int boxesWhileSettling(MainWindow *window);
    QString backupFolder() const;
    // A sound copy of the sample under a backup's name for `date`, written
    // at `written`; with an extra category, to tell it from the sample.
    QString makeBackup(const QString &name, const QDateTime &written, bool marked = false) const;

    std::unique_ptr<IsolatedEnvironment> env;
};

void TestDatabaseHealth::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    QVERIFY(databasePath().startsWith(env->path()));
}

void TestDatabaseHealth::init()
{
    QDir(dataDir()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDir()));
}

void TestDatabaseHealth::cleanup()
{
    closeLeftoverModals();
}

QString TestDatabaseHealth::dataDir() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString TestDatabaseHealth::databasePath() const
{
    return QDir(dataDir()).filePath(QStringLiteral("Larderbox.db"));
}

void TestDatabaseHealth::makeSample(const QString &path) const
{
    DatabaseManager db(path);
    db.createTables();
}

// Overwrites the Item table's one page (the fourth: Category and its name
// index come first) with random bytes.
void TestDatabaseHealth::damage(const QString &path) const
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    constexpr int pageSize = 4096;
    QByteArray noise(pageSize, Qt::Uninitialized);
    QRandomGenerator random(17);
    for (char &byte : noise)
        byte = char(random.bounded(256));
    QVERIFY(file.seek(3 * pageSize));
    QCOMPARE(file.write(noise), pageSize);
    file.close();
    // The fixture is only worth something if SQLite's check sees it.
    OtherProgram other(path);
    const QString verdict = other.firstValue(QStringLiteral("PRAGMA quick_check"));
    QVERIFY2(verdict != QLatin1String("ok"), "the damage went unnoticed");
}

std::unique_ptr<MainWindow> TestDatabaseHealth::startAndAnswer(Messages *messages,
                                                               QMessageBox::StandardButton button)
{
    auto answered = answerModal<QMessageBox>([=](QMessageBox *box) {
        messages->titles.append(box->windowTitle());
        messages->texts.append(box->text());
        // A box that only informs has just its OK.
        QAbstractButton *answer = box->button(button);
        (answer ? answer : box->buttons().constFirst())->click();
    });
    auto window = std::make_unique<MainWindow>();
    window->show();
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(*answered, 10000);
    }();
    // Exactly one message: nothing follows it.
    for (int more = boxesWhileSettling(window.get()); more > 0; --more)
        messages->titles.append(QStringLiteral("(another message)"));
    return window;
}

void TestDatabaseHealth::settle(MainWindow *window)
{
    auto *session = window->findChild<DatabaseSession *>();
    QVERIFY(session);
    QTRY_VERIFY_WITH_TIMEOUT(!session->health().isChecking(), 10000);
    // A message is queued from what a queued call does: a few rounds.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

int TestDatabaseHealth::boxesWhileSettling(MainWindow *window)
{
    DialogRefuser<QMessageBox> refuser;
    settle(window);
    return refuser.count();
}

QString TestDatabaseHealth::page(MainWindow *window) const
{
    return window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"))->toPlainText();
}

void TestDatabaseHealth::unusableFileIsReportedAndNeverWritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("readsCatalogue");

    QTest::newRow("partial") << "partial"
                             << "Database Error"
                             << "no such table: Store_Items" << true;
    QTest::newRow("locked") << "locked"
                            << "Database in Use"
                            << "database is locked" << false;
    QTest::newRow("damaged") << "damaged"
                             << "Database Error"
                             << "is damaged" << true; // the categories' page is sound
    QTest::newRow("damaged, with a backup") << "damaged backup"
                                            << "Database Error"
                                            << "quit Larderbox, then copy" << true;
    QTest::newRow("zero-byte, read-only") << "zero read-only"
                                          << "Database Error"
                                          << "attempt to write a readonly database" << false;
    QTest::newRow("complete, read-only") << "read-only"
                                         << "Database Error"
                                         << "attempt to write a readonly database" << true;
}

void TestDatabaseHealth::unusableFileIsReportedAndNeverWritten()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, reason);
    QFETCH(bool, readsCatalogue);

    const QString path = databasePath();
    const QString backupDir = QDir(dataDir()).filePath(QStringLiteral("backups"));
    QString backup;
    std::unique_ptr<OtherProgram> other;
    std::unique_ptr<ReadOnlyFile> readOnly;
    if (kind == QLatin1String("zero read-only")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        makeSample(path);
    }
    if (kind == QLatin1String("partial"))
        QVERIFY(OtherProgram(path).exec(QStringLiteral("DROP TABLE Store_Items")));
    if (kind == QLatin1String("damaged backup")) {
        // Copies of the file while it was sound: a damaged copy is no backup.
        QVERIFY(QDir().mkpath(backupDir));
        for (const char *name : {"Larderbox-2026-01-02.db", "Larderbox-2026-01-10.db"}) {
            QVERIFY(QFile::copy(path, QDir(backupDir).filePath(QLatin1String(name))));
            backup = QDir(backupDir).filePath(QLatin1String(name));
        }
    }
    if (kind.startsWith(QLatin1String("damaged")))
        damage(path);
    if (kind == QLatin1String("locked")) {
        other = std::make_unique<OtherProgram>(path);
        QVERIFY(other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }
    if (kind.contains(QLatin1String("read-only"))) {
        readOnly = std::make_unique<ReadOnlyFile>(path);
        if (!readOnly->isReadOnly())
            QSKIP("The file cannot be made read-only here (chattr is missing or refused).");
    }
    const QByteArray before = checksum(path);
    const QStringList filesBefore =
        QDir(dataDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    Messages messages;
    QElapsedTimer clock;
    clock.start();
    auto window = startAndAnswer(&messages, QMessageBox::Cancel);
    QVERIFY(!QTest::currentTestFailed());
    if (kind == QLatin1String("locked")) {
        // Found by the first statement, within one short wait, not five
        // seconds per statement.
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }

    QCOMPARE(messages.titles, QStringList{title});
    const QString text = messages.texts.value(0);
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    // The line after the file's name is SQLite's reason, never empty.
    const QStringList lines = text.split(u'\n');
    QVERIFY2(lines.size() > 1 && !lines.at(1).trimmed().isEmpty(), qPrintable(text));
    if (kind == QLatin1String("damaged backup")) {
        QVERIFY2(text.contains(QDir::toNativeSeparators(backup)), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("2026-01-02")));
    } else if (kind == QLatin1String("damaged")) {
        QVERIFY2(text.contains(QStringLiteral("no backup")), qPrintable(text));
    }

    // Nothing that writes can be reached, and each says why.
    for (const char *name :
         {"actionManage_Categories", "actionManage_Items", "actionManage_Stores"}) {
        auto *action = window->findChild<QAction *>(QLatin1String(name));
        QVERIFY(action);
        QVERIFY2(!action->isEnabled(), name);
        QVERIFY2(action->toolTip().startsWith(QStringLiteral("Unavailable")),
                 qPrintable(action->toolTip()));
        if (!kind.startsWith(QLatin1String("damaged")))
            QVERIFY2(action->toolTip().contains(reason), qPrintable(action->toolTip()));
        action->trigger();
        QVERIFY(!QApplication::activeModalWidget());
    }
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    QCOMPARE(tree->topLevelItemCount() > 0, readsCatalogue);

    // The list still loads, and with the placings untrusted every line is
    // unassigned (only a sound read-only file keeps its aisles).
    const QString listFile = QDir(env->path()).filePath(QStringLiteral("list.txt"));
    {
        QFile file(listFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1\n0\nApples\n2\n");
    }
    auto loaded =
        answerModal<QFileDialog>([&](QFileDialog *dialog) { chooseFile(dialog, listFile); });
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pushButtonLoad")),
                      Qt::LeftButton);
    QTRY_VERIFY(*loaded);
    QTRY_VERIFY(page(window.get()).contains(QStringLiteral("Apples(2)")));
    if (kind == QLatin1String("read-only"))
        QVERIFY(page(window.get()).contains(QStringLiteral("Produce")));
    else
        QVERIFY2(page(window.get()).contains(QStringLiteral("Unassigned")),
                 qPrintable(page(window.get())));

    window.reset();
    other.reset();
    readOnly.reset();
    QCOMPARE(checksum(path), before);
    // Nothing beside the database either (no backup, no journal); the kept
    // shopping list is the list's, not the database's.
    QStringList filesAfter = QDir(dataDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    filesAfter.removeAll(QFileInfo(ListKeeper::keptListPath(dataDir())).fileName());
    QCOMPARE(filesAfter, filesBefore);
}

void TestDatabaseHealth::writesAreRefusedWhileUnusable()
{
    // Past the disabled actions, SQLite itself refuses the writes.
    const QString path = databasePath();
    makeSample(path);
    QVERIFY(OtherProgram(path).exec(QStringLiteral("DROP TABLE Store")));
    const QByteArray before = checksum(path);
    {
        DatabaseManager db(path, DatabaseManager::OpenMode::Checked);
        DatabaseHealth health(&db);
        QCOMPARE(health.open(), DatabaseHealth::State::Partial);
        QCOMPARE(health.reason(), QStringLiteral("no such table: Store"));
        QCOMPARE(db.openMode(), DatabaseManager::OpenMode::ReadOnly);
        QCOMPARE(db.addCategory(QStringLiteral("Bakery")), 0);
        QVERIFY(!db.renameCategory(QStringLiteral("Produce"), QStringLiteral("Fruit")));
        QVERIFY(!db.deleteItem(1));
        QVERIFY(!db.setAisleOrders({3, 2, 1}));
        db.createTables();
        QVERIFY(health.backUpIfDue());
        QVERIFY(health.backups().isEmpty());
        // Reads still work.
        QCOMPARE(db.getCategoryNames(), QStringList({"Miscellaneous", "Produce"}));
    }
    QCOMPARE(checksum(path), before);
    QVERIFY(!QFileInfo::exists(QDir(dataDir()).filePath(QStringLiteral("backups"))));
}

// A write cut off by a crash leaves a journal beside the file. SQLite rolls
// it back at the first read, which a read-only connection cannot do: the
// file is sound, and must not be called unreadable.
void TestDatabaseHealth::interruptedWriteIsRolledBack()
{
    const QString path = databasePath();
    makeSample(path);
    const QString journal = path + QStringLiteral("-journal");
    const QString aside = QDir(dataDir()).filePath(QStringLiteral("aside.db"));
    {
        // A change too large for the cache reaches the file before its end;
        // the file and the journal as they are then are what a crash leaves.
        OtherProgram other(path);
        QVERIFY(other.exec(QStringLiteral("PRAGMA cache_size = 10")));
        QVERIFY(other.exec(QStringLiteral("BEGIN")));
        QVERIFY(other.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO Item (Name, Category_ID) SELECT 'Half-written ' || i, 1 FROM n")));
        QVERIFY(QFileInfo(journal).size() > 0);
        QVERIFY(QFile::copy(path, aside));
        QVERIFY(QFile::copy(journal, aside + QStringLiteral("-journal")));
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    }
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(aside, path));
    QVERIFY(QFile::rename(aside + QStringLiteral("-journal"), journal));
    {
        // The fixture is only worth something if a read-only connection,
        // which cannot roll it back, fails on it.
        QSqlDatabase readOnly =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("read-only"));
        readOnly.setDatabaseName(path);
        readOnly.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(readOnly.open());
        QSqlQuery query(readOnly);
        QVERIFY(!query.exec(QStringLiteral("SELECT COUNT(*) FROM Item")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("read-only"));
    QVERIFY(QFileInfo::exists(journal));

    DatabaseManager db(path, DatabaseManager::OpenMode::Checked);
    DatabaseHealth health(&db);
    QCOMPARE(health.open(), DatabaseHealth::State::Healthy);
    QVERIFY2(health.reason().isEmpty(), qPrintable(health.reason()));
    QCOMPARE(db.getAllItems().size(), 4);
    QVERIFY(db.addCategory(QStringLiteral("Bakery")) > 0);
}

void TestDatabaseHealth::writeBeforeVerdictWaitsForIt_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("large");

    for (const char *way : {"actionManage_Categories", "actionManage_Items", "actionManage_Stores",
                            "actionImport_Items", "find"})
        QTest::addRow("damaged, %s", way) << QString::fromLatin1(way) << true << true;
    QTest::newRow("healthy, actionManage_Categories") << "actionManage_Categories" << false << true;
    QTest::newRow("healthy, find") << "find" << false << true;
    // A small file is checked before the window shows: it offers no write.
    QTest::newRow("small damaged, actionManage_Items") << "actionManage_Items" << true << false;
    QTest::newRow("small damaged, find") << "find" << true << false;
}

// The window shows before the damage check of a large file is done. A write
// asked for in that time waits for the verdict: a damaged file gets no dialog
// that could write, a healthy one is open for writing (and backed up) when it
// opens.
void TestDatabaseHealth::writeBeforeVerdictWaitsForIt()
{
    QFETCH(QString, way);
    QFETCH(bool, damaged);
    QFETCH(bool, large);

    const QString path = databasePath();
    makeSample(path);
    if (large) {
        // Filler items until the file is checked on a thread of its own.
        OtherProgram other(path);
        QVERIFY(other.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO Item (Name, Category_ID) SELECT 'Filler item ' || i, 1 FROM n")));
    }
    QCOMPARE(QFileInfo(path).size() >= DatabaseHealth::CheckAtOnceBelow, large);
    if (damaged)
        damage(path);
    const QByteArray before = checksum(path);
    const QString backups = QDir(dataDir()).filePath(QStringLiteral("backups"));

    // Every modal is noted and ended, so that a missing wait fails the test
    // rather than hanging it.
    QStringList messages;
    QStringList dialogs;
    bool backedUpFirst = false;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            messages.append(box->windowTitle() + u'\n' + box->text());
            box->buttons().constFirst()->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialogs.append(QString::fromLatin1(dialog->metaObject()->className()));
            backedUpFirst = !QDir(backups).entryList(QDir::Files).isEmpty();
            dialog->reject();
        }
    });
    watcher.start();

    // No event is handled between building the window and the request, so
    // the check's verdict cannot have been taken yet.
    auto window = std::make_unique<MainWindow>();
    window->show();
    if (way == QLatin1String("find")) {
        auto *find = window->findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
        QTest::keyClicks(find, QStringLiteral("Saffron"));
        QTest::keyClick(find, Qt::Key_Return);
    } else {
        auto *action = window->findChild<QAction *>(way);
        QVERIFY(action);
        QCOMPARE(action->isEnabled(), large);
        action->trigger();
    }

    if (damaged) {
        QCOMPARE(dialogs, QStringList());
        QVERIFY(!window->findChild<QAction *>(QStringLiteral("actionManage_Items"))->isEnabled());
        QTRY_COMPARE(messages.size(), 1);
        QVERIFY2(messages.constFirst().contains(QStringLiteral("is damaged")),
                 qPrintable(messages.constFirst()));
    } else {
        QCOMPARE(dialogs.size(), 1);
        QVERIFY(backedUpFirst);
    }
    // Exactly one message, or none: the watcher notes any that comes.
    settle(window.get());
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(messages.size(), damaged ? 1 : 0);
    QCOMPARE(dialogs.size(), damaged ? 0 : 1);
    window.reset();
    if (damaged) {
        QCOMPARE(checksum(path), before);
        QVERIFY(!QFileInfo::exists(backups));
    }
}

void TestDatabaseHealth::lockReleasedBeforeTryAgain()
{
    // Told as locked after a short wait rather than the usual one.
    DatabaseConnection::setBusyTimeoutForTests(50);
    auto usualWaits = qScopeGuard([] { DatabaseConnection::setBusyTimeoutForTests(-1); });
    const QString path = databasePath();
    makeSample(path);
    auto other = std::make_unique<OtherProgram>(path);
    QVERIFY(other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
    const QByteArray before = checksum(path);

    // The first answer releases the lock, as the user closing the other
    // program, then tries again.
    Messages messages;
    auto answered = answerModal<QMessageBox>([&](QMessageBox *box) {
        messages.titles.append(box->windowTitle());
        messages.texts.append(box->text());
        QVERIFY(other->exec(QStringLiteral("ROLLBACK")));
        other.reset();
        box->button(QMessageBox::Retry)->click();
    });
    auto window = std::make_unique<MainWindow>();
    window->show();
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(!window->findChild<QAction *>(QStringLiteral("actionManage_Items"))->isEnabled());
    QTRY_VERIFY(*answered);
    QCOMPARE(boxesWhileSettling(window.get()), 0);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(messages.titles, QStringList{"Database in Use"});
    QVERIFY2(messages.texts.value(0).contains(QStringLiteral("Another program")),
             qPrintable(messages.texts.value(0)));
    QCOMPARE(checksum(path), before);

    // Loaded as a normal start: catalogue, stores, writing actions, backup.
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(window->findChild<QComboBox *>(QStringLiteral("comboBoxStore"))->currentText(),
             QStringLiteral("Kroger"));
    // The verdict of the second check comes when it is done.
    auto *manage = window->findChild<QAction *>(QStringLiteral("actionManage_Items"));
    QTRY_VERIFY(manage->isEnabled());
    QVERIFY(!manage->toolTip().contains(QStringLiteral("Unavailable")));
    QCOMPARE(QDir(dataDir()).entryList({"backups"}, QDir::Dirs).size(), 1);
    QCOMPARE(
        QDir(QDir(dataDir()).filePath(QStringLiteral("backups"))).entryList(QDir::Files).size(), 1);
}

void TestDatabaseHealth::backupsAreMadePrunedAndNotRemade()
{
    const QString path = databasePath();
    makeSample(path);
    const QString folder = QDir(dataDir()).filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    // Nine older backups, a day apart, and a file of the user's own.
    const QDateTime now(QDate(2026, 12, 16), QTime(9, 0));
    for (int day = 1; day <= 9; ++day) {
        const QString name = QDir(folder).filePath(
            QStringLiteral("Larderbox-%1.db").arg(now.date().addDays(-day).toString(Qt::ISODate)));
        QVERIFY(QFile::copy(path, name));
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(now.addDays(-day), QFileDevice::FileModificationTime));
    }
    const QString own = QDir(folder).filePath(QStringLiteral("notes.txt"));
    QFile(own).open(QIODevice::WriteOnly);

    DatabaseManager db(path, DatabaseManager::OpenMode::Checked);
    DatabaseHealth health(&db);
    QCOMPARE(health.open(), DatabaseHealth::State::Healthy);
    QVERIFY(health.backUpIfDue(now));
    QVERIFY2(health.backupError().isEmpty(), qPrintable(health.backupError()));

    const QString today = QDir(folder).filePath(QStringLiteral("Larderbox-2026-12-16.db"));
    QCOMPARE(health.newestBackup(), today);
    QStringList expected;
    for (int day = 0; day < DatabaseHealth::KeptBackups; ++day)
        expected.append(QDir(folder).filePath(
            QStringLiteral("Larderbox-%1.db").arg(now.date().addDays(-day).toString(Qt::ISODate))));
    QCOMPARE(health.backups(), expected);
    QVERIFY(QFileInfo::exists(own));
    // The copy is a whole, sound database.
    {
        OtherProgram copy(today);
        QCOMPARE(copy.firstValue(QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
        QCOMPARE(copy.firstValue(QStringLiteral("SELECT COUNT(*) FROM Item")), QStringLiteral("4"));
    }

    // Later the same day nothing is remade.
    QVERIFY(db.addCategory(QStringLiteral("Bakery")) > 0);
    const QByteArray copied = checksum(today);
    QVERIFY(health.backUpIfDue(now.addSecs(3600)));
    QVERIFY(health.backUpIfDue(QDateTime(now.date(), QTime(23, 59))));
    QCOMPARE(health.backups(), expected);
    QCOMPARE(checksum(today), copied);

    // The next day: a new one, still seven kept.
    QVERIFY(health.backUpIfDue(now.addDays(1)));
    const QStringList after = health.backups();
    QCOMPARE(after.size(), DatabaseHealth::KeptBackups);
    QCOMPARE(after.at(0), QDir(folder).filePath(QStringLiteral("Larderbox-2026-12-17.db")));
    QCOMPARE(after.at(1), today);
    QVERIFY(!after.contains(expected.last()));
}

void TestDatabaseHealth::backupEachDayOfUse_data()
{
    QTest::addColumn<QDateTime>("lastWritten");
    QTest::addColumn<QDateTime>("now");
    // Less than a day apart, yet on two days.
    QTest::newRow("evening, then the next morning") << QDateTime(QDate(2026, 12, 15), QTime(20, 0))
                                                    << QDateTime(QDate(2026, 12, 16), QTime(8, 0));
    QTest::newRow("either side of midnight") << QDateTime(QDate(2026, 12, 15), QTime(23, 59))
                                             << QDateTime(QDate(2026, 12, 16), QTime(0, 1));
}

// Yesterday's copy, written less than 24 hours ago, counted as today's: a
// user who starts a little earlier each morning got a copy every other day.
void TestDatabaseHealth::backupEachDayOfUse()
{
    QFETCH(QDateTime, lastWritten);
    QFETCH(QDateTime, now);
    const QString path = databasePath();
    makeSample(path);
    const QString yesterday =
        makeBackup(QStringLiteral("Larderbox-%1.db").arg(lastWritten.date().toString(Qt::ISODate)),
                   lastWritten);
    QVERIFY(!yesterday.isEmpty());

    DatabaseManager db(path, DatabaseManager::OpenMode::Checked);
    DatabaseHealth health(&db);
    QCOMPARE(health.open(), DatabaseHealth::State::Healthy);
    QVERIFY(health.backUpIfDue(now));
    QVERIFY2(health.backupError().isEmpty(), qPrintable(health.backupError()));

    const QString today =
        QDir(backupFolder())
            .filePath(QStringLiteral("Larderbox-%1.db").arg(now.date().toString(Qt::ISODate)));
    QCOMPARE(health.backups(), (QStringList{today, yesterday}));
}

void TestDatabaseHealth::healthyStartBacksUpOnce()
{
    const QString path = databasePath();
    makeSample(path);
    const QString folder = QDir(dataDir()).filePath(QStringLiteral("backups"));
    for (int run = 0; run < 2; ++run) {
        MainWindow window;
        window.show();
        // The backup follows the check's verdict, which comes after the
        // window is up.
        const QStringList expected(
            QStringLiteral("Larderbox-%1.db").arg(QDate::currentDate().toString(Qt::ISODate)));
        QTRY_COMPARE(QDir(folder).entryList(QDir::Files), expected);
        QCOMPARE(boxesWhileSettling(&window), 0);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(window.findChild<QAction *>(QStringLiteral("actionManage_Stores"))->isEnabled());
        QCOMPARE(QDir(folder).entryList(QDir::Files), expected);
    }
}

void TestDatabaseHealth::failedBackupIsMentionedOnce()
{
    // A file where the backups folder would go.
    const QString path = databasePath();
    makeSample(path);
    QFile(QDir(dataDir()).filePath(QStringLiteral("backups"))).open(QIODevice::WriteOnly);

    Messages messages;
    auto window = startAndAnswer(&messages, QMessageBox::Ok);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(messages.titles, QStringList{"Backup Failed"});
    QVERIFY2(messages.texts.value(0).contains(QStringLiteral("cannot be created")),
             qPrintable(messages.texts.value(0)));
    // Start-up went on as usual.
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    QCOMPARE(tree->topLevelItemCount(), 2);
    QVERIFY(window->findChild<QAction *>(QStringLiteral("actionManage_Items"))->isEnabled());
}

QString TestDatabaseHealth::backupFolder() const
{
    return QDir(dataDir()).filePath(QStringLiteral("backups"));
}

QString TestDatabaseHealth::makeBackup(const QString &name, const QDateTime &written,
                                       bool marked) const
{
    const QString path = QDir(backupFolder()).filePath(name);
    if (!QDir().mkpath(backupFolder()))
        return QString();
    {
        DatabaseManager db(path);
        if (!db.createTables() ||
            (marked && db.addCategory(QStringLiteral("From the backup")) <= 0))
            return QString();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(written, QFileDevice::FileModificationTime))
        return QString();
    return path;
}

void TestDatabaseHealth::backupCutShortIsWrittenAgain_data()
{
    QTest::addColumn<int>("keptBytes");
    // Today's name on a copy that a kill or a full disk cut short.
    QTest::newRow("cut after its first page") << 4096;
    QTest::newRow("cut inside its header") << 40;
    QTest::newRow("empty") << 0;
}

// A backup cut short under today's name counted as today's: it was never
// written again, and it is the file the damage message would offer.
void TestDatabaseHealth::backupCutShortIsWrittenAgain()
{
    QFETCH(int, keptBytes);
    const QString path = databasePath();
    makeSample(path);
    const QDateTime now = QDateTime::currentDateTime();
    const QString today =
        makeBackup(QStringLiteral("Larderbox-%1.db").arg(now.date().toString(Qt::ISODate)), now);
    QVERIFY(!today.isEmpty());
    {
        QFile file(today);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > keptBytes);
        QVERIFY(file.resize(keptBytes));
    }

    DatabaseManager db(path, DatabaseManager::OpenMode::Checked);
    DatabaseHealth health(&db);
    QCOMPARE(health.open(), DatabaseHealth::State::Healthy);
    QVERIFY(health.backUpIfDue(now));
    QVERIFY2(health.backupError().isEmpty(), qPrintable(health.backupError()));

    QCOMPARE(health.newestBackup(), today);
    QCOMPARE(health.backups(), QStringList{today});
    {
        OtherProgram copy(today);
        QCOMPARE(copy.firstValue(QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
        QCOMPARE(copy.firstValue(QStringLiteral("SELECT COUNT(*) FROM Item")), QStringLiteral("4"));
    }
    // Nothing written aside is left behind.
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(today).fileName()});
}

void TestDatabaseHealth::futureBackupsKeepToday_data()
{
    QTest::addColumn<bool>("writtenAhead");
    // While the clock ran ahead, the files were written "in the future" too;
    // or they were copied in since, and bear the time of the copy.
    QTest::newRow("written while the clock ran ahead") << true;
    QTest::newRow("copied in later") << false;
}

// Seven backups dated after today: today's must still be written and kept,
// and the newest by date kept with it.
void TestDatabaseHealth::futureBackupsKeepToday()
{
    QFETCH(bool, writtenAhead);
    const QString path = databasePath();
    makeSample(path);
    const QDateTime now = QDateTime::currentDateTime();
    QStringList future;
    for (int day = 1; day <= DatabaseHealth::KeptBackups; ++day) {
        const QDateTime ahead = now.addYears(1).addDays(day);
        const QString name =
            QStringLiteral("Larderbox-%1.db").arg(ahead.date().toString(Qt::ISODate));
        future.prepend(makeBackup(name, writtenAhead ? ahead : now.addDays(-2)));
        QVERIFY(!future.constFirst().isEmpty());
    }

    DatabaseManager db(path, DatabaseManager::OpenMode::Checked);
    DatabaseHealth health(&db);
    QCOMPARE(health.open(), DatabaseHealth::State::Healthy);
    QVERIFY(health.backUpIfDue(now));
    QVERIFY2(health.backupError().isEmpty(), qPrintable(health.backupError()));

    const QString today =
        QDir(backupFolder())
            .filePath(QStringLiteral("Larderbox-%1.db").arg(now.date().toString(Qt::ISODate)));
    QVERIFY(QFileInfo::exists(today));
    // The six newest by date, then today's; the oldest of the future ones went.
    QCOMPARE(health.backups(), future.mid(0, DatabaseHealth::KeptBackups - 1) + QStringList{today});
    // And later the same day nothing changes.
    QVERIFY(health.backUpIfDue(now.addSecs(60)));
    QCOMPARE(health.backups().size(), DatabaseHealth::KeptBackups);
    QVERIFY(QFileInfo::exists(today));
}

// A file is a backup only when its name holds a real date and SQLite opens
// it as a sound database: the damage message names the newest such file.
void TestDatabaseHealth::onlySoundDatedFilesAreBackups()
{
    const QString path = databasePath();
    makeSample(path);
    const QDateTime then(QDate(2026, 11, 1), QTime(8, 0));
    const QString good = makeBackup(QStringLiteral("Larderbox-2026-12-01.db"), then);
    QVERIFY(!good.isEmpty());
    // An older sound one, which is not the newest.
    QVERIFY(!makeBackup(QStringLiteral("Larderbox-2026-11-20.db"), then).isEmpty());
    // A sound copy under a date no calendar has.
    QVERIFY(!makeBackup(QStringLiteral("Larderbox-2026-02-30.db"), then).isEmpty());
    // Text under an impossible date, and under a real one.
    for (const char *name : {"Larderbox-2026-13-45.db", "Larderbox-2026-12-20.db"}) {
        QFile text(QDir(backupFolder()).filePath(QLatin1String(name)));
        QVERIFY(text.open(QIODevice::WriteOnly));
        QCOMPARE(text.write("hello"), qint64(5));
    }
    damage(path);

    Messages messages;
    auto window = startAndAnswer(&messages, QMessageBox::Ok);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(messages.titles, QStringList{"Database Error"});
    const QString text = messages.texts.value(0);
    QVERIFY2(text.contains(QStringLiteral("is damaged")), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(good)), qPrintable(text));
    for (const char *other : {"2026-13-45", "2026-12-20", "2026-02-30", "2026-11-20"})
        QVERIFY2(!text.contains(QLatin1String(other)), qPrintable(text));
}

void TestDatabaseHealth::emptyDatabaseBesideBackupAsksFirst_data()
{
    QTest::addColumn<bool>("missing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("expected"); // "backup", "sample" or "untouched"

    QTest::newRow("zero bytes, restore") << false << int(QMessageBox::Yes) << "backup";
    QTest::newRow("zero bytes, start anew") << false << int(QMessageBox::No) << "sample";
    QTest::newRow("zero bytes, decide later") << false << int(QMessageBox::Cancel) << "untouched";
    QTest::newRow("no file, restore") << true << int(QMessageBox::Yes) << "backup";
}

// A 0-byte database, as a full disk or a crash can leave, was set up with the
// sample data without a word although a backup of the real catalogue stood
// beside it. Now the user is asked, and restoring the backup is the default.
void TestDatabaseHealth::emptyDatabaseBesideBackupAsksFirst()
{
    QFETCH(bool, missing);
    QFETCH(int, answer);
    QFETCH(QString, expected);

    const QString path = databasePath();
    if (!missing)
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    const QString older =
        makeBackup(QStringLiteral("Larderbox-2026-12-01.db"), QDateTime::currentDateTime(), false);
    const QString newest =
        makeBackup(QStringLiteral("Larderbox-2026-12-02.db"), QDateTime::currentDateTime(), true);
    QVERIFY(!older.isEmpty() && !newest.isEmpty());
    const QByteArray backedUp = checksum(newest);

    bool restoreIsDefault = false;
    Messages messages;
    auto answered = answerModal<QMessageBox>([&](QMessageBox *box) {
        messages.titles.append(box->windowTitle());
        messages.texts.append(box->text());
        restoreIsDefault = box->defaultButton() == box->button(QMessageBox::Yes);
        box->button(QMessageBox::StandardButton(answer))->click();
    });
    auto window = std::make_unique<MainWindow>();
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(*answered, 10000);
    QCOMPARE(boxesWhileSettling(window.get()), 0);
    QVERIFY(!QApplication::activeModalWidget());

    QCOMPARE(messages.titles, QStringList{"Empty Database"});
    const QString text = messages.texts.value(0);
    QVERIFY2(text.contains(QDir::toNativeSeparators(newest)), qPrintable(text));
    QVERIFY(restoreIsDefault);

    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    auto *manage = window->findChild<QAction *>(QStringLiteral("actionManage_Items"));
    QStringList categories;
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        categories.append(tree->topLevelItem(row)->text(0));
    if (expected == QLatin1String("untouched")) {
        QCOMPARE(QFileInfo(path).size(), 0);
        QVERIFY(categories.isEmpty());
        QVERIFY(!manage->isEnabled());
    } else {
        QTRY_VERIFY(manage->isEnabled());
        const QStringList sample{"Miscellaneous", "Produce"};
        QCOMPARE(categories.size(), expected == QLatin1String("backup") ? 3 : 2);
        for (const QString &category : sample)
            QVERIFY2(categories.contains(category), qPrintable(categories.join(u',')));
        QCOMPARE(categories.contains(QStringLiteral("From the backup")),
                 expected == QLatin1String("backup"));
    }
    // The backups themselves are never touched.
    QCOMPARE(checksum(newest), backedUp);
    QVERIFY(QFileInfo::exists(older));
}

// A read that fails (here every read of the items: the file fails under
// them) looked like an empty catalogue. The window says so, once.
void TestDatabaseHealth::failedReadIsToldOnce()
{
    const QString path = databasePath();
    makeSample(path);
    auto window = std::make_unique<MainWindow>();
    window->show();
    auto *manage = window->findChild<QAction *>(QStringLiteral("actionManage_Categories"));
    QTRY_VERIFY(manage->isEnabled());
    QCOMPARE(boxesWhileSettling(window.get()), 0);
    QVERIFY(!QApplication::activeModalWidget());
    {
        OtherProgram other(path);
        QVERIFY(other.exec(QStringLiteral("ALTER TABLE Item RENAME TO Item_Kept")));
        QVERIFY(other.exec(QStringLiteral("CREATE VIEW Item AS SELECT * FROM Item_Kept WHERE "
                                          "abs(-9223372036854775807 - 1) >= 0")));
    }

    // The user opens and closes the categories twice; the window reads the
    // catalogue again after each.
    QStringList messages;
    int dialogs = 0;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            messages.append(box->windowTitle() + u'\n' + box->text());
            box->button(QMessageBox::Ok)->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            ++dialogs;
            dialog->reject();
        }
    });
    watcher.start();
    for (int round = 1; round <= 2; ++round) {
        manage->trigger();
        QCOMPARE(dialogs, round);
        // The word on the failed read is queued; the watcher answers it.
        settle(window.get());
    }
    watcher.stop();

    QCOMPARE(messages.size(), 1);
    const QString text = messages.constFirst();
    QVERIFY2(text.startsWith(QStringLiteral("Database Not Read\n")), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("integer overflow")), qPrintable(text));
}

QTEST_MAIN(TestDatabaseHealth)
#include "tst_databasehealth.moc"
