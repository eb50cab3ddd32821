// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/print/listprinter.h"

#include "gui/print/listexporter.h"
#include "gui/widgets/plainmessagebox.h"

#include <QFont>
#include <QPrintDialog>
#include <QPrinter>

void ListPrinter::printList(QWidget *parent, const GroupedList &list, const QFont &font)
{
    // The page the preview and the PDF use too: 0.25 inch margins on the
    // locale's paper, unless the page options choose another.
    const std::unique_ptr<QPrinter> printer = ListExporter::createPrinter();
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printOn(parent, printer.get(), list, font, PageOptions::load());
}

bool ListPrinter::printOn(QWidget *parent, QPrinter *printer, const GroupedList &list,
                          const QFont &font, const PageOptions &options)
{
    if (ListExporter::print(list, font, options, printer))
        return true;
    const QString where =
        printer->outputFileName().isEmpty()
            ? tr("The printer \"%1\" could not be printed on.").arg(printer->printerName())
            : tr("The file \"%1\" could not be written.").arg(printer->outputFileName());
    PlainMessageBox::warning(parent, tr("Print List"), where + u' ' + tr("Nothing was printed."));
    return false;
}
