#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tarnwick --print MAP with no display at all: no window is needed, so it does not abort; without
# a printer it says so in one line and exits non-zero, and so does a map that cannot be read.
. "$(dirname "$0")/headless.sh" "$@"
printf 'paper:800,600;\r\nnetwork_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\r\n' >"$work/in.map"

# print_alone MAP: prints with no display and no reachable print server; status in $status.
print_alone() {
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM CUPS_SERVER="$work/no-print-server" \
    XDG_CONFIG_HOME="$work/config" "$tarnwick" --print "$1" >"$work/out" 2>"$work/err"
  status=$?
  set -e
}

# expect_one_line MAP REASON: the run failed with one line that names the map and the reason.
expect_one_line() {
  [ "$status" -eq 1 ] || fail "printing $1 gave status $status: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on stderr, got: $(cat "$work/err")"
  grep -q "^tarnwick: Cannot .*\"$1\": $2" "$work/err" || fail "expected \"$1\" and '$2': $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "unexpected output: $(cat "$work/out")"
}

print_alone "$work/in.map"
expect_one_line "$work/in.map" "no printer is installed"
print_alone "$work/missing.map"
expect_one_line "$work/missing.map" "No such file or directory"
echo "print without a display: ok"
