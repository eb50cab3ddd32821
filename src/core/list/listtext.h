// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listentry.h"
#include "core/list/listgrouping.h"
#include "core/storage/aislerecord.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class QMimeData;

// The list as it leaves the program as text: Markdown for the clipboard and
// for files, the clipboard's HTML, and the name suggested for an export.
namespace ListText {

// The list as Markdown, grouped as the page groups it: a heading with the
// store and the date, one "## aisle" section per aisle in walking order,
// "Unassigned" last, one task line per list line; aisles with nothing to buy
// are left out.
QString markdown(const GroupedList &list);
// The same from data at hand: the store's aisles in walking order and each
// item's aisle id there (absent or 0: unassigned).
QString markdown(const QString &storeName, const QList<ListEntry> &entries,
                 const QList<AisleRecord> &aisles, const QHash<int, int> &aisleOfItem,
                 const QDate &date);
// A name as Markdown shows it literally, on one line, inside a line or at the
// end of a heading. Only what would take effect as markup there is escaped.
QString escapeMarkdown(const QString &text, bool endsHeading = false);

// The page as a document of its own, its lines no links: their targets mean
// something only inside this program.
QString clipboardHtml(const GroupedList &list);
// What Copy List puts on the clipboard: the page as HTML and the Markdown as
// text, both from the same grouped lines.
QMimeData *mimeData(const GroupedList &list);

// "Grocery list <store> <yyyy-MM-dd>.<suffix>", with the characters that
// file names cannot hold on common systems replaced.
QString suggestedFileName(const QString &storeName, const QDate &date, const QString &suffix);

} // namespace ListText
