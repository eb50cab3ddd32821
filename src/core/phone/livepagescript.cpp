// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/phone/livepagescript.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace LivePageScript {

namespace {

QString tr(const char *text, const char *disambiguation = nullptr, int n = -1)
{
    return QCoreApplication::translate("LivePageScript", text, disambiguation, n);
}

// The page counts its own waiting ticks: it gets the form for one and the
// form for more, each with %1 where its count goes.
QString waiting(int n)
{
    return tr("%n ticks wait on this phone until home is in reach.", nullptr, n)
        .replace(QString::number(n), QStringLiteral("%1"));
}

} // namespace

QString script()
{
    QFile file(QStringLiteral(":/phone/livepage.js"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString source = QString::fromUtf8(file.readAll());

    const QJsonObject texts{
        {QStringLiteral("home"), tr("All ticks have reached home.")},
        {QStringLiteral("away"), tr("Home is out of reach; new ticks wait on this phone.")},
        {QStringLiteral("waitingOne"), waiting(1)},
        {QStringLiteral("waiting"), waiting(2)},
        {QStringLiteral("gone"), tr("This list is no longer on the computer. Ticks stay on this "
                                    "phone: use Copy result.")},
        {QStringLiteral("keep"), tr("Keep for the shop")},
        {QStringLiteral("keepNote"),
         tr("No signal in the shop? Keep this page on the phone before you go: it opens "
            "without the computer, with its ticks, and its Copy result comes home by Paste "
            "Shopping Result.")},
        {QStringLiteral("kept"), tr("Kept as \"%1\" in the phone's downloads: open it in the "
                                    "shop.")},
        {QStringLiteral("leave"), tr("Ticks have not reached home yet, and without the computer "
                                     "this page cannot come back.")},
    };
    // JSON is a script literal; with "<" escaped no text can end the block.
    QString literal = QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact));
    literal.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
    source.replace(QLatin1String("__LARDERBOX_TEXTS__"), literal);
    return source;
}

} // namespace LivePageScript
