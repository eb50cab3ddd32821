// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The live page's address as the window keeps it: across a restart for the
// same list, never from a file others could read, gone with the list, and on
// the network the user chose. Real requests on loopback; the networks to
// choose from come through the feature's seam, every one of them 127.0.0.1,
// so that nothing ever listens elsewhere.

#include "core/phone/keptpageaddress.h"
#include "core/phone/livelist.h"
#include "core/phone/phoneaddress.h"
#include "core/phone/phoneserver.h"
#include "gui/mainwindow/lbitemtreewidget.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/phone/sendtophone.h"
#include "gui/phone/sendtophonedialog.h"
#include "gui/widgets/filedialog.h"
#include "phone/phoneclient.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTcpServer>
#include <QTreeWidget>
#include <QtTest>

#include <sys/stat.h>

using PhoneAddress::Candidate;

class TestPhoneAddress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aRestartKeepsTheAddress();
    void refusesAKeptSecretOthersCouldReach_data();
    void refusesAKeptSecretOthersCouldReach();
    void saysSoWhenThePortIsTaken();
    void aNewListForgetsTheAddress_data();
    void aNewListForgetsTheAddress();
    void aListThatStaysKeepsItsAddress_data();
    void aListThatStaysKeepsItsAddress();
    void letsTheUserChooseTheNetwork();
    void oneNetworkLeavesNothingToChoose();
    void saysWhyItCouldNotListen();

private:
    QString dataDirectory() const;
    QString secretPath() const;
    std::unique_ptr<MainWindow> makeWindow(int lines);
    SendToPhone *feature(MainWindow *window);
    // Opens Send to Phone from the window's action and leaves the dialog up.
    SendToPhoneDialog *openDialog(MainWindow *window);

    std::unique_ptr<IsolatedEnvironment> env;
    QTemporaryDir scratch;
    // Every address a window's server listened on, that was not 127.0.0.1.
    QStringList strayAddresses;
};

void TestPhoneAddress::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QVERIFY(scratch.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    QCOMPARE(qgetenv(PhoneAddress::EnvironmentVariable), QByteArray("127.0.0.1"));
}

void TestPhoneAddress::init()
{
    QDir(dataDirectory()).removeRecursively();
    QSettings().clear();
    strayAddresses.clear();
}

void TestPhoneAddress::cleanup()
{
    closeLeftoverModals();
    QVERIFY2(strayAddresses.isEmpty(), qPrintable(strayAddresses.join(QLatin1String(", "))));
}

QString TestPhoneAddress::dataDirectory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString TestPhoneAddress::secretPath() const
{
    return QDir(dataDirectory()).filePath(QStringLiteral("Current list.secret"));
}

std::unique_ptr<MainWindow> TestPhoneAddress::makeWindow(int lines)
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    SendToPhone *phone = feature(window.get());
    connect(phone->server(), &PhoneServer::listeningChanged, this, [this, phone](bool listening) {
        const QHostAddress address = phone->server()->address();
        if (listening && address != QHostAddress(QHostAddress::LocalHost))
            strayAddresses << address.toString();
    });
    auto *tree = window->findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    // The catalogue is read once the window is up; no window without it.
    if (!QTest::qWaitFor([tree] { return tree->topLevelItemCount() > 0; }, 10000))
        return nullptr;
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

SendToPhone *TestPhoneAddress::feature(MainWindow *window)
{
    return window->findChild<SendToPhone *>();
}

SendToPhoneDialog *TestPhoneAddress::openDialog(MainWindow *window)
{
    window->findChild<QAction *>(QStringLiteral("actionSend_to_Phone"))->trigger();
    // Shown at once: modeless.
    SendToPhoneDialog *dialog = feature(window)->dialog();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

namespace {

QByteArray pathOf(const QUrl &url)
{
    return url.path(QUrl::FullyEncoded).toLatin1();
}

RawReply get(const QUrl &url, const QByteArray &what = {})
{
    const quint16 port = quint16(url.port());
    return exchange(port, rawRequest("GET", pathOf(url) + what, port));
}

mode_t modeOf(const QString &path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return mode_t(-1);
    return status.st_mode;
}

QLabel *noteOf(SendToPhoneDialog *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("labelAddressNote"));
}

} // namespace

void TestPhoneAddress::aRestartKeepsTheAddress()
{
    auto window = makeWindow(2);
    QVERIFY(window);
    SendToPhone *phone = feature(window.get());
    // Nothing is kept before a phone can have the page.
    QVERIFY(!QFile::exists(secretPath()));
    QVERIFY(openDialog(window.get()));
    QVERIFY(phone->server()->isListening());
    const QUrl before = phone->server()->pageUrl();
    const QString listId = phone->liveList()->listId();
    QCOMPARE(get(before).status, 200);
    // The user's alone, and only the secret's own file.
    QCOMPARE(modeOf(secretPath()) & 07777, mode_t(0600));
    QVERIFY(S_ISREG(modeOf(secretPath())));
    window.reset();
    QVERIFY(!get(before).connected);

    // The next start, on the same data folder.
    window = makeWindow(0);
    QVERIFY(window);
    phone = feature(window.get());
    QVERIFY(!phone->server()->isListening());
    SendToPhoneDialog *dialog = openDialog(window.get());
    QVERIFY(dialog);
    QCOMPARE(phone->server()->pageUrl(), before);
    QVERIFY(noteOf(dialog)->isHidden());

    // The page on the phone reaches the same list at the same address...
    const RawReply page = get(before);
    QCOMPARE(page.status, 200);
    QVERIFY(page.body().contains(listId.toLatin1()));
    const QJsonObject state = QJsonDocument::fromJson(get(before, "state").body()).object();
    QCOMPARE(state.value(QLatin1String("list")).toString(), listId);
    const QJsonObject lines = state.value(QLatin1String("lines")).toObject();
    QCOMPARE(lines.size(), 2);

    // ...and a tick that waited on it through the restart comes home.
    const quint16 port = quint16(before.port());
    const QByteArray tick = "{\"list\":\"" + listId.toLatin1() +
                            "\",\"ticks\":[{\"id\":\"a1b2c3d4e5f60718\",\"line\":\"" +
                            lines.keys().constFirst().toLatin1() + "\",\"state\":\"bought\"}]}";
    const QByteArray origin = "Origin: http://127.0.0.1:" + QByteArray::number(port);
    QCOMPARE(
        exchange(port, rawRequest("POST", pathOf(before) + "ticks", port, {origin}, tick)).status,
        200);
    QCOMPARE(phone->liveList()->appliedCount(), 1);
}

void TestPhoneAddress::refusesAKeptSecretOthersCouldReach_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("reason");
    QTest::newRow("others may read it")
        << "file" << 0644 << QStringLiteral("Other users may read or change it.");
    QTest::newRow("the group may read it")
        << "file" << 0640 << QStringLiteral("Other users may read or change it.");
    QTest::newRow("a link to it") << "link" << 0600
                                  << QStringLiteral("It is a link, not a regular file.");
    QTest::newRow("a named pipe") << "pipe" << 0600 << QStringLiteral("It is not a regular file.");
}

void TestPhoneAddress::refusesAKeptSecretOthersCouldReach()
{
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QFETCH(QString, reason);
    auto window = makeWindow(1);
    QVERIFY(window);
    QVERIFY(openDialog(window.get()));
    const QUrl before = feature(window.get())->server()->pageUrl();
    window.reset();

    const QByteArray native = QFile::encodeName(secretPath());
    if (kind == QLatin1String("file")) {
        QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);
    } else if (kind == QLatin1String("link")) {
        const QString elsewhere = scratch.filePath(QStringLiteral("elsewhere.secret"));
        QFile::remove(elsewhere);
        QVERIFY(QFile::rename(secretPath(), elsewhere));
        QVERIFY(QFile::link(elsewhere, secretPath()));
    } else {
        QVERIFY(QFile::remove(secretPath()));
        QCOMPARE(::mkfifo(native.constData(), mode_t(mode)), 0);
    }

    window = makeWindow(0);
    QVERIFY(window);
    SendToPhoneDialog *dialog = openDialog(window.get());
    QVERIFY(dialog);
    const QUrl after = feature(window.get())->server()->pageUrl();
    // Another secret, and the port was not taken from the file either: the
    // old address reaches nothing.
    QVERIFY(pathOf(after) != pathOf(before));
    QCOMPARE(get(after).status, 200);
    const RawReply old = get(before);
    QVERIFY(!old.connected || old.status == 404);
    // The dialog says why the phone needs the new code.
    QVERIFY(noteOf(dialog)->isVisible());
    QVERIFY2(noteOf(dialog)->text().contains(reason), qPrintable(noteOf(dialog)->text()));
    QVERIFY(noteOf(dialog)->text().contains(QDir::toNativeSeparators(secretPath())));
    // In its place, the user's own file with the new secret.
    QVERIFY(S_ISREG(modeOf(secretPath())));
    QCOMPARE(modeOf(secretPath()) & 07777, mode_t(0600));
    KeptPageAddress::Address kept;
    QString error;
    QVERIFY2(KeptPageAddress::read(secretPath(), &kept, &error), qPrintable(error));
    QCOMPARE(kept.secret, feature(window.get())->server()->secret());
}

void TestPhoneAddress::saysSoWhenThePortIsTaken()
{
    auto window = makeWindow(1);
    QVERIFY(window);
    QVERIFY(openDialog(window.get()));
    const QUrl before = feature(window.get())->server()->pageUrl();
    window.reset();

    // Another program took the port while Larderbox was not running.
    QTcpServer other;
    QVERIFY2(other.listen(QHostAddress(QHostAddress::LocalHost), quint16(before.port())),
             qPrintable(other.errorString()));
    window = makeWindow(0);
    QVERIFY(window);
    SendToPhoneDialog *dialog = openDialog(window.get());
    QVERIFY(dialog);
    PhoneServer *server = feature(window.get())->server();
    QVERIFY(server->isListening());
    QVERIFY(server->port() != before.port());
    // The same secret, so the page is the same list's; only its port moved.
    QCOMPARE(pathOf(server->pageUrl()), pathOf(before));
    QVERIFY(noteOf(dialog)->isVisible());
    QVERIFY2(noteOf(dialog)->text().contains(QString::number(before.port())),
             qPrintable(noteOf(dialog)->text()));
    QVERIFY(noteOf(dialog)->text().contains(QLatin1String("address changed")));
    // The dialog grows to the note: nothing runs over the code or the address.
    const auto geometryOf = [dialog](const char *name) {
        return dialog->findChild<QWidget *>(QLatin1String(name))->geometry();
    };
    QTRY_VERIFY(geometryOf("labelAddress").top() > geometryOf("labelLiveCode").bottom());
    QVERIFY(geometryOf("labelListening").top() > geometryOf("labelAddress").bottom());
    QVERIFY(geometryOf("labelAddressNote").top() > geometryOf("labelListening").bottom());
    QVERIFY(geometryOf("pushButtonListen").top() > geometryOf("labelAddressNote").bottom());
    if (!qEnvironmentVariableIsEmpty("LARDERBOX_SCREENSHOT_DIR"))
        dialog->grab().save(QDir(qEnvironmentVariable("LARDERBOX_SCREENSHOT_DIR"))
                                .filePath(QStringLiteral("sendtophone-porttaken.png")));
    // The new port is kept for the next start.
    KeptPageAddress::Address kept;
    QString error;
    QVERIFY2(KeptPageAddress::read(secretPath(), &kept, &error), qPrintable(error));
    QCOMPARE(kept.port, server->port());
    other.close();

    // Where the port was free, nothing is said.
    window.reset();
    window = makeWindow(0);
    QVERIFY(window);
    dialog = openDialog(window.get());
    QVERIFY(dialog);
    QCOMPARE(feature(window.get())->server()->port(), kept.port);
    QVERIFY(noteOf(dialog)->isHidden());
}

void TestPhoneAddress::aNewListForgetsTheAddress_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("words");
    QTest::newRow("New List") << "actionNew_List"
                              << "replaced"
                              << "This list was replaced on the computer.";
    QTest::newRow("Open List") << "actionOpen_List"
                               << "replaced"
                               << "This list was replaced on the computer.";
    QTest::newRow("Finish Trip") << "actionFinish_Trip"
                                 << "finished"
                                 << "This trip was finished on the computer.";
}

void TestPhoneAddress::aNewListForgetsTheAddress()
{
    QFETCH(QString, action);
    QFETCH(QString, reason);
    QFETCH(QString, words);
    auto window = makeWindow(2);
    QVERIFY(window);
    SendToPhone *phone = feature(window.get());
    QVERIFY(openDialog(window.get()));
    const QUrl before = phone->server()->pageUrl();
    const QString oldList = phone->liveList()->listId();
    // The phone has the page.
    QCOMPARE(get(before).status, 200);
    QVERIFY(QFile::exists(secretPath()));

    if (action == QLatin1String("actionFinish_Trip")) {
        // A line bought on the phone, for the trip to take off.
        const QJsonObject state = QJsonDocument::fromJson(get(before, "state").body()).object();
        const QString line = state.value(QLatin1String("lines")).toObject().keys().value(0);
        const quint16 port = quint16(before.port());
        const QByteArray tick = "{\"list\":\"" + oldList.toLatin1() +
                                "\",\"ticks\":[{\"id\":\"f1n15h7r1p000001\",\"line\":\"" +
                                line.toLatin1() + "\",\"state\":\"bought\"}]}";
        const QByteArray origin = "Origin: http://127.0.0.1:" + QByteArray::number(port);
        QCOMPARE(exchange(port, rawRequest("POST", pathOf(before) + "ticks", port, {origin}, tick))
                     .status,
                 200);
        QCOMPARE(phone->liveList()->appliedCount(), 1);
    }
    if (action == QLatin1String("actionOpen_List")) {
        const QString saved = scratch.filePath(QStringLiteral("weekly.txt"));
        QFile::remove(saved);
        FileDialog::setNextFileName(saved);
        window->findChild<QAction *>(QStringLiteral("actionSave_List"))->trigger();
        QVERIFY(QFile::exists(saved));
        FileDialog::setNextFileName(saved);
    }
    window->findChild<QAction *>(action)->trigger();
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    QVERIFY(phone->liveList()->listId() != oldList);
    KeptPageAddress::Address kept;
    QString error;
    if (phone->server()->isListening()) {
        // The new list's address is kept at once, a phone can have it.
        QVERIFY2(KeptPageAddress::read(secretPath(), &kept, &error), qPrintable(error));
        QCOMPARE(kept.secret, phone->server()->secret());
        QCOMPARE(kept.listId, phone->liveList()->listId());
    } else {
        // A finished trip stops listening: nothing is kept until it listens
        // again.
        QVERIFY(!QFile::exists(secretPath()));
        QVERIFY(openDialog(window.get()));
        QCOMPARE(phone->server()->port(), quint16(before.port()));
    }
    QVERIFY(pathOf(phone->server()->pageUrl()) != pathOf(before));
    if (action == QLatin1String("actionNew_List")) {
        // Undo brings the lines back, not the old page: the window says so.
        const QString told = window->statusBar()->currentMessage();
        QVERIFY2(told.contains(QLatin1String("Undo")), qPrintable(told));
        const QUrl renewed = phone->server()->pageUrl();
        window->findChild<QAction *>(QStringLiteral("actionUndo"))->trigger();
        const QJsonObject state = QJsonDocument::fromJson(get(renewed, "state").body()).object();
        QCOMPARE(state.value(QLatin1String("lines")).toObject().size(), 2);
        QCOMPARE(phone->server()->pageUrl(), renewed);
    }

    // The old address gives the phone its own page back, with words that
    // say why it is no longer live.
    const RawReply old = get(before);
    QCOMPARE(old.status, 200);
    QVERIFY(old.body().contains(oldList.toLatin1()));
    QVERIFY(old.body().contains("data-reason=\"" + reason.toLatin1() + '"'));
    QVERIFY2(old.body().contains(words.toUtf8()), old.body().left(2000).constData());
    QCOMPARE(get(before, "state").status, 404);

    // Nor does a restart bring the old address back.
    const QUrl latest = phone->server()->pageUrl();
    window.reset();
    window = makeWindow(0);
    QVERIFY(window);
    QVERIFY(openDialog(window.get()));
    const QUrl restarted = feature(window.get())->server()->pageUrl();
    QVERIFY(pathOf(restarted) != pathOf(before));
    QCOMPARE(restarted, latest);
    QCOMPARE(get(before).status, 404);
}

void TestPhoneAddress::aListThatStaysKeepsItsAddress_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("lines");
    QTest::newRow("New List on an empty list") << "actionNew_List" << 0;
    // Lines added and none ticked: nothing is bought, nothing changes.
    QTest::newRow("Finish Trip that took nothing off") << "actionFinish_Trip" << 2;
}

// An action that leaves the list as it was leaves the phone its page: the
// same address, the same list, and the ticks it sends still land.
void TestPhoneAddress::aListThatStaysKeepsItsAddress()
{
    QFETCH(QString, action);
    QFETCH(int, lines);
    auto window = makeWindow(lines);
    QVERIFY(window);
    SendToPhone *phone = feature(window.get());
    QVERIFY(openDialog(window.get()));
    const QUrl before = phone->server()->pageUrl();
    const QString listId = phone->liveList()->listId();
    QCOMPARE(get(before, "state").status, 200);
    QAction *undo = window->findChild<QAction *>(QStringLiteral("actionUndo"));
    const bool couldUndo = undo->isEnabled();

    window->findChild<QAction *>(action)->trigger();
    // No step to undo either: nothing happened.
    QCOMPARE(undo->isEnabled(), couldUndo);
    QCOMPARE(phone->liveList()->listId(), listId);
    if (!phone->server()->isListening())
        QVERIFY(openDialog(window.get()));
    QCOMPARE(phone->server()->pageUrl(), before);
    const RawReply state = get(before, "state");
    QCOMPARE(state.status, 200);
    QCOMPARE(QJsonDocument::fromJson(state.body()).object().value(QLatin1String("list")).toString(),
             listId);
    KeptPageAddress::Address kept;
    QString error;
    QVERIFY2(KeptPageAddress::read(secretPath(), &kept, &error), qPrintable(error));
    QCOMPARE(kept.secret, phone->server()->secret());
    QCOMPARE(kept.listId, listId);
}

void TestPhoneAddress::letsTheUserChooseTheNetwork()
{
    // Three networks, as the dialog would show a machine's; all of them
    // loopback here, so the choice is told apart by the interface's name.
    const QHostAddress loopback(QHostAddress::LocalHost);
    QList<Candidate> networks{{loopback, QStringLiteral("eth0")},
                              {loopback, QStringLiteral("wlan0")},
                              {loopback, QStringLiteral("usb0")}};
    auto window = makeWindow(1);
    QVERIFY(window);
    SendToPhone *phone = feature(window.get());
    phone->setCandidateSource([&networks](QString *error) {
        error->clear();
        return networks;
    });
    SendToPhoneDialog *dialog = openDialog(window.get());
    QVERIFY(dialog);
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxNetwork"));
    QVERIFY(combo);
    QVERIFY(combo->isVisible());
    QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("labelNetwork"))->isVisible());
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("127.0.0.1 (eth0)"));
    QCOMPARE(combo->itemText(1), QStringLiteral("127.0.0.1 (wlan0)"));
    // Nothing chosen yet: the best, first.
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(phone->server()->isListening());
    const QUrl before = phone->server()->pageUrl();
    dialog->grab().save(scratch.filePath(QStringLiteral("networks.png")));
    if (!qEnvironmentVariableIsEmpty("LARDERBOX_SCREENSHOT_DIR"))
        dialog->grab().save(QDir(qEnvironmentVariable("LARDERBOX_SCREENSHOT_DIR"))
                                .filePath(QStringLiteral("sendtophone-networks.png")));

    // The user picks the Wi-Fi: it listens anew, there, at the same port.
    QSignalSpy listening(phone->server(), &PhoneServer::listeningChanged);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(listening.count(), 2);
    QCOMPARE(listening.at(0).at(0).toBool(), false);
    QCOMPARE(listening.at(1).at(0).toBool(), true);
    QVERIFY(phone->server()->isListening());
    QCOMPARE(phone->server()->address(), loopback);
    QCOMPARE(phone->server()->pageUrl(), before);
    QCOMPARE(get(before).status, 200);
    QCOMPARE(SendToPhone::chosenInterface(), QStringLiteral("wlan0"));

    // Chosen while stopped, it is remembered for the next start.
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonListen"))->click();
    QVERIFY(!phone->server()->isListening());
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(SendToPhone::chosenInterface(), QStringLiteral("usb0"));
    QVERIFY(!phone->server()->isListening());
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(SendToPhone::chosenInterface(), QStringLiteral("wlan0"));

    // The next start finds the Wi-Fi by its name, wherever it is listed.
    window.reset();
    networks = {{loopback, QStringLiteral("usb0")},
                {loopback, QStringLiteral("eth0")},
                {loopback, QStringLiteral("wlan0")}};
    window = makeWindow(0);
    QVERIFY(window);
    phone = feature(window.get());
    phone->setCandidateSource([&networks](QString *error) {
        error->clear();
        return networks;
    });
    dialog = openDialog(window.get());
    QVERIFY(dialog);
    combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxNetwork"));
    QCOMPARE(combo->currentText(), QStringLiteral("127.0.0.1 (wlan0)"));
    QCOMPARE(combo->currentIndex(), 2);
    QVERIFY(phone->server()->isListening());

    // Without it, the best of the others, and the choice stays remembered.
    phone->stop();
    networks.removeLast();
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonListen"))->click();
    QVERIFY(phone->server()->isListening());
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), QStringLiteral("127.0.0.1 (usb0)"));
    QCOMPARE(SendToPhone::chosenInterface(), QStringLiteral("wlan0"));
}

void TestPhoneAddress::oneNetworkLeavesNothingToChoose()
{
    auto window = makeWindow(1);
    QVERIFY(window);
    SendToPhoneDialog *dialog = openDialog(window.get());
    QVERIFY(dialog);
    QVERIFY(feature(window.get())->server()->isListening());
    // LARDERBOX_SEND_ADDRESS names the one address: nothing to choose.
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxNetwork"));
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->itemText(0), QStringLiteral("127.0.0.1"));
    QVERIFY(combo->isHidden());
    QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("labelNetwork"))->isHidden());
}

// A network the server refuses (judged before any socket is made): the
// dialog says why, and Start tries again once there is one it takes.
void TestPhoneAddress::saysWhyItCouldNotListen()
{
    QList<Candidate> networks{
        {QHostAddress(QStringLiteral("203.0.113.7")), QStringLiteral("eth0")}};
    auto window = makeWindow(1);
    QVERIFY(window);
    SendToPhone *phone = feature(window.get());
    phone->setCandidateSource([&networks](QString *error) {
        error->clear();
        return networks;
    });
    SendToPhoneDialog *dialog = openDialog(window.get());
    QVERIFY(dialog);
    QVERIFY(!phone->server()->isListening());
    auto *listening = dialog->findChild<QLabel *>(QStringLiteral("labelListening"));
    auto *start = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonListen"));
    QVERIFY2(listening->text().contains(QLatin1String("203.0.113.7 is not a home-network address")),
             qPrintable(listening->text()));
    QVERIFY(start->isEnabled());

    networks = {{QHostAddress(QHostAddress::LocalHost), QStringLiteral("eth0")}};
    start->click();
    QVERIFY(phone->server()->isListening());
    QVERIFY2(listening->text().contains(QLatin1String("Listening on 127.0.0.1")),
             qPrintable(listening->text()));
    // Stopped by the user, it says no more of the old failure.
    start->click();
    QVERIFY(!phone->server()->isListening());
    QVERIFY2(!listening->text().contains(QLatin1String("home-network")),
             qPrintable(listening->text()));
}

QTEST_MAIN(TestPhoneAddress)
#include "tst_phoneaddress.moc"
