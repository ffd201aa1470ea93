# Shared by the window scripts run under scripts/with-xvfb.sh: finding a program's window,
# its size, and a picture of it.

fail() { echo "FAIL: $*"; exit 1; }

# settle <seconds>: gives a window time to take in what was typed or clicked.
# A build with sanitizers runs several times slower; CABRIVO_X11_SETTLE, set
# by the build, stretches every such wait alike.
settle() {
  sleep "$(awk -v s="$1" -v f="${CABRIVO_X11_SETTLE:-1}" 'BEGIN {print s * f}')"
}

# wait_for_window <exact title>: prints the id of the first visible window with that title.
wait_for_window() {
  local window=""
  for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  return 1
}

# focus_window <id>: gives the window the keyboard, waiting at most 5 s for it:
# xdotool's own wait has no limit and never ends when a window cannot take the focus.
focus_window() {
  timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null
}

# window_size <id>: WIDTHxHEIGHT of the window's inside.
window_size() {
  xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: *//p'
}

# window_shot <id> <name>: saves <name>.png in $CABRIVO_SCREENSHOT_DIR (by
# default the build folder's screenshots/) and prints its path.
window_shot() {
  local folder="${CABRIVO_SCREENSHOT_DIR:-$CABRIVO_BUILD_DIR/screenshots}"
  mkdir -p "$folder"
  "$CABRIVO_BUILD_DIR/tests/window_shot" "$1" "$folder/$2.png" >&2 || return 1
  echo "$folder/$2.png"
}

# file_dialog <title> <path>: types a path into the file dialog that opened and confirms it.
file_dialog() {
  local dialog
  dialog=$(wait_for_window "$1") || fail "the $1 dialog did not open"
  focus_window "$dialog"
  settle 0.3
  xdotool type --delay 20 "$2"
  xdotool key Return
  # The dialog closes once the program has the path; using it takes a moment more.
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || break
    sleep 0.1
  done
  settle 0.5
}

# wait_for <command> <tenths>: runs the command until it succeeds, for at most
# that many tenths of a second, stretched like settle: a hang guard, never a clock.
wait_for() {
  local tenths=$(( $2 * ${CABRIVO_X11_SETTLE:-1} ))
  for _ in $(seq 1 "$tenths"); do eval "$1" && return 0; sleep 0.1; done
  return 1
}

# emulator_free_copy <folder>: the program folder copied there, its options
# naming an emulator that does not exist, so every answer comes from
# Cabrivo's own files. Line 4 of options.cfg is the emulator; its line ending stays.
emulator_free_copy() {
  cp -r "$CABRIVO_PROGRAM_FOLDER/." "$1/"
  sed -i '4s|^[^\r]*|/nonexistent/mame|' "$1/options.cfg"
}

# use_runtime_folder <fallback>: the viewers started from here serve in
# XDG_RUNTIME_DIR (the test runner gives each script its own), or in <fallback>.
use_runtime_folder() {
  : "${XDG_RUNTIME_DIR:=$1}"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
}
