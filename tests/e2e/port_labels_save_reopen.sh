#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Port labels on a link: open a map with two linked symbols (one with an address), double-click
# near the line, type the middle label and, a Tab each further, the labels at both ends, apply,
# save with Ctrl+S, quit, and open the file again: the file holds the ends' line after the
# property line, and the reopened window shows the map as it was.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11.sh" "$@"
. "$here/layout.sh"

# The line runs along row 82 from x 76 to x 276 (paper units).
printf '%s\r\n' \
  'paper:0,0;' \
  'network_symbol:60.000000,60.000000,92.000000,104.000000,a,0,0,144;' \
  'network_symbol:260.000000,60.000000,292.000000,104.000000,b,2,0,145;' \
  'network_link:0,2;' \
  'network_symbol_property:0,address,192.0.2.1;' >"$work/ports.map"

start_xvfb
start_app "$work/ports.map"
main=$(wait_window '^Tarnwick - \[ports.map\]$')
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 800 600
settle
locate_layout "$main"

# Two pixels below the line, between the symbols; the middle field starts the dialog.
double_click_canvas 176 84
type_into_dialog "Link Label" "trunk" "Gi0/1" "Gi0/24"

save_then_quit "$main" "$work/ports.map" network_link_ends

printf '%s\r\n' \
  'paper:0,0;' \
  'network_symbol:60.000000,60.000000,92.000000,104.000000,a,0,0,144;' \
  'network_symbol:260.000000,60.000000,292.000000,104.000000,b,2,0,145;' \
  'network_link:0,2;' \
  'network_link_label:0,2,trunk;' \
  'network_symbol_property:0,address,192.0.2.1;' \
  'network_link_ends:0,2,Gi0/1,Gi0/24;' >"$work/expected.map"
expect_saved "$work/expected.map" "$work/ports.map"
reopen_and_compare "$work/ports.map"
echo "port labels on a link, save and reopen: ok"
