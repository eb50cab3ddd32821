// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The live page in headless Chromium (tests/browser/livepage_test.py), served
// by the window's own Send to Phone on loopback: a tick on the phone shows in
// the window; with the server stopped two more wait on the phone and arrive
// exactly once when it is back; the window's Undo reaches the phone, and so
// does a line added there; after New List the old page finds its list gone.

#include "browser/requirebrowser.h"
#include "core/list/listkeeper.h"
#include "core/phone/livepagescript.h"
#include "core/phone/phoneserver.h"
#include "core/storage/databasemanager.h"
#include "gui/list/linetickmenu.h"
#include "gui/mainwindow/lbtextbrowser.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/phone/sendtophone.h"
#include "gui/phone/sendtophonedialog.h"
#include "testsupport.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

namespace {

bool skipped = false;

} // namespace

class TestLivePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ticksComeHomeExactlyOnce();

private:
    QByteArray nextLine(QProcess &browser, int timeoutMs = 40000);
    static void answer(QProcess &browser, const QByteArray &word) { browser.write(word + '\n'); }
    static QString shownLine(MainWindow *window, const QString &line);
    static bool struckThrough(MainWindow *window, const QString &line);

    std::unique_ptr<IsolatedEnvironment> env;
};

void TestLivePage::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    // The page asks home and tries again at once, rather than every 2 and 3 s;
    // what it does in between is the same.
    LivePageScript::Timing timing;
    timing.pollMs = 50;
    timing.retryMs = 50;
    LivePageScript::setTiming(timing);
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QDir().mkpath(dataDir));
    DatabaseManager db(QDir(dataDir).filePath(QStringLiteral("Larderbox.db")));
    QVERIFY(db.createTables());
    QVERIFY(db.addStore(QStringLiteral("Corner")));
    QVERIFY(db.addCategory(QStringLiteral("Food")) > 0);
    // Items 1 to 4 on the list: on the page p1, p2, c3 (a coupon line) and
    // p4; item 5 is added later.
    for (const char *name :
         {"Milk", "Bread & \"butter\"", "Eggs", "<img src=x onerror=alert(1)>", "Tea"})
        QVERIFY(db.addItemToCategory(QString::fromUtf8(name), QStringLiteral("Food")) > 0);
    QFile kept(ListKeeper::keptListPath(dataDir));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("1\n0\nMilk\n1\n2\n0\nBread & \"butter\"\n1\n3\n1\nEggs\n1\n"
               "4\n0\n<img src=x onerror=alert(1)>\n1\n");
}

QByteArray TestLivePage::nextLine(QProcess &browser, int timeoutMs)
{
    // The server runs in this thread: wait with the event loop turning. A
    // line that does not come is told by the caller's comparison.
    (void)QTest::qWaitFor(
        [&browser] { return browser.canReadLine() || browser.state() == QProcess::NotRunning; },
        timeoutMs);
    return browser.readLine().trimmed();
}

QString TestLivePage::shownLine(MainWindow *window, const QString &line)
{
    const QTextCursor cursor =
        window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"))->document()->find(line);
    return cursor.isNull() ? QString() : cursor.block().text();
}

bool TestLivePage::struckThrough(MainWindow *window, const QString &line)
{
    QTextCursor cursor =
        window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"))->document()->find(line);
    if (cursor.isNull())
        return false;
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat().fontStrikeOut();
}

void TestLivePage::ticksComeHomeExactlyOnce()
{
    const QString python = QStringLiteral(LARDERBOX_BROWSER_PYTHON);
    if (python.isEmpty() || !QFile::exists(python)) {
        skipped = true;
        LARDERBOX_SKIP_WITHOUT_BROWSER("no python3 to drive Chromium");
    }
    MainWindow window;
    window.show();
    QTRY_VERIFY(!shownLine(&window, QStringLiteral("Milk(1)")).isEmpty());
    auto *feature = window.findChild<SendToPhone *>();
    auto *undo = window.findChild<QUndoStack *>();
    QVERIFY(feature && undo);

    // The user opens Send to Phone, which starts listening, and closes it.
    window.findChild<QAction *>(QStringLiteral("actionSend_to_Phone"))->trigger();
    QTRY_VERIFY(feature->dialog() && feature->dialog()->isVisible());
    feature->dialog()->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close)->click();
    QTRY_VERIFY(!feature->dialog()->isVisible());
    PhoneServer *server = feature->server();
    QVERIFY(server->isListening());
    QVERIFY(server->address().isLoopback());

    const QString shots = qEnvironmentVariableIsEmpty("LARDERBOX_SCREENSHOT_DIR")
                              ? QDir::tempPath()
                              : qEnvironmentVariable("LARDERBOX_SCREENSHOT_DIR");
    QProcess browser;
    browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    browser.start(python,
                  {QStringLiteral(LARDERBOX_LIVEPAGE_SCRIPT), server->pageUrl().toString(), shots});
    QVERIFY(browser.waitForStarted());

    const QByteArray said = nextLine(browser);
    if (said.startsWith("SKIP:")) {
        browser.waitForFinished();
        skipped = true;
        LARDERBOX_SKIP_WITHOUT_BROWSER(said.constData());
    }
    QCOMPARE(said, QByteArray("ticked-online"));
    // The tick shows in the window as it happened, as one undo step.
    QVERIFY(struckThrough(&window, QStringLiteral("Milk(1)")));
    QCOMPARE(undo->count(), 1);
    server->close();
    answer(browser, "stopped");

    QCOMPARE(nextLine(browser), QByteArray("ticked-offline"));
    QCOMPARE(undo->count(), 1);
    QVERIFY(!struckThrough(&window, QStringLiteral("Bread & \"butter\"(1)")));
    QVERIFY(feature->start());
    answer(browser, "started");

    QCOMPARE(nextLine(browser), QByteArray("home"));
    QVERIFY(struckThrough(&window, QStringLiteral("Bread & \"butter\"(1)")));
    QCOMPARE(shownLine(&window, QStringLiteral("Eggs(1)")),
             QStringLiteral("Eggs(1) (coupon) (not in the shop)"));
    // The ticks that waited came home in one post: one step.
    QCOMPARE(undo->count(), 2);
    QCOMPARE(undo->undoText(), QStringLiteral("Ticks from the phone"));
    answer(browser, "checked");

    QCOMPARE(nextLine(browser), QByteArray("resent"));
    // Sent twice, applied once.
    QCOMPARE(undo->count(), 2);
    QCOMPARE(feature->liveList()->appliedCount(), 3);
    // The window's own change goes to the phone: Eggs back to buy.
    window.findChild<LineTickMenu *>()->setTick(3, true, TickState::ToBuy);
    QCOMPARE(shownLine(&window, QStringLiteral("Eggs(1)")), QStringLiteral("Eggs(1) (coupon)"));
    answer(browser, "desktop-ticked");

    QCOMPARE(nextLine(browser), QByteArray("took-desktop"));
    // The user adds Tea in the window, as always.
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("treeWidgetItems"));
    const auto tea = tree->findItems(QStringLiteral("Tea"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(tea.size(), 1);
    tree->setCurrentItem(tea.first());
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnAdd")), Qt::LeftButton);
    QVERIFY(!shownLine(&window, QStringLiteral("Tea(1)")).isEmpty());
    answer(browser, "line-added");

    QCOMPARE(nextLine(browser), QByteArray("reloaded"));
    QCOMPARE(feature->liveList()->appliedCount(), 3);
    window.findChild<QAction *>(QStringLiteral("actionNew_List"))->trigger();
    answer(browser, "renewed");

    QCOMPARE(nextLine(browser), QByteArray("gone"));
    // The old page's tick changed nothing here.
    QCOMPARE(feature->liveList()->appliedCount(), 3);
    answer(browser, "done");
    QVERIFY(browser.waitForFinished(20000));
    QCOMPARE(browser.exitCode(), 0);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestLivePage test;
    const int failed = QTest::qExec(&test, argc, argv);
    // CTest reads 77 as skipped, with the reason above.
    return failed == 0 && skipped ? 77 : failed;
}

#include "tst_livepage.moc"
