// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/widgets/plainmessagebox.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

// Every message of the program: shown as plain text, or answered through the
// test seam without being shown.
class TestPlainMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void answersQueueInOrder();
    void eachKindOfBoxIsRecorded_data();
    void eachKindOfBoxIsRecorded();
    void withoutAnAnswerTheBoxShowsPlainText_data();
    void withoutAnAnswerTheBoxShowsPlainText();
    void aLongTextKeepsItsRestInTheDetails();
    void aLongTextIsRecordedWhole();
};

void TestPlainMessageBox::cleanup()
{
    stopModalAnswers();
    closeLeftoverModals();
    checkNoAnswerLeft();
}

void TestPlainMessageBox::answersQueueInOrder()
{
    PlainMessageBox::setNextAnswer(QMessageBox::Yes);
    PlainMessageBox::setNextAnswer(QMessageBox::No);
    QCOMPARE(PlainMessageBox::pendingAnswers(), 2);
    const auto buttons = QMessageBox::Yes | QMessageBox::No;
    QCOMPARE(PlainMessageBox::question(nullptr, "First", "one?", buttons, QMessageBox::No),
             QMessageBox::Yes);
    QCOMPARE(PlainMessageBox::warning(nullptr, "Second", "two?", buttons, QMessageBox::Yes),
             QMessageBox::No);
    QCOMPARE(PlainMessageBox::pendingAnswers(), 0);
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0).title, QStringLiteral("First"));
    QCOMPARE(boxes.at(0).icon, QMessageBox::Question);
    QCOMPARE(boxes.at(0).defaultButton, QMessageBox::No);
    QCOMPARE(boxes.at(0).answer, QMessageBox::Yes);
    QCOMPARE(boxes.at(1).icon, QMessageBox::Warning);
    QCOMPARE(boxes.at(1).text, QStringLiteral("two?"));
    QCOMPARE(boxes.at(1).buttons, buttons);
    QCOMPARE(boxes.at(1).defaultButton, QMessageBox::Yes);
    QCOMPARE(boxes.at(1).answer, QMessageBox::No);
    // Taken once.
    QCOMPARE(PlainMessageBox::takeAnswered().size(), 0);
}

void TestPlainMessageBox::eachKindOfBoxIsRecorded_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("information") << 0 << QMessageBox::Information << "<b>Milk</b>";
    QTest::newRow("warning") << 1 << QMessageBox::Warning << "<b>Milk</b>";
    QTest::newRow("critical") << 2 << QMessageBox::Critical << "<b>Milk</b>";
    QTest::newRow("write failed") << 3 << QMessageBox::Warning
                                  << "The change could not be saved:\n<b>Milk</b>";
}

void TestPlainMessageBox::eachKindOfBoxIsRecorded()
{
    QFETCH(int, kind);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, text);
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    const QString shown = QStringLiteral("<b>Milk</b>");
    switch (kind) {
    case 0:
        PlainMessageBox::information(nullptr, "Title", shown);
        break;
    case 1:
        PlainMessageBox::warning(nullptr, "Title", shown);
        break;
    case 2:
        PlainMessageBox::critical(nullptr, "Title", shown);
        break;
    default:
        PlainMessageBox::writeFailed(nullptr, "Title", shown);
        break;
    }
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().icon, icon);
    QCOMPARE(boxes.first().text, text);
    QCOMPARE(boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxes.first().defaultButton, QMessageBox::NoButton);
}

// The one box of the tests that is really shown: what every box answered
// through the seam stands for. Its text is plain, its default button the one
// asked for, and Escape on Yes and No answers No, as the dialogs rely on.
void TestPlainMessageBox::withoutAnAnswerTheBoxShowsPlainText_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
    QTest::newRow("No clicked") << false << QMessageBox::Yes;
    QTest::newRow("Escape") << true << QMessageBox::Yes;
    QTest::newRow("Escape, No the default") << true << QMessageBox::No;
}

void TestPlainMessageBox::withoutAnAnswerTheBoxShowsPlainText()
{
    QFETCH(bool, escape);
    QFETCH(QMessageBox::StandardButton, defaultButton);
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    bool defaultIsAsked = false;
    auto shown = answerModal<QMessageBox>([&](QMessageBox *box) {
        text = box->text();
        format = box->textFormat();
        defaultIsAsked = box->defaultButton() == box->button(defaultButton);
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    const QMessageBox::StandardButton answer = PlainMessageBox::question(
        nullptr, "Title", "<b>Milk</b>", QMessageBox::Yes | QMessageBox::No, defaultButton);
    QTRY_VERIFY(*shown);
    QCOMPARE(answer, QMessageBox::No);
    QCOMPARE(text, QStringLiteral("<b>Milk</b>"));
    QCOMPARE(format, Qt::PlainText);
    QVERIFY(defaultIsAsked);
    QCOMPARE(PlainMessageBox::takeAnswered().size(), 0);
}

// Forty lines would push the buttons off a low screen: the box shows the
// first of them, and every other line is in its details, none lost.
void TestPlainMessageBox::aLongTextKeepsItsRestInTheDetails()
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("<b>Line %1</b>").arg(i);
    const std::unique_ptr<QMessageBox> box(
        PlainMessageBox::create(QMessageBox::Information, nullptr, "Title", lines.join(u'\n'),
                                QMessageBox::Ok, QMessageBox::NoButton));
    QCOMPARE(box->textFormat(), Qt::PlainText);
    const QStringList shown = box->text().split(u'\n');
    QVERIFY2(shown.size() <= PlainMessageBox::MostLines, qPrintable(box->text()));
    QVERIFY(shown.size() > 2);
    // All but the last shown line are the text's own first lines.
    QCOMPARE(shown.mid(0, shown.size() - 1), lines.mid(0, shown.size() - 1));
    const QStringList rest = box->detailedText().split(u'\n');
    QCOMPARE(rest, lines.mid(shown.size() - 1));
    QVERIFY(shown.last().contains(QString::number(rest.size())));

    // A short text is left as it is, with no details.
    const std::unique_ptr<QMessageBox> brief(PlainMessageBox::create(
        QMessageBox::Information, nullptr, "Title", lines.mid(0, 5).join(u'\n'), QMessageBox::Ok,
        QMessageBox::NoButton));
    QCOMPARE(brief->text(), lines.mid(0, 5).join(u'\n'));
    QVERIFY(brief->detailedText().isEmpty());
}

// The tests that read what a box said see the whole of a long text.
void TestPlainMessageBox::aLongTextIsRecordedWhole()
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    PlainMessageBox::information(nullptr, "Title", lines.join(u'\n'));
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, lines.join(u'\n'));
}

QTEST_MAIN(TestPlainMessageBox)
#include "tst_plainmessagebox.moc"
