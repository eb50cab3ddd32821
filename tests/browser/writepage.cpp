// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the shopping page of a small fixed list for the browser test: two
// aisles and unassigned lines, a coupon line, a line the desktop has already
// ticked, and names that hold markup.
#include "core/files/filewriter.h"
#include "core/list/listgrouping.h"
#include "core/list/shoppingpage.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: writepage <page.html> <list id>\n";
        return 2;
    }
    QList<ListEntry> entries{
        {QStringLiteral("Apples"), 1, false, 2},
        {QStringLiteral("Oranges"), 2, true, 1},
        {QStringLiteral("Milk"), 3, false, 1},
        {QStringLiteral("<img src=x onerror=alert(1)>"), 4, false, 1},
        {QStringLiteral("<script>window.injected = 1</script> & \"Fish\" 'n' chips"), 5, false, 3},
        {QStringLiteral("Bread"), 6, false, 1},
        {QStringLiteral("Butter"), 7, false, 1},
    };
    entries[5].tick = TickState::Bought; // ticked on the desktop before the export
    const QList<AisleRecord> aisles{{10, QStringLiteral("Produce")},
                                    {11, QStringLiteral("Dairy & <Eggs>")}};
    const QHash<int, int> aisleOfItem{{1, 10}, {2, 10}, {3, 11}, {7, 11}};

    GroupedList list;
    list.storeName = QStringLiteral("Corner <Shop>");
    list.date = QDate(2026, 3, 5);
    list.aisles = aisles;
    list.groups = ListGrouping::group(entries, aisles, aisleOfItem);
    list.lineCount = entries.size();

    ShoppingPage page;
    page.setListId(args.at(2));
    QString error;
    if (!FileWriter::write(args.at(1), page.html(list).toUtf8(), &error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    return 0;
}
