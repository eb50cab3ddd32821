// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/phone/qrcodeimage.h"

#include <memory>

#include <qrencode.h>

namespace QrCodeImage {

QImage encode(const QByteArray &data, int moduleSize)
{
    if (data.isEmpty() || data.size() > MaxBytes || moduleSize < 1)
        return {};
    const QRecLevel level = data.size() <= 200 ? QR_ECLEVEL_M : QR_ECLEVEL_L;
    // Byte mode as it stands: the text is UTF-8, and nothing is read as
    // Kanji or cut at a NUL.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(data.size()),
                          reinterpret_cast<const unsigned char *>(data.constData()), 0, level),
        &QRcode_free);
    if (!code)
        return {};

    const int width = code->width;
    const int side = (width + 2 * QuietZone) * moduleSize;
    QImage image(side, side, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            // The lowest bit of each module says whether it is dark.
            if (!(code->data[y * width + x] & 1))
                continue;
            for (int dy = 0; dy < moduleSize; ++dy) {
                for (int dx = 0; dx < moduleSize; ++dx)
                    image.setPixel((x + QuietZone) * moduleSize + dx,
                                   (y + QuietZone) * moduleSize + dy, 1);
            }
        }
    }
    return image;
}

} // namespace QrCodeImage
