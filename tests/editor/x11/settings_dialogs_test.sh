#!/usr/bin/env bash
# The label options, layout options and light editor windows on a real X
# server, used as a person would with the mouse and the keyboard, on a copy
# of the program folder: a lamp clicked after a layout label takes its key and
# File, Save of the light editor writes it; a label edited in its options
# dialog and the layout options (a background picture from outside
# layouts/images, an emptied colour) reach the layout File, Save writes.
# Takes the pictures of the three windows. Runs under scripts/with-xvfb.sh.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$CABRIVO_PROGRAM_FOLDER" "$work/program"
program="$work/program"
mkdir -p "$work/outside"
cp "$program/layouts/images/1player.jpg" "$work/outside/mypanel.jpg"

# A value of a section of an ini-style file.
ini_value() {  # file section key
  tr -d '\r' < "$1" | awk -v s="[$2]" -v k="$3" '$0 == s {on=1; next} /^\[/ {on=0} on && index($0, k "=") == 1 {print substr($0, length(k) + 2)}'
}

# Opens a menu command of a window by its access keys.
menu() {  # window menu-key item-key
  focus_window "$1"
  xdotool key --window "$1" "alt+$2"
  settle 0.3
  xdotool key "$3"
  settle 0.5
}

"$program/cabrivo" > "$work/out.txt" 2>&1 &
pid=$!
editor=$(wait_for_window "Cabrivo Layout Editor") || fail "the editor window did not appear"
# The label area is 427 pixels high, the status line below it 22.
bar=$(($(window_size "$editor" | sed 's/.*x//') - 427 - 22))
settle 0.8
menu "$editor" f o
file_dialog Open "Default.lof"

# Label 1 of the demo layout (KEYCODE_UP) and label 2 lie here.
label1_x=55
label1_y=$((bar + 227))

# --- Light editor: open Default.clf, click label 1, then the name of lamp 1.
menu "$editor" t l
lights=$(wait_for_window "Light Editor") || fail "Tools, Light Layout Editor opened no Light Editor"
# Beside the layout editor (no window manager places it).
timeout 5 xdotool windowmove --sync "$lights" 650 0
menu "$lights" f o
file_dialog Open "Default.clf"
xdotool mousemove --window "$editor" "$label1_x" "$label1_y" click 1
settle 0.3
# The name of lamp 1, in the first row under the headings.
xdotool mousemove --window "$lights" 30 76 click 1
settle 0.3
shot_lights=$(window_shot "$lights" light_editor) || fail "no picture of the light editor"
menu "$lights" f s
file_dialog "Save As" "$program/lights/bound"
[ -s "$program/lights/bound.clf" ] || fail "File, Save of the light editor wrote nothing"
[ "$(ini_value "$program/lights/bound.clf" Light1 InputCode)" = KEYCODE_UP ] \
  || fail "lamp 1 is bound to '$(ini_value "$program/lights/bound.clf" Light1 InputCode)', not label 1's KEYCODE_UP"
[ "$(ini_value "$program/lights/bound.clf" Light15 InputCode)" = KEYCODE_5 ] || fail "lamp 15 lost its key"
menu "$lights" f x

# --- Label options: a right click on label 1, the last key, Intelligent, Centered.
xdotool mousemove --window "$editor" "$label1_x" "$label1_y" click 3
dialog=$(wait_for_window "Label #1 Options") || fail "a right click opened no Label #1 Options"
focus_window "$dialog"
settle 0.3
shot_label=$(window_shot "$dialog" label_options) || fail "no picture of the label options"
xdotool key End Tab Tab Tab End Tab Tab Tab Tab End Return
settle 0.5
last_key=$(tr -d '\r' < "$program/data files/keycode constants.txt" | grep -v '^[[:space:]]*$' | tail -n 1)

# --- Layout options: a picture from outside layouts/images, the colour emptied.
menu "$editor" o l
layout=$(wait_for_window "Layout Options") || fail "Options, Layout opened no Layout Options"
focus_window "$layout"
settle 0.3
xdotool key Tab space
file_dialog Open "$work/outside/mypanel.jpg"
focus_window "$layout"
xdotool key Tab Tab Tab ctrl+a BackSpace
settle 0.3
shot_layout=$(window_shot "$layout" layout_options) || fail "no picture of the layout options"
xdotool key Return
settle 0.5
[ -s "$program/layouts/images/mypanel.jpg" ] || fail "the picture was not copied into layouts/images"

menu "$editor" f s
file_dialog "Save As" "$work/Edited.lof"
saved="$work/Edited.lof"
[ -s "$saved" ] || fail "File, Save wrote no layout"
[ "$(ini_value "$saved" CLabel1 InputCode)" = "$last_key" ] || fail "label 1 is bound to '$(ini_value "$saved" CLabel1 InputCode)'"
[ "$(ini_value "$saved" CLabel1 Behavior)" = 2 ] || fail "label 1's behaviour is $(ini_value "$saved" CLabel1 Behavior)"
[ "$(ini_value "$saved" CLabel1 Alignment)" = 2 ] || fail "label 1's alignment is $(ini_value "$saved" CLabel1 Alignment)"
[ "$(ini_value "$saved" General BgImage)" = mypanel.jpg ] || fail "the background is '$(ini_value "$saved" General BgImage)'"
[ -z "$(ini_value "$saved" General BgColor)" ] || fail "the label background is '$(ini_value "$saved" General BgColor)'"

echo "settings dialogs: ok ($shot_lights $shot_label $shot_layout)"
