// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/mainwindow/mainwindow.h"
#include "testsupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QSettings>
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
    void init();

    void firstStartFits();
    void restoredGeometryFits_data();
    void restoredGeometryFits();

private:
    std::unique_ptr<IsolatedEnvironment> env;
};

namespace {

const QSize screenSize(800, 500);

// The screen offscreen is told to have, written before the application starts.
QString screenConfiguration()
{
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
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), screenSize);
}

void TestWindowFit::init()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    QFile::remove(QSettings().fileName());
    QSettings().sync();
}

void TestWindowFit::firstStartFits()
{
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
}

void TestWindowFit::restoredGeometryFits_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::newRow("taller and wider than the screen") << QRect(0, 0, 1200, 900);
    QTest::newRow("hanging off the bottom right") << QRect(500, 300, 760, 440);
    QTest::newRow("above and left of the screen") << QRect(-300, -200, 760, 440);
}

void TestWindowFit::restoredGeometryFits()
{
    QFETCH(QRect, saved);
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(saved);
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
}

int main(int argc, char *argv[])
{
    QFile file(screenConfiguration());
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    const QJsonObject screen{{"name", "small"},
                             {"x", 0},
                             {"y", 0},
                             {"width", screenSize.width()},
                             {"height", screenSize.height()},
                             {"logicalDpi", 96},
                             {"logicalBaseDpi", 96},
                             {"dpr", 1}};
    file.write(
        QJsonDocument(QJsonObject{{"windowFrameMargins", true}, {"screens", QJsonArray{screen}}})
            .toJson());
    file.close();
    qputenv("QT_QPA_PLATFORM",
            QStringLiteral("offscreen:configfile=%1").arg(file.fileName()).toLocal8Bit());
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
