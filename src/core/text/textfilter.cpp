// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/textfilter.h"

namespace {

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

TextFilter::TextFilter(const QString &needle)
    : m_needle(fold(needle.trimmed()))
{}

QString TextFilter::fold(const QString &text)
{
    if (isAscii(text))
        return text.toLower();
    // NFKD splits "è" into "e" and a combining grave, and ligatures such as
    // "ﬁ" into their letters; dropping the marks leaves the base letters.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            break;
        default:
            folded.append(c);
        }
    }
    folded = folded.toCaseFolded();
    // Qt folds one character to one; German's sharp s folds to two, as does
    // its capital, which the simple folding has just made "ß".
    folded.replace(QChar(0x00DF), QLatin1String("ss"));
    return folded;
}

bool TextFilter::isEmpty() const
{
    return m_needle.isEmpty();
}

bool TextFilter::matches(const QString &text) const
{
    return isEmpty() || fold(text).contains(m_needle);
}

bool TextFilter::matchesFolded(const QString &foldedText) const
{
    return isEmpty() || foldedText.contains(m_needle);
}

bool TextFilter::isWholeFolded(const QString &foldedText) const
{
    return !isEmpty() && foldedText == m_needle;
}

bool TextFilter::isStartOfFolded(const QString &foldedText) const
{
    return !isEmpty() && foldedText.startsWith(m_needle);
}
