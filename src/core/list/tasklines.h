// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listentry.h"
#include "core/list/tickstate.h"

#include <QDate>
#include <QList>
#include <QString>

// The list's lines as Markdown task lines, the form a trip's result travels
// home in: "- [x] Milk ×2" bought, "- [ ] Milk ×2" still to buy, and
// "- [-] Milk ×2 (not in the shop)" for what the shop did not have.
namespace TaskLines {

// One task line read back from text.
struct TaskLine
{
    QString name; // as the list shows it, the Markdown escapes undone
    bool coupon = false;
    int quantity = 0; // 0 when the line gives none
    TickState tick = TickState::ToBuy;
    int lineNumber = 0; // 1-based, in the text read
    QString source;     // the line as it stood, for telling the user
};

// What follows the box: the escaped name, " ×<quantity>", and the coupon mark.
QString text(const ListEntry &entry);
// The whole task line for the entry's tick, without a line break.
QString line(const ListEntry &entry);
// The words after a line the shop did not have.
QString missingSuffix();
// The box's letter for a tick: 'x', '-' or ' '.
QChar box(TickState tick);

// The heading a result starts with: "# Grocery list for <store> on <date>".
struct Heading
{
    QString store; // the Markdown escapes undone
    QString date;  // as written
    QDate day;     // the date read, when it could be
};
// Reads the result's heading, in this program's language or in English; false
// when the text has none of that shape.
bool readHeading(const QString &text, Heading *heading);

// Every task line of the text, in order; anything else (headings, blank lines,
// prose around them) is passed over. Blanks and invisible marks (direction
// marks, the zero-width space, a byte order mark) around a line and its name
// are dropped. Reads "- [x] name ×n", with "*", "+" or
// no bullet, "[X]", "[-]" or "[~]", the quantity and the marks optional.
QList<TaskLine> parse(const QString &text);

} // namespace TaskLines
