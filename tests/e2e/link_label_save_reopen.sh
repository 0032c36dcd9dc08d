#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A label on a link: open a map with two linked symbols, double-click near the middle of the line,
# type the label and apply it, save with Ctrl+S, quit, and open the file again: the file holds the
# label's line after the link's, and the reopened window shows the label as it was.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11.sh" "$@"
. "$here/layout.sh"

# The line runs along row 82 from x 76 to x 276 (paper units).
printf '%s\r\n' \
  'paper:0,0;' \
  'network_symbol:60.000000,60.000000,92.000000,104.000000,a,0,0,143;' \
  'network_symbol:260.000000,60.000000,292.000000,104.000000,b,2,0,139;' \
  'network_link:0,2;' >"$work/labels.map"

start_xvfb
start_app "$work/labels.map"
main=$(wait_window '^Tarnwick - \[labels.map\]$')
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 800 600
settle
locate_layout "$main"

# Two pixels below the line, between the symbols.
double_click_canvas 176 84
type_into_dialog "Link Label" "VLAN 10"

save_then_quit "$main" "$work/labels.map" network_link_label

printf '%s\r\n' \
  'paper:0,0;' \
  'network_symbol:60.000000,60.000000,92.000000,104.000000,a,0,0,143;' \
  'network_symbol:260.000000,60.000000,292.000000,104.000000,b,2,0,139;' \
  'network_link:0,2;' \
  'network_link_label:0,2,VLAN 10;' >"$work/expected.map"
expect_saved "$work/expected.map" "$work/labels.map"
reopen_and_compare "$work/labels.map"
echo "label a link, save and reopen: ok"
