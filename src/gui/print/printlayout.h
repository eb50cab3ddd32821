// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listgrouping.h"
#include "core/list/pageoptions.h"

#include <QFont>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QTextDocument;

// Puts the list on paper. Each page is filled before the next, and on each
// page the walking order reads down the first column, then the next; an aisle
// heading always stays with its first line. With the default options a list
// that fits one page prints as the screen page has always printed.
class PrintLayout
{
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
    struct Sheet;

    QFont pageFont() const;
    QString titleHtml() const;
    QString lineHtml(const ListEntry &entry) const;
    QString cellHtml(int firstUnit, int lastUnit) const;
    QString tableHtml(const QList<QString> &cells, bool equalWidths) const;
    std::unique_ptr<QTextDocument> makeDocument(const QString &html, QPagedPaintDevice *device,
                                                qreal width, int rootMargin) const;
    void buildUnits();
    void measure(QPagedPaintDevice *device, qreal width, int rootMargin, int columns);
    bool layOutAsScreenPage(QPagedPaintDevice *device, qreal width, qreal height, int rootMargin);
    void flow(QPagedPaintDevice *device, qreal width, qreal height, int rootMargin, int columns);
    void layOutRoll(QPagedPaintDevice *device);

    GroupedList m_list;
    QFont m_font;
    PageOptions m_options;
    bool m_marksCoupons = false;
    // Each group's lines with something to buy.
    QList<QList<ListEntry>> m_shown;
    std::vector<Unit> m_units;
    std::vector<Sheet> m_sheets;
    qreal m_listGap = 0;    // above a list that continues from the column before
    qreal m_fixedFirst = 0; // height of the first page beyond its column's lines
    qreal m_fixedOther = 0; // the same on later pages
    bool m_roll = false;
    bool m_narrow = false; // lines indented less
    qreal m_tickBoxWidth = 0;
};
