// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/mainwindow/lbtextbrowser.h"

#include "gui/print/listprinter.h"

#include <QPainter>
#include <QScrollBar>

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
    ListPrinter::printList(this, m_printedList ? m_printedList() : GroupedList(),
                           document()->defaultFont());
}

void LBTextBrowser::setHint(const QString &hint)
{
    if (hint == m_hint)
        return;
    m_hint = hint;
    viewport()->update();
}

void LBTextBrowser::paintEvent(QPaintEvent *event)
{
    QTextBrowser::paintEvent(event);
    if (m_hint.isEmpty())
        return;
    // Below the page's last line, as wide as the page.
    const int margin = int(document()->documentMargin());
    const int top = int(document()->size().height()) - verticalScrollBar()->value() + margin;
    const QRect area(margin - horizontalScrollBar()->value(), top, viewport()->width() - 2 * margin,
                     viewport()->height() - top);
    if (area.height() <= 0 || area.width() <= 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_hint);
}
