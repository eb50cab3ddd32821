// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/shoppinglist.h"

#include "core/files/filewriter.h"
#include "core/list/listgrouping.h"

#include "core/storage/databasemanager.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <limits>

namespace {

// Lines of a record in the list file.
constexpr int RecordLines = 4;
// The largest list file and list that load accepts. The page of a list this
// long still shows at once; past it, its layout takes the window for minutes.
// Checked before reading the file and before replacing the list, so an
// absurd file costs neither the memory nor the list.
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
constexpr qsizetype MaxRecords = 10000;

// A count plus units, held at the largest quantity an int can hold.
int addUnits(int quantity, int count)
{
    const qint64 sum = qint64(quantity) + count;
    return int(
        std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Lists this long get a second column.
constexpr int TwoColumnLineCount = 16;

// A file line quoted in an error message, cut short so a stray binary file
// does not flood the message box.
QString quoted(const QString &line)
{
    constexpr int maxShown = 40;
    if (line.size() <= maxShown)
        return QStringLiteral("\"%1\"").arg(line);
    return QStringLiteral("\"%1...\"").arg(line.left(maxShown));
}

// The lines of one aisle group, in the grouping's order.
QString groupHtml(const QString &heading, const QList<ListEntry> &lines, int *shown)
{
    QString html = QStringLiteral("<b>") + heading + QStringLiteral("</b><ul>");
    for (const ListEntry &entry : lines) {
        // Nothing to buy; such a line still counts towards the column split.
        if (entry.quantity <= 0)
            continue;
        if (shown)
            ++*shown;
        html += QStringLiteral("<li>") + ShoppingList::entryHtml(entry) + QStringLiteral("</li>");
    }
    html += QStringLiteral("</ul>");
    return html;
}

} // namespace

ShoppingList::ShoppingList(DatabaseManager *db)
    : m_db(db)
{}

void ShoppingList::add(int itemId, bool coupon, int count)
{
    // A category row of the item tree has no id.
    if (itemId <= 0)
        return;
    for (ListEntry &entry : m_entries) {
        if (entry.itemId == itemId && entry.coupon == coupon) {
            entry.quantity = addUnits(entry.quantity, count);
            return;
        }
    }
    m_entries.append(ListEntry{m_db->getItemName(itemId), itemId, coupon, count});
}

void ShoppingList::remove(int itemId, bool coupon, int count)
{
    if (itemId < 1)
        return;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        ListEntry &entry = m_entries[i];
        if (entry.itemId != itemId || entry.coupon != coupon)
            continue;
        const qint64 left = qint64(entry.quantity) - count;
        if (left >= 1)
            entry.quantity = int(std::min<qint64>(left, std::numeric_limits<int>::max()));
        else
            m_entries.removeAt(i);
        return;
    }
}

bool ShoppingList::save(const QString &path)
{
    // Refuse what load() would refuse or read back differently, so that a
    // saved file always loads into the same list.
    if (m_entries.size() > MaxRecords) {
        m_errorString =
            QCoreApplication::translate("ShoppingList",
                                        "The list has %1 entries; a list file holds at most %2.")
                .arg(m_entries.size())
                .arg(MaxRecords);
        return false;
    }
    for (const ListEntry &entry : std::as_const(m_entries)) {
        if (entry.name.contains(u'\n') || entry.name.contains(u'\r')) {
            m_errorString = QCoreApplication::translate(
                                "ShoppingList", "The item %1 has a line break in its name, which a "
                                                "list file cannot hold.")
                                .arg(quoted(entry.name));
            return false;
        }
        if (entry.itemId < 1 || entry.quantity < 1) {
            m_errorString =
                QCoreApplication::translate("ShoppingList",
                                            "The item %1 has the quantity %2; a list file holds "
                                            "only quantities of 1 or more.")
                    .arg(quoted(entry.name))
                    .arg(entry.quantity);
            return false;
        }
    }

    QByteArray bytes;
    for (const ListEntry &entry : std::as_const(m_entries)) {
        bytes += QByteArray::number(entry.itemId) + '\n' + (entry.coupon ? "1" : "0") + '\n' +
                 entry.name.toUtf8() + '\n' + QByteArray::number(entry.quantity) + '\n';
        if (bytes.size() > MaxFileBytes) {
            m_errorString = QCoreApplication::translate(
                "ShoppingList",
                "The list would make a file larger than 16 MiB, which cannot be loaded again.");
            return false;
        }
    }
    return FileWriter::write(path, bytes, &m_errorString);
}

bool ShoppingList::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorString = file.errorString();
        return false;
    }
    // A device or pipe has no size to check first; reading stops just past
    // the limit all the same.
    const QString tooLarge = QCoreApplication::translate(
        "ShoppingList", "The file is larger than 16 MiB, far more than any list.");
    if (file.size() > MaxFileBytes) {
        m_errorString = tooLarge;
        return false;
    }
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        m_errorString = file.errorString();
        return false;
    }
    if (bytes.size() > MaxFileBytes) {
        m_errorString = tooLarge;
        return false;
    }

    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    QString text = fromUtf8.decode(bytes);
    // Blank lines after the last record are ignored. Cutting them off before
    // splitting, and counting the lines before making them, keeps a file of
    // nothing but line breaks from costing a string per line.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    if (end > 0) {
        const qsizetype lineEnd = text.indexOf(u'\n', end);
        text.truncate(lineEnd < 0 ? text.size() : lineEnd);
    } else {
        text.clear();
    }
    const qsizetype lineCount = text.isEmpty() ? 0 : text.count(u'\n') + 1;
    const qsizetype records = (lineCount + RecordLines - 1) / RecordLines;
    if (records > MaxRecords) {
        m_errorString = QCoreApplication::translate(
                            "ShoppingList", "The file holds %1 entries; a list holds at most %2.")
                            .arg(records)
                            .arg(MaxRecords);
        return false;
    }

    // Read in binary mode and drop one "\r" per line ourselves, so files with
    // Windows line ends load.
    QStringList lines;
    if (!text.isEmpty())
        lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }

    // Checks line `index` (0-based) as a whole number; on failure sets the
    // error naming what the line should hold.
    auto readNumber = [&](qsizetype index, const char *what, int *value) {
        bool ok = false;
        *value = lines.at(index).toInt(&ok, 10);
        if (!ok) {
            m_errorString = QCoreApplication::translate("ShoppingList",
                                                        "Line %1: the %2 %3 is not a whole number.")
                                .arg(index + 1)
                                .arg(QCoreApplication::translate("ShoppingList", what),
                                     quoted(lines.at(index)));
        }
        return ok;
    };

    QList<ListEntry> read;
    for (qsizetype first = 0; first < lines.size(); first += RecordLines) {
        const qsizetype present = std::min<qsizetype>(RecordLines, lines.size() - first);
        ListEntry entry;

        if (!readNumber(first, QT_TRANSLATE_NOOP("ShoppingList", "item id"), &entry.itemId))
            return false;
        if (entry.itemId < 1) {
            m_errorString =
                QCoreApplication::translate("ShoppingList",
                                            "Line %1: the item id %2 is not valid; ids start at 1.")
                    .arg(first + 1)
                    .arg(entry.itemId);
            return false;
        }
        int flag = 0;
        if (present > 1 &&
            !readNumber(first + 1, QT_TRANSLATE_NOOP("ShoppingList", "coupon flag"), &flag))
            return false;
        entry.coupon = flag != 0;
        if (present > 2) {
            entry.name = lines.at(first + 2);
            // Only a "\r" right before the "\n" is part of the line break.
            // A name holding another one cannot be written back: at the end
            // of a name it would read as the line break, and save refuses it
            // anywhere. So load refuses it too; no file that save writes has
            // one, so all of them still load.
            if (entry.name.contains(u'\r')) {
                m_errorString =
                    QCoreApplication::translate(
                        "ShoppingList", "Line %1: the name holds a carriage return that does not "
                                        "end the line.")
                        .arg(first + 3);
                return false;
            }
        }
        if (present > 3) {
            if (!readNumber(first + 3, QT_TRANSLATE_NOOP("ShoppingList", "quantity"),
                            &entry.quantity))
                return false;
            if (entry.quantity < 1) {
                m_errorString = QCoreApplication::translate(
                                    "ShoppingList", "Line %1: the quantity %2 is less than 1.")
                                    .arg(first + 4)
                                    .arg(entry.quantity);
                return false;
            }
        }
        if (present < RecordLines) {
            m_errorString = QCoreApplication::translate(
                                "ShoppingList", "Line %1: the entry that starts here is cut short; "
                                                "an entry has four lines.")
                                .arg(first + 1);
            return false;
        }
        read.append(entry);
    }

    m_entries = read;
    m_errorString.clear();
    return true;
}

QString ShoppingList::errorString() const
{
    return m_errorString;
}

const QList<ListEntry> &ShoppingList::entries() const
{
    return m_entries;
}

void ShoppingList::setEntries(const QList<ListEntry> &entries)
{
    m_entries = entries;
}

QString ShoppingList::entryHtml(const ListEntry &entry)
{
    const QString target = (entry.coupon ? QStringLiteral("YES:") : QStringLiteral("NO:")) +
                           QString::number(entry.itemId);
    QString text = entry.name.toHtmlEscaped() + u'(' + QString::number(entry.quantity) + u')';
    if (entry.coupon)
        text = QStringLiteral("<font color=\"red\">") + text + QStringLiteral("</font>");
    return QStringLiteral("<a href=\"") + target + QStringLiteral("\">") + text +
           QStringLiteral("</a>");
}

QString ShoppingList::toHtml() const
{
    // One query for the aisles of all lines, not one per line: a long list
    // would otherwise cost a query per line on every change. Read afresh on
    // every call, so the page always shows the database as it is.
    QList<int> itemIds;
    itemIds.reserve(m_entries.size());
    for (const ListEntry &entry : m_entries)
        itemIds.append(entry.itemId);
    const QHash<int, int> aisleOfItem = m_db->getItemAisleIds(storeName, itemIds);
    // An empty list shows no aisle, so it has none to read (as at every start).
    return pageHtml(storeName, m_entries,
                    m_entries.isEmpty() ? QList<AisleRecord>() : m_db->getAisles(storeName),
                    aisleOfItem);
}

QString ShoppingList::pageHtml(const QString &storeName, const QList<ListEntry> &entries,
                               const QList<AisleRecord> &aisles, const QHash<int, int> &aisleOfItem)
{
    QString page =
        QStringLiteral("<h3>") + QCoreApplication::translate("ShoppingList", "Grocery list for ") +
        storeName.toHtmlEscaped() + QCoreApplication::translate("ShoppingList", " on ") +
        QDate::currentDate().toString(QStringLiteral("ddd MMM d, yyyy")) + QStringLiteral("</h3>");

    // Every line counts towards the split, shown or not; the break falls at
    // the first aisle boundary where half of them have been shown.
    const qsizetype lineCount = entries.size();
    const qsizetype halfMark = lineCount / 2;
    bool columnBroken = false;
    int shown = 0;

    page += QStringLiteral("<table border = \"0\" width = \"100%\" CELLPADDING=8><tr><td>");
    const QList<AisleGroup> groups = ListGrouping::group(entries, aisles, aisleOfItem);
    qsizetype next = 0;
    // The split is tested at every aisle of the store, empty or not, so a
    // long list whose later aisles are empty still gets its second column.
    for (const AisleRecord &aisle : aisles) {
        if (lineCount >= TwoColumnLineCount && !columnBroken && shown >= halfMark) {
            page += QStringLiteral("</td><td>");
            columnBroken = true;
        }
        if (next < groups.size() && !groups.at(next).isUnassigned() &&
            groups.at(next).aisleId == aisle.id) {
            page += groupHtml(aisle.name.toHtmlEscaped(), groups.at(next).lines, &shown);
            ++next;
        }
    }
    if (next < groups.size() && groups.at(next).isUnassigned())
        page += groupHtml(QCoreApplication::translate("ShoppingList", "Unassigned"),
                          groups.at(next).lines, nullptr);
    page += QStringLiteral("</td></tr></table>");
    return page;
}
