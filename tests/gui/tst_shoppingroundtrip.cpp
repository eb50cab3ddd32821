// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole trip: the window exports the shopping page, a headless Chromium
// ticks it as the phone would, and its "Copy result" is pasted back into the
// window, which then finishes the trip.
#include "browser/requirebrowser.h"
#include "core/list/listkeeper.h"
#include "core/storage/databasemanager.h"
#include "gui/mainwindow/mainwindow.h"
#include "testsupport.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QtTest>

#include <memory>

class TestShoppingRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void roundTrip();

private:
    std::unique_ptr<IsolatedEnvironment> env;
};

void TestShoppingRoundTrip::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
}

void TestShoppingRoundTrip::cleanup()
{
    closeLeftoverModals();
    checkNoAnswerLeft();
}

void TestShoppingRoundTrip::roundTrip()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QDir().mkpath(data));
    {
        DatabaseManager db(QDir(data).filePath(QStringLiteral("Larderbox.db")));
        QVERIFY(db.createTables());
        QVERIFY(db.addStore(QStringLiteral("Corner")));
        QVERIFY(db.addAisle(QStringLiteral("Corner"), QStringLiteral("Dairy")));
        QVERIFY(db.addCategory(QStringLiteral("Food")) > 0);
        for (const char *name : {"Milk", "Eggs", "Tea", "<img src=x onerror=alert(1)>"})
            QVERIFY(db.addItemToCategory(QLatin1String(name), QStringLiteral("Food")) > 0);
        QVERIFY(db.setItemAisle(QStringLiteral("Corner"), 1, db.getAisleIds("Corner").value(0)));
        QFile kept(ListKeeper::keptListPath(data));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write(
            "1\n0\nMilk\n2\n2\n1\nEggs\n1\n3\n0\nTea\n3\n4\n0\n<img src=x onerror=alert(1)>\n1\n");
    }
    auto window = std::make_unique<MainWindow>();
    window->show();

    const QString page = QDir(env->path()).filePath(QStringLiteral("trip.html"));
    FileDialog::setNextFileName(page);
    window->findChild<QAction *>(QStringLiteral("actionExport_Shopping_Page"))->trigger();
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    QVERIFY(QFile::exists(page));

    // The phone: two lines bought, one the shop did not have, the markup
    // name left alone.
    const QString resultFile = QDir(env->path()).filePath(QStringLiteral("result.md"));
    QProcess phone;
    phone.setProcessChannelMode(QProcess::MergedChannels);
    phone.start(QStringLiteral(LARDERBOX_BROWSER_PYTHON),
                {QStringLiteral(LARDERBOX_BROWSER_SCRIPT), QStringLiteral("tick"), page, resultFile,
                 QStringLiteral("--buy"), QStringLiteral("Milk"), QStringLiteral("Tea"),
                 QStringLiteral("--missing"), QStringLiteral("Eggs")});
    if (!phone.waitForStarted())
        LARDERBOX_SKIP_WITHOUT_BROWSER("There is no python3 here to drive Chromium.");
    QVERIFY(phone.waitForFinished(60000));
    const QByteArray said = phone.readAll();
    if (phone.exitCode() == 77)
        LARDERBOX_SKIP_WITHOUT_BROWSER(said.trimmed().constData());
    QVERIFY2(phone.exitStatus() == QProcess::NormalExit && phone.exitCode() == 0, said.constData());
    QFile result(resultFile);
    QVERIFY(result.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(result.readAll());
    QVERIFY2(text.contains(QStringLiteral("- [x] Milk \u00d72\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("- [-] Eggs \u00d71 (coupon) (not in the shop)\n")),
             qPrintable(text));

    // Home again: the result goes in through the clipboard, every line matched,
    // with no question or warning. Nothing is queued for a box: one the
    // paste asks through PlainMessageBox would show, and is counted and
    // closed at once; one it only posts, or shows without waiting, is there
    // once the posted events have run.
    QGuiApplication::clipboard()->setText(text);
    DialogRefuser<QMessageBox> boxesShown;
    window->findChild<QAction *>(QStringLiteral("actionPaste_Shopping_Result"))->trigger();
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("4 lines of the result matched the list."));
    QCoreApplication::processEvents();
    QStringList boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            boxes << box->text();
    }
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'\n')));
    QCOMPARE(boxesShown.count(), 0);

    window->findChild<QAction *>(QStringLiteral("actionFinish_Trip"))->trigger();
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("2 bought, 2 carried over"));
    auto *keeper = window->findChild<ListKeeper *>();
    QVERIFY(keeper->flush());
    QFile kept(ListKeeper::keptListPath(data));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("2\n1\nEggs\n1\n4\n0\n<img src=x onerror=alert(1)>\n1\n"));
}

QTEST_MAIN(TestShoppingRoundTrip)
#include "tst_shoppingroundtrip.moc"
