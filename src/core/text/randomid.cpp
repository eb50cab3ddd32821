// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/randomid.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

namespace RandomId {

QString hex(int bits)
{
    Q_ASSERT(bits > 0 && bits % 32 == 0);
    QList<quint32> words(bits / 32);
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char *>(words.constData()),
                           words.size() * qsizetype(sizeof(quint32)));
    return QString::fromLatin1(bytes.toHex());
}

} // namespace RandomId
