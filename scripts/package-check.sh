#!/usr/bin/env bash
# Builds the Debian package in build-package/ with only what it ships (no
# tests) and runs lintian on it: 0 errors and 0 warnings, or the script fails.
# An override belongs in packaging/ only with its reason written beside it.
# Usage: scripts/package-check.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
./scripts/install-deps.sh
cmake -S . -B "$build" -DCABRIVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target package
deb=$(ls "$build"/cabrivo_*_amd64.deb | head -n 1)
lintian --no-tag-display-limit "$deb" | tee "$build/lintian.txt"
if grep -qE '^[EW]: ' "$build/lintian.txt"; then
  echo "lintian: errors or warnings in $deb" >&2
  exit 1
fi
echo "lintian: $deb is clean"
