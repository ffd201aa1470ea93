#!/usr/bin/env bash
# A later start hands its line to the running viewer before it goes near a
# display: pointed at a display that counts the clients that try it, or with
# no display at all, it still forwards and ends with 0, and the viewer shows
# the game. A picture run, which does open the display, is the proof that the
# counting display is seen.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
emulator_free_copy "$work"
program="$work/cabrivo"
use_runtime_folder "$work/run"
knocks() { grep -c '^connection$' "$work/fake.out"; }

"$CABRIVO_BUILD_DIR/tests/fake_display" >"$work/fake.out" &
wait_for '[ -s "$work/fake.out" ]' 50 || fail "the counting display did not start"
fake=":$(head -n 1 "$work/fake.out")"

"$program" sf2 -debug 2>"$work/viewer.log" &
viewer=$!
wait_for 'grep -qx "Cabrivo ready: sf2" "$work/viewer.log"' 300 || fail "no viewer for sf2"

# pacman, tempest and mk: a counting display, none at all, and a -setfocus
# line (the viewer, not the start, deals with the front end's window).
DISPLAY=$fake "$program" pacman; code=$?
[ $code -eq 0 ] || fail "the start on the counting display ended with $code"
wait_for 'grep -qx "Cabrivo ready: pacman" "$work/viewer.log"' 100 || fail "the viewer did not show pacman"
env -u DISPLAY -u WAYLAND_DISPLAY "$program" tempest; code=$?
[ $code -eq 0 ] || fail "the start without a display ended with $code"
wait_for 'grep -qx "Cabrivo ready: tempest" "$work/viewer.log"' 100 || fail "the viewer did not show tempest"
DISPLAY=$fake "$program" mk -setfocus 12345; code=$?
[ $code -eq 0 ] || fail "the -setfocus start ended with $code"
wait_for 'grep -qx "Cabrivo ready: mk" "$work/viewer.log"' 100 || fail "the viewer did not show mk"
[ "$(knocks)" -eq 0 ] || fail "a forwarding start connected to the display $(knocks) times"

# The proof: a picture run asks for a display (and falls back to none); only
# its knock counts here, not how it ends.
DISPLAY=$fake "$program" sf2 -justprint "$work/sf2.png" >/dev/null 2>&1
wait_for '[ "$(knocks)" -ge 1 ]' 50 || fail "the counting display saw no client at all"

"$program" -quit
wait_for "! kill -0 $viewer 2>/dev/null" 150 || fail "-quit did not end the viewer"
echo "forwarding without a display: ok"
