#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A person's first map: place a server and a client from the toolbar, select both, link them from
# the right-click menu, title one by double-click, save with Ctrl+S, quit, and open the file
# again: the file holds the map, and the reopened window shows it as it was.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11.sh" "$@"
. "$here/layout.sh"

open_new_map

# A server at (60, 60) and a client at (260, 160), in paper units.
click_toolbar_button server
click_canvas 60 60
click_toolbar_button client
click_canvas 260 160

# Both selected with a rubber band from empty paper; Link from the popup menu, where it is the
# third enabled item (Paste is greyed while the clipboard is empty).
drag_canvas 20 20 400 300
shown=$(visible_windows)
right_click_canvas 450 350
wait_more_windows "$shown"
xdotool key Down Down Down Return
settle

# A title for the server: a click on empty paper leaves one symbol to double-click.
click_canvas 500 400
double_click_canvas 76 70
type_into_dialog Dialog "web server"

# Nothing selected, so that the picture shows no handles; then Ctrl+S asks for a name.
click_canvas 500 400
xdotool windowfocus --sync "$main"
xdotool key ctrl+s
save=$(wait_window '^Save As$')
xdotool windowfocus --sync "$save"
xdotool type --delay 10 "$work/first.map"
xdotool key Return
wait_window '^Tarnwick - \[first.map\]$' >/dev/null
screenshot "$work/before.png"

# Quit from the File menu: the map is saved, so nothing is asked.
quit_from_file_menu "$main"

printf '%s\r\n' \
  'paper:0,0;' \
  'network_symbol:60.000000,60.000000,92.000000,104.000000,web server,0,0,143;' \
  'network_symbol:260.000000,160.000000,292.000000,204.000000,title,2,0,139;' \
  'network_link:0,2;' >"$work/expected.map"
expect_saved "$work/expected.map" "$work/first.map"
reopen_and_compare "$work/first.map"
echo "draw, link, title, save and reopen: ok"
