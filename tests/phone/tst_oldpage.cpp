// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// An old live page in headless Chromium (tests/phone/oldpage_test.py), after
// its list was replaced or its trip finished on the computer: reloaded, it
// says which in words and
// still gives the phone's own ticks to Copy result, showing nothing of the
// new list. The server is the real one, on loopback.

#include "browser/requirebrowser.h"
#include "core/list/listgrouping.h"
#include "core/list/shoppingpage.h"
#include "core/phone/livepagescript.h"
#include "core/phone/phoneserver.h"
#include "core/phone/phoneservice.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

// The list as the live page sees it, with no window behind it: ticks are
// taken and acknowledged, a post for another list is told it is gone.
class PageService : public PhoneService
{
public:
    QByteArray page() override
    {
        GroupedList list;
        list.storeName = storeName;
        list.date = QDate(2026, 3, 5);
        list.groups = ListGrouping::group(entries, {}, {});
        list.lineCount = entries.size();
        ShoppingPage page;
        page.setListId(listId);
        page.setExtraScript(LivePageScript::script());
        page.setConnectToOrigin(true);
        return page.html(list).toUtf8();
    }
    QByteArray state() override
    {
        return QJsonDocument(QJsonObject{{QStringLiteral("list"), listId},
                                         {QStringLiteral("lines"), lines()}})
            .toJson(QJsonDocument::Compact);
    }
    QByteArray postTicks(const QByteArray &body) override
    {
        const QJsonObject post = QJsonDocument::fromJson(body).object();
        const bool thisList = post.value(QLatin1String("list")).toString() == listId;
        QJsonArray accepted;
        for (const QJsonValue &tick : post.value(QLatin1String("ticks")).toArray()) {
            accepted.append(tick.toObject().value(QLatin1String("id")));
            if (thisList)
                ticks.insert(tick.toObject().value(QLatin1String("line")).toString(),
                             tick.toObject().value(QLatin1String("state")).toString());
        }
        return QJsonDocument(QJsonObject{{QStringLiteral("accepted"), accepted},
                                         {QStringLiteral("gone"), !thisList},
                                         {QStringLiteral("lines"), lines()}})
            .toJson(QJsonDocument::Compact);
    }
    QJsonObject lines() const
    {
        QJsonObject result;
        for (const ListEntry &entry : entries)
            result.insert(ShoppingPage::lineKey(entry),
                          ticks.value(ShoppingPage::lineKey(entry), QStringLiteral("open")));
        return result;
    }

    QString listId = ShoppingPage::newListId();
    QString storeName = QStringLiteral("Corner Shop");
    QList<ListEntry> entries{{QStringLiteral("Apples"), 1, false, 2},
                             {QStringLiteral("Milk"), 3, false, 1},
                             {QStringLiteral("Bread"), 6, false, 1}};
    QHash<QString, QString> ticks;
};

QByteArray nextLine(QProcess &browser, int timeoutMs = 40000)
{
    // The server runs in this thread: wait with the event loop turning. A
    // line that does not come is told by the caller's comparison.
    (void)QTest::qWaitFor(
        [&browser] { return browser.canReadLine() || browser.state() == QProcess::NotRunning; },
        timeoutMs);
    return browser.readLine().trimmed();
}

} // namespace

class TestOldPage : public QObject
{
    Q_OBJECT

private slots:
    void theScriptTalksWithHomeAtItsTimes();
    void reloadedAfterItsListIsGoneKeepsItsTicksInWords_data();
    void reloadedAfterItsListIsGoneKeepsItsTicksInWords();
};

// The program's page asks home every 2 s, again 3 s after home was out of
// reach, and gives up a request after 8 s; a test may make them shorter.
void TestOldPage::theScriptTalksWithHomeAtItsTimes()
{
    const QString given = LivePageScript::script();
    QVERIFY(!given.isEmpty());
    QVERIFY(!given.contains(QLatin1String("__LARDERBOX_")));
    QVERIFY(given.contains(QLatin1String("{\"pollMs\":2000,\"requestMs\":8000,\"retryMs\":3000}")));

    LivePageScript::Timing quick;
    quick.pollMs = 40;
    quick.retryMs = 60;
    quick.requestMs = 700;
    LivePageScript::setTiming(quick);
    const QString shortened = LivePageScript::script();
    LivePageScript::setTiming({});
    QVERIFY(shortened.contains(QLatin1String("{\"pollMs\":40,\"requestMs\":700,\"retryMs\":60}")));
    QCOMPARE(LivePageScript::script(), given);
}

void TestOldPage::reloadedAfterItsListIsGoneKeepsItsTicksInWords_data()
{
    QTest::addColumn<PhoneServer::Retirement>("why");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("words");
    QTest::newRow("new list") << PhoneServer::Retirement::Replaced << QStringLiteral("replaced")
                              << QStringLiteral("This list was replaced on the computer.");
    QTest::newRow("finished trip")
        << PhoneServer::Retirement::TripFinished << QStringLiteral("finished")
        << QStringLiteral("This trip was finished on the computer.");
}

void TestOldPage::reloadedAfterItsListIsGoneKeepsItsTicksInWords()
{
    QFETCH(PhoneServer::Retirement, why);
    QFETCH(QString, reason);
    QFETCH(QString, words);
    const QString python = QStringLiteral(LARDERBOX_BROWSER_PYTHON);
    if (python.isEmpty() || !QFile::exists(python))
        LARDERBOX_SKIP_WITHOUT_BROWSER("no python3 to drive Chromium");
    // The page asks home and tries again at once rather than every 2 and 3 s.
    LivePageScript::Timing timing;
    timing.pollMs = 50;
    timing.retryMs = 50;
    LivePageScript::setTiming(timing);
    PageService service;
    PhoneServer server(&service);
    QString error;
    QVERIFY2(server.listen(QHostAddress(QHostAddress::LocalHost), &error), qPrintable(error));

    QProcess browser;
    browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    browser.start(python, {QStringLiteral(LARDERBOX_OLDPAGE_SCRIPT), server.pageUrl().toString(),
                           reason, words});
    QVERIFY(browser.waitForStarted());
    const QByteArray said = nextLine(browser);
    if (said.startsWith("SKIP:")) {
        browser.waitForFinished();
        LARDERBOX_SKIP_WITHOUT_BROWSER(said.constData());
    }
    QCOMPARE(said, QByteArray("ticked"));
    QCOMPARE(service.ticks.value(QStringLiteral("p1")), QStringLiteral("bought"));

    // New List or Finish Trip on the computer: another list, another secret.
    server.renewSecret(why);
    service.listId = ShoppingPage::newListId();
    service.storeName = QStringLiteral("Caviar Emporium");
    service.entries = {{QStringLiteral("Caviar"), 9, false, 1}};
    service.ticks.clear();
    browser.write("replaced\n");

    QCOMPARE(nextLine(browser), QByteArray("kept"));
    // The tick made after the list was gone stayed on the phone.
    QVERIFY(service.ticks.isEmpty());
    browser.write("done\n");
    QVERIFY(browser.waitForFinished(20000));
    QCOMPARE(browser.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestOldPage)
#include "tst_oldpage.moc"
