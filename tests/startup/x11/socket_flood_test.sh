#!/usr/bin/env bash
# A viewer whose descriptors are used up by connections that send nothing keeps
# its socket: a later start reaches it (or ends with 1 and says why), no second
# viewer opens, and once the quiet connections are dropped starts reach the
# viewer again.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
emulator_free_copy "$work"
program="$work/cabrivo"
use_runtime_folder "$work/run"
socket="$XDG_RUNTIME_DIR/cabrivo-CBServer"

viewer_count() { xdotool search --onlyvisible --name '^CB Layout$' 2>/dev/null | wc -l; }
count_viewers() {  # samples the visible viewers until the file $1 goes
  while [ -e "$1" ]; do viewer_count >>"$work/counts"; sleep 0.05; done
}

# Few descriptors, so a few hundred quiet connections would use them all up.
(ulimit -n 64 && exec "$program" sf2 -debug) 2>"$work/viewer.log" &
viewer=$!
wait_for 'grep -qx "Cabrivo ready: sf2" "$work/viewer.log"' 300 || fail "no viewer for sf2"
touch "$work/sampling"
count_viewers "$work/sampling" &
sampler=$!

"$CABRIVO_BUILD_DIR/tests/idle_connections" "$socket" 300 >"$work/idle.count" &
idle=$!
wait_for '[ -s "$work/idle.count" ]' 100 || fail "the quiet connections were not made"
echo "quiet connections taken: $(cat "$work/idle.count")"

timeout 60 "$program" pacman 2>"$work/second.err"; code=$?
case $code in
  0) wait_for 'grep -qx "Cabrivo ready: pacman" "$work/viewer.log"' 100 || fail "the viewer did not fill pacman" ;;
  1) grep -q '^Cabrivo: ' "$work/second.err" || fail "status 1 without a reason on stderr" ;;
  *) fail "the start beside the flooded viewer ended with $code: $(cat "$work/second.err")" ;;
esac
[ -S "$socket" ] || fail "the live viewer's socket was removed"

# The quiet connections are dropped in time; the next start reaches the viewer.
wait_for 'timeout 10 "$program" tempest 2>/dev/null' 100 || fail "no later start reached the viewer"
wait_for 'grep -qx "Cabrivo ready: tempest" "$work/viewer.log"' 100 || fail "the viewer did not fill tempest"
kill "$idle"
"$program" -quit || fail "-quit failed"
wait_for "! kill -0 $viewer 2>/dev/null" 150 || fail "-quit did not end the viewer"
rm "$work/sampling"
wait "$sampler"
[ "$(sort -n "$work/counts" | tail -n 1)" = 1 ] || fail "more than one viewer: $(sort -n "$work/counts" | uniq -c)"
echo "PASS"
