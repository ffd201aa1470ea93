#!/usr/bin/env bash
# The move list on a real X server, as a player meets it: the toggle key of
# options.cfg (F1 in the demo) turns from the panel to the game's move list,
# pages through it and returns to the panel; a game without moves stays on
# the panel; a toggle before the fill keeps the move list on top. Runs under scripts/with-xvfb.sh (1024x768).
set -u
program="$CABRIVO_PROGRAM_FOLDER/cabrivo"
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/../../support/x11_viewer.sh"

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

windows() { xdotool search --onlyvisible --name '^CB Layout$' 2>/dev/null | wc -l; }

# await_windows <count>: waits up to 10 s for that many visible windows.
await_windows() {
  for _ in $(seq 1 100); do
    [ "$(windows)" -eq "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

toggle() { xdotool key F1; }

# The share of the screen's pixels in the colour of the demo's stick arrows.
arrow_share() {
  import -window root "$shots/screen.png"
  convert "$shots/screen.png" -fill black +opaque '#f4d03f' -fill white -opaque '#f4d03f' \
    -colorspace gray -format '%[fx:mean]' info:
}

has_arrows() { awk -v share="$(arrow_share)" 'BEGIN { exit !(share > 0.001) }'; }

for game in "sf2" "sf2ce -clone sf2"; do
  # shellcheck disable=SC2086  # the game's arguments are words
  start_viewer $game -position 0,0,800,600
  # A toggle before the fill has finished would open the move list under the
  # viewer that the fill then raises.
  poll_until panel_shown || fail "$game: the viewer shows no panel"
  [ "$(windows)" -eq 1 ] || fail "$game: more than the viewer at the start"
  toggle
  await_windows 2 || fail "$game: the toggle key showed no move list"
  poll_until has_arrows || fail "$game: no symbol pictures on the move list"
  # Three pages of the demo's entry: the fourth press returns to the panel.
  toggle
  toggle
  sleep 1
  [ "$(windows)" -eq 2 ] || fail "$game: the move list closed before its last page"
  toggle
  await_windows 1 || fail "$game: the last page did not return to the panel"
  toggle
  await_windows 2 || fail "$game: the cycle did not start again"
  end_with_key Escape
done

# A toggle pressed while the viewer waits to fill (-ahk shows it at once and
# pauses first) opens the move list, and the fill's end leaves it on top.
start_viewer sf2 -position 0,0,800,600 -ahk 2000
toggle
await_windows 2 || fail "a toggle before the fill showed no move list"
settle 4
has_arrows || fail "the fill's end buried the move list opened before it"
end_with_key Escape

start_viewer pacman -position 0,0,800,600
poll_until panel_shown || fail "pacman: the viewer shows no panel"
toggle
sleep 1
[ "$(windows)" -eq 1 ] || fail "pacman has no moves but a move-list window showed"
end_with_key Escape

echo "move list window: ok"
