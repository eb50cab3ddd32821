#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on a virtual X screen, adds a line by typing as a
# user does, and sends a signal well within the half second a change may wait
# for its write: the program must close as Quit does, with the line kept and
# the lock released.
# Usage: quit_signal_check.sh <program> <signal>...
set -euo pipefail

program=$1
shift

for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (script/bootstrap xvfb xauth xdotool installs it)"
        exit 77
    fi
done

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
data=$XDG_DATA_HOME/Quorvane/Larderbox
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
unset QT_QPA_PLATFORM
# On X the session bus library keeps a buffer to the end, which is no leak of ours.
suppressions=$home/lsan.supp
echo "leak:libdbus-1.so" >"$suppressions"
export LSAN_OPTIONS=suppressions=$suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}

run_once() {
    local signal=$1
    rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
    local status=0
    xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp" bash -euo pipefail -c '
        program=$1 signal=$2
        "$program" -platform xcb &
        pid=$!
        window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Larderbox$" | head -n 1)
        xdotool windowfocus --sync "$window"
        # The tree is whole by now: a new data folder gets its catalogue
        # before the window first shows.
        xdotool type --delay 10 "apples"
        xdotool key Return
        # The key has reached the X server, not yet surely the program, and
        # nothing outside shows its line until the write this check must come
        # before: a moment for the program to take it.
        sleep 0.1
        kill -s "$signal" "$pid"
        status=0
        wait "$pid" || status=$?
        echo "exit status $status"
        exit "$status"
    ' check "$program" "$signal" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL ($signal): the program ended with status $status, not as Quit ends it"
        return 1
    fi
    local kept=$data/Current\ list.txt
    if [ ! -f "$kept" ] || ! grep -qx "Apples" "$kept"; then
        echo "FAIL ($signal): the kept list does not hold the line just added:"
        cat "$kept" 2>/dev/null || echo "(no kept list)"
        return 1
    fi
    if [ -e "$data/Larderbox.lock" ]; then
        echo "FAIL ($signal): the lock file is still there"
        return 1
    fi
    echo "PASS ($signal)"
}

for signal in "$@"; do
    run_once "$signal"
done
