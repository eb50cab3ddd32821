// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <functional>

class DatabaseManager;
class QMainWindow;
class QAction;
class QTextBrowser;
class ShoppingList;

// What the window's Print Preview, Export PDF, Copy List and Export Text do:
// the ways the list leaves the program besides Print List. The dialogs and
// messages live here; ListExporter does the work.
class ListExportActions : public QObject
{
    Q_OBJECT

public:
    // `shownPage` gives the HTML of the page as the window shows it.
    struct Actions
    {
        QAction *printPreview;
        QAction *exportPdf;
        QAction *copyList;
        QAction *exportText;
    };

    ListExportActions(QMainWindow *window, const Actions &actions, QTextBrowser *page,
                      ShoppingList *list, DatabaseManager *db,
                      std::function<QString()> shownPage);

private:
    void printPreview();
    void exportPdf();
    void copyList();
    void exportText();
    // The file to export to, suggested by store and date in the documents
    // folder; empty when the user cancels.
    QString askExportPath(const QString &title, const QString &filter, const QString &suffix);
    void reportFailure(const QString &title, const QString &path, const QString &reason);

    QMainWindow *m_window;
    QTextBrowser *m_page;
    ShoppingList *m_list;
    DatabaseManager *m_db;
    std::function<QString()> m_shownPage;
};
