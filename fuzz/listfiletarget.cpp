// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzztargets.h"

#include "core/list/shoppinglist.h"
#include "core/storage/databasemanager.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Feeds the input to ShoppingList as a list file. Each run loads a known list and then the input
// over it. A refusal must keep the known entries and give a reason; an accepted list is saved,
// loaded into a second ShoppingList and compared, and its HTML page is scanned for balanced tags,
// proper entities and escaped names. The database and the starting file are made once and shared
// by the runs.
[[noreturn]] void failed(const char *property, const QString &detail)
{
    std::fprintf(stderr, "List file property failed: %s\n%s\n", property, qUtf8Printable(detail));
    std::abort();
}

// Paths are reused between runs, so the rest of a longer earlier input must be cut off. A short
// write counts as a failure, like a failed open.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Names are percent-encoded so that a '|' or a line break in one cannot pass for a separator: a|b
// prints as a%7Cb.
QString describe(const QList<ListEntry> &entries)
{
    QStringList lines;
    for (const ListEntry &e : entries) {
        lines.append(QStringLiteral("%1|%2|%3|%4")
                         .arg(e.itemId)
                         .arg(e.coupon)
                         .arg(e.quantity)
                         .arg(QString::fromLatin1(e.name.toUtf8().toPercentEncoding())));
    }
    return lines.join(u'\n');
}

// The page's markup: every tag is a known one, opened and closed in order;
// text between tags holds no markup characters but entities; every name
// shows escaped.
void checkPage(const QString &page, const QList<ListEntry> &entries)
{
    // Quotes inside a tag are consumed with the tag, so the scan below objects only to those in
    // the text.
    static const QRegularExpression tag(
        QStringLiteral("<(/?)(h3|table|tr|td|b|ul|li|a|font|s|i)(?: [^<>]*)?>"));
    static const QRegularExpression entity(QStringLiteral("&(?:lt|gt|amp|quot|#\\d+);"));
    QStringList open;
    qsizetype i = 0;
    while (i < page.size()) {
        const QChar c = page.at(i);
        if (c == u'<') {
            // The anchor ties the match to this very '<'; without it a valid tag further on would
            // excuse a stray one.
            const auto match = tag.match(page, i, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
            if (!match.hasMatch())
                failed("the page holds a stray '<'", page.mid(i, 80));
            // Opening tags are pushed, and a closing tag must name the last one pushed: with b and
            // then i open, closing b fails because i is on top.
            if (match.captured(1).isEmpty()) {
                open.append(match.captured(2));
            } else if (open.isEmpty() || open.takeLast() != match.captured(2)) {
                failed("the page closes a tag it did not open", page.mid(i, 80));
            }
            i = match.capturedEnd(0);
        } else if (c == u'&') {
            const auto match = entity.match(page, i, QRegularExpression::NormalMatch,
                                            QRegularExpression::AnchorAtOffsetMatchOption);
            if (!match.hasMatch())
                failed("the page holds a stray '&'", page.mid(i, 80));
            i = match.capturedEnd(0);
        } else if (c == u'>' || c == u'"') {
            failed("the page holds an unescaped markup character", page.mid(i, 80));
        } else {
            ++i;
        }
    }
    if (!open.isEmpty())
        failed("the page leaves tags open", open.join(u' '));
    for (const ListEntry &entry : entries) {
        // The quantity is part of the search, so Apples with quantity 2 must show as Apples(2).
        if (!page.contains(entry.name.toHtmlEscaped() + u'(' + QString::number(entry.quantity) +
                           u')'))
            failed("a line's name is not on the page escaped", entry.name);
    }
}

struct ListFixture
{
    ListFixture()
    {
        // The sample catalogue, so that the page groups lines by aisle.
        db = std::make_unique<DatabaseManager>(QStringLiteral(":memory:"));
        db->createTables();
        input = QDir(dir.path()).filePath(QStringLiteral("input.txt"));
        saved = QDir(dir.path()).filePath(QStringLiteral("saved.txt"));
        start = QDir(dir.path()).filePath(QStringLiteral("start.txt"));
        // The list is not empty, so a refused file that clears the entries is caught as well as
        // one that adds some.
        writeBytes(start, "1\n0\nApples\n2\n3\n1\nPepsi & <Cola>\n1\n");
    }

    QTemporaryDir dir;
    std::unique_ptr<DatabaseManager> db;
    QString input;
    QString saved;
    QString start;
};

} // namespace

int fuzzListFile(const uint8_t *data, size_t size)
{
    static ListFixture fixture;
    if (!writeBytes(fixture.input,
                    QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))))
        failed("the input could not be written", fixture.input);

    ShoppingList list(fixture.db.get());
    list.storeName = QStringLiteral("Kroger");
    if (!list.load(fixture.start))
        failed("the starting list does not load", list.errorString());
    const QList<ListEntry> before = list.entries();

    if (!list.load(fixture.input)) {
        if (list.entries() != before)
            failed("a refused file changed the list", describe(list.entries()));
        if (list.errorString().isEmpty())
            failed("a refused file gave no reason", QString());
        return 0;
    }

    const QList<ListEntry> loaded = list.entries();
    if (!list.save(fixture.saved))
        failed("an accepted list cannot be saved", list.errorString() + u'\n' + describe(loaded));
    // A fresh object has none of the loaded entries, so nothing kept in memory can stand in for
    // what the saved file lacks.
    ShoppingList reloaded(fixture.db.get());
    if (!reloaded.load(fixture.saved))
        failed("a saved list does not load", reloaded.errorString());
    if (reloaded.entries() != loaded)
        failed("a saved list reloads differently",
               describe(loaded) + QStringLiteral("\n--\n") + describe(reloaded.entries()));

    checkPage(list.toHtml(), loaded);
    return 0;
}
