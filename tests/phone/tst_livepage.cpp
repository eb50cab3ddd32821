// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The live page in headless Chromium (tests/browser/livepage_test.py) against
// the real server on loopback: ticks go home online, wait on the phone while
// the server is stopped, arrive exactly once when it is back, the desktop's
// ticks come to the phone, and an old page finds its list gone. The page is
// the shopping page's own script and the live script, on lines made here.

#include "core/phone/livelist.h"
#include "core/phone/livepagescript.h"
#include "core/phone/phoneaddress.h"
#include "core/phone/phoneserver.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

bool skipped = false;

QString resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Line
{
    QString key;
    QString name;
    bool coupon;
};

const QList<Line> lines{{QStringLiteral("p1"), QStringLiteral("Milk"), false},
                        {QStringLiteral("p2"), QStringLiteral("Bread & \"butter\""), false},
                        {QStringLiteral("c3"), QStringLiteral("Eggs"), true},
                        {QStringLiteral("p4"), QStringLiteral("<img src=x onerror=alert(1)>"),
                         false}};

// The lines in the shape the shopping page's script reads.
QByteArray fixturePage(const QString &listId)
{
    QString items;
    for (const Line &line : lines) {
        const QString name = line.name.toHtmlEscaped();
        items += QStringLiteral(
                     "<li class=\"line\" data-key=\"%1\" data-state=\"open\" data-md=\"%2\">"
                     "<button type=\"button\" class=\"tick\"><span class=\"name\">%2</span>"
                     "%3</button><button type=\"button\" class=\"miss\">missing</button></li>\n")
                     .arg(line.key, name,
                          line.coupon ? QStringLiteral(" <span class=\"coupon\">coupon</span>")
                                      : QString());
    }
    QString script = resource(QStringLiteral(":/shoppingpage/page.js")) + u'\n' +
                     LivePageScript::script();
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<style>%4</style><title>list</title></head>"
               "<body data-list-id=\"%1\" data-left=\"%5\" data-done=\"All done\" "
               "data-copied=\"Copied\" data-copy-by-hand=\"Copy by hand\" "
               "data-missing-suffix=\"(not in the shop)\" data-heading=\"# list\">"
               "<header><h1>Test store</h1><p id=\"left\"></p></header><main>"
               "<section class=\"aisle\" data-md=\"## Aisle\"><h2>Aisle</h2><ul>\n%2</ul>"
               "</section></main><footer><button type=\"button\" id=\"copy\">Copy result</button>"
               "<p id=\"copy-status\"></p><textarea id=\"result\" hidden></textarea></footer>"
               "<script>%3</script></body></html>")
        .arg(listId, items, script, resource(QStringLiteral(":/shoppingpage/page.css")),
             QStringLiteral("%1 left"))
        .toUtf8();
}

} // namespace

class TestLivePage : public QObject
{
    Q_OBJECT

private slots:
    void ticksComeHomeExactlyOnce();

private:
    QByteArray nextLine(QProcess &browser, int timeoutMs = 40000);
    void answer(QProcess &browser, const QByteArray &word) { browser.write(word + '\n'); }
};

QByteArray TestLivePage::nextLine(QProcess &browser, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The server runs in this thread: wait with the event loop turning.
    while (!browser.canReadLine() && browser.state() != QProcess::NotRunning &&
           timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    return browser.readLine().trimmed();
}

void TestLivePage::ticksComeHomeExactlyOnce()
{
    QHash<QString, QString> states;
    for (const Line &line : lines)
        states.insert(line.key, QStringLiteral("open"));
    // Every tick applied, in order: "exactly once" is read off this.
    QStringList applied;
    LiveList *liveRef = nullptr;
    LiveList live({[&] { return fixturePage(liveRef->listId()); }, [&] { return states; },
                   [&](const QString &key, const QString &state) {
                       if (!states.contains(key))
                           return false;
                       states[key] = state;
                       applied << key + u'=' + state;
                       return true;
                   }});
    liveRef = &live;
    PhoneServer server(&live);
    const QHostAddress address = PhoneAddress::choose().address;
    QVERIFY2(address.isLoopback(), "tests listen on LARDERBOX_SEND_ADDRESS=127.0.0.1");
    QVERIFY(server.listen(address));

    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python)) {
        skipped = true;
        QSKIP("/usr/bin/python3 is not installed");
    }
    const QString shots = qEnvironmentVariableIsEmpty("LARDERBOX_SCREENSHOT_DIR")
                              ? QDir::tempPath()
                              : qEnvironmentVariable("LARDERBOX_SCREENSHOT_DIR");
    QProcess browser;
    browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    browser.start(python, {QStringLiteral(LARDERBOX_LIVEPAGE_SCRIPT),
                           server.pageUrl().toString(), shots});
    QVERIFY(browser.waitForStarted());

    QByteArray said = nextLine(browser);
    if (said.startsWith("SKIP:")) {
        browser.waitForFinished();
        skipped = true;
        QSKIP(said.constData());
    }
    QCOMPARE(said, QByteArray("ticked-online"));
    // The tick reached the desktop as it happened.
    QCOMPARE(applied, QStringList{"p1=bought"});
    server.close();
    answer(browser, "stopped");

    QCOMPARE(nextLine(browser), QByteArray("ticked-offline"));
    QCOMPARE(applied.size(), 1);
    QVERIFY(server.listen(address));
    answer(browser, "started");

    QCOMPARE(nextLine(browser), QByteArray("home"));
    QCOMPARE(applied, (QStringList{"p1=bought", "p2=bought", "c3=missing"}));
    answer(browser, "checked");

    QCOMPARE(nextLine(browser), QByteArray("resent"));
    // Sent twice, applied once.
    QCOMPARE(applied.size(), 3);
    QCOMPARE(live.appliedCount(), 3);
    states[QStringLiteral("p4")] = QStringLiteral("bought");
    answer(browser, "desktop-ticked");

    QCOMPARE(nextLine(browser), QByteArray("took-desktop"));
    // A new list: the page on the phone belongs to the old one.
    server.renewSecret();
    live.newList();
    answer(browser, "renewed");

    QCOMPARE(nextLine(browser), QByteArray("gone"));
    QCOMPARE(applied.size(), 3);
    QCOMPARE(states.value(QStringLiteral("p1")), QStringLiteral("bought"));
    answer(browser, "done");
    QVERIFY(browser.waitForFinished(20000));
    QCOMPARE(browser.exitCode(), 0);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestLivePage test;
    const int failed = QTest::qExec(&test, argc, argv);
    // CTest reads 77 as skipped, with the reason above.
    return failed == 0 && skipped ? 77 : failed;
}

#include "tst_livepage.moc"
