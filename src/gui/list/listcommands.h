// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listentry.h"

#include <QList>
#include <QUndoCommand>

#include <functional>

class QUndoStack;
class ShoppingList;

// One change of the shopping list as an undo step. It holds the lines before
// and after the change, so undo gives back the exact list: the same lines,
// quantities, coupon flags and order.
class ListChangeCommand : public QUndoCommand
{
public:
    // Called after every undo and redo, so the page and the kept file follow.
    using Changed = std::function<void()>;

    ListChangeCommand(ShoppingList *list, const QList<ListEntry> &before,
                      const QList<ListEntry> &after, const QString &text, Changed changed);

    void undo() override;
    void redo() override;

    // Runs `change` on the list and pushes it as one step named `text`. A
    // change that leaves the list as it was pushes nothing. Returns whether a
    // step was pushed.
    static bool apply(QUndoStack *stack, ShoppingList *list, const QString &text,
                      const std::function<void()> &change, const Changed &changed);

private:
    ShoppingList *m_list; // not owned
    QList<ListEntry> m_before;
    QList<ListEntry> m_after;
    Changed m_changed;
};
