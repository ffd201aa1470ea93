#!/usr/bin/env bash
# Fails when a file of the core or the seams (cabrivo/, outside every qt/ and
# platform/ folder) includes a Qt or X11 header: the core stays plain C++, so
# it builds, runs and is tested without a display or a GUI library.
#   scripts/check-core-includes.sh [source-dir]   (default: this repository)
set -euo pipefail
root=${1:-$(dirname "$0")/..}
[ -d "$root/cabrivo" ] || { echo "no cabrivo/ folder in $root" >&2; exit 2; }

# <QImage>, <QtCore/QString>, "QtGui/qpainter.h", <X11/Xlib.h>, ...
header='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>"]*|X11/[^>"]*)[>"]'
found=$(find "$root/cabrivo" -type f \( -name '*.h' -o -name '*.cpp' \) \
          -not -path '*/qt/*' -not -path '*/platform/*' -print0 |
        sort -z | xargs -0 -r grep -HnE "$header" || true)
if [ -n "$found" ]; then
  echo "Qt or X11 headers outside qt/ and platform/ folders:" >&2
  sed "s|^$root/||" <<<"$found" >&2
  exit 1
fi
echo "the core includes no Qt or X11 header"
