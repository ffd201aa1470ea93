#!/usr/bin/env bash
# Measures the wall time of "-justprint" runs of a demo game without a display.
# The emulator is left out (the copy's options name a program that does not
# exist), so the figure is Cabrivo's own work: choosing and loading the files,
# resolving the controls, fitting, drawing and writing the picture.
#   scripts/bench-justprint.sh [rom] [runs]     (default: sf2, 20 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-sf2}
runs=${2:-20}
build=${BUILD_DIR:-build}

. scripts/program-copy.sh
work=$(program_copy "$build")
trap 'rm -rf "$work"' EXIT

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  env -u DISPLAY -u WAYLAND_DISPLAY "$work/cabrivo" "$game" -justprint "$work/panel.png" \
    -position 0,0,1280,1024 >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
done
[ -s "$work/panel.png" ] || { echo "no picture was written" >&2; exit 1; }

sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "cabrivo $game -justprint, $runs runs, wall time in ms:" \
  "min $(echo "$sorted" | head -1)" \
  "median $(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p")" \
  "max $(echo "$sorted" | tail -1)"
