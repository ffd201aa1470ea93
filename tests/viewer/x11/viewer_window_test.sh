#!/usr/bin/env bash
# The viewer on a real X server: one borderless window titled "CB Layout",
# placed by -position, ending on Escape. Runs under scripts/with-xvfb.sh (1024x768).
set -u
program="$CABRIVO_PROGRAM_FOLDER/cabrivo"
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/../../support/x11_viewer.sh"

# Prints "x y width height" of the window.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print x, y, w, h}'
}

# has_geometry <x y width height>: whether the window is placed so.
has_geometry() { [ "$(geometry)" = "$1" ]; }

start_viewer sf2 -position 0,0,640,480
# The window is placed by the load step and the fill 50 ms later.
poll_until has_geometry "0 0 640 480" || fail "-position 0,0,640,480 gave $(geometry)"
[ "$(xdotool search --onlyvisible --name '^CB Layout$' | wc -l)" -eq 1 ] || fail "more than one viewer window"
# Qt asks window managers for no decorations through the Motif hints.
hints=$(xprop -id "$window" _MOTIF_WM_HINTS)
echo "$hints" | grep -Eq '= 0x[0-9a-f]*[2367abef], 0x[0-9a-f]+, 0x0' || fail "the window asks for a frame: $hints"
end_with_key

start_viewer sf2 -position 100,50
poll_until has_geometry "100 50 1024 768" || fail "-position 100,50 gave $(geometry)"
end_with_key

echo "viewer window: ok"
