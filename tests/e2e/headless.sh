# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests that need no display, as `. headless.sh PROGRAM FOLDER`: sets
# $tarnwick and $work, the test's folder, which starts empty, and fail.
set -euo pipefail
tarnwick=$1
work=$2
rm -rf "$work" && mkdir -p "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }
