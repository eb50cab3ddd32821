// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/textfilter.h"

#include <QtTest>

class TestTextFilter : public QObject
{
    Q_OBJECT

private slots:
    void matches_data();
    void matches();
};

void TestTextFilter::matches_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");

    QTest::newRow("empty needle matches all") << "" << "Apples" << true;
    QTest::newRow("blank needle matches all") << "  " << "Apples" << true;
    QTest::newRow("substring in the middle") << "ppl" << "Apples" << true;
    QTest::newRow("case ignored") << "APPLE" << "apples" << true;
    QTest::newRow("no match") << "pear" << "Apples" << false;
    QTest::newRow("accent in the name") << "creme" << QString::fromUtf8("Crème fraîche") << true;
    QTest::newRow("accent in the needle") << QString::fromUtf8("crème") << "Creme brulee" << true;
    QTest::newRow("accents on both sides") << QString::fromUtf8("FRAÎCHE")
                                           << QString::fromUtf8("Crème fraîche") << true;
    QTest::newRow("decomposed name") << "cafe" << QString::fromUtf8("Cafe\xcc\x81") << true;
    QTest::newRow("ligature") << "fig" << QString::fromUtf8("\xef\xac\x81gs") << true;
    QTest::newRow("non-Latin case") << QString::fromUtf8("ΜΈΛΙ") << QString::fromUtf8("μέλι")
                                    << true;
    QTest::newRow("accent is not a wildcard") << "crime" << QString::fromUtf8("Crème") << false;
    QTest::newRow("needle trimmed") << " milk " << "Oat milk" << true;
    QTest::newRow("inner blanks kept") << "oat  milk" << "Oat milk" << false;
}

void TestTextFilter::matches()
{
    QFETCH(QString, needle);
    QFETCH(QString, name);
    QFETCH(bool, expected);

    const TextFilter filter(needle);
    QCOMPARE(filter.matches(name), expected);
    QCOMPARE(filter.matchesFolded(TextFilter::fold(name)), expected);
}

QTEST_GUILESS_MAIN(TestTextFilter)
#include "tst_textfilter.moc"
