// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/pageoptions.h"

#include "core/list/listpage.h"
#include "core/settings/settings.h"

#include <QCoreApplication>

namespace {

// The names' context; PageOptions itself stays a plain value.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(PageOptions)
};

} // namespace

// Covers the two roll papers. marksCoupons() and columnsFor() ask this first, so on a roll the
// paper wins over the user's choice.
bool PageOptions::isRoll() const
{
    return paper == Paper::Roll58 || paper == Paper::Roll80;
}

// A roll returns true before couponMark is looked at, so even Off marks coupons there. On other
// paper On and Off decide alone, and only Automatic leaves the switch to ask about the device.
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

// A roll gives 1 whatever was chosen. Otherwise 1 to MaxColumns is taken as it stands, even for a
// short list: 3 columns with 4 lines stays 3. Anything else, such as 0 or 7, counts as automatic:
// 15 lines give 1 column, 16 give 2.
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
    return {Texts::tr("Printer default"),
            Texts::tr("A4"),
            Texts::tr("Letter"),
            Texts::tr("A5"),
            Texts::tr("A6"),
            Texts::tr("58 mm roll"),
            Texts::tr("80 mm roll")};
}

QStringList PageOptions::textSizeNames()
{
    return {Texts::tr("Normal"), Texts::tr("Large"), Texts::tr("Extra large")};
}

// Compares every field of the struct; a new field must be added here too, or operator!= would miss
// a change to it.
bool PageOptions::operator==(const PageOptions &other) const
{
    return paper == other.paper && textSize == other.textSize && columns == other.columns &&
           quantityFirst == other.quantityFirst && tickBoxes == other.tickBoxes &&
           couponMark == other.couponMark;
}
