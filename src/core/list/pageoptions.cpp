// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/pageoptions.h"

#include "core/list/listpage.h"
#include "core/settings/settings.h"

#include <QCoreApplication>

bool PageOptions::isRoll() const
{
    return paper == Paper::Roll58 || paper == Paper::Roll80;
}

bool PageOptions::marksCoupons(bool colourDevice) const
{
    if (isRoll())
        return true;
    switch (couponMark) {
    case CouponMark::On:
        return true;
    case CouponMark::Off:
        return false;
    case CouponMark::Automatic:
        break;
    }
    return !colourDevice;
}

qreal PageOptions::textScale() const
{
    switch (textSize) {
    case TextSize::Large:
        return 1.25;
    case TextSize::ExtraLarge:
        return 1.5;
    case TextSize::Normal:
        break;
    }
    return 1.0;
}

int PageOptions::columnsFor(qsizetype lineCount) const
{
    if (isRoll())
        return 1;
    if (columns >= 1 && columns <= MaxColumns)
        return columns;
    return lineCount >= ListPage::TwoColumnLineCount ? 2 : 1;
}

PageOptions PageOptions::load()
{
    return Settings().pageOptions();
}

void PageOptions::save() const
{
    Settings().setPageOptions(*this);
}

QStringList PageOptions::paperNames()
{
    return {QCoreApplication::translate("PageOptions", "Printer default"),
            QCoreApplication::translate("PageOptions", "A4"),
            QCoreApplication::translate("PageOptions", "Letter"),
            QCoreApplication::translate("PageOptions", "A5"),
            QCoreApplication::translate("PageOptions", "A6"),
            QCoreApplication::translate("PageOptions", "58 mm roll"),
            QCoreApplication::translate("PageOptions", "80 mm roll")};
}

QStringList PageOptions::textSizeNames()
{
    return {QCoreApplication::translate("PageOptions", "Normal"),
            QCoreApplication::translate("PageOptions", "Large"),
            QCoreApplication::translate("PageOptions", "Extra large")};
}

bool PageOptions::operator==(const PageOptions &other) const
{
    return paper == other.paper && textSize == other.textSize && columns == other.columns &&
           quantityFirst == other.quantityFirst && tickBoxes == other.tickBoxes &&
           couponMark == other.couponMark;
}
