// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QStringList>

class QMenu;

// The lists saved or loaded last, newest first, kept in the settings and shown
// in the window's Open Recent menu, a file not found just now marked so.
class RecentLists : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxCount = 8;

    // The menu is borrowed and must outlive this object.
    explicit RecentLists(QMenu *menu, QObject *parent = nullptr);

    // The list was just saved to or loaded from `path`: it goes first.
    void add(const QString &path);
    void remove(const QString &path);

signals:
    void openRequested(const QString &path);

private:
    void store();
    void fillMenu();

    QMenu *m_menu; // not owned
    QStringList m_files;
};
