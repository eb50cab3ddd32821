// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/listfileactions.h"

#include "core/list/shoppinglist.h"
#include "gui/list/listhistory.h"
#include "gui/list/recentlists.h"
#include "gui/widgets/filedialog.h"
#include "gui/widgets/filenamecheck.h"
#include "gui/widgets/plainmessagebox.h"

#include <QDir>
#include <QFileInfo>

ListFileActions::ListFileActions(QWidget *window, ShoppingList *list, ListHistory *history,
                                 QMenu *recentMenu)
    : QObject(window)
    , m_window(window)
    , m_list(list)
    , m_history(history)
    , m_recent(new RecentLists(recentMenu, this))
{
    connect(m_recent, &RecentLists::openRequested, this, &ListFileActions::openRecent);
}

void ListFileActions::save()
{
    // After Open or Save the list's own file is offered: Save writes it back.
    // "weekly" becomes "weekly.txt", which Load then offers.
    const QString fileName = FileDialog::saveFileName(m_window, FileDialog::Kind::List,
                                                      tr("Save File"), tr("Text Files (*.txt)"),
                                                      QStringLiteral("txt"), m_history->listFile());
    if (fileName.isEmpty())
        return;
    if (!m_list->save(fileName)) {
        PlainMessageBox::warning(
            m_window, tr("Save File"),
            tr("The list could not be saved to \"%1\":\n%2")
                .arg(QDir::toNativeSeparators(fileName), m_list->errorString()));
        return;
    }
    m_history->setListFile(fileName);
    m_recent->add(fileName);
}

void ListFileActions::open()
{
    const QString fileName = FileDialog::openFileName(m_window, FileDialog::Kind::List,
                                                      tr("Open File"), tr("Text Files (*.txt)"));
    if (!fileName.isEmpty())
        load(fileName);
}

void ListFileActions::openRecent(const QString &fileName)
{
    // The dialogs check the names they give; this one comes from the settings.
    if (!FileNameCheck::accept(m_window, tr("Open File"), fileName))
        return;
    if (!QFileInfo::exists(fileName)) {
        // A share not mounted just now, or a stick pulled out: the file may
        // well come back, so it goes only when the user says so.
        const QMessageBox::StandardButton answer = PlainMessageBox::question(
            m_window, tr("Open Recent"),
            tr("\"%1\" cannot be found. It may be on a drive or share that is not "
               "connected just now.\n\nTake it off the recent lists?")
                .arg(QDir::toNativeSeparators(fileName)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            m_recent->remove(fileName);
        return;
    }
    load(fileName);
}

void ListFileActions::load(const QString &fileName)
{
    bool read = false;
    const bool changed = m_history->change(tr("Load %1").arg(QFileInfo(fileName).fileName()),
                                           [&] { read = m_list->load(fileName); });
    if (!read) {
        PlainMessageBox::warning(
            m_window, tr("Open File"),
            tr("The list could not be loaded from \"%1\":\n%2")
                .arg(QDir::toNativeSeparators(fileName), m_list->errorString()));
        return;
    }
    m_list->noteMissingItems();
    m_history->setListFile(fileName);
    m_recent->add(fileName);
    emit loaded(changed);
}
