#!/usr/bin/env bash
# Draws the demo installation's panel pictures and writes the layouts that go
# with them (demo/layouts/*.lof, demo/layouts/images/*.jpg). Both come from
# one description, so every label sits on its button. Needs qt6-base-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
g++ -std=c++20 -O1 -fPIC scripts/demo-layouts/make_demo_layouts.cpp -o "$work/make_demo_layouts" \
  $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/make_demo_layouts" demo/layouts
