// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

class QTreeWidget;

namespace NameColumn {

// Makes the tree's first column wide enough to show the widest of `names`
// whole. A window not yet shown grows, within the screen, to show the
// second column's `others` beside them; a scroll bar takes the rest.
void fit(QTreeWidget *tree, const QStringList &names, const QStringList &others);

} // namespace NameColumn
