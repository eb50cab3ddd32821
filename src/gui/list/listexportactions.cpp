// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/listexportactions.h"

#include "core/files/filewriter.h"
#include "core/list/listtext.h"
#include "gui/print/listexporter.h"
#include "gui/print/printpreview.h"
#include "gui/widgets/filedialog.h"
#include "gui/widgets/plainmessagebox.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPrinter>
#include <QStatusBar>
#include <QTextBrowser>

// Connects four window actions to the ways of taking the list out: a print preview, a PDF, the
// clipboard and a Markdown file. Each asks the shownList function for the grouped lines when it
// runs, so it works on the page as it is then. The two file exports share a path: ask for a file,
// stop if there is none, write it, and report a failure with the writer's reason. The object is a
// child of the window and is deleted with it.
ListExportActions::ListExportActions(QMainWindow *window, const Actions &actions,
                                     QTextBrowser *page, std::function<GroupedList()> shownList)
    : QObject(window)
    , m_window(window)
    , m_page(page)
    , m_shownList(std::move(shownList))
{
    connect(actions.printPreview, &QAction::triggered, this, &ListExportActions::printPreview);
    connect(actions.exportPdf, &QAction::triggered, this, &ListExportActions::exportPdf);
    connect(actions.copyList, &QAction::triggered, this, &ListExportActions::copyList);
    connect(actions.exportText, &QAction::triggered, this, &ListExportActions::exportText);
}

void ListExportActions::printPreview()
{
    // Declared before the preview so that it is destroyed after it: the preview holds a bare
    // pointer to this printer.
    const std::unique_ptr<QPrinter> printer = ListExporter::createPrinter();
    // Takes the function itself, not a list already made from it, along with the page's font.
    PrintPreview preview(printer.get(), m_shownList, m_page->document()->defaultFont(), m_window);
    preview.exec();
}

void ListExportActions::exportPdf()
{
    const QString path =
        askExportPath(tr("Export PDF"), tr("PDF Files (*.pdf)"), QStringLiteral("pdf"));
    // An empty path means that the user cancelled, so nothing is written or reported.
    if (path.isEmpty())
        return;
    // Lives until the end of the method because the reason for a failure is read from it after
    // writePdf() returns.
    ListExporter exporter;
    if (!exporter.writePdf(m_shownList(), m_page->document()->defaultFont(), PageOptions::load(),
                           path))
        reportFailure(tr("Export PDF"), path, exporter.errorString());
}

// The clipboard takes ownership of the mime data, so it must not be deleted or kept here.
void ListExportActions::copyList()
{
    // The lines the page was made from: the database is not read again.
    QGuiApplication::clipboard()->setMimeData(ListText::mimeData(m_shownList()));
    // The message goes away after 3000 milliseconds, which is 3 seconds.
    m_window->statusBar()->showMessage(tr("The list is on the clipboard."), 3000);
}

void ListExportActions::exportText()
{
    const QString path =
        askExportPath(tr("Export Text"), tr("Markdown Files (*.md)"), QStringLiteral("md"));
    if (path.isEmpty())
        return;
    QString error;
    // The list is fetched again here, after the dialog has closed; the earlier call in
    // askExportPath() served only the suggested name.
    if (!FileWriter::write(path, ListText::markdown(m_shownList()).toUtf8(), &error))
        reportFailure(tr("Export Text"), path, error);
}

QString ListExportActions::askExportPath(const QString &title, const QString &filter,
                                         const QString &suffix)
{
    // The suffix goes in twice, once for the dialog and once for the suggested name, so that both
    // agree on the file type.
    return FileDialog::saveFileName(
        m_window, FileDialog::Kind::Export, title, filter, suffix,
        ListText::suggestedFileName(m_shownList().storeName, QDate::currentDate(), suffix));
}

// Both exports end here on failure, and the title tells the user which one it was.
void ListExportActions::reportFailure(const QString &title, const QString &path,
                                      const QString &reason)
{
    // The path and the reason are shown as they are, never as markup.
    PlainMessageBox::warning(m_window, title,
                             tr("The list could not be exported to \"%1\":\n%2")
                                 .arg(QDir::toNativeSeparators(path), reason));
}
