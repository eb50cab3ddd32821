// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <functional>

class DatabaseManager;
class QAction;
class QWidget;

// What the window's Import Items… and Export Catalogue… do: the file dialogs
// and messages around CatalogueCsv.
class CatalogueTransferActions : public QObject
{
    Q_OBJECT

public:
    // `writeAllowed` says whether the database may be written now; the import
    // asks it first.
    CatalogueTransferActions(QWidget *window, QAction *importAction, QAction *exportAction,
                             DatabaseManager *db, std::function<bool()> writeAllowed);

    QAction *importAction() const { return m_import; }

signals:
    // After an import that changed the catalogue.
    void catalogueChanged();

private:
    void importItems();
    void exportCatalogue();
    // The file dialogs' filter, the same both ways.
    static QString filter();

    QWidget *m_window;
    DatabaseManager *m_db;
    std::function<bool()> m_writeAllowed;
    QAction *m_import;
};
