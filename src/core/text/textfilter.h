// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The find-as-you-type match shared by every list and tree that filters: a
// substring match that ignores case and accents, so "creme" finds
// "Crème fraîche". Views that filter many rows fold each name once with
// fold() and test the folded names with matchesFolded() on every keystroke.
class TextFilter
{
public:
    explicit TextFilter(const QString &needle = QString());

    // The text reduced to what the match compares: compatibility-decomposed,
    // without combining marks, fully case-folded ("Straße" as "strasse").
    // ASCII takes a cheap path.
    static QString fold(const QString &text);

    // True when the needle is empty (or only blanks): every row matches.
    bool isEmpty() const;
    bool matches(const QString &text) const;
    bool matchesFolded(const QString &foldedText) const;
    // The whole folded name is the needle, or begins with it.
    bool isWholeFolded(const QString &foldedText) const;
    bool isStartOfFolded(const QString &foldedText) const;

private:
    QString m_needle; // folded and trimmed
};
