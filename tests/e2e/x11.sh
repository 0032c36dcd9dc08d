# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests as `. x11.sh PROGRAM FOLDER`: a private X server, the program
# on it, and clean-up. Sets $tarnwick and $work, the test's folder, which starts empty.
tarnwick=$1
work=$2
rm -rf "$work" && mkdir -p "$work/config"

# Every wait below polls for something a person could see, for up to a minute: on a machine whose
# cores are all busy the program may take long, but it gets there.
WAIT_STEPS=1200 # of 0.05 s

fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -display "$DISPLAY" -window root "$work/failure.png" 2>/dev/null || true
  exit 1
}

cleanup() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

# Starts Xvfb on a display number it picks itself, so tests never collide. Without -noreset the
# server starts over whenever its last client leaves, and a program started again at that moment
# (a test that quits and reopens) finds no display.
start_xvfb() {
  local numberFile="$work/display"
  : >"$numberFile"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$numberFile" 2>"$work/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq $WAIT_STEPS); do
    [ -s "$numberFile" ] && break
    sleep 0.05
  done
  [ -s "$numberFile" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$numberFile")"
  export QT_QPA_PLATFORM=xcb
}

# start_app ARGS...: starts the program with its settings in the test folder.
start_app() {
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp" \
    "$tarnwick" "$@" >>"$work/app.log" 2>&1 &
  APP_PID=$!
}

# wait_window TITLE-PATTERN: the id of the visible window whose title matches. A window that goes
# away while xdotool looks through the windows makes that look fail; it is simply taken again.
wait_window() {
  local id
  for _ in $(seq $WAIT_STEPS); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  fail "no window '$1' appeared"
}

# wait_hidden TITLE-PATTERN: until no visible window has that title.
wait_hidden() {
  for _ in $(seq $WAIT_STEPS); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)" ] && return 0
    sleep 0.05
  done
  fail "window '$1' stayed open"
}

# wait_exit: waits for the program to end; its status in $APP_STATUS.
wait_exit() {
  for _ in $(seq $WAIT_STEPS); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not quit"
  set +e
  wait "$APP_PID"
  APP_STATUS=$?
  set -e
  APP_PID=
}

# Lets the program handle the input sent so far: once the X server has answered a round trip,
# every event is queued for the program, which has handled them all when each of its threads is
# seen asleep a few times in a row (it sleeps only in its event loop with nothing left to do).
settle() {
  xdotool getmouselocation >/dev/null
  local quiet=0 states
  for _ in $(seq $WAIT_STEPS); do
    states=$(sed -s 's/.*) \(.\).*/\1/' /proc/"$APP_PID"/task/*/stat 2>/dev/null | sort -u | tr -d '\n')
    if [ "$states" = "S" ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 3 ] && return 0
    else
      quiet=0
    fi
    sleep 0.02
  done
  fail "the program stayed busy"
}

# visible_windows: how many windows of the program are shown (its main window, dialogs, popups).
visible_windows() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l; }

# wait_more_windows COUNT: until the program shows more than COUNT windows (a popup has opened).
wait_more_windows() {
  for _ in $(seq $WAIT_STEPS); do
    [ "$(visible_windows)" -gt "$1" ] && return 0
    sleep 0.05
  done
  fail "no further window opened"
}

# screenshot FILE: the screen once it has stopped changing.
screenshot() {
  import -window root "$1"
  for _ in $(seq 20); do
    sleep 0.2
    import -window root "$work/next.png"
    if [ "$(compare -metric AE "$1" "$work/next.png" /dev/null 2>&1 || true)" = "0" ]; then return 0; fi
    mv "$work/next.png" "$1"
  done
}

# quit_from_file_menu WINDOW-ID: File > Exit in that window; the program must end with status 0.
quit_from_file_menu() {
  xdotool windowfocus --sync "$1"
  xdotool key alt+f
  settle
  xdotool key x
  wait_exit
  [ "$APP_STATUS" -eq 0 ] || fail "the program ended with status $APP_STATUS: $(cat "$work/app.log")"
}
