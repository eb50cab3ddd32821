// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/phone/livepagescript.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace LivePageScript {

namespace {

// A namespace declares no tr(); this gives the file's texts their context.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(LivePageScript)
};

// The page counts its own waiting ticks: it gets the form for one and the
// form for more, each with %1 where its count goes.
QString waiting(int n)
{
    return Texts::tr("%n ticks wait on this phone until home is in reach.", nullptr, n)
        .replace(QString::number(n), QStringLiteral("%1"));
}

Timing &current()
{
    static Timing timing;
    return timing;
}

} // namespace

void setTiming(const Timing &timing)
{
    current() = timing;
}

Timing timing()
{
    return current();
}

QString script()
{
    QFile file(QStringLiteral(":/phone/livepage.js"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString source = QString::fromUtf8(file.readAll());

    const QJsonObject texts{
        {QStringLiteral("home"), Texts::tr("All ticks have reached home.")},
        {QStringLiteral("away"), Texts::tr("Home is out of reach; new ticks wait on this phone.")},
        {QStringLiteral("waitingOne"), waiting(1)},
        {QStringLiteral("waiting"), waiting(2)},
        {QStringLiteral("gone"),
         Texts::tr("This list is no longer on the computer. Ticks stay on this "
                   "phone: use Copy result.")},
        {QStringLiteral("keep"), Texts::tr("Keep for the shop")},
        {QStringLiteral("keepNote"),
         Texts::tr("No signal in the shop? Keep this page on the phone before you go: it opens "
                   "without the computer, with its ticks, and its Copy result comes home by Paste "
                   "Shopping Result.")},
        {QStringLiteral("kept"),
         Texts::tr("Kept as \"%1\" in the phone's downloads: open it in the "
                   "shop.")},
        {QStringLiteral("leave"),
         Texts::tr("Ticks have not reached home yet, and without the computer "
                   "this page cannot come back.")},
    };
    // JSON is a script literal; with "<" escaped no text can end the block.
    QString literal = QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact));
    literal.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
    source.replace(QLatin1String("__LARDERBOX_TEXTS__"), literal);
    const Timing &timing = current();
    const QJsonObject times{
        {QStringLiteral("pollMs"), qMax(1, timing.pollMs)},
        {QStringLiteral("retryMs"), qMax(1, timing.retryMs)},
        {QStringLiteral("requestMs"), qMax(1, timing.requestMs)},
    };
    source.replace(QLatin1String("__LARDERBOX_TIMING__"),
                   QString::fromUtf8(QJsonDocument(times).toJson(QJsonDocument::Compact)));
    return source;
}

} // namespace LivePageScript
