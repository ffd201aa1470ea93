#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (build-fuzz/) and
#   scripts/fuzz.sh SECONDS [TARGET...]
#                             runs each target (or the ones named) for SECONDS, as many at a time
#                             as there are cores less one (CABRIVO_FUZZ_PARALLEL
#                             sets it), printing each one's executions per second,
#                             seeded from the demo installation, ../shared
#                             (when present) and the regression corpus;
#   scripts/fuzz.sh --replay  runs every input of the regression corpus
#                             (tests/fuzz/corpus/<target>/) through its target once.
# Fails on any crash, leak, broken property or input slower than 30 s.
# Inputs a run finds stay in build-fuzz/fuzz-corpus/, failing ones in
# build-fuzz/fuzz-artifacts/; minimise one (-minimize_crash=1) before adding
# it to the regression corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${CABRIVO_FUZZ_BUILD:-build-fuzz}
jobs=${CABRIVO_FUZZ_JOBS:-2}
# One core is left for the machine itself; every target runs on one core.
cores=$(nproc 2>/dev/null || echo 2)
parallel=${CABRIVO_FUZZ_PARALLEL:-$((cores > 1 ? cores - 1 : 1))}

if [ $# -lt 1 ] || { [ "$1" = --replay ] && [ $# -ne 1 ]; } ||
  { [ "$1" != --replay ] && ! [[ "$1" =~ ^[0-9]+$ ]]; }; then
  echo "usage: scripts/fuzz.sh SECONDS [TARGET...] | --replay" >&2
  exit 2
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCABRIVO_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_targets

if [ "$1" = --replay ]; then
  exec ctest --test-dir "$build" -L fuzz -j "$parallel" --output-on-failure
fi
seconds=$1
shift

# Seeds: files of the demo and of ../shared. A target that reads one of
# several files takes the first input byte as the choice (see its source).
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
seed() {  # seed TARGET CHOICE|- FILE...
  local target=$1 choice=$2
  shift 2
  mkdir -p "$seeds/$target"
  for file in "$@"; do
    [ -f "$file" ] || continue
    local out
    out="$seeds/$target/$(basename "$file" | tr -c 'A-Za-z0-9._-' _)-$choice"
    if [ "$choice" = - ]; then
      head -c 131071 "$file" >"$out"
    else
      { printf "\\$(printf %03o "$choice")"; head -c 131071 "$file"; } >"$out"
    fi
  done
}
demo=demo
shared=../shared
seed ini - "$demo/data files/colors.ini" "$demo/lights/lights.ini" "$demo/layouts/Default.lof"
seed layout - "$demo"/layouts/*.lof
seed lights 0 "$demo/lights/lights.ini"
seed lights 1 "$demo"/lights/*.clf
seed options 0 "$demo/options.cfg" packaging/options.cfg
seed mame_ini 0 "$demo/mame/mame.ini"
seed cfg 0 "$demo/mame/cfg/default.cfg"
seed cfg 1 "$demo/mame/cfg/pacman.cfg"
seed cfg 3 "$demo/mame/ctrlr/cabinet.cfg" "$shared"/mame-0.106/ctrlr/*.cfg
seed std_ini 0 "$demo/data files/std.ini" "$demo/data files/std-current.ini"
seed std_ini 1 "$demo/dummystd.ini"
seed controls 0 "$demo/data files/controls.ini"
seed controls 1 "$demo/data files/vanta_controls_to_labels.txt"
seed controls 2 "$demo/data files/additional_controls_to_labels.txt"
seed controls 3 "$demo/data files/colors.ini"
seed command_dat - "$demo/data files/command.dat"
seed picture_header 0 docs/pathcfg.png docs/srcscan.png
seed picture_header 1 "$demo"/layouts/images/*.gif
seed picture_header 3 "$demo"/layouts/images/1player.jpg
seed srcscan - "$shared/mame-0.106/source.txt" "$shared/mame-current/inpttype.ipp"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/tests/fuzz/*_fuzzer; do targets+=("$(basename "$exe" _fuzzer)"); done
fi
for target in "${targets[@]}"; do
  if [ ! -x "$build/tests/fuzz/${target}_fuzzer" ]; then
    echo "scripts/fuzz.sh: no fuzz target \"$target\" (see tests/fuzz/)" >&2
    exit 2
  fi
done

# A target's own messages go to its log as well, and an input that asks for
# -debug traces every step: ten minutes of command_line wrote over a gigabyte.
# The log keeps the last 16 MB, where libFuzzer's report and rates are.
run_target() {
  local target=$1
  local work="$build/fuzz-corpus/$target"
  local artifacts="$build/fuzz-artifacts"
  mkdir -p "$work" "$artifacts" "$seeds/$target"
  # ASan keeps 256 MB of freed memory from reuse by default. Seven targets at
  # once, each cycling through that much, took about 6 ms for a fill that took
  # 3 ms with 16 MB. A fill frees under a megabyte, so 16 MB still catches a
  # use after free across many inputs. The replay keeps the default.
  if ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16" \
    "$build/tests/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=131072 \
    -artifact_prefix="$artifacts/$target-" "$work" "$seeds/$target" "$root/tests/fuzz/corpus/$target" 2>&1 |
    tail -c 16M >"$build/fuzz-$target.log"; then
    echo "fuzz $target: ok ($(grep -o 'Done [0-9]* runs' "$build/fuzz-$target.log" | tail -1)," \
      "$(grep -o 'exec/s: [0-9]*' "$build/fuzz-$target.log" | tail -1 | tr -d :) executions per second)"
  else
    echo "fuzz $target: FAILED, see $build/fuzz-$target.log and $artifacts/$target-*"
    return 1
  fi
}

failed=0
running=0
pids=()
for target in "${targets[@]}"; do
  run_target "$target" &
  pids+=($!)
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
if [ "$failed" -ne 0 ]; then
  echo "Fuzzing found faults." >&2
  exit 1
fi
echo "Every fuzz target ran ${seconds} s without a fault."
