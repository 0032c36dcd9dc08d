#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Printing a map to a PDF file through the print dialog, and looking at it in the print preview.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11.sh" "$@"

printf '%s\r\n' \
  'paper:800,600;' \
  'network_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;' \
  'network_symbol:400.000000,300.000000,432.000000,344.000000,desk,2,0,139;' \
  'network_link:0,2;' >"$work/office.map"

start_xvfb
# The print dialog offers a PDF file in the home folder, named after the map.
export HOME="$work"
start_app "$work/office.map"
main=$(wait_window '^Tarnwick - \[office.map\]$')
xdotool windowfocus --sync "$main"
xdotool key ctrl+p
dialog=$(wait_window '^Print$')
xdotool windowfocus --sync "$dialog"
xdotool key Return
wait_hidden '^Print$'
for _ in $(seq $WAIT_STEPS); do
  [ -s "$work/office.pdf" ] && break
  sleep 0.05
done
[ -s "$work/office.pdf" ] || fail "no PDF was printed"
# The program writes the file while it prints; once it is idle again the file is whole.
settle
pdftoppm -r 72 -png -singlefile "$work/office.pdf" "$work/page"
# The page is white paper with the map on it: some ink, most of it white.
ink=$(convert "$work/page.png" -colorspace gray -threshold 80% -negate -format '%[fx:int(mean*w*h)]' info:)
pixels=$(convert "$work/page.png" -format '%[fx:w*h]' info:)
[ "$ink" -gt 50 ] || fail "the printed page is blank"
[ "$ink" -lt $((pixels / 20)) ] || fail "the printed page is not white paper: $ink dark pixels"

# The preview shows the same page, and closes with Escape.
xdotool windowfocus --sync "$main"
xdotool key alt+f
settle
xdotool key v
preview=$(wait_window '^Print Preview - office.map$')
settle
screenshot "$work/preview.png"
# The page is the white area below the preview's toolbar; the map on it is the ink the page holds
# (the link line, the pictures and their titles), where an empty page has none.
geometry=$(xdotool getwindowgeometry --shell "$preview")
px=$(echo "$geometry" | sed -n 's/^X=//p')
py=$(echo "$geometry" | sed -n 's/^Y=//p')
pw=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
ph=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
convert "$work/preview.png" -crop "${pw}x$((ph - 50))+${px}+$((py + 50))" +repage "$work/preview-area.png"
page=$(convert "$work/preview-area.png" -fill black +opaque white -trim -format '%wx%h%X%Y' info:)
[ "${page%%x*}" -gt 100 ] || fail "the preview shows no page: white area $page"
ink=$(convert "$work/preview-area.png" -crop "$page" +repage -colorspace gray -threshold 50% -negate \
  -format '%[fx:int(mean*w*h)]' info:)
[ "$ink" -gt 50 ] || fail "the preview's page does not show the map: $ink dark pixels on it"
xdotool windowfocus --sync "$preview"
xdotool key Escape
wait_hidden '^Print Preview'

quit_from_file_menu "$main"
echo "print to PDF and preview: ok"
