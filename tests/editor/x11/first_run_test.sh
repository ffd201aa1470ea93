#!/usr/bin/env bash
# An installation not configured yet (line 12 of options.cfg non-zero): soon
# after the editor opens, "Configure Cabrivo First!" tells the user so, and
# its OK leads to the viewer options. A configured one shows nothing. Runs
# under scripts/with-xvfb.sh on a copy of the program folder.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$CABRIVO_PROGRAM_FOLDER" "$work/program"
options="$work/program/options.cfg"

# Sets line 12 of options.cfg, keeping the CR LF lines.
set_first_run() {
  awk -v v="$1" 'BEGIN {ORS="\r\n"} {sub(/\r$/, "")} NR == 12 {$0 = v} {print}' "$options" > "$work/o" \
    && mv "$work/o" "$options"
}

start_editor() {
  "$work/program/cabrivo" > "$work/out.txt" 2>&1 &
  pid=$!
  wait_for_window "Cabrivo Layout Editor" > /dev/null || fail "the editor window did not appear"
}

stop_editor() { kill "$pid"; wait "$pid" 2>/dev/null; pid=""; }

set_first_run 0
start_editor
settle 2
xdotool search --onlyvisible --name "^Configure Cabrivo First!\$" > /dev/null 2>&1 \
  && fail "a configured installation was asked to configure"
stop_editor

set_first_run 1
start_editor
box=$(wait_for_window "Configure Cabrivo First!") || fail "no first-run message"
shot=$(window_shot "$box" editor_first_run) || fail "no picture of the first-run message"
focus_window "$box"
# A key as a keyboard gives it (XTest): one sent to the box alone could reach
# the options dialog that opens in its place and press its Ok.
xdotool key Return
wait_for_window "Parsing Options" > /dev/null || fail "the viewer options did not open after the message"
stop_editor
echo "first-run message: ok ($shot)"
