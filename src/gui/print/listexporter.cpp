// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/print/listexporter.h"

#include "core/files/filewriter.h"
#include "gui/print/printlayout.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// Gives a printer or a PDF writer the same page, then has PrintLayout lay the list out on it and
// paint it. The page must be set up before print is called, because the layout takes its width and
// height from the device. writePdf runs that sequence inside FileWriter's callback and is the one
// call that leaves state behind, the error text.
constexpr qreal MarginInch = 0.25;

} // namespace

QPageSize ListExporter::pageSizeFor(const QLocale &locale)
{
    // A British locale reports ImperialUKSystem, not the US system, and so gets A4.
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

void ListExporter::setUpPage(QPagedPaintDevice *device, const QLocale &locale)
{
    device->setPageLayout(QPageLayout(pageSizeFor(locale), QPageLayout::Portrait,
                                      QMarginsF(MarginInch, MarginInch, MarginInch, MarginInch),
                                      QPageLayout::Inch));
}

std::unique_ptr<QPrinter> ListExporter::createPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    setUpPage(printer.get(), QLocale());
    return printer;
}

bool ListExporter::print(const GroupedList &list, const QFont &font, const PageOptions &options,
                         QPagedPaintDevice *device)
{
    // Made afresh for each call: line and page breaks depend on the size and resolution of this
    // device.
    PrintLayout layout(list, font, options);
    return layout.print(device);
}

bool ListExporter::writePdf(const GroupedList &list, const QFont &font, const PageOptions &options,
                            const QString &path)
{
    return FileWriter::write(
        path,
        [&](QIODevice *device, QString *errorString) {
            {
                // The inner scope ends the writer's life before the device's position is read
                // below, so that whatever it writes up to its end is counted.
                QPdfWriter writer(device);
                setUpPage(&writer, QLocale());
                // The printer's resolution: the document is laid out in device
                // pixels, so this keeps lines and page breaks as the preview shows.
                writer.setResolution(createPrinter()->resolution());
                writer.setCreator(QCoreApplication::applicationName());
                print(list, font, options, &writer);
            }
            // Nothing written means the painter never started: no PDF at all.
            if (device->pos() == 0) {
                *errorString = tr("The PDF could not be written.");
                return false;
            }
            return true;
        },
        &m_errorString);
}

QString ListExporter::errorString() const
{
    return m_errorString;
}
