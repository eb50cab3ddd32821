// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listgrouping.h"
#include "core/list/pageoptions.h"

#include <QCoreApplication>

class QFont;
class QPrinter;
class QWidget;

// Print List: the printer asked for, then the list printed on it as the page
// options lay it out, or the user told why it was not.
class ListPrinter
{
    Q_DECLARE_TR_FUNCTIONS(ListPrinter)

public:
    // Asks for the printer with the print dialog, on the page the preview
    // and the PDF use too, and prints on the one chosen.
    static void printList(QWidget *parent, const GroupedList &list, const QFont &font);
    // Prints on a printer already chosen, as `options` lay the list out. A printer that cannot be
    // painted on (gone, refused, or a file that cannot be written) is reported in a message over
    // `parent`; false then.
    static bool printOn(QWidget *parent, QPrinter *printer, const GroupedList &list,
                        const QFont &font, const PageOptions &options);
};
