#!/usr/bin/env bash
# Prints every demo game's panel with -justprint at 1024x768 and compares each
# picture's decoded pixels (their SHA-256, by the build's tests/pixel_digest)
# with the recorded ones. A change to the viewer's seams, to fitting or to
# drawing that moves a single pixel shows here; a change of encoder or
# compression does not, since only the bytes move. The bytes of the recorded
# pictures are kept beside them, to see when the encoder changes. Runs without
# a display, in a copy of the program folder, so the answer files a run writes
# never touch the build.
#   scripts/justprint-golden.sh [--update] [build-dir]   (default: build)
# --update records the pictures of this build as the expected ones.
set -euo pipefail
cd "$(dirname "$0")/.."
update=0
if [ "${1:-}" = "--update" ]; then update=1; shift; fi
build=${1:-build}
expected=tests/picture/golden/justprint-1024x768.pixels
expectedBytes=tests/picture/golden/justprint-1024x768.sha256
games=(sf2 sf2ce pacman bublbobl tmnt gauntlet centiped tempest arkanoid lethalen outrun mk
       galaga robotron asteroid 1942 dkong mslug)

[ -x "$build/Cabrivo/cabrivo" ] || { echo "no program at $build/Cabrivo/cabrivo" >&2; exit 2; }
digest="$(realpath "$build")/tests/pixel_digest"
[ -x "$digest" ] || cmake --build "$build" --target pixel_digest >/dev/null
. scripts/program-copy.sh
work=$(program_copy "$build")
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"  # never the user's cache of emulator answers

actual="$work/actual.pixels"
actualBytes="$work/actual.sha256"
: > "$actual"
: > "$actualBytes"
for game in "${games[@]}"; do
  env -u DISPLAY -u WAYLAND_DISPLAY "$work/cabrivo" "$game" \
    -justprint "$work/$game.png" -position 0,0,1024,768 >/dev/null 2>&1 || { echo "$game: cabrivo failed" >&2; exit 1; }
  (cd "$work" && "$digest" "$game.png") >> "$actual"
  (cd "$work" && sha256sum "$game.png") >> "$actualBytes"
done

if [ "$update" = 1 ]; then
  cp "$actual" "$expected"
  cp "$actualBytes" "$expectedBytes"
  echo "recorded ${#games[@]} pictures in $expected (their bytes in $expectedBytes)"
  exit 0
fi
if ! diff -u "$expected" "$actual"; then
  echo "the -justprint pictures' pixels differ from the recorded ones (see above)" >&2
  exit 1
fi
diff -q "$expectedBytes" "$actualBytes" >/dev/null ||
  echo "note: same pixels, other bytes than $expectedBytes records (the encoder changed)"
echo "all ${#games[@]} -justprint pictures have the recorded pixels"
