// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/phone/livelist.h"

#include "core/text/randomid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

bool isKnownState(const QString &state)
{
    return state == QLatin1String("open") || state == QLatin1String("bought") ||
           state == QLatin1String("missing");
}

// The shape of a tick's id and of a list's.
bool isTickId(const QString &id)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_-]{8,64}$"));
    return shape.match(id).hasMatch();
}

} // namespace

LiveList::LiveList(Sources sources)
    : m_sources(std::move(sources))
{
    newList();
}

QString LiveList::listId() const
{
    return m_listId;
}

void LiveList::newList()
{
    m_listId = RandomId::hex(128);
    m_seen.clear();
    m_seenOrder.clear();
    m_unkept.clear();
}

bool LiveList::setListId(const QString &listId)
{
    if (!isTickId(listId))
        return false;
    m_listId = listId;
    m_seen.clear();
    m_seenOrder.clear();
    m_unkept.clear();
    return true;
}

void LiveList::remember(const QString &id)
{
    m_seen.insert(id);
    m_seenOrder.enqueue(id);
    while (m_seenOrder.size() > MaxRememberedIds) {
        const QString oldest = m_seenOrder.dequeue();
        m_seen.remove(oldest);
        m_unkept.remove(oldest);
    }
}

QByteArray LiveList::page()
{
    return m_sources.page ? m_sources.page() : QByteArray();
}

QByteArray LiveList::state()
{
    QJsonObject lines;
    if (m_sources.states) {
        const States states = m_sources.states();
        for (auto it = states.cbegin(); it != states.cend(); ++it)
            lines.insert(it.key(), it.value());
    }
    return QJsonDocument(
               QJsonObject{{QStringLiteral("list"), m_listId}, {QStringLiteral("lines"), lines}})
        .toJson(QJsonDocument::Compact);
}

QByteArray LiveList::postTicks(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const QJsonObject object = document.object();
    const QJsonValue ticksValue = object.value(QLatin1String("ticks"));
    if (!object.value(QLatin1String("list")).isString() || !ticksValue.isArray())
        return {};
    const QJsonArray ticks = ticksValue.toArray();
    if (ticks.size() > MaxTicksPerPost)
        return {};
    const bool thisList = object.value(QLatin1String("list")).toString() == m_listId;

    QJsonArray accepted;
    QStringList unkept; // ids of this post applied but not yet kept
    QList<Tick> toApply;
    for (const QJsonValue &value : ticks) {
        const QJsonObject tick = value.toObject();
        const QString id = tick.value(QLatin1String("id")).toString();
        const QString line = tick.value(QLatin1String("line")).toString();
        const QString state = tick.value(QLatin1String("state")).toString();
        if (!isTickId(id) || line.isEmpty() || line.size() > 64 || !isKnownState(state))
            continue;
        if (!thisList || (m_seen.contains(id) && !m_unkept.contains(id))) {
            accepted.append(id);
            continue;
        }
        if (unkept.contains(id))
            continue;
        unkept.append(id);
        // Applied once only, also when the keep below fails: the phone's
        // resend must not undo what the user did in between.
        if (m_seen.contains(id))
            continue;
        remember(id);
        m_unkept.insert(id);
        toApply.append(Tick{line, state});
    }
    if (!toApply.isEmpty()) {
        // One change of the list for the whole post, so a phone that comes
        // back from a shop without signal costs one step and one redraw.
        if (m_sources.apply)
            m_applied += m_sources.apply(toApply);
    }
    // Told only once the change is safe: a tick the phone has dropped must
    // not be lost to a crash. A resend of ticks whose keep failed tries it
    // again.
    if (!unkept.isEmpty() && (!m_sources.keep || m_sources.keep())) {
        // The keep holds the whole list, so every tick applied is kept now.
        m_unkept.clear();
        for (const QString &id : std::as_const(unkept))
            accepted.append(id);
    }
    QJsonObject reply{{QStringLiteral("accepted"), accepted}, {QStringLiteral("gone"), !thisList}};
    if (thisList) {
        const QJsonObject current = QJsonDocument::fromJson(state()).object();
        reply.insert(QStringLiteral("lines"), current.value(QLatin1String("lines")));
    }
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}
