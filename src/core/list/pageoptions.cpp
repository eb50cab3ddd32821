// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/pageoptions.h"

#include "core/list/listpage.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

// The names' context; PageOptions itself stays a plain value.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(PageOptions)
};

const char PaperKey[] = "print/paper";
const char TextSizeKey[] = "print/textSize";
const char ColumnsKey[] = "print/columns";
const char QuantityFirstKey[] = "print/quantityFirst";
const char TickBoxesKey[] = "print/tickBoxes";
const char CouponMarkKey[] = "print/couponMark";

int readInt(const QSettings &settings, const char *key, int lowest, int highest, int fallback)
{
    bool ok = false;
    const int value = settings.value(QLatin1String(key), fallback).toInt(&ok);
    return ok && value >= lowest && value <= highest ? value : fallback;
}

} // namespace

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
    const QSettings settings;
    PageOptions options;
    options.paper = Paper(readInt(settings, PaperKey, int(Paper::PrinterDefault),
                                  int(Paper::Roll80), int(options.paper)));
    options.textSize = TextSize(readInt(settings, TextSizeKey, int(TextSize::Normal),
                                        int(TextSize::ExtraLarge), int(options.textSize)));
    options.columns = readInt(settings, ColumnsKey, 0, MaxColumns, options.columns);
    options.quantityFirst = settings.value(QLatin1String(QuantityFirstKey), false).toBool();
    options.tickBoxes = settings.value(QLatin1String(TickBoxesKey), false).toBool();
    options.couponMark = CouponMark(readInt(settings, CouponMarkKey, int(CouponMark::Automatic),
                                            int(CouponMark::Off), int(options.couponMark)));
    return options;
}

void PageOptions::save() const
{
    QSettings settings;
    settings.setValue(QLatin1String(PaperKey), int(paper));
    settings.setValue(QLatin1String(TextSizeKey), int(textSize));
    settings.setValue(QLatin1String(ColumnsKey), columns);
    settings.setValue(QLatin1String(QuantityFirstKey), quantityFirst);
    settings.setValue(QLatin1String(TickBoxesKey), tickBoxes);
    settings.setValue(QLatin1String(CouponMarkKey), int(couponMark));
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

bool PageOptions::operator==(const PageOptions &other) const
{
    return paper == other.paper && textSize == other.textSize && columns == other.columns &&
           quantityFirst == other.quantityFirst && tickBoxes == other.tickBoxes &&
           couponMark == other.couponMark;
}
