// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Find as you type in the main window.

#include "benchfixture.h"

namespace {

// The find field's two texts, one keystroke apart: the first letter typed
// into the empty field, and Backspace back to the whole tree, is the
// keystroke that changes the most rows.
const QString FindShort = QString();
const QString FindLong = QStringLiteral("c");

// Which item rows the floor shows for a text: the result of the filter,
// worked out before the clock starts.
QList<QList<bool>> shownRows(const Catalogue &c, const QString &text)
{
    const TextFilter filter(text);
    QList<QList<bool>> shown;
    for (const auto &category : c.itemTree) {
        QList<bool> rows;
        for (const QStringList &item : category.second)
            rows.append(filter.matches(item.at(0)));
        shown.append(rows);
    }
    return shown;
}

// The floor of a keystroke: the same rows hidden and shown, the same
// categories hidden and expanded, from lists made in advance of what the
// tree shows before and after.
void showRows(QTreeWidget *tree, const QList<QList<bool>> &before, const QList<QList<bool>> &after,
              bool filtering)
{
    QList<bool> categoryShown;
    for (int c = 0; c < tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem *category = tree->topLevelItem(c);
        bool anyBefore = false;
        bool anyAfter = false;
        for (int i = 0; i < category->childCount(); ++i) {
            const bool was = before.at(c).at(i);
            const bool is = after.at(c).at(i);
            if (was != is)
                category->child(i)->setHidden(!is);
            anyBefore = anyBefore || was;
            anyAfter = anyAfter || is;
        }
        if (anyBefore != anyAfter)
            category->setHidden(!anyAfter);
        categoryShown.append(anyAfter);
    }
    // With a text every shown category is open; without one they close
    // again, as they were before.
    for (int c = 0; c < tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem *category = tree->topLevelItem(c);
        const bool open = filtering && categoryShown.at(c);
        if (category->isExpanded() != open)
            category->setExpanded(open);
    }
}

QStringList shownTreeRows(const QTreeWidget *tree)
{
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = tree->topLevelItem(i);
        if (top->isHidden())
            continue;
        rows.append(top->text(0));
        for (int j = 0; j < top->childCount(); ++j) {
            if (!top->child(j)->isHidden())
                rows.append(QStringLiteral("  ") + top->child(j)->text(0));
        }
    }
    return rows;
}

} // namespace

void BenchLarderbox::findFilter_data()
{
    catalogueRows(false);
}

void BenchLarderbox::findFilter()
{
    QFETCH(int, n);
    if (reportMeasured(FindKind, n, 0))
        return;
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    QVERIFY(installInDataDirectory(*c));

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("treeWidgetItems"));
    QVERIFY(field && tree);
    settle();

    BareWindow bare;
    bare.fill(*c);
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));
    QTreeWidget *bareTree = bare.ui().treeWidgetItems;
    const QList<QList<bool>> shortShown = shownRows(*c, FindShort);
    const QList<QList<bool>> longShown = shownRows(*c, FindLong);
    QCOMPARE(shownTreeRows(tree), shownTreeRows(bareTree));
    // The letter hides some rows and shows others.
    QTest::keyClick(field, Qt::Key_C);
    showRows(bareTree, shortShown, longShown, true);
    QCOMPARE(shownTreeRows(tree), shownTreeRows(bareTree));
    const qsizetype shownByLetter = shownTreeRows(tree).size();
    QVERIFY(shownByLetter > tree->topLevelItemCount() && shownByLetter < n);
    QTest::keyClick(field, Qt::Key_Backspace);
    showRows(bareTree, longShown, shortShown, false);
    settle();

    bool bareLong = false;
    record(FindKind, n, 0,
           measurePair(
               n,
               [&] {
                   // One key: "c" into the empty field, or Backspace.
                   if (field->text() == FindShort)
                       QTest::keyClick(field, Qt::Key_C);
                   else
                       QTest::keyClick(field, Qt::Key_Backspace);
                   QCoreApplication::processEvents(); // the tree's layout and paint
                   return Leftover();
               },
               [&] {
                   bareLong = !bareLong;
                   showRows(bareTree, bareLong ? shortShown : longShown,
                            bareLong ? longShown : shortShown, bareLong);
                   QCoreApplication::processEvents();
                   return Leftover();
               }));
    // Both took the same keystrokes: they still show the same rows.
    QCOMPARE(field->text() == FindLong, bareLong);
    QCOMPARE(shownTreeRows(tree), shownTreeRows(bareTree));
}
