#!/usr/bin/env bash
# The viewer on the demo installation shows its window and ends cleanly on
# Escape and on the exit key of the options, and a start with -quit ends at once. Runs under scripts/with-xvfb.sh.
set -u
program="$CABRIVO_PROGRAM_FOLDER/cabrivo"
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/../../support/x11_viewer.sh"

start_viewer sf2
end_with_key

# The demo's options.cfg names F12 (virtual key 123) as the second exit key.
start_viewer sf2
end_with_key F12

timeout -s KILL 10 "$program" sf2 -quit; code=$?
[ $code -eq 0 ] || fail "-quit ended with code $code"
echo "viewer exit: ok"
