// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/shoppingpage.h"

#include "core/list/listpage.h"
#include "core/list/listtext.h"
#include "core/list/tasklines.h"
#include "core/text/randomid.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QLocale>

#include <kainjow/mustache.hpp>

#include <string>

namespace {

using Data = kainjow::mustache::data;

// The template library works on std::string, and toStdString() gives UTF-8, so names outside ASCII
// pass through unharmed.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Gives an empty string when the resource cannot be opened; no error is reported to the caller.
QString resource(const char *name)
{
    QFile file(QStringLiteral(":/shoppingpage/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The files of the page, read once: they are part of the program.
struct Sources
{
    QString html = resource("page.html");
    QString style = resource("page.css");
    QString script = resource("page.js");
};

const Sources &sources()
{
    // Filled on the first call and shared by every page after that; C++ makes the set-up of a
    // local static happen once, even with several threads.
    static const Sources loaded;
    return loaded;
}

// A CSP source for an inline block: the page runs only the style and script
// it was made with, so even markup that slipped into it could run nothing.
QString hashSource(const QString &block)
{
    // The browser hashes the UTF-8 bytes of the block and compares, so block must be exactly the
    // text that ends up between the tags. CSP wants the base64 form inside single quotes.
    return QStringLiteral("'sha256-") +
           QString::fromLatin1(
               QCryptographicHash::hash(block.toUtf8(), QCryptographicHash::Sha256).toBase64()) +
           u'\'';
}

} // namespace

// A page starts with a fresh id, which html() writes into the output. To render under an id used
// before, call setListId() first.
ShoppingPage::ShoppingPage()
    : m_listId(newListId())
{}

QString ShoppingPage::listId() const
{
    return m_listId;
}

void ShoppingPage::setListId(const QString &listId)
{
    m_listId = listId;
}

QString ShoppingPage::newListId()
{
    return RandomId::hex(128);
}

// Joined to the page's own script by html(), so it runs in the same inline block and is covered by
// the same hash.
void ShoppingPage::setExtraScript(const QString &script)
{
    m_extraScript = script;
}

void ShoppingPage::setConnectToOrigin(bool allowed)
{
    m_connectToOrigin = allowed;
}

// Item 3 gives "p3" as a plain line and "c3" as a coupon line; a second plain line of it gives
// "p3.2". The first occurrence carries no number, and readLineKey() relies on that.
QString ShoppingPage::lineKey(const ListEntry &entry, int occurrence)
{
    const QString key = (entry.coupon ? u'c' : u'p') + QString::number(entry.itemId);
    return occurrence > 1 ? key + u'.' + QString::number(occurrence) : key;
}

namespace {

// A whole number from 1 up, in digits only: toInt alone would take a sign or
// spaces, and "03" is not what lineKey makes.
int positive(QStringView digits)
{
    if (digits.isEmpty())
        return 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    bool ok = false;
    const int value = digits.toInt(&ok);
    // A number too large for int clears ok and gives 0. Writing the value back catches leading
    // zeros: "03" reads as 3, which prints as "3" and does not match.
    return ok && value >= 1 && QString::number(value) == digits ? value : 0;
}

} // namespace

// The reverse of lineKey(), refusing whatever that would not make. The outputs are written only
// after every check has passed, so a false result leaves them untouched. itemId and coupon must
// not be null; occurrence may be.
bool ShoppingPage::readLineKey(const QString &key, int *itemId, bool *coupon, int *occurrence)
{
    if (key.size() < 2 || (key.at(0) != u'p' && key.at(0) != u'c'))
        return false;
    QStringView rest = QStringView(key).mid(1);
    int nth = 1;
    const qsizetype dot = rest.indexOf(u'.');
    if (dot >= 0) {
        nth = positive(rest.mid(dot + 1));
        // "p3.1" is not made: the first line of an item is "p3".
        if (nth < 2)
            return false;
        rest = rest.left(dot);
    }
    const int id = positive(rest);
    if (id < 1)
        return false;
    *itemId = id;
    *coupon = key.at(0) == u'c';
    if (occurrence)
        *occurrence = nth;
    return true;
}

// Compares against stateName() so that the words are spelled in one place. A new TickState must
// join this list, or its name would be written but not read back. An unknown name leaves tick as
// it was.
bool ShoppingPage::readStateName(const QString &name, TickState *tick)
{
    for (const TickState state : {TickState::ToBuy, TickState::Bought, TickState::NotInShop}) {
        if (name == stateName(state)) {
            *tick = state;
            return true;
        }
    }
    return false;
}

QString ShoppingPage::stateName(TickState tick)
{
    switch (tick) {
    case TickState::Bought:
        return QStringLiteral("bought");
    case TickState::NotInShop:
        return QStringLiteral("missing");
    case TickState::ToBuy:
        break;
    }
    return QStringLiteral("open");
}

QString ShoppingPage::html(const GroupedList &list) const
{
    const Sources &files = sources();
    QString script = files.script;
    // The extra script must be added before the policy is built: the hash is taken over the joined
    // text, and the browser would refuse a block that differs from it.
    if (!m_extraScript.isEmpty())
        script += u'\n' + m_extraScript;

    // The date as the window's page shows it, in the window's language: the
    // same translated locale and pattern.
    const QLocale language(QCoreApplication::translate(
        "ListPage", "en_US", "the locale whose day and month names the page's date uses"));
    const QString date = language.toString(
        list.date, QCoreApplication::translate("ListPage", "ddd MMM d, yyyy",
                                               "the page's date, as a QLocale::toString pattern"));
    // With default-src 'none' whatever is not named here is blocked, so without the connect-src
    // part the script can make no requests at all.
    const QString policy =
        QStringLiteral("default-src 'none'; style-src ") + hashSource(files.style) +
        QStringLiteral("; script-src ") + hashSource(script) +
        (m_connectToOrigin ? QStringLiteral("; connect-src 'self'") : QString()) +
        QStringLiteral("; base-uri 'none'; form-action 'none'");

    Data texts;
    texts.set("left", utf8(tr("%1 left")));
    texts.set("done", utf8(tr("All done")));
    texts.set("copied", utf8(tr("The result is on the clipboard.")));
    texts.set("copyByHand", utf8(tr("Select the text below and copy it.")));
    texts.set("coupon", utf8(tr("coupon")));
    texts.set("notInShop", utf8(tr("not in the shop")));
    texts.set("missing", utf8(tr("Missing")));
    texts.set("copyResult", utf8(tr("Copy result")));
    texts.set("resultLabel", utf8(tr("The result as text")));
    texts.set("empty", utf8(tr("Nothing to buy.")));
    texts.set("storageFailed",
              utf8(tr("This browser keeps no ticks for this page (its storage is full or "
                      "refused): a tick lasts only until the page is reloaded or closed.")));

    Data aisles{Data::type::list};
    // A list file may hold an item twice: each line has a key of its own.
    QHash<QString, int> seen;
    for (const AisleGroup &group : list.groups) {
        Data lines{Data::type::list};
        for (const ListEntry &entry : group.lines) {
            // Skipped before the key is made, so a line that is not shown uses up no occurrence
            // number.
            if (entry.quantity <= 0)
                continue;
            Data line;
            // The plain key without a number does the counting. A missing entry in seen starts at
            // 0, so the first line of item 3 gets 1 and the key "p3", the next gets 2 and "p3.2".
            // The count runs across all aisles, as seen stands outside both loops.
            line.set("key", utf8(lineKey(entry, ++seen[lineKey(entry)])));
            line.set("state", utf8(stateName(entry.tick)));
            line.set("markdown", utf8(TaskLines::text(entry)));
            line.set("name", utf8(entry.name));
            line.set("quantity", std::to_string(entry.quantity));
            line.set("coupon", entry.coupon);
            lines.push_back(line);
        }
        // An aisle whose lines were all skipped gets no heading.
        if (lines.is_empty_list())
            continue;
        // The aisle's name goes out twice: as it stands for display, and escaped for the Markdown
        // heading. The unassigned heading is the program's own wording and needs no escaping.
        const QString name = group.isUnassigned() ? ListPage::unassignedHeading() : group.aisleName;
        const QString heading =
            group.isUnassigned() ? name : ListText::escapeMarkdown(group.aisleName, true);
        Data aisle;
        aisle.set("name", utf8(name));
        aisle.set("markdown", utf8(QStringLiteral("## ") + heading));
        aisle.set("lines", lines);
        aisles.push_back(aisle);
    }

    Data page;
    page.set("language", utf8(QLocale().bcp47Name()));
    page.set("policy", utf8(policy));
    page.set("title", utf8(ListPage::heading(list.storeName, list.date)));
    page.set("store", utf8(list.storeName.isEmpty() ? tr("Grocery list") : list.storeName));
    page.set("date", utf8(date));
    page.set("listId", utf8(m_listId));
    page.set("missingSuffix", utf8(TaskLines::missingSuffix()));
    // The same heading as the title, but with the store name escaped, since this one is Markdown
    // text.
    page.set("markdownHeading",
             utf8(QStringLiteral("# ") +
                  ListPage::heading(ListText::escapeMarkdown(list.storeName), list.date)));
    page.set("texts", texts);
    page.set("aisles", aisles);
    // Style and script must be the same strings that were hashed for the policy, and the template
    // has to put them out unescaped with nothing added inside the tags, or the browser drops them.
    page.set("style", utf8(files.style));
    page.set("script", utf8(script));

    kainjow::mustache::mustache tmpl(utf8(files.html));
    return QString::fromStdString(tmpl.render(page));
}
