#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tarnwick --export OUT --format map MAP runs with no display at all.
. "$(dirname "$0")/headless.sh" "$@"
printf 'paper:800,600;\r\nnetwork_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\r\nnetwork_symbol:200.000000,40.000000,232.000000,84.000000,title,2,0,139;\r\nnetwork_link:0,2;\r\n' >"$work/in.map"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tarnwick" --export "$work/out.map" --format map "$work/in.map" \
  || fail "the export failed"
cmp "$work/in.map" "$work/out.map" || fail "the exported map differs from its source"

set +e
env -u DISPLAY -u QT_QPA_PLATFORM "$tarnwick" --export "$work/none.map" --format map "$work/missing.map" 2>"$work/err"
status=$?
set -e
[ "$status" -ne 0 ] || fail "a missing map gave exit 0"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on stderr, got: $(cat "$work/err")"
grep -q "missing.map" "$work/err" || fail "the message does not name the file: $(cat "$work/err")"
[ ! -e "$work/none.map" ] || fail "a partial output was left"
echo "export without a display: ok"
