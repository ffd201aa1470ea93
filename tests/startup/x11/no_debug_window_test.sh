#!/usr/bin/env bash
# A viewer run without -debug whose emulator cannot be started: the reason is
# on standard error and no "Debugger" window is ever mapped over the game. With
# -debug the same run does open it, which shows the watch would see one.
# Runs under scripts/with-xvfb.sh, on a copy of the program folder whose options name an
# emulator program that does not exist.
set -u
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 $pid 2>/dev/null; rm -rf "$work"' EXIT
# Top-level files that runs in place rewrite meanwhile are left out.
for entry in "$CABRIVO_PROGRAM_FOLDER"/*; do
  case "$(basename "$entry")" in
    version.txt | driver.txt | clones.txt | desc.txt | listxml.xml | found.txt | debug.txt | controls.png) ;;
    *) cp -r "$entry" "$work/" ;;
  esac
done
# Line 4 of options.cfg is the emulator program; keep the line ending.
sed -i '4s|^[^\r]*|/nonexistent/mame|' "$work/options.cfg"
program="$work/cabrivo"
source "$(dirname "$0")/../../support/x11_viewer.sh"

# Any window of that title counts, mapped or not.
debugger_exists() { xdotool search --name '^Debugger$' >/dev/null 2>&1; }

# Starts `cabrivo pacman` with the given options and watches the screen until
# the viewer has shown itself and had time to fill; sets $window and $debugger.
run_and_watch() {
  "$program" pacman "$@" 2>"$work/stderr.txt" &
  pid=$!
  window=""
  debugger=no
  local settled=0
  for _ in $(seq 1 300); do
    debugger_exists && debugger=yes
    [ -n "$window" ] || window=$(xdotool search --onlyvisible --name '^CB Layout$' 2>/dev/null | head -n 1)
    if [ -n "$window" ]; then
      settled=$((settled + 1))
      [ $settled -ge 30 ] && break
    fi
    kill -0 $pid 2>/dev/null || fail "cabrivo pacman $* ended by itself: $(cat "$work/stderr.txt")"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no viewer window for cabrivo pacman $*"
}

run_and_watch
[ $debugger = no ] || fail "a Debugger window was mapped without -debug"
end_with_key
pid=""
grep -q '^Cabrivo: could not start /nonexistent/mame .*: No such file or directory$' "$work/stderr.txt" ||
  fail "the failed emulator query is not on standard error: $(cat "$work/stderr.txt")"

run_and_watch -debug
[ $debugger = yes ] || fail "no Debugger window with -debug"
kill -9 $pid
wait $pid 2>/dev/null
pid=""
echo "no debug window without -debug: ok"
