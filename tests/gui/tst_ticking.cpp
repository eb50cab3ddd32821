// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Ticking lines off in the window, pasting a trip's result and finishing the
// trip, driven as a user drives them: the page's context menu, the keyboard,
// the clipboard and the menu actions found by their object names.
#include "core/list/listkeeper.h"
#include "core/list/listpage.h"
#include "core/list/shoppinglist.h"
#include "core/phone/livelist.h"
#include "core/phone/phoneserver.h"
#include "core/storage/databasemanager.h"
#include "gui/list/listhistory.h"
#include "gui/list/shoppingtripactions.h"
#include "gui/mainwindow/lbtextbrowser.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/phone/sendtophone.h"
#include "phone/phoneclient.h"
#include "testsupport.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QTreeWidget>
#include <QUndoStack>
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
    void pasteAsksWhenTheResultIsOfAnotherTrip_data();
    void pasteAsksWhenTheResultIsOfAnotherTrip();
    void pasteTakesTheDayOfThePage_data();
    void pasteTakesTheDayOfThePage();
    void pastedLongLineIsShownShort();
    void finishTrip();
    void exportShoppingPage();
    void onlyALineLinkTakesALineOff();

    // Ticks from the phone
    void phonePostIsOneStepKeptBeforeItIsAnswered();
    void phoneResendAfterAFailedKeepAppliesNothingAgain();
    void finishedTripIsANewListForThePhone();
    void phoneListIdSurvivesRestart();
    void manyPostsNeverLockTheListOut();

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
    // The kept file as it is on disk now, without waiting for anything.
    QByteArray keptOnDisk() const;
    // Posts ticks {line key, state} to the window's live list over loopback,
    // with fresh ids; returns the answer's JSON.
    QJsonObject post(MainWindow *window, const QString &listId,
                     const QList<std::pair<QString, QString>> &ticks, int *status);

    std::unique_ptr<IsolatedEnvironment> env;
};

void TestTicking::initTestCase()
{
    // Send to Phone listens only on loopback here.
    qputenv("LARDERBOX_SEND_ADDRESS", "127.0.0.1");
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
    checkNoAnswerLeft();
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

QByteArray TestTicking::keptOnDisk() const
{
    QFile file(ListKeeper::keptListPath(dataDirectory()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QJsonObject TestTicking::post(MainWindow *window, const QString &listId,
                              const QList<std::pair<QString, QString>> &ticks, int *status)
{
    static int nextId = 0;
    auto *phone = window->findChild<SendToPhone *>();
    const QUrl url = phone->server()->pageUrl();
    const quint16 port = url.port();
    QJsonArray array;
    for (const auto &[line, state] : ticks) {
        array.append(QJsonObject{{"id", QStringLiteral("tick%1").arg(++nextId, 8, 10, QChar(u'0'))},
                                 {"line", line},
                                 {"state", state}});
    }
    const QByteArray body = QJsonDocument(QJsonObject{{"list", listId}, {"ticks", array}})
                                .toJson(QJsonDocument::Compact);
    const RawReply reply =
        exchange(port, rawRequest("POST", url.path().toLatin1() + "ticks", port,
                                  {"Origin: http://127.0.0.1:" + QByteArray::number(port)}, body));
    *status = reply.status;
    return QJsonDocument::fromJson(reply.body()).object();
}

void TestTicking::tickFromTheContextMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("struck");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("bought") << int(Qt::Key_B) << "Milk(2)" << true << "&Undo Tick Milk as Bought";
    QTest::newRow("not in the shop") << int(Qt::Key_N) << "Milk(2) (not in the shop)" << false
                                     << "&Undo Mark Milk Not in the Shop";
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
    QGuiApplication::clipboard()->setText(
        "# " + ListPage::heading(QStringLiteral("Corner"), QDate::currentDate()) +
        QStringLiteral(
            "\n\n## Dairy\n- [x] Milk \u00d72\n\n"
            "## Unassigned\n- [x] Eggs \u00d71 (coupon)\n- [-] Tea \u00d73 (not in the shop)\n"
            "- [x] \\<b\\>Jam\\</b\\> \u00d71\n- [x] Bread \u00d71\n- [x] Eggs \u00d71\n"));
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    action(window.get(), "actionPaste_Shopping_Result")->trigger();
    const QString message = takeOneBox().text;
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
             QStringLiteral("&Undo Paste Shopping Result"));
    action(window.get(), "actionUndo")->trigger();
    QCOMPARE(keptList(window.get()), before);
}

void TestTicking::pasteWithoutResult()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    const QByteArray before = keptList(window.get());
    QGuiApplication::clipboard()->setText(QStringLiteral("Milk, eggs and tea, please."));
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    action(window.get(), "actionPaste_Shopping_Result")->trigger();
    const QString message = takeOneBox().text;
    QVERIFY2(message.startsWith(QStringLiteral("The clipboard holds no shopping result.")),
             qPrintable(message));
    QCOMPARE(keptList(window.get()), before);
    QVERIFY(!action(window.get(), "actionUndo")->isEnabled());
}

void TestTicking::pasteAsksWhenTheResultIsOfAnotherTrip_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("applied");
    QTest::newRow("this trip") << "Corner" << 0 << int(QMessageBox::No) << false << true;
    QTest::newRow("last week, no") << "Corner" << 7 << int(QMessageBox::No) << true << false;
    QTest::newRow("last week, yes") << "Corner" << 7 << int(QMessageBox::Yes) << true << true;
    QTest::newRow("another store") << "Market" << 0 << int(QMessageBox::No) << true << false;
}

void TestTicking::pasteAsksWhenTheResultIsOfAnotherTrip()
{
    QFETCH(QString, store);
    QFETCH(int, daysAgo);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    auto window = std::make_unique<MainWindow>();
    window->show();
    const QByteArray before = keptList(window.get());
    const QDate day = QDate::currentDate().addDays(-daysAgo);
    QGuiApplication::clipboard()->setText("# " + ListPage::heading(store, day) +
                                          QStringLiteral("\n\n- [x] Milk \u00d72\n"));
    // A box that is not expected is counted and closed at once.
    DialogRefuser<QMessageBox> unexpected;
    if (asked)
        PlainMessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
    action(window.get(), "actionPaste_Shopping_Result")->trigger();
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    QCOMPARE(unexpected.count(), 0);
    QCOMPARE(boxes.size(), asked ? 1 : 0);
    const QString question = boxes.isEmpty() ? QString() : boxes.first().text;
    if (asked) {
        // Both trips named, so the user can tell which is which.
        const QString here = ListPage::heading(QStringLiteral("Corner"), QDate::currentDate());
        const QString there = ListPage::heading(store, day);
        const QString hereDay = here.mid(here.lastIndexOf(QLatin1String(" on ")) + 4);
        const QString thereDay = there.mid(there.lastIndexOf(QLatin1String(" on ")) + 4);
        QVERIFY2(question.contains("\"" + store + "\" on " + thereDay), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("\"Corner\" on ") + hereDay),
                 qPrintable(question));
    }
    QFETCH(bool, applied);
    QCOMPARE(struckThrough(window.get(), "Milk(2)"), applied);
    QCOMPARE(keptList(window.get()) != before, applied);
}

void TestTicking::pasteTakesTheDayOfThePage_data()
{
    // Days far from today's, so the clock cannot stand in for the page.
    QTest::addColumn<QDate>("pageDay");
    QTest::addColumn<QDate>("resultDay");
    QTest::addColumn<bool>("asked");
    QTest::newRow("the evening's trip, pasted after midnight")
        << QDate(2026, 12, 31) << QDate(2026, 12, 31) << false;
    QTest::newRow("a result of the next day") << QDate(2026, 12, 31) << QDate(2027, 1, 1) << true;
    QTest::newRow("a result of the day before") << QDate(2027, 1, 1) << QDate(2026, 12, 31) << true;
}

// The trip's day is the one its page shows, not the clock's: a list shown
// before midnight takes its result after it without a question, and its
// shopping page carries that day too.
void TestTicking::pasteTakesTheDayOfThePage()
{
    QFETCH(QDate, pageDay);
    QFETCH(QDate, resultDay);
    QFETCH(bool, asked);
    DatabaseManager db(QDir(dataDirectory()).filePath(QStringLiteral("Larderbox.db")));
    ShoppingList list(&db);
    list.storeName = QStringLiteral("Corner");
    list.setEntries({ListEntry{QStringLiteral("Milk"), 1, false, 2}});
    QMainWindow window;
    auto *exportPage = new QAction(&window);
    auto *paste = new QAction(&window);
    auto *finish = new QAction(&window);
    auto *newList = new QAction(&window);
    auto *undo = new QAction(&window);
    auto *redo = new QAction(&window);
    ListHistory history(&window, newList, undo, redo, &list);
    const GroupedList shown = list.grouped(pageDay);
    ShoppingTripActions trip(&window, exportPage, paste, finish, &list, &history, &db,
                             [&shown] { return shown; });

    // The page as it is written for the phone is of the page's day.
    const QString path = QDir(env->path()).filePath(QStringLiteral("night.html"));
    FileDialog::setNextFileName(path);
    exportPage->trigger();
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll())
                .contains(ListPage::heading(QStringLiteral("Corner"), pageDay)));

    DialogRefuser<QMessageBox> unexpected;
    if (asked)
        PlainMessageBox::setNextAnswer(QMessageBox::No);
    QGuiApplication::clipboard()->setText("# " + ListPage::heading("Corner", resultDay) +
                                          QStringLiteral("\n\n- [x] Milk \u00d72\n"));
    paste->trigger();
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    QCOMPARE(unexpected.count(), 0);
    QCOMPARE(boxes.size(), asked ? 1 : 0);
    if (asked) {
        const QString here = ListPage::heading(QStringLiteral("Corner"), pageDay);
        const QString hereDay = here.mid(here.lastIndexOf(QLatin1String(" on ")) + 4);
        QVERIFY2(boxes.first().text.contains(QStringLiteral("\"Corner\" on ") + hereDay),
                 qPrintable(boxes.first().text));
    }
    QCOMPARE(list.entries().constFirst().tick, asked ? TickState::ToBuy : TickState::Bought);
}

// A pasted line of megabytes is shown cut short, so the message comes up at
// once and fits the screen.
void TestTicking::pastedLongLineIsShownShort()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    const QString name(200000, u'a');
    QGuiApplication::clipboard()->setText("- [x] " + name + "\n- [x] Bread\n");
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    action(window.get(), "actionPaste_Shopping_Result")->trigger();
    const QString message = takeOneBox().text;
    QVERIFY2(message.size() < 1000, qPrintable(QString::number(message.size())));
    QVERIFY2(message.contains(QStringLiteral("- [x] aaaa")), qPrintable(message));
    QVERIFY2(message.contains(QChar(0x2026)), qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("\n- [x] Bread")), qPrintable(message));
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

    QCOMPARE(action(window.get(), "actionUndo")->text(), QStringLiteral("&Undo Finish Trip"));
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
    FileDialog::setNextFileName(path);
    QAction *exportPage = action(window.get(), "actionExport_Shopping_Page");
    QVERIFY(exportPage->isVisible());
    exportPage->trigger();
    QCOMPARE(FileDialog::pendingFileNames(), 0);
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

// Only a line's own link takes one off: any other link on the page, however
// it came there, changes nothing.
void TestTicking::onlyALineLinkTakesALineOff()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    const QByteArray before = keptList(window.get());
    for (const char *href : {"maybe:2", "yes:+2", "yes:2x", "no:", "yes: 2"})
        emit page(window.get())->anchorClicked(QUrl(QLatin1String(href)));
    QCOMPARE(keptList(window.get()), before);
    QVERIFY(!action(window.get(), "actionUndo")->isEnabled());
    QVERIFY(!shownLine(window.get(), "Eggs(1)").isEmpty());
    emit page(window.get())->anchorClicked(QUrl(QStringLiteral("yes:2")));
    QVERIFY(page(window.get())->document()->find("Eggs").isNull());
}

// 200 ticks that waited on the phone come home as one step and one redraw,
// and the answer leaves only once the kept list holds them.
void TestTicking::phonePostIsOneStepKeptBeforeItIsAnswered()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    QTRY_VERIFY(!shownLine(window.get(), "Milk(2)").isEmpty());
    auto *phone = window->findChild<SendToPhone *>();
    QVERIFY(phone->start());
    // Were it left to the timer, the kept list would not be written today.
    window->findChild<ListKeeper *>()->setWriteDelay(24 * 3600 * 1000);
    const QByteArray before = keptOnDisk();
    auto *history = window->findChild<ListHistory *>();
    QSignalSpy changed(history, &ListHistory::changed);

    // Tapped back and forth in the shop; the last tick of a line counts.
    QList<std::pair<QString, QString>> ticks;
    for (int i = 0; i < 98; ++i)
        ticks.append(
            {QStringLiteral("p1"), i % 2 ? QStringLiteral("bought") : QStringLiteral("open")});
    for (int i = 0; i < 99; ++i)
        ticks.append(
            {QStringLiteral("c2"), i % 2 ? QStringLiteral("open") : QStringLiteral("bought")});
    ticks.append({QStringLiteral("p3"), QStringLiteral("missing")});
    ticks.append({QStringLiteral("p4"), QStringLiteral("open")});
    ticks.append({QStringLiteral("p9"), QStringLiteral("bought")}); // not on the list
    QCOMPARE(ticks.size(), LiveList::MaxTicksPerPost);
    int status = 0;
    const QJsonObject answer = post(window.get(), phone->liveList()->listId(), ticks, &status);
    QCOMPARE(status, 200);
    QCOMPARE(answer.value("accepted").toArray().size(), ticks.size());

    QCOMPARE(changed.count(), 1);
    QCOMPARE(window->findChild<QUndoStack *>()->count(), 1);
    QCOMPARE(action(window.get(), "actionUndo")->text(),
             QStringLiteral("&Undo Ticks from the phone"));
    QVERIFY(struckThrough(window.get(), "Milk(2)"));
    QVERIFY(struckThrough(window.get(), "Eggs(1)"));
    QCOMPARE(shownLine(window.get(), "Tea(3)"), QStringLiteral("Tea(3) (not in the shop)"));
    // On disk as the answer left, with no flush of the test's own.
    QCOMPARE(keptOnDisk(), QByteArray("1\n0 bought\nMilk\n2\n2\n1 bought\nEggs\n1\n"
                                      "3\n0 missing\nTea\n3\n4\n0\n<b>Jam</b>\n1\n"));

    action(window.get(), "actionUndo")->trigger();
    QVERIFY(!struckThrough(window.get(), "Milk(2)"));
    QCOMPARE(keptList(window.get()), before);
}

// A post whose ticks could not be kept is not acknowledged, so the phone sends
// it again; by then they are in the list (and the user may have undone them),
// so the resend applies nothing and is acknowledged once the list is kept.
void TestTicking::phoneResendAfterAFailedKeepAppliesNothingAgain()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    QTRY_VERIFY(!shownLine(window.get(), "Milk(2)").isEmpty());
    auto *phone = window->findChild<SendToPhone *>();
    QVERIFY(phone->start());
    window->findChild<ListKeeper *>()->setWriteDelay(24 * 3600 * 1000);
    const QByteArray before = keptOnDisk();
    // A folder where the kept file should be: the keep fails.
    const QString keptPath = ListKeeper::keptListPath(dataDirectory());
    QVERIFY(QFile::remove(keptPath));
    QVERIFY(QDir().mkpath(keptPath));

    const QUrl url = phone->server()->pageUrl();
    const quint16 port = url.port();
    const QByteArray body = "{\"list\":\"" + phone->liveList()->listId().toLatin1() +
                            "\",\"ticks\":[{\"id\":\"resend0001\",\"line\":\"p1\","
                            "\"state\":\"bought\"},{\"id\":\"resend0002\",\"line\":"
                            "\"p3\",\"state\":\"missing\"}]}";
    auto send = [&] {
        const RawReply reply = exchange(
            port, rawRequest("POST", url.path().toLatin1() + "ticks", port,
                             {"Origin: http://127.0.0.1:" + QByteArray::number(port)}, body));
        return std::make_pair(reply.status, QJsonDocument::fromJson(reply.body()).object());
    };
    const QJsonArray both{QStringLiteral("resend0001"), QStringLiteral("resend0002")};

    // The user is told of the failed keep, once.
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    auto [status, answer] = send();
    QCOMPARE(status, 200);
    QCOMPARE(answer.value("accepted").toArray(), QJsonArray());
    QVERIFY(struckThrough(window.get(), "Milk(2)"));
    QCOMPARE(phone->liveList()->appliedCount(), 2);
    QTRY_COMPARE(PlainMessageBox::pendingAnswers(), 0);
    QVERIFY(takeOneBox().text.contains(QDir::toNativeSeparators(keptPath)));

    // The user takes the phone's ticks back while the phone waits to resend.
    auto *stack = window->findChild<QUndoStack *>();
    QCOMPARE(stack->count(), 1);
    action(window.get(), "actionUndo")->trigger();
    QVERIFY(!struckThrough(window.get(), "Milk(2)"));

    // Still not kept: the resend applies nothing and is not acknowledged.
    std::tie(status, answer) = send();
    QCOMPARE(status, 200);
    QCOMPARE(answer.value("accepted").toArray(), QJsonArray());
    // Once the list can be kept, the resend is acknowledged; nothing is applied.
    QVERIFY(QDir(keptPath).removeRecursively());
    std::tie(status, answer) = send();
    QCOMPARE(status, 200);
    QCOMPARE(answer.value("accepted").toArray(), both);
    QCOMPARE(phone->liveList()->appliedCount(), 2);
    QVERIFY(!struckThrough(window.get(), "Milk(2)"));
    QCOMPARE(shownLine(window.get(), "Tea(3)"), QStringLiteral("Tea(3)"));
    // One step in all, undone; the kept list is the list as it stands.
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->index(), 0);
    QCOMPARE(keptOnDisk(), before);
}

// A tick still waiting on the phone after Finish Trip belongs to the
// finished trip: it never lands on the next trip's line.
void TestTicking::finishedTripIsANewListForThePhone()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    auto *phone = window->findChild<SendToPhone *>();
    QVERIFY(phone->start());
    const QString oldList = phone->liveList()->listId();
    const QUrl oldUrl = phone->server()->pageUrl();
    // Milk bought on the phone, for the trip to take off.
    int bought = 0;
    post(window.get(), oldList, {{QStringLiteral("p1"), QStringLiteral("bought")}}, &bought);
    QCOMPARE(bought, 200);

    action(window.get(), "actionFinish_Trip")->trigger();
    QVERIFY(!phone->server()->isListening());
    QVERIFY(phone->liveList()->listId() != oldList);
    QVERIFY(phone->start());
    const QUrl url = phone->server()->pageUrl();
    QVERIFY(url.path() != oldUrl.path());
    const quint16 port = url.port();
    // The old page's address is a stranger's now ...
    QCOMPARE(exchange(port, rawRequest("GET", oldUrl.path().toLatin1() + "state", port)).status,
             404);
    // ... and a tick of the old list, however it arrives, is acknowledged and
    // changes nothing.
    const QByteArray kept = keptList(window.get());
    int status = 0;
    const QJsonObject answer =
        post(window.get(), oldList, {{QStringLiteral("p3"), QStringLiteral("bought")}}, &status);
    QCOMPARE(status, 200);
    QCOMPARE(answer.value("gone").toBool(), true);
    QCOMPARE(answer.value("accepted").toArray().size(), 1);
    QVERIFY(!struckThrough(window.get(), "Tea(3)"));
    QCOMPARE(keptList(window.get()), kept);
}

// The phone's page of the list finds the same list after a restart; a new
// list gets a new id, which is kept in its turn.
void TestTicking::phoneListIdSurvivesRestart()
{
    QString first;
    {
        auto window = std::make_unique<MainWindow>();
        auto *phone = window->findChild<SendToPhone *>();
        first = phone->liveList()->listId();
        QVERIFY(!first.isEmpty());
        // Kept once a phone can have the page.
        QVERIFY(phone->start());
    }
    QString second;
    {
        auto window = std::make_unique<MainWindow>();
        window->show();
        auto *phone = window->findChild<SendToPhone *>();
        QCOMPARE(phone->liveList()->listId(), first);
        // A tick of the page from before the restart comes home.
        QVERIFY(phone->start());
        int status = 0;
        const QJsonObject answer =
            post(window.get(), first, {{QStringLiteral("p3"), QStringLiteral("bought")}}, &status);
        QCOMPARE(status, 200);
        QCOMPARE(answer.value("gone").toBool(), false);
        QVERIFY(struckThrough(window.get(), "Tea(3)"));

        action(window.get(), "actionNew_List")->trigger();
        second = phone->liveList()->listId();
        QVERIFY(second != first);
    }
    {
        auto window = std::make_unique<MainWindow>();
        QCOMPARE(window->findChild<SendToPhone *>()->liveList()->listId(), second);
        // A new list that no phone had: the next start gives it an id of its
        // own, never the old list's. (New List on the empty list would leave
        // it the same list.)
        auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("treeWidgetItems"));
        QTRY_COMPARE(
            tree->findItems(QStringLiteral("Tea"), Qt::MatchExactly | Qt::MatchRecursive).size(),
            1);
        tree->setCurrentItem(
            tree->findItems(QStringLiteral("Tea"), Qt::MatchExactly | Qt::MatchRecursive).first());
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnAdd")),
                          Qt::LeftButton);
        QVERIFY(!shownLine(window.get(), "Tea(1)").isEmpty());
        action(window.get(), "actionNew_List")->trigger();
    }
    {
        auto window = std::make_unique<MainWindow>();
        const QString third = window->findChild<SendToPhone *>()->liveList()->listId();
        QVERIFY(third != second && third != first);
    }
    QString fourth;
    {
        auto window = std::make_unique<MainWindow>();
        auto *phone = window->findChild<SendToPhone *>();
        QVERIFY(phone->start());
        fourth = phone->liveList()->listId();
    }
    // A kept list that does not come back takes its id with it: the list
    // begun in its place is another, also after the next start.
    writeKeptList("not a list\n");
    {
        // The window tells of the unreadable list once its start is done.
        PlainMessageBox::setNextAnswer(QMessageBox::Ok);
        auto window = std::make_unique<MainWindow>();
        window->show();
        QTRY_COMPARE(PlainMessageBox::pendingAnswers(), 0);
        takeOneBox();
        QVERIFY(window->findChild<SendToPhone *>()->liveList()->listId() != fourth);
        auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("treeWidgetItems"));
        const auto tea =
            tree->findItems(QStringLiteral("Tea"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(tea.size(), 1);
        tree->setCurrentItem(tea.first());
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnAdd")),
                          Qt::LeftButton);
        QVERIFY(!shownLine(window.get(), "Tea(1)").isEmpty());
    }
    auto window = std::make_unique<MainWindow>();
    QVERIFY(window->findChild<SendToPhone *>()->liveList()->listId() != fourth);
}

// However many ticks a phone has sent, the next is still taken, and the undo
// history stays bounded.
void TestTicking::manyPostsNeverLockTheListOut()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    LiveList *live = window->findChild<SendToPhone *>()->liveList();
    const QString list = live->listId();
    int next = 0;
    auto postTea = [&](const QString &state, int count, QString *lastId) {
        QJsonArray array;
        for (int i = 0; i < count; ++i) {
            *lastId = QStringLiteral("many%1").arg(++next, 8, 10, QChar(u'0'));
            array.append(QJsonObject{{"id", *lastId}, {"line", "p3"}, {"state", state}});
        }
        return QJsonDocument::fromJson(
                   live->postTicks(QJsonDocument(QJsonObject{{"list", list}, {"ticks", array}})
                                       .toJson(QJsonDocument::Compact)))
            .object();
    };
    QString last;
    const int posts =
        std::max(LiveList::MaxRememberedIds / LiveList::MaxTicksPerPost, ListHistory::MaxSteps) + 2;
    for (int i = 0; i < posts; ++i) {
        const QJsonObject answer =
            postTea(i % 2 ? QStringLiteral("open") : QStringLiteral("bought"),
                    LiveList::MaxTicksPerPost, &last);
        QCOMPARE(answer.value("accepted").toArray().size(), LiveList::MaxTicksPerPost);
    }
    QVERIFY(next > LiveList::MaxRememberedIds);
    const QJsonObject answer = postTea(QStringLiteral("missing"), 1, &last);
    QCOMPARE(answer.value("accepted").toArray(), QJsonArray({last}));
    QCOMPARE(shownLine(window.get(), "Tea(3)"), QStringLiteral("Tea(3) (not in the shop)"));
    QCOMPARE(window->findChild<QUndoStack *>()->count(), ListHistory::MaxSteps);

    // A recent tick sent again still changes nothing.
    action(window.get(), "actionUndo")->trigger();
    const int applied = live->appliedCount();
    QJsonArray again{QJsonObject{{"id", last}, {"line", "p3"}, {"state", "missing"}}};
    live->postTicks(QJsonDocument(QJsonObject{{"list", list}, {"ticks", again}})
                        .toJson(QJsonDocument::Compact));
    QCOMPARE(live->appliedCount(), applied);
    QVERIFY(shownLine(window.get(), "Tea(3)") == QStringLiteral("Tea(3)"));
}

QTEST_MAIN(TestTicking)
#include "tst_ticking.moc"
