// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/listexporter.h"

#include "core/storage/databasemanager.h"
#include "core/files/filewriter.h"
#include "core/list/listgrouping.h"
#include "core/list/shoppinglist.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMarginsF>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// The page's own date pattern, so that the text and the page agree.
const char DatePattern[] = "ddd MMM d, yyyy";
constexpr qreal MarginInch = 0.25;

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// A copy of the page whose lines are no links. Their targets ("NO:12") mean
// something only inside this program; in a PDF viewer they would be links
// that lead nowhere. The lines keep the colour and underline of the page.
std::unique_ptr<QTextDocument> withoutLinks(const QTextDocument *page)
{
    std::unique_ptr<QTextDocument> copy(page->clone());
    // The properties go, not just their values: a PDF gets a link for any
    // text that has a link target at all, even an empty one. Changes wait
    // until the walk is done, since they may merge the fragments walked.
    struct Change
    {
        int start;
        int end;
        QTextCharFormat format;
    };
    QList<Change> changes;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() && !format.hasProperty(QTextFormat::AnchorHref))
                continue;
            format.clearProperty(QTextFormat::IsAnchor);
            format.clearProperty(QTextFormat::AnchorHref);
            format.clearProperty(QTextFormat::AnchorName);
            changes.append({fragment.position(), fragment.position() + fragment.length(), format});
        }
    }
    QTextCursor cursor(copy.get());
    for (const Change &change : std::as_const(changes)) {
        cursor.setPosition(change.start);
        cursor.setPosition(change.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.format);
    }
    return copy;
}

} // namespace

ListExporter::ListExporter(DatabaseManager *db)
    : m_db(db)
{}

QPageSize ListExporter::pageSizeFor(const QLocale &locale)
{
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

void ListExporter::setUpPage(QPagedPaintDevice *device, const QLocale &locale)
{
    device->setPageLayout(QPageLayout(pageSizeFor(locale), QPageLayout::Portrait,
                                      QMarginsF(MarginInch, MarginInch, MarginInch, MarginInch),
                                      QPageLayout::Inch));
}

std::unique_ptr<QPrinter> ListExporter::createPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    setUpPage(printer.get(), QLocale());
    return printer;
}

void ListExporter::print(const QTextDocument *page, QPagedPaintDevice *device)
{
    page->print(device);
}

bool ListExporter::writePdf(const QTextDocument *page, const QString &path)
{
    return FileWriter::write(
        path,
        [page](QIODevice *device, QString *errorString) {
            {
                QPdfWriter writer(device);
                setUpPage(&writer, QLocale());
                // The printer's resolution: the document is laid out in device
                // pixels, so this keeps lines and page breaks as the preview shows.
                writer.setResolution(createPrinter()->resolution());
                writer.setCreator(QCoreApplication::applicationName());
                print(withoutLinks(page).get(), &writer);
            }
            // Nothing written means the painter never started: no PDF at all.
            if (device->pos() == 0) {
                *errorString =
                    QCoreApplication::translate("ListExporter", "The PDF could not be written.");
                return false;
            }
            return true;
        },
        &m_errorString);
}

bool ListExporter::writeText(const QString &text, const QString &path)
{
    return FileWriter::write(path, text.toUtf8(), &m_errorString);
}

QString ListExporter::errorString() const
{
    return m_errorString;
}

QString ListExporter::markdown(const ShoppingList &list, const QDate &date) const
{
    // The same two reads as the page, so the text groups the lines as the
    // page does at this moment.
    QList<int> itemIds;
    itemIds.reserve(list.entries().size());
    for (const ListEntry &entry : list.entries())
        itemIds.append(entry.itemId);
    return markdown(list.storeName, list.entries(), m_db->getAisles(list.storeName),
                    m_db->getItemAisleIds(list.storeName, itemIds), date);
}

QString ListExporter::markdown(const QString &storeName, const QList<ListEntry> &entries,
                               const QList<AisleRecord> &aisles, const QHash<int, int> &aisleOfItem,
                               const QDate &date)
{
    // The heading and "Unassigned" are the printed page's words, so they share
    // its translations.
    QString text = QStringLiteral("# ") +
                   QCoreApplication::translate("ShoppingList", "Grocery list for ") +
                   escapeMarkdown(storeName) + QCoreApplication::translate("ShoppingList", " on ") +
                   date.toString(QLatin1String(DatePattern)) + u'\n';

    for (const AisleGroup &group : ListGrouping::group(entries, aisles, aisleOfItem)) {
        QString items;
        for (const ListEntry &entry : group.lines) {
            // Nothing to buy, as on the page.
            if (entry.quantity <= 0)
                continue;
            items += QStringLiteral("- [ ] ") + escapeMarkdown(entry.name) +
                     QStringLiteral(" \u00d7") + QString::number(entry.quantity);
            if (entry.coupon)
                items += QCoreApplication::translate("ListExporter", " (coupon)");
            items += u'\n';
        }
        if (items.isEmpty())
            continue;
        const QString heading = group.isUnassigned()
                                    ? QCoreApplication::translate("ShoppingList", "Unassigned")
                                    : escapeMarkdown(group.aisleName);
        text += QStringLiteral("\n## ") + heading + u'\n' + items;
    }
    return text;
}

QString ListExporter::escapeMarkdown(const QString &text)
{
    // A name never starts a line: it follows "- [ ] " or "## ", and its own
    // line breaks become spaces. So the markers that count only at the start
    // of a line (#, >, -, +, *, "1." and "1)", "=" and "-" underlines, four
    // spaces) cannot take effect, and a break cannot end the task line early
    // or start a new block. What remains is markup inside a line, and a
    // backslash before an ASCII punctuation character always stands for the
    // character itself:
    //   \   would escape the character after it;
    //   `   opens code;
    //   * _ emphasis;
    //   [ ] links, and task boxes such as "[x]"; with them escaped, "!" and
    //       "(" ")" cannot form an image or a link either;
    //   < > HTML tags such as <b>, and autolinks;
    //   &   character references: "&lt;" would show as "<";
    //   #   a closing run of # in a "## aisle" heading would be dropped;
    //   |   table cells (tables extension);
    //   ~   strike-through (extension);
    //   $   maths (extension of several renderers).
    // Bare web addresses may still become links in readers that link them;
    // their text stays as it is.
    static const QString markup = QStringLiteral("\\`*_[]<>&#|~$");
    QString escaped;
    escaped.reserve(text.size() + 8);
    bool inBreak = false;
    for (const QChar c : text) {
        if (isLineBreak(c)) {
            // "\r\n" and blank lines become one space.
            if (!inBreak)
                escaped += u' ';
            inBreak = true;
            continue;
        }
        inBreak = false;
        if (markup.contains(c))
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

QMimeData *ListExporter::clipboardData(const ShoppingList &list, const QString &pageHtml) const
{
    return mimeData(pageHtml, markdown(list));
}

QMimeData *ListExporter::mimeData(const QString &pageHtml, const QString &markdown)
{
    auto *data = new QMimeData;
    data->setHtml(clipboardHtml(pageHtml));
    data->setText(markdown);
    return data;
}

QString ListExporter::clipboardHtml(const QString &pageHtml)
{
    // The page escapes every name it shows, so the only anchors in it are the
    // ones it writes around its lines.
    static const QRegularExpression links(QStringLiteral("<a href=\"[^\"<>]*\">|</a>"));
    QString body = pageHtml;
    body.remove(links);
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") + body +
           QStringLiteral("</body></html>");
}

QString ListExporter::suggestedFileName(const QString &storeName, const QDate &date,
                                        const QString &suffix)
{
    // A store name is the user's text: a "/" in it must not make a folder.
    QString store = storeName;
    for (QChar &c : store) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    QStringList parts{QCoreApplication::translate("ListExporter", "Grocery list")};
    if (!store.trimmed().isEmpty())
        parts.append(store.trimmed());
    parts.append(date.toString(Qt::ISODate));
    return parts.join(u' ') + u'.' + suffix;
}
