// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/listtext.h"

#include "core/list/listpage.h"
#include "core/list/tasklines.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QStringList>

namespace ListText {

namespace {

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

} // namespace

QString markdown(const GroupedList &list)
{
    // The heading and "Unassigned" are the page's words, so they share its
    // translations.
    QString text =
        QStringLiteral("# ") + ListPage::heading(escapeMarkdown(list.storeName), list.date) + u'\n';

    for (const AisleGroup &group : list.groups) {
        QString items;
        for (const ListEntry &entry : group.lines) {
            // Nothing to buy, as on the page.
            if (entry.quantity <= 0)
                continue;
            // The same task lines as the shopping page's result, ticks and all,
            // so either can be pasted back.
            items += TaskLines::line(entry) + u'\n';
        }
        if (items.isEmpty())
            continue;
        const QString heading =
            group.isUnassigned() ? ListPage::unassignedHeading() : escapeMarkdown(group.aisleName);
        text += QStringLiteral("\n## ") + heading + u'\n' + items;
    }
    return text;
}

QString markdown(const QString &storeName, const QList<ListEntry> &entries,
                 const QList<AisleRecord> &aisles, const QHash<int, int> &aisleOfItem,
                 const QDate &date)
{
    return markdown(ListGrouping::groupList(storeName, entries, aisles, aisleOfItem, date));
}

QString escapeMarkdown(const QString &text)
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

QString clipboardHtml(const GroupedList &list)
{
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") +
           ListPage::html(list, ListPage::Links::LeftOut) + QStringLiteral("</body></html>");
}

QMimeData *mimeData(const GroupedList &list)
{
    auto *data = new QMimeData;
    data->setHtml(clipboardHtml(list));
    data->setText(markdown(list));
    return data;
}

QString suggestedFileName(const QString &storeName, const QDate &date, const QString &suffix)
{
    // A store name is the user's text: a "/" in it must not make a folder.
    QString store = storeName;
    for (QChar &c : store) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    QStringList parts{QCoreApplication::translate("ListText", "Grocery list")};
    if (!store.trimmed().isEmpty())
        parts.append(store.trimmed());
    parts.append(date.toString(Qt::ISODate));
    return parts.join(u' ') + u'.' + suffix;
}

} // namespace ListText
