// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// How the list is put on paper: Print List, Print Preview and Export PDF all
// follow these, and the settings keep them between runs. The defaults print
// the page as it has always been printed.
struct PageOptions
{
    enum class Paper { PrinterDefault, A4, Letter, A5, A6, Roll58, Roll80 };
    enum class TextSize { Normal, Large, ExtraLarge };
    // Automatic marks coupon lines on a black-and-white printer only; a roll
    // always marks them.
    enum class CouponMark { Automatic, On, Off };

    Paper paper = Paper::PrinterDefault;
    TextSize textSize = TextSize::Normal;
    int columns = 0; // 0: automatic (two once the list is long); otherwise 1 to MaxColumns
    bool quantityFirst = false; // "2 × Apples" in place of "Apples(2)"
    bool tickBoxes = false;     // an empty box before each line, for a pen
    CouponMark couponMark = CouponMark::Automatic;

    static constexpr int MaxColumns = 3;

    bool isRoll() const;
    // Whether coupon lines get their printed mark on a device that prints
    // colour (colourDevice) or only black.
    bool marksCoupons(bool colourDevice) const;
    // The factor on the page's font.
    qreal textScale() const;
    // The columns a list of lineCount lines gets on this paper.
    int columnsFor(qsizetype lineCount) const;

    // Read from and written to the program's settings (Settings' print/
    // group); values that are out of range read as the default.
    static PageOptions load();
    void save() const;

    // The choices as the options panel offers them, in enum order.
    static QStringList paperNames();
    static QStringList textSizeNames();

    bool operator==(const PageOptions &other) const;
    bool operator!=(const PageOptions &other) const { return !(*this == other); }
};
