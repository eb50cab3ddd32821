// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>

// The one check of a name (of an item, a category, a store or an aisle) where
// it enters the program, typed, pasted or imported: what is stored is what
// every later match, file and page can rely on.
class NameCheck
{
    Q_DECLARE_TR_FUNCTIONS(NameCheck)

public:
    // The name as it is stored: control characters become spaces and
    // invisible marks go (ItemName::withoutControls), and blanks at both ends
    // go, since "Milk "
    // would not match "Milk" when a list comes back as text. True with that
    // name in `name`; false with the reason in `error` when nothing is left
    // or the name is longer than ItemName::MaxLength. Either pointer may be
    // null.
    static bool check(const QString &typed, QString *name, QString *error);
    // True when nothing of typed is left for check(): a blank cell of a file,
    // which names nothing, rather than a name refused.
    static bool isBlank(const QString &typed);
};
