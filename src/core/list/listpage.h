// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listentry.h"
#include "core/list/listgrouping.h"

#include <QDate>
#include <QString>

// The page the window shows and prints: a heading with the store and the day,
// then the grouped lines, in two columns when the list is long.
namespace ListPage {

// Lists this long get a second column, on the page and on paper.
constexpr qsizetype TwoColumnLineCount = 16;

enum class Links {
    Shown,   // each line a link the window reads back when it is clicked
    LeftOut, // for outside the program, where the links would lead nowhere
};

// The red of coupon lines, wherever they are shown or printed: 5.7:1 on
// white, where pure red (#ff0000) gives 4.0:1, short of the 4.5:1 that text
// needs to be read by everyone.
inline constexpr char CouponColour[] = "#d00000";

// How a line is written: on the page as shown, or on paper.
struct LineStyle
{
    Links links = Links::Shown;
    bool quantityFirst = false; // "2 × Apples" in place of "Apples(2)"
    bool couponMark = false;    // " (coupon)" after a coupon line, told without colour
    bool colour = true;         // coupon lines red
};

// The window's page: coupon lines also marked in words, so that the plain
// and the coupon line of one name are told apart without colour.
LineStyle windowStyle();

// One line of the page: the name, shortened when longer than any that may
// enter now, with its quantity; coupon lines red, bought lines struck
// through, lines not in the shop marked so in words. With links shown, the
// link "NO:<id>" for a plain line, "YES:<id>" for a coupon line, around the
// name and the quantity.
QString lineHtml(const ListEntry &entry, const LineStyle &style = {});
// The line as the window shows it.
QString entryHtml(const ListEntry &entry);
// The words after a coupon line's name where coupons are told without colour.
QString couponMarkText();

// The line in plain words, as a menu or a reader names it: "Milk ×2",
// "Eggs ×1 (coupon)".
QString lineName(const ListEntry &entry);
// The line and where it stands, for a reader that cannot see the page's
// colour and strike-through: "Milk ×2: bought".
QString lineWords(const ListEntry &entry);

// The heading's words around a store name already made safe for where it
// goes, and the day, in the window's language: "Grocery list for <store> on
// Thu Mar 5, 2026", "Einkaufsliste für <store> am Do., 5. März 2026".
QString heading(const QString &store, const QDate &date);
// The heading of the lines without an aisle in the store.
QString unassignedHeading();

// The page's heading, as HTML.
QString titleHtml(const GroupedList &list);
// An aisle group's heading text, made safe for HTML.
QString groupHeadingHtml(const AisleGroup &group);

QString html(const GroupedList &list, Links links = Links::Shown);
QString html(const GroupedList &list, const LineStyle &style);

} // namespace ListPage
