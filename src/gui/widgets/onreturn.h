// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

// Return (and Enter) in `view` runs `slot`, as a double-click on its current
// row does, instead of reaching the dialog's next button.
template<typename Receiver, typename Slot>
void onReturn(QWidget *view, Receiver *receiver, Slot slot)
{
    auto *shortcut = new QShortcut(view);
    shortcut->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    shortcut->setContext(Qt::WidgetShortcut);
    QObject::connect(shortcut, &QShortcut::activated, receiver, slot);
}
