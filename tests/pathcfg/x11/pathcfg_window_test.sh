#!/usr/bin/env bash
# pathcfg on a real X server: its window opens with its caption and fixed
# size, on the path files of the folder it is run from, and a picture of it is
# taken with an entry chosen. Runs under scripts/with-xvfb.sh.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp "$CABRIVO_PROGRAM_FOLDER/plugins/pathcfg" "$work/"
printf '\r\n\r\n/home/arcade/mame/ctrlr\r\n/home/arcade/artwork/cpo\r\n/home/arcade/artwork/cards\r\n' \
  > "$work/MAMEoptions.cfg"
printf '\r\n\r\n/home/arcade/nebula/ctrlr\r\n/home/arcade/nebula/cpo\r\n/home/arcade/nebula/cards\r\n' \
  > "$work/Nebulaoptions.cfg"

"$work/pathcfg" &
pid=$!
window=$(wait_for_window "Path Configuration Utility for Emus Without a Plugin") \
  || fail "the pathcfg window did not appear"
size=$(window_size "$window")
[ "$size" = "596x319" ] || fail "the window is $size, not 596x319"

# Choose the first entry, MAME, so the frame shows its paths.
xdotool mousemove --window "$window" 60 32 click 1
settle 0.5
shot=$(window_shot "$window" pathcfg) || fail "no picture of the pathcfg window"
[ -s "$shot" ] || fail "the picture $shot is empty"
kill "$pid"; wait "$pid" 2>/dev/null; pid=""
echo "pathcfg window: ok ($shot)"
