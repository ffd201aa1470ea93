#!/usr/bin/env bash
# The viewer on the demo installation shows its window and ends cleanly on
# Escape, and a start with -quit ends at once. Runs under xvfb-run.
set -u
program="$CABRIVO_PROGRAM_FOLDER/cabrivo"
fail() { echo "FAIL: $*"; exit 1; }

"$program" sf2 &
pid=$!
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --name '^CB Layout$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { kill -9 $pid; fail "the viewer window did not appear"; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape
for _ in $(seq 1 50); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then kill -9 $pid; fail "the viewer did not end on Escape"; fi
wait $pid; code=$?
[ $code -eq 0 ] || fail "the viewer ended with code $code on Escape"

timeout -s KILL 10 "$program" sf2 -quit; code=$?
[ $code -eq 0 ] || fail "-quit ended with code $code"
echo "viewer exit: ok"
