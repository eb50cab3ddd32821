// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/windowlayout.h"
#include "testsupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

// The window on a screen smaller than its form, as 1600×1000 is at twice the
// scale: the first and every restored geometry fit the free area.
class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs this before each test function and again for each data row, so one row's saved
    // geometry cannot reach the next.
    void init();

    void firstStartFits();
    void restoredGeometryFits_data();
    void restoredGeometryFits();
    void fittedMovesOnlyWhatDoesNotFit_data();
    void fittedMovesOnlyWhatDoesNotFit();
    void waylandKeepsOnlyTheSize_data();
    void waylandKeepsOnlyTheSize();
    void layoutOfAnEarlierReleaseComesBack();

private:
    // Created in initTestCase() and held until the test object is destroyed, so the environment
    // outlasts every window the tests open.
    std::unique_ptr<IsolatedEnvironment> env;
};

namespace {

// Shared by main(), which writes it into the screen configuration, and initTestCase(), which
// checks that it took effect. The data rows are worked out for this size and must change with it.
const QSize screenSize(800, 500);

// The screen offscreen is told to have, written before the application starts.
QString screenConfiguration()
{
    // The process id keeps test runs at the same time from overwriting each other's file.
    // applicationPid() is static, so main() can call this before an application object exists.
    static const QString path = QDir::temp().filePath(
        QStringLiteral("larderbox-windowfit-%1.json").arg(QCoreApplication::applicationPid()));
    return path;
}

} // namespace

void TestWindowFit::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    // Stops the run if the offscreen platform did not take up the configured screen; the rows
    // below would otherwise be measured against the wrong area.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), screenSize);
}

void TestWindowFit::init()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    // The file name follows from the organization and application names, so initTestCase() must
    // have set them first.
    QFile::remove(QSettings().fileName());
    // QSettings objects in one process share cached values; syncing makes them notice that the
    // file is gone.
    QSettings().sync();
}

void TestWindowFit::firstStartFits()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    // The frame geometry includes the title bar and borders, so a window whose contents alone fit
    // would still fail.
    QVERIFY2(available.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(window.frameGeometry().x())
                            .arg(window.frameGeometry().y())
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())));
}

void TestWindowFit::restoredGeometryFits_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<bool>("fits");
    QTest::newRow("taller and wider than the screen") << QRect(0, 0, 1200, 900) << false;
    // The right edge would be at 500 + 760 = 1260 of 800 and the bottom at 300 + 440 = 740 of 500.
    QTest::newRow("hanging off the bottom right") << QRect(500, 300, 760, 440) << false;
    QTest::newRow("above and left of the screen") << QRect(-300, -200, 760, 440) << false;
    // Its frame is thinner than the title bar a window is given room for.
    QTest::newRow("fits, close to the top") << QRect(40, 21, 740, 380) << true;
    QTest::newRow("fits, in the middle") << QRect(20, 60, 730, 300) << true;
}

void TestWindowFit::restoredGeometryFits()
{
    QFETCH(QRect, saved);
    QFETCH(bool, fits);
    {
        // This window is closed and destroyed before the next one is built, which leaves the
        // second only the stored settings to take its geometry from.
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(saved);
        // A resize may take effect only once events are processed, so the size is polled before
        // closing.
        QTRY_COMPARE(window.geometry().size(), saved.size());
        window.close();
    }
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    QVERIFY2(available.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(window.frameGeometry().x())
                            .arg(window.frameGeometry().y())
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())));
    // What fits comes back where it was, not a few pixels lower.
    if (fits)
        QCOMPARE(window.geometry(), saved);
}

void TestWindowFit::fittedMovesOnlyWhatDoesNotFit_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QRect>("expected");
    // A screen of 800x500, a frame of 2 and a title bar of 30 given room.
    QTest::newRow("inside, under a thinner title bar")
        << QRect(100, 25, 400, 300) << QRect(100, 25, 400, 300);
    // The edges are exactly 400 + 400 = 800 and 200 + 300 = 500. There is no room left for the
    // frame of 2, yet a geometry inside the screen stays as it is.
    QTest::newRow("inside, touching the bottom right")
        << QRect(400, 200, 400, 300) << QRect(400, 200, 400, 300);
    // The new top is 30 + 2 = 32, below title bar and frame; x and the size are kept.
    QTest::newRow("off the top") << QRect(100, -10, 400, 300) << QRect(100, 32, 400, 300);
    // The new left is 800 - 2 - 400 = 398, which leaves the frame its 2 pixels on the right.
    QTest::newRow("off the right") << QRect(500, 100, 400, 300) << QRect(398, 100, 400, 300);
    // The height shrinks to 500 - 32 - 2 = 466. The width fits and stays 400, but x moves to 2 to
    // make room for the frame.
    QTest::newRow("too tall") << QRect(0, 0, 400, 600) << QRect(2, 32, 400, 466);
}

void TestWindowFit::fittedMovesOnlyWhatDoesNotFit()
{
    QFETCH(QRect, geometry);
    QFETCH(QRect, expected);
    QCOMPARE(WindowLayout::fitted(geometry, QRect(0, 0, 800, 500), 2, 30), expected);
}

void TestWindowFit::waylandKeepsOnlyTheSize_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("places");
    QTest::newRow("wayland") << "wayland" << false;
    QTest::newRow("wayland-egl") << "wayland-egl" << false;
    QTest::newRow("xcb") << "xcb" << true;
    QTest::newRow("offscreen") << "offscreen" << true;
}

void TestWindowFit::waylandKeepsOnlyTheSize()
{
    QFETCH(QString, platform);
    QFETCH(bool, places);
    // The platform name is passed in, so the Wayland answers can be checked while the test itself
    // runs offscreen.
    QCOMPARE(WindowLayout::canPlaceWindows(platform), places);
}

// The store as a release before the grouped keys left it: the window opens
// with the same size, split and recent lists.
void TestWindowFit::layoutOfAnEarlierReleaseComesBack()
{
    // This lies wholly inside the 800x500 screen, so fitting has no reason to move it and the
    // exact comparison below holds.
    const QRect saved(20, 60, 730, 300);
    QList<int> sizes;
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(saved);
        QTRY_COMPARE(window.geometry().size(), saved.size());
        auto *splitter = window.findChild<QSplitter *>(QStringLiteral("splitter"));
        const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
        // The second part takes the remainder, so integer division loses no pixel: 700 would give
        // 233 and 467.
        splitter->setSizes({total / 3, total - total / 3});
        // Read back because QSplitter may adjust the requested sizes to its children's minimum
        // sizes.
        sizes = splitter->sizes();
        window.close();
    }
    const QString recent = env->path() + QStringLiteral("/Weekly.txt");
    {
        // Put back under the earlier names.
        QSettings store;
        QVERIFY(store.contains(QStringLiteral("window/splitter")));
        store.setValue(QStringLiteral("mainWindowSplitter"),
                       store.value(QStringLiteral("window/splitter")));
        // Removing a group name also removes every key below it, so the second window cannot find
        // the split under its new key.
        store.remove(QStringLiteral("window"));
        store.setValue(QStringLiteral("recentLists"), QStringList{recent});
        store.remove(QStringLiteral("list"));
    }

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), saved);
    QTRY_COMPARE(window.findChild<QSplitter *>(QStringLiteral("splitter"))->sizes(), sizes);
    const QList<QAction *> listed =
        window.findChild<QMenu *>(QStringLiteral("menuOpen_Recent"))->actions();
    QCOMPARE(listed.size(), 1);
    // The full path is compared through the action's data, independent of the text the menu shows.
    QCOMPARE(listed.first()->data().toString(), recent);
    // The earlier keys must be gone after the window has opened: their values are moved, not
    // merely copied.
    QVERIFY(!QSettings().contains(QStringLiteral("mainWindowSplitter")));
    QVERIFY(!QSettings().contains(QStringLiteral("recentLists")));
}

int main(int argc, char *argv[])
{
    QFile file(screenConfiguration());
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    // Equal logical and base DPI and a ratio of 1 keep the scale at 1, so sizes in the tests are
    // plain screen pixels.
    const QJsonObject screen{{"name", "small"},
                             {"x", 0},
                             {"y", 0},
                             {"width", screenSize.width()},
                             {"height", screenSize.height()},
                             {"logicalDpi", 96},
                             {"logicalBaseDpi", 96},
                             {"dpr", 1}};
    // With frame margins on, offscreen windows get a frame, and frameGeometry() differs from
    // geometry().
    file.write(
        QJsonDocument(QJsonObject{{"windowFrameMargins", true}, {"screens", QJsonArray{screen}}})
            .toJson());
    file.close();
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set,
    // and the file closed, before that.
    qputenv("QT_QPA_PLATFORM",
            QStringLiteral("offscreen:configfile=%1").arg(file.fileName()).toLocal8Bit());
    // Declared outside the block so that the application is destroyed before its configuration
    // file is removed, with the result still at hand to return.
    int status = 0;
    {
        QApplication app(argc, argv);
        TestWindowFit test;
        QTEST_SET_MAIN_SOURCE_PATH
        status = QTest::qExec(&test, argc, argv);
    }
    QFile::remove(file.fileName());
    return status;
}

#include "tst_windowfit.moc"
