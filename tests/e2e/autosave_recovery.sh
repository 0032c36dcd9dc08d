#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing is lost when the program is killed or told to end: a map opened from a file is edited,
# its recovery file appears after the quiet time, the program is killed outright (SIGKILL); the
# next start offers the map, Restore opens it modified under its file's name, Ctrl+S writes the
# map there. Then an untitled map is edited and the program gets SIGTERM before any quiet time
# has passed; the next start restores it as well. A clean exit leaves no recovery file behind.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11.sh" "$@"
. "$here/layout.sh"

recovery="$work/data/tarnwick/recovery"
settings="$work/config/tarnwick/tarnwick.conf"
mkdir -p "$(dirname "$settings")"

# set_quiet SECONDS: the autosave's quiet time and longest wait, in the program's settings.
set_quiet() { printf '[Autosave]\nQuietSeconds=%s\nLongestSeconds=%s\n' "$1" "$1" >"$settings"; }

# wait_recovery: the one recovery map file, once it holds a symbol.
wait_recovery() {
  for _ in $(seq 600); do
    local found
    found=$(find "$recovery" -name '*.map' 2>/dev/null | head -n1)
    if [ -n "$found" ] && grep -q network_symbol "$found"; then echo "$found"; return 0; fi
    sleep 0.1
  done
  fail "no recovery file appeared"
}

# restore_all: the recovery dialog of the next start, answered with its default (Restore).
restore_all() {
  local dialog
  dialog=$(wait_window '^Recover Maps$')
  xdotool windowfocus --sync "$dialog"
  xdotool key Return
  wait_hidden '^Recover Maps$'
}

quit() {
  xdotool windowfocus --sync "$1"
  xdotool key alt+f
  settle
  xdotool key x
}

start_xvfb

# 1. Killed: the map of a file.
set_quiet 1
printf 'paper:0,0;\r\n' >"$work/kept.map"
start_app "$work/kept.map"
main=$(wait_window '^Tarnwick - \[kept.map\]$')
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 800 600
settle
locate_layout "$main"
click_toolbar_button server
click_canvas 60 60
click_canvas 500 400
autosaved=$(wait_recovery)
kill -KILL "$APP_PID"
wait_exit
cp "$autosaved" "$work/autosaved.map"

printf '%s\r\n' \
  'paper:0,0;' \
  'network_symbol:60.000000,60.000000,92.000000,104.000000,title,0,0,143;' >"$work/expected.map"
cmp "$work/expected.map" "$work/autosaved.map" ||
  fail "the recovery file differs: $(diff <(cat -A "$work/expected.map") <(cat -A "$work/autosaved.map"))"

start_app
restore_all
main=$(wait_window '^Tarnwick - \[kept.map \*\]$')
xdotool windowfocus --sync "$main"
xdotool key ctrl+s
for _ in $(seq 200); do cmp -s "$work/expected.map" "$work/kept.map" && break; sleep 0.05; done
cmp "$work/expected.map" "$work/kept.map" ||
  fail "the restored map saved differently: $(diff <(cat -A "$work/expected.map") <(cat -A "$work/kept.map"))"
# Saved, and the other map is new and empty: nothing to ask, and nothing left to recover.
quit "$main"
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "the program ended with status $APP_STATUS: $(cat "$work/app.log")"
[ -z "$(ls -A "$recovery")" ] || fail "a clean exit left recovery files: $(ls -A "$recovery")"

# 2. Told to end: an untitled map, before any quiet time has passed.
set_quiet 3600
start_app
main=$(wait_window '^Tarnwick - \[Tarnwi1\]$')
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 800 600
settle
click_toolbar_button hub
click_canvas 200 100
click_canvas 500 400
[ -z "$(find "$recovery" -name '*.map')" ] || fail "a recovery file before the quiet time"
kill -TERM "$APP_PID"
wait_exit
[ "$APP_STATUS" -eq 143 ] || fail "SIGTERM: the program ended with status $APP_STATUS"
printf '%s\r\n' \
  'paper:0,0;' \
  'network_symbol:200.000000,100.000000,232.000000,144.000000,title,0,0,140;' >"$work/expected-untitled.map"
cmp "$work/expected-untitled.map" "$(wait_recovery)" || fail "SIGTERM wrote another map"

start_app
restore_all
main=$(wait_window '^Tarnwick - \[Tarnwi2 \*\]$')
# The restored map's recovery file is this program's now, and holds the same map.
for _ in $(seq 200); do
  [ "$(find "$recovery" -name '*.map' | wc -l)" -eq 1 ] && cmp -s "$work/expected-untitled.map" "$(find "$recovery" -name '*.map')" && break
  sleep 0.05
done
cmp "$work/expected-untitled.map" "$(find "$recovery" -name '*.map' | head -n1)" || fail "the restored map differs"
# Quit without saving it: the recovery file goes with the answer No.
quit "$main"
ask=$(wait_window '^Tarnwick$')
xdotool windowfocus --sync "$ask"
xdotool key n
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "the program ended with status $APP_STATUS"
[ -z "$(ls -A "$recovery")" ] || fail "recovery files after No: $(ls -A "$recovery")"
echo "autosave, kill, SIGTERM and restore: ok"
