#!/usr/bin/env bash
# The viewer on the demo installation shows its window and ends cleanly on
# Escape and on the exit key of the options, and a start with -quit ends at once;
# a viewer a front end ends with SIGTERM goes through its own ending: status
# 143 and its socket gone. Runs under scripts/with-xvfb.sh.
set -u
program="$CABRIVO_PROGRAM_FOLDER/cabrivo"
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/../../support/x11_viewer.sh"

start_viewer sf2
end_with_key

# The demo's options.cfg names F12 (virtual key 123) as the second exit key.
start_viewer sf2
end_with_key F12

start_viewer sf2
socket="$XDG_RUNTIME_DIR/cabrivo-CBServer"
[ -S "$socket" ] || fail "the viewer serves no socket at $socket"
kill -TERM "$pid"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; fail "the viewer did not end on SIGTERM"; fi
wait "$pid"; code=$?
[ $code -eq 143 ] || fail "SIGTERM ended the viewer with code $code"
[ ! -e "$socket" ] || fail "SIGTERM left the socket behind"

timeout -s KILL 10 "$program" sf2 -quit; code=$?
[ $code -eq 0 ] || fail "-quit ended with code $code"
echo "viewer exit: ok"
