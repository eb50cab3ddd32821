// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/listexportactions.h"

#include "core/files/filewriter.h"
#include "core/list/listtext.h"
#include "gui/list/listexporter.h"
#include "gui/widgets/plainmessagebox.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBrowser>

ListExportActions::ListExportActions(QMainWindow *window, QMenu *fileMenu, QAction *printAction,
                                     QTextBrowser *page, std::function<GroupedList()> shownList)
    : QObject(window)
    , m_window(window)
    , m_page(page)
    , m_shownList(std::move(shownList))
{
    auto makeAction = [this](const char *objectName, const QString &text, const QString &toolTip,
                             void (ListExportActions::*slot)()) {
        auto *action = new QAction(text, m_window);
        action->setObjectName(QLatin1String(objectName));
        action->setToolTip(toolTip);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QAction *preview =
        makeAction("actionPrint_Preview", tr("Print Preview…"),
                   tr("Preview the Printed Grocery List"), &ListExportActions::printPreview);
    QAction *pdf =
        makeAction("actionExport_PDF", tr("Export PDF…"), tr("Save the Grocery List as a PDF File"),
                   &ListExportActions::exportPdf);
    QAction *copy = makeAction("actionCopy_List", tr("Copy List"),
                               tr("Copy the Grocery List as Text"), &ListExportActions::copyList);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QAction *text =
        makeAction("actionExport_Text", tr("Export Text…"),
                   tr("Save the Grocery List as a Markdown File"), &ListExportActions::exportText);

    // Right after Print List, before whatever follows it in the menu.
    const QList<QAction *> fileActions = fileMenu->actions();
    QAction *next = fileActions.value(fileActions.indexOf(printAction) + 1);
    fileMenu->insertActions(next, {preview, pdf, copy, text});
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
    ListExporter exporter;
    if (!exporter.writePdf(m_page->document(), path))
        reportFailure(tr("Export PDF"), path, exporter.errorString());
}

void ListExportActions::copyList()
{
    // The lines the page was made from: the database is not read again.
    QGuiApplication::clipboard()->setMimeData(ListText::mimeData(m_shownList()));
    m_window->statusBar()->showMessage(tr("The list is on the clipboard."), 3000);
}

void ListExportActions::exportText()
{
    const QString path =
        askExportPath(tr("Export Text"), tr("Markdown Files (*.md)"), QStringLiteral("md"));
    if (path.isEmpty())
        return;
    QString error;
    if (!FileWriter::write(path, ListText::markdown(m_shownList()).toUtf8(), &error))
        reportFailure(tr("Export Text"), path, error);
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
        ListText::suggestedFileName(m_shownList().storeName, QDate::currentDate(), suffix)));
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
