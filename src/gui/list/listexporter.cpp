// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/listexporter.h"

#include "core/files/filewriter.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr qreal MarginInch = 0.25;

// A copy of the page whose lines are no links. Their targets ("NO:12") mean
// something only inside this program; in a PDF viewer they would be links
// that lead nowhere. The lines keep the colour and underline of the page.
std::unique_ptr<QTextDocument> withoutLinks(const QTextDocument *page)
{
    std::unique_ptr<QTextDocument> copy(page->clone());
    // The properties go, not just their values: a PDF gets a link for any
    // text that has a link target at all, even an empty one. Changes wait
    // until the walk is done, since they may merge the fragments walked.
    struct Change
    {
        int start;
        int end;
        QTextCharFormat format;
    };
    QList<Change> changes;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() && !format.hasProperty(QTextFormat::AnchorHref))
                continue;
            format.clearProperty(QTextFormat::IsAnchor);
            format.clearProperty(QTextFormat::AnchorHref);
            format.clearProperty(QTextFormat::AnchorName);
            changes.append({fragment.position(), fragment.position() + fragment.length(), format});
        }
    }
    QTextCursor cursor(copy.get());
    for (const Change &change : std::as_const(changes)) {
        cursor.setPosition(change.start);
        cursor.setPosition(change.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.format);
    }
    return copy;
}

} // namespace

QPageSize ListExporter::pageSizeFor(const QLocale &locale)
{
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

void ListExporter::print(const QTextDocument *page, QPagedPaintDevice *device)
{
    page->print(device);
}

bool ListExporter::writePdf(const QTextDocument *page, const QString &path)
{
    return FileWriter::write(
        path,
        [page](QIODevice *device, QString *errorString) {
            {
                QPdfWriter writer(device);
                setUpPage(&writer, QLocale());
                // The printer's resolution: the document is laid out in device
                // pixels, so this keeps lines and page breaks as the preview shows.
                writer.setResolution(createPrinter()->resolution());
                writer.setCreator(QCoreApplication::applicationName());
                print(withoutLinks(page).get(), &writer);
            }
            // Nothing written means the painter never started: no PDF at all.
            if (device->pos() == 0) {
                *errorString =
                    QCoreApplication::translate("ListExporter", "The PDF could not be written.");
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
