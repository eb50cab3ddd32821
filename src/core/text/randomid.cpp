// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/randomid.h"

#include <QList>
#include <QRandomGenerator>

namespace RandomId {

// Draws whole 32-bit words from the system's generator and returns them raw or as hex: 128 bits
// are 4 words, 16 bytes, 32 hex digits.
QByteArray bytes(int bits)
{
    Q_ASSERT(bits > 0 && bits % 32 == 0);
    QList<quint32> words(bits / 32);
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    // QByteArray copies the bytes here, so the result outlives words.
    return QByteArray(reinterpret_cast<const char *>(words.constData()),
                      words.size() * qsizetype(sizeof(quint32)));
}

QString hex(int bits)
{
    return QString::fromLatin1(bytes(bits).toHex());
}

} // namespace RandomId
