#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a temporary prefix and checks that a desktop would
# find the program, its launcher, its icons and its AppStream data there.
# Usage: install_check.sh <cmake> <build-dir> <bindir> <datadir> [config]
set -euo pipefail

cmake=$1 build=$2 bindir=$3 datadir=$4 config=${5:-}
id=org.quorvane.Larderbox

case "$bindir$datadir" in
/*)
    echo "SKIP: absolute install directories ($bindir, $datadir) do not follow --prefix"
    exit 77
    ;;
esac

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (script/bootstrap desktop-file-utils appstream installs it)"
        exit 77
    fi
done

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

args=(--install "$build" --prefix "$prefix")
[ -n "$config" ] && args+=(--config "$config")
# A DESTDIR left in the environment would send the files elsewhere.
env -u DESTDIR "$cmake" "${args[@]}" >/dev/null

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

exe=$bindir/larderbox
desktop=$datadir/applications/$id.desktop
metainfo=$datadir/metainfo/$id.metainfo.xml
icons=$datadir/icons/hicolor
expected=(
    "$exe"
    "$desktop"
    "$metainfo"
    "$icons/48x48/apps/$id.png"
    "$icons/256x256/apps/$id.png"
    "$icons/scalable/apps/$id.svg"
    "$datadir/man/man1/larderbox.1.gz"
    "$datadir/larderbox/translations/larderbox_de.qm"
    "$datadir/larderbox/translations/larderbox_en.qm"
    "$datadir/doc/larderbox/copyright"
    "$datadir/doc/larderbox/changelog.gz"
)

# Exactly these files: the static library, the tests and anything else in
# the build tree have no place on a user's system.
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
    fail "installed files differ from the expected set"
    diff <(echo "$wanted") <(echo "$actual") | sed -n 's/^[<>]/  &/p' || true
fi

[ -f "$prefix/$exe" ] && [ -x "$prefix/$exe" ] || fail "$exe is not an executable file"

# A PNG stores its width and height as big-endian 32-bit numbers at bytes 16-23.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
for size in 48x48 256x256; do
    png=$prefix/$icons/$size/apps/$id.png
    [ -f "$png" ] || continue
    [ "$(head -c8 "$png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
    [ "$(png_size "$png")" = "$size" ] || fail "$png is $(png_size "$png"), not $size"
done
svg=$prefix/$icons/scalable/apps/$id.svg
[ ! -f "$svg" ] || grep -q '<svg' "$svg" || fail "$svg is not an SVG image"

if [ -f "$prefix/$desktop" ]; then
    # The launcher must name what was installed, or the menu shows a broken entry.
    grep -qx "Exec=larderbox" "$prefix/$desktop" || fail "$desktop does not run larderbox"
    grep -qx "Icon=$id" "$prefix/$desktop" || fail "$desktop does not use the $id icon"
    desktop-file-validate "$prefix/$desktop" || fail "desktop-file-validate rejects $desktop"
fi

if [ -f "$prefix/$metainfo" ]; then
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/$metainfo" ||
        fail "$metainfo does not point at $id.desktop"
    # Errors and warnings fail; infos (the developer tag is newer than this
    # appstream) do not.
    appstreamcli validate --no-net "$prefix/$metainfo" || fail "appstreamcli rejects $metainfo"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "Installed ${#expected[@]} files into a temporary prefix; all checks passed"
