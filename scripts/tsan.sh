#!/usr/bin/env bash
# Builds the tests of the code that runs on threads of its own (instance
# coordination, the local socket's listener thread, the process runner's
# reaper threads, the termination signals) with ThreadSanitizer, and only
# those (-DCABRIVO_TSAN=ON, tests/CMakeLists.txt), and runs them. Any report
# fails the run; the CTest tsan.reports_races checks that a race is reported.
#   scripts/tsan.sh [build-dir]   (default: build-tsan)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tsan}
jobs=${CABRIVO_TSAN_JOBS:-$(nproc)}

# Stop at the first report. Qt is not instrumented: what its own calls into
# libc touch is left out, and scripts/tsan.supp says what else that costs.
export TSAN_OPTIONS="halt_on_error=1:ignore_noninstrumented_modules=1:history_size=7:suppressions=$PWD/scripts/tsan.supp:print_suppressions=0"

# ThreadSanitizer's runtime in gcc 12 (and clang 14) predates kernels that
# randomise mmap with more than 28 bits (vm.mmap_rnd_bits 32, as newer
# distributions set it): there every instrumented program stops at once with
# "FATAL: ThreadSanitizer: unexpected memory mapping". The build runs them too
# (test discovery), so both go without address randomisation where the kernel
# lets us (setarch -R, inherited by every child); with 28 bits either way works.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  norandom=(setarch "$(uname -m)" -R)
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCABRIVO_TSAN=ON -DCABRIVO_WERROR=ON >/dev/null
"${norandom[@]}" cmake --build "$build" -j "$jobs" --target cabrivo_tsan_tests tsan_race
"${norandom[@]}" ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 -L tsan
