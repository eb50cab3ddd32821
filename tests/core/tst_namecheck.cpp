// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/itemname.h"
#include "core/text/namecheck.h"

#include <QtTest>

// The one check a name passes where it enters, and the one rule that keeps a
// name on one line wherever it is written.
class TestNameCheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs check() once for each row that check_data() adds. It pairs the two by name
    // alone, so a renamed test needs its _data slot renamed with it.
    void check_data();
    void check();
    void nullPointersAreAllowed();
    void withoutControls_data();
    void withoutControls();
};

// A refused row needs a null name, QString(), and not an empty text: check() derives the expected
// return value from name.isNull(), and "" is empty but not null.
void TestNameCheck::check_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name"); // null: refused
    QTest::addColumn<QString>("error");

    const QString empty = "A name cannot be empty.";
    QTest::newRow("as typed") << "Milk"
                              << "Milk" << QString();
    QTest::newRow("a blank after") << "Milk "
                                   << "Milk" << QString();
    QTest::newRow("blanks before and after") << "  Oat milk \t"
                                             << "Oat milk" << QString();
    QTest::newRow("blanks inside stay") << "Oat  milk"
                                        << "Oat  milk" << QString();
    // Carriage return and line feed together give one blank, so the nine characters typed here
    // become the eight of "Oat milk".
    QTest::newRow("a line break inside") << "Oat\r\nmilk"
                                         << "Oat milk" << QString();
    QTest::newRow("a line break at the end") << "Milk\n"
                                             << "Milk" << QString();
    QTest::newRow("a no-break space at the end")
        << QString("Milk") + QChar(0x00A0) << "Milk" << QString();
    QTest::newRow("empty") << "" << QString() << empty;
    QTest::newRow("blanks alone") << "   " << QString() << empty;
    QTest::newRow("controls alone") << "\n\t\r" << QString() << empty;
    // U+2029 is a separator and not a control character by its Unicode category, so the row of
    // controls above does not cover it.
    QTest::newRow("a paragraph separator alone") << QString(QChar(0x2029)) << QString() << empty;
    // Marks that show nothing: a name of them alone looks empty, and one
    // with them would not match the name without.
    for (const char16_t mark : {u'\u200b', u'\u200e', u'\u200f', u'\ufeff'}) {
        // The row name is built in printf style, hence the cast to the unsigned int that %X takes.
        // The first mark names its row "U+200B alone".
        QTest::addRow("U+%04X alone", unsigned(mark)) << QString(QChar(mark)) << QString() << empty;
        QTest::addRow("U+%04X before the name", unsigned(mark))
            << QChar(mark) + QString("Bread") << "Bread" << QString();
        // Here the order of steps shows. Trimming first and dropping the marks afterwards would
        // leave " Bread " with its inner blanks; the blanks behind a mark have to go as well.
        QTest::addRow("U+%04X between blanks and the name", unsigned(mark))
            << " " + QString(QChar(mark)) + " Bread " + QChar(mark) << "Bread" << QString();
    }
    QTest::newRow("300 characters") << QString(300, 'a') << QString(300, 'a') << QString();
    // The limit counts what is left after trimming: 302 characters are typed, 300 remain, and the
    // name passes.
    QTest::newRow("300 characters once trimmed")
        << " " + QString(300, 'a') + " " << QString(300, 'a') << QString();
    QTest::newRow("301 characters") << QString(301, 'a') << QString()
                                    << "A name can have at most 300 characters; this one has 301.";
}

void TestNameCheck::check()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, error);

    // No row expects "untouched" as a reason, so a check that passes a name without clearing the
    // reason fails here. A null and an empty QString compare equal, so either will do as "no
    // error".
    QString checked = QStringLiteral("untouched");
    QString reason = QStringLiteral("untouched");
    QCOMPARE(NameCheck::check(typed, &checked, &reason), !name.isNull());
    QCOMPARE(reason, error);
    // A refused name leaves the caller's name as it was.
    QCOMPARE(checked, name.isNull() ? QStringLiteral("untouched") : name);
}

// Both results are optional: a caller may ask only whether a name passes, and the answer must be
// the same without them.
void TestNameCheck::nullPointersAreAllowed()
{
    QVERIFY(NameCheck::check(QStringLiteral("Milk"), nullptr, nullptr));
    QVERIFY(!NameCheck::check(QStringLiteral(" "), nullptr, nullptr));
    // The name may be checked in place.
    QString name = QStringLiteral(" Milk\n");
    // Input and output are the same string, so the check must not write the result before it has
    // finished reading the text.
    QVERIFY(NameCheck::check(name, &name, nullptr));
    QCOMPARE(name, QStringLiteral("Milk"));
}

// These rows cover the replacement rule alone. It neither trims nor refuses, so each row has a
// result, and the number of blanks in it matters.
void TestNameCheck::withoutControls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("oneLine");

    QTest::newRow("nothing to do") << "Oat milk"
                                   << "Oat milk";
    QTest::newRow("line feed") << "Oat\nmilk"
                               << "Oat milk";
    QTest::newRow("Windows line end is one break") << "Oat\r\nmilk"
                                                   << "Oat milk";
    // Two line ends of two characters each stand here, so four characters become two blanks: one
    // for each break, not one for the run.
    QTest::newRow("each break of a blank line is a space") << "Oat\r\n\r\nmilk"
                                                           << "Oat  milk";
    QTest::newRow("next line, line and paragraph separators")
        << QString("a") + QChar(0x0085) + "b" + QChar(0x2028) + "c" + QChar(0x2029) + "d"
        << "a b c d";
    QTest::newRow("vertical tab and form feed") << "a\vb\fc"
                                                << "a b c";
    QTest::newRow("each tab is a space") << "a\t\tb"
                                         << "a  b";
    QTest::newRow("a tab after a break") << "a\n\tb"
                                         << "a  b";
    QTest::newRow("other controls") << QString("a") + QChar(0x0007) + "b" + QChar(0x009B) + "c"
                                    << "a b c";
    // Trimming belongs to NameCheck::check(): there "Milk\n" comes out as "Milk", while here the
    // break at the end stays as a blank.
    QTest::newRow("blanks at the ends are kept") << " a\n"
                                                 << " a ";
    QTest::newRow("invisible marks go, wherever they are")
        << QString("\u200bO\u200eat\u200f milk\ufeff") << "Oat milk";
    // U+200C and U+200D are invisible too, but they change how the letters beside them are joined.
    // Dropping them with the marks above would alter the word.
    QTest::newRow("joiners that shape a word stay")
        << QString("a\u200cb\u200dc") << QString("a\u200cb\u200dc");
}

void TestNameCheck::withoutControls()
{
    QFETCH(QString, text);
    QFETCH(QString, oneLine);
    QCOMPARE(ItemName::withoutControls(text), oneLine);
}

// The test runs with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestNameCheck)
#include "tst_namecheck.moc"
