#!/usr/bin/env bash
# A front end's window named by -setfocus is given back as it was, on a bare X
# server and under openbox: five games started by the front end and a final
# -quit leave its geometry and _NET_WM_STATE as they were, the input focus with
# it after every game and at the end, and the black backdrop never over it.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
emulator_free_copy "$work"
program="$work/cabrivo"
use_runtime_folder "$work/run"
# What a front end would notice: where and how large its window is, and its state.
placement() {
  xwininfo -id "$1" | grep -E 'Absolute upper-left|Width:|Height:' | tr -s ' '
  # A state never set reads "not found" once anyone has named the atom.
  xprop -id "$1" _NET_WM_STATE | sed 's/no such atom on any window/not found/'
}
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# The front end's window as seen on the screen: mostly white (its own colour),
# not the backdrop's black nor the viewer.
visible_on_screen() {
  local geometry share
  geometry=$(xdotool getwindowgeometry "$1" | awk '/Position/ {split($2, p, ","); x = p[1]; y = p[2]}
    /Geometry/ {print $2 "+" x "+" y}')
  share=$(timeout 5 import -window root -crop "$geometry" png:- 2>/dev/null |
    convert - -colorspace gray -format '%[fx:mean]' info: 2>/dev/null)
  awk -v share="${share:-0}" 'BEGIN { exit !(share > 0.9) }'
}

root_shot() { window_shot "$(xwininfo -root | awk '/Window id/ {print $4}')" "$1"; }

run_case() {
  local name=$1 front log viewer before after
  "$CABRIVO_BUILD_DIR/tests/front_end_window" >"$work/front.id" &
  local front_pid=$!
  wait_for '[ -s "$work/front.id" ]' 100 || fail "$name: no front-end window"
  front=$(head -n 1 "$work/front.id")
  settle 0.5
  focus_window "$front" || fail "$name: the front end cannot take the focus"
  before=$(placement "$front")
  log="$work/$name.log"
  "$program" sf2 -position 0,0,1024,768 -setfocus "$front" -debug 2>"$log" &
  viewer=$!
  local game=sf2
  for next in pacman tempest sf2 pacman ""; do
    wait_for "grep -qx 'Cabrivo ready: $game' '$log'" 300 || fail "$name: $game was not filled"
    wait_for "has_focus $front" 50 ||
      fail "$name: after $game the focus is on $(xdotool getwindowfocus getwindowname 2>/dev/null)"
    settle 0.3
    visible_on_screen "$front" || fail "$name: after $game the front end's window is covered: $(root_shot "$name-$game")"
    [ -z "$next" ] && break
    "$program" "$next" -position 0,0,1024,768 -setfocus "$front" || fail "$name: $next was not handed over"
    game=$next
  done
  grep -q "^GiveFocus $front\$" "$log" || fail "$name: the trace shows no focus step"
  "$program" -quit || fail "$name: -quit failed"
  wait_for "! kill -0 $viewer 2>/dev/null" 150 || fail "$name: -quit did not end the viewer"
  settle 0.5
  after=$(placement "$front")
  [ "$before" = "$after" ] || fail "$name: the front end's window changed from
$before
to
$after"
  has_focus "$front" || fail "$name: the front end lost the focus at the end"
  kill "$front_pid"
  wait "$front_pid" 2>/dev/null
  echo "$name: ok"
}

run_case bare
openbox --sm-disable >"$work/openbox.log" 2>&1 &
# Openbox names itself on the root window first and loads its theme (seconds on
# a loaded machine) before it maps anyone's window: the theme's name comes last.
wait_for 'xprop -root _OB_THEME | grep -q =' 300 || fail "openbox did not start: $(cat "$work/openbox.log")"
run_case openbox
echo "PASS"
