#!/usr/bin/env bash
# The game change, measured under the X server of scripts/with-xvfb.sh: a
# viewer runs (with -debug, so it says when a panel is ready); each run starts
# "cabrivo pacman", which hands its line to that viewer, and is timed from its
# start until the viewer's "Cabrivo ready: pacman" line (the new panel's paint
# follows it). Between two runs "cabrivo sf2" changes the game back, untimed.
# The baseline is bench/bare_window: a bare full-screen Qt window started,
# shown and painted once. Prints the two medians in microseconds.
#   scripts/with-xvfb.sh LOGDIR scripts/bench-gamechange.sh PROGRAM-FOLDER BARE-WINDOW [runs]
set -euo pipefail
work=$1
bare=$2
runs=${3:-11}
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
log="$runtime/viewer.log"
viewer=""
trap '[ -n "$viewer" ] && kill "$viewer" 2>/dev/null; rm -rf "$runtime"' EXIT

now_ns() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Waits for the viewer's ready line for $1 written after byte $2 of the log
# and prints the time it was seen; polled every millisecond. It says
# "watching" first: the interpreter's own start is never counted.
ready_at() {
  python3 - "$log" "$2" "Cabrivo ready: $1" <<'PY'
import sys, time
path, offset, want = sys.argv[1], int(sys.argv[2]), sys.argv[3]
deadline = time.monotonic() + 20
with open(path, "rb") as log:
    log.seek(offset)
    print("watching", flush=True)
    pending = b""
    while time.monotonic() < deadline:
        chunk = log.read()
        if chunk:
            pending += chunk
            if want.encode() in pending.split(b"\n"):
                print(time.time_ns())
                sys.exit(0)
        else:
            time.sleep(0.001)
sys.exit(1)
PY
}
# Times one forwarded start of game $1 until the viewer is ready with it.
change_us() {
  local offset start
  offset=$(stat -c %s "$log")
  exec 3< <(ready_at "$1" "$offset")
  read -r _ <&3
  start=$(now_ns)
  "$work/cabrivo" "$1" >/dev/null 2>&1
  local seen
  read -r seen <&3 || seen=$start
  exec 3<&-
  echo $(( (seen - start) / 1000 ))
}

"$work/cabrivo" sf2 -debug 2>"$log" &
viewer=$!
for _ in $(seq 300); do grep -qx "Cabrivo ready: sf2" "$log" && break; sleep 0.1; done
ours=() theirs=()
for _ in $(seq "$runs"); do
  ours+=("$(change_us pacman)")
  change_us sf2 >/dev/null
  start=$(now_ns)
  "$bare" >/dev/null 2>&1 || true
  theirs+=("$(( ($(now_ns) - start) / 1000 ))")
done
"$work/cabrivo" -quit >/dev/null 2>&1 || true
echo "$(printf '%s\n' "${ours[@]}" | median) $(printf '%s\n' "${theirs[@]}" | median)"
