// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listentry.h"
#include "core/list/tasklines.h"

#include <QList>
#include <QString>

// The end of a trip: the ticks that came home as text, and the bought lines
// taken off the list.
namespace ShoppingTrip {

struct PasteOutcome
{
    int matched = 0; // task lines that found their list line
    int changed = 0; // list lines whose tick they changed
    // The task lines that matched no list line, or more than one, as they
    // stood: never guessed.
    QList<TaskLines::TaskLine> unmatched;
};

// Sets the tick of each list line that a task line names. A task line matches
// the one list line of its name and coupon mark (blanks around the list
// line's name ignored), the name compared exactly or,
// when no line has it exactly, ignoring case. The quantity is not compared
// (the shop may have had fewer) unless several lines share the name: then it
// matches the one line of that quantity, if only one has it. Anything else
// leaves the task line unmatched.
PasteOutcome applyResult(const QList<TaskLines::TaskLine> &result, QList<ListEntry> *entries);

struct FinishOutcome
{
    int bought = 0;      // lines taken off the list
    int carriedOver = 0; // lines kept for the next trip
};

// Takes the bought lines off the list. The lines still to buy and those the
// shop did not have stay, in their order, ready for the next trip: their
// ticks are cleared.
FinishOutcome finish(QList<ListEntry> *entries);

} // namespace ShoppingTrip
