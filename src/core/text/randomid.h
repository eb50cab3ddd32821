// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Ids and secrets that nobody may guess: `bits` bits (a multiple of 32) from
// the system's generator, as lower-case hex, bits / 4 characters long.
namespace RandomId {

QString hex(int bits);
// The same bits as raw bytes, for a secret that is spelled otherwise.
QByteArray bytes(int bits);

} // namespace RandomId
