// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/aislerecord.h"
#include "core/list/listentry.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class DatabaseManager;
class QLocale;
class QMimeData;
class QPageSize;
class QPagedPaintDevice;
class QPrinter;
class QTextDocument;
class ShoppingList;

// Takes the list out of the program: the page to a printer, a print preview or
// a PDF file, and the list as Markdown text for the clipboard or a file. Shows
// no UI; a failed write comes back as false, with errorString() saying why.
class ListExporter
{
public:
    explicit ListExporter(DatabaseManager *db);

    // Letter where the locale measures in US units, A4 elsewhere.
    static QPageSize pageSizeFor(const QLocale &locale);
    // The page the list is printed on: the locale's page size, portrait, with
    // 0.25 inch margins. Printing, the preview and the PDF all use it, so that
    // they agree page for page.
    static void setUpPage(QPagedPaintDevice *device, const QLocale &locale);
    // A printer at screen resolution, as Print List has always printed, set up
    // with setUpPage for the default locale.
    static std::unique_ptr<QPrinter> createPrinter();
    // Prints the page document, also what the preview paints.
    static void print(const QTextDocument *page, QPagedPaintDevice *device);

    // Writes the page as a PDF file, its lines without links. The file is written beside the target
    // and moved into place only when complete, so an existing file is either
    // replaced whole or left as it was.
    bool writePdf(const QTextDocument *page, const QString &path);
    // Writes text as UTF-8 with the same guard as writePdf.
    bool writeText(const QString &text, const QString &path);
    // Why the last write failed; empty after a success.
    QString errorString() const;

    // The list as Markdown, grouped as the page groups it: a heading with the
    // store and the date, one "## aisle" section per aisle in walking order,
    // "Unassigned" last, one task line per list line; aisles with nothing to
    // buy are left out.
    QString markdown(const ShoppingList &list, const QDate &date = QDate::currentDate()) const;
    // The same from data at hand: the store's aisles in walking order and each
    // item's aisle id there (absent or 0: unassigned).
    static QString markdown(const QString &storeName, const QList<ListEntry> &entries,
                            const QList<AisleRecord> &aisles, const QHash<int, int> &aisleOfItem,
                            const QDate &date);
    // A name as Markdown shows it literally, on one line.
    static QString escapeMarkdown(const QString &text);

    // What Copy List puts on the clipboard: the page as HTML, as shown (the
    // HTML the window shows, from ShoppingList::toHtml) but without its
    // links, and the list's Markdown as text.
    QMimeData *clipboardData(const ShoppingList &list, const QString &pageHtml) const;
    // The same from the page's HTML and the Markdown at hand.
    static QMimeData *mimeData(const QString &pageHtml, const QString &markdown);
    // The page's HTML as a document of its own, its lines no links: their
    // targets mean something only inside this program.
    static QString clipboardHtml(const QString &pageHtml);

    // "Grocery list <store> <yyyy-MM-dd>.<suffix>", with the characters that
    // file names cannot hold on common systems replaced.
    static QString suggestedFileName(const QString &storeName, const QDate &date,
                                     const QString &suffix);

private:
    DatabaseManager *m_db; // not owned
    QString m_errorString;
};
