#!/usr/bin/env bash
# Installs what is needed, builds Cabrivo and runs its main job on the bundled
# demo installation: the demo game's control panel printed into
# build/sf2-panel.png. Needs no display. Extra arguments go to Cabrivo
# (for example -debug, or -position 0,0,800,600 for another size).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only what the package ships: the tests are built by scripts/test.sh.
cmake --build build -j "$(nproc)" --target programs
build/Cabrivo/cabrivo sf2 -justprint build/sf2-panel.png -position 0,0,1024,768 "$@"
echo "Wrote build/sf2-panel.png"
