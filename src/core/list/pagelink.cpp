// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/pagelink.h"

#include <QStringView>

namespace PageLink {

bool read(const QString &href, int *itemId, bool *coupon)
{
    const qsizetype colon = href.indexOf(u':');
    if (colon < 0)
        return false;
    const QStringView kind = QStringView(href).left(colon);
    bool isCoupon = false;
    if (kind.compare(u"NO", Qt::CaseInsensitive) == 0)
        isCoupon = false;
    else if (kind.compare(u"YES", Qt::CaseInsensitive) == 0)
        isCoupon = true;
    else
        return false;
    // Digits only: no sign, no blank, no second colon; toInt() alone would
    // take "+12" and " 12".
    const QStringView digits = QStringView(href).mid(colon + 1);
    if (digits.isEmpty() || digits.size() > 9)
        return false;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int id = digits.toInt();
    if (id <= 0)
        return false;
    *itemId = id;
    *coupon = isCoupon;
    return true;
}

} // namespace PageLink
