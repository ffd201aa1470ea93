#!/usr/bin/env bash
# Draws the demo installation's move-list symbols with ImageMagick: stick
# directions, buttons and section-header banners as GIF files in
# demo/commanddat/images/Default/, and the pictures the demo games have of
# their own (sf2's header banner, mk's block button).
# Run from the repository root: bash scripts/make-commanddat-images.sh
set -euo pipefail

out=demo/commanddat/images
font=DejaVu-Sans-Bold
mkdir -p "$out/Default" "$out/sf2" "$out/mk"

# An arrow from the centre of a 48-pixel square towards `angle` (degrees, 0 is right,
# counter-clockwise); no angle draws the neutral stick as a dot.
arrow() {
  local file=$1 angle=${2:-}
  local draw="circle 24,24 24,29"
  if [[ -n $angle ]]; then
    draw="polygon 4,21 30,21 30,12 44,24 30,36 30,27 4,27"
  fi
  convert -size 48x48 xc:black -fill '#f4d03f' -stroke '#f4d03f' \
    -draw "translate 24,24 rotate $(( -${angle:-0} )) translate -24,-24 $draw" \
    +dither -colors 16 "$file"
}

# A round button of `colour` with a short label.
button() {
  local file=$1 colour=$2 text=$3
  local size=17
  (( ${#text} > 2 )) && size=$(( 40 / ${#text} + 1 ))
  convert -size 48x48 xc:black -fill "$colour" -stroke white -strokewidth 2 \
    -draw 'circle 24,24 24,3' -stroke none -fill white -font "$font" -pointsize "$size" \
    -gravity center -annotate +0+1 "$text" +dither -colors 16 "$file"
}

# A header banner, twice as wide as high.
banner() {
  local file=$1 colour=$2 text=$3
  convert -size 160x80 xc:black -fill "$colour" -stroke white -strokewidth 3 \
    -draw 'roundrectangle 3,3 156,76 14,14' -stroke none -fill white -font "$font" \
    -pointsize 16 -gravity center -annotate +0+0 "$text" +dither -colors 16 "$file"
}

arrow "$out/Default/_1.gif" 225
arrow "$out/Default/_2.gif" 270
arrow "$out/Default/_3.gif" 315
arrow "$out/Default/_4.gif" 180
arrow "$out/Default/_5.gif"
arrow "$out/Default/_6.gif" 0
arrow "$out/Default/_7.gif" 135
arrow "$out/Default/_8.gif" 90
arrow "$out/Default/_9.gif" 45

button "$out/Default/_a.gif" '#2e86c1' LP
button "$out/Default/_b.gif" '#1f618d' MP
button "$out/Default/_c.gif" '#154360' HP
button "$out/Default/_d.gif" '#cb4335' LK
button "$out/Default/_e.gif" '#943126' MK
button "$out/Default/_f.gif" '#641e16' HK
button "$out/Default/_ucase_P.gif" '#2874a6' P
button "$out/Default/_ucase_K.gif" '#b03a2e' K
button "$out/Default/_^.gif" '#7d3c98' AIR
button "$out/Default/^question.gif" '#616a6b' '?'
button "$out/Default/^star.gif" '#b9770e' HOLD

banner "$out/Default/Special Moves.gif" '#1e8449' 'SPECIAL MOVES'
banner "$out/Default/Throws.gif" '#a04000' 'THROWS'
banner "$out/Default/Basic Moves.gif" '#1a5276' 'BASIC MOVES'

# The games' own pictures win over the defaults.
banner "$out/sf2/Special Moves.gif" '#922b21' 'SF II SPECIALS'
button "$out/mk/^question.gif" '#17202a' BL
