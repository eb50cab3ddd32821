// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/mainwindow/lbtextbrowser.h"

#include "gui/list/listexporter.h"

#include <QPrintDialog>
#include <QPrinter>

LBTextBrowser::LBTextBrowser(QWidget *parent)
    : QTextBrowser(parent)
{}

LBTextBrowser::~LBTextBrowser() = default;

void LBTextBrowser::setPrintedList(std::function<GroupedList()> list)
{
    m_printedList = std::move(list);
}

void LBTextBrowser::printList()
{
    // The page the preview and the PDF use too: 0.25 inch margins on the
    // locale's paper, unless the page options choose another.
    const std::unique_ptr<QPrinter> printer = ListExporter::createPrinter();

    QPrintDialog dialog(printer.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (m_printedList)
        ListExporter::print(m_printedList(), document()->defaultFont(), PageOptions::load(),
                            printer.get());
    else
        print(printer.get());
}
