#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The daily commands on a map larger than the window: Ctrl+F finds a titled symbol far down the
# paper and scrolls it into the middle of the window; Zoom to Fit and Ctrl+0 change the status
# bar's zoom pane and back; File > Export writes the PNG that `tarnwick --export` writes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11.sh" "$@"
. "$here/layout.sh"

printf '%s\r\n' \
  'paper:3000,2400;' \
  'network_symbol:60.000000,60.000000,92.000000,104.000000,hub,0,0,140;' \
  'network_symbol:2400.000000,1900.000000,2432.000000,1944.000000,needle box,1,0,143;' >"$work/find.map"

# wait_until WHAT COMMAND...: until the command succeeds, within the scripts' bound.
wait_until() {
  local what=$1; shift
  for _ in $(seq $WAIT_STEPS); do
    "$@" && return 0
    sleep 0.05
  done
  fail "$what"
}

# ink X Y W H: the pixels of that screen box that are not the paper's grey.
ink() {
  import -window root "$work/now.png"
  convert "$work/now.png" -crop "${3}x${4}+$1+$2" +repage -fill white -opaque 'rgb(230,230,230)' \
    -fill black +opaque white -format '%[fx:int((1-mean)*w*h+0.5)]' info:
}

# first_other IMAGE GEOMETRY: the offset of the first pixel of a one-pixel row or column crop
# that is not the paper's grey (awk reads to the end, so that convert never writes to a closed pipe).
first_other() {
  convert "$1" -crop "$2" +repage -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 && !found && !($3 == 230 && $4 == 230 && $5 == 230) { found = 1; print ($1 > $2 ? $1 : $2) }'
}

# The canvas's extent: the paper's grey along a row and a column clear of the symbols.
canvas_extent() {
  import -window root "$work/extent.png"
  CANVAS_RIGHT=$((CANVAS_X + $(first_other "$work/extent.png" "1000x1+${CANVAS_X}+$((CANVAS_Y + 5))")))
  CANVAS_BOTTOM=$((CANVAS_Y + $(first_other "$work/extent.png" "1x1000+$((CANVAS_X + 150))+${CANVAS_Y}")))
  MIDDLE_X=$(((CANVAS_X + CANVAS_RIGHT) / 2))
  MIDDLE_Y=$(((CANVAS_Y + CANVAS_BOTTOM) / 2))
}

middle_has_ink() { [ "$(ink $((MIDDLE_X - 40)) $((MIDDLE_Y - 40)) 80 80)" -gt 100 ]; }
middle_is_paper() { [ "$(ink $((MIDDLE_X - 40)) $((MIDDLE_Y - 40)) 80 80)" -eq 0 ]; }

# The right half of the status bar: the zoom pane and the key indicators.
status_shot() { import -window root -crop "380x20+400+$((WINDOW_BOTTOM - 22))" +repage "$1"; }
status_differs_from() {
  status_shot "$work/status-now.png"
  [ "$(compare -metric AE "$1" "$work/status-now.png" /dev/null 2>&1 || true)" != "0" ]
}
status_equals() { ! status_differs_from "$1"; }

start_xvfb
start_app "$work/find.map"
main=$(wait_window '^Tarnwick - \[find.map\]$')
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 800 600
geometry=$(xdotool getwindowgeometry --shell "$main")
WINDOW_BOTTOM=$(( $(echo "$geometry" | sed -n 's/^Y=//p') + $(echo "$geometry" | sed -n 's/^HEIGHT=//p') ))
wait_until "the window did not take its size" locate_layout "$main"
xdotool mousemove --sync $((CANVAS_X + 300)) $((CANVAS_Y + 100))

# Find: the bar opens along the bottom, typing finds the symbol and shows it in the middle.
xdotool windowfocus --sync "$main"
xdotool key ctrl+f
settle
xdotool type --delay 30 "NEEDLE"
settle
canvas_extent
wait_until "Ctrl+F did not scroll the found symbol into the middle" middle_has_ink
xdotool key Escape
settle

# Zoom: at 100% the pane shows one picture; Zoom to Fit changes it, Ctrl+0 brings it back.
canvas_extent
status_shot "$work/status-100.png"
xdotool key ctrl+shift+f
wait_until "Zoom to Fit did not change the zoom pane" status_differs_from "$work/status-100.png"
# The whole paper fits: the found symbol is no longer in the middle, the paper is.
wait_until "Zoom to Fit did not show the whole paper" middle_is_paper
xdotool key ctrl+0
wait_until "Ctrl+0 did not bring the zoom pane back to 100%" status_equals "$work/status-100.png"

# Export: File > Export..., a PNG file, the bytes of the command line's export.
xdotool key alt+f
wait_until "the File menu did not open" test "$(visible_windows)" -gt 1
xdotool key e
dialog=$(wait_window '^Export$')
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 10 "$work/window.png"
xdotool key Return
wait_hidden '^Export$'
wait_until "File > Export wrote no PNG" test -s "$work/window.png"
"$tarnwick" --export "$work/command.png" "$work/find.map" || fail "the command line export failed"
cmp "$work/command.png" "$work/window.png" || fail "File > Export wrote other bytes than tarnwick --export"

xdotool windowfocus --sync "$main"
xdotool key alt+f
wait_until "the File menu did not open" test "$(visible_windows)" -gt 1
xdotool key x
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "the program ended with status $APP_STATUS: $(cat "$work/app.log")"
echo "find, zoom and export from the window: ok"
