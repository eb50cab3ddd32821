// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The ids and secrets nobody may guess: their length and letters, and that
// no two come out alike.
#include "core/text/randomid.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class TestRandomId : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
    void neverTheSameTwice();
    void everyBitIsUsed();
};

void TestRandomId::shape_data()
{
    QTest::addColumn<int>("bits");
    QTest::newRow("32 bits") << 32;
    QTest::newRow("128 bits") << 128;
    QTest::newRow("256 bits") << 256;
}

void TestRandomId::shape()
{
    QFETCH(int, bits);
    const QString id = RandomId::hex(bits);
    QCOMPARE(id.size(), bits / 4);
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]+$")).match(id).hasMatch(),
             qPrintable(id));
}

void TestRandomId::neverTheSameTwice()
{
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(RandomId::hex(128));
    QCOMPARE(seen.size(), 1000);
}

// Each of the 32 places takes all 16 digits over enough draws: no place is
// fixed, as one would be if a word of the buffer were left unfilled.
void TestRandomId::everyBitIsUsed()
{
    QList<QSet<QChar>> digits(32);
    for (int i = 0; i < 2000; ++i) {
        const QString id = RandomId::hex(128);
        for (int place = 0; place < id.size(); ++place)
            digits[place].insert(id.at(place));
    }
    for (int place = 0; place < digits.size(); ++place)
        QVERIFY2(digits.at(place).size() == 16, qPrintable(QString::number(place)));
}

QTEST_GUILESS_MAIN(TestRandomId)

#include "tst_randomid.moc"
