// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a shopping page of a generated list for the phone pages' browser
// checks and the paint benchmark: `lines` lines over ten aisles, every tenth a
// coupon line, and Apples twice as a list file can hold it (the first line
// and the last). With --live the page carries the live page's script under
// the given list id, and with --quick as well it talks with home at once
// rather than every few seconds; with --german the texts and the date are
// German.
#include "core/files/filewriter.h"
#include "core/list/listgrouping.h"
#include "core/list/shoppingpage.h"
#include "core/phone/livepagescript.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool live = args.removeAll(QStringLiteral("--live")) > 0;
    const bool quick = args.removeAll(QStringLiteral("--quick")) > 0;
    const bool german = args.removeAll(QStringLiteral("--german")) > 0;
    bool counted = false;
    const int count = args.size() == 5 ? args.at(2).toInt(&counted) : 0;
    if (!counted || count < 2) {
        QTextStream(stderr)
            << "usage: writephonepage [--live [--quick]] [--german] <page.html> <lines> "
               "<list id> <translations dir>\n";
        return 2;
    }
    QTranslator translator;
    if (german) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        if (!translator.load(QStringLiteral("larderbox_de"), args.at(4)) ||
            !QCoreApplication::installTranslator(&translator)) {
            QTextStream(stderr) << "no German translation in " << args.at(4) << '\n';
            return 1;
        }
    }

    QList<AisleRecord> aisles;
    for (int a = 0; a < 10; ++a)
        aisles.append({100 + a, QStringLiteral("Aisle %1").arg(a + 1)});
    QList<ListEntry> entries;
    QHash<int, int> aisleOfItem;
    for (int i = 1; i < count; ++i) {
        const QString name =
            i == 1 ? QStringLiteral("Apples") : QStringLiteral("Item %1 of the week's shop").arg(i);
        entries.append({name, i, i % 10 == 0, i % 3 + 1});
        aisleOfItem.insert(i, 100 + (i - 1) * 10 / count);
    }
    // The same item a second time, as a list file written by hand holds it.
    entries.append({QStringLiteral("Apples"), 1, false, 3});

    GroupedList list;
    list.storeName = QStringLiteral("Corner Shop");
    list.date = QDate(2026, 3, 5);
    list.aisles = aisles;
    list.groups = ListGrouping::group(entries, aisles, aisleOfItem);
    list.lineCount = entries.size();

    ShoppingPage page;
    page.setListId(args.at(3));
    if (live) {
        if (quick) {
            LivePageScript::Timing timing;
            timing.pollMs = 50;
            timing.retryMs = 50;
            timing.requestMs = 1000;
            LivePageScript::setTiming(timing);
        }
        page.setExtraScript(LivePageScript::script());
        page.setConnectToOrigin(true);
    }
    QString error;
    if (!FileWriter::write(args.at(1), page.html(list).toUtf8(), &error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    return 0;
}
