#!/usr/bin/env bash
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
for _ in $(seq 100); do
  [ -s "$work/office.pdf" ] && break
  sleep 0.1
done
[ -s "$work/office.pdf" ] || fail "no PDF was printed"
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
screenshot "$work/preview.png"
xdotool windowfocus --sync "$preview"
xdotool key Escape
wait_hidden '^Print Preview'

xdotool windowfocus --sync "$main"
xdotool key alt+f
settle
xdotool key x
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "the program ended with status $APP_STATUS: $(cat "$work/app.log")"
echo "print to PDF and preview: ok"
