// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/widgets/namecolumn.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace NameColumn {

void fit(QTreeWidget *tree, const QStringList &names)
{
    const QFontMetrics metrics(tree->font());
    int widest = 0;
    for (const QString &name : names)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    // The item view's own margins around a cell's text, as its delegate
    // lays it out.
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const int needed = widest + 2 * margin;
    tree->header()->resizeSection(0, std::max(needed, tree->header()->sectionSizeHint(0)));
}

} // namespace NameColumn
