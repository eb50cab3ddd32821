// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/itemname.h"

namespace ItemName {

QString withoutControls(const QString &name)
{
    // A pasted Windows line end is one break, so one space.
    QString result = name;
    result.replace(QLatin1String("\r\n"), QLatin1String(" "));
    result.removeIf(isInvisibleMark);
    for (QChar &c : result) {
        // Cc: C0 and C1 controls (line feed, carriage return, tab, ...);
        // the line and paragraph separators break a line as well.
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return result;
}

bool isInvisibleMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200e || u == 0x200f || u == 0x200b || u == 0xfeff;
}

QStringView trimmed(QStringView text)
{
    for (;;) {
        text = text.trimmed();
        if (!text.isEmpty() && isInvisibleMark(text.front()))
            text = text.mid(1);
        else if (!text.isEmpty() && isInvisibleMark(text.back()))
            text.chop(1);
        else
            return text;
    }
}

bool isTooLong(const QString &name)
{
    return name.size() > MaxLength;
}

QString forDisplay(const QString &name)
{
    if (!isTooLong(name))
        return name;
    qsizetype cut = MaxLength - 1;
    // Never split a surrogate pair.
    if (cut > 0 && name.at(cut - 1).isHighSurrogate())
        --cut;
    return name.left(cut) + QChar(0x2026);
}

} // namespace ItemName
