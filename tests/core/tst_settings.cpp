// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings the program keeps between runs: what a store left by an
// earlier release becomes, what an empty one reads as, and the limits of the
// print options.
#include "core/list/pageoptions.h"
#include "core/settings/settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Checks Settings and PageOptions against a store in a temporary folder, which is set up before
// the first QSettings exists. A second, raw QSettings on the same store plants and inspects keys
// without going through the class. Each test starts from the empty store that init() leaves, puts
// values in by one of the two ways, and reads them back through a new Settings object or straight
// from the file. The tests share the folder and the raw object but no values, so they can run in
// any order.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test knows these names: initTestCase() runs once before the tests, init() before each
    // test and each data row, cleanupTestCase() once at the end. Under another name they would run
    // as ordinary tests.
    void initTestCase();
    void init();

    void earlierKeysSurvive();
    void newerValueWinsOverEarlierKey();
    void emptyStoreReadsDefaults();
    void valuesComeBack();
    void recentListsAreLimited();
    void printOptionsOutOfRangeReadAsDefault_data();
    void printOptionsOutOfRangeReadAsDefault();
    void cleanupTestCase();

private:
    // The pointer is borrowed: raw keeps ownership, and it is valid from initTestCase() until
    // cleanupTestCase().
    QSettings *rawStore() const { return raw.get(); }

    // Declared before raw and therefore destroyed after it: a QSettings may still write when it
    // goes, and needs its folder until then.
    std::unique_ptr<QTemporaryDir> home;
    // The store as the earlier releases wrote it: through QSettings with the
    // organisation and application names.
    std::unique_ptr<QSettings> raw;
};

namespace {

// The lengths are given because the bytes hold zeros. Without them the text would end at the first
// zero, and the two values below, which start with one, would be empty and look just like a store
// without them. Here 8 bytes and the 8 letters make 16.
const QByteArray geometry("\x01\xd9\xd0\xcb\x00\x03\x00\x00geometry", 16);
const QByteArray state("\x00\x00\x00\xff\x00\x00state", 12);
const QByteArray splitter("\x00\x00\x00\xff\x00\x00\x00\x01split", 13);
const QStringList recent{QStringLiteral("/home/pat/lists/Weekly.txt"),
                         QStringLiteral("/media/share/Party & more.txt")};

// Every key the releases before the settings class wrote, with a value that
// is no default.
const QList<QPair<QString, QVariant>> &earlierStore()
{
    // These spellings are fixed by stores already on disk. When Settings renames a key, the old
    // name stays here and is added to movedKeys in earlierKeysSurvive().
    static const QList<QPair<QString, QVariant>> keys{
        {QStringLiteral("mainWindowGeometry"), geometry},
        {QStringLiteral("mainWindowState"), state},
        {QStringLiteral("mainWindowSplitter"), splitter},
        {QStringLiteral("recentLists"), recent},
        {QStringLiteral("store"), QStringLiteral("Corner Shop")},
        {QStringLiteral("print/paper"), int(PageOptions::Paper::A5)},
        {QStringLiteral("print/textSize"), int(PageOptions::TextSize::ExtraLarge)},
        {QStringLiteral("print/columns"), 3},
        {QStringLiteral("print/quantityFirst"), true},
        {QStringLiteral("print/tickBoxes"), true},
        {QStringLiteral("print/couponMark"), int(PageOptions::CouponMark::Off)},
        {QStringLiteral("files/lastFolder/list"), QStringLiteral("/home/pat/lists")},
        {QStringLiteral("files/lastFolder/export"), QStringLiteral("/home/pat/exports")},
        {QStringLiteral("files/lastFolder/catalogue"), QStringLiteral("/home/pat/csv")},
        {QStringLiteral("files/lastFolder/household"), QStringLiteral("/media/share/home")},
    };
    return keys;
}

} // namespace

// The order of the steps counts: folder, environment, names, and only then the first QSettings,
// which settles its file from all three.
void TestSettings::initTestCase()
{
    // Before the first QSettings: never the real user's store.
    home = std::make_unique<QTemporaryDir>();
    QVERIFY(home->isValid());
    // On Unix, QSettings looks for the user's store below XDG_CONFIG_HOME.
    qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toLocal8Bit());
    // A QSettings made without arguments takes its file from these two names, so they have to be
    // set before raw is made.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    raw = std::make_unique<QSettings>();
    // This guards the user's own settings. If the store lay outside the temporary folder, the
    // failure here would keep Qt Test from running the tests, and with them the clear() in init().
    QVERIFY(rawStore()->fileName().startsWith(home->path()));
}

void TestSettings::cleanupTestCase()
{
    // Released here and not left to the destructor, so that anything still unwritten is written
    // while the folder exists.
    raw.reset();
}

void TestSettings::init()
{
    rawStore()->clear();
    // Writes the emptied store out, so the next test does not find the values of the last one in
    // the file.
    rawStore()->sync();
}

// Opened once, the store holds every value under its present key and none
// under a key that moved; opened again, the values are still there.
void TestSettings::earlierKeysSurvive()
{
    for (const auto &[key, value] : earlierStore())
        rawStore()->setValue(key, value);
    // setValue() may keep values in memory for a while; the sync puts them on disk, so that the
    // file exists when the next line looks for it.
    rawStore()->sync();
    QVERIFY(QFile::exists(rawStore()->fileName()));

    for (int opening = 1; opening <= 2; ++opening) {
        Settings settings;
        QCOMPARE(settings.windowGeometry(), geometry);
        QCOMPARE(settings.windowState(), state);
        QCOMPARE(settings.splitterState(), splitter);
        // Eight is the most paths to return. Two are stored, so both come back in their order.
        QCOMPARE(settings.recentLists(8), recent);
        QCOMPARE(settings.store(), QStringLiteral("Corner Shop"));
        PageOptions expected;
        expected.paper = PageOptions::Paper::A5;
        expected.textSize = PageOptions::TextSize::ExtraLarge;
        expected.columns = 3;
        expected.quantityFirst = true;
        expected.tickBoxes = true;
        expected.couponMark = PageOptions::CouponMark::Off;
        QCOMPARE(settings.pageOptions(), expected);
        // PageOptions::load() is a second way to the same values, and must give the same result as
        // going through Settings.
        QCOMPARE(PageOptions::load(), expected);
        QCOMPARE(settings.lastFolder(QStringLiteral("list")), QStringLiteral("/home/pat/lists"));
        QCOMPARE(settings.lastFolder(QStringLiteral("export")),
                 QStringLiteral("/home/pat/exports"));
        QCOMPARE(settings.lastFolder(QStringLiteral("catalogue")), QStringLiteral("/home/pat/csv"));
        QCOMPARE(settings.lastFolder(QStringLiteral("household")),
                 QStringLiteral("/media/share/home"));
        settings.sync();
    }

    // What the file holds now, as another process would read it.
    const QSettings file(rawStore()->fileName(), QSettings::IniFormat);
    // Each of these has a new key that is checked below. Any other key of earlierStore() is
    // expected to keep its name and value.
    const QStringList movedKeys{QStringLiteral("mainWindowSplitter"), QStringLiteral("recentLists"),
                                QStringLiteral("store")};
    for (const QString &moved : movedKeys)
        QVERIFY2(!file.contains(moved), qPrintable(moved));
    QCOMPARE(file.value(QStringLiteral("window/splitter")).toByteArray(), splitter);
    QCOMPARE(file.value(QStringLiteral("list/recent")).toStringList(), recent);
    QCOMPARE(file.value(QStringLiteral("list/store")).toString(), QStringLiteral("Corner Shop"));
    // The window's geometry and state keep their names; nothing else moved.
    for (const auto &[key, value] : earlierStore()) {
        // An INI file gives plain values back as text, the number 3 as "3", so both sides are
        // compared as strings and not as variants.
        if (!movedKeys.contains(key))
            QVERIFY2(file.value(key).toString() == value.toString(), qPrintable(key));
    }
    // Compared again as bytes, because turning bytes that are not valid UTF-8 into text can make
    // different values look alike.
    QCOMPARE(file.value(QStringLiteral("mainWindowGeometry")).toByteArray(), geometry);
    QCOMPARE(file.value(QStringLiteral("mainWindowState")).toByteArray(), state);
}

// An earlier release run after a newer one leaves its key beside the new
// one: the newer value counts, and the old key goes.
void TestSettings::newerValueWinsOverEarlierKey()
{
    rawStore()->setValue(QStringLiteral("list/store"), QStringLiteral("Market"));
    rawStore()->setValue(QStringLiteral("store"), QStringLiteral("Corner Shop"));
    // This key has no newer value beside it, so its list has to be carried over, unlike "store"
    // above, which loses to "list/store". One store thus shows both cases.
    rawStore()->setValue(QStringLiteral("recentLists"), QStringList{QStringLiteral("/old.txt")});
    rawStore()->sync();

    Settings settings;
    QCOMPARE(settings.store(), QStringLiteral("Market"));
    QCOMPARE(settings.recentLists(8), QStringList{QStringLiteral("/old.txt")});
    settings.sync();
    // Makes the raw object take in what the Settings object has written. Without it, contains()
    // might answer from an older state.
    rawStore()->sync();
    QVERIFY(!rawStore()->contains(QStringLiteral("store")));
    QVERIFY(!rawStore()->contains(QStringLiteral("recentLists")));
}

// An empty store must not be an error: texts, lists and byte arrays read as empty.
void TestSettings::emptyStoreReadsDefaults()
{
    const Settings settings;
    QVERIFY(settings.windowGeometry().isEmpty());
    QVERIFY(settings.windowState().isEmpty());
    QVERIFY(settings.splitterState().isEmpty());
    QVERIFY(settings.recentLists(8).isEmpty());
    QVERIFY(settings.store().isEmpty());
    // Compared with a fresh PageOptions and not with written-out numbers, so the test follows the
    // defaults when they change.
    QCOMPARE(settings.pageOptions(), PageOptions());
    QVERIFY(settings.lastFolder(QStringLiteral("list")).isEmpty());
    QVERIFY(settings.phoneInterface().isEmpty());
}

// Written through one object, read through another, as the window, the
// print panel and the file dialogs each open their own.
void TestSettings::valuesComeBack()
{
    // Of the options, quantityFirst is left at its default, and must come back as that default
    // among values that were changed.
    PageOptions options;
    options.paper = PageOptions::Paper::Roll58;
    options.textSize = PageOptions::TextSize::Large;
    options.columns = 1;
    options.tickBoxes = true;
    options.couponMark = PageOptions::CouponMark::On;
    {
        // The writing object is gone before the reading one is made. There is no sync() here:
        // destroying the writer must be enough for the values to be found.
        Settings settings;
        settings.setWindowGeometry(geometry);
        settings.setWindowState(state);
        settings.setSplitterState(splitter);
        settings.setRecentLists(recent);
        settings.setStore(QStringLiteral("Market"));
        settings.setPageOptions(options);
        settings.setLastFolder(QStringLiteral("export"), QStringLiteral("/tmp/out"));
        settings.setPhoneInterface(QStringLiteral("wlan0"));
    }
    const Settings settings;
    QCOMPARE(settings.windowGeometry(), geometry);
    QCOMPARE(settings.windowState(), state);
    QCOMPARE(settings.splitterState(), splitter);
    QCOMPARE(settings.recentLists(8), recent);
    QCOMPARE(settings.store(), QStringLiteral("Market"));
    QCOMPARE(settings.pageOptions(), options);
    QCOMPARE(settings.lastFolder(QStringLiteral("export")), QStringLiteral("/tmp/out"));
    QCOMPARE(settings.phoneInterface(), QStringLiteral("wlan0"));
    // Each kind keeps its own folder.
    QVERIFY(settings.lastFolder(QStringLiteral("list")).isEmpty());
}

void TestSettings::recentListsAreLimited()
{
    QStringList many;
    // Twelve paths are more than the 8 and fewer than the 20 asked for below, so one list shows
    // both the cut and the full return.
    for (int i = 1; i <= 12; ++i)
        many << QStringLiteral("/lists/%1.txt").arg(i);
    Settings().setRecentLists(many);
    // The limit belongs to the reader. Asking for 8 gives the first eight, /lists/1.txt to
    // /lists/8.txt, and asking for 20 gives all twelve, which shows that writing did not cut the
    // list.
    QCOMPARE(Settings().recentLists(8), many.mid(0, 8));
    QCOMPARE(Settings().recentLists(20), many);
}

// Each row stores one value under one key. The kept column says whether that value is read back or
// gives way to the default.
void TestSettings::printOptionsOutOfRangeReadAsDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("kept");
    QTest::newRow("paper, last") << "print/paper" << QVariant(int(PageOptions::Paper::Roll80))
                                 << true;
    // The numbers past the last value are written out, here 7 and 3 further down. A value added to
    // one of the enums can make such a number valid, and then its row has to change.
    QTest::newRow("paper, past the last") << "print/paper" << QVariant(7) << false;
    QTest::newRow("paper, negative") << "print/paper" << QVariant(-1) << false;
    QTest::newRow("paper, text") << "print/paper" << QVariant(QStringLiteral("A4")) << false;
    QTest::newRow("text size, last")
        << "print/textSize" << QVariant(int(PageOptions::TextSize::ExtraLarge)) << true;
    QTest::newRow("text size, past the last") << "print/textSize" << QVariant(3) << false;
    // Both column rows are built from MaxColumns, so they stay at the edge when the limit moves.
    QTest::newRow("columns, most") << "print/columns" << QVariant(PageOptions::MaxColumns) << true;
    QTest::newRow("columns, too many")
        << "print/columns" << QVariant(PageOptions::MaxColumns + 1) << false;
    QTest::newRow("columns, negative") << "print/columns" << QVariant(-1) << false;
    QTest::newRow("coupon mark, last")
        << "print/couponMark" << QVariant(int(PageOptions::CouponMark::Off)) << true;
    QTest::newRow("coupon mark, past the last") << "print/couponMark" << QVariant(3) << false;
}

void TestSettings::printOptionsOutOfRangeReadAsDefault()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(bool, kept);
    // One stored value away from the default; the others stay defaults.
    rawStore()->setValue(key, stored);
    rawStore()->sync();
    const PageOptions read = Settings().pageOptions();
    const PageOptions defaults;
    // The values are held under their store keys, so that the key of the row can pick the one to
    // check and the loop below can go through the others.
    const QHash<QString, int> values{{QStringLiteral("print/paper"), int(read.paper)},
                                     {QStringLiteral("print/textSize"), int(read.textSize)},
                                     {QStringLiteral("print/columns"), read.columns},
                                     {QStringLiteral("print/couponMark"), int(read.couponMark)}};
    const QHash<QString, int> fallbacks{
        {QStringLiteral("print/paper"), int(defaults.paper)},
        {QStringLiteral("print/textSize"), int(defaults.textSize)},
        {QStringLiteral("print/columns"), defaults.columns},
        {QStringLiteral("print/couponMark"), int(defaults.couponMark)}};
    // A kept row expects the stored number itself. With -1 stored for the columns, the expected
    // value is the default instead.
    QCOMPARE(values.value(key), kept ? stored.toInt() : fallbacks.value(key));
    // One bad value must not reset its neighbours or be taken for one of them.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key() != key)
            QCOMPARE(it.value(), fallbacks.value(it.key()));
    }
    // The two switches are no numbers and are missing from the tables above, so they are checked
    // one by one.
    QCOMPARE(read.quantityFirst, defaults.quantityFirst);
    QCOMPARE(read.tickBoxes, defaults.tickBoxes);
}

QTEST_GUILESS_MAIN(TestSettings)

#include "tst_settings.moc"
