#!/usr/bin/env bash
# The layout editor on a real X server, used as a person would: started
# without arguments it shows "Cabrivo Layout Editor" with its menu bar;
# File, Open loads a demo layout through the file dialog; a label dragged
# with the mouse and File, Save give a layout whose label moved by the
# dragged distance. Runs under scripts/with-xvfb.sh.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# A value of a label section of a layout file.
label_value() {  # file section key
  tr -d '\r' < "$1" | awk -v s="[$2]" -v k="$3" '$0 == s {on=1; next} /^\[/ {on=0} on && index($0, k "=") == 1 {print substr($0, length(k) + 2)}'
}

# Opens a file dialog from the File menu, types the path and confirms it.
file_command() {  # access-key dialog-title path
  xdotool key --window "$window" alt+f
  settle 0.3
  xdotool key "$1"
  file_dialog "$2" "$3"
}

# A stand-in for the desktop's opener records what Help asks to show.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/opened.txt"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

cd "$CABRIVO_PROGRAM_FOLDER" || fail "no program folder"
PATH="$work/bin:$PATH" ./cabrivo > "$work/out.txt" 2>&1 &
pid=$!
window=$(wait_for_window "Cabrivo Layout Editor") || fail "the editor window did not appear"
focus_window "$window"
size=$(window_size "$window")
width=${size%x*}
height=${size#*x}
[ "$width" = 640 ] || fail "the editor is $size wide, not 640"
# Below the 427-pixel label area: the status line, 22 pixels.
bar=$((height - 427 - 22))
[ "$bar" -gt 10 ] || fail "no room for a menu bar in $size"
settle 0.8  # the first-run check runs half a second after the start

file_command o Open "Default.lof"

# Label 1 of the demo layout (KEYCODE_UP) lies at 0.0390625, 0.5143229 of the area.
layout="$CABRIVO_PROGRAM_FOLDER/layouts/Default.lof"
x=$((25 + 30))
y=$((bar + 219 + 8))
xdotool mousemove --window "$window" "$x" "$y"
settle 0.3
xdotool mousemove --window "$window" $((x + 1)) "$y"
settle 0.3
title=$(xdotool getwindowname "$window")
[ "$title" = "Cabrivo Layout Editor  Label 1" ] || fail "hovering label 1 shows the title '$title'"
shot=$(window_shot "$window" editor_default) || fail "no picture of the editor"

xdotool mousemove --window "$window" "$x" "$y"
settle 0.2
xdotool mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove --window "$window" $((x + step * 12)) $((y + step * 6))
  settle 0.1
done
xdotool mouseup 1
settle 0.3

file_command s "Save As" "$work/Moved.lof"
[ -s "$work/Moved.lof" ] || fail "File, Save wrote no layout"
moved_x=$(label_value "$work/Moved.lof" CLabel1 X)
moved_y=$(label_value "$work/Moved.lof" CLabel1 Y)
old_x=$(label_value "$layout" CLabel1 X)
old_y=$(label_value "$layout" CLabel1 Y)
# 60 x 30 pixels of a 640 x 426.67 pixel label area.
awk -v a="$old_x" -v b="$moved_x" 'BEGIN {d = (b - a) * 640; exit !(d > 59 && d < 61)}' \
  || fail "label 1 moved from X $old_x to $moved_x, not by 60 pixels"
awk -v a="$old_y" -v b="$moved_y" 'BEGIN {d = (b - a) * 6400 / 15; exit !(d > 29 && d < 31)}' \
  || fail "label 1 moved from Y $old_y to $moved_y, not by 30 pixels"
[ "$(label_value "$work/Moved.lof" CLabel1 InputCode)" = KEYCODE_UP ] || fail "label 1 lost its key"
[ "$(label_value "$work/Moved.lof" CLabel24 InputCode)" = "$(label_value "$layout" CLabel24 InputCode)" ] \
  || fail "the saved layout lost its last label"

# Hot keys on the label clicked last: H centres it across the window, keypad +
# makes it one twip wider and higher.
focus_window "$window"
xdotool key --window "$window" h
settle 0.2
xdotool key --window "$window" KP_Add
settle 0.3
file_command s "Save As" "$work/Keys.lof"
keys_x=$(label_value "$work/Keys.lof" CLabel1 X)
keys_wid=$(label_value "$work/Keys.lof" CLabel1 Wid)
old_wid=$(label_value "$layout" CLabel1 Wid)
awk -v w="$old_wid" -v n="$keys_wid" 'BEGIN {d = (n - w) * 9600; exit !(d > 0.9 && d < 1.1)}' \
  || fail "keypad + changed Wid from $old_wid to $keys_wid, not by one twip"
awk -v x="$keys_x" -v w="$old_wid" 'BEGIN {d = x - (1 - w) / 2; exit !(d > -1e-6 && d < 1e-6)}' \
  || fail "H left label 1 at X $keys_x, not centred"

# Help, HotKey Guide and How To hand the program folder's texts to the opener.
for key in k o; do
  focus_window "$window"
  xdotool key --window "$window" alt+h
  settle 0.3
  xdotool key "$key"
  settle 0.5
done
opened=$(cat "$work/opened.txt" 2>/dev/null)
expected=$(printf '%s\n%s' "$CABRIVO_PROGRAM_FOLDER/docs/hotkeys.txt" "$CABRIVO_PROGRAM_FOLDER/readme.txt")
[ "$opened" = "$expected" ] || fail "Help opened '$opened'"
[ -s "$CABRIVO_PROGRAM_FOLDER/docs/hotkeys.txt" ] || fail "the program folder has no docs/hotkeys.txt"
[ -s "$CABRIVO_PROGRAM_FOLDER/readme.txt" ] || fail "the program folder has no readme.txt"

# File, Exit ends the program at once without a question.
focus_window "$window"
xdotool key --window "$window" alt+f
settle 0.3
xdotool key x
for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "File, Exit did not end the program"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "File, Exit ended with status $status"
echo "editor window: ok ($shot)"
