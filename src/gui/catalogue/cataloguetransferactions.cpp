// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/catalogue/cataloguetransferactions.h"

#include "core/catalogue/cataloguecsv.h"
#include "gui/widgets/plainmessagebox.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

CatalogueTransferActions::CatalogueTransferActions(QWidget *window, QAction *importAction,
                                                   QAction *exportAction, DatabaseManager *db,
                                                   std::function<bool()> writeAllowed)
    : QObject(window)
    , m_window(window)
    , m_db(db)
    , m_writeAllowed(std::move(writeAllowed))
    , m_import(importAction)
{
    connect(m_import, &QAction::triggered, this, &CatalogueTransferActions::importItems);
    connect(exportAction, &QAction::triggered, this, &CatalogueTransferActions::exportCatalogue);
}

void CatalogueTransferActions::importItems()
{
    if (!m_writeAllowed())
        return;
    const QString fileName = QFileDialog::getOpenFileName(m_window, tr("Import Items"), QString(),
                                                          tr("CSV Files (*.csv);;All Files (*)"));
    if (fileName.isNull())
        return;
    CatalogueCsv csv(m_db);
    if (!csv.importFile(fileName)) {
        PlainMessageBox::warning(m_window, tr("Import Items"),
                                 tr("Nothing was imported from \"%1\":\n%2")
                                     .arg(QDir::toNativeSeparators(fileName), csv.errorString()));
        return;
    }
    QMessageBox box(QMessageBox::Information, tr("Import Items"), csv.summary(), QMessageBox::Ok,
                    m_window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    emit catalogueChanged();
}

void CatalogueTransferActions::exportCatalogue()
{
    const QString fileName = QFileDialog::getSaveFileName(
        m_window, tr("Export Catalogue"), QString(), tr("CSV Files (*.csv);;All Files (*)"));
    if (fileName.isNull())
        return;
    CatalogueCsv csv(m_db);
    if (!csv.exportFile(fileName)) {
        PlainMessageBox::warning(m_window, tr("Export Catalogue"),
                                 tr("The catalogue could not be exported to \"%1\":\n%2")
                                     .arg(QDir::toNativeSeparators(fileName), csv.errorString()));
    }
}
