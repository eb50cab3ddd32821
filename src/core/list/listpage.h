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

// The link of one page line: "NO:<id>" for a plain line, "YES:<id>" for a
// coupon line, around the name and the quantity.
QString entryHtml(const ListEntry &entry);

// The heading's words around a store name already made safe for where it
// goes, and the day, in the window's language: "Grocery list for <store> on
// Thu Mar 5, 2026", "Einkaufsliste für <store> am Do., 5. März 2026".
QString heading(const QString &store, const QDate &date);
// The heading of the lines without an aisle in the store.
QString unassignedHeading();

QString html(const GroupedList &list, Links links = Links::Shown);

} // namespace ListPage
