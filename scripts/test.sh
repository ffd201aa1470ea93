#!/usr/bin/env bash
# Installs what is needed, runs the checks of scripts/check-core-includes.sh
# (no Qt or X11 header in the core, includes by subsystem, no event loop
# pumped outside the windows), builds Cabrivo twice with warnings as errors
# (plain, and with address and undefined-behaviour sanitizers), runs the
# whole test suite on both and clang-tidy and clang-format (scripts/lint.sh
# --format) on the plain build, runs the tests of the code on threads of its
# own (coordination, the local socket, the process runner) under
# ThreadSanitizer (scripts/tsan.sh, a build of those tests only), and replays
# the fuzzing regression corpus through every fuzz target (a fourth build,
# with clang: scripts/fuzz.sh --replay).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

jobs=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

./scripts/check-core-includes.sh
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCABRIVO_WERROR=ON
./scripts/lint.sh --format build
run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCABRIVO_SANITIZE=ON -DCABRIVO_WERROR=ON
CABRIVO_TSAN_JOBS="$jobs" ./scripts/tsan.sh
CABRIVO_FUZZ_JOBS="$jobs" ./scripts/fuzz.sh --replay
echo "All tests passed."
