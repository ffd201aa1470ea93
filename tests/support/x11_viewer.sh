# Helpers for the X11 tests of the viewer; sourced, not run.
# Expects $program (the cabrivo executable) and a fail function.

# Starts the viewer with the given arguments; sets $pid and $window.
start_viewer() {
  "$program" "$@" &
  pid=$!
  window=""
  for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --name '^CB Layout$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { kill -9 $pid; fail "no viewer window for $*"; }
}

# Presses a key (Escape unless given) on the viewer and checks that it ends with code 0.
end_with_key() {
  local key=${1:-Escape}
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" "$key"
  for _ in $(seq 1 150); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $pid 2>/dev/null; then kill -9 $pid; fail "the viewer did not end on $key"; fi
  wait $pid; local code=$?
  [ $code -eq 0 ] || fail "the viewer ended with code $code on $key"
}

# poll_until <command> [argument]...: runs the command every 0.1 s until it
# succeeds, for up to 10 s; a loaded machine may need most of that.
poll_until() {
  for _ in $(seq 1 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
