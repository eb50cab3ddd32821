// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/widgets/namecolumn.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <array>

namespace NameColumn {

namespace {

// A name's width as the sum of its characters' own advances. Laying out
// 10,000 names whole takes six times as long as filling the tree, and the sum
// is never narrower for the scripts whose shaping only joins or kerns; names
// with marks or characters beyond the basic plane are laid out whole.
class WidthEstimate
{
public:
    explicit WidthEstimate(const QFont &font)
        : m_metrics(font)
    {
        m_ascii.fill(-1);
    }

    int width(const QString &name)
    {
        int sum = 0;
        for (const QChar c : name) {
            const char16_t unit = c.unicode();
            if (unit < m_ascii.size()) {
                int &advance = m_ascii[unit];
                if (advance < 0)
                    advance = m_metrics.horizontalAdvance(c);
                sum += advance;
                continue;
            }
            if (c.isSurrogate() || c.isMark())
                return m_metrics.horizontalAdvance(name);
            auto found = m_other.constFind(unit);
            if (found == m_other.cend())
                found = m_other.insert(unit, m_metrics.horizontalAdvance(c));
            sum += found.value();
        }
        return sum;
    }

private:
    QFontMetrics m_metrics;
    std::array<int, 128> m_ascii;
    QHash<char16_t, int> m_other;
};

} // namespace

void fit(QTreeWidget *tree, const QStringList &names, const QStringList &others)
{
    WidthEstimate estimate(tree->font());
    const auto widest = [&estimate](const QStringList &texts) {
        int result = 0;
        for (const QString &text : texts)
            result = std::max(result, estimate.width(text));
        return result;
    };
    // The item view's own margins around a cell's text, as its delegate
    // lays it out, a pixel for rounding, and a gap so that the next column's
    // text does not touch the name.
    const int margin =
        2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1) + 1 +
        2 * tree->fontMetrics().averageCharWidth();
    QHeaderView *header = tree->header();
    const int first = std::max(widest(names) + margin, header->sectionSizeHint(0));
    header->resizeSection(0, first);

    QWidget *window = tree->window();
    if (window->isVisible())
        return;
    // A window not yet shown has not laid out its widgets.
    if (window->layout())
        window->layout()->activate();
    const int second = std::max(widest(others) + margin, header->sectionSizeHint(1));
    const int missing = first + second - tree->viewport()->width();
    if (missing <= 0)
        return;
    const QScreen *screen = window->screen();
    const int room = screen ? screen->availableGeometry().width() * 9 / 10 : window->width();
    window->resize(std::min(window->width() + missing, std::max(room, window->width())),
                   window->height());
}

} // namespace NameColumn
