// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>

// QR codes, encoded by libqrencode and drawn as black modules on white with
// the quiet zone that readers need.
namespace QrCodeImage {

// What one code holds at most: version 40 with low error correction, in
// byte mode.
inline constexpr int MaxBytes = 2953;
// The white margin, in modules.
inline constexpr int QuietZone = 4;

// A code of the bytes, each module `moduleSize` pixels square. Low error
// correction lets the most text in; a short text (an address) gets medium,
// which reads better off a screen. A null image when the bytes do not fit.
QImage encode(const QByteArray &data, int moduleSize);

} // namespace QrCodeImage
