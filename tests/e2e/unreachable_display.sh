#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A display that cannot be reached: opening a window says so in one line and exits 1 without a
# core dump; --export and --print need no display, so they work as they do without one.
. "$(dirname "$0")/headless.sh" "$@"
printf 'paper:800,600;\r\nnetwork_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\r\n' >"$work/in.map"

# run ARGS...: the program on the unreachable display :987; status in $status.
run() {
  set +e
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work" CUPS_SERVER="$work/no-print-server" "$tarnwick" "$@" >"$work/out" 2>"$work/err"
  status=$?
  set -e
}

run "$work/in.map"
[ "$status" -eq 1 ] || fail "opening a window gave status $status: $(cat "$work/err")"
[ "$(cat "$work/err")" = "tarnwick: cannot open the display :987" ] || fail "unexpected message: $(cat "$work/err")"

run --export "$work/out.png" "$work/in.map"
[ "$status" -eq 0 ] || fail "the export gave status $status: $(cat "$work/err")"
[ "$(head -c 8 "$work/out.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no PNG was written"

# No printer here: the print fails as it does without any display, in one line, not by an abort.
run --print "$work/in.map"
[ "$status" -eq 1 ] || fail "printing gave status $status: $(cat "$work/err")"
grep -q "no printer is installed" "$work/err" || fail "unexpected message: $(cat "$work/err")"
echo "unreachable display: ok"
