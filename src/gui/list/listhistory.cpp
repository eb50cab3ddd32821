// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/listhistory.h"

#include "gui/list/listcommands.h"
#include "core/list/shoppinglist.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QUndoStack>
#include <QWidget>

ListHistory::ListHistory(QWidget *window, QMenu *fileMenu, QMenu *editMenu, ShoppingList *list)
    : QObject(window)
    , m_window(window)
    , m_list(list)
    , m_stack(new QUndoStack(this))
{
    QAction *undo = m_stack->createUndoAction(this);
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_stack->createRedoAction(this);
    redo->setObjectName(QStringLiteral("actionRedo"));
    redo->setShortcut(QKeySequence::Redo);
    editMenu->addAction(undo);
    editMenu->addAction(redo);

    auto *newList = new QAction(tr("&New List"), this);
    newList->setObjectName(QStringLiteral("actionNew_List"));
    newList->setShortcut(QKeySequence::New);
    connect(newList, &QAction::triggered, this,
            [this] { change(tr("New List"), [this] { m_list->setEntries({}); }); });
    QAction *firstFileAction = fileMenu->actions().value(0);
    fileMenu->insertAction(firstFileAction, newList);
    fileMenu->insertSeparator(firstFileAction);

    connect(m_stack, &QUndoStack::cleanChanged, this, &ListHistory::updateModified);
}

bool ListHistory::change(const QString &text, const std::function<void()> &change)
{
    return ListChangeCommand::apply(m_stack, m_list, text, change, [this] { emit changed(); });
}

void ListHistory::setListFile(const QString &path)
{
    m_listFile = QFileInfo(path).absoluteFilePath();
    m_window->setWindowFilePath(m_listFile);
    m_window->setWindowTitle(tr("%1[*] - Larderbox").arg(QFileInfo(m_listFile).fileName()));
    m_stack->setClean();
    updateModified();
}

void ListHistory::updateModified()
{
    // Without a file the title has no [*] to show.
    m_window->setWindowModified(!m_listFile.isEmpty() && !m_stack->isClean());
}
