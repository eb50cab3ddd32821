// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/catalogue/cataloguetransferactions.h"

#include "core/catalogue/cataloguecsv.h"
#include "gui/widgets/filedialog.h"
#include "gui/widgets/plainmessagebox.h"

#include <QAction>
#include <QDir>

#include <algorithm>

// Runs the catalogue's CSV import and export from two actions, each handler going from a file
// dialog through its own CatalogueCsv to a message box. The import asks the write guard first, may
// read the file a second time in another encoding, and emits catalogueChanged() only once it has
// succeeded. The export asks no guard and shows a message only on failure. The window is the
// QObject parent, so it deletes this object.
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

QString CatalogueTransferActions::filter()
{
    return tr("CSV Files (*.csv);;All Files (*)");
}

void CatalogueTransferActions::importItems()
{
    // Calling an empty std::function throws std::bad_function_call, so the constructor must be
    // given a real one.
    if (!m_writeAllowed())
        return;
    const QString fileName = FileDialog::openFileName(m_window, FileDialog::Kind::Catalogue,
                                                      tr("Import Items"), filter());
    if (fileName.isEmpty())
        return;
    CatalogueCsv csv(m_db);
    QString error;
    bool imported = csv.importFile(fileName, &error);
    // Never a silent guess that changes a name: the user says how to read it.
    if (!imported && csv.needsConfirmation()) {
        // Any answer but Yes ends the import here, with no further message and no signal.
        if (PlainMessageBox::question(
                m_window, tr("Import Items"),
                tr("This file is not UTF-8. Read it as Western European (Windows-1252)?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        // The same csv reads the file again, so a failure of this second run reaches the warning
        // below, and a success the summary.
        imported = csv.importFile(fileName, &error, CatalogueCsv::Fallback::Windows1252);
    }
    if (!imported) {
        // One arg() call fills both places in a single pass, so a "%2" in the file name is not
        // replaced by the error text.
        PlainMessageBox::warning(m_window, tr("Import Items"),
                                 tr("Nothing was imported from \"%1\":\n%2")
                                     .arg(QDir::toNativeSeparators(fileName), error));
        return;
    }
    PlainMessageBox::information(m_window, tr("Import Items"), csv.summary());
    emit catalogueChanged();
}

void CatalogueTransferActions::exportCatalogue()
{
    const QString fileName =
        FileDialog::saveFileName(m_window, FileDialog::Kind::Catalogue, tr("Export Catalogue"),
                                 filter(), QStringLiteral("csv"));
    if (fileName.isEmpty())
        return;
    CatalogueCsv csv(m_db);
    QString error;
    if (!csv.exportFile(fileName, &error)) {
        PlainMessageBox::warning(m_window, tr("Export Catalogue"),
                                 tr("The catalogue could not be exported to \"%1\":\n%2")
                                     .arg(QDir::toNativeSeparators(fileName), error));
    }
}
