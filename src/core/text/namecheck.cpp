// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/namecheck.h"

#include "core/text/itemname.h"

namespace {

// Cleans a typed name the same way for both questions asked of it, so what isBlank() calls blank
// is exactly what check() refuses as empty.
QString cleaned(const QString &typed)
{
    // Trimming comes last, since controls at the ends are spaces by then: "\tMilk\n" becomes "
    // Milk ", then "Milk".
    return ItemName::withoutControls(typed).trimmed();
}

} // namespace

bool NameCheck::isBlank(const QString &typed)
{
    return cleaned(typed).isEmpty();
}

bool NameCheck::check(const QString &typed, QString *name, QString *error)
{
    const QString clean = cleaned(typed);
    QString reason;
    if (clean.isEmpty())
        reason = tr("A name cannot be empty.");
    else if (ItemName::isTooLong(clean))
        reason = tr("A name can have at most %1 characters; this one has %2.")
                     .arg(ItemName::MaxLength)
                     .arg(clean.size());
    // Written on success too, which empties the caller's text.
    if (error)
        *error = reason;
    if (!reason.isEmpty())
        return false;
    if (name)
        *name = clean;
    return true;
}
