// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/listhistory.h"

#include "core/list/shoppinglist.h"
#include "gui/list/listcommands.h"

#include <QAction>
#include <QFileInfo>
#include <QUndoStack>
#include <QWidget>

// Ties an undo stack to the window's actions and title. Undo and Redo go straight to the stack,
// whose signals in turn enable and name the two actions. Edits come in through change, which may
// push a step, or through changeForGood, which empties the stack. setListFile marks the present
// state as the one in the file, and updateModified joins the stack's clean state with
// m_changedForGood into the window's modified flag.
ListHistory::ListHistory(QWidget *window, QAction *newList, QAction *undo, QAction *redo,
                         ShoppingList *list)
    : QObject(window)
    , m_window(window)
    , m_list(list)
    , m_stack(new QUndoStack(this))
{
    // QUndoStack takes a limit only while it is empty, so this comes before any step can be
    // pushed.
    m_stack->setUndoLimit(MaxSteps);
    // The window's own actions, named after the step they undo or redo.
    auto follow = [](QAction *action, const QString &plain, const QString &named) {
        return [action, plain, named](const QString &step) {
            // A & in a step's name (an item's) is no mnemonic.
            action->setText(step.isEmpty()
                                ? plain
                                : named.arg(QString(step).replace(u'&', QLatin1String("&&"))));
        };
    };
    connect(undo, &QAction::triggered, m_stack, &QUndoStack::undo);
    connect(m_stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(m_stack, &QUndoStack::undoTextChanged, undo, follow(undo, tr("&Undo"), tr("&Undo %1")));
    connect(redo, &QAction::triggered, m_stack, &QUndoStack::redo);
    connect(m_stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(m_stack, &QUndoStack::redoTextChanged, redo, follow(redo, tr("&Redo"), tr("&Redo %1")));
    // The stack signals changes only, and a new one has had none, so the starting state is set by
    // hand.
    undo->setEnabled(false);
    redo->setEnabled(false);
    undo->setText(tr("&Undo"));
    redo->setText(tr("&Redo"));

    connect(newList, &QAction::triggered, this, [this] {
        const bool made = change(tr("New List"), [this] { m_list->setEntries({}); });
        // A new list is in no file: the title names none, and Save asks anew.
        setListFile(QString());
        if (made)
            emit newListMade();
    });

    connect(m_stack, &QUndoStack::cleanChanged, this, &ListHistory::updateModified);
}

bool ListHistory::change(const QString &text, const std::function<void()> &change)
{
    return ListChangeCommand::apply(m_stack, m_list, text, change, [this] { emit changed(); });
}

bool ListHistory::changeForGood(const std::function<void()> &change)
{
    const QList<ListEntry> before = m_list->entries();
    change();
    if (m_list->entries() == before)
        return false;
    m_stack->clear();
    // clear() leaves the stack clean, so isClean() alone would show the list as matching its file;
    // this flag keeps the [*] until setListFile resets it.
    m_changedForGood = true;
    updateModified();
    emit changed();
    return true;
}

void ListHistory::setListFile(const QString &path)
{
    m_changedForGood = false;
    m_listFile = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    m_window->setWindowFilePath(m_listFile);
    m_window->setWindowTitle(m_listFile.isEmpty()
                                 ? QStringLiteral("Larderbox")
                                 : tr("%1[*] - Larderbox").arg(QFileInfo(m_listFile).fileName()));
    // cleanChanged comes only when the clean state flips. On a stack already clean, the new path
    // and the reset flag reach the window through the direct call below.
    m_stack->setClean();
    updateModified();
}

void ListHistory::updateModified()
{
    // Without a file the title has no [*] to show.
    m_window->setWindowModified(!m_listFile.isEmpty() && (m_changedForGood || !m_stack->isClean()));
}
