#!/usr/bin/env bash
# A build configured with CABRIVO_BUILD_TESTS=OFF holds only what the package
# ships: no test, benchmark or fuzz target and nothing for ctest, while the
# "programs" target and the package remain. Configures only, builds nothing.
# Usage: no_tests_build_test.sh SOURCE_DIR
set -u
source_dir=$1
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$source_dir" -B "$work/build" -DCABRIVO_BUILD_TESTS=OFF >"$work/log" 2>&1 || { cat "$work/log"; fail "configure"; }
cmake --build "$work/build" --target help >"$work/targets" || fail "no target list"
for wanted in cabrivo lumicmd lumictl pathcfg srcscan programs package; do
  grep -qx "\.\.\. $wanted" "$work/targets" || fail "the build lacks the target $wanted"
done
unwanted=$(grep -E '_tests?$|_test$|fuzz|bare_qt|benchmark|window_shot|send_lines|fake_lumictl' "$work/targets")
[ -z "$unwanted" ] || fail "test targets in a build without tests: $unwanted"
count=$(cd "$work/build" && ctest -N | sed -n 's/^Total Tests: //p')
[ "$count" = 0 ] || fail "ctest finds $count tests in a build without tests"
echo "build without tests: ok"
