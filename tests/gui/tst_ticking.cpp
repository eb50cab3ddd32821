// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Ticking lines off in the window, pasting a trip's result and finishing the
// trip, driven as a user drives them: the page's context menu, the keyboard,
// the clipboard and the menu actions found by their object names.
#include "core/list/listkeeper.h"
#include "core/storage/databasemanager.h"
#include "gui/mainwindow/lbtextbrowser.h"
#include "gui/mainwindow/mainwindow.h"
#include "testsupport.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QtTest>

#include <memory>

namespace {

// Polls for the line's context menu and hands it to `answer`; the flag turns
// true once `answer` has run, for QTRY_VERIFY.
std::shared_ptr<bool> answerTickMenu(std::function<void(QMenu *)> answer)
{
    auto done = std::make_shared<bool>(false);
    auto *timer = new QTimer;
    timer->setInterval(10);
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (deadline.hasExpired() || (menu && menu->objectName() == "lineTickMenu")) {
            timer->stop();
            timer->deleteLater();
            if (menu) {
                answer(menu);
                *done = true;
            }
        }
    });
    timer->start();
    return done;
}

} // namespace

class TestTicking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tickFromTheContextMenu_data();
    void tickFromTheContextMenu();
    void tickFromTheKeyboard();
    void clickStillTakesOneOff();
    void ticksAreKeptAcrossRestarts();
    void pasteShoppingResult();
    void pasteWithoutResult();
    void finishTrip();
    void exportShoppingPage();

private:
    QString dataDirectory() const;
    void writeKeptList(const QByteArray &bytes);
    QByteArray keptList(MainWindow *window);
    LBTextBrowser *page(MainWindow *window);
    QAction *action(MainWindow *window, const char *name);
    QPoint linePosition(MainWindow *window, const QString &line);
    // A right click on the line, delivered through the window as the
    // platform delivers it, which makes the context menu event.
    void rightClickLine(MainWindow *window, const QString &line);
    // The page's text of the line that shows `line`, with its marks.
    QString shownLine(MainWindow *window, const QString &line);
    bool struckThrough(MainWindow *window, const QString &line);

    std::unique_ptr<IsolatedEnvironment> env;
};

void TestTicking::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
}

void TestTicking::init()
{
    QDir(dataDirectory()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDirectory()));
    DatabaseManager db(QDir(dataDirectory()).filePath(QStringLiteral("Larderbox.db")));
    QVERIFY(db.createTables());
    QVERIFY(db.addStore(QStringLiteral("Corner")));
    QVERIFY(db.addAisle(QStringLiteral("Corner"), QStringLiteral("Dairy")));
    // Items 1 to 4.
    QVERIFY(db.addCategory(QStringLiteral("Food")) > 0);
    for (const char *name : {"Milk", "Eggs", "Tea", "<b>Jam</b>"})
        QVERIFY(db.addItemToCategory(QLatin1String(name), QStringLiteral("Food")) > 0);
    QVERIFY(db.setItemAisle(QStringLiteral("Corner"), 1, db.getAisleIds("Corner").value(0)));
    // Milk ×2, Eggs ×1 with a coupon, Tea ×3, <b>Jam</b> ×1.
    writeKeptList("1\n0\nMilk\n2\n2\n1\nEggs\n1\n3\n0\nTea\n3\n4\n0\n<b>Jam</b>\n1\n");
}

void TestTicking::cleanup()
{
    closeLeftoverModals();
}

QString TestTicking::dataDirectory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void TestTicking::writeKeptList(const QByteArray &bytes)
{
    QFile file(ListKeeper::keptListPath(dataDirectory()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestTicking::keptList(MainWindow *window)
{
    auto *keeper = window->findChild<ListKeeper *>();
    if (!keeper || !keeper->flush())
        return "(not kept)";
    QFile file(ListKeeper::keptListPath(dataDirectory()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

LBTextBrowser *TestTicking::page(MainWindow *window)
{
    return window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));
}

QAction *TestTicking::action(MainWindow *window, const char *name)
{
    auto *found = window->findChild<QAction *>(QLatin1String(name));
    if (!found)
        qWarning("no action %s", name);
    return found;
}

QPoint TestTicking::linePosition(MainWindow *window, const QString &line)
{
    LBTextBrowser *browser = page(window);
    QTextCursor cursor = browser->document()->find(line);
    if (cursor.isNull())
        return {};
    cursor.setPosition(cursor.selectionStart() + 1);
    return browser->cursorRect(cursor).center();
}

void TestTicking::rightClickLine(MainWindow *window, const QString &line)
{
    QWidget *viewport = page(window)->viewport();
    const QPoint pos = linePosition(window, line);
    QVERIFY2(!pos.isNull(), qPrintable(line));
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, viewport->mapTo(window, pos));
}

QString TestTicking::shownLine(MainWindow *window, const QString &line)
{
    const QTextCursor cursor = page(window)->document()->find(line);
    return cursor.isNull() ? QString() : cursor.block().text();
}

bool TestTicking::struckThrough(MainWindow *window, const QString &line)
{
    QTextCursor cursor = page(window)->document()->find(line);
    if (cursor.isNull())
        return false;
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat().fontStrikeOut();
}

void TestTicking::tickFromTheContextMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("struck");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("bought") << int(Qt::Key_B) << "Milk(2)" << true << "Undo Tick Milk as Bought";
    QTest::newRow("not in the shop") << int(Qt::Key_N) << "Milk(2) (not in the shop)" << false
                                     << "Undo Mark Milk Not in the Shop";
}

void TestTicking::tickFromTheContextMenu()
{
    QFETCH(int, key);
    auto window = std::make_unique<MainWindow>();
    window->show();
    QTRY_VERIFY(!shownLine(window.get(), "Milk(2)").isEmpty());
    const QByteArray before = keptList(window.get());

    bool wasChecked = true;
    auto answered = answerTickMenu([&](QMenu *menu) {
        wasChecked = menu->findChild<QAction *>("actionTickToBuy")->isChecked();
        QTest::keyClick(menu, Qt::Key(key));
    });
    rightClickLine(window.get(), "Milk(2)");
    QTRY_VERIFY(*answered);
    QVERIFY2(wasChecked, "a line starts still to buy");

    QTEST(shownLine(window.get(), "Milk(2)"), "shown");
    QTEST(struckThrough(window.get(), "Milk(2)"), "struck");
    // The right click took nothing off.
    QCOMPARE(shownLine(window.get(), "Tea(3)"), QStringLiteral("Tea(3)"));
    QTEST(action(window.get(), "actionUndo")->text(), "undoText");
    QVERIFY(keptList(window.get()) != before);

    // One step: one undo gives back the list as it was.
    action(window.get(), "actionUndo")->trigger();
    QCOMPARE(shownLine(window.get(), "Milk(2)"), QStringLiteral("Milk(2)"));
    QVERIFY(!struckThrough(window.get(), "Milk(2)"));
    QCOMPARE(keptList(window.get()), before);
}

void TestTicking::tickFromTheKeyboard()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    LBTextBrowser *browser = page(window.get());
    browser->setFocus();
    // Tab reaches the first line of the page: Milk, in the store's aisle.
    QTest::keyClick(browser, Qt::Key_Tab);
    QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("Milk(2)"));

    auto answered = answerTickMenu([](QMenu *menu) { QTest::keyClick(menu, Qt::Key_B); });
    QTest::keyClick(browser, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(*answered);
    QVERIFY(struckThrough(window.get(), "Milk(2)"));

    // The Menu key opens the same menu; "Still to Buy" takes the tick back.
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Backtab);
    answered = answerTickMenu([](QMenu *menu) {
        QVERIFY(menu->findChild<QAction *>("actionTickBought")->isChecked());
        QTest::keyClick(menu, Qt::Key_S);
    });
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(),
                              browser->mapToGlobal(QPoint()));
    QApplication::sendEvent(browser, &menuKey);
    QTRY_VERIFY(*answered);
    QVERIFY(!struckThrough(window.get(), "Milk(2)"));
}

void TestTicking::clickStillTakesOneOff()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    auto answered = answerTickMenu([](QMenu *menu) { QTest::keyClick(menu, Qt::Key_B); });
    rightClickLine(window.get(), "Milk(2)");
    QTRY_VERIFY(*answered);
    QTest::mouseClick(page(window.get())->viewport(), Qt::LeftButton, {},
                      linePosition(window.get(), "Milk(2)"));
    // One taken off, and what is left is still ticked.
    QCOMPARE(shownLine(window.get(), "Milk(1)"), QStringLiteral("Milk(1)"));
    QVERIFY(struckThrough(window.get(), "Milk(1)"));
}

void TestTicking::ticksAreKeptAcrossRestarts()
{
    {
        auto window = std::make_unique<MainWindow>();
        window->show();
        auto answered = answerTickMenu([](QMenu *menu) { QTest::keyClick(menu, Qt::Key_N); });
        rightClickLine(window.get(), "Tea(3)");
        QTRY_VERIFY(*answered);
        answered = answerTickMenu([](QMenu *menu) { QTest::keyClick(menu, Qt::Key_B); });
        rightClickLine(window.get(), "Eggs(1)");
        QTRY_VERIFY(*answered);
        window->close();
    }
    auto window = std::make_unique<MainWindow>();
    window->show();
    QCOMPARE(shownLine(window.get(), "Tea(3)"), QStringLiteral("Tea(3) (not in the shop)"));
    QVERIFY(struckThrough(window.get(), "Eggs(1)"));
    QVERIFY(!struckThrough(window.get(), "Milk(2)"));
}

void TestTicking::pasteShoppingResult()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    const QByteArray before = keptList(window.get());
    QGuiApplication::clipboard()->setText(QStringLiteral(
        "# Grocery list for Corner on Thu Mar 5, 2026\n\n## Dairy\n- [x] Milk \u00d72\n\n"
        "## Unassigned\n- [x] Eggs \u00d71 (coupon)\n- [-] Tea \u00d73 (not in the shop)\n"
        "- [x] \\<b\\>Jam\\</b\\> \u00d71\n- [x] Bread \u00d71\n- [x] Eggs \u00d71\n"));
    QString message;
    auto shown = answerModal<QMessageBox>([&](QMessageBox *box) {
        message = box->text();
        box->accept();
    });
    action(window.get(), "actionPaste_Shopping_Result")->trigger();
    QTRY_VERIFY(*shown);
    // Bread is not on the list and Eggs without a coupon is another line:
    // both are listed, neither guessed.
    QCOMPARE(message, QStringLiteral("2 lines of the result match no line of the list, or more "
                                     "than one, and were left as they are:\n"
                                     "- [x] Bread \u00d71\n- [x] Eggs \u00d71"));
    QVERIFY(struckThrough(window.get(), "Milk(2)"));
    QVERIFY(struckThrough(window.get(), "Eggs(1)"));
    QVERIFY(struckThrough(window.get(), "<b>Jam</b>(1)"));
    QCOMPARE(shownLine(window.get(), "Tea(3)"), QStringLiteral("Tea(3) (not in the shop)"));
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("4 lines of the result matched the list."));

    // All of it is one step.
    QCOMPARE(action(window.get(), "actionUndo")->text(),
             QStringLiteral("Undo Paste Shopping Result"));
    action(window.get(), "actionUndo")->trigger();
    QCOMPARE(keptList(window.get()), before);
}

void TestTicking::pasteWithoutResult()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    const QByteArray before = keptList(window.get());
    QGuiApplication::clipboard()->setText(QStringLiteral("Milk, eggs and tea, please."));
    QString message;
    auto shown = answerModal<QMessageBox>([&](QMessageBox *box) {
        message = box->text();
        box->accept();
    });
    action(window.get(), "actionPaste_Shopping_Result")->trigger();
    QTRY_VERIFY(*shown);
    QVERIFY2(message.startsWith(QStringLiteral("The clipboard holds no shopping result.")),
             qPrintable(message));
    QCOMPARE(keptList(window.get()), before);
    QVERIFY(!action(window.get(), "actionUndo")->isEnabled());
}

void TestTicking::finishTrip()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    QGuiApplication::clipboard()->setText(QStringLiteral(
        "- [x] Milk \u00d72\n- [x] Eggs \u00d71 (coupon)\n- [-] Tea \u00d73 (not in the shop)\n"));
    action(window.get(), "actionPaste_Shopping_Result")->trigger();
    const QByteArray ticked = keptList(window.get());

    action(window.get(), "actionFinish_Trip")->trigger();
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("2 bought, 2 carried over"));
    // Tea, which the shop did not have, and Jam, not yet bought, stay for the
    // next trip, ticks cleared.
    QCOMPARE(keptList(window.get()), QByteArray("3\n0\nTea\n3\n4\n0\n<b>Jam</b>\n1\n"));
    QCOMPARE(shownLine(window.get(), "Tea(3)"), QStringLiteral("Tea(3)"));
    QVERIFY(page(window.get())->document()->find("Milk").isNull());

    QCOMPARE(action(window.get(), "actionUndo")->text(), QStringLiteral("Undo Finish Trip"));
    action(window.get(), "actionUndo")->trigger();
    QCOMPARE(keptList(window.get()), ticked);
}

void TestTicking::exportShoppingPage()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    auto answered = answerTickMenu([](QMenu *menu) { QTest::keyClick(menu, Qt::Key_B); });
    rightClickLine(window.get(), "Tea(3)");
    QTRY_VERIFY(*answered);

    const QString path = QDir(env->path()).filePath(QStringLiteral("trip.html"));
    auto chosen = answerModal<QFileDialog>([&](QFileDialog *dialog) { chooseFile(dialog, path); });
    QAction *exportPage = action(window.get(), "actionExport_Shopping_Page");
    QVERIFY(exportPage->isVisible());
    exportPage->trigger();
    QTRY_VERIFY(*chosen);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains(QStringLiteral("<h1>Corner</h1>")));
    QVERIFY(html.contains(QStringLiteral("<h2>Dairy</h2>")));
    QVERIFY(html.contains(QStringLiteral("data-key=\"p3\" data-state=\"bought\"")));
    QVERIFY(html.contains(QStringLiteral("&lt;b&gt;Jam&lt;/b&gt;")));
    QVERIFY(!html.contains(QStringLiteral("<b>Jam")));
    QVERIFY(window->statusBar()->currentMessage().startsWith(
        QStringLiteral("The shopping page is saved in")));
}

QTEST_MAIN(TestTicking)
#include "tst_ticking.moc"
