#!/usr/bin/env bash
# scripts/check-core-includes.sh on small trees, one per check: each names
# every offending line with file and line, lets pass what it should (qt/ and
# platform/ folders, comments, look-alikes), and a clean tree passes them all.
set -euo pipefail
check="$(dirname "$0")/../../scripts/check-core-includes.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() { mkdir -p "$(dirname "$tree/$1")"; printf '%s\n' "$2" > "$tree/$1"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
# expect CHECK REPORT: the check fails with exactly REPORT below its title.
expect() {
  local output
  if output=$(bash "$check" --only "$1" "$tree" 2>&1 >/dev/null); then fail "$1: a tree with offences passed"; fi
  [ "$(tail -n +2 <<<"$output")" = "$2" ] || fail "$1: unexpected report:"$'\n'"$output"
}

# qt: Qt and X11 headers stay in qt/ and platform/ folders.
put cabrivo/viewer/qt/view.cpp '#include <QImage>'
put cabrivo/lights/platform/leds.cpp '#include <X11/Xlib.h>'
put cabrivo/gamedata/plain.cpp $'#include <queue>\n// #include <QImage> is not for the core\n#include "gamedata/queries.h"'
put cabrivo/common/seam.h $'#pragma once\n#include <string>\n#include <QString>'
put cabrivo/startup/run.cpp $'#include <vector>\n  #  include <X11/Xlib.h>'
put cabrivo/picture/draw.cpp '#include "QtGui/qpainter.h"'
expect qt $'cabrivo/common/seam.h:3:#include <QString>\ncabrivo/picture/draw.cpp:1:#include "QtGui/qpainter.h"\ncabrivo/startup/run.cpp:2:  #  include <X11/Xlib.h>'
rm "$tree/cabrivo/common/seam.h" "$tree/cabrivo/picture/draw.cpp" "$tree/cabrivo/startup/run.cpp"

# folder: an include found beside the including file escapes its library's include folders.
put cabrivo/gamedata/queries.h '#pragma once'
put cabrivo/viewer/fill.h '#pragma once'
put cabrivo/viewer/fill.cpp $'#include "viewer/fill.h"\n#include "gamedata/queries.h"\n#include "lumictl.h"'
put cabrivo/gamedata/reach.cpp $'#include "gamedata/queries.h"\n#include "../viewer/fill.h"'
put cabrivo/viewer/seam.cpp '#include "qt/view.cpp"'
put cabrivo/viewer/same.h '#include "fill.h"'
expect folder $'cabrivo/gamedata/reach.cpp:2:#include "../viewer/fill.h"\ncabrivo/viewer/same.h:1:#include "fill.h"\ncabrivo/viewer/seam.cpp:1:#include "qt/view.cpp"'
rm "$tree/cabrivo/gamedata/reach.cpp" "$tree/cabrivo/viewer/seam.cpp" "$tree/cabrivo/viewer/same.h"

# events: only the windows pump an event loop.
put cabrivo/viewer/qt/pump.cpp $'QCoreApplication::processEvents();\nQEventLoop loop;'
put cabrivo/common/measurer.h $'#pragma once\n// Never ProcessEvents() here: the core runs no event loop.\nstruct M { virtual void ProcessEvents() {} };'
put cabrivo/viewer/fitting.cpp $'void Fit(M& m) {\n  m.ProcessEvents();\n}'
put cabrivo/startup/platform/wait.cpp '  QEventLoop loop;  // a platform adapter runs none either'
put cabrivo/gamedata/look.cpp 'int processed = 0;  // ProcessedEvents, not pumping'
expect events $'cabrivo/common/measurer.h:3:struct M { virtual void ProcessEvents() {} };\ncabrivo/startup/platform/wait.cpp:1:  QEventLoop loop;  // a platform adapter runs none either\ncabrivo/viewer/fitting.cpp:2:  m.ProcessEvents();'
rm "$tree/cabrivo/common/measurer.h" "$tree/cabrivo/viewer/fitting.cpp" "$tree/cabrivo/startup/platform/wait.cpp"

# errors: only the error channel writes to standard error.
put cabrivo/common/debug_log.cpp 'std::fprintf(stderr, "%s\n", line);'
put cabrivo/startup/platform/spawn.cpp 'dup2(out, STDERR_FILENO);  // the child keeps our stderr'
put cabrivo/gamedata/read.cpp $'// never std::cerr here\nstd::cerr << "bad file";'
put cabrivo/lights/light.cpp 'std::fprintf(stderr, "no lamp\n");'
put cabrivo/viewer/qt/warn.cpp 'qWarning() << "no picture";'
expect errors $'cabrivo/gamedata/read.cpp:2:std::cerr << "bad file";\ncabrivo/lights/light.cpp:1:std::fprintf(stderr, "no lamp\\n");\ncabrivo/viewer/qt/warn.cpp:1:qWarning() << "no picture";'
rm "$tree/cabrivo/gamedata/read.cpp" "$tree/cabrivo/lights/light.cpp" "$tree/cabrivo/viewer/qt/warn.cpp"

output=$(bash "$check" "$tree" 2>&1) || fail "a clean tree was refused:"$'\n'"$output"
[ "$(wc -l <<<"$output")" = 4 ] || fail "not every check ran on the clean tree:"$'\n'"$output"
bash "$check" --only nothing "$tree" >/dev/null 2>&1 && fail "an unknown check was accepted"
echo "check-core-includes.sh catches what it should"
