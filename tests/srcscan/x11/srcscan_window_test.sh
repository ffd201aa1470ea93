#!/usr/bin/env bash
# srcscan on a real X server: its window opens with its caption and size, and
# a picture of it is taken. Runs under scripts/with-xvfb.sh.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"

pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT
"$CABRIVO_PROGRAM_FOLDER/srcscan" &
pid=$!
window=$(wait_for_window "Std.ini Generator") || fail "the srcscan window did not appear"
size=$(window_size "$window")
[ "$size" = "480x240" ] || fail "the window is $size, not 480x240"
settle 0.5
shot=$(window_shot "$window" srcscan) || fail "no picture of the srcscan window"
[ -s "$shot" ] || fail "the picture $shot is empty"
kill "$pid"; wait "$pid" 2>/dev/null; pid=""
echo "srcscan window: ok ($shot)"
