#!/usr/bin/env bash
# Cabrivo's speed, each figure a ratio measured side by side in this one run
# against the baseline it names, since the machine is shared and noisy. Not a
# test: it prints, it never fails on a slow figure.
#   scripts/bench.sh [build-dir] [runs]     (default: build, 11 paired runs)
# Rows:
#  1. warm "-justprint" of sf2 at 1280x1024 (emulator not asked) against
#     bench/bare_qt (offscreen Qt, a 1280x1024 picture with text, saved
#     through FreeImage);                                     goal <= 1.2x
#  2. the same run with the demo's real MAME asked, from the second run on,
#     against bare_qt;                                        goal <= 1.3x
#  3. a ".json" run with a 40,000-game controls.ini (made here, removed at
#     the end) against the demo's small one: extra time against the time of
#     two sequential reads of the file, extra memory against its size;
#                                                             goal <= 1x, <= 1x
#  4. games per second, "--batch --jobs 2" over the demo games on two cores,
#     PNG at 1280x1024;                                       goal >= 30
#  5. the same with ".json" reports;                          goal >= 200
#  6. "-debug" against a plain run;                           goal <= 3x
#  7. the PNG encoder: bench/picture_encode's rows on one of this run's
#     pictures (level and filter choices, JPEG, BMP, GIF); printed, no goal.
#  8. the game change under Xvfb (scripts/bench-gamechange.sh): a start of
#     "cabrivo pacman" handed to a running viewer, until the viewer is ready
#     with pacman, against bench/bare_window (a bare full-screen Qt window
#     started, shown and painted);                            goal <= 1x
#  9. the whole-library export with Debian's MAME (/usr/games/mame): "--batch
#     --jobs <cores>" over machines of "mame -listfull", PNG at 1280x1024 and
#     .json, cold (an empty answer cache) and warm (the cache of the cold run,
#     the files removed). By default a sample of 500 machines spread over the
#     list, whose cold time is scaled to the whole list as the one-off
#     listings (cold minus warm) plus the warm time per machine; with
#     CABRIVO_BENCH_LIBRARY=full every machine (about 45,000; many minutes),
#     or CABRIVO_BENCH_LIBRARY=N a sample of N.    goal <= 10 min PNG, <= 3 min .json
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-11}
bare="$build/bench/bare_qt"
[ -x "$bare" ] || cmake --build "$build" -j2 --target bare_qt cabrivo >/dev/null

. scripts/program-copy.sh
work=$(program_copy "$build")
withMame=$(mktemp -d)
big=$(mktemp -d)
trap 'rm -rf "$work" "$withMame" "$big"' EXIT
cp -r "$build/Cabrivo/." "$withMame/"
cp -r "$work/." "$big/"

games=(sf2 sf2ce pacman bublbobl tmnt gauntlet centiped tempest arkanoid lethalen outrun mk
       galaga robotron asteroid 1942 dkong mslug)
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY)

now_ns() { date +%s%N; }
# Wall time of one command in microseconds; its output is dropped.
time_us() {
  local start end
  start=$(now_ns)
  "$@" >/dev/null 2>&1 || true
  end=$(now_ns)
  echo $(( (end - start) / 1000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
ms() { awk -v u="$1" 'BEGIN { printf "%.1f ms", u / 1000 }'; }
verdict() { awk -v v="$1" -v g="$2" -v dir="$3" 'BEGIN {
  ok = (dir == "<=") ? (v <= g) : (v >= g); print (ok ? "met" : "NOT met") }'; }

# Runs two commands alternately `runs` times; prints "medianA medianB".
paired() {
  local -n first=$1 second=$2
  local a=() b=()
  for _ in $(seq "$runs"); do
    a+=("$(time_us "${first[@]}")")
    b+=("$(time_us "${second[@]}")")
  done
  echo "$(printf '%s\n' "${a[@]}" | median) $(printf '%s\n' "${b[@]}" | median)"
}

echo "Cabrivo benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg), $runs paired runs, medians"
printf '%-58s %12s %12s %8s %8s %s\n' "measure" "cabrivo" "baseline" "ratio" "goal" ""

# 1. Warm -justprint against the bare Qt program.
justprint=("${nodisplay[@]}" "$work/cabrivo" sf2 -justprint "$work/sf2.png" -position 0,0,1280,1024)
baseline=("${nodisplay[@]}" "$bare" "$work/bare.png")
time_us "${justprint[@]}" >/dev/null
read -r ours theirs < <(paired justprint baseline)
r=$(ratio "$ours" "$theirs")
printf '%-58s %12s %12s %7sx %8s %s\n' "warm -justprint, emulator not asked / bare Qt" "$(ms "$ours")" \
  "$(ms "$theirs")" "$r" "<=1.2x" "$(verdict "$r" 1.2 "<=")"

# 2. The same with the real MAME asked, from the second run on.
if [ -x /usr/games/mame ]; then
  asked=("${nodisplay[@]}" "$withMame/cabrivo" sf2 -justprint "$withMame/sf2.png" -position 0,0,1280,1024)
  time_us "${asked[@]}" >/dev/null
  read -r ours theirs < <(paired asked baseline)
  r=$(ratio "$ours" "$theirs")
  printf '%-58s %12s %12s %7sx %8s %s\n' "-justprint, real MAME asked, 2nd run on / bare Qt" \
    "$(ms "$ours")" "$(ms "$theirs")" "$r" "<=1.3x" "$(verdict "$r" 1.3 "<=")"
else
  echo "-justprint with the real MAME: skipped, /usr/games/mame is not installed"
fi

# 3. A 40,000-game controls.ini: the demo's games last, the rest made up.
database="$big/data files/controls.ini"
awk 'BEGIN { for (i = 0; i < 40000 - 18; i++) {
        printf "[game%05d]\r\ngamename=Made-up Game %d\r\nNumPlayers=2\r\nAlternating=0\r\n", i, i
        printf "P1NumButtons=4\r\nP1Controls=8-way Joystick+joy8way\r\nP1_BUTTON1=Punch\r\n"
        printf "P1_BUTTON2=Kick\r\nP1_BUTTON3=Jump\r\nP1_BUTTON4=Special Move\r\nP1_JOYSTICK_UP=Up\r\n\r\n" } }' \
  > "$database"
cat "$work/data files/controls.ini" >> "$database"
size=$(stat -c %s "$database")
small=("${nodisplay[@]}" "$work/cabrivo" sf2 -justprint "$work/sf2.json" -position 0,0,1280,1024)
large=("${nodisplay[@]}" "$big/cabrivo" sf2 -justprint "$big/sf2.json" -position 0,0,1280,1024)
time_us "${large[@]}" >/dev/null
read -r ours theirs < <(paired large small)
reads=()
for _ in $(seq "$runs"); do reads+=("$(time_us cat "$database" "$database")"); done
twoReads=$(printf '%s\n' "${reads[@]}" | median)
extra=$(( ours - theirs ))
r=$(ratio "$extra" "$twoReads")
printf '%-58s %12s %12s %7sx %8s %s\n' ".json, 40,000 games ($((size / 1024)) KiB): extra time / 2 reads" \
  "$(ms "$extra")" "$(ms "$twoReads")" "$r" "<=1x" "$(verdict "$r" 1 "<=")"
maxrss() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
rssLarge=$(maxrss "${large[@]}")
rssSmall=$(maxrss "${small[@]}")
growth=$(( (rssLarge - rssSmall) * 1024 ))
r=$(ratio "$growth" "$size")
printf '%-58s %12s %12s %7sx %8s %s\n' ".json, 40,000 games: extra peak memory / file size" \
  "$((growth / 1024)) KiB" "$((size / 1024)) KiB" "$r" "<=1x" "$(verdict "$r" 1 "<=")"

# 4. Games per second through --batch --jobs 2 on two cores, against a process per game.
lines="$work/batch.txt"
: > "$lines"
for _ in 1 2 3; do
  for game in "${games[@]}"; do
    echo "$game -justprint $work/batch-$game.png -position 0,0,1280,1024" >> "$lines"
  done
done
count=$(wc -l < "$lines")
cores=(taskset -c 0,1)
start=$(now_ns)
"${cores[@]}" "${nodisplay[@]}" "$work/cabrivo" --batch --jobs 2 < "$lines" > "$work/batch.out" 2>/dev/null || true
end=$(now_ns)
ok=$(grep -c '^ok ' "$work/batch.out" || true)
batchRate=$(awk -v n="$ok" -v ns=$((end - start)) 'BEGIN { printf "%.1f", n / (ns / 1e9) }')
start=$(now_ns)
while read -r line; do
  # shellcheck disable=SC2086
  "${cores[@]}" "${nodisplay[@]}" "$work/cabrivo" $line >/dev/null 2>&1 || true
done < "$lines"
end=$(now_ns)
processRate=$(awk -v n="$count" -v ns=$((end - start)) 'BEGIN { printf "%.1f", n / (ns / 1e9) }')
printf '%-58s %12s %12s %7sx %8s %s\n' "games/s, PNG, --batch --jobs 2 on 2 cores ($ok/$count ok) / process each" \
  "$batchRate/s" "$processRate/s" "$(ratio "$batchRate" "$processRate")" ">=30/s" \
  "$(verdict "$batchRate" 30 ">=")"

# 5. The same lines writing .json reports.
sed 's/\.png /.json /' "$lines" > "$work/batch-json.txt"
start=$(now_ns)
"${cores[@]}" "${nodisplay[@]}" "$work/cabrivo" --batch --jobs 2 < "$work/batch-json.txt" > "$work/batch.out" 2>/dev/null || true
end=$(now_ns)
ok=$(grep -c '^ok ' "$work/batch.out" || true)
jsonRate=$(awk -v n="$ok" -v ns=$((end - start)) 'BEGIN { printf "%.1f", n / (ns / 1e9) }')
printf '%-58s %12s %12s %8s %8s %s\n' "games/s, .json, --batch --jobs 2 on 2 cores ($ok/$count ok)" \
  "$jsonRate/s" "" "" ">=200/s" "$(verdict "$jsonRate" 200 ">=")"

# 6. -debug against a plain run.
debug=("${justprint[@]}" -debug)
read -r ours theirs < <(paired debug justprint)
r=$(ratio "$ours" "$theirs")
printf '%-58s %12s %12s %7sx %8s %s\n' "-debug / plain -justprint" "$(ms "$ours")" "$(ms "$theirs")" \
  "$r" "<=3x" "$(verdict "$r" 3 "<=")"

# 8. The game change under Xvfb: a forwarded "cabrivo pacman" until the running
#    viewer is ready with it, against a bare Qt window's start.
bareWindow="$build/bench/bare_window"
[ -x "$bareWindow" ] || cmake --build "$build" -j2 --target bare_window >/dev/null
if command -v Xvfb >/dev/null && command -v python3 >/dev/null; then
  read -r ours theirs < <(scripts/with-xvfb.sh "$work/xvfb" scripts/bench-gamechange.sh "$work" \
    "$bareWindow" "$runs")
  r=$(ratio "$ours" "$theirs")
  printf '%-58s %12s %12s %7sx %8s %s\n' "game change handed to a running viewer / bare Qt window" \
    "$(ms "$ours")" "$(ms "$theirs")" "$r" "<=1x" "$(verdict "$r" 1 "<=")"
else
  echo "game change: skipped, it needs Xvfb and python3"
fi

# 9. The whole MAME library, cold and warm.
library=${CABRIVO_BENCH_LIBRARY:-500}
# Seconds of one batch over the lines in $1 with the answer cache $2; "seconds ok".
library_batch() {
  local start end
  start=$(now_ns)
  XDG_CACHE_HOME="$2" "${nodisplay[@]}" "$withMame/cabrivo" --batch --jobs "$(nproc)" < "$1" \
    > "$libraryWork/status.txt" 2>/dev/null || true
  end=$(now_ns)
  echo "$(awk -v ns=$((end - start)) 'BEGIN { printf "%.1f", ns / 1e9 }')" \
    "$(grep -c '^ok ' "$libraryWork/status.txt" || true)"
}
minutes() { awk -v s="$1" 'BEGIN { printf "%.1f min", s / 60 }'; }
if [ -x /usr/games/mame ]; then
  libraryWork=$(mktemp -d)
  trap 'rm -rf "$work" "$withMame" "$big" "$libraryWork"' EXIT
  /usr/games/mame -listfull 2>/dev/null | awk 'NR > 1 { print $1 }' > "$libraryWork/machines.txt"
  total=$(wc -l < "$libraryWork/machines.txt")
  if [ "$library" = full ]; then sample=$total; else sample=$(( library < total ? library : total )); fi
  awk -v n="$sample" -v t="$total" 'NR == 1 || int((NR - 1) * n / t) != int((NR - 2) * n / t)' \
    "$libraryWork/machines.txt" | head -n "$sample" > "$libraryWork/sample.txt"
  sample=$(wc -l < "$libraryWork/sample.txt")
  for kind in png json; do
    out="$libraryWork/out-$kind"
    mkdir -p "$out"
    awk -v out="$out" -v kind="$kind" '{ print $1 " -justprint " out "/" $1 "." kind " -position 0,0,1280,1024" }' \
      "$libraryWork/sample.txt" > "$libraryWork/lines-$kind.txt"
    cache="$libraryWork/cache-$kind"
    read -r cold coldOk < <(library_batch "$libraryWork/lines-$kind.txt" "$cache")
    rm -rf "$out"; mkdir -p "$out"
    read -r warm warmOk < <(library_batch "$libraryWork/lines-$kind.txt" "$cache")
    if [ "$kind" = png ]; then goal=600; else goal=180; fi
    estimate=$(awk -v c="$cold" -v w="$warm" -v n="$sample" -v t="$total" \
      'BEGIN { once = c - w; if (once < 0) once = 0; printf "%.0f", (n == t ? c : once + w / n * t) }')
    printf '%-58s %12s %12s %8s %8s %s\n' \
      "library .$kind, $sample of $total machines, cold / warm ($coldOk, $warmOk ok)" "${cold} s" "${warm} s" \
      "" "" ""
    printf '%-58s %12s %12s %8s %8s %s\n' \
      "whole library .$kind, cold, $(nproc) cores$([ "$sample" = "$total" ] || echo ', scaled')" \
      "$(minutes "$estimate")" "" "" "<=$((goal / 60))min" "$(verdict "$estimate" "$goal" "<=")"
  done
else
  echo "whole-library export: skipped, /usr/games/mame is not installed"
fi

# 7. The encoder choices on this run's sf2 picture.
encode="$build/bench/picture_encode"
[ -x "$encode" ] || cmake --build "$build" -j2 --target picture_encode >/dev/null
echo "PNG encoder choices on the 1280x1024 sf2 picture (bench/picture_encode):"
"$encode" "$work/sf2.png" "$runs" | sed 's/^/  /'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
