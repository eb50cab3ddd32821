// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/phone/phoneservice.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

// The list as the live page on the phone sees it: the page, each line's tick
// state, and the ticks that come home. Every tick carries an id the phone
// made; a tick whose id has been seen is acknowledged again but never applied
// twice, so a phone that resends after a lost answer changes nothing more.
class LiveList : public PhoneService
{
public:
    // A line's tick state as the page names it: "open", "bought", "missing".
    using States = QHash<QString, QString>;
    struct Sources
    {
        std::function<QByteArray()> page;
        // Every line of the list by its key, with its state.
        std::function<States()> states;
        // Sets one line's state; false when there is no such line now.
        std::function<bool(const QString &line, const QString &state)> apply;
    };

    // At most this many ticks in one post, and this many ids remembered.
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

    // How many ticks were applied, for the window's own checks.
    int appliedCount() const { return m_applied; }

private:
    Sources m_sources;
    QString m_listId;
    QSet<QString> m_seen;
    int m_applied = 0;
};
