#!/bin/sh
# RetroPie: /opt/retropie/configs/all/runcommand-onstart.sh, run before every
# game with: system, emulator, rom path, command. For arcade systems it shows
# the game's panel; when a viewer is already up, this start hands it the new
# game and ends at once, so there is only ever one viewer.
# CABRIVO names the program when it is not the cabrivo on the PATH.
system=$1
rom_path=$3
case "$system" in
  arcade | mame-* | fba | neogeo) ;;
  *) exit 0 ;;
esac
rom=$(basename "$rom_path")
rom=${rom%.*}
# On a desktop, EmulationStation has an X window: hand it back the focus.
# On the console (no DISPLAY) there is no window to hand over.
set -- -position "${CABRIVO_POSITION:-0,0,1024,768}"
if [ -n "${DISPLAY:-}" ] && window=$(xdotool getactivewindow 2>/dev/null); then
  set -- "$@" -setfocus "$window"
fi
"${CABRIVO:-cabrivo}" "$rom" "$@" </dev/null >/dev/null 2>&1 &
exit 0
