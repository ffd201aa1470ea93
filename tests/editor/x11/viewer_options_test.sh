#!/usr/bin/env bash
# A new installation configured as a person would: on a copy of the program
# folder with the options.cfg delivered to new installations (line 12 is -1),
# `cabrivo sf2 -justprint` is refused; the editor says "Configure Cabrivo
# First!", then opens "Parsing Options"; typing the MAME folder and Enter
# writes all 19 lines (the folder with a trailing "/", line 12 = 0) and says
# "You Are Almost Done!", once only; then the same -justprint run works.
# Help, About shows the About box. Pictures of both windows go to the
# screenshot folder. Runs under scripts/with-xvfb.sh.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"
source_dir="$(cd "$(dirname "$0")/../../.." && pwd)"

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$CABRIVO_PROGRAM_FOLDER" "$work/program"
cp "$source_dir/packaging/options.cfg" "$work/program/options.cfg"
options="$work/program/options.cfg"
line() { sed -n "$1p" "$options" | tr -d '\r'; }

justprint() { timeout 60 "$@" "$work/program/cabrivo" sf2 -justprint "$work/x.png" > "$work/print.txt" 2>&1; }

# Without a display the refusal is a line on standard error rather than a message box.
justprint env -u DISPLAY -u WAYLAND_DISPLAY && fail "an unconfigured installation printed a panel"
grep -q "Configuration Eror!" "$work/print.txt" || fail "the refusal did not say why: $(cat "$work/print.txt")"
[ -e "$work/x.png" ] && fail "an unconfigured installation wrote a picture"

# A stand-in for the desktop's opener records what the dialog asks to show.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/opened.txt"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

PATH="$work/bin:$PATH" "$work/program/cabrivo" > "$work/out.txt" 2>&1 &
pid=$!
editor=$(wait_for_window "Cabrivo Layout Editor") || fail "the editor window did not appear"
box=$(wait_for_window "Configure Cabrivo First!") || fail "no first-run message"
# Keys as a keyboard gives them (XTest), to the window that has the focus.
focus_window "$box"
xdotool key Return

dialog=$(wait_for_window "Parsing Options") || fail "the viewer options did not open after the message"
focus_window "$dialog"
settle 0.5
shot=$(window_shot "$dialog" viewer-options) || fail "no picture of the viewer options"
# The boxes propose Debian's MAME; the MAME folder's box has the focus.
# Another folder replaces the proposal; Enter presses Ok.
xdotool key ctrl+a
xdotool type --delay 20 "mame"
xdotool key Return
done_box=$(wait_for_window "You Are Almost Done!") || fail "no \"You Are Almost Done!\" after the first Ok"
focus_window "$done_box"
xdotool key Return
settle 0.5
xdotool search --onlyvisible --name "^Parsing Options\$" > /dev/null 2>&1 && fail "Ok left the dialog open"

[ "$(tr -cd '\n' < "$options" | wc -c)" = 19 ] || fail "options.cfg has not 19 lines: $(cat -A "$options")"
[ "$(tr -cd '\r' < "$options" | wc -c)" = 19 ] || fail "options.cfg lines do not end in CR LF"
[ "$(line 3)" = "mame/" ] || fail "line 3 is \"$(line 3)\", not the typed folder with a trailing /"
[ "$(line 12)" = 0 ] || fail "line 12 is \"$(line 12)\", not 0"
[ "$(line 4)" = /usr/games/mame ] && [ "$(line 13)" = 27 ] && [ "$(line 15)" = 112 ] && [ "$(line 18)" = / ] \
  || fail "the other lines changed: $(cat -A "$options")"

# Options, Viewer again: "Define" beside "Exit Key 2" and F1 give 112; "About
# Fudging" shows docs/fudging.txt; Ok says nothing more. (Button positions as
# the dialog lays itself out in the test fonts.)
focus_window "$editor"
xdotool key alt+o
settle 0.3
xdotool key v
dialog=$(wait_for_window "Parsing Options") || fail "Options, Viewer did not open the dialog"
focus_window "$dialog"
settle 0.3
xdotool mousemove --window "$dialog" 192 49 click 1
capture=$(wait_for_window "Press Key") || fail "Define did not open \"Press Key\""
focus_window "$capture"
xdotool key F1
settle 0.5
xdotool search --onlyvisible --name "^Press Key\$" > /dev/null 2>&1 && fail "\"Press Key\" stayed open after F1"
xdotool mousemove --window "$dialog" 311 331 click 1
settle 1
grep -qx "$work/program/docs/fudging.txt" "$work/opened.txt" 2>/dev/null \
  || fail "About Fudging did not open docs/fudging.txt: $(cat "$work/opened.txt" 2>/dev/null)"
focus_window "$dialog"
xdotool key Return
settle 1.5
xdotool search --onlyvisible --name "^You Are Almost Done!\$" > /dev/null 2>&1 \
  && fail "\"You Are Almost Done!\" came a second time"
[ "$(line 3)" = "mame/" ] || fail "a second Ok changed the folder to \"$(line 3)\""
[ "$(line 14)" = 112 ] || fail "F1 for Exit Key 2 wrote \"$(line 14)\", not 112"

# Help, About.
focus_window "$editor"
xdotool key alt+h
settle 0.3
xdotool key a
about=$(wait_for_window "About Cabrivo") || fail "Help, About did not open the About box"
settle 0.5
about_shot=$(window_shot "$about" about) || fail "no picture of the About box"
kill "$pid"; wait "$pid" 2>/dev/null; pid=""

justprint || fail "the configured installation still refuses: $(cat "$work/print.txt")"
[ -s "$work/x.png" ] || fail "no picture after configuring"
echo "viewer options: ok ($shot, $about_shot)"
