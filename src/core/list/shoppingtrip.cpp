// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/shoppingtrip.h"

#include <QHash>

#include <utility>

namespace ShoppingTrip {

namespace {

// An index of the list's lines by name and coupon mark: -1 where a name is
// shared, so that a shared name is never taken for one of its lines.
using Index = QHash<std::pair<QString, bool>, qsizetype>;

void enter(Index *index, const QString &name, bool coupon, qsizetype line)
{
    const std::pair<QString, bool> key{name, coupon};
    auto found = index->find(key);
    if (found == index->end())
        index->insert(key, line);
    else
        found.value() = -1;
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
        enter(&exact, entry.name, entry.coupon, i);
        enter(&folded, entry.name.toCaseFolded(), entry.coupon, i);
    }

    PasteOutcome outcome;
    for (const TaskLines::TaskLine &line : result) {
        qsizetype found = exact.value({line.name, line.coupon}, -2);
        if (found == -2)
            found = folded.value({line.name.toCaseFolded(), line.coupon}, -1);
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
