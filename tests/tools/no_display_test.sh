#!/usr/bin/env bash
# pathcfg and srcscan without a display: --help and --version answer on
# standard output with status 0; any other start says why in one line on
# standard error and ends with 1, never with the toolkit's abort.
# Usage: no_display_test.sh PROGRAM_FOLDER
set -u
folder=$1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# program  arguments  status  stream  text the stream must hold
cases=(
  "plugins/pathcfg|--help|0|out|usage: pathcfg"
  "plugins/pathcfg|-h|0|out|usage: pathcfg"
  "plugins/pathcfg|--version|0|out|pathcfg 3.1"
  "plugins/pathcfg||1|err|pathcfg: no display"
  "plugins/pathcfg|--bogus|1|err|pathcfg: no display"
  "srcscan|--help|0|out|usage: srcscan"
  "srcscan|--version|0|out|srcscan 3.1"
  "srcscan||1|err|srcscan: no display"
  "srcscan|--help extra|1|err|srcscan: no display"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r program arguments want stream text <<<"$entry"
  # shellcheck disable=SC2086  # the arguments are split on purpose
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" XDG_DATA_HOME="$work/data" \
    timeout -s KILL 30 "$folder/$program" $arguments >"$work/out" 2>"$work/err"
  status=$?
  label="$program $arguments"
  if [ "$status" -ne "$want" ]; then
    echo "FAIL: $label ended with $status, not $want"; cat "$work/err"; failures=$((failures + 1)); continue
  fi
  if ! grep -q "$text" "$work/$stream"; then
    echo "FAIL: $label: standard $stream lacks \"$text\""; cat "$work/out" "$work/err"; failures=$((failures + 1))
  fi
  # A refusal is one line, not the toolkit's noise.
  if [ "$want" -ne 0 ] && [ "$(wc -l <"$work/err")" -ne 1 ]; then
    echo "FAIL: $label: standard error is not one line:"; cat "$work/err"; failures=$((failures + 1))
  fi
  if [ "$want" -eq 0 ] && [ -s "$work/err" ]; then
    echo "FAIL: $label wrote to standard error:"; cat "$work/err"; failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "tools without a display: ok"
exit $((failures > 0))
