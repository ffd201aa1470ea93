#!/usr/bin/env bash
# The front-end examples of docs/examples, run as a front end runs them, on a
# copy of the demo installation under Xvfb.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"
examples="$(cd "$(dirname "$0")/../../../docs/examples" && pwd)"
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
emulator_free_copy "$work"
export CABRIVO="$work/cabrivo"
viewers() { xdotool search --onlyvisible --name '^CB Layout$' 2>/dev/null | wc -l; }
viewer_pid() { pgrep -f "^$CABRIVO " | head -n 1; }

# A folder of pictures, from arguments and from standard input; a game
# without an entry still gets its picture.
"$examples/panel-pictures.sh" "$work/pictures" sf2 pacman 2>/dev/null || fail "panel-pictures.sh failed"
printf 'tempest\nnosuchgame\n' | "$examples/panel-pictures.sh" "$work/pictures" 2>/dev/null ||
  fail "panel-pictures.sh from standard input failed"
for rom in sf2 pacman tempest nosuchgame; do
  [ -s "$work/pictures/$rom.png" ] || fail "no picture for $rom"
done

# RetroPie: onstart shows the game, a second onstart hands over the next one,
# onend ends the viewer; a system that is not arcade is left alone.
"$examples/runcommand-onstart.sh" arcade lr-mame /home/pi/RetroPie/roms/arcade/sf2.zip cmd
wait_for '[ "$(viewers)" -eq 1 ]' 300 || fail "onstart showed no viewer"
first=$(viewer_pid)
sleep 1
"$examples/runcommand-onstart.sh" mame-libretro lr-mame /roms/mame-libretro/pacman.zip cmd
wait_for '! pgrep -f "^$CABRIVO pacman" >/dev/null' 150 || fail "the second onstart did not end"
sleep 1
[ "$(viewers)" -eq 1 ] && [ "$(viewer_pid)" = "$first" ] || fail "not one viewer: $(viewers), $(pgrep -af cabrivo)"
"$examples/runcommand-onstart.sh" nes lr-fceumm /roms/nes/mario.nes cmd
"$examples/runcommand-onend.sh" || fail "onend failed"
wait_for '! kill -0 $first 2>/dev/null' 150 || fail "onend did not end the viewer"
[ -z "$(viewer_pid)" ] || fail "a viewer was started for a system that is not arcade"

# A listening viewer follows the selection written by cabrivo-select.sh.
"$CABRIVO" sf2 -listen 300 -debug 2>"$work/listen.log" &
listener=$!
wait_for 'grep -qx "Cabrivo ready: sf2" "$work/listen.log"' 300 || fail "no listening viewer"
"$examples/cabrivo-select.sh" mk
wait_for 'grep -qx "Cabrivo ready: mk" "$work/listen.log"' 100 || fail "cabrivo-select.sh was not taken"
"$CABRIVO" -quit
wait_for '! kill -0 $listener 2>/dev/null' 150 || fail "-quit did not end the listener"
echo "front-end examples: ok"
