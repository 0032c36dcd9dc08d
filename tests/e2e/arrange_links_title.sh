#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A person's session with the commands that were hard to find: the label dialog opens with the
# label selected, so typing replaces it; a click on a line selects the link and Delete removes
# it; Arrange > Align Left through the menu bar's keys; the title's star while changes are
# unsaved; Ctrl+Q; and the window's size kept for the next start.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11.sh" "$@"
. "$here/layout.sh"

# The line runs from (76, 82) to (276, 122) (paper units); (126, 92) is on it.
printf '%s\r\n' \
  'paper:0,0;' \
  'network_symbol:60.000000,60.000000,92.000000,104.000000,a,0,0,143;' \
  'network_symbol:260.000000,100.000000,292.000000,144.000000,b,2,0,139;' \
  'network_link:0,2;' \
  'network_link_label:0,2,old;' >"$work/arrange.map"

# saved_as EXPECTED-LINES...: Ctrl+S, then the file holds exactly those lines.
saved_as() {
  printf '%s\r\n' "$@" >"$work/expected.map"
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+s
  wait_window '^Tarnwick - \[arrange.map\]$' >/dev/null
  for _ in $(seq $WAIT_STEPS); do cmp -s "$work/expected.map" "$work/arrange.map" && break; sleep 0.05; done
  expect_saved "$work/expected.map" "$work/arrange.map"
}

start_xvfb
start_app "$work/arrange.map"
main=$(wait_window '^Tarnwick - \[arrange.map\]$')
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 800 600
settle
locate_layout "$main"

# Typed straight away, the new label replaces the old one.
double_click_canvas 126 93
wait_window '^Link Label$' >/dev/null
settle
xdotool type --delay 20 "VLAN 10"
xdotool key Return
wait_hidden '^Link Label$'
wait_window '^Tarnwick - \[arrange.map \*\]$' >/dev/null
saved_as 'paper:0,0;' \
  'network_symbol:60.000000,60.000000,92.000000,104.000000,a,0,0,143;' \
  'network_symbol:260.000000,100.000000,292.000000,144.000000,b,2,0,139;' \
  'network_link:0,2;' \
  'network_link_label:0,2,VLAN 10;'

# A click on the line, then Delete: the link goes, the symbols stay.
click_canvas 126 93
xdotool key Delete
wait_window '^Tarnwick - \[arrange.map \*\]$' >/dev/null
saved_as 'paper:0,0;' \
  'network_symbol:60.000000,60.000000,92.000000,104.000000,a,0,0,143;' \
  'network_symbol:260.000000,100.000000,292.000000,144.000000,b,2,0,139;'

# Select All, then Arrange > Align Left: a takes b's left edge, b being last in drawing order.
xdotool key ctrl+a
xdotool key alt+a
settle
xdotool key a
wait_window '^Tarnwick - \[arrange.map \*\]$' >/dev/null
saved_as 'paper:0,0;' \
  'network_symbol:260.000000,60.000000,292.000000,104.000000,a,0,0,143;' \
  'network_symbol:260.000000,100.000000,292.000000,144.000000,b,2,0,139;'

# Ctrl+Q ends the program; the next start has the window's size as it was left.
xdotool windowsize --sync "$main" 700 500
settle
xdotool windowfocus --sync "$main"
xdotool key ctrl+q
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "Ctrl+Q ended the program with status $APP_STATUS: $(cat "$work/app.log")"
start_app "$work/arrange.map"
main=$(wait_window '^Tarnwick - \[arrange.map\]$')
settle
geometry=$(xdotool getwindowgeometry --shell "$main")
[ "$(echo "$geometry" | sed -n 's/^WIDTH=//p')x$(echo "$geometry" | sed -n 's/^HEIGHT=//p')" = "700x500" ] ||
  fail "the window came back as $(echo "$geometry" | tr '\n' ' ')"
quit_from_file_menu "$main"
echo "labels, links, Arrange, title and window size: ok"
