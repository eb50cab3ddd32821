// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/shoppingtrip.h"

#include "core/text/itemname.h"

#include <QHash>

#include <utility>

namespace ShoppingTrip {

namespace {

// The list's lines by name and coupon mark; a name can stand for several
// lines, of items of one name in two categories.
using Index = QHash<std::pair<QString, bool>, QList<qsizetype>>;

// The one line the task line stands for, or -1. Of several lines of its
// name, the quantity picks one only when no other line of the name has it.
qsizetype pick(const QList<qsizetype> &candidates, const QList<ListEntry> &entries, int quantity)
{
    if (candidates.size() == 1)
        return candidates.constFirst();
    if (quantity < 1)
        return -1;
    qsizetype found = -1;
    for (const qsizetype line : candidates) {
        if (entries.at(line).quantity != quantity)
            continue;
        if (found >= 0)
            return -1;
        found = line;
    }
    return found;
}

// A name as a task line gives it back: a Copy List writes it through the one
// rule of a name, and the parser strips blanks and marks at the ends.
QString matchKey(const QString &name)
{
    return ItemName::trimmed(ItemName::withoutControls(name)).toString();
}

} // namespace

PasteOutcome applyResult(const QList<TaskLines::TaskLine> &result, QList<ListEntry> *entries)
{
    // Built once, so a long result against a long list costs two passes, not
    // one pass of the list per line.
    Index exact;
    Index folded;
    exact.reserve(entries->size());
    folded.reserve(entries->size());
    for (qsizetype i = 0; i < entries->size(); ++i) {
        const ListEntry &entry = entries->at(i);
        // A name stored with blanks or invisible marks around it (from before
        // names were held to the one rule) reads back without them.
        const QString name = matchKey(entry.name);
        exact[{name, entry.coupon}].append(i);
        folded[{name.toCaseFolded(), entry.coupon}].append(i);
    }

    PasteOutcome outcome;
    for (const TaskLines::TaskLine &line : result) {
        // The name as written first; ignoring case only when no line has it
        // so, since messengers like to capitalise a line's first word.
        const QList<qsizetype> *candidates = nullptr;
        const QString name = matchKey(line.name);
        auto named = exact.constFind({name, line.coupon});
        if (named != exact.constEnd()) {
            candidates = &named.value();
        } else {
            auto folding = folded.constFind({name.toCaseFolded(), line.coupon});
            if (folding != folded.constEnd())
                candidates = &folding.value();
        }
        const qsizetype found = candidates ? pick(*candidates, *entries, line.quantity) : -1;
        if (found < 0) {
            outcome.unmatched.append(line);
            continue;
        }
        ++outcome.matched;
        ListEntry &entry = (*entries)[found];
        if (entry.tick != line.tick) {
            entry.tick = line.tick;
            ++outcome.changed;
        }
    }
    return outcome;
}

FinishOutcome finish(QList<ListEntry> *entries)
{
    FinishOutcome outcome;
    QList<ListEntry> kept;
    kept.reserve(entries->size());
    for (const ListEntry &entry : std::as_const(*entries)) {
        if (entry.tick == TickState::Bought) {
            ++outcome.bought;
            continue;
        }
        ListEntry next = entry;
        next.tick = TickState::ToBuy;
        kept.append(next);
    }
    outcome.carriedOver = int(kept.size());
    *entries = std::move(kept);
    return outcome;
}

} // namespace ShoppingTrip
