// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/phone/phoneservice.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QSet>
#include <QString>

#include <functional>

// The list as the live page on the phone sees it: the page, each line's tick
// state, and the ticks that come home. Every tick carries an id the phone
// made; a tick whose id has been seen is acknowledged again but never applied
// twice, so a phone that resends after a lost answer, or after a keep that
// failed, changes nothing more. A tick is acknowledged only once it is kept.
class LiveList : public PhoneService
{
public:
    // A line's tick state as the page names it: "open", "bought", "missing".
    using States = QHash<QString, QString>;
    // One line's new state, by the line's key.
    struct Tick
    {
        QString line;
        QString state;
    };
    struct Sources
    {
        std::function<QByteArray()> page;
        // Every line of the list by its key, with its state.
        std::function<States()> states;
        // Sets the lines' states, a post's ticks all at once and in their
        // order; returns how many of them named a line that is there now.
        std::function<int(const QList<Tick> &ticks)> apply;
        // Holds what apply() changed where a crash cannot take it (the kept
        // list on disk) before the phone is told; false when it could not,
        // and the phone then keeps the ticks and sends them again.
        std::function<bool()> keep;
    };

    // At most this many ticks in one post. The ids of this many ticks are
    // remembered, the oldest forgotten first: a phone resends a tick only
    // until it is acknowledged, so an id that old never comes again.
    static constexpr int MaxTicksPerPost = 200;
    static constexpr int MaxRememberedIds = 20000;

    explicit LiveList(Sources sources);

    QByteArray page() override;
    // {"list": <list id>, "lines": {"<key>": "<state>", ...}}
    QByteArray state() override;
    // Takes {"list": <list id>, "ticks": [{"id", "line", "state"}, ...]} and
    // answers {"accepted": [ids], "lines": {...}}. A post for another list
    // is acknowledged and changes nothing: that list is gone.
    QByteArray postTicks(const QByteArray &body) override;

    // The id the page carries, new for each list.
    QString listId() const;
    // A different list: a new id, and the ids of the old one forgotten.
    void newList();
    // The same list as before a restart: its id again, and no ids
    // remembered. False, changing nothing, for a text that is no list id.
    bool setListId(const QString &listId);

    // How many ticks were applied, for the window's own checks.
    int appliedCount() const { return m_applied; }

private:
    void remember(const QString &id);

    Sources m_sources;
    QString m_listId;
    QSet<QString> m_seen;
    QQueue<QString> m_seenOrder; // the ids of m_seen, oldest first
    // Ids applied whose keep failed: not yet acknowledged, and kept by the
    // next keep that succeeds.
    QSet<QString> m_unkept;
    int m_applied = 0;
};
