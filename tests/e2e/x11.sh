# Sourced by the end-to-end tests as `. x11.sh PROGRAM FOLDER`: a private X server, the program
# on it, and clean-up. Sets $tarnwick and $work, the test's folder, which starts empty.
tarnwick=$1
work=$2
rm -rf "$work" && mkdir -p "$work/config"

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

# Starts Xvfb on a display number it picks itself, so tests never collide.
start_xvfb() {
  local numberFile="$work/display"
  : >"$numberFile"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberFile" 2>"$work/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 200); do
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

# wait_window TITLE-PATTERN: the id of the visible window whose title matches.
wait_window() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n1) || fail "no window '$1' appeared"
  echo "$id"
}

# wait_hidden TITLE-PATTERN: until no visible window has that title.
wait_hidden() {
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  fail "window '$1' stayed open"
}

# wait_exit: waits for the program to end; its status in $APP_STATUS.
wait_exit() {
  for _ in $(seq 400); do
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

# Lets the program handle the input sent so far: waits until the X server has answered a
# round trip, then a moment for the program's own event loop.
settle() {
  xdotool getmouselocation >/dev/null
  sleep 0.3
}

# visible_windows: how many windows of the program are shown (its main window, dialogs, popups).
visible_windows() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l; }

# wait_more_windows COUNT: until the program shows more than COUNT windows (a popup has opened).
wait_more_windows() {
  for _ in $(seq 200); do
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
