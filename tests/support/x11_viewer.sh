# Helpers for the X11 tests of the viewer; sourced, not run.
# Expects $program (the cabrivo executable).
source "$(dirname "${BASH_SOURCE[0]}")/x11/window_support.sh"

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
  focus_window "$window" || true
  # Through the keyboard, not sent to the window: with --window xdotool presses
  # a focused window's key on the keyboard but sends the release to the window,
  # which is gone once the press has ended the viewer; the key would then stay
  # down and its repeats end the next viewer.
  xdotool key "$key"
  for _ in $(seq 1 150); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $pid 2>/dev/null; then kill -9 $pid; fail "the viewer did not end on $key"; fi
  wait $pid; local code=$?
  [ $code -eq 0 ] || fail "the viewer ended with code $code on $key"
}

# poll_until <command> [argument]...: runs the command every 0.1 s until it
# succeeds, for up to 10 s however long each try takes; a loaded machine may
# need most of that.
poll_until() {
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# panel_shown: whether the viewer window shows its panel, more than a tenth of
# it not black, so the fill has finished (the window is mapped before it).
panel_shown() {
  local share
  share=$(timeout 5 import -window "$window" png:- 2>/dev/null |
    convert - -fill white +opaque black -colorspace gray -format '%[fx:mean]' info: 2>/dev/null)
  awk -v share="${share:-0}" 'BEGIN { exit !(share > 0.1) }'
}
