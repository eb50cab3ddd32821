// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class ListHistory;
class QMenu;
class QWidget;
class RecentLists;
class ShoppingList;

// Save, Load and Open Recent: the list to and from files the user chooses.
// A load is one undo step; the files saved or loaded fill Open Recent.
class ListFileActions : public QObject
{
    Q_OBJECT

public:
    ListFileActions(QWidget *window, ShoppingList *list, ListHistory *history, QMenu *recentMenu);

    void save();
    void open();

signals:
    // A file replaced the list; `changed` is false when its lines were the
    // same, so no undo step and no redraw came of it.
    void loaded(bool changed);

private:
    void openRecent(const QString &fileName);
    void load(const QString &fileName);

    QWidget *m_window;
    ShoppingList *m_list;
    ListHistory *m_history;
    RecentLists *m_recent;
};
