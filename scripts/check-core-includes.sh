#!/usr/bin/env bash
# Checks of cabrivo/ that the compiler cannot make, each by name:
#   qt      no file of the core or the seams (outside every qt/ and platform/
#           folder) includes a Qt or X11 header: the core stays plain C++, so
#           it builds, runs and is tested without a display or a GUI library;
#   folder  no quoted include is found beside the including file
#           ("../viewer/fill.h", "qt/layout_view.h"): includes name their
#           subsystem ("viewer/fill.h"), so the include folders each library is
#           given decide what it sees (cmake/CabrivoLayers.cmake), and a
#           reverse include fails the build;
#   events  nothing outside the qt/ folders pumps an event loop
#           (processEvents, ProcessEvents, QEventLoop): the core never runs one,
#           only the windows do;
#   errors  nothing but the error channel (common/debug_log.cpp) writes to
#           standard error (std::cerr, stderr, qWarning, ...): an error the
#           user can cause goes through ReportError, so it has one form.
# Without --only it runs them all; it fails when any finds something.
#   scripts/check-core-includes.sh [--only qt|folder|events|errors] [source-dir]   (default: this repository)
set -euo pipefail
only=""
if [ "${1:-}" = --only ]; then only=${2:-}; shift 2 || true; fi
case $only in "" | qt | folder | events | errors) ;; *) echo "unknown check: $only" >&2; exit 2 ;; esac
root=${1:-$(dirname "$0")/..}
[ -d "$root/cabrivo" ] || { echo "no cabrivo/ folder in $root" >&2; exit 2; }
status=0

wanted() { [ -z "$only" ] || [ "$only" = "$1" ]; }
# report FOUND TITLE PASSED: FOUND's lines (file:line:text) under TITLE, or PASSED.
report() {
  if [ -n "$1" ]; then
    echo "$2:" >&2
    sed "s|^$root/||" <<<"$1" >&2
    status=1
  else
    echo "$3"
  fi
}
# The sources and headers of cabrivo/ outside the folders named, NUL-separated.
files_outside() {
  local skip=() folder
  for folder in "$@"; do skip+=(-not -path "*/$folder/*"); done
  find "$root/cabrivo" -type f \( -name '*.h' -o -name '*.cpp' \) "${skip[@]}" -print0 | sort -z
}

if wanted qt; then
  # <QImage>, <QtCore/QString>, "QtGui/qpainter.h", <X11/Xlib.h>, ...
  header='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>"]*|X11/[^>"]*)[>"]'
  found=$(files_outside qt platform | xargs -0 -r grep -HnE "$header" || true)
  report "$found" "Qt or X11 headers outside qt/ and platform/ folders" \
    "the core includes no Qt or X11 header"
fi

if wanted folder; then
  found=""
  while IFS= read -r hit; do
    [[ $hit =~ ^(.*/)[^/:]+:[0-9]+:.*\"([^\"]+)\" ]] || continue
    if [ -e "${BASH_REMATCH[1]}${BASH_REMATCH[2]}" ]; then found+="$hit"$'\n'; fi
  done < <(files_outside | xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true)
  report "${found%$'\n'}" "Includes found beside the including file, not through its subsystem's name" \
    "every include of cabrivo/ names its subsystem"
fi

if wanted events; then
  pump='processEvents|ProcessEvents|QEventLoop'
  found=$(files_outside qt | xargs -0 -r grep -HnE "$pump" | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
  report "$found" "Event loops pumped outside qt/ folders (the core never runs one)" \
    "nothing outside qt/ folders pumps an event loop"
fi
if wanted errors; then
  direct='std::(cerr|clog)|(^|[^A-Za-z_])stderr([^A-Za-z_]|$)|qWarning|qCritical|perror[[:space:]]*\('
  # A writer named only in a comment writes nothing.
  commented='^[^:]+:[0-9]+:([^/]|/[^/])*//.*(cerr|clog|stderr|qWarning|qCritical|perror)'
  found=$(files_outside | grep -zv '/common/debug_log\.cpp$' | xargs -0 -r grep -HnE "$direct" |
    grep -vE "$commented" || true)
  report "$found" "Standard error written outside the error channel (use ReportError)" \
    "only the error channel writes to standard error"
fi
exit $status
