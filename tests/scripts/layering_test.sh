#!/usr/bin/env bash
# The core's include direction fails the build when broken
# (cmake/CabrivoLayers.cmake):
#  - on a small tree built with the same CMake functions: a source or a header
#    (one no source of its own subsystem includes) that includes a subsystem
#    above its own stops the build, naming the include; a tree that includes
#    only downwards builds, also after a header is added and removed without
#    a build change;
#  - on the real libraries, with each one's include folders: the headers of
#    the subsystem above and of its own qt/ and platform/ folders are not
#    found, those of the subsystem below are.
#   layering_test.sh <source dir> <c++ compiler> <subsystem>=<include folders, ':'-separated>...
# The subsystems are given in their order, lowest first.
set -euo pipefail
source_dir=$1 cxx=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- A small tree: common <- gamedata <- viewer.
tree=$scratch/tree
put() { mkdir -p "$(dirname "$tree/$1")"; printf '%s\n' "$2" > "$tree/$1"; }
put CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(Layers LANGUAGES CXX)
include($source_dir/cmake/CabrivoLayers.cmake)
cabrivo_layered_libraries(probe common gamedata viewer)"
put common/text.h $'#pragma once\ninline int Text() { return 1; }'
put common/text.cpp $'#include "common/text.h"\nint UseText() { return Text(); }'
put gamedata/options.h $'#pragma once\n#include "common/text.h"\ninline int Options() { return Text() + 1; }'
put gamedata/options.cpp $'#include "gamedata/options.h"\nint UseOptions() { return Options(); }'
put viewer/fill.h $'#pragma once\n#include "gamedata/options.h"\ninline int Fill() { return Options() + 1; }'
put viewer/fill.cpp $'#include "viewer/fill.h"\nint UseFill() { return Fill(); }'

generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S "$tree" -B "$tree/build" "${generator[@]}" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null ||
  fail "the small tree does not configure"
build() { cmake --build "$tree/build" >"$scratch/build.log" 2>&1; }
build || { cat "$scratch/build.log" >&2; fail "a tree including only downwards does not build"; }

# Each case: a file put into the tree, which must stop the build at the include it names.
while IFS='|' read -r file text; do
  [ -n "$file" ] || continue
  saved=""
  [ -f "$tree/$file" ] && saved=$(cat "$tree/$file")
  put "$file" "$text"
  if build; then fail "$file built with: $text"; fi
  header=${text#*\"} header=${header%\"}
  grep -qF "$header" "$scratch/build.log" || { cat "$scratch/build.log" >&2; fail "$file: the failure does not name $header"; }
  if [ -n "$saved" ]; then put "$file" "$saved"; else rm "$tree/$file"; fi
done <<'CASES'
gamedata/options.cpp|#include "viewer/fill.h"
common/text.cpp|#include "gamedata/options.h"
gamedata/reach_up.h|#include "viewer/fill.h"
common/reach_up.h|#include "viewer/fill.h"
CASES
build || { cat "$scratch/build.log" >&2; fail "the tree does not build again once the cases are undone"; }

# --- The real libraries, with the include folders the build gives each.
names=() folders=()
for arg in "$@"; do names+=("${arg%%=*}"); folders+=("${arg#*=}"); done
[ ${#names[@]} -ge 2 ] || fail "no subsystems given"
first_header() { find "$source_dir/cabrivo/$1" -maxdepth 1 -name '*.h' -printf '%f\n' | sort | head -n 1; }
# probe <index of the library> <header>: the preprocessor's status; when it
# fails, its first error must be this very header not found.
probe() {
  local flags=() dir
  IFS=: read -ra dirs <<<"${folders[$1]}"
  for dir in "${dirs[@]}"; do flags+=("-I$dir"); done
  mkdir -p "$scratch/probe/${names[$1]}"
  printf '#include "%s"\n' "$2" > "$scratch/probe/${names[$1]}/probe.cpp"
  "$cxx" -std=c++20 -E "${flags[@]}" "$scratch/probe/${names[$1]}/probe.cpp" -o /dev/null 2>"$scratch/probe.log" &&
    return 0
  grep -m 1 -E 'error' "$scratch/probe.log" | grep -qF "$2" ||
    { cat "$scratch/probe.log" >&2; fail "cabrivo_${names[$1]}: $2 fails for another reason"; }
  return 1
}
for i in "${!names[@]}"; do
  name=${names[$i]}
  if [ "$i" -gt 0 ]; then
    below=${names[$((i - 1))]}/$(first_header "${names[$((i - 1))]}")
    probe "$i" "$below" || fail "cabrivo_$name does not find $below"
  fi
  if [ "$i" -lt $((${#names[@]} - 1)) ]; then
    above=${names[$((i + 1))]}/$(first_header "${names[$((i + 1))]}")
    if probe "$i" "$above"; then fail "cabrivo_$name finds $above"; fi
  fi
  for seam in qt platform; do
    [ -d "$source_dir/cabrivo/$name/$seam" ] || continue
    own=$name/$seam/$(find "$source_dir/cabrivo/$name/$seam" -name '*.h' -printf '%f\n' | sort | head -n 1)
    if probe "$i" "$own"; then fail "cabrivo_$name finds $own"; fi
  done
done
echo "a reverse include fails the build; ${#names[@]} libraries see only their own and lower headers"
