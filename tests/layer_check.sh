#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Refuses a Qt include in a layer that does not link its module. The linker
# catches a widget the core uses, but not a header-only type of Qt Gui or
# Qt Widgets (<QtGui/QColor>, <QPointF>-like headers found through Qt's
# common include root), so the core's include lines are checked here.
# Usage: layer_check.sh <qt include root> <folder> <allowed module>... [-- <excluded subfolder>...]
set -euo pipefail
qt=$1 folder=$2
shift 2
allowed=() excluded=()
while [ $# -gt 0 ]; do
    [ "$1" = -- ] && { shift; excluded=("$@"); break; }
    allowed+=("$1"); shift
done

is_allowed() { local m; for m in "${allowed[@]}"; do [ "$m" = "$1" ] && return 0; done; return 1; }

problems=0
while IFS= read -r -d '' file; do
    rel=${file#"$folder"/}
    skip=
    for e in "${excluded[@]+"${excluded[@]}"}"; do [[ $rel == "$e"/* ]] && skip=1; done
    [ -n "$skip" ] && continue
    while IFS=: read -r line header; do
        module=
        if [[ $header == Qt*/* ]]; then
            module=${header%%/*}
        else
            # A bare <QFoo>: the module whose folder holds it.
            for dir in "$qt"/Qt*/; do
                if [ -f "$dir$header" ]; then module=$(basename "$dir"); break; fi
            done
        fi
        [ -z "$module" ] && continue
        if ! is_allowed "$module"; then
            echo "$rel:$line: <$header> is in $module, which this layer does not link"
            problems=$((problems + 1))
        fi
    done < <(grep -noE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q[A-Za-z0-9_/.]*>' "$file" \
                 | sed -E 's/^([0-9]+):.*<(.*)>/\1:\2/')
done < <(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if [ "$problems" -gt 0 ]; then
    echo "$problems include(s) reach past the layer"
    exit 1
fi
echo "every Qt include of $folder is in ${allowed[*]}"
