// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/catalogue/cataloguetransferactions.h"

#include "core/catalogue/cataloguecsv.h"
#include "gui/widgets/plainmessagebox.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>

#include <algorithm>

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

namespace {

// A line break in a file name is almost always a paste gone wrong, and the
// name would show broken in every message and file manager.
bool holdsLineBreak(const QString &fileName)
{
    return std::any_of(fileName.cbegin(), fileName.cend(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c.category() == QChar::Separator_Line ||
               c.category() == QChar::Separator_Paragraph;
    });
}

} // namespace

QString CatalogueTransferActions::askFileName(const QString &title, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(m_window, title, QString(), tr("CSV Files (*.csv);;All Files (*)"));
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen)
        dialog.setFileMode(QFileDialog::ExistingFile);
    else
        dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString fileName = dialog.selectedFiles().constFirst();
    if (holdsLineBreak(fileName)) {
        PlainMessageBox::warning(m_window, title,
                                 tr("The file name holds a line break. Choose a file whose name "
                                    "is one line."));
        return QString();
    }
    return fileName;
}

void CatalogueTransferActions::importItems()
{
    if (!m_writeAllowed())
        return;
    const QString fileName = askFileName(tr("Import Items"), QFileDialog::AcceptOpen);
    if (fileName.isEmpty())
        return;
    CatalogueCsv csv(m_db);
    if (!csv.importFile(fileName)) {
        PlainMessageBox::warning(m_window, tr("Import Items"),
                                 tr("Nothing was imported from \"%1\":\n%2")
                                     .arg(QDir::toNativeSeparators(fileName), csv.errorString()));
        return;
    }
    PlainMessageBox::information(m_window, tr("Import Items"), csv.summary());
    emit catalogueChanged();
}

void CatalogueTransferActions::exportCatalogue()
{
    const QString fileName = askFileName(tr("Export Catalogue"), QFileDialog::AcceptSave);
    if (fileName.isEmpty())
        return;
    CatalogueCsv csv(m_db);
    if (!csv.exportFile(fileName)) {
        PlainMessageBox::warning(m_window, tr("Export Catalogue"),
                                 tr("The catalogue could not be exported to \"%1\":\n%2")
                                     .arg(QDir::toNativeSeparators(fileName), csv.errorString()));
    }
}
