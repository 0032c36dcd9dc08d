#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Maps handed to the running window that it cannot open: each one's message box is answered with
# the keyboard while the second start has ended and its socket has closed. The running program
# lives on with its map, and the second start fails with the reason when not one map opened.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11.sh" "$@"

printf 'paper:0,0;\r\nnetwork_symbol:60.000000,60.000000,92.000000,104.000000,a,0,0,143;\r\n' >"$work/a.map"
printf 'no record here\n' >"$work/notes.txt"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb
start_app "$work/a.map"
main=$(wait_window '^Tarnwick - \[a.map\]$')
settle

# hand_over KEY FILE...: a second start with the files; each message box the running program
# shows is answered with KEY. The second start's status in $status, its messages in second.err.
hand_over() {
  local key=$1 boxes=0
  shift
  XDG_CONFIG_HOME="$work/config" "$tarnwick" "$@" >"$work/second.out" 2>"$work/second.err" &
  local second=$!
  while kill -0 "$second" 2>/dev/null; do
    if [ "$(visible_windows)" -gt 1 ]; then
      xdotool key --window "$(xdotool search --onlyvisible --pid "$APP_PID" | grep -vx "$main" | head -n1)" "$key" 2>/dev/null || true
      boxes=$((boxes + 1))
      for _ in $(seq $WAIT_STEPS); do [ "$(visible_windows)" -le 1 ] && break; sleep 0.05; done
    fi
    [ "$boxes" -gt 10 ] && fail "more boxes than maps"
    sleep 0.05
  done
  set +e
  wait "$second"
  status=$?
  set -e
  settle
  kill -0 "$APP_PID" 2>/dev/null || fail "the running program died: $(cat "$work/app.log")"
}

hand_over Escape "$work/nope.map"
[ "$status" -eq 1 ] || fail "a missing map gave status $status"
grep -q "could not open $work/nope.map" "$work/second.err" || fail "no reason given: $(cat "$work/second.err")"

hand_over Return "$work/nope.map" "$work/gone.map"
[ "$status" -eq 1 ] || fail "two missing maps gave status $status"
[ "$(grep -c 'could not open' "$work/second.err")" -eq 2 ] || fail "expected two reasons: $(cat "$work/second.err")"

# A file that holds no map asks whether to open it as an empty one; Escape answers no.
hand_over Escape "$work/notes.txt"
[ "$status" -eq 1 ] || fail "a file holding no map gave status $status"

# The window still works: its map is there and File > Exit ends it normally.
wait_window '^Tarnwick - \[a.map\]$' >/dev/null
quit_from_file_menu "$main"
echo "dialogs during a hand-over: ok"
