#!/usr/bin/env bash
# One viewer for a front end, with the real program under Xvfb: a second start
# hands its game to the running viewer and ends, "-quit" ends both, a listening
# viewer takes lines from clo.txt ("-next" turns one screen), and a socket left
# by a killed viewer does not stop the next start from serving.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
emulator_free_copy "$work"
program="$work/cabrivo"
use_runtime_folder "$work/run"
socket="$XDG_RUNTIME_DIR/cabrivo-CBServer"

viewer_count() { xdotool search --onlyvisible --name '^CB Layout$' 2>/dev/null | wc -l; }
# Samples the number of visible viewers until the file $1 is removed.
count_viewers() {
  while [ -e "$1" ]; do viewer_count >>"$work/counts"; sleep 0.05; done
}
# Hang guards: a sanitized build on a loaded machine ends a viewer in seconds, not at once.
ends_within() {  # pid, tenths
  wait_for "! kill -0 $1 2>/dev/null" "$2"
}

# A viewer, a second start with another game, a third with -quit.
"$program" sf2 -debug 2>"$work/first.log" &
first=$!
wait_for '[ "$(viewer_count)" -ge 1 ]' 300 || fail "no viewer for sf2"
wait_for 'grep -qx "Cabrivo ready: sf2" "$work/first.log"' 100 || fail "the first fill did not end"
[ "$(stat -c %a "$socket")" = 600 ] || fail "the socket is open to others: $(stat -c %a "$socket")"
[ "$(stat -c %a "$XDG_RUNTIME_DIR")" = 700 ] || fail "the runtime folder is open to others"
touch "$work/sampling"
count_viewers "$work/sampling" &
sampler=$!
start=$(date +%s%N)
"$program" pacman; code=$?
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ $code -eq 0 ] || fail "the second start ended with $code"
# The acknowledgement never waits longer than 1000 ms; the rest is the start
# itself, many times slower in a sanitized build on a busy machine, so this is
# a guard against a start that hangs, not a timing.
[ $elapsed -lt 20000 ] || fail "the second start took $elapsed ms"
wait_for 'grep -qx "Cabrivo ready: pacman" "$work/first.log"' 100 || fail "the viewer did not fill pacman"
"$program" -quit; code=$?
[ $code -eq 0 ] || fail "-quit ended with $code"
ends_within $first 150 || fail "-quit did not end the viewer"
wait $first; code=$?
[ $code -eq 0 ] || fail "the viewer ended with $code on -quit"
rm "$work/sampling"
wait $sampler
[ "$(sort -n "$work/counts" | tail -n 1)" = 1 ] || fail "more than one viewer: $(sort -n "$work/counts" | uniq -c)"
[ ! -e "$socket" ] || fail "the socket outlived the viewer"
echo "second start and -quit: ok"

# Listen mode: clo.txt is polled; the same line twice does nothing; -next
# turns one screen and leaves the previous line in the file.
rm -f "$work/clo.txt"
"$program" sf2 -listen 300 -debug 2>"$work/listen.log" &
listener=$!
wait_for 'grep -qx "Cabrivo ready: sf2" "$work/listen.log"' 300 || fail "no fill in listen mode"
printf 'tempest\r\n' >"$work/clo.txt"
wait_for 'grep -qx "Cabrivo ready: tempest" "$work/listen.log"' 100 || fail "clo.txt was not taken"
sleep 1  # several polls of the same line
[ "$(grep -c "^ParseCLO$" "$work/listen.log")" -eq 1 ] || fail "the same line was taken twice"
# A turn from the panel looks for the panel picture first (and, for tempest,
# finding no further screen, comes back to the panel).
turns() { grep -c "^CheckForCpo$" "$work/listen.log"; }
screens=$(turns)
printf -- '-next\r\n' >"$work/clo.txt"
wait_for '[ "$(turns)" -eq $((screens + 1)) ]' 100 || fail "-next did not turn"
wait_for 'grep -q "^tempest" "$work/clo.txt"' 50 || fail "clo.txt does not hold the previous line: $(cat "$work/clo.txt")"
sleep 1
[ "$(turns)" -eq $((screens + 1)) ] || fail "-next turned more than once"
# -next over the channel turns the same way and leaves clo.txt alone.
"$program" -next || fail "the -next start failed"
wait_for '[ "$(turns)" -eq $((screens + 2)) ]' 100 || fail "-next start did not turn"
grep -q "^tempest" "$work/clo.txt" || fail "a -next start touched clo.txt"

# Killed, the listener leaves its socket; the next start serves regardless.
kill -9 $listener
wait $listener 2>/dev/null
[ -S "$socket" ] || fail "no socket left by the killed viewer (the test needs one)"
"$program" sf2 -debug 2>"$work/after.log" &
after=$!
wait_for 'grep -qx "Cabrivo ready: sf2" "$work/after.log"' 300 || fail "no viewer after a killed one"
"$program" mk; code=$?
[ $code -eq 0 ] || fail "the start after a killed viewer ended with $code"
wait_for 'grep -qx "Cabrivo ready: mk" "$work/after.log"' 100 || fail "the new viewer did not serve"
"$program" -quit
ends_within $after 150 || fail "-quit did not end the new viewer"
echo "listen mode and stale socket: ok"
