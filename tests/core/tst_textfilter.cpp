// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/textfilter.h"

#include <QtTest>

// Checks the folded name search of TextFilter with tables of needles and names. Qt Test hands the
// rows that a _data function fills, one at a time, to the slot of the same name, which fetches the
// columns and builds a filter from the needle. Names are folded with fold() before they go to the
// folded checks, and matches() must agree with matchesFolded() on each row.
class TestTextFilter : public QObject
{
    Q_OBJECT

private slots:
    void matches_data();
    void matches();
    void wholeAndStart_data();
    void wholeAndStart();
    void onlyMarksIsEmpty();
};

void TestTextFilter::matches_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");

    QTest::newRow("empty needle matches all") << ""
                                              << "Apples" << true;
    QTest::newRow("blank needle matches all") << "  "
                                              << "Apples" << true;
    QTest::newRow("substring in the middle") << "ppl"
                                             << "Apples" << true;
    QTest::newRow("case ignored") << "APPLE"
                                  << "apples" << true;
    QTest::newRow("no match") << "pear"
                              << "Apples" << false;
    QTest::newRow("accent in the name") << "creme" << QString::fromUtf8("Crème fraîche") << true;
    QTest::newRow("accent in the needle") << QString::fromUtf8("crème") << "Creme brulee" << true;
    QTest::newRow("accents on both sides")
        << QString::fromUtf8("FRAÎCHE") << QString::fromUtf8("Crème fraîche") << true;
    // Here the accent is a separate mark after a plain e, so the mark itself has to be dropped.
    QTest::newRow("decomposed name") << "cafe" << QString::fromUtf8("Cafe\xcc\x81") << true;
    // One ligature character must fold to the two letters f and i before the needle fits.
    QTest::newRow("ligature") << "fig" << QString::fromUtf8("\xef\xac\x81gs") << true;
    QTest::newRow("non-Latin case")
        << QString::fromUtf8("ΜΈΛΙ") << QString::fromUtf8("μέλι") << true;
    // Folding gives creme, so crime already fails at its third letter.
    QTest::newRow("accent is not a wildcard") << "crime" << QString::fromUtf8("Crème") << false;
    QTest::newRow("needle trimmed") << " milk "
                                    << "Oat milk" << true;
    QTest::newRow("inner blanks kept") << "oat  milk"
                                       << "Oat milk" << false;
    QTest::newRow("ss finds sharp s") << "strasse" << QString::fromUtf8("Straße") << true;
    QTest::newRow("sharp s finds ss") << QString::fromUtf8("straße") << "STRASSE" << true;
    QTest::newRow("capital sharp s") << "strasse" << QString::fromUtf8("STRAẞE") << true;
    // Straße folds to strasse, and the needle may end between the two letters that came from the
    // one ß.
    QTest::newRow("part of a folded pair") << "stras" << QString::fromUtf8("Straße") << true;
    // Marks fold away to nothing, which leaves an empty needle.
    QTest::newRow("marks alone match all") << QString::fromUtf8("\u0301\u0308") << "Apples" << true;
}

void TestTextFilter::wholeAndStart_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("start");

    QTest::newRow("the whole name") << "rice"
                                    << "Rice" << true << true;
    QTest::newRow("whole, accents and case aside")
        << QString::fromUtf8("CRÈME") << "creme" << true << true;
    QTest::newRow("whole, folded sharp s")
        << "strasse" << QString::fromUtf8("Straße") << true << true;
    // A whole name counts as a start too, but not the other way round.
    QTest::newRow("the start only") << "ric"
                                    << "Rice noodles" << false << true;
    QTest::newRow("inside only") << "rice"
                                 << "Classic rice" << false << false;
    QTest::newRow("blanks around the needle") << " rice "
                                              << "Rice" << true << true;
    // An empty needle matches any name in matches(), yet it must not count as a whole or leading
    // hit.
    QTest::newRow("an empty needle is neither") << ""
                                                << "Rice" << false << false;
}

void TestTextFilter::wholeAndStart()
{
    QFETCH(QString, needle);
    QFETCH(QString, name);
    QFETCH(bool, whole);
    QFETCH(bool, start);

    const TextFilter filter(needle);
    QCOMPARE(filter.isWholeFolded(TextFilter::fold(name)), whole);
    QCOMPARE(filter.isStartOfFolded(TextFilter::fold(name)), start);
}

void TestTextFilter::onlyMarksIsEmpty()
{
    QVERIFY(TextFilter(QString::fromUtf8("\u0301")).isEmpty());
    // Blanks and marks are mixed here, so trimming alone or dropping marks alone would leave
    // something over.
    QVERIFY(TextFilter(QString::fromUtf8(" \u0301\u20dd ")).isEmpty());
    QVERIFY(!TextFilter(QString::fromUtf8("e\u0301")).isEmpty());
}

void TestTextFilter::matches()
{
    QFETCH(QString, needle);
    QFETCH(QString, name);
    QFETCH(bool, expected);

    const TextFilter filter(needle);
    QCOMPARE(filter.matches(name), expected);
    // The same answer is required for a name folded in advance, as a caller with stored folded
    // names would use it.
    QCOMPARE(filter.matchesFolded(TextFilter::fold(name)), expected);
}

QTEST_GUILESS_MAIN(TestTextFilter)
#include "tst_textfilter.moc"
