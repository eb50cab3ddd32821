// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/tasklines.h"

#include "core/list/listtext.h"
#include "core/text/itemname.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringView>

namespace TaskLines {

namespace {

// The marks, in English as the result may carry them, and translated.
const char *const CouponMark = QT_TRANSLATE_NOOP("ListText", " (coupon)");
const char *const MissingMark = QT_TRANSLATE_NOOP("TaskLines", "(not in the shop)");

bool isAsciiPunctuation(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x21 && u <= 0x2f) || (u >= 0x3a && u <= 0x40) || (u >= 0x5b && u <= 0x60) ||
           (u >= 0x7b && u <= 0x7e);
}

// Undoes the backslash escapes that the Markdown of a name holds.
QString unescaped(QStringView text)
{
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size() && isAsciiPunctuation(text.at(i + 1)))
            ++i;
        name += text.at(i);
    }
    return name;
}

// Cuts a mark off the end of text, in the words of this program's language
// or in English, since a result may come from a page made before a change of
// language. Marks are matched ignoring case.
bool chopMark(QStringView *text, const char *mark, const char *context)
{
    const QString english = QString::fromUtf8(mark).trimmed();
    const QString translated = QCoreApplication::translate(context, mark).trimmed();
    for (const QString &word : {translated, english}) {
        if (!word.isEmpty() && text->endsWith(word, Qt::CaseInsensitive)) {
            *text = text->chopped(word.size()).trimmed();
            return true;
        }
    }
    return false;
}

// Cuts " ×3" (or " x3", " x 3") off the end; 0 when there is none.
int chopQuantity(QStringView *text)
{
    qsizetype end = text->size();
    qsizetype digits = end;
    while (digits > 0 && text->at(digits - 1).isDigit() && text->at(digits - 1).unicode() < 0x80)
        --digits;
    if (digits == end || end - digits > 9)
        return 0;
    qsizetype sign = digits;
    if (sign > 0 && text->at(sign - 1) == u' ')
        --sign;
    if (sign == 0)
        return 0;
    const QChar times = text->at(sign - 1);
    if (times != u'\u00d7' && times != u'x' && times != u'X')
        return 0;
    // The sign stands apart from the name: "Box x2" is a quantity, "Box2" not.
    if (sign < 2 || !text->at(sign - 2).isSpace())
        return 0;
    const int quantity = text->mid(digits).toInt();
    *text = text->left(sign - 1).trimmed();
    return quantity;
}

// Blanks and invisible marks off both ends, as a name is matched.
QStringView stripped(QStringView text)
{
    return ItemName::trimmed(text);
}

} // namespace

QString text(const ListEntry &entry)
{
    QString text = ListText::escapeMarkdown(entry.name) + QStringLiteral(" \u00d7") +
                   QString::number(entry.quantity);
    if (entry.coupon)
        text += QCoreApplication::translate("ListText", CouponMark);
    return text;
}

QString line(const ListEntry &entry)
{
    QString line = QStringLiteral("- [") + box(entry.tick) + QStringLiteral("] ") + text(entry);
    if (entry.tick == TickState::NotInShop)
        line += u' ' + missingSuffix();
    return line;
}

QString missingSuffix()
{
    return QCoreApplication::translate("TaskLines", MissingMark);
}

QChar box(TickState tick)
{
    switch (tick) {
    case TickState::Bought:
        return u'x';
    case TickState::NotInShop:
        return u'-';
    case TickState::ToBuy:
        break;
    }
    return u' ';
}

bool readHeading(const QString &text, Heading *heading)
{
    // The words and the date's form of ListPage::heading(), translated and in
    // English, as the page may have been made before a change of language.
    const char *const forWord = "Grocery list for ";
    const char *const onWord = " on ";
    const char *const localeName = "en_US";
    const char *const localeNote = "the locale whose day and month names the page's date uses";
    const char *const pattern = "ddd MMM d, yyyy";
    const char *const patternNote = "the page's date, as a QLocale::toString pattern";
    struct Words
    {
        QString forWord, onWord;
        QLocale locale;
        QString pattern;
    };
    const Words languages[] = {
        {QCoreApplication::translate("ListPage", forWord),
         QCoreApplication::translate("ListPage", onWord),
         QLocale(QCoreApplication::translate("ListPage", localeName, localeNote)),
         QCoreApplication::translate("ListPage", pattern, patternNote)},
        {QLatin1String(forWord), QLatin1String(onWord), QLocale(QLatin1String(localeName)),
         QLatin1String(pattern)},
    };
    for (QStringView source : QStringView(text).split(u'\n')) {
        const QStringView line = stripped(source);
        if (!line.startsWith(u"# "))
            continue;
        const QStringView words = stripped(line.mid(2));
        for (const Words &language : languages) {
            if (!words.startsWith(language.forWord))
                continue;
            const QStringView rest = words.mid(language.forWord.size());
            const qsizetype on = rest.lastIndexOf(language.onWord);
            if (on < 0)
                continue;
            heading->store = unescaped(rest.left(on)).trimmed();
            heading->date = rest.mid(on + language.onWord.size()).trimmed().toString();
            heading->day = language.locale.toDate(heading->date, language.pattern);
            return true;
        }
        return false;
    }
    return false;
}

QList<TaskLine> parse(const QString &text)
{
    QList<TaskLine> lines;
    int lineNumber = 0;
    for (QStringView source : QStringView(text).split(u'\n')) {
        ++lineNumber;
        if (source.endsWith(u'\r'))
            source.chop(1);
        QStringView rest = stripped(source);
        // A bullet, or none: some messengers drop it, others make it a dot.
        if (rest.size() > 1 && QStringView(u"-*+\u2022").contains(rest.at(0)) &&
            rest.at(1).isSpace())
            rest = stripped(rest.mid(2));
        if (rest.size() < 4 || rest.at(0) != u'[' || rest.at(2) != u']' || !rest.at(3).isSpace())
            continue;
        TaskLine line;
        switch (rest.at(1).unicode()) {
        case u' ':
            line.tick = TickState::ToBuy;
            break;
        case u'x':
        case u'X':
            line.tick = TickState::Bought;
            break;
        case u'-':
        case u'~':
            line.tick = TickState::NotInShop;
            break;
        default:
            continue;
        }
        rest = stripped(rest.mid(4));
        if (chopMark(&rest, MissingMark, "TaskLines"))
            line.tick = TickState::NotInShop;
        line.coupon = chopMark(&rest, CouponMark, "ListText");
        line.quantity = chopQuantity(&rest);
        line.name = stripped(unescaped(rest)).toString();
        if (line.name.isEmpty())
            continue;
        line.lineNumber = lineNumber;
        line.source = stripped(source).toString();
        lines.append(line);
    }
    return lines;
}

} // namespace TaskLines
