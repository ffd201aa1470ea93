#!/usr/bin/env bash
# Installs what is needed, builds Cabrivo and runs it on the bundled demo
# installation: the viewer for the demo game on the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/Cabrivo/cabrivo sf2 -debug "$@"
