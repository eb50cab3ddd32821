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

// How far inside a band's edges its blocks and lines must reach to be
// painted with it.
constexpr qreal BandEdge = 0.5;

// The blocks of one cell of the document's table, in order.
QList<QTextBlock> cellBlocks(QTextDocument *document, int column)
{
    QList<QTextBlock> blocks;
    QTextTable *table = firstTable(document);
    if (!table || column >= table->columns())
        return blocks;
    const QTextTableCell cell = table->cellAt(0, column);
    for (QTextBlock block = document->findBlock(cell.firstPosition());
         block.isValid() && block.position() <= cell.lastPosition(); block = block.next())
        blocks.append(block);
    return blocks;
}

} // namespace

// Lines that go into a column together: an aisle's heading with its first
// line, or one later line. Positions are those of the laid-out list.
struct PrintLayout::Unit
{
    int group = 0;
    int first = 0; // the group's shown lines [first, last)
    int last = 0;
    bool heading = false;
    int firstBlock = 0; // in m_blocks
    int blockCount = 0;
    qreal top = 0;
    qreal bottom = 0;
};

// A band [top, bottom] of a laid-out document, painted on a page with its
// top at `at`.
struct PrintLayout::Piece
{
    const QTextDocument *document = nullptr;
    qreal top = 0;
    qreal bottom = 0;
    QPointF at;
    // A whole page of a document laid out on pages, clipped to it; a band
    // shows the blocks inside it only.
    bool wholePage = false;
    // A block the band starts inside of: its lines from the band's top down.
    QTextBlock cutBlock;
};

struct PrintLayout::Page
{
    QList<Piece> pieces;
    // The document whose margin and font the page number takes; none on a roll.
    const QTextDocument *numberedBy = nullptr;
};

// Where the next column starts: at a unit's top, or at a line inside a unit
// too tall for a column.
struct PrintLayout::Cursor
{
    int unit = 0;
    qreal y = 0;
};

// A column as planned: a band of the laid-out list, below the heading of
// the aisle it carries on, if it does.
struct PrintLayout::Column
{
    int unit = 0; // the first
    int group = 0;
    bool continued = false;
    qreal top = 0;
    qreal bottom = 0;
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
                // An aisle without a name keeps its heading's line, so that
                // each heading is a block of its own.
                const QString heading = ListPage::groupHeadingHtml(m_list.groups.at(unit.group));
                html += QStringLiteral("<b>") +
                        (heading.isEmpty() ? QStringLiteral("&nbsp;") : heading) +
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

QTextDocument *PrintLayout::keep(std::unique_ptr<QTextDocument> document)
{
    m_documents.push_back(std::move(document));
    return m_documents.back().get();
}

bool PrintLayout::measure(QPagedPaintDevice *device, qreal width, int rootMargin, int columns)
{
    m_measured = false;
    m_blocks.clear();
    m_headingBands.clear();
    m_columnLeft.clear();
    m_listGap = 0;
    m_shortestLine = 0;
    if (m_units.empty())
        return false;
    // The whole list in the first column of a page's table, laid out once at
    // the column's width: every column of every page is a band of it.
    QList<QString> cells(columns);
    cells[0] = cellHtml(0, int(m_units.size()) - 1);
    m_laidOut = keep(makeDocument(tableHtml(cells, true), device, width, rootMargin));
    QAbstractTextDocumentLayout *layout = m_laidOut->documentLayout();
    m_blocks = cellBlocks(m_laidOut, 0);
    qsizetype expected = 0;
    for (const Unit &unit : m_units)
        expected += (unit.heading ? 1 : 0) + (unit.last - unit.first);
    // Blocks that do not match the lines (a name that makes two): the list
    // is laid out as one document instead.
    if (m_blocks.size() != expected)
        return false;
    int b = 0;
    for (Unit &unit : m_units) {
        unit.firstBlock = b;
        unit.blockCount = (unit.heading ? 1 : 0) + (unit.last - unit.first);
        unit.top = layout->blockBoundingRect(m_blocks.at(b)).top();
        unit.bottom = layout->blockBoundingRect(m_blocks.at(b + unit.blockCount - 1)).bottom();
        if (unit.heading && unit.blockCount == 2 && m_listGap == 0)
            m_listGap = layout->blockBoundingRect(m_blocks.at(b + 1)).top() -
                        layout->blockBoundingRect(m_blocks.at(b)).bottom();
        b += unit.blockCount;
    }
    for (const QTextBlock &block : std::as_const(m_blocks)) {
        const QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const qreal height = lines->lineAt(i).height();
            if (m_shortestLine == 0 || height < m_shortestLine)
                m_shortestLine = height;
        }
    }
    const qreal left = layout->blockBoundingRect(m_blocks.constFirst()).left();
    for (int c = 0; c < columns; ++c) {
        const QList<QTextBlock> column = cellBlocks(m_laidOut, c);
        m_columnLeft.append(
            column.isEmpty() ? 0 : layout->blockBoundingRect(column.constFirst()).left() - left);
    }
    const qreal span = m_units.back().bottom - m_units.front().top;
    m_fixedOther = layout->documentSize().height() - span;
    m_contentTopOther = m_units.front().top;

    // The first page holds the heading above the table.
    QList<QString> firstCells(columns);
    firstCells[0] = cellHtml(0, 0);
    m_firstPage =
        keep(makeDocument(titleHtml() + tableHtml(firstCells, true), device, width, rootMargin));
    const QList<QTextBlock> firstBlocks = cellBlocks(m_firstPage, 0);
    if (firstBlocks.isEmpty())
        return false;
    QAbstractTextDocumentLayout *firstLayout = m_firstPage->documentLayout();
    m_contentTopFirst = firstLayout->blockBoundingRect(firstBlocks.constFirst()).top();
    const qreal firstSpan =
        firstLayout->blockBoundingRect(firstBlocks.constLast()).bottom() - m_contentTopFirst;
    m_fixedFirst = firstLayout->documentSize().height() - firstSpan;

    // Each aisle's heading as a column that carries it on shows it, at the
    // same width.
    QString headings;
    for (const AisleGroup &group : m_list.groups)
        headings += QStringLiteral("<p style=\"margin-top:0px; margin-bottom:0px\"><b>") +
                    continuedHeadingHtml(group) + QStringLiteral("</b></p>");
    QList<QString> headingCells(columns);
    headingCells[0] = headings;
    m_headings = keep(makeDocument(tableHtml(headingCells, true), device, width, rootMargin));
    const QList<QTextBlock> headingBlocks = cellBlocks(m_headings, 0);
    if (headingBlocks.size() != m_list.groups.size())
        return false;
    for (const QTextBlock &block : headingBlocks) {
        const QRectF rect = m_headings->documentLayout()->blockBoundingRect(block);
        m_headingBands.append({rect.top(), rect.bottom()});
    }
    m_measured = true;
    return true;
}

QString PrintLayout::continuedHeadingHtml(const AisleGroup &group) const
{
    return tr("%1 (continued)", "the heading of an aisle whose lines began a column before")
        .arg(ListPage::groupHeadingHtml(group));
}

bool PrintLayout::layOutAsScreenPage(QPagedPaintDevice *device, qreal width, qreal height,
                                     int rootMargin)
{
    // The screen page's split: at the first aisle boundary where half of the
    // list's lines have been shown, never after the store's last aisle.
    int breakAfter = -1;
    if (m_list.lineCount >= ListPage::TwoColumnLineCount) {
        const qsizetype halfMark = m_list.lineCount / 2;
        const int lastAisleId = m_list.aisles.isEmpty() ? 0 : m_list.aisles.constLast().id;
        int shownCount = 0;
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
    }
    int lastUnitOfFirst = int(m_units.size()) - 1;
    if (breakAfter >= 0) {
        lastUnitOfFirst = -1;
        while (lastUnitOfFirst + 1 < int(m_units.size()) &&
               m_units.at(lastUnitOfFirst + 1).group <= breakAfter)
            ++lastUnitOfFirst;
    }
    if (m_measured) {
        // Every block is at least a line high, whatever the column's width:
        // a list that cannot fit is not laid out again to find that out.
        int blocksOfFirst = 0;
        int blocksOfSecond = 0;
        for (int u = 0; u < int(m_units.size()); ++u)
            (u <= lastUnitOfFirst ? blocksOfFirst : blocksOfSecond) += m_units.at(u).blockCount;
        if (m_contentTopFirst + std::max(blocksOfFirst, blocksOfSecond) * m_shortestLine > height)
            return false;
    }
    QList<QString> cells{cellHtml(0, lastUnitOfFirst)};
    if (breakAfter >= 0)
        cells.append(cellHtml(lastUnitOfFirst + 1, int(m_units.size()) - 1));
    std::unique_ptr<QTextDocument> document =
        makeDocument(titleHtml() + tableHtml(cells, false), device, width, rootMargin);
    if (document->documentLayout()->documentSize().height() > height)
        return false;
    m_pages.clear();
    addWholePages(keep(std::move(document)), width, height, true);
    return true;
}

void PrintLayout::addWholePages(QTextDocument *document, qreal width, qreal height, bool numbered)
{
    int pages = 1;
    if (document->documentLayout()->documentSize().height() > height) {
        document->setPageSize(QSizeF(width, height));
        pages = document->pageCount();
    }
    for (int p = 0; p < pages; ++p) {
        Page page;
        page.pieces.append(
            {document, p * height, (p + 1) * height, QPointF(0, 0), true, QTextBlock()});
        page.numberedBy = numbered ? document : nullptr;
        m_pages.push_back(std::move(page));
    }
}

QList<std::pair<qreal, qreal>> PrintLayout::linesOf(const Unit &unit, qreal from) const
{
    QList<std::pair<qreal, qreal>> lines;
    QAbstractTextDocumentLayout *layout = m_laidOut->documentLayout();
    for (int b = unit.firstBlock; b < unit.firstBlock + unit.blockCount; ++b) {
        const QTextBlock &block = m_blocks.at(b);
        const QTextLayout *text = block.layout();
        const qreal top = layout->blockBoundingRect(block).top() - text->boundingRect().top();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            if (top + line.y() + line.height() > from + BandEdge)
                lines.append({top + line.y(), top + line.y() + line.height()});
        }
    }
    return lines;
}

PrintLayout::Cursor PrintLayout::fillColumn(Cursor from, qreal capacity, qreal full,
                                            Column *column) const
{
    const int count = int(m_units.size());
    auto at = [&](int unit) {
        return Cursor{unit, unit < count ? m_units[unit].top : 0};
    };
    const Unit &start = m_units[from.unit];
    column->unit = from.unit;
    column->group = start.group;
    column->continued = !start.heading || from.y > start.top + BandEdge;
    column->top = from.y;
    const qreal extra = column->continued ? m_headingBands.at(start.group).second -
                                                m_headingBands.at(start.group).first + m_listGap
                                          : 0;
    int end = from.unit - 1;
    while (end + 1 < count && m_units[end + 1].bottom - from.y + extra <= capacity)
        ++end;
    // Taller than the column wanted but no taller than a page's: it goes in whole.
    if (end < from.unit && start.bottom - from.y + extra <= full)
        end = from.unit;
    if (end >= from.unit) {
        column->bottom = m_units[end].bottom;
        return at(end + 1);
    }
    // Taller than a whole column: it carries on in the next between two of
    // its lines, at least one line here.
    const QList<std::pair<qreal, qreal>> lines = linesOf(start, from.y);
    if (lines.isEmpty()) {
        column->bottom = start.bottom;
        return at(from.unit + 1);
    }
    int last = 0;
    while (last + 1 < lines.size() && lines.at(last + 1).second - from.y + extra <= full)
        ++last;
    if (last + 1 >= lines.size()) {
        column->bottom = lines.at(last).second;
        return at(from.unit + 1);
    }
    // Lines may overlap by a fraction of a pixel: each band ends where the
    // other's line begins, so that neither paints the other's.
    column->bottom = std::min(lines.at(last).second, lines.at(last + 1).first);
    return {from.unit, std::max(lines.at(last).second, lines.at(last + 1).first)};
}

PrintLayout::Cursor PrintLayout::fillPage(Cursor from, qreal capacity, qreal full, int columns,
                                          QList<Column> *planned) const
{
    planned->clear();
    Cursor next = from;
    for (int c = 0; c < columns && next.unit < int(m_units.size()); ++c) {
        Column column;
        next = fillColumn(next, capacity, full, &column);
        planned->append(column);
    }
    return next;
}

void PrintLayout::flow(QPagedPaintDevice *device, qreal width, qreal height, int rootMargin,
                       int columns)
{
    m_pages.clear();
    if (!m_measured || int(m_columnLeft.size()) != columns) {
        if (!measure(device, width, rootMargin, columns)) {
            // An empty list, or one whose lines were not measured: one
            // column, as one document laid out on as many pages as it needs.
            QList<QString> cells(columns);
            cells[0] = m_units.empty() ? QString() : cellHtml(0, int(m_units.size()) - 1);
            addWholePages(keep(makeDocument(titleHtml() + tableHtml(cells, columns > 1), device,
                                            width, rootMargin)),
                          width, height, true);
            return;
        }
    }
    const int count = int(m_units.size());
    Cursor next{0, m_units.front().top};
    for (int page = 0; next.unit < count; ++page) {
        const qreal full = height - (page == 0 ? m_fixedFirst : m_fixedOther);
        QList<Column> planned;
        const Cursor after = fillPage(next, full, full, columns, &planned);
        if (after.unit >= count && columns > 1) {
            // The last page: the least column height that still holds the
            // rest, so its columns come out even.
            qreal low = 0;
            qreal high = full;
            for (int step = 0; step < 30; ++step) {
                const qreal mid = (low + high) / 2;
                QList<Column> trial;
                if (fillPage(next, mid, full, columns, &trial).unit >= count)
                    high = mid;
                else
                    low = mid;
            }
            fillPage(next, high, full, columns, &planned);
        }
        Page sheet;
        sheet.numberedBy = m_laidOut;
        if (page == 0)
            sheet.pieces.append(
                {m_firstPage, 0, m_contentTopFirst, QPointF(0, 0), false, QTextBlock()});
        const qreal top = page == 0 ? m_contentTopFirst : m_contentTopOther;
        for (int c = 0; c < planned.size(); ++c) {
            const Column &column = planned.at(c);
            qreal y = top;
            if (column.continued) {
                const auto band = m_headingBands.at(column.group);
                sheet.pieces.append({m_headings, band.first, band.second,
                                     QPointF(m_columnLeft.at(c), y), false, QTextBlock()});
                y += band.second - band.first + m_listGap;
            }
            Piece piece{m_laidOut, column.top,  column.bottom, QPointF(m_columnLeft.at(c), y),
                        false,     QTextBlock()};
            const Unit &unit = m_units.at(column.unit);
            for (int b = unit.firstBlock; b < unit.firstBlock + unit.blockCount; ++b) {
                const QRectF rect = m_laidOut->documentLayout()->blockBoundingRect(m_blocks.at(b));
                if (rect.top() + BandEdge < column.top && column.top < rect.bottom() - BandEdge)
                    piece.cutBlock = m_blocks.at(b);
            }
            sheet.pieces.append(piece);
        }
        m_pages.push_back(std::move(sheet));
        next = after;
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
    QTextDocument *document =
        keep(makeDocument(titleHtml() + tableHtml({cellHtml(0, int(m_units.size()) - 1)}, false),
                          device, device->width(), 0));
    const qreal heightPx = document->documentLayout()->documentSize().height();
    const qreal lengthMm = heightPx / device->logicalDpiY() * 25.4 + 2 * RollEndMm + 1;
    device->setPageLayout(rollPage(lengthMm));
    m_pages.clear();
    Page page;
    page.pieces.append({document, 0, qreal(device->height()), QPointF(0, 0), true, QTextBlock()});
    m_pages.push_back(std::move(page));
}

int PrintLayout::layOut(QPagedPaintDevice *device)
{
    m_pages.clear();
    m_documents.clear();
    m_laidOut = m_firstPage = m_headings = nullptr;
    m_measured = false;
    m_columnLeft.clear();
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
    if (m_options.columns == 0) {
        // A long list is measured first: most do not fit one page, and the
        // measure, which the columns need anyway, tells so.
        if (m_list.lineCount >= ListPage::TwoColumnLineCount)
            measure(device, width, rootMargin, columns);
        if (layOutAsScreenPage(device, width, height, rootMargin))
            return pageCount();
    }
    flow(device, width, height, rootMargin, columns);
    return pageCount();
}

int PrintLayout::pageCount() const
{
    return int(m_pages.size());
}

bool PrintLayout::paint(QPagedPaintDevice *device) const
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    const QRectF body(0, 0, device->width(), device->height());

    int fromPage = 1;
    int toPage = pageCount();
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
            const Page &page = m_pages[index];
            for (int pc = 0; pc < pageCopies; ++pc) {
                if (!first)
                    device->newPage();
                first = false;
                for (const Piece &piece : page.pieces) {
                    painter.save();
                    painter.translate(piece.at.x(), piece.at.y() - piece.top);
                    QAbstractTextDocumentLayout::PaintContext context;
                    if (piece.wholePage) {
                        context.clip = QRectF(0, piece.top, body.width(), piece.bottom - piece.top);
                        painter.setClipRect(context.clip);
                    } else {
                        // The blocks and lines inside the band only: those
                        // that meet its edges belong to the bands beside it.
                        context.clip = QRectF(0, piece.top + BandEdge, body.width(),
                                              piece.bottom - piece.top - 2 * BandEdge);
                    }
                    // Black, whatever the system's text colour.
                    context.palette.setColor(QPalette::Text, Qt::black);
                    QAbstractTextDocumentLayout *layout = piece.document->documentLayout();
                    if (piece.cutBlock.isValid()) {
                        // The document would paint the line above the band
                        // too: the cut block's lines are painted one by one,
                        // and the rest from the block after it.
                        const QRectF rect = layout->blockBoundingRect(piece.cutBlock);
                        const QTextLayout *lines = piece.cutBlock.layout();
                        const QPointF origin = rect.topLeft() - lines->boundingRect().topLeft();
                        painter.setPen(Qt::black);
                        for (int i = 0; i < lines->lineCount(); ++i) {
                            const QTextLine line = lines->lineAt(i);
                            const qreal y = origin.y() + line.y();
                            if (y + line.height() > piece.top + BandEdge &&
                                y < piece.bottom - BandEdge)
                                line.draw(&painter, origin);
                        }
                        context.clip.setTop(std::max(context.clip.top(), rect.bottom() + BandEdge));
                    }
                    if (context.clip.height() > 0)
                        layout->draw(&painter, context);
                    painter.restore();
                }
                if (page.numberedBy) {
                    // The page number where a printed document puts it.
                    const int margin =
                        int(page.numberedBy->rootFrame()->frameFormat().leftMargin());
                    const QFont font(page.numberedBy->defaultFont());
                    painter.save();
                    painter.setFont(font);
                    const QPointF position(body.width() - margin * dpiScaleX,
                                           body.height() - margin * dpiScaleY +
                                               QFontMetrics(font, device).ascent() +
                                               5 * device->logicalDpiY() / 72.0);
                    const QString number = QString::number(index + 1);
                    painter.drawText(
                        qRound(position.x() - painter.fontMetrics().horizontalAdvance(number)),
                        qRound(position.y()), number);
                    painter.restore();
                }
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
