#!/usr/bin/env bash
# Runs a command under an X server of its own and ends the server afterwards.
#   scripts/with-xvfb.sh LOGDIR COMMAND [ARGUMENT]...
# Xvfb picks a free display number itself and tells it through -displayfd, so
# runs started at the same moment never race for one (xvfb-run -a does).
# -noreset keeps the server up when the last client closes: a test that ends
# its only window must not leave the next connection to a server that is
# resetting. The server's log is kept in LOGDIR/xvfb.log. The exit status is
# the command's, or 125 when no server could be started.
set -u
if [ $# -lt 2 ]; then
  echo "usage: $0 LOGDIR COMMAND [ARGUMENT]..." >&2
  exit 2
fi
logdir=$1
shift
mkdir -p "$logdir"
log="$logdir/xvfb.log"
number_file=$(mktemp "$logdir/display.XXXXXX")
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -f "$number_file"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$number_file" >"$log" 2>&1 &
server=$!
display=""
# The server writes its number once it accepts connections; a loaded machine
# may take a while, a server that died will never write it.
for _ in $(seq 1 600); do
  display=$(head -n 1 "$number_file" 2>/dev/null)
  [ -n "$display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$display" ]; then
  echo "with-xvfb.sh: Xvfb did not start; its log:" >&2
  cat "$log" >&2
  exit 125
fi
echo "with-xvfb.sh: display :$display" >>"$log"
DISPLAY=":$display" XAUTHORITY=/dev/null "$@"
