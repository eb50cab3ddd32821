// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

class QAction;

// Locks actions while what they would change cannot be changed, with a tool
// tip that says why; unlocked, each gets its own tip back.
class ActionLock
{
public:
    static void apply(const QList<QAction *> &actions, bool unlocked, const QString &why);
};
