#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Undo and Redo in the real window: place a server, drag it to the right, then undo and redo the
# move from the Edit menu and with Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, watching the symbol go back
# and forth on the screen; the map saved at the end holds the moved server.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11.sh" "$@"
. "$here/layout.sh"

# shows_symbol SHOT X Y: the 32 x 44 square of paper at (X, Y) is not plain paper grey.
shows_symbol() {
  local mean
  mean=$(convert "$1" -crop "32x44+$((CANVAS_X + $2))+$((CANVAS_Y + $3))" +repage -colorspace gray -format '%[fx:mean]' info:)
  awk -v m="$mean" 'BEGIN { exit !(m < 0.88 || m > 0.92) }'
}

# wait_server_at X: until the server stands at (X, 60) and nowhere else of the two places.
wait_server_at() {
  local other=$((X_LEFT + X_RIGHT - $1))
  for _ in $(seq 100); do
    import -window root "$work/now.png"
    if shows_symbol "$work/now.png" "$1" 60 && ! shows_symbol "$work/now.png" "$other" 60; then return 0; fi
    sleep 0.1
  done
  fail "the server is not at ($1, 60) after $2"
}

# menu_item KEY: the Edit menu's item with that mnemonic.
menu_item() {
  local shown
  shown=$(visible_windows)
  xdotool windowfocus --sync "$main" key alt+e
  wait_more_windows "$shown"
  xdotool key "$1"
}

X_LEFT=60
X_RIGHT=260

open_new_map

click_toolbar_button server
click_canvas "$X_LEFT" 60
# Nothing selected, so that no handles stand beside the symbol.
click_canvas 500 400
wait_server_at "$X_LEFT" "placing"
drag_canvas 76 80 276 80
click_canvas 500 400
wait_server_at "$X_RIGHT" "the drag"

menu_item u
wait_server_at "$X_LEFT" "Edit > Undo"
menu_item r
wait_server_at "$X_RIGHT" "Edit > Redo"

xdotool windowfocus --sync "$main" key ctrl+z
wait_server_at "$X_LEFT" "Ctrl+Z"
xdotool key ctrl+y
wait_server_at "$X_RIGHT" "Ctrl+Y"
xdotool key ctrl+z
wait_server_at "$X_LEFT" "the second Ctrl+Z"
xdotool key ctrl+shift+z
wait_server_at "$X_RIGHT" "Ctrl+Shift+Z"

xdotool key ctrl+s
save=$(wait_window '^Save As$')
xdotool windowfocus --sync "$save"
xdotool type --delay 10 "$work/moved.map"
xdotool key Return
wait_window '^Tarnwick - \[moved.map\]$' >/dev/null

printf '%s\r\n' \
  'paper:0,0;' \
  'network_symbol:260.000000,60.000000,292.000000,104.000000,title,0,0,143;' >"$work/expected.map"
cmp "$work/expected.map" "$work/moved.map" ||
  fail "the saved map differs: $(diff <(cat -A "$work/expected.map") <(cat -A "$work/moved.map"))"
echo "place, move, undo and redo from the menu and the keyboard: ok"
