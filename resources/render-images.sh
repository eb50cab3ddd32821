#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders Larderbox's raster images from the SVG drawings beside this script.
# Run it by hand after changing cart.svg or cart-large.svg and commit the
# results; the build only uses the rendered files.
#
# Needs these Debian packages:
#   librsvg2-bin  (rsvg-convert)
#   imagemagick   (convert, identify)
#   python3       (writes the .ico: ImageMagick 6 only writes 32-bit icons)
#
# Writes:
#   cart.ico                                   one 48x48 image, 24-bit colour
#   cart-large.png                             1280x1024 RGBA, the About picture
#   icons/48x48/org.quorvane.Larderbox.png     hicolor theme icons
#   icons/256x256/org.quorvane.Larderbox.png
#   icons/scalable/org.quorvane.Larderbox.svg
set -eu

cd "$(dirname "$0")"

for tool in rsvg-convert convert identify python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "render-images.sh: '$tool' not found (needs librsvg2-bin, imagemagick, python3)" >&2
        exit 1
    fi
done

app_id=org.quorvane.Larderbox
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# PNGs straight from rsvg-convert are 8-bit RGBA (colour type 6) and carry
# no time stamps, so re-rendering an unchanged drawing gives identical files.
mkdir -p icons/48x48 icons/256x256 icons/scalable
rsvg-convert --width 48 --height 48 cart.svg -o "icons/48x48/$app_id.png"
rsvg-convert --width 256 --height 256 cart.svg -o "icons/256x256/$app_id.png"
cp cart.svg "icons/scalable/$app_id.svg"

rsvg-convert --width 1280 --height 1024 cart-large.svg -o cart-large.png

# cart.ico: a classic 24-bit icon, which has no alpha channel, only a 1-bit
# transparency mask. Qt's ico reader ignores that mask for 24-bit images and
# would show every masked pixel as black, so the cart is drawn on an opaque
# tile and the mask stays clear: Qt and Windows then show the same picture.
rsvg-convert --width 44 --height 44 cart.svg -o "$work/cart44.png"
convert -size 48x48 gradient:'#ffffff-#d6e3f0' \
    -fill none -stroke '#7d93ab' -strokewidth 1 -draw 'rectangle 0,0 47,47' \
    "$work/cart44.png" -gravity center -composite \
    -depth 8 "RGBA:$work/cart48.rgba"
python3 - "$work/cart48.rgba" cart.ico <<'PYTHON'
import struct
import sys

SIZE = 48

src, dst = sys.argv[1], sys.argv[2]
with open(src, "rb") as f:
    rgba = f.read()
if len(rgba) != SIZE * SIZE * 4:
    sys.exit("unexpected raw image size %d" % len(rgba))

xor_stride = (SIZE * 3 + 3) // 4 * 4
and_stride = ((SIZE + 7) // 8 + 3) // 4 * 4
xor_rows = []
and_rows = []
# DIB rows are stored bottom-up.
for y in range(SIZE - 1, -1, -1):
    xor_row = bytearray(xor_stride)
    and_row = bytearray(and_stride)
    for x in range(SIZE):
        i = (y * SIZE + x) * 4
        r, g, b, a = rgba[i:i + 4]
        if a < 128:
            # Masked pixels must be black in the colour bitmap, or Windows
            # inverts the background under them.
            and_row[x // 8] |= 0x80 >> (x % 8)
        else:
            xor_row[x * 3:x * 3 + 3] = bytes((b, g, r))
    xor_rows.append(bytes(xor_row))
    and_rows.append(bytes(and_row))

pixels = b"".join(xor_rows) + b"".join(and_rows)
# BITMAPINFOHEADER: the height counts the colour bitmap and the mask.
dib = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 24, 0, len(pixels), 0, 0, 0, 0)
image = dib + pixels
header = struct.pack("<HHH", 0, 1, 1)
entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 24, len(image), 6 + 16)
with open(dst, "wb") as out:
    out.write(header + entry + image)
PYTHON

identify cart.ico cart-large.png "icons/48x48/$app_id.png" "icons/256x256/$app_id.png"
