// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/print/printlayout.h"

#include "core/list/listpage.h"
#include "core/list/tasklines.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// An empty box to tick with a pen, kept on the line of what follows.
const QString TickBox = QStringLiteral("\u2610\u00a0");
// The same box for a line bought already; as wide as the empty one.
const QString TickedBox = QStringLiteral("\u2611\u00a0");
// The page margins the list has always been printed with.
constexpr qreal SheetMarginInch = 0.25;
// Inside them, as the page has always been printed: 2 cm on a full sheet,
// less on the small ones, so their lines keep room.
qreal innerMarginCm(PageOptions::Paper paper)
{
    switch (paper) {
    case PageOptions::Paper::A5:
        return 1.0;
    case PageOptions::Paper::A6:
        return 0.5;
    case PageOptions::Paper::Roll58:
    case PageOptions::Paper::Roll80:
        return 0.0;
    default:
        return 2.0;
    }
}

// A roll's width and the width a thermal printer prints on it.
struct RollSize
{
    qreal width;
    qreal printable;
};

RollSize rollSize(PageOptions::Paper paper)
{
    return paper == PageOptions::Paper::Roll58 ? RollSize{58, 48} : RollSize{80, 72};
}
constexpr qreal RollEndMm = 4;
// Columns narrower than this indent their lines less, so that names keep room.
constexpr qreal NarrowColumnMm = 50;
constexpr qreal NarrowIndent = 20;

// The resolution the page's lengths are given in, as a printed document
// takes it: that of the screen.
int sourceDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInchY());
    return 100;
}

QTextTable *firstTable(QTextDocument *document)
{
    const QList<QTextFrame *> frames = document->rootFrame()->childFrames();
    return frames.isEmpty() ? nullptr : qobject_cast<QTextTable *>(frames.constFirst());
}

// The blocks of the table's first cell, in order.
QList<QTextBlock> firstCellBlocks(QTextDocument *document)
{
    QList<QTextBlock> blocks;
    QTextTable *table = firstTable(document);
    if (!table)
        return blocks;
    const QTextTableCell cell = table->cellAt(0, 0);
    for (QTextBlock block = document->findBlock(cell.firstPosition());
         block.isValid() && block.position() <= cell.lastPosition(); block = block.next())
        blocks.append(block);
    return blocks;
}

} // namespace

// Lines that go into a column together: an aisle's heading with its first
// line, or one later line. Positions are those of the measured column.
struct PrintLayout::Unit
{
    int group = 0;
    int first = 0; // the group's shown lines [first, last)
    int last = 0;
    bool heading = false;
    qreal top = 0;
    qreal bottom = 0;
};

// One document laid out on as many device pages as it needs: one, unless
// the measure fell short.
struct PrintLayout::Sheet
{
    QString html;
    std::unique_ptr<QTextDocument> document;
    int pages = 1;
    bool numbered = true;
};

PrintLayout::PrintLayout(GroupedList list, const QFont &font, PageOptions options)
    : m_list(std::move(list))
    , m_font(font)
    , m_options(options)
{
    buildUnits();
}

PrintLayout::~PrintLayout() = default;

QFont PrintLayout::pageFont() const
{
    QFont font = m_font;
    const qreal scale = m_options.textScale();
    if (scale != 1.0) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * scale);
        else if (font.pixelSize() > 0)
            font.setPixelSize(qRound(font.pixelSize() * scale));
    }
    return font;
}

void PrintLayout::buildUnits()
{
    m_shown.clear();
    m_units.clear();
    for (int g = 0; g < m_list.groups.size(); ++g) {
        QList<ListEntry> shown;
        for (const ListEntry &entry : m_list.groups.at(g).lines) {
            // Nothing to buy: not shown, as on the screen page.
            if (entry.quantity > 0)
                shown.append(entry);
        }
        Unit unit;
        unit.group = g;
        unit.heading = true;
        unit.last = shown.isEmpty() ? 0 : 1;
        m_units.push_back(unit);
        for (int i = 1; i < shown.size(); ++i) {
            Unit line;
            line.group = g;
            line.first = i;
            line.last = i + 1;
            m_units.push_back(line);
        }
        m_shown.append(shown);
    }
}

QString PrintLayout::titleHtml() const
{
    return ListPage::titleHtml(m_list);
}

QString PrintLayout::lineHtml(const ListEntry &entry) const
{
    ListPage::LineStyle style;
    // No links, nor their look: their targets mean something only inside
    // this program, and on paper they would only make every line blue.
    style.links = ListPage::Links::LeftOut;
    style.quantityFirst = m_options.quantityFirst;
    style.couponMark = m_marksCoupons;
    // A thermal roll prints black only: colour would come out as grey dots.
    style.colour = !m_roll;
    const QString html = ListPage::lineHtml(entry, style);
    if (m_options.tickBoxes)
        return (entry.tick == TickState::Bought ? TickedBox : TickBox) + html;
    return html;
}

QString PrintLayout::cellHtml(int firstUnit, int lastUnit) const
{
    // Boxes in place of bullets, hanging so that a wrapped name lines up
    // with the name above it.
    const QString listStart = m_options.tickBoxes
                                  ? QStringLiteral("<ul style=\"list-style-type:none\">")
                                  : QStringLiteral("<ul>");
    const QString lineStart =
        m_options.tickBoxes
            ? QStringLiteral("<li style=\"text-indent:-%1px\">").arg(qRound(m_tickBoxWidth))
            : QStringLiteral("<li>");
    QString html;
    int openGroup = -1;
    for (int u = firstUnit; u <= lastUnit; ++u) {
        const Unit &unit = m_units.at(u);
        if (unit.group != openGroup) {
            if (openGroup >= 0)
                html += QStringLiteral("</ul>");
            if (unit.heading) {
                html += QStringLiteral("<b>") +
                        ListPage::groupHeadingHtml(m_list.groups.at(unit.group)) +
                        QStringLiteral("</b>");
            }
            html += listStart;
            openGroup = unit.group;
        }
        const QList<ListEntry> &shown = m_shown.at(unit.group);
        for (int i = unit.first; i < unit.last; ++i)
            html += lineStart + lineHtml(shown.at(i)) + QStringLiteral("</li>");
    }
    if (openGroup >= 0)
        html += QStringLiteral("</ul>");
    return html;
}

QString PrintLayout::tableHtml(const QList<QString> &cells, bool equalWidths) const
{
    QString html = QStringLiteral("<table border = \"0\" width = \"100%\" CELLPADDING=") +
                   (m_roll ? QStringLiteral("2") : QStringLiteral("8")) + QStringLiteral("><tr>");
    const QString cellStart = equalWidths && cells.size() > 1
                                  ? QStringLiteral("<td width=\"%1%\">").arg(100 / cells.size())
                                  : QStringLiteral("<td>");
    for (const QString &cell : cells)
        html += cellStart + cell + QStringLiteral("</td>");
    return html + QStringLiteral("</tr></table>");
}

std::unique_ptr<QTextDocument> PrintLayout::makeDocument(const QString &html,
                                                         QPagedPaintDevice *device, qreal width,
                                                         int rootMargin) const
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(pageFont());
    // A name longer than the column wraps, even within a word, and is never cut off.
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    if (m_narrow)
        document->setIndentWidth(NarrowIndent);
    document->setHtml(html);
    document->documentLayout()->setPaintDevice(device);
    QTextFrameFormat format = document->rootFrame()->frameFormat();
    format.setLeftMargin(rootMargin);
    format.setRightMargin(rootMargin);
    format.setTopMargin(rootMargin);
    format.setBottomMargin(rootMargin);
    document->rootFrame()->setFrameFormat(format);
    document->setTextWidth(width);
    return document;
}

void PrintLayout::measure(QPagedPaintDevice *device, qreal width, int rootMargin, int columns)
{
    m_listGap = 0;
    m_fixedFirst = 0;
    m_fixedOther = 0;
    if (m_units.empty())
        return;
    // The whole list in the first column of a page's table, which sets each
    // unit's height at the column's width.
    QList<QString> cells(columns);
    cells[0] = cellHtml(0, int(m_units.size()) - 1);
    const std::unique_ptr<QTextDocument> probe =
        makeDocument(tableHtml(cells, true), device, width, rootMargin);
    QAbstractTextDocumentLayout *layout = probe->documentLayout();
    const QList<QTextBlock> blocks = firstCellBlocks(probe.get());
    qsizetype expected = 0;
    for (const Unit &unit : m_units)
        expected += (unit.heading ? 1 : 0) + (unit.last - unit.first);
    if (blocks.size() == expected) {
        qsizetype b = 0;
        for (Unit &unit : m_units) {
            const qsizetype count = (unit.heading ? 1 : 0) + (unit.last - unit.first);
            unit.top = layout->blockBoundingRect(blocks.at(b)).top();
            unit.bottom = layout->blockBoundingRect(blocks.at(b + count - 1)).bottom();
            if (unit.heading && count == 2 && m_listGap == 0)
                m_listGap = layout->blockBoundingRect(blocks.at(b + 1)).top() -
                            layout->blockBoundingRect(blocks.at(b)).bottom();
            b += count;
        }
    } else {
        // Blocks that do not match the lines (an aisle without a name):
        // spread the column's height evenly; the check of each page catches
        // what this misses.
        const QRectF span = blocks.isEmpty()
                                ? QRectF()
                                : layout->blockBoundingRect(blocks.constFirst())
                                      .united(layout->blockBoundingRect(blocks.constLast()));
        const qreal step = span.height() / qreal(m_units.size());
        for (size_t u = 0; u < m_units.size(); ++u) {
            m_units[u].top = span.top() + step * qreal(u);
            m_units[u].bottom = m_units[u].top + step;
        }
    }
    const qreal span = m_units.back().bottom - m_units.front().top;
    m_fixedOther = layout->documentSize().height() - span;

    // The first page holds the heading above the table.
    QList<QString> firstCells(columns);
    firstCells[0] = cellHtml(0, 0);
    const std::unique_ptr<QTextDocument> first =
        makeDocument(titleHtml() + tableHtml(firstCells, true), device, width, rootMargin);
    const QList<QTextBlock> firstBlocks = firstCellBlocks(first.get());
    if (!firstBlocks.isEmpty()) {
        QAbstractTextDocumentLayout *firstLayout = first->documentLayout();
        const qreal firstSpan = firstLayout->blockBoundingRect(firstBlocks.constLast()).bottom() -
                                firstLayout->blockBoundingRect(firstBlocks.constFirst()).top();
        m_fixedFirst = firstLayout->documentSize().height() - firstSpan;
    }
}

bool PrintLayout::layOutAsScreenPage(QPagedPaintDevice *device, qreal width, qreal height,
                                     int rootMargin)
{
    // The screen page's split: at the first aisle boundary where half of the
    // list's lines have been shown, never after the store's last aisle.
    const qsizetype halfMark = m_list.lineCount / 2;
    const int lastAisleId = m_list.aisles.isEmpty() ? 0 : m_list.aisles.constLast().id;
    int shownCount = 0;
    int breakAfter = -1;
    for (int g = 0; g < m_list.groups.size(); ++g) {
        const AisleGroup &group = m_list.groups.at(g);
        if (group.isUnassigned())
            break;
        shownCount += int(m_shown.at(g).size());
        if (shownCount >= halfMark) {
            if (group.aisleId != lastAisleId)
                breakAfter = g;
            break;
        }
    }
    int lastUnitOfFirst = int(m_units.size()) - 1;
    if (breakAfter >= 0) {
        lastUnitOfFirst = -1;
        while (lastUnitOfFirst + 1 < int(m_units.size()) &&
               m_units.at(lastUnitOfFirst + 1).group <= breakAfter)
            ++lastUnitOfFirst;
    }
    QList<QString> cells{cellHtml(0, lastUnitOfFirst)};
    if (breakAfter >= 0)
        cells.append(cellHtml(lastUnitOfFirst + 1, int(m_units.size()) - 1));
    Sheet sheet;
    sheet.html = titleHtml() + tableHtml(cells, false);
    sheet.document = makeDocument(sheet.html, device, width, rootMargin);
    if (sheet.document->documentLayout()->documentSize().height() > height)
        return false;
    m_sheets.clear();
    m_sheets.push_back(std::move(sheet));
    return true;
}

void PrintLayout::flow(QPagedPaintDevice *device, qreal width, qreal height, int rootMargin,
                       int columns)
{
    measure(device, width, rootMargin, columns);
    const int count = int(m_units.size());
    auto span = [this](int a, int b) {
        return m_units[b].bottom - m_units[a].top + (m_units[a].heading ? 0 : m_listGap);
    };
    // Fills up to `columns` columns of capacity `capacity` from unit `from`:
    // the last unit of each column, and where the next page starts.
    auto fill = [&](int from, qreal capacity, QList<int> *ends) {
        int next = from;
        ends->clear();
        for (int c = 0; c < columns && next < count; ++c) {
            int end = next; // a unit taller than a column still goes in
            while (end + 1 < count && span(next, end + 1) <= capacity)
                ++end;
            ends->append(end);
            next = end + 1;
        }
        return next;
    };

    m_sheets.clear();
    int next = 0;
    for (int page = 0; next < count || page == 0; ++page) {
        qreal capacity = height - (page == 0 ? m_fixedFirst : m_fixedOther);
        Sheet sheet;
        int after = next;
        // The measure may fall a pixel or two short of the page as laid
        // out: then the page is filled again with less, until it fits.
        for (int attempt = 0; attempt < 8; ++attempt) {
            QList<int> ends;
            after = fill(next, capacity, &ends);
            if (after >= count && count > 0 && columns > 1) {
                // The last page: the least column height that still holds
                // the rest, so its columns come out even.
                qreal low = 0;
                qreal high = capacity;
                for (int step = 0; step < 30; ++step) {
                    const qreal mid = (low + high) / 2;
                    QList<int> trial;
                    if (fill(next, mid, &trial) >= count)
                        high = mid;
                    else
                        low = mid;
                }
                fill(next, high, &ends);
            }
            QList<QString> cells(columns);
            qreal tallest = 0;
            int from = next;
            for (int c = 0; c < ends.size(); ++c) {
                cells[c] = cellHtml(from, ends.at(c));
                tallest = std::max(tallest, span(from, ends.at(c)));
                from = ends.at(c) + 1;
            }
            sheet.html = (page == 0 ? titleHtml() : QString()) + tableHtml(cells, columns > 1);
            sheet.document = makeDocument(sheet.html, device, width, rootMargin);
            const qreal overflow =
                sheet.document->documentLayout()->documentSize().height() - height;
            if (overflow <= 0 || count == 0)
                break;
            // Less than the tallest column, so that it gives up a unit.
            capacity = std::min(capacity - overflow - 1, tallest - overflow);
        }
        if (sheet.document->documentLayout()->documentSize().height() > height) {
            // Still too tall (a single unit taller than the page): it runs
            // on to a page of its own.
            sheet.document->setPageSize(QSizeF(width, height));
            sheet.pages = sheet.document->pageCount();
        }
        m_sheets.push_back(std::move(sheet));
        next = after;
        if (count == 0)
            break;
    }
}

void PrintLayout::layOutRoll(QPagedPaintDevice *device)
{
    const RollSize roll = rollSize(m_options.paper);
    const qreal side = (roll.width - roll.printable) / 2;
    const QMarginsF margins(side, RollEndMm, side, RollEndMm);
    // Laid out on a provisional length first; only the length changes after.
    auto rollPage = [&](qreal length) {
        return QPageLayout(QPageSize(QSizeF(roll.width, length), QPageSize::Millimeter,
                                     PageOptions::paperNames().value(int(m_options.paper)),
                                     QPageSize::ExactMatch),
                           QPageLayout::Portrait, margins, QPageLayout::Millimeter);
    };
    device->setPageLayout(rollPage(297));
    Sheet sheet;
    sheet.html = titleHtml() + tableHtml({cellHtml(0, int(m_units.size()) - 1)}, false);
    sheet.document = makeDocument(sheet.html, device, device->width(), 0);
    sheet.numbered = false;
    const qreal heightPx = sheet.document->documentLayout()->documentSize().height();
    const qreal lengthMm = heightPx / device->logicalDpiY() * 25.4 + 2 * RollEndMm + 1;
    device->setPageLayout(rollPage(lengthMm));
    m_sheets.clear();
    m_sheets.push_back(std::move(sheet));
}

int PrintLayout::layOut(QPagedPaintDevice *device)
{
    m_sheets.clear();
    m_roll = m_options.isRoll();
    m_narrow = m_roll;
    // In the page's own pixels, as the page's lengths are given.
    m_tickBoxWidth = QFontMetricsF(pageFont()).horizontalAdvance(TickBox);
    auto *printer = dynamic_cast<QPrinter *>(device);
    m_marksCoupons = m_options.marksCoupons(!printer || printer->colorMode() == QPrinter::Color);

    if (m_roll) {
        layOutRoll(device);
        return pageCount();
    }
    if (m_options.paper != PageOptions::Paper::PrinterDefault) {
        static const QPageSize::PageSizeId ids[] = {QPageSize::A4, QPageSize::A4, QPageSize::Letter,
                                                    QPageSize::A5, QPageSize::A6};
        device->setPageLayout(QPageLayout(
            QPageSize(ids[int(m_options.paper)]), device->pageLayout().orientation(),
            QMarginsF(SheetMarginInch, SheetMarginInch, SheetMarginInch, SheetMarginInch),
            QPageLayout::Inch));
    }
    const qreal width = device->width();
    const qreal height = device->height();
    // In the screen's pixels, as a printed document takes its margins.
    const int rootMargin = int(innerMarginCm(m_options.paper) / 2.54 * sourceDpi());

    const int columns = m_options.columnsFor(m_list.lineCount);
    const qreal widthMm =
        width / device->logicalDpiX() * 25.4 - 2 * innerMarginCm(m_options.paper) * 10;
    m_narrow = widthMm / columns < NarrowColumnMm;
    if (m_options.columns == 0 && m_list.lineCount >= ListPage::TwoColumnLineCount &&
        layOutAsScreenPage(device, width, height, rootMargin))
        return pageCount();
    flow(device, width, height, rootMargin, columns);
    return pageCount();
}

int PrintLayout::pageCount() const
{
    int pages = 0;
    for (const Sheet &sheet : m_sheets)
        pages += sheet.pages;
    return pages;
}

bool PrintLayout::paint(QPagedPaintDevice *device) const
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    const QRectF body(0, 0, device->width(), device->height());

    // Every device page: its sheet and its page within the sheet.
    QList<std::pair<int, int>> pages;
    for (int s = 0; s < int(m_sheets.size()); ++s) {
        for (int p = 0; p < m_sheets[s].pages; ++p)
            pages.append({s, p});
    }
    int fromPage = 1;
    int toPage = int(pages.size());
    bool lastFirst = false;
    int documentCopies = 1;
    int pageCopies = 1;
    if (auto *printer = dynamic_cast<QPrinter *>(device)) {
        if (printer->fromPage() > 0) {
            fromPage = std::max(1, printer->fromPage());
            toPage = std::min(toPage, printer->toPage() > 0 ? printer->toPage() : toPage);
        }
        lastFirst = printer->pageOrder() == QPrinter::LastPageFirst;
        // As a printed document copies itself where the printer cannot.
        const int copies = printer->supportsMultipleCopies() ? 1 : printer->copyCount();
        (printer->collateCopies() ? documentCopies : pageCopies) = copies;
    }
    if (fromPage > toPage)
        return painter.end();

    const qreal dpiScaleX = qreal(device->logicalDpiX()) / sourceDpi();
    const qreal dpiScaleY = qreal(device->logicalDpiY()) / sourceDpi();
    bool first = true;
    for (int copy = 0; copy < documentCopies; ++copy) {
        for (int n = 0; n <= toPage - fromPage; ++n) {
            const int index = lastFirst ? toPage - 1 - n : fromPage - 1 + n;
            const Sheet &sheet = m_sheets[pages.at(index).first];
            const int inSheet = pages.at(index).second;
            for (int pc = 0; pc < pageCopies; ++pc) {
                if (!first)
                    device->newPage();
                first = false;
                painter.save();
                painter.translate(0, -inSheet * body.height());
                const QRectF view(0, inSheet * body.height(), body.width(), body.height());
                painter.setClipRect(view);
                QAbstractTextDocumentLayout::PaintContext context;
                context.clip = view;
                // Black, whatever the system's text colour.
                context.palette.setColor(QPalette::Text, Qt::black);
                sheet.document->documentLayout()->draw(&painter, context);
                if (sheet.numbered) {
                    // The page number where a printed document puts it.
                    const int margin = int(sheet.document->rootFrame()->frameFormat().leftMargin());
                    const QFont font(sheet.document->defaultFont());
                    painter.setClipping(false);
                    painter.setFont(font);
                    const QPointF position(body.width() - margin * dpiScaleX,
                                           body.height() - margin * dpiScaleY +
                                               QFontMetrics(font, device).ascent() +
                                               5 * device->logicalDpiY() / 72.0);
                    const QString number = QString::number(index + 1);
                    painter.drawText(
                        qRound(position.x() - painter.fontMetrics().horizontalAdvance(number)),
                        qRound(position.y() + view.top()), number);
                }
                painter.restore();
            }
        }
    }
    return painter.end();
}

bool PrintLayout::print(QPagedPaintDevice *device)
{
    layOut(device);
    return paint(device);
}
