#!/bin/sh
# Prints the control panel of every game named into a folder of pictures,
# FOLDER/<rom>.png, for a front end that shows them itself. No display needed.
# Usage: panel-pictures.sh FOLDER ROM... (or the rom names on standard input)
# CABRIVO names the program when it is not the cabrivo on the PATH.
set -u
cabrivo=${CABRIVO:-cabrivo}
folder=$1
shift
mkdir -p "$folder" || exit 1
status=0
print() {
  # Each run works on its own and ends; a game without an entry still gets
  # its "No Entry Found" picture (and a line on standard error).
  "$cabrivo" "$1" -justprint "$folder/$1.png" -position 0,0,1024,768 || status=1
}
if [ $# -gt 0 ]; then
  for rom in "$@"; do print "$rom"; done
else
  while read -r rom; do [ -n "$rom" ] && print "$rom"; done
fi
exit $status
