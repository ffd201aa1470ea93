#!/usr/bin/env bash
# The layout editor opened on a layout whose background is a PNG (24-bit and
# 8-bit) shows that picture: a screenshot's label area matches the picture,
# pixel for pixel outside the one label. Runs under scripts/with-xvfb.sh.
set -u
source "$(dirname "$0")/../../support/x11/window_support.sh"

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$CABRIVO_PROGRAM_FOLDER" "$work/program"
program="$work/program"

# Four coloured quadrants, as large as the label area, as a photographed panel would be.
convert -size 640x427 xc:'#2060c0' -fill '#c03030' -draw 'rectangle 320,0 639,213' \
  -fill '#30a040' -draw 'rectangle 0,214 319,426' -fill '#e0d020' -draw 'rectangle 320,214 639,426' \
  "$work/picture.ppm" || fail "no picture"
convert "$work/picture.ppm" PNG24:"$program/layouts/images/panel24.png"
convert "$work/picture.ppm" PNG8:"$program/layouts/images/panel8.png"
# One label at the top; the rest of the area is the picture's.
layout() {  # name picture
  printf '\r\n\r\n[General]\r\nBgImage=%s\r\nBgColor=\r\nFontSize=0.4\r\nTFontName=Arial\r\nFixFont=1\r\nScroll=1\r\nVCenter=1\r\nSmartFont=1\r\nCLabel Ubound=0\r\n\r\n[CLabel0]\r\nCaption=*Display Game Name\r\nColor=65535\r\nAlignment=2\r\nX=0.05\r\nY=0.02\r\nWid=0.9\r\nHei=0.06\r\nInputCode=*Display Game Name\r\nTreatCode=0\r\nBehavior=0\r\n' \
    "$2" > "$program/layouts/$1"
}
layout Png24.lof panel24.png
layout Png8.lof panel8.png

cd "$program" || fail "no program folder"
./cabrivo > "$work/out.txt" 2>&1 &
pid=$!
window=$(wait_for_window "Cabrivo Layout Editor") || fail "the editor window did not appear"
focus_window "$window"
settle 0.8  # the first-run check runs half a second after the start
height=$(window_size "$window" | sed 's/.*x//')
bar=$((height - 427 - 22))  # the menu bar above the label area, the status line below it

for name in Png24 Png8; do
  focus_window "$window"
  xdotool key --window "$window" alt+f
  settle 0.3
  xdotool key o
  file_dialog Open "$name.lof"
  settle 0.5
  shot=$(window_shot "$window" "editor-$name") || fail "no picture of the editor"
  # The lower 85% of the label area, below the label, against the same part of the picture.
  convert "$shot" -crop "640x360+0+$((bar + 67))" +repage "$work/shown.png"
  convert "$work/picture.ppm" -crop 640x360+0+67 +repage "$work/wanted.png"
  differing=$(compare -metric AE -fuzz 8% "$work/shown.png" "$work/wanted.png" null: 2>&1)
  # The quadrants' edges may land a pixel off when the picture is drawn to 426.67 rows.
  [ "${differing%%.*}" -lt 2000 ] 2>/dev/null \
    || fail "$name: the editor does not show the PNG background ($differing of 230400 pixels differ; $shot)"
done
grep -q "cannot be shown" "$work/out.txt" && fail "the editor said a PNG cannot be shown"
echo "png background: ok"
