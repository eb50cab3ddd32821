// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's list page for a reader who does not see it: one stop of Tab
// however long the list, arrows between its lines, each line and where it
// stands in words, the tick menu naming its line, and a coupon red that
// reads on white.
#include "core/list/listgrouping.h"
#include "core/list/listkeeper.h"
#include "core/list/listpage.h"
#include "core/list/pageoptions.h"
#include "core/storage/databasemanager.h"
#include "gui/list/linetickmenu.h"
#include "gui/mainwindow/lbtextbrowser.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/print/printlayout.h"
#include "testsupport.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// WCAG 2's relative luminance and contrast ratio.
double luminance(const QColor &colour)
{
    auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour of the text `text` in the document.
QColor colourOf(const QTextDocument &document, const QString &text)
{
    QTextCursor cursor = document.find(text);
    if (cursor.isNull())
        return {};
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat().foreground().color();
}

// Closes the next line menu as it shows, after noting what it is called.
class MenuWatcher : public QObject
{
public:
    MenuWatcher() { qApp->installEventFilter(this); }
    ~MenuWatcher() override { qApp->removeEventFilter(this); }

    // The key to press in the menu; none closes it.
    int key = 0;
    QString accessibleName;
    QString title;
    bool shown = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (event->type() == QEvent::Show && menu && menu->objectName() == "lineTickMenu") {
            shown = true;
            title = menu->title();
            accessibleName = QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name);
            const int pressed = key;
            QMetaObject::invokeMethod(
                menu,
                [menu, pressed] {
                    if (pressed)
                        QTest::keyClick(menu, Qt::Key(pressed));
                    else
                        menu->close();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestPageAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void readerHearsEachLine_data();
    void readerHearsEachLine();
    void tabPassesThePageInOnePress_data();
    void tabPassesThePageInOnePress();
    void returnAndMenuActOnTheCurrentLine();
    void couponLinesToldApartWithoutColour();
    void couponRedReadsOnWhite_data();
    void couponRedReadsOnWhite();

private:
    QString dataDirectory() const;
    // Writes the kept list the window opens with: `lines` of four lines each.
    void keepList(const QByteArray &lines);
    std::unique_ptr<MainWindow> openWindow();
    LBTextBrowser *page(MainWindow *window) const;
    // Types a key as the user does, to whatever has the focus.
    void press(MainWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    QString readerWords(MainWindow *window) const;
    // Home, then Down until the line showing `line` is current; false when
    // the last line is reached without it.
    bool moveTo(MainWindow *window, const QString &line);

    std::unique_ptr<IsolatedEnvironment> env;
};

void TestPageAccess::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
}

void TestPageAccess::init()
{
    QDir(dataDirectory()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDirectory()));
    DatabaseManager db(QDir(dataDirectory()).filePath(QStringLiteral("Larderbox.db")));
    QVERIFY(db.createTables());
    QVERIFY(db.addStore(QStringLiteral("Corner")));
    QVERIFY(db.addAisle(QStringLiteral("Corner"), QStringLiteral("Dairy")));
    QVERIFY(db.addCategory(QStringLiteral("Food")) > 0);
    // Items 1 to 3; Milk in the aisle, the others unassigned, after it.
    for (const char *name : {"Milk", "Eggs", "Tea"})
        QVERIFY(db.addItemToCategory(QLatin1String(name), QStringLiteral("Food")) > 0);
    QVERIFY(db.setItemAisle(QStringLiteral("Corner"), 1, db.getAisleIds("Corner").value(0)));
    // On the page: Milk ×2, Milk ×1 with a coupon, Eggs ×1 with a coupon, Tea ×3.
    keepList("1\n0\nMilk\n2\n1\n1\nMilk\n1\n2\n1\nEggs\n1\n3\n0\nTea\n3\n");
}

QString TestPageAccess::dataDirectory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void TestPageAccess::keepList(const QByteArray &lines)
{
    QFile file(ListKeeper::keptListPath(dataDirectory()));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(lines), lines.size());
}

std::unique_ptr<MainWindow> TestPageAccess::openWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the window did not become active");
    return window;
}

LBTextBrowser *TestPageAccess::page(MainWindow *window) const
{
    return window->findChild<LBTextBrowser *>(QStringLiteral("textBrowser"));
}

void TestPageAccess::press(MainWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

QString TestPageAccess::readerWords(MainWindow *window) const
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(page(window));
    return reader ? reader->text(QAccessible::Description) : QStringLiteral("(no interface)");
}

bool TestPageAccess::moveTo(MainWindow *window, const QString &line)
{
    LBTextBrowser *browser = page(window);
    press(window, Qt::Key_Home);
    QString previous;
    while (browser->textCursor().selectedText() != line) {
        if (browser->currentLine() == previous)
            return false;
        previous = browser->currentLine();
        press(window, Qt::Key_Down);
    }
    return true;
}

void TestPageAccess::readerHearsEachLine_data()
{
    QTest::addColumn<int>("itemId");
    QTest::addColumn<bool>("coupon");
    QTest::addColumn<int>("tick");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("words");
    QTest::newRow("to buy") << 1 << false << int(TickState::ToBuy) << "Milk(2)"
                            << "Milk \u00d72: still to buy";
    QTest::newRow("bought") << 1 << false << int(TickState::Bought) << "Milk(2)"
                            << "Milk \u00d72: bought";
    QTest::newRow("coupon, to buy") << 1 << true << int(TickState::ToBuy) << "Milk(1) (coupon)"
                                    << "Milk \u00d71 (coupon): still to buy";
    QTest::newRow("coupon, bought") << 2 << true << int(TickState::Bought) << "Eggs(1) (coupon)"
                                    << "Eggs \u00d71 (coupon): bought";
    QTest::newRow("not in the shop") << 3 << false << int(TickState::NotInShop) << "Tea(3)"
                                     << "Tea \u00d73: not in the shop";
}

// Down from the first line reaches each line in turn; what a reader gets is
// the line and its state in words, not only its look.
void TestPageAccess::readerHearsEachLine()
{
    QFETCH(int, itemId);
    QFETCH(bool, coupon);
    QFETCH(int, tick);
    QFETCH(QString, shown);
    auto window = openWindow();
    window->findChild<LineTickMenu *>()->setTick(itemId, coupon, TickState(tick));
    LBTextBrowser *browser = page(window.get());
    browser->setFocus();
    QVERIFY(moveTo(window.get(), shown));
    QTEST(readerWords(window.get()), "words");
    // Down past the last line and Up past the first stay on the page's ends:
    // Tea, the last by name of the aisle shown last, and a line of Milk.
    for (int i = 0; i < 5; ++i)
        press(window.get(), Qt::Key_Down);
    QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("Tea(3)"));
    for (int i = 0; i < 5; ++i)
        press(window.get(), Qt::Key_Up);
    QVERIFY(browser->textCursor().selectedText().startsWith(QStringLiteral("Milk(")));
}

void TestPageAccess::tabPassesThePageInOnePress_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("key"); // Tab or Backtab
    QTest::newRow("4 lines, Tab") << 4 << int(Qt::Key_Tab);
    QTest::newRow("1000 lines, Tab") << 1000 << int(Qt::Key_Tab);
    QTest::newRow("1000 lines, Backtab") << 1000 << int(Qt::Key_Backtab);
}

// One press enters the page, and one leaves it, however many lines it has:
// after the second press the arrows no longer move the page's line.
void TestPageAccess::tabPassesThePageInOnePress()
{
    QFETCH(int, lines);
    QFETCH(int, key);
    if (lines > 4) {
        DatabaseManager db(QDir(dataDirectory()).filePath(QStringLiteral("Larderbox.db")));
        QByteArray list;
        for (int i = 0; i < lines; ++i) {
            const QString name = QStringLiteral("Line %1").arg(i, 4, 10, QChar(u'0'));
            const int id = db.addItemToCategory(name, QStringLiteral("Food"));
            QVERIFY(id > 0);
            list += QByteArray::number(id) + "\n0\n" + name.toUtf8() + "\n1\n";
        }
        keepList(list);
    }
    auto window = openWindow();
    LBTextBrowser *browser = page(window.get());
    QTRY_COMPARE(browser->document()->toPlainText().count(u'\n') >= lines, true);
    // Start beside the page, on the widget the key leads from.
    QWidget *beside =
        key == Qt::Key_Tab ? browser->previousInFocusChain() : browser->nextInFocusChain();
    while (beside != browser &&
           !(beside->focusPolicy() & Qt::TabFocus && beside->isVisible() && beside->isEnabled()))
        beside = key == Qt::Key_Tab ? beside->previousInFocusChain() : beside->nextInFocusChain();
    QVERIFY(beside != browser);
    beside->setFocus();

    press(window.get(), Qt::Key(key));
    // In the page: a line is current, and Down moves on from it.
    const QString first = browser->currentLine();
    QVERIFY(!first.isEmpty());
    press(window.get(), Qt::Key_Down);
    const QString second = browser->currentLine();
    QVERIFY2(second != first && !second.isEmpty(), qPrintable(second));

    press(window.get(), Qt::Key(key));
    // Out of it: the keys go elsewhere, and the page keeps its line.
    press(window.get(), Qt::Key_Down);
    press(window.get(), Qt::Key_Down);
    QCOMPARE(browser->currentLine(), second);
    QVERIFY(QApplication::focusWidget() != browser);
}

// Return takes one off the current line, as a click does; the Menu key's
// menu names the line it acts on and ticks that line. The page keeps the
// line current when it is shown again.
void TestPageAccess::returnAndMenuActOnTheCurrentLine()
{
    auto window = openWindow();
    LBTextBrowser *browser = page(window.get());
    browser->setFocus();
    QVERIFY(moveTo(window.get(), QStringLiteral("Milk(2)")));
    press(window.get(), Qt::Key_Return);
    QTRY_COMPARE(browser->textCursor().selectedText(), QStringLiteral("Milk(1)"));
    QCOMPARE(readerWords(window.get()), QStringLiteral("Milk \u00d71: still to buy"));
    QVERIFY(browser->document()->toPlainText().contains(QStringLiteral("Milk(1) (coupon)")));

    QVERIFY(moveTo(window.get(), QStringLiteral("Eggs(1) (coupon)")));
    {
        MenuWatcher watcher;
        watcher.key = Qt::Key_B;
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(),
                                  browser->mapToGlobal(QPoint()));
        QApplication::sendEvent(browser, &menuKey);
        QTRY_VERIFY(watcher.shown);
        QCOMPARE(watcher.title, QStringLiteral("Eggs \u00d71 (coupon)"));
        QCOMPARE(watcher.accessibleName, QStringLiteral("Eggs \u00d71 (coupon)"));
        QTRY_COMPARE(readerWords(window.get()), QStringLiteral("Eggs \u00d71 (coupon): bought"));
        QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("Eggs(1) (coupon)"));
    }

    // Shift+F10 opens the same menu on the line the arrows reach.
    QVERIFY(moveTo(window.get(), QStringLiteral("Milk(1) (coupon)")));
    MenuWatcher watcher;
    QTest::keyClick(browser, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(watcher.shown);
    QCOMPARE(watcher.accessibleName, QStringLiteral("Milk \u00d71 (coupon)"));
}

// The plain and the coupon line of one name read differently in the page's
// text, not only by colour.
void TestPageAccess::couponLinesToldApartWithoutColour()
{
    keepList("1\n0\nMilk\n1\n1\n1\nMilk\n1\n");
    auto window = openWindow();
    QStringList lines;
    for (QTextBlock block = page(window.get())->document()->begin(); block.isValid();
         block = block.next()) {
        if (block.text().startsWith(QStringLiteral("Milk")))
            lines.append(block.text());
    }
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.contains(QStringLiteral("Milk(1)")), qPrintable(lines.join(u'|')));
    QVERIFY2(lines.contains(QStringLiteral("Milk(1) (coupon)")), qPrintable(lines.join(u'|')));
}

void TestPageAccess::couponRedReadsOnWhite_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("window") << "window";
    QTest::newRow("paper") << "paper";
    QTest::newRow("clipboard") << "clipboard";
}

// The colour a coupon line is drawn in, read from where it is used, reads at
// 4.5:1 or more on white, and is still a red.
void TestPageAccess::couponRedReadsOnWhite()
{
    QFETCH(QString, where);
    QColor colour;
    QColor background(Qt::white);
    const ListEntry eggs{QStringLiteral("Eggs"), 2, true, 1};
    if (where == "window") {
        auto window = openWindow();
        colour = colourOf(*page(window.get())->document(), QStringLiteral("Eggs(1)"));
        background = page(window.get())->palette().color(QPalette::Base);
    } else if (where == "paper") {
        // The ink of the coupon line in the printed PDF: its darkest red
        // pixel, where the glyph is not blended with the paper.
        const GroupedList list =
            ListGrouping::groupList(QStringLiteral("Corner"), {eggs}, {}, {}, QDate(2026, 3, 5));
        PrintLayout layout(list, QFont(), PageOptions());
        const QString pdf = QDir(env->path()).filePath(QStringLiteral("coupon.pdf"));
        {
            QPdfWriter writer(pdf);
            QVERIFY(layout.print(&writer));
        }
        const QString png = QDir(env->path()).filePath(QStringLiteral("coupon"));
        QProcess render;
        render.start(QStringLiteral("pdftoppm"),
                     {"-r", "200", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, png});
        QVERIFY(render.waitForFinished(30000) && render.exitCode() == 0);
        const QImage image(png + QStringLiteral(".png"));
        QVERIFY(!image.isNull());
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                if (p.red() > p.green() + 60 && p.red() > p.blue() + 60 &&
                    (!colour.isValid() || luminance(p) < luminance(colour)))
                    colour = p;
            }
        }
    } else {
        auto window = openWindow();
        window->findChild<QAction *>(QStringLiteral("actionCopy_List"))->trigger();
        QTextDocument document;
        document.setHtml(QGuiApplication::clipboard()->mimeData()->html());
        colour = colourOf(document, QStringLiteral("Eggs(1)"));
    }
    QVERIFY(colour.isValid());
    const double ratio = contrast(colour, background);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                          .arg(colour.name(), background.name())
                                          .arg(ratio, 0, 'f', 2)));
    // Still plainly red: a red hue, and far more red than anything else.
    QVERIFY2(colour.hue() <= 10 || colour.hue() >= 350, qPrintable(colour.name()));
    QVERIFY2(colour.red() > 3 * std::max(colour.green(), colour.blue()), qPrintable(colour.name()));
}

QTEST_MAIN(TestPageAccess)

#include "tst_pageaccess.moc"
