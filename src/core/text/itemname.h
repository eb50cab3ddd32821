// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// The rules a name (of an item, a category, a store or an aisle) follows where
// it enters the program: typed, pasted or imported. A name is one line of
// sane length; the list file and the page both rely on that. NameCheck is
// the one check a name passes where it enters.
namespace ItemName {

// Longer names are refused where they enter. A name already stored that is
// longer is shown shortened (see forDisplay).
constexpr qsizetype MaxLength = 300;

// The name with each line break ("\r\n" counts as one), tab and other
// control character turned into a space, and each invisible mark taken out:
// the one rule for a name that must stay on one line and look like what it
// is, where it enters and wherever it is written. Nothing else changes.
QString withoutControls(const QString &name);

// Marks that show nothing but that a messenger, an editor or a pasted text
// may carry: the direction marks, the zero-width space and the byte order
// mark. A name of them alone would look empty, and one that begins with one
// would look like, but not be, the name without it.
bool isInvisibleMark(QChar c);

// text without blanks and invisible marks at either end.
QStringView trimmed(QStringView text);

// True when name is longer than MaxLength characters.
bool isTooLong(const QString &name);

// name, cut to MaxLength characters with an ellipsis when longer, so that no
// stored name can stall a page that lays it out.
QString forDisplay(const QString &name);

} // namespace ItemName
