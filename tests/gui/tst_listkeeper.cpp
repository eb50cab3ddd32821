// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/listkeeper.h"
#include "core/list/shoppinglist.h"
#include "core/storage/databasemanager.h"
#include "core/text/itemname.h"
#include "gui/mainwindow/lbitemtreewidget.h"
#include "gui/mainwindow/lbtextbrowser.h"
#include "gui/mainwindow/mainwindow.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStatusBar>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Another program writing to the database file, as a repair tool or an older
// version of this one would.
bool execOnFile(const QString &path, const QString &statement, const QVariantList &values = {})
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "outside");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(statement);
            for (const QVariant &value : values)
                query.addBindValue(value);
            ok = query.exec();
            if (!ok)
                qWarning("%s", qPrintable(query.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outside"));
    return ok;
}

} // namespace

// The current list kept in the data directory: through restarts, crashes and
// a kept file that cannot be read.
class TestListKeeper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listSurvivesRestart_data();
    void listSurvivesRestart();
    void listSurvivesCrash();
    void burstOfChangesIsOneWrite();
    void brokenKeptFileIsMovedAside_data();
    void brokenKeptFileIsMovedAside();
    void listIdThatIsNoFileIsNoId();

    // A list that cannot be kept
    void nameWithLineBreakIsKeptAndSaved();
    void failedKeepIsToldOnceAndCloseAsks();

    // Names from a damaged or an older database
    void longNameIsShortenedOnThePage();
    void unreadableItemAddsNoLine();

    // What the manual page and the README tell the reader
    void documentsSayTheListIsKept();

private:
    std::unique_ptr<MainWindow> makeWindow();
    void addUnits(MainWindow *window, const QString &name, const char *button, int times);
    QString page(MainWindow *window) const;
    QString dataDirectory() const;
    QString keptPath() const;
    QByteArray readFile(const QString &path) const;

    std::unique_ptr<IsolatedEnvironment> env;
};

void TestListKeeper::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
}

void TestListKeeper::init()
{
    QDir(dataDirectory()).removeRecursively();
}

void TestListKeeper::cleanup()
{
    closeLeftoverModals();
    checkNoAnswerLeft();
}

// A named pipe where the list's id is kept would hang the start. The test
// holds both of its ends and fills the pipe, so that even a read that takes
// what a pipe holds returns.
void TestListKeeper::listIdThatIsNoFileIsNoId()
{
    QVERIFY(QDir().mkpath(dataDirectory()));
    ShoppingList list(nullptr);
    ListKeeper keeper(&list, keptPath());
    const QByteArray native = QFile::encodeName(keeper.listIdPath());
    QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    const int fd = ::open(native.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const QByteArray id = "pipeid" + QByteArray(1024 * 1024, ' ');
    const bool written = ::write(fd, id.constData(), size_t(id.size())) > 0;
    const QString read = written ? keeper.readListId() : QStringLiteral("(not written)");
    ::close(fd);
    QCOMPARE(read, QString());

    // A regular file there is read as before.
    QVERIFY(QFile::remove(keeper.listIdPath()));
    QString error;
    QVERIFY2(keeper.writeListId(QStringLiteral("abc123"), &error), qPrintable(error));
    QCOMPARE(keeper.readListId(), QStringLiteral("abc123"));
}

QString TestListKeeper::dataDirectory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString TestListKeeper::keptPath() const
{
    return ListKeeper::keptListPath(dataDirectory());
}

QByteArray TestListKeeper::readFile(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

std::unique_ptr<MainWindow> TestListKeeper::makeWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    return window;
}

void TestListKeeper::addUnits(MainWindow *window, const QString &name, const char *button,
                              int times)
{
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    tree->setCurrentItem(found.first());
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(window->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

QString TestListKeeper::page(MainWindow *window) const
{
    return window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"))->toPlainText();
}

// The lines the list file should hold: Pepsi first, then Apples with coupon,
// then plain Apples, so the order differs from both name and id order.
static const QByteArray builtList("3\n0\nPepsi\n1\n1\n1\nApples\n2\n1\n0\nApples\n3\n");

void TestListKeeper::listSurvivesRestart_data()
{
    QTest::addColumn<bool>("closeFirst");
    QTest::newRow("window closed") << true;
    QTest::newRow("window destroyed at once") << false;
}

void TestListKeeper::listSurvivesRestart()
{
    QFETCH(bool, closeFirst);

    QString shown;
    {
        auto window = makeWindow();
        addUnits(window.get(), QStringLiteral("Pepsi"), "btnAdd", 1);
        addUnits(window.get(), QStringLiteral("Apples"), "btnCouponAdd", 2);
        addUnits(window.get(), QStringLiteral("Apples"), "btnAdd", 3);
        shown = page(window.get());
        // Straight away, before any timer: what close and destruction write.
        if (closeFirst)
            QVERIFY(window->close());
    }
    QCOMPARE(readFile(keptPath()), builtList);

    auto window = makeWindow();
    QCOMPARE(page(window.get()), shown);
    // Nothing in the new window changed the list: the file is as it was.
    window.reset();
    QCOMPARE(readFile(keptPath()), builtList);
}

void TestListKeeper::listSurvivesCrash()
{
    auto window = makeWindow();
    auto *keeper = window->findChild<ListKeeper *>();
    QCOMPARE(keeper->writeDelay(), ListKeeper::WriteDelayMs);
    keeper->setWriteDelay(0);
    addUnits(window.get(), QStringLiteral("Pepsi"), "btnAdd", 1);
    addUnits(window.get(), QStringLiteral("Apples"), "btnCouponAdd", 2);
    addUnits(window.get(), QStringLiteral("Apples"), "btnAdd", 3);
    const QString shown = page(window.get());

    // Written by itself, with no close.
    QTRY_COMPARE(readFile(keptPath()), builtList);

    // A second window while the first has neither closed nor ended: all it
    // can go by is what was written.
    auto next = makeWindow();
    QCOMPARE(page(next.get()), shown);
}

void TestListKeeper::burstOfChangesIsOneWrite()
{
    QVERIFY(QDir().mkpath(dataDirectory()));
    DatabaseManager db(QDir(dataDirectory()).filePath(QStringLiteral("Larderbox.db")));
    db.createTables();
    ShoppingList list(&db);
    ListKeeper keeper(&list, keptPath());
    QCOMPARE(keeper.writeDelay(), ListKeeper::WriteDelayMs);
    // Longer than any test runs: nothing is written until the timer's time
    // is up, which writeInBackground() stands for, however loaded the machine.
    keeper.setWriteDelay(3600 * 1000);
    QSignalSpy written(&keeper, &ListKeeper::written);

    for (int i = 0; i < 20; ++i) {
        list.add(1, false, 1);
        keeper.listChanged();
    }
    // Nothing is written during the burst ...
    QCoreApplication::processEvents();
    QVERIFY(!QFile::exists(keptPath()));
    QVERIFY(keeper.isWritePending());
    // ... and a change that comes while the write waits rides along with it.
    list.add(3, true, 1);
    keeper.listChanged();
    keeper.writeInBackground();
    QTRY_VERIFY(!keeper.isWritePending());
    QCOMPARE(written.count(), 1);
    QCOMPARE(readFile(keptPath()), QByteArray("1\n0\nApples\n20\n3\n1\nPepsi\n1\n"));

    // The timer writes by itself once its time is up.
    keeper.setWriteDelay(10);
    list.add(1, false, 1);
    keeper.listChanged();
    QVERIFY(keeper.isWritePending());
    QTRY_COMPARE(written.count(), 2);
    QCOMPARE(readFile(keptPath()), QByteArray("1\n0\nApples\n21\n3\n1\nPepsi\n1\n"));
}

void TestListKeeper::brokenKeptFileIsMovedAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QByteArray binary;
    for (int i = 0; i < 512; ++i)
        binary.append(char(i * 37 % 256));
    QTest::newRow("binary") << binary;
    QTest::newRow("a note, not a list") << QByteArray("milk\neggs\nbread\n");
    QTest::newRow("cut short") << QByteArray("1\n0\nApples\n");
}

void TestListKeeper::brokenKeptFileIsMovedAside()
{
    QFETCH(QByteArray, content);

    QVERIFY(QDir().mkpath(dataDirectory()));
    {
        QFile file(keptPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Told once the window has started.
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    auto window = makeWindow();
    QTRY_COMPARE(PlainMessageBox::pendingAnswers(), 0);
    const PlainMessageBox::Answered box = takeOneBox();
    QCOMPARE(box.icon, QMessageBox::Warning);
    const QString text = box.text;

    // Moved aside, bytes unchanged, under a name that says why.
    const QStringList aside =
        QDir(dataDirectory()).entryList({QStringLiteral("*unreadable*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    const QString asidePath = QDir(dataDirectory()).filePath(aside.first());
    QCOMPARE(readFile(asidePath), content);
    QVERIFY(!QFile::exists(keptPath()));
    QVERIFY2(text.contains(QDir::toNativeSeparators(asidePath)), qPrintable(text));

    // An empty list, and the next change is kept in a new file.
    QVERIFY(!page(window.get()).contains(QStringLiteral("Apples")));
    addUnits(window.get(), QStringLiteral("Pepsi"), "btnAdd", 1);
    window.reset();
    QCOMPARE(readFile(keptPath()), QByteArray("3\n0\nPepsi\n1\n"));
    QCOMPARE(readFile(asidePath), content);
}

// A name holding a line break, from a database made before names were held
// to one line, no longer stops the list from being kept or saved: the file
// has a space in its place and loads again.
void TestListKeeper::nameWithLineBreakIsKeptAndSaved()
{
    makeWindow().reset(); // makes the sample database
    const QString databasePath = QDir(dataDirectory()).filePath(QStringLiteral("Larderbox.db"));
    QVERIFY(execOnFile(databasePath, QStringLiteral("UPDATE Item SET Name = ? WHERE Name = ?"),
                       {QStringLiteral("Oat milk\nfresh"), QStringLiteral("Apples")}));
    QVERIFY(execOnFile(databasePath, QStringLiteral("UPDATE Item SET Name = ? WHERE Name = ?"),
                       {QStringLiteral("Two\r\nlines\r"), QStringLiteral("Pepsi")}));
    const QByteArray kept("1\n0\nOat milk fresh\n1\n3\n1\nTwo lines \n1\n");

    // No box is expected; one that comes is counted and closed at once.
    DialogRefuser<QMessageBox> unexpected;
    {
        auto window = makeWindow();
        window->findChild<ListKeeper *>()->setWriteDelay(0);
        addUnits(window.get(), QStringLiteral("Oat milk\nfresh"), "btnAdd", 1);
        addUnits(window.get(), QStringLiteral("Two\r\nlines\r"), "btnCouponAdd", 1);
        QTRY_COMPARE(readFile(keptPath()), kept);

        const QString saved = QDir(env->path()).filePath(QStringLiteral("saved.txt"));
        FileDialog::setNextFileName(saved);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pushButtonSave")),
                          Qt::LeftButton);
        QCOMPARE(FileDialog::pendingFileNames(), 0);
        QCOMPARE(readFile(saved), kept);
        QVERIFY(window->close());
    }
    QCOMPARE(unexpected.count(), 0);
    QCOMPARE(PlainMessageBox::takeAnswered().size(), 0);

    auto window = makeWindow();
    const QString shown = page(window.get());
    QVERIFY2(shown.contains(QStringLiteral("Oat milk fresh(1)")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Two lines (1)")), qPrintable(shown));
}

// A kept file that cannot be written is told once, plainly, not at every
// change; and closing the window then asks before the changes are lost.
void TestListKeeper::failedKeepIsToldOnceAndCloseAsks()
{
    auto window = makeWindow();
    // A folder where the file should be: no user can replace it with a file.
    QFile::remove(keptPath());
    QVERIFY(QDir().mkpath(keptPath()));

    auto *keeper = window->findChild<ListKeeper *>();
    QVERIFY(keeper);
    keeper->setWriteDelay(0);
    QSignalSpy failed(keeper, &ListKeeper::writeFailed);
    // A box nobody expects is counted and closed at once.
    DialogRefuser<QMessageBox> unexpected;
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    addUnits(window.get(), QStringLiteral("Pepsi"), "btnAdd", 1);
    // Told from the event loop, right after the failure.
    QTRY_COMPARE(PlainMessageBox::pendingAnswers(), 0);
    const QString told = takeOneBox().text;
    QVERIFY2(told.contains(QDir::toNativeSeparators(keptPath())), qPrintable(told));
    // Later changes fail the same way, and are not told again.
    addUnits(window.get(), QStringLiteral("Apples"), "btnAdd", 2);
    QTRY_VERIFY(failed.count() >= 2);
    const int failures = int(failed.count());
    addUnits(window.get(), QStringLiteral("Apples"), "btnAdd", 1);
    QTRY_VERIFY(failed.count() > failures);
    // A message would be shown from the event loop right after the failure.
    QCoreApplication::processEvents();
    QCOMPARE(PlainMessageBox::takeAnswered().size(), 0);
    QCOMPARE(unexpected.count(), 0);
    QVERIFY2(window->statusBar()->currentMessage().contains(QDir::toNativeSeparators(keptPath())),
             qPrintable(window->statusBar()->currentMessage()));

    // Closing asks; Cancel keeps the window and its list.
    PlainMessageBox::setNextAnswer(QMessageBox::Cancel);
    QVERIFY(!window->close());
    const QString asked = takeOneBox().text;
    QVERIFY2(asked.contains(QDir::toNativeSeparators(keptPath())), qPrintable(asked));
    QVERIFY(window->isVisible());
    QVERIFY(page(window.get()).contains(QStringLiteral("Apples(3)")));

    // Once the file can be written again, the next change is kept and closing
    // asks nothing.
    QVERIFY(QDir(keptPath()).removeRecursively());
    addUnits(window.get(), QStringLiteral("Pepsi"), "btnAdd", 1);
    QVERIFY(window->close());
    QCOMPARE(PlainMessageBox::takeAnswered().size(), 0);
    QCOMPARE(unexpected.count(), 0);
    QCOMPARE(readFile(keptPath()), QByteArray("3\n0\nPepsi\n2\n1\n0\nApples\n3\n"));

    // Failing again: Discard closes without the last changes.
    window = makeWindow();
    // The change waits for the close, which is what asks.
    window->findChild<ListKeeper *>()->setWriteDelay(3600 * 1000);
    QFile::remove(keptPath());
    QVERIFY(QDir().mkpath(keptPath()));
    addUnits(window.get(), QStringLiteral("Pepsi"), "btnAdd", 1);
    PlainMessageBox::setNextAnswer(QMessageBox::Discard);
    QVERIFY(window->close());
    const PlainMessageBox::Answered discarded = takeOneBox();
    QVERIFY(discarded.buttons & QMessageBox::Discard);
    QCOMPARE(unexpected.count(), 0);
    window.reset();
    QVERIFY(QFileInfo(keptPath()).isDir());
}

// A name far longer than any that may enter now, from a database made
// before names were held to a length: the page shows it shortened and at
// once, and the list keeps it whole.
void TestListKeeper::longNameIsShortenedOnThePage()
{
    makeWindow().reset(); // makes the sample database
    const QString databasePath = QDir(dataDirectory()).filePath(QStringLiteral("Larderbox.db"));
    QString longName = QStringLiteral("Apples");
    while (longName.size() < 100000)
        longName += QStringLiteral(" fresh");
    QVERIFY(execOnFile(databasePath, QStringLiteral("UPDATE Item SET Name = ? WHERE Name = ?"),
                       {longName, QStringLiteral("Apples")}));

    auto window = makeWindow();
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    const auto found = tree->findItems(longName, Qt::MatchExactly | Qt::MatchRecursive, 0);
    QCOMPARE(found.size(), 1);
    tree->setCurrentItem(found.first());
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnAdd")), Qt::LeftButton);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));

    const QStringList lines = page(window.get()).split(u'\n');
    const auto line = std::find_if(lines.cbegin(), lines.cend(), [](const QString &text) {
        return text.startsWith(QStringLiteral("Apples fresh"));
    });
    QVERIFY2(line != lines.cend(), qPrintable(lines.join(u'|').left(400)));
    QCOMPARE(line->size(), ItemName::MaxLength + 3);
    QVERIFY2(line->endsWith(QStringLiteral("\u2026(1)")), qPrintable(line->right(20)));
    QVERIFY(longName.startsWith(line->left(ItemName::MaxLength - 1)));

    window.reset();
    QCOMPARE(readFile(keptPath()), "1\n0\n" + longName.toUtf8() + "\n1\n");
}

// The item table goes bad under the running window: the tree still offers
// the item, but Add puts no nameless line on the list or into the kept file,
// and says why.
void TestListKeeper::unreadableItemAddsNoLine()
{
    auto window = makeWindow();
    addUnits(window.get(), QStringLiteral("Pepsi"), "btnAdd", 1);
    const QString databasePath = QDir(dataDirectory()).filePath(QStringLiteral("Larderbox.db"));
    QVERIFY(execOnFile(databasePath, QStringLiteral("ALTER TABLE Item RENAME TO Item_damaged")));

    addUnits(window.get(), QStringLiteral("Apples"), "btnAdd", 1);
    addUnits(window.get(), QStringLiteral("Apples"), "btnCouponAdd", 1);
    const QString shown = page(window.get());
    QVERIFY2(shown.contains(QStringLiteral("Pepsi(1)")), qPrintable(shown));
    QVERIFY2(!shown.contains(QStringLiteral("\n(1)")), qPrintable(shown));
    QVERIFY2(!shown.contains(QStringLiteral("Apples")), qPrintable(shown));
    const QString status = window->statusBar()->currentMessage();
    QVERIFY2(status.contains(QStringLiteral("\"Apples\"")), qPrintable(status));

    window.reset();
    QCOMPARE(readFile(keptPath()), QByteArray("3\n0\nPepsi\n1\n"));
}

// The manual page, as man shows it, and the README say that the list is kept
// between runs, and in which file.
void TestListKeeper::documentsSayTheListIsKept()
{
    const QString source = QStringLiteral(LARDERBOX_SOURCE_DIR);
    const QString keptName = QFileInfo(ListKeeper::keptListPath(QStringLiteral("/x"))).fileName();
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty(),
             "groff is missing: script/bootstrap groff-base installs it");
    QProcess groff;
    groff.start(
        QStringLiteral("groff"),
        {"-man", "-Tutf8", "-P-cbou", QDir(source).filePath(QStringLiteral("doc/larderbox.1"))});
    QVERIFY(groff.waitForFinished(30000));
    QCOMPARE(groff.exitCode(), 0);
    // Lines joined and hyphenation undone, as the reader takes them in.
    QString manual = QString::fromUtf8(groff.readAllStandardOutput());
    manual.replace(QRegularExpression(QStringLiteral("\u2010\\s*\\n\\s*")), QString());
    manual = manual.simplified();

    QString readme =
        QString::fromUtf8(readFile(QDir(source).filePath(QStringLiteral("README.md"))));
    readme = readme.simplified();

    for (const QString &text : {manual, readme}) {
        QVERIFY2(text.contains(keptName), qPrintable(text.left(400)));
        QVERIFY2(text.contains(QStringLiteral("kept between runs")), qPrintable(text.left(400)));
        QVERIFY2(!text.contains(QStringLiteral("only in memory")), qPrintable(text.left(400)));
        QVERIFY2(!text.contains(QStringLiteral("not kept between runs")),
                 qPrintable(text.left(400)));
    }
    // The manual names the kept file where it lists the files.
    const qsizetype files = manual.indexOf(QStringLiteral("FILES"));
    const qsizetype environment = manual.indexOf(QStringLiteral("ENVIRONMENT"));
    const qsizetype kept = manual.indexOf(QStringLiteral("Larderbox/") + keptName);
    QVERIFY2(files >= 0 && files < kept && kept < environment, qPrintable(manual));
}

QTEST_MAIN(TestListKeeper)
#include "tst_listkeeper.moc"
