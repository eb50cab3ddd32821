// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/recentlists.h"

#include "core/settings/settings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

RecentLists::RecentLists(QMenu *menu, QObject *parent)
    : QObject(parent)
    , m_menu(menu)
    , m_files(Settings().recentLists(MaxCount))
{
    // Marks follow the files: a share mounted again is unmarked next time.
    connect(m_menu, &QMenu::aboutToShow, this, &RecentLists::fillMenu);
    fillMenu();
}

void RecentLists::add(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    while (m_files.size() > MaxCount)
        m_files.removeLast();
    store();
}

void RecentLists::remove(const QString &path)
{
    if (m_files.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        store();
}

void RecentLists::store()
{
    Settings().setRecentLists(m_files);
    fillMenu();
}

void RecentLists::fillMenu()
{
    m_menu->clear();
    for (int i = 0; i < m_files.size(); ++i) {
        const QString path = m_files.at(i);
        // "&1 Weekly.txt": a number to pick it by key, the name to know it by,
        // and the whole path in the status bar. A & in a name is no mnemonic.
        const QString name = QFileInfo(path).fileName().replace(u'&', QLatin1String("&&"));
        // A file missing just now stays, marked: a share may be unmounted for
        // a while. It goes only when the user chooses it and agrees.
        const QString text = QFileInfo::exists(path) ? tr("&%1 %2") : tr("&%1 %2 (not found)");
        QAction *action = m_menu->addAction(text.arg(i + 1).arg(name));
        action->setStatusTip(QDir::toNativeSeparators(path));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] { emit openRequested(path); });
    }
    m_menu->setEnabled(!m_files.isEmpty());
}
