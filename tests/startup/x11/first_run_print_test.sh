#!/usr/bin/env bash
# An installation not configured yet (line 12 of options.cfg non-zero), run by a
# front end on a display: -justprint and -justlight show no message box that
# would wait for a click; they end with status 1, the reason on standard error
# and no picture. Runs under scripts/with-xvfb.sh on a copy of the program folder.
set -u
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$CABRIVO_PROGRAM_FOLDER" "$work/program"
options="$work/program/options.cfg"
awk 'BEGIN {ORS="\r\n"} {sub(/\r$/, "")} NR == 12 {$0 = "1"} {print}' "$options" > "$work/o" \
  && mv "$work/o" "$options"

# A hang guard only: a box nobody clicks would keep the run alive until then.
run() { timeout 60 "$work/program/cabrivo" sf2 "$@" 2> "$work/stderr.txt"; }

for mode in justprint justlight; do
  rm -f "$work/x.png"
  if [ "$mode" = justprint ]; then
    run -justprint "$work/x.png"
  else
    run -justlight
  fi
  status=$?
  [ "$status" -eq 124 ] && fail "-$mode waited on something (a message box?)"
  [ "$status" -eq 1 ] || fail "-$mode ended with $status, not 1: $(cat "$work/stderr.txt")"
  grep -q "Configuration Eror!" "$work/stderr.txt" || fail "-$mode gave no reason: $(cat "$work/stderr.txt")"
  [ -e "$work/x.png" ] && fail "-$mode wrote a picture"
  echo "-$mode on an unconfigured installation: status 1, reason on stderr"
done
