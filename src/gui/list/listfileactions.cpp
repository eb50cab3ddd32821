// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/listfileactions.h"

#include "core/list/shoppinglist.h"
#include "gui/list/listhistory.h"
#include "gui/list/recentlists.h"
#include "gui/widgets/filenamecheck.h"
#include "gui/widgets/plainmessagebox.h"

#include <QDir>
#include <QFileDialog>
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
    QFileDialog dialog(m_window, tr("Save File"), QString(), tr("Text Files (*.txt)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // "weekly" becomes "weekly.txt", which Load then offers.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    if (!FileNameCheck::accept(m_window, tr("Save File"), fileName))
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
    const QString fileName = QFileDialog::getOpenFileName(m_window, tr("Open File"), QString(),
                                                          tr("Text Files (*.txt)"));
    if (!fileName.isNull())
        load(fileName);
}

void ListFileActions::openRecent(const QString &fileName)
{
    if (!QFileInfo::exists(fileName)) {
        m_recent->remove(fileName);
        PlainMessageBox::warning(m_window, tr("Open Recent"),
                                 tr("\"%1\" is no longer there, so it has been taken off the "
                                    "recent lists.")
                                     .arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    load(fileName);
}

void ListFileActions::load(const QString &fileName)
{
    if (!FileNameCheck::accept(m_window, tr("Open File"), fileName))
        return;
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
