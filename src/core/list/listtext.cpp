// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/listtext.h"

#include "core/list/listpage.h"
#include "core/list/tasklines.h"
#include "core/text/itemname.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QStringList>

namespace ListText {

namespace {

// A namespace declares no tr(); this gives the file's texts their context.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(ListText)
};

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
        const QString heading = group.isUnassigned() ? ListPage::unassignedHeading()
                                                     : escapeMarkdown(group.aisleName, true);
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

QString escapeMarkdown(const QString &text, bool endsHeading)
{
    // A name never starts a line: it follows "- [ ] " or "## ", and its own
    // line breaks become spaces, so no block marker (#, >, -, +, "1.") in it
    // can take effect and the task line stays one task. What is left is
    // markup inside a line, and only where it would take effect is the
    // character escaped; a backslash before ASCII punctuation always stands
    // for the character itself.
    const QString flat = ItemName::withoutControls(text);

    const qsizetype size = flat.size();
    // Around the name stand spaces or the end of the line.
    auto at = [&](qsizetype i) {
        return i >= 0 && i < size ? flat.at(i) : QChar(u' ');
    };
    auto isPunctuation = [](QChar c) {
        return c.isPunct() || c.isSymbol();
    };
    // Code and maths need a closing mark to take effect.
    const bool codePairs = flat.count(u'`') >= 2;
    const bool mathsPairs = flat.count(u'$') >= 2;
    // A link or an image needs "](" after its "[".
    const qsizetype lastLinkEnd = flat.lastIndexOf(QStringLiteral("]("));
    // An ATX heading drops a closing run of # that stands after a space.
    qsizetype closingRun = -1;
    if (endsHeading) {
        qsizetype end = size;
        while (end > 0 && flat.at(end - 1) == u' ')
            --end;
        qsizetype start = end;
        while (start > 0 && flat.at(start - 1) == u'#')
            --start;
        if (start < end && (start == 0 || flat.at(start - 1) == u' '))
            closingRun = start;
    }
    static const QRegularExpression reference(
        QStringLiteral("^&(?:[A-Za-z][A-Za-z0-9]{0,31}|#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6});"));

    QString escaped;
    escaped.reserve(size + 8);
    for (qsizetype i = 0; i < size;) {
        const QChar c = flat.at(i);
        if (c == u'*' || c == u'_' || c == u'~') {
            // Emphasis and strike-through open or close only at a run that
            // touches a word on one side (a "flanking" run).
            qsizetype end = i;
            while (end < size && flat.at(end) == c)
                ++end;
            const QChar before = at(i - 1);
            const QChar after = at(end);
            const bool left = !after.isSpace() &&
                              (!isPunctuation(after) || before.isSpace() || isPunctuation(before));
            const bool right = !before.isSpace() &&
                               (!isPunctuation(before) || after.isSpace() || isPunctuation(after));
            const bool takesEffect = c == u'_' ? (left && (!right || isPunctuation(before))) ||
                                                     (right && (!left || isPunctuation(after)))
                                               : left || right;
            for (qsizetype k = i; k < end; ++k) {
                if (takesEffect)
                    escaped += u'\\';
                escaped += c;
            }
            i = end;
            continue;
        }
        bool escape = false;
        switch (c.unicode()) {
        case u'\\': {
            const QChar next = at(i + 1);
            escape = next.unicode() < 128 && isPunctuation(next);
            break;
        }
        case u'`':
            escape = codePairs;
            break;
        case u'$':
            escape = mathsPairs;
            break;
        case u'[':
            escape = i < lastLinkEnd;
            break;
        case u'<': {
            // A tag, a comment or an autolink.
            const QChar next = at(i + 1);
            escape = (next.unicode() < 128 && next.isLetter()) || next == u'/' || next == u'!' ||
                     next == u'?';
            break;
        }
        case u'&':
            // "&lt;" would show as "<"; "Ben & Jerry" stays as it is.
            escape = reference.match(QStringView(flat).mid(i)).hasMatch();
            break;
        case u'#':
            escape = i == closingRun;
            break;
        default:
            break;
        }
        if (escape)
            escaped += u'\\';
        escaped += c;
        ++i;
    }
    return escaped;
}

QString clipboardHtml(const GroupedList &list)
{
    // The page as the window shows it, without its links.
    ListPage::LineStyle style = ListPage::windowStyle();
    style.links = ListPage::Links::LeftOut;
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") +
           ListPage::html(list, style) + QStringLiteral("</body></html>");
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
    QStringList parts{Texts::tr("Grocery list")};
    if (!store.trimmed().isEmpty())
        parts.append(store.trimmed());
    parts.append(date.toString(Qt::ISODate));
    return parts.join(u' ') + u'.' + suffix;
}

} // namespace ListText
