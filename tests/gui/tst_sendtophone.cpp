// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Send to Phone as the user meets it: the window's action, the dialog, its
// QR codes read back with zbarimg, and the server it starts, by real requests
// on loopback.

#include "core/phone/phoneserver.h"
#include "gui/mainwindow/lbitemtreewidget.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/phone/qrcodeimage.h"
#include "gui/phone/sendtophone.h"
#include "gui/phone/sendtophonedialog.h"
#include "phone/phoneclient.h"
#include "testsupport.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// Drives the Send to Phone feature through a real main window and plays the phone's part itself.
// The tests open the dialog from the window's action, take the address from the running server,
// and send raw HTTP requests to it on loopback. What comes back is compared with the dialog's
// labels, the clipboard, the live list and the window's page. Codes are proved by saving the
// label's picture and having zbarimg read it, so a code counts as right when an outside reader
// gets the same bytes. The environment must be set up before a window is made, since the feature
// takes its address from an environment variable.
class TestSendToPhone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void qrCodesReadBackExactly_data();
    void qrCodesReadBackExactly();
    void dialogListensAndStopsFromThere();
    void newListAndLoadMakeTheOldAddressGone();
    void aTickFromThePhoneShowsInTheWindow();
    void saysSoWhenThereIsNoHomeNetwork();
    void theWindowShowsWhileItListens();
    void theTextCodeFollowsTheList();
    void tooLongForACodeOffersTheLivePage_data();
    void tooLongForACodeOffersTheLivePage();

private:
    // What zbarimg reads off the image; a null array when it reads nothing.
    QByteArray decode(const QImage &image);
    std::unique_ptr<MainWindow> makeWindowWithLines(int lines);
    void openDialog(MainWindow *window, const std::function<void(SendToPhoneDialog *)> &check);

    // Made in initTestCase(), before the first window exists, and kept for the whole run, so that
    // the windows of all tests work in the same isolated surroundings.
    std::unique_ptr<IsolatedEnvironment> env;
    // Shared by the whole run: decode() puts its numbered pictures here, and the dialog's
    // screenshot is saved here before a copy goes elsewhere. The directory goes away with the test
    // object.
    QTemporaryDir scratch;
};

// A failure or a skip here ends the run before the first test, as Qt Test does for initTestCase().
// That suits both cases below: without zbarimg no code can be read back, and without the loopback
// address the requests would go to the wrong place.
void TestSendToPhone::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QVERIFY(scratch.isValid());
    // The organization and application names decide where QSettings and QStandardPaths look, so
    // they are set before a window is created.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        QSKIP("zbarimg (zbar-tools) is not installed");
    QCOMPARE(qgetenv("LARDERBOX_SEND_ADDRESS"), QByteArray("127.0.0.1"));
}

// Runs after every test, failed ones too, so that a modal left open by an early return does not
// block the test that follows.
void TestSendToPhone::cleanup()
{
    closeLeftoverModals();
}

// Saves the picture losslessly as PNG and lets zbarimg read the file. An unsaved picture, a
// timeout of 20 seconds or a nonzero exit code gives an empty result, which then fails the
// comparison with the expected text in the caller. A null picture, as from an empty label, cannot
// be saved and ends the same way.
QByteArray TestSendToPhone::decode(const QImage &image)
{
    // Numbers the files across all calls, code1.png, code2.png and so on, so that one reading
    // cannot pick up the picture of another.
    static int count = 0;
    const QString path = scratch.filePath(QStringLiteral("code%1.png").arg(++count));
    if (!image.save(path))
        return {};
    QProcess zbar;
    // Binary: the bytes as they are in the code, no charset guessed.
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), path});
    if (!zbar.waitForFinished(20000) || zbar.exitCode() != 0)
        return {};
    // With --raw and binary output zbarimg adds neither a type prefix nor a line end, which is why
    // callers can compare the bytes directly.
    return zbar.readAllStandardOutput();
}

// Builds a shown window and adds up to `lines` items by clicking the Add button as a user would.
// Since it returns a value, QVERIFY, which expands to a bare return, cannot be used here; a
// catalogue that stays empty is recorded with qFail() and the window is returned without lines. A
// catalogue with fewer items than asked for gives fewer lines, so tests that depend on the number
// count them.
std::unique_ptr<MainWindow> TestSendToPhone::makeWindowWithLines(int lines)
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    // The catalogue fills the tree once the window shows.
    if (!QTest::qWaitFor([tree] { return tree->topLevelItemCount() > 0; }))
        QTest::qFail("the catalogue did not fill the tree", __FILE__, __LINE__);
    // Counts across both loops. Asked for 3 lines with 2 items in the first category, it takes
    // both of them and then the first item of the next category.
    int added = 0;
    for (int c = 0; c < tree->topLevelItemCount() && added < lines; ++c) {
        QTreeWidgetItem *category = tree->topLevelItem(c);
        for (int i = 0; i < category->childCount() && added < lines; ++i, ++added) {
            tree->setCurrentItem(category->child(i));
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnAdd")),
                              Qt::LeftButton);
        }
    }
    return window;
}

// Opens the dialog by the window's action, runs `check` while it is shown, and closes it with its
// Close button. A QVERIFY that fails in here, or in `check`, returns from that function alone and
// the test goes on. Tests with a long check therefore set a flag as its last step and verify the
// flag afterwards.
void TestSendToPhone::openDialog(MainWindow *window,
                                 const std::function<void(SendToPhoneDialog *)> &check)
{
    auto *action = window->findChild<QAction *>(QStringLiteral("actionSend_to_Phone"));
    QVERIFY(action);
    QVERIFY(action->isVisible());
    // trigger() returns with the dialog still open, because it is modeless; that is why the
    // following lines can look at it without a timer or a nested event loop.
    action->trigger();
    // Modeless: the window stays free while it is open.
    auto *dialog = window->findChild<SendToPhone *>()->dialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    check(dialog);
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
        ->button(QDialogButtonBox::Close)
        ->click();
    QTRY_VERIFY(!dialog->isVisible());
}

void TestSendToPhone::qrCodesReadBackExactly_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("an address") << QByteArray("http://192.168.1.20:43117/q3ZkN0x1Y2Vh4mN0cGxhaQ/");
    // The text is UTF-8 spelled in hex escapes, and the literal is broken after the multiplication
    // sign on purpose: an escape takes in all hex digits that follow, so a "3" or "1" straight
    // after \x97 would become part of it.
    QTest::newRow("markdown with umlauts and markup")
        << QByteArray("# Grocery list Edeka 2026-12-29\n\n## Obst\n\n- [ ] \xc3\x84pfel \xc3\x97"
                      "3\n- [ ] <img src=x onerror=alert(1)> \xc3\x97"
                      "1\n");
    // The largest text that must still give a code. Together with the check for one byte more in
    // the test, it pins the bound from both sides.
    QTest::newRow("the most a code holds") << QByteArray(QrCodeImage::MaxBytes, 'a');
}

void TestSendToPhone::qrCodesReadBackExactly()
{
    QFETCH(QByteArray, text);
    const QImage image = QrCodeImage::encode(text, 4);
    QVERIFY(!image.isNull());
    QCOMPARE(decode(image), text);
    // One byte more than a code holds gives no code.
    QVERIFY(QrCodeImage::encode(QByteArray(QrCodeImage::MaxBytes + 1, 'a'), 4).isNull());
}

// Follows one address through its life: made when the dialog opens, gone when listening is
// stopped, the same again when it is restarted, still served after the dialog closes, and ended by
// Finish Trip.
void TestSendToPhone::dialogListensAndStopsFromThere()
{
    auto window = makeWindowWithLines(3);
    auto *feature = window->findChild<SendToPhone *>();
    QVERIFY(feature);
    // Nothing listens before the user asks.
    QVERIFY(!feature->server()->isListening());

    // The text code holds what Copy List copies.
    window->findChild<QAction *>(QStringLiteral("actionCopy_List"))->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(copied.count(QLatin1String("- [ ]")) == 3);

    // Filled inside the check. The URL is needed after the stop as well, when the dialog no longer
    // shows it, to prove that the old address is dead and that restarting brings the same one
    // back.
    QUrl served;
    bool checked = false;
    openDialog(window.get(), [&](SendToPhoneDialog *dialog) {
        auto *address = dialog->findChild<QLabel *>(QStringLiteral("labelAddress"));
        auto *listening = dialog->findChild<QLabel *>(QStringLiteral("labelListening"));
        auto *liveCode = dialog->findChild<QLabel *>(QStringLiteral("labelLiveCode"));
        auto *textCode = dialog->findChild<QLabel *>(QStringLiteral("labelTextCode"));
        auto *listen = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonListen"));
        QVERIFY(feature->server()->isListening());
        served = feature->server()->pageUrl();
        QCOMPARE(served.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(address->text(), served.toString());
        QVERIFY(address->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(listening->text().contains(QLatin1String("Listening on 127.0.0.1")));
        // Both codes read back as exactly what they stand for.
        QCOMPARE(decode(liveCode->pixmap().toImage()), served.toString().toUtf8());
        QCOMPARE(decode(textCode->pixmap().toImage()), copied.toUtf8());
        // Taken now, while both codes are on view; further down the live code is empty. The copy
        // for the screenshot directory is made once the dialog is closed.
        dialog->grab().save(scratch.filePath(QStringLiteral("sendtophone-dialog.png")));

        // The page is there for the holder of the address...
        const quint16 port = served.port();
        // The request is made with the path taken from the served URL, so a 200 shows that the
        // address on display is enough to reach the page.
        QCOMPARE(exchange(port, rawRequest("GET", served.path().toLatin1(), port)).status, 200);
        // ...and nothing at all once stopped from the dialog.
        QTest::mouseClick(listen, Qt::LeftButton);
        QVERIFY(!feature->server()->isListening());
        QVERIFY(listening->text().startsWith(QLatin1String("Not listening")));
        QVERIFY(address->text().isEmpty());
        QVERIFY(liveCode->pixmap().isNull());
        QVERIFY(!exchange(port, rawRequest("GET", served.path().toLatin1(), port), 1000).connected);
        // Started again, it is where the phone's page looks for it.
        QTest::mouseClick(listen, Qt::LeftButton);
        QVERIFY(feature->server()->isListening());
        // Port and path must both be the same after a restart, or a page already open on the phone
        // would go on asking at an address where nothing answers.
        QCOMPARE(feature->server()->pageUrl(), served);
        QCOMPARE(address->text(), served.toString());
        checked = true;
    });
    QVERIFY(checked);
    // Closing the dialog leaves it listening, for ticks coming home later.
    QVERIFY(feature->server()->isListening());
    const QString shot = scratch.filePath(QStringLiteral("sendtophone-dialog.png"));
    if (!qEnvironmentVariableIsEmpty("LARDERBOX_SCREENSHOT_DIR")) {
        const QString kept = QDir(qEnvironmentVariable("LARDERBOX_SCREENSHOT_DIR"))
                                 .filePath(QStringLiteral("sendtophone-dialog.png"));
        // QFile::copy() refuses to overwrite, so a picture kept from an earlier run has to go
        // first.
        QFile::remove(kept);
        QFile::copy(shot, kept);
    }

    // Finish Trip stops it.
    window->findChild<QAction *>(QStringLiteral("actionFinish_Trip"))->trigger();
    QVERIFY(!feature->server()->isListening());
}

// Starting a new list gives the server a new page path and the list a new id. The old path must
// then answer 404 to reads and ticks alike, on the same port, while the fresh path answers 200.
void TestSendToPhone::newListAndLoadMakeTheOldAddressGone()
{
    auto window = makeWindowWithLines(2);
    auto *feature = window->findChild<SendToPhone *>();
    openDialog(window.get(), [](SendToPhoneDialog *) {});
    QVERIFY(feature->server()->isListening());
    const QUrl old = feature->server()->pageUrl();
    const quint16 port = old.port();
    // A browser sends the page's origin along with a POST. Giving the right one here makes sure
    // that the 404 below comes from the old path and not from a missing or foreign origin.
    const QByteArray origin = "Origin: http://127.0.0.1:" + QByteArray::number(port);
    const QString oldList = feature->liveList()->listId();
    QCOMPARE(exchange(port, rawRequest("GET", old.path().toLatin1() + "state", port)).status, 200);

    window->findChild<QAction *>(QStringLiteral("actionNew_List"))->trigger();
    const QUrl fresh = feature->server()->pageUrl();
    QVERIFY(fresh != old);
    QVERIFY(feature->liveList()->listId() != oldList);
    // The old page's every request is a stranger's now.
    QCOMPARE(exchange(port, rawRequest("GET", old.path().toLatin1(), port)).status, 404);
    QCOMPARE(exchange(port, rawRequest("GET", old.path().toLatin1() + "state", port)).status, 404);
    // A well-formed tick for the old list, as a phone with the old page open would still send it.
    // appliedCount() staying at 0 shows that the refusal also left the new list alone.
    const QByteArray tick = "{\"list\":\"" + oldList.toLatin1() +
                            "\",\"ticks\":[{\"id\":\"0123456789abcdef\",\"line\":\"p1\","
                            "\"state\":\"bought\"}]}";
    QCOMPARE(
        exchange(port, rawRequest("POST", old.path().toLatin1() + "ticks", port, {origin}, tick))
            .status,
        404);
    QCOMPARE(feature->liveList()->appliedCount(), 0);
    QCOMPARE(exchange(port, rawRequest("GET", fresh.path().toLatin1(), port)).status, 200);
}

namespace {

// Whether any text on the window's page is struck through: how a bought line
// shows.
bool anyStruckThrough(MainWindow *window)
{
    // Strike-out is a matter of character format, not of text, so the document is walked block by
    // block and fragment by fragment; toPlainText() would not show it.
    const QTextDocument *page =
        window->findChild<QTextBrowser *>(QStringLiteral("textBrowser"))->document();
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().fontStrikeOut())
                return true;
        }
    }
    return false;
}

} // namespace

// Plays a phone that ticks one line: it fetches the page, reads the state for a line's key, posts
// the tick, and waits for the window to strike the line through. Then it posts the same tick again
// after an undo on the desktop.
void TestSendToPhone::aTickFromThePhoneShowsInTheWindow()
{
    auto window = makeWindowWithLines(2);
    auto *feature = window->findChild<SendToPhone *>();
    openDialog(window.get(), [](SendToPhoneDialog *) {});
    const QUrl url = feature->server()->pageUrl();
    const quint16 port = url.port();
    const QByteArray base = url.path().toLatin1();
    const QByteArray origin = "Origin: http://127.0.0.1:" + QByteArray::number(port);

    // The live page is the shopping page, talking only to where it came from.
    const RawReply page = exchange(port, rawRequest("GET", base, port));
    QCOMPARE(page.status, 200);
    QVERIFY(page.body().contains("window.shoppingPage"));
    QVERIFY(page.body().contains("larderbox.outbox."));
    QVERIFY(page.body().contains(feature->liveList()->listId().toLatin1()));

    const RawReply state = exchange(port, rawRequest("GET", base + "state", port));
    const QJsonObject lines =
        QJsonDocument::fromJson(state.body()).object().value("lines").toObject();
    QCOMPARE(lines.size(), 2);
    // The key is taken from the server's answer, not made up, because the tick must name a line as
    // the server knows it. Which of the two lines it is does not matter.
    const QString key = lines.keys().first();
    QCOMPARE(lines.value(key).toString(), QStringLiteral("open"));
    QVERIFY(!anyStruckThrough(window.get()));

    // The id marks this one tick. Posting the same bytes a second time, further down, is
    // recognized by it and must not count as a new tick.
    const QByteArray tick = "{\"list\":\"" + feature->liveList()->listId().toLatin1() +
                            "\",\"ticks\":[{\"id\":\"a1b2c3d4e5f60718\",\"line\":\"" +
                            key.toLatin1() + "\",\"state\":\"bought\"}]}";
    QElapsedTimer timer;
    timer.start();
    const RawReply posted =
        exchange(port, rawRequest("POST", base + "ticks", port, {origin}, tick));
    QCOMPARE(posted.status, 200);
    QTRY_VERIFY(anyStruckThrough(window.get()));
    qInfo("a tick reached the window's page in %lld ms on loopback", timer.elapsed());
    // As if ticked here: one undo step.
    auto *undo = window->findChild<QAction *>(QStringLiteral("actionUndo"));
    QVERIFY(undo->isEnabled());
    QVERIFY(undo->text().contains(QLatin1String("Tick")));

    // The same tick again (an answer lost on the way) changes nothing more,
    // even once the desktop has undone it.
    undo->trigger();
    QVERIFY(!anyStruckThrough(window.get()));
    QCOMPARE(exchange(port, rawRequest("POST", base + "ticks", port, {origin}, tick)).status, 200);
    QVERIFY(!anyStruckThrough(window.get()));
    // One tick applied although two were posted, both answered with 200: the phone learns that its
    // tick arrived and can forget it, and the undo on the desktop stands.
    QCOMPARE(feature->liveList()->appliedCount(), 1);
    const QJsonObject after =
        QJsonDocument::fromJson(exchange(port, rawRequest("GET", base + "state", port)).body())
            .object();
    QCOMPARE(after.value("lines").toObject().value(key).toString(), QStringLiteral("open"));
}

// Sets a public address before the window is made and expects the dialog to open all the same,
// with the reason in words, no address, and a Listen button that cannot be pressed.
void TestSendToPhone::saysSoWhenThereIsNoHomeNetwork()
{
    // A public address named by hand is refused like one found on the machine.
    qputenv("LARDERBOX_SEND_ADDRESS", "8.8.8.8");
    auto window = makeWindowWithLines(1);
    auto *feature = window->findChild<SendToPhone *>();
    bool checked = false;
    openDialog(window.get(), [&](SendToPhoneDialog *dialog) {
        QVERIFY(!feature->server()->isListening());
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("labelListening"))
                    ->text()
                    .contains(QLatin1String("never listens on a public address")));
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("labelAddress"))->text().isEmpty());
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("pushButtonListen"))->isEnabled());
        // The text code needs no network and is there all the same.
        QVERIFY(!dialog->findChild<QLabel *>(QStringLiteral("labelTextCode"))->pixmap().isNull());
        checked = true;
    });
    // The variable belongs to the whole process, so it is put back before the check that may end
    // the test; otherwise the following tests would inherit the public address.
    qputenv("LARDERBOX_SEND_ADDRESS", "127.0.0.1");
    QVERIFY(checked);
    QVERIFY(!feature->server()->isListening());
}

// Follows the item in the status bar through two rounds: it appears when the dialog has started
// the server, and goes when the server is stopped, first by its own Stop button and then by Finish
// Trip.
void TestSendToPhone::theWindowShowsWhileItListens()
{
    auto window = makeWindowWithLines(1);
    auto *feature = window->findChild<SendToPhone *>();
    auto *item = window->findChild<QWidget *>(QStringLiteral("phoneStatusItem"));
    QVERIFY(item);
    QVERIFY(item->isHidden());

    // Closed, the dialog leaves the server listening, and the status bar says so.
    openDialog(window.get(), [](SendToPhoneDialog *) {});
    QVERIFY(feature->server()->isListening());
    QTRY_VERIFY(item->isVisible());
    QVERIFY(window->statusBar()->isAncestorOf(item));
    QVERIFY(item->findChild<QLabel *>(QStringLiteral("labelPhoneListening"))
                ->text()
                .contains(QLatin1String("127.0.0.1")));
    const QString shots = qEnvironmentVariableIsEmpty("LARDERBOX_SCREENSHOT_DIR")
                              ? scratch.path()
                              : qEnvironmentVariable("LARDERBOX_SCREENSHOT_DIR");
    QVERIFY(window->grab().save(QDir(shots).filePath(QStringLiteral("sendtophone-statusbar.png"))));

    // Show brings the dialog back; Stop stops listening, and the sign goes.
    QTest::mouseClick(item->findChild<QToolButton *>(QStringLiteral("toolButtonPhoneShow")),
                      Qt::LeftButton);
    QTRY_VERIFY(feature->dialog()->isVisible());
    // The dialog is closed before Stop is clicked, so the click shows that the status bar can stop
    // the server on its own.
    feature->dialog()->close();
    QTest::mouseClick(item->findChild<QToolButton *>(QStringLiteral("toolButtonPhoneStop")),
                      Qt::LeftButton);
    QVERIFY(!feature->server()->isListening());
    QVERIFY(item->isHidden());

    // Finish Trip stops it too, and the sign goes with it.
    openDialog(window.get(), [](SendToPhoneDialog *) {});
    QTRY_VERIFY(item->isVisible());
    window->findChild<QAction *>(QStringLiteral("actionFinish_Trip"))->trigger();
    QVERIFY(!feature->server()->isListening());
    QVERIFY(item->isHidden());
}

// The text code must be redrawn while the dialog stays open, both for a change made in the window
// and for one from the phone. What Copy List gives at that moment is the measure each time.
void TestSendToPhone::theTextCodeFollowsTheList()
{
    auto window = makeWindowWithLines(2);
    auto *feature = window->findChild<SendToPhone *>();
    auto *copyList = window->findChild<QAction *>(QStringLiteral("actionCopy_List"));
    // Triggers Copy List afresh on each call, so the result is the list as it is now. Calling it
    // replaces what the clipboard held.
    const auto copied = [&] {
        copyList->trigger();
        return QGuiApplication::clipboard()->text().toUtf8();
    };
    window->findChild<QAction *>(QStringLiteral("actionSend_to_Phone"))->trigger();
    SendToPhoneDialog *dialog = feature->dialog();
    QTRY_VERIFY(dialog && dialog->isVisible());
    auto *code = dialog->findChild<QLabel *>(QStringLiteral("labelTextCode"));
    QCOMPARE(decode(code->pixmap().toImage()), copied());

    // A line added in the window while the dialog is open.
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    // The last item of the last category, because makeWindowWithLines() took its two from the top.
    // An item already on the list might not add a line, and three are counted below.
    QTreeWidgetItem *category = tree->topLevelItem(tree->topLevelItemCount() - 1);
    tree->setCurrentItem(category->child(category->childCount() - 1));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnAdd")), Qt::LeftButton);
    const QByteArray three = copied();
    QCOMPARE(three.count("- [ ]"), 3);
    QCOMPARE(decode(code->pixmap().toImage()), three);

    // A tick from the phone.
    const QUrl url = feature->server()->pageUrl();
    const quint16 port = url.port();
    const QString key =
        QJsonDocument::fromJson(
            exchange(port, rawRequest("GET", url.path().toLatin1() + "state", port)).body())
            .object()
            .value("lines")
            .toObject()
            .keys()
            .first();
    const QByteArray tick = "{\"list\":\"" + feature->liveList()->listId().toLatin1() +
                            "\",\"ticks\":[{\"id\":\"f00df00df00df00d\",\"line\":\"" +
                            key.toLatin1() + "\",\"state\":\"bought\"}]}";
    QCOMPARE(
        exchange(port, rawRequest("POST", url.path().toLatin1() + "ticks", port,
                                  {"Origin: http://127.0.0.1:" + QByteArray::number(port)}, tick))
            .status,
        200);
    // The count is awaited first: after that the tick is in the list, and both the copied text and
    // the code can be compared without further waiting.
    QTRY_COMPARE(feature->liveList()->appliedCount(), 1);
    const QByteArray ticked = copied();
    QCOMPARE(ticked.count("- [x]"), 1);
    QCOMPARE(decode(code->pixmap().toImage()), ticked);
    dialog->close();
}

// The two rows around MaxBytes find a bound that is off by one; 40 and 20000 bytes are ordinary
// cases well to either side of it.
void TestSendToPhone::tooLongForACodeOffersTheLivePage_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("fits");
    QTest::newRow("one line") << 40 << true;
    QTest::newRow("exactly the most") << int(QrCodeImage::MaxBytes) << true;
    QTest::newRow("one byte more") << int(QrCodeImage::MaxBytes) + 1 << false;
    QTest::newRow("a long list") << 20000 << false;
}

// Uses the dialog alone, without window or server, since setListText() decides by itself between a
// code and the note that points to the live page.
void TestSendToPhone::tooLongForACodeOffersTheLivePage()
{
    QFETCH(int, bytes);
    QFETCH(bool, fits);
    SendToPhoneDialog dialog;
    // Two bytes a character: the bound is in bytes of UTF-8, not characters.
    QString text(bytes / 2, QChar(0x00e4));
    // Makes up an odd size with one single-byte letter: 41 bytes would be 20 times "ä" at two
    // bytes and one "a".
    if (bytes % 2)
        text += QLatin1Char('a');
    QCOMPARE(text.toUtf8().size(), bytes);
    dialog.setListText(text);
    auto *code = dialog.findChild<QLabel *>(QStringLiteral("labelTextCode"));
    auto *note = dialog.findChild<QLabel *>(QStringLiteral("labelTextNote"));
    if (fits) {
        QCOMPARE(decode(code->pixmap().toImage()), text.toUtf8());
    } else {
        QVERIFY(code->pixmap().isNull());
        // The note gives the size as the user's locale writes it, with grouping signs where the
        // locale has them, so the expected number is formatted the same way.
        QVERIFY(note->text().contains(QLocale().toString(bytes)));
        QVERIFY(note->text().contains(QLatin1String("live page")));
    }
}

QTEST_MAIN(TestSendToPhone)
#include "tst_sendtophone.moc"
