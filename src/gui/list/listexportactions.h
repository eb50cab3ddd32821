// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listgrouping.h"

#include <QObject>
#include <QString>

#include <functional>

class QMainWindow;
class QAction;
class QTextBrowser;

// What the window's Print Preview, Export PDF, Copy List and Export Text do:
// the ways the list leaves the program besides Print List. The dialogs and
// messages live here; ListExporter and ListText do the work. All four take the
// page as the window shows it.
class ListExportActions : public QObject
{
    Q_OBJECT

public:
    struct Actions
    {
        QAction *printPreview;
        QAction *exportPdf;
        QAction *copyList;
        QAction *exportText;
    };

    // `shownList` gives the grouped lines of the page as the window shows it.
    ListExportActions(QMainWindow *window, const Actions &actions, QTextBrowser *page,
                      std::function<GroupedList()> shownList);

private:
    void printPreview();
    void exportPdf();
    void copyList();
    void exportText();
    // The file to export to, suggested by store and date in the folder last
    // exported to; empty when the user cancels.
    QString askExportPath(const QString &title, const QString &filter, const QString &suffix);
    void reportFailure(const QString &title, const QString &path, const QString &reason);

    QMainWindow *m_window;
    QTextBrowser *m_page;
    std::function<GroupedList()> m_shownList;
};
