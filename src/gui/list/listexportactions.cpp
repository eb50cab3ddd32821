// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/listexportactions.h"

#include "gui/list/listexporter.h"
#include "gui/widgets/plainmessagebox.h"
#include "core/list/shoppinglist.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBrowser>

ListExportActions::ListExportActions(QMainWindow *window, const Actions &actions,
                                     QTextBrowser *page, ShoppingList *list, DatabaseManager *db,
                                     std::function<QString()> shownPage)
    : QObject(window)
    , m_window(window)
    , m_page(page)
    , m_list(list)
    , m_db(db)
    , m_shownPage(std::move(shownPage))
{
    connect(actions.printPreview, &QAction::triggered, this, &ListExportActions::printPreview);
    connect(actions.exportPdf, &QAction::triggered, this, &ListExportActions::exportPdf);
    connect(actions.copyList, &QAction::triggered, this, &ListExportActions::copyList);
    connect(actions.exportText, &QAction::triggered, this, &ListExportActions::exportText);
}

void ListExportActions::printPreview()
{
    const std::unique_ptr<QPrinter> printer = ListExporter::createPrinter();
    QPrintPreviewDialog dialog(printer.get(), m_window);
    const QTextDocument *page = m_page->document();
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [page](QPrinter *target) { ListExporter::print(page, target); });
    dialog.exec();
}

void ListExportActions::exportPdf()
{
    const QString path =
        askExportPath(tr("Export PDF"), tr("PDF Files (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    ListExporter exporter(m_db);
    if (!exporter.writePdf(m_page->document(), path))
        reportFailure(tr("Export PDF"), path, exporter.errorString());
}

void ListExportActions::copyList()
{
    const ListExporter exporter(m_db);
    QGuiApplication::clipboard()->setMimeData(exporter.clipboardData(*m_list, m_shownPage()));
    m_window->statusBar()->showMessage(tr("The list is on the clipboard."), 3000);
}

void ListExportActions::exportText()
{
    const QString path =
        askExportPath(tr("Export Text"), tr("Markdown Files (*.md)"), QStringLiteral("md"));
    if (path.isEmpty())
        return;
    ListExporter exporter(m_db);
    if (!exporter.writeText(exporter.markdown(*m_list), path))
        reportFailure(tr("Export Text"), path, exporter.errorString());
}

QString ListExportActions::askExportPath(const QString &title, const QString &filter,
                                         const QString &suffix)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QFileDialog dialog(m_window, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(QDir(folder).filePath(
        ListExporter::suggestedFileName(m_list->storeName, QDate::currentDate(), suffix)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void ListExportActions::reportFailure(const QString &title, const QString &path,
                                      const QString &reason)
{
    // The path and the reason are shown as they are, never as markup.
    PlainMessageBox::warning(m_window, title,
                             tr("The list could not be exported to \"%1\":\n%2")
                                 .arg(QDir::toNativeSeparators(path), reason));
}
