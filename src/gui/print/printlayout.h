// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listgrouping.h"
#include "core/list/pageoptions.h"

#include <QCoreApplication>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextBlock>

#include <memory>
#include <utility>
#include <vector>

class QPagedPaintDevice;
class QTextDocument;

// Puts the list on paper. Each page is filled before the next, and on each
// page the walking order reads down the first column, then the next; an aisle
// heading always stays with its first line, and a column that carries an
// aisle on starts with its heading, marked as continued. With the default
// options a list that fits one page prints as the screen page does.
class PrintLayout
{
    Q_DECLARE_TR_FUNCTIONS(PrintLayout)

public:
    // `font` is the font of the page on screen.
    PrintLayout(GroupedList list, const QFont &font, PageOptions options);
    ~PrintLayout();
    PrintLayout(const PrintLayout &) = delete;
    PrintLayout &operator=(const PrintLayout &) = delete;

    // Sets the device's page for the options' paper (the printer's default
    // leaves it as it is; a roll becomes as long as the list) and lays the
    // list out on it. Returns the number of pages.
    int layOut(QPagedPaintDevice *device);
    // Paints the pages last laid out; a printer's page range, page order
    // and copies are honoured as a printed document honours them. False when
    // the device could not be painted on.
    bool paint(QPagedPaintDevice *device) const;
    // layOut, then paint.
    bool print(QPagedPaintDevice *device);

    int pageCount() const;

private:
    struct Unit;
    struct Piece;
    struct Page;
    struct Cursor;
    struct Column;

    QFont pageFont() const;
    QString titleHtml() const;
    QString lineHtml(const ListEntry &entry) const;
    QString continuedHeadingHtml(const AisleGroup &group) const;
    QString cellHtml(int firstUnit, int lastUnit) const;
    QString tableHtml(const QList<QString> &cells, bool equalWidths) const;
    std::unique_ptr<QTextDocument> makeDocument(const QString &html, QPagedPaintDevice *device,
                                                qreal width, int rootMargin) const;
    QTextDocument *keep(std::unique_ptr<QTextDocument> document);
    void buildUnits();
    // Lays the list out once at the column's width and measures each unit in
    // it; false when its blocks do not match the lines.
    bool measure(QPagedPaintDevice *device, qreal width, int rootMargin, int columns);
    bool layOutAsScreenPage(QPagedPaintDevice *device, qreal width, qreal height, int rootMargin);
    void addWholePages(QTextDocument *document, qreal width, qreal height, bool numbered);
    // The unit's lines that end below `from`, as their tops and bottoms.
    QList<std::pair<qreal, qreal>> linesOf(const Unit &unit, qreal from) const;
    Cursor fillColumn(Cursor from, qreal capacity, qreal full, Column *column) const;
    Cursor fillPage(Cursor from, qreal capacity, qreal full, int columns,
                    QList<Column> *planned) const;
    void flow(QPagedPaintDevice *device, qreal width, qreal height, int rootMargin, int columns);
    void layOutRoll(QPagedPaintDevice *device);

    GroupedList m_list;
    QFont m_font;
    PageOptions m_options;
    bool m_marksCoupons = false;
    // Each group's lines with something to buy.
    QList<QList<ListEntry>> m_shown;
    std::vector<Unit> m_units;
    std::vector<std::unique_ptr<QTextDocument>> m_documents;
    std::vector<Page> m_pages;
    // The list laid out at the column's width, the first page's heading above
    // its table, and each aisle's heading as a column that carries it on shows it.
    QTextDocument *m_laidOut = nullptr;
    QTextDocument *m_firstPage = nullptr;
    QTextDocument *m_headings = nullptr;
    bool m_measured = false;
    QList<QTextBlock> m_blocks;                    // of the list laid out, in order
    QList<std::pair<qreal, qreal>> m_headingBands; // per group, in m_headings
    QList<qreal> m_columnLeft;                     // each column's left, from the first's
    qreal m_shortestLine = 0;
    qreal m_listGap = 0;         // between a heading and its first line
    qreal m_fixedFirst = 0;      // height of the first page beyond its column's lines
    qreal m_fixedOther = 0;      // the same on later pages
    qreal m_contentTopFirst = 0; // where the columns start on the first page
    qreal m_contentTopOther = 0; // and on later pages
    bool m_roll = false;
    bool m_narrow = false; // lines indented less
    qreal m_tickBoxWidth = 0;
};
