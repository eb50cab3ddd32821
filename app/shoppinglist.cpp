#include "shoppinglist.h"

#include "databasemanager.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace {

// Lines of a record in the list file.
constexpr int RecordLines = 4;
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

// The lines of one aisle group, sorted by name ignoring case. The caller hands
// them in reverse list order; the stable sort keeps that order among equal
// names, so of a plain and a coupon line the later one comes first.
QString groupHtml(const QString &heading, QList<ListEntry> lines, int *shown)
{
    std::stable_sort(lines.begin(), lines.end(), [](const ListEntry &a, const ListEntry &b) {
        return a.name.toLower() < b.name.toLower();
    });
    QString html = QStringLiteral("<b>") + heading + QStringLiteral("</b><ul>");
    for (const ListEntry &entry : std::as_const(lines)) {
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
            entry.quantity += count;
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
        const int left = entry.quantity - count;
        if (left >= 1)
            entry.quantity = left;
        else
            m_entries.removeAt(i);
        return;
    }
}

bool ShoppingList::save(const QString &path)
{
    // Refuse what load() would refuse or read back differently, so that a
    // saved file always loads into the same list.
    for (const ListEntry &entry : std::as_const(m_entries)) {
        if (entry.name.contains(u'\n') || entry.name.contains(u'\r')) {
            m_errorString = QStringLiteral("The item %1 has a line break in its name, which a "
                                           "list file cannot hold.")
                                .arg(quoted(entry.name));
            return false;
        }
        if (entry.itemId < 1 || entry.quantity < 1) {
            m_errorString = QStringLiteral("The item %1 has the quantity %2; a list file holds "
                                           "only quantities of 1 or more.")
                                .arg(quoted(entry.name))
                                .arg(entry.quantity);
            return false;
        }
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        m_errorString = file.errorString();
        return false;
    }
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    for (const ListEntry &entry : std::as_const(m_entries)) {
        out << entry.itemId << '\n'
            << (entry.coupon ? 1 : 0) << '\n'
            << entry.name << '\n'
            << entry.quantity << '\n';
    }
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit()) {
        m_errorString = file.errorString();
        // Never leave the reason blank: the window shows it to the user.
        if (m_errorString.isEmpty())
            m_errorString = QStringLiteral("The file could not be written.");
        file.cancelWriting();
        return false;
    }
    m_errorString.clear();
    return true;
}

bool ShoppingList::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorString = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_errorString = file.errorString();
        return false;
    }

    // Read in binary mode and drop one "\r" per line ourselves, so files with
    // Windows line ends load and any other "\r" in a name is kept.
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    QStringList lines = QString(fromUtf8.decode(bytes)).split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();

    // Checks line `index` (0-based) as a whole number; on failure sets the
    // error naming what the line should hold.
    auto readNumber = [&](qsizetype index, const char *what, int *value) {
        bool ok = false;
        *value = lines.at(index).toInt(&ok, 10);
        if (!ok) {
            m_errorString = QStringLiteral("Line %1: the %2 %3 is not a whole number.")
                                .arg(index + 1)
                                .arg(QLatin1String(what), quoted(lines.at(index)));
        }
        return ok;
    };

    QList<ListEntry> read;
    for (qsizetype first = 0; first < lines.size(); first += RecordLines) {
        const qsizetype present = std::min<qsizetype>(RecordLines, lines.size() - first);
        ListEntry entry;

        if (!readNumber(first, "item id", &entry.itemId))
            return false;
        if (entry.itemId < 1) {
            m_errorString = QStringLiteral("Line %1: the item id %2 is not valid; ids start at 1.")
                                .arg(first + 1)
                                .arg(entry.itemId);
            return false;
        }
        int flag = 0;
        if (present > 1 && !readNumber(first + 1, "coupon flag", &flag))
            return false;
        entry.coupon = flag != 0;
        if (present > 2)
            entry.name = lines.at(first + 2);
        if (present > 3) {
            if (!readNumber(first + 3, "quantity", &entry.quantity))
                return false;
            if (entry.quantity < 1) {
                m_errorString = QStringLiteral("Line %1: the quantity %2 is less than 1.")
                                    .arg(first + 4)
                                    .arg(entry.quantity);
                return false;
            }
        }
        if (present < RecordLines) {
            m_errorString = QStringLiteral("Line %1: the entry that starts here is cut short; "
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
    return pageHtml(storeName, m_entries, m_db->getAisles(storeName), aisleOfItem);
}

QString ShoppingList::pageHtml(const QString &storeName, const QList<ListEntry> &entries,
                               const QList<AisleRecord> &aisles, const QHash<int, int> &aisleOfItem)
{
    QString page = QStringLiteral("<h3>Grocery list for ") + storeName.toHtmlEscaped() +
                   QStringLiteral(" on ") +
                   QDate::currentDate().toString(QStringLiteral("ddd MMM d, yyyy")) +
                   QStringLiteral("</h3>");

    // Aisle id to its lines, latest list line first; 0 holds the unassigned.
    QMap<int, QList<ListEntry>> byAisle;
    for (const ListEntry &entry : entries)
        byAisle[aisleOfItem.value(entry.itemId)].prepend(entry);

    // Every line counts towards the split, shown or not; the break falls at
    // the first aisle boundary where half of them have been shown.
    const qsizetype lineCount = entries.size();
    const qsizetype halfMark = lineCount / 2;
    bool columnBroken = false;
    int shown = 0;

    page += QStringLiteral("<table border = \"0\" width = \"100%\" CELLPADDING=8><tr><td>");
    for (const AisleRecord &aisle : aisles) {
        if (lineCount >= TwoColumnLineCount && !columnBroken && shown >= halfMark) {
            page += QStringLiteral("</td><td>");
            columnBroken = true;
        }
        const QList<ListEntry> lines = byAisle.value(aisle.id);
        if (!lines.isEmpty())
            page += groupHtml(aisle.name.toHtmlEscaped(), lines, &shown);
    }
    const QList<ListEntry> unassigned = byAisle.value(0);
    if (!unassigned.isEmpty())
        page += groupHtml(QStringLiteral("Unassigned"), unassigned, nullptr);
    page += QStringLiteral("</td></tr></table>");
    return page;
}
