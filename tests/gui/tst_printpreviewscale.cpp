// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Print Preview at twice the scale on a 1920 x 1080 screen: everything it
// offers within reach, without the tool bar's overflow.

#include "testsupport.h"

#include "core/list/listgrouping.h"
#include "gui/print/listexporter.h"
#include "gui/print/printpreview.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

class TestPrintPreviewScale : public QObject
{
    Q_OBJECT

private slots:
    void printWithinReach();
};

// Print is on screen, on the preview's tool bar or, where the bar is too
// wide and shows its "»", beside the options; the dialog fits the screen.
void TestPrintPreviewScale::printWithinReach()
{
    QCOMPARE(qApp->primaryScreen()->devicePixelRatio(), 2.0);
    QList<ListEntry> entries;
    for (int i = 0; i < 40; ++i)
        entries.append({QStringLiteral("Line %1").arg(i), i + 1, false, 1});
    const GroupedList list =
        ListGrouping::groupList(QStringLiteral("Corner Shop"), entries, {}, {}, QDate(2026, 3, 5));
    const std::unique_ptr<QPrinter> printer = ListExporter::createPrinter();
    PrintPreview preview(
        printer.get(), [&list] { return list; }, QFont(), nullptr);
    QString geometry;
    bool fits = false;
    bool barPrintShown = false;
    bool panelPrintShown = false;
    int printed = 0;
    auto answered = answerModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *dialog) {
        const QRect frame = dialog->frameGeometry();
        geometry = QStringLiteral("%1,%2 %3x%4")
                       .arg(frame.x())
                       .arg(frame.y())
                       .arg(frame.width())
                       .arg(frame.height());
        fits = dialog->screen()->availableGeometry().contains(frame);
        auto *toolBar = dialog->findChild<QToolBar *>();
        auto *overflow =
            toolBar ? toolBar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"))
                    : nullptr;
        // The bar's last tool is its Print.
        QToolButton *last = nullptr;
        for (QAction *action : toolBar ? toolBar->actions() : QList<QAction *>()) {
            if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action)))
                last = button;
        }
        barPrintShown = overflow && !overflow->isVisible() && last && last->isVisible() &&
                        toolBar->rect().contains(last->geometry());
        auto *panelPrint = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonPrint"));
        panelPrintShown =
            panelPrint && panelPrint->isVisible() &&
            QRect(QPoint(0, 0), dialog->size())
                .contains(QRect(panelPrint->mapTo(dialog, QPoint(0, 0)), panelPrint->size()));
        if (panelPrint && last && last->defaultAction()) {
            // The panel's Print is the dialog's own; here it is only counted,
            // since the dialog's would ask for a file.
            QAction *print = last->defaultAction();
            print->disconnect();
            QSignalSpy triggered(print, &QAction::triggered);
            QTest::mouseClick(panelPrint, Qt::LeftButton);
            printed = int(triggered.count());
        }
        dialog->reject();
    });
    preview.exec();
    QTRY_VERIFY(*answered);
    QVERIFY2(fits, qPrintable(geometry));
    QVERIFY(panelPrintShown || barPrintShown);
    QCOMPARE(printed, 1);
}

int main(int argc, char **argv)
{
    // A 1920 x 1080 screen at twice the scale, set before the application starts.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920,
                       "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") <= 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestPrintPreviewScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printpreviewscale.moc"
