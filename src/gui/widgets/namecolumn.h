// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

class QTreeWidget;

namespace NameColumn {

// Makes the tree's first column wide enough to show the widest of `names`
// whole; a scroll bar takes what the dialog is too narrow for.
void fit(QTreeWidget *tree, const QStringList &names);

} // namespace NameColumn
