#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The kinds of device beyond the original six, placed as a person would: a router from the Insert
# menu with the keyboard alone (Alt+I, then its letter), a firewall from its toolbar button; saved
# and opened again, the reopened window shows them as they were, their pictures and full titles.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11.sh" "$@"
. "$here/layout.sh"

open_new_map

xdotool windowfocus --sync "$main"
xdotool key alt+i
settle
xdotool key r
settle
click_canvas 60 60
click_toolbar_button firewall
click_canvas 260 160

# A title wider than the firewall's 32 units, drawn in full under it.
click_canvas 500 400
double_click_canvas 276 170
type_into_dialog Dialog "edge firewall, building 2"

click_canvas 500 400
xdotool windowfocus --sync "$main"
xdotool key ctrl+s
save=$(wait_window '^Save As$')
xdotool windowfocus --sync "$save"
xdotool type --delay 10 "$work/kinds.map"
xdotool key Return
wait_window '^Tarnwick - \[kinds.map\]$' >/dev/null
screenshot "$work/before.png"
quit_from_file_menu "$main"

printf '%s\r\n' \
  'paper:0,0;' \
  'network_symbol:60.000000,60.000000,92.000000,104.000000,title,0,0,144;' \
  'network_symbol:260.000000,160.000000,292.000000,204.000000,edge firewall\comma building 2,2,0,146;' \
  >"$work/expected.map"
expect_saved "$work/expected.map" "$work/kinds.map"
reopen_and_compare "$work/kinds.map"
echo "place a router from the keyboard and a firewall from the toolbar, save and reopen: ok"
