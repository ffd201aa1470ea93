#!/usr/bin/env bash
# scripts/check-core-includes.sh on a small tree: it names each offending
# include of the core with file and line, and lets qt/ and platform/ folders,
# comments and look-alike headers pass.
set -euo pipefail
check="$(dirname "$0")/../../scripts/check-core-includes.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() { mkdir -p "$(dirname "$tree/$1")"; printf '%s\n' "$2" > "$tree/$1"; }
put cabrivo/viewer/qt/view.cpp '#include <QImage>'
put cabrivo/lights/platform/leds.cpp '#include <X11/Xlib.h>'
put cabrivo/gamedata/plain.cpp $'#include <queue>\n// #include <QImage> is not for the core\n#include "gamedata/queries.h"'
put cabrivo/common/seam.h $'#pragma once\n#include <string>\n#include <QString>'
put cabrivo/startup/run.cpp $'#include <vector>\n  #  include <X11/Xlib.h>'
put cabrivo/picture/draw.cpp '#include "QtGui/qpainter.h"'

fail() { echo "FAIL: $*" >&2; exit 1; }

if output=$(bash "$check" "$tree" 2>&1); then fail "a tree with offending includes passed"; fi
expected=$'cabrivo/common/seam.h:3:#include <QString>\ncabrivo/picture/draw.cpp:1:#include "QtGui/qpainter.h"\ncabrivo/startup/run.cpp:2:  #  include <X11/Xlib.h>'
[ "$(grep -v '^Qt or X11' <<<"$output")" = "$expected" ] || fail "unexpected report:"$'\n'"$output"

rm "$tree/cabrivo/common/seam.h" "$tree/cabrivo/picture/draw.cpp" "$tree/cabrivo/startup/run.cpp"
bash "$check" "$tree" >/dev/null || fail "a clean tree was refused"
echo "check-core-includes.sh catches what it should"
