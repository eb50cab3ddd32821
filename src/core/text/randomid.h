// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Ids and secrets that nobody may guess: `bits` bits (a multiple of 32) from
// the system's generator, as lower-case hex, bits / 4 characters long.
namespace RandomId {

QString hex(int bits);

} // namespace RandomId
