// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/database/actionlock.h"

#include <QAction>
#include <QVariant>

void ActionLock::apply(const QList<QAction *> &actions, bool unlocked, const QString &why)
{
    for (QAction *action : actions) {
        // Keep the action's own tip for when it is unlocked again.
        if (!action->property("usualToolTip").isValid())
            action->setProperty("usualToolTip", action->toolTip());
        action->setEnabled(unlocked);
        action->setToolTip(unlocked ? action->property("usualToolTip").toString() : why);
    }
}
