#!/bin/sh
# Tells a viewer started with -listen which game to show, through clo.txt in
# its program folder: cabrivo-select.sh ROM [OPTION...], or cabrivo-select.sh
# -next to turn to its next screen. For front ends that can write a file but
# not start a program on every move of the selection.
# CABRIVO names the program when it is not the cabrivo on the PATH.
set -u
program=$(readlink -f "$(command -v "${CABRIVO:-cabrivo}")") || exit 1
folder=$(dirname "$program")
# A read-only installation keeps its files in the user's folder.
[ -w "$folder" ] || folder=${XDG_DATA_HOME:-$HOME/.local/share}/cabrivo
# Written whole, then moved into place, so the viewer never reads half a line.
printf '%s\r\n' "$*" >"$folder/clo.txt.new" && mv "$folder/clo.txt.new" "$folder/clo.txt"
