// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/widgets/plainmessagebox.h"
#include "testsupport.h"

#include <QtTest>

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
    void withoutAnAnswerTheBoxShowsPlainText();
};

void TestPlainMessageBox::cleanup()
{
    closeLeftoverModals();
    PlainMessageBox::clearAnswers();
}

void TestPlainMessageBox::answersQueueInOrder()
{
    PlainMessageBox::setNextAnswer(QMessageBox::Yes);
    PlainMessageBox::setNextAnswer(QMessageBox::No);
    QCOMPARE(PlainMessageBox::pendingAnswers(), 2);
    const auto buttons = QMessageBox::Yes | QMessageBox::No;
    QCOMPARE(PlainMessageBox::question(nullptr, "First", "one?", buttons, QMessageBox::No),
             QMessageBox::Yes);
    QCOMPARE(PlainMessageBox::question(nullptr, "Second", "two?", buttons, QMessageBox::No),
             QMessageBox::No);
    QCOMPARE(PlainMessageBox::pendingAnswers(), 0);
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0).title, QStringLiteral("First"));
    QCOMPARE(boxes.at(0).answer, QMessageBox::Yes);
    QCOMPARE(boxes.at(1).text, QStringLiteral("two?"));
    QCOMPARE(boxes.at(1).buttons, buttons);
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
}

void TestPlainMessageBox::withoutAnAnswerTheBoxShowsPlainText()
{
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    auto shown = answerModal<QMessageBox>([&](QMessageBox *box) {
        text = box->text();
        format = box->textFormat();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    const QMessageBox::StandardButton answer = PlainMessageBox::question(
        nullptr, "Title", "<b>Milk</b>", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    QTRY_VERIFY(*shown);
    QCOMPARE(answer, QMessageBox::No);
    QCOMPARE(text, QStringLiteral("<b>Milk</b>"));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(PlainMessageBox::takeAnswered().size(), 0);
}

QTEST_MAIN(TestPlainMessageBox)
#include "tst_plainmessagebox.moc"
