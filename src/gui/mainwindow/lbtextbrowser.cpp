// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/mainwindow/lbtextbrowser.h"

#include "core/list/listpage.h"
#include "gui/print/listprinter.h"

#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

// Builds the page from the grouped list as HTML, then walks the finished document to record where
// its links lie, so that the keyboard moves through m_lines instead of searching the text.
// m_current indexes m_lines, with -1 for no line, and showList renews both together because the
// old offsets mean nothing in a new document. selectLine keeps the index, the text selection and
// the spoken description in step. The hint is painted over the viewport after the page itself.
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
    // Calling an empty std::function would throw, so an unset source prints an empty list.
    ListPrinter::printList(this, m_printedList ? m_printedList() : GroupedList(),
                           document()->defaultFont());
}

void LBTextBrowser::showList(const GroupedList &list)
{
    // Read before setHtml and m_lines.clear(), which discard the old selection and the links that
    // m_current points into.
    const QString current = currentLine();
    const qsizetype oldIndex = m_current;
    // The line stays marked only where the user had been on the page.
    const bool marked = hasFocus() || textCursor().hasSelection();
    setHtml(ListPage::html(list, ListPage::windowStyle()));

    QHash<QString, QString> words;
    for (const AisleGroup &group : list.groups) {
        for (const ListEntry &entry : group.lines) {
            // This key has to equal the href in the page's HTML, such as "YES:7" for item 7 with a
            // coupon; otherwise the line gets no words.
            const QString href = (entry.coupon ? QStringLiteral("YES:") : QStringLiteral("NO:")) +
                                 QString::number(entry.itemId);
            words.insert(href, ListPage::lineWords(entry));
        }
    }
    m_lines.clear();
    m_current = -1;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            const int end = fragment.position() + fragment.length();
            // A line's marks may split its link into several fragments.
            if (!m_lines.isEmpty() && m_lines.back().href == href &&
                m_lines.back().end == fragment.position()) {
                m_lines.back().end = end;
                continue;
            }
            m_lines.append({fragment.position(), end, href, words.value(href)});
            if (href == current)
                m_current = m_lines.size() - 1;
        }
    }
    // If the last of five lines (index 4) is gone, min(4, 3) picks the new last one.
    if (m_current < 0 && oldIndex >= 0 && !m_lines.isEmpty())
        m_current = std::min(oldIndex, m_lines.size() - 1);
    if (m_current >= 0 && marked)
        selectLine(m_current);
    else
        setAccessibleDescription(QString());
}

QString LBTextBrowser::currentLine() const
{
    return m_current >= 0 ? m_lines.at(m_current).href : QString();
}

void LBTextBrowser::selectLine(qsizetype index)
{
    m_current = index;
    const Line &line = m_lines.at(index);
    QTextCursor cursor(document());
    cursor.setPosition(line.start);
    cursor.setPosition(line.end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    setAccessibleDescription(line.words);
}

void LBTextBrowser::keyPressEvent(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || m_lines.isEmpty())
        return QTextBrowser::keyPressEvent(event);
    qsizetype index = m_current;
    switch (event->key()) {
    case Qt::Key_Up:
        index = std::max<qsizetype>(index - 1, 0);
        break;
    case Qt::Key_Down:
        index = std::min(index + 1, m_lines.size() - 1);
        break;
    case Qt::Key_Home:
        index = 0;
        break;
    case Qt::Key_End:
        index = m_lines.size() - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The QUrl is built before the signal goes out, so a slot may call showList and replace
        // m_lines; nothing here reads them afterwards.
        if (m_current >= 0)
            emit anchorClicked(QUrl(m_lines.at(m_current).href));
        return;
    default:
        return QTextBrowser::keyPressEvent(event);
    }
    selectLine(std::max<qsizetype>(index, 0));
    ensureCursorVisible();
}

void LBTextBrowser::focusInEvent(QFocusEvent *event)
{
    QTextBrowser::focusInEvent(event);
    if (m_lines.isEmpty())
        return;
    // An unmarked rebuild keeps m_current without a selection, so focus marks that line again, or
    // the first if there is none.
    if (m_current < 0 || !textCursor().hasSelection())
        selectLine(std::max<qsizetype>(m_current, 0));
}

bool LBTextBrowser::focusNextPrevChild(bool next)
{
    // Past the page in one press, not from link to link.
    return QWidget::focusNextPrevChild(next);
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
    // In viewport coordinates: a page 300 high, scrolled by 50 with margin 4, puts the hint at
    // 254.
    const int top = int(document()->size().height()) - verticalScrollBar()->value() + margin;
    const QRect area(margin - horizontalScrollBar()->value(), top, viewport()->width() - 2 * margin,
                     viewport()->height() - top);
    if (area.height() <= 0 || area.width() <= 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_hint);
}
