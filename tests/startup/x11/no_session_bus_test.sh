#!/usr/bin/env bash
# A cabinet's X session with no D-Bus session bus (none named, none in the
# runtime folder), where libdbus would launch one with dbus-launch: here that
# helper never answers, as a forked child that deadlocks before its exec does.
# The viewer and pathcfg still show their windows, and the helper never runs.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
emulator_free_copy "$work"
mkdir "$work/bin"
cat >"$work/bin/dbus-launch" <<SCRIPT
#!/bin/sh
echo "\$*" >>"$work/dbus-launch.ran"
exec sleep 600
SCRIPT
chmod +x "$work/bin/dbus-launch"
unset DBUS_SESSION_BUS_ADDRESS
[ ! -e "$XDG_RUNTIME_DIR/bus" ] || fail "the runtime folder has a session bus"
export PATH="$work/bin:$PATH"

"$work/cabrivo" pacman -debug 2>"$work/viewer.log" &
viewer=$!
wait_for_window "CB Layout" >/dev/null ||
  fail "no viewer window without a session bus: $(tail -n 5 "$work/viewer.log")"
"$work/cabrivo" -quit || fail "-quit was not taken"
wait "$viewer" || fail "the viewer ended with $?"

"$work/plugins/pathcfg" &
wait_for_window "Path Configuration Utility for Emus Without a Plugin" >/dev/null ||
  fail "no pathcfg window without a session bus"

[ ! -e "$work/dbus-launch.ran" ] || fail "dbus-launch was started: $(cat "$work/dbus-launch.ran")"
echo "no session bus: ok"
