// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/listcommands.h"

#include "core/list/shoppinglist.h"

#include <QUndoStack>

// Makes an edit of the shopping list undoable by keeping the whole list from before and after it.
// apply() runs the edit between two copies and pushes a command if they differ; undo() and redo()
// each set one copy back and then call the callback, if there is one. As the whole list is
// replaced, a change made past the undo stack is lost at the next undo or redo.
ListChangeCommand::ListChangeCommand(ShoppingList *list, const QList<ListEntry> &before,
                                     const QList<ListEntry> &after, const QString &text,
                                     Changed changed)
    : QUndoCommand(text)
    , m_list(list)
    , m_before(before)
    , m_after(after)
    , m_changed(std::move(changed))
{}

void ListChangeCommand::undo()
{
    m_list->setEntries(m_before);
    if (m_changed)
        m_changed();
}

void ListChangeCommand::redo()
{
    m_list->setEntries(m_after);
    if (m_changed)
        m_changed();
}

bool ListChangeCommand::apply(QUndoStack *stack, ShoppingList *list, const QString &text,
                              const std::function<void()> &change, const Changed &changed)
{
    // Must be a copy: a reference could show the list as it is after the change.
    const QList<ListEntry> before = list->entries();
    change();
    const QList<ListEntry> after = list->entries();
    if (after == before)
        return false;
    // push() runs redo(), which sets the same lines again and tells the views.
    stack->push(new ListChangeCommand(list, before, after, text, changed));
    // The stack owns the command from here on.
    return true;
}
