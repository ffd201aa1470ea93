#!/usr/bin/env bash
# A front end in a hurry, with the real program under Xvfb: eight different
# games started in the same instant, round after round, and a burst of lines
# (games, -next, garbage) at a viewer that is filling a game. Each time one
# viewer survives, alone, alive, and shows the last game it was sent; every
# other start is told "taken" (or, on a machine too loaded to answer within a
# second, told that plainly); no run reports a sanitizer error.
#   CABRIVO_STRESS_ROUNDS (default 20) sets the number of rounds.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
emulator_free_copy "$work"
program="$work/cabrivo"
send_lines="$CABRIVO_BUILD_DIR/tests/send_lines"
use_runtime_folder "$work/run"
socket="$XDG_RUNTIME_DIR/cabrivo-CBServer"
rounds=${CABRIVO_STRESS_ROUNDS:-20}
games=(sf2 pacman tempest mk galaga dkong 1942 outrun)

viewer_count() { xdotool search --onlyvisible --name '^CB Layout$' 2>/dev/null | wc -l; }
last_ready() { grep '^Cabrivo ready: ' "$1" | tail -n 1 | sed 's/^Cabrivo ready: //'; }
sanitizer_reports() { grep -l 'AddressSanitizer\|LeakSanitizer\|runtime error:' "$work"/*.log 2>/dev/null; }
alive() { kill -0 "$1" 2>/dev/null; }
# Where each thread of process $1 waits, for a viewer that stopped answering.
threads_of() {
  for task in /proc/"$1"/task/*; do
    printf '%s:%s:%s ' "$(cat "$task/comm")" "$(awk '{print $3}' "$task/stat")" "$(cat "$task/wchan")"
  done 2>/dev/null
}
# What each start still running last traced.
still_running() {
  for p in "${pids[@]}"; do
    alive "$p" || continue
    printf '\n--- %s (%s) ---\n' "${game_of[$p]}" "$p"
    tail -n 25 "$work/r$round-${game_of[$p]}.log"
  done
}

# Ends the viewer $1 (log $2) with -quit and checks it went as it should.
quit_viewer() {
  "$program" -quit || fail "$3: -quit was not taken"
  wait_for "! alive $1" 150 || fail "$3: -quit did not end the viewer"
  wait "$1"; local code=$?
  [ $code -eq 0 ] || fail "$3: the viewer ended with $code: $(tail -n 5 "$2")"
  [ ! -e "$socket" ] || fail "$3: the socket outlived the viewer"
}

# Eight starts at once: one serves, seven hand it their game.
slow=0
for round in $(seq 1 "$rounds"); do
  declare -A game_of=()
  pids=()
  for game in "${games[@]}"; do
    "$program" "$game" -debug 2>"$work/r$round-$game.log" &
    game_of[$!]=$game
    pids+=($!)
  done
  wait_for '[ "$(for p in "${pids[@]}"; do alive $p && echo; done | wc -l)" -le 1 ]' 300 ||
    fail "round $round: the starts did not end: $(still_running)"
  viewer=""
  for p in "${pids[@]}"; do
    if alive "$p"; then viewer=$p; continue; fi
    wait "$p"; code=$?
    [ $code -eq 0 ] && continue
    # A machine too loaded to answer within the sender's second is told so
    # honestly (status 1); anything else is a fault.
    grep -q "did not take the command line within a second" "$work/r$round-${game_of[$p]}.log" && [ $code -eq 1 ] ||
      fail "round $round: the start of ${game_of[$p]} ended with $code: $(cat "$work/r$round-${game_of[$p]}.log")"
    slow=$((slow + 1))
  done
  [ -n "$viewer" ] || fail "round $round: no viewer is left"
  log="$work/r$round-${game_of[$viewer]}.log"
  # Once it has settled, the viewer takes one more game and shows it.
  "$program" robotron || fail "round $round: robotron was not taken"
  wait_for '[ "$(last_ready "$log")" = robotron ]' 300 ||
    fail "round $round: robotron was not shown: $(grep '^Cabrivo ready' "$log" | tr '\n' ' ')
$(viewer_count) viewer windows; $(threads_of "$viewer"); the end of the viewer's trace:
$(tail -n 40 "$log")"
  # The ready line comes as the window is asked for; the X server maps it a moment later.
  wait_for '[ "$(viewer_count)" -eq 1 ]' 50 || fail "round $round: $(viewer_count) viewer windows"
  alive "$viewer" || fail "round $round: the viewer died"
  quit_viewer "$viewer" "$log" "round $round"
  reports=$(sanitizer_reports) && fail "round $round: sanitizer reports in $reports"
  unset game_of
done
echo "eight starts at once, $rounds rounds: ok ($slow starts were not answered within a second)"

# A burst of 300 lines while the viewer fills its first game.
{
  for i in $(seq 1 30); do
    for game in "${games[@]}"; do echo "$game"; done
    echo "-next"
    echo "../../etc/passwd -lof ../../x.lof"
  done | head -n 299
  echo "mk"
} >"$work/burst.txt"
# Garbage: bytes that are no text, a line of blanks, an empty line, a line as long as a line may be.
sed -i '17s/.*/\xff\xfe\x01 \xc3/; 51s/.*/   /; 99s/.*//' "$work/burst.txt"
sed -i "150s/.*/$(head -c 1000 /dev/zero | tr '\0' 'x')/" "$work/burst.txt"
[ "$(wc -l <"$work/burst.txt")" -eq 300 ] || fail "the burst is not 300 lines"
"$program" sf2 -debug 2>"$work/burst.log" &
viewer=$!
wait_for "[ -S '$socket' ]" 300 || fail "the burst's viewer does not serve"
"$send_lines" "$socket" <"$work/burst.txt" || fail "the viewer did not take every line"
wait_for '[ "$(last_ready "$work/burst.log")" = mk ]' 300 ||
  fail "the last game of the burst was not shown: $(grep '^Cabrivo ready' "$work/burst.log" | tail -n 3 | tr '\n' ' ')"
sleep 1  # nothing waiting may be filled after the last line
[ "$(last_ready "$work/burst.log")" = mk ] || fail "a game was filled after the last one"
wait_for '[ "$(viewer_count)" -eq 1 ]' 50 || fail "after the burst: $(viewer_count) viewer windows"
alive "$viewer" || fail "the viewer died in the burst"
quit_viewer "$viewer" "$work/burst.log" "burst"
reports=$(sanitizer_reports) && fail "sanitizer reports in $reports"
echo "a burst of 300 lines during a fill: ok"
