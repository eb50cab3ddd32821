// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/itemname.h"

namespace ItemName {

QString withoutControls(const QString &name)
{
    QString result;
    result.reserve(name.size());
    bool inBreak = false;
    for (const QChar c : name) {
        // Cc: C0 and C1 controls (line feed, carriage return, tab, ...);
        // the line and paragraph separators break a line as well.
        const QChar::Category category = c.category();
        const bool control = category == QChar::Other_Control ||
                             category == QChar::Separator_Line ||
                             category == QChar::Separator_Paragraph;
        if (!control) {
            result += c;
            inBreak = false;
            continue;
        }
        // A pasted Windows line end, or a blank line, is one break, so one
        // space; other controls are a space each.
        const bool lineBreak = c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
                               c == QChar(0x0085) || category != QChar::Other_Control;
        if (!lineBreak || !inBreak)
            result += u' ';
        inBreak = lineBreak;
    }
    return result;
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
