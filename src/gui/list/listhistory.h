// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QUndoStack;
class QWidget;
class ShoppingList;

// The list's history: every change of the list is one undo step (the window's
// Undo and Redo, and New List, drive it), and the window's title
// names the list file last saved or loaded, with [*] while the list differs
// from it. Without a file the title stays as it is.
class ListHistory : public QObject
{
    Q_OBJECT

public:
    // The steps kept for Undo: enough for a day's changes, and a bound on
    // what a phone's ticks can cost, whose lists are each kept whole.
    static constexpr int MaxSteps = 300;

    // The list, the window and its actions are borrowed and must outlive
    // this object.
    ListHistory(QWidget *window, QAction *newList, QAction *undo, QAction *redo,
                ShoppingList *list);

    // Runs `change` on the list as one undo step named `text`; pushes nothing
    // when the list stays as it was. Returns whether the list changed.
    bool change(const QString &text, const std::function<void()> &change);
    // Runs `change` with no way back, for a change whose cause cannot be
    // undone (a catalogue item deleted): the earlier steps hold lines it
    // took away, so the history is forgotten when the list changed.
    bool changeForGood(const std::function<void()> &change);
    // The list now matches this file; an empty path names none.
    void setListFile(const QString &path);
    // The file last saved or loaded, absolute; empty when none.
    QString listFile() const { return m_listFile; }

signals:
    // The list changed: by a step, or by undoing or redoing one.
    void changed();
    // New List emptied the list; on a list empty already it does nothing.
    void newListMade();

private:
    void updateModified();

    QWidget *m_window;    // not owned
    ShoppingList *m_list; // not owned
    QUndoStack *m_stack;
    QString m_listFile;            // the file last saved or loaded; empty when none
    bool m_changedForGood = false; // since then, with the history forgotten
};
