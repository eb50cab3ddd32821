// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The rules a name (of an item, a category, a store or an aisle) follows where
// it enters the program: typed, pasted or imported. A name is one line of
// sane length; the list file and the page both rely on that. NameCheck is
// the one check a name passes where it enters.
namespace ItemName {

// Longer names are refused where they enter. A name already stored that is
// longer is shown shortened (see forDisplay).
constexpr qsizetype MaxLength = 300;

// The name with each line break ("\r\n" counts as one), tab and other
// control character turned into a space: the one rule for a name that must
// stay on one line, where it enters and wherever it is written. Nothing else
// changes.
QString withoutControls(const QString &name);

// True when name is longer than MaxLength characters.
bool isTooLong(const QString &name);

// name, cut to MaxLength characters with an ellipsis when longer, so that no
// stored name can stall a page that lays it out.
QString forDisplay(const QString &name);

} // namespace ItemName
