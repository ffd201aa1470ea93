#!/usr/bin/env bash
# Builds, then runs the window scripts of pathcfg and srcscan under Xvfb with
# docs/ as their picture folder, so docs/pathcfg.png and docs/srcscan.png show
# the windows as they are now.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)"
export CABRIVO_PROGRAM_FOLDER="$PWD/build/Cabrivo" CABRIVO_BUILD_DIR="$PWD/build" CABRIVO_SCREENSHOT_DIR="$PWD/docs"
for script in tests/pathcfg/x11/pathcfg_window_test.sh tests/srcscan/x11/srcscan_window_test.sh; do
  scripts/with-xvfb.sh build/x11-logs/screenshots bash "$script"
done
