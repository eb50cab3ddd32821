// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/listpage.h"

#include "core/list/tasklines.h"
#include "core/text/itemname.h"

#include <QCoreApplication>
#include <QLocale>

namespace ListPage {

namespace {

// A namespace declares no tr(); this gives the file's texts their context.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(ListPage)
};

QString displayed(const QString &name)
{
    return ItemName::forDisplay(name).toHtmlEscaped();
}

// The lines of one aisle group, in the grouping's order.
QString groupHtml(const QString &heading, const QList<ListEntry> &lines, const LineStyle &style,
                  int *shown)
{
    QString html = QStringLiteral("<b>") + heading + QStringLiteral("</b><ul>");
    for (const ListEntry &entry : lines) {
        // Nothing to buy; such a line still counts towards the column split.
        if (entry.quantity <= 0)
            continue;
        if (shown)
            ++*shown;
        html += QStringLiteral("<li>") + lineHtml(entry, style) + QStringLiteral("</li>");
    }
    html += QStringLiteral("</ul>");
    return html;
}

} // namespace

QString lineHtml(const ListEntry &entry, const LineStyle &style)
{
    // A name longer than any that may enter now is shown shortened, so that
    // no name can stall the page's layout.
    const QString quantity = QString::number(entry.quantity);
    // Quantity first stays on the line of the name's first word.
    QString text = style.quantityFirst
                       ? quantity + QStringLiteral("\u00a0\u00d7\u00a0") + displayed(entry.name)
                       : displayed(entry.name) + u'(' + quantity + u')';
    if (entry.coupon && style.couponMark)
        text += couponMarkText().toHtmlEscaped();
    if (entry.coupon && style.colour)
        text = QStringLiteral("<font color=\"") + QLatin1String(CouponColour) +
               QStringLiteral("\">") + text + QStringLiteral("</font>");
    // Ticks show by shape and words, so a black-and-white print shows them too.
    if (entry.tick == TickState::Bought)
        text = QStringLiteral("<s>") + text + QStringLiteral("</s>");
    const QString missing = entry.tick == TickState::NotInShop
                                ? QStringLiteral(" <i>") +
                                      TaskLines::missingSuffix().toHtmlEscaped() +
                                      QStringLiteral("</i>")
                                : QString();
    if (style.links == Links::LeftOut)
        return text + missing;
    const QString target = (entry.coupon ? QStringLiteral("YES:") : QStringLiteral("NO:")) +
                           QString::number(entry.itemId);
    return QStringLiteral("<a href=\"") + target + QStringLiteral("\">") + text +
           QStringLiteral("</a>") + missing;
}

QString entryHtml(const ListEntry &entry)
{
    return lineHtml(entry);
}

QString couponMarkText()
{
    return Texts::tr(" (coupon)");
}

LineStyle windowStyle()
{
    LineStyle style;
    style.couponMark = true;
    return style;
}

QString lineName(const ListEntry &entry)
{
    QString name = ItemName::forDisplay(entry.name) + QStringLiteral(" \u00d7") +
                   QString::number(entry.quantity);
    if (entry.coupon)
        name += couponMarkText();
    return name;
}

QString lineWords(const ListEntry &entry)
{
    switch (entry.tick) {
    case TickState::Bought:
        return QCoreApplication::translate("ListPage", "%1: bought").arg(lineName(entry));
    case TickState::NotInShop:
        return QCoreApplication::translate("ListPage", "%1: not in the shop").arg(lineName(entry));
    case TickState::ToBuy:
        break;
    }
    return QCoreApplication::translate("ListPage", "%1: still to buy").arg(lineName(entry));
}

QString heading(const QString &store, const QDate &date)
{
    // The window's translation names both the pattern and the language of its
    // day and month names, so the date reads as the rest of the window does.
    const QLocale language(
        Texts::tr("en_US", "the locale whose day and month names the page's date uses"));
    const QString pattern =
        Texts::tr("ddd MMM d, yyyy", "the page's date, as a QLocale::toString pattern");
    return Texts::tr("Grocery list for ") + store + Texts::tr(" on ") +
           language.toString(date, pattern);
}

QString unassignedHeading()
{
    return Texts::tr("Unassigned");
}

QString titleHtml(const GroupedList &list)
{
    return QStringLiteral("<h3>") + heading(displayed(list.storeName), list.date) +
           QStringLiteral("</h3>");
}

QString groupHeadingHtml(const AisleGroup &group)
{
    return group.isUnassigned() ? unassignedHeading().toHtmlEscaped() : displayed(group.aisleName);
}

QString html(const GroupedList &list, Links links)
{
    LineStyle style;
    style.links = links;
    return html(list, style);
}

QString html(const GroupedList &list, const LineStyle &style)
{
    QString page = titleHtml(list);

    // Every line counts towards the split, shown or not; the break falls at
    // the first aisle boundary where half of them have been shown.
    const qsizetype halfMark = list.lineCount / 2;
    bool columnBroken = false;
    int shown = 0;

    page += QStringLiteral("<table border = \"0\" width = \"100%\" CELLPADDING=8><tr><td>");
    const QList<AisleGroup> &groups = list.groups;
    qsizetype next = 0;
    // The split is tested at every aisle of the store, empty or not, so a
    // long list whose later aisles are empty still gets its second column.
    for (const AisleRecord &aisle : list.aisles) {
        if (list.lineCount >= TwoColumnLineCount && !columnBroken && shown >= halfMark) {
            page += QStringLiteral("</td><td>");
            columnBroken = true;
        }
        if (next < groups.size() && !groups.at(next).isUnassigned() &&
            groups.at(next).aisleId == aisle.id) {
            page += groupHtml(displayed(aisle.name), groups.at(next).lines, style, &shown);
            ++next;
        }
    }
    if (next < groups.size() && groups.at(next).isUnassigned())
        page += groupHtml(unassignedHeading(), groups.at(next).lines, style, nullptr);
    page += QStringLiteral("</td></tr></table>");
    return page;
}

} // namespace ListPage
