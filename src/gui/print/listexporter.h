// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listgrouping.h"
#include "core/list/pageoptions.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

class QFont;
class QLocale;
class QPageSize;
class QPagedPaintDevice;
class QPrinter;

// Takes the page out of the program: to a printer, a print preview or a PDF
// file. Shows no UI; a failed write comes back as false, with errorString()
// saying why. The list as text is ListText's.
class ListExporter
{
    Q_DECLARE_TR_FUNCTIONS(ListExporter)

public:
    // Letter where the locale measures in US units, A4 elsewhere.
    static QPageSize pageSizeFor(const QLocale &locale);
    // The page the list is printed on: the locale's page size, portrait, with
    // 0.25 inch margins. Printing, the preview and the PDF all use it, so that
    // they agree page for page.
    static void setUpPage(QPagedPaintDevice *device, const QLocale &locale);
    // A printer at screen resolution, as Print List has always printed, set up
    // with setUpPage for the default locale.
    static std::unique_ptr<QPrinter> createPrinter();
    // Prints the list as the page options lay it out, in the page's font;
    // also what the preview paints. A paper of the options replaces the
    // device's page. False when the device could not be painted on.
    static bool print(const GroupedList &list, const QFont &font, const PageOptions &options,
                      QPagedPaintDevice *device);

    // Writes the list as a PDF file, laid out as print lays it out on the
    // page of setUpPage, its lines without links. The file is written beside
    // the target and moved into place only when complete, so an existing
    // file is either replaced whole or left as it was.
    bool writePdf(const GroupedList &list, const QFont &font, const PageOptions &options,
                  const QString &path);
    // Why the last write failed; empty after a success.
    QString errorString() const;

private:
    QString m_errorString;
};
