#!/usr/bin/env bash
# Measures what "-debug" costs: the wall time of "-justprint" runs of a demo
# game with and without the trace, without a display. The emulator is left out
# (the copy's options name a program that does not exist), so the figures are
# Cabrivo's own work plus, with -debug, the trace on standard error and in the
# debug window. Prints both medians and their ratio; the trace should cost at
# most a few times the plain run, not a multiple of the number of lines.
#   scripts/bench-debug.sh [rom] [runs]     (default: sf2, 5 runs each)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-sf2}
runs=${2:-5}
build=${BUILD_DIR:-build}

. scripts/program-copy.sh
work=$(program_copy "$build")
trap 'rm -rf "$work"' EXIT

# Runs the game `runs` times with the given extra arguments; prints the median in ms.
median_ms() {
  local times=() start end
  for _ in $(seq "$runs"); do
    rm -f "$work/out.png"
    start=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY "$work/cabrivo" "$game" -justprint "$work/out.png" \
      -position 0,0,1024,768 "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    [ -s "$work/out.png" ] || { echo "no picture was written (arguments: $*)" >&2; exit 1; }
    times+=($(( (end - start) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"
}

plain=$(median_ms)
debug=$(median_ms -debug)
echo "cabrivo $game -justprint, $runs runs each, median wall time:" \
  "plain ${plain} ms, -debug ${debug} ms," \
  "ratio $(awk -v d="$debug" -v p="$plain" 'BEGIN { printf "%.1f", (p > 0 ? d / p : 0) }')x"
