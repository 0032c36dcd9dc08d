# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests: finds the toolbar buttons and the canvas on a screenshot of
# the main window, as a person finds them by looking, and acts on them with the pointer.

TOOLBAR_BUTTONS=(new open save cut copy paste print server client printer hub modem internet
                 router switch firewall access_point storage laptop ip_phone virtual_machine)

# pixel IMAGE X Y: "r,g,b"
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }

# locate_layout WINDOW-ID: sets CANVAS_X, CANVAS_Y (the canvas's top-left on the screen),
# TOOLBAR_Y and BUTTON_X[name] (the buttons' centres).
locate_layout() {
  local shot="$work/layout.png" geometry x0 y0
  import -window root "$shot"
  geometry=$(xdotool getwindowgeometry --shell "$1")
  x0=$(echo "$geometry" | sed -n 's/^X=//p')
  y0=$(echo "$geometry" | sed -n 's/^Y=//p')
  # The canvas is the first row of the paper's grey below the bars.
  CANVAS_Y=
  for y in $(seq $((y0 + 20)) $((y0 + 200))); do
    if [ "$(pixel "$shot" $((x0 + 400)) "$y")" = "230,230,230" ]; then CANVAS_Y=$y; break; fi
  done
  [ -n "$CANVAS_Y" ] || fail "no canvas found below the toolbar"
  CANVAS_X=$x0
  # The toolbar's icons are 15 pixels high and end a few pixels above the canvas.
  TOOLBAR_Y=$((CANVAS_Y - 15))
  # Dark runs along the row through the icons: the wide ones are the buttons, in order;
  # the one-pixel ones are the handle and the separators.
  local runs
  runs=$(convert "$shot" -crop "760x15+${x0}+$((TOOLBAR_Y - 7))" +repage -threshold 90% -negate -scale 760x1! txt:- |
    awk -F'[,: ]+' 'NR > 1 && $0 !~ /#000000/ { print $1 }' |
    awk 'NR == 1 { s = $1; p = $1; next } $1 == p + 1 { p = $1; next } { print s, p; s = $1; p = $1 } END { print s, p }' |
    awk '$2 - $1 >= 7 { print int(($1 + $2) / 2) }')
  local centres=($runs)
  [ "${#centres[@]}" -eq "${#TOOLBAR_BUTTONS[@]}" ] ||
    fail "expected ${#TOOLBAR_BUTTONS[@]} toolbar buttons, found ${#centres[@]}: ${centres[*]}"
  declare -gA BUTTON_X
  for i in "${!TOOLBAR_BUTTONS[@]}"; do BUTTON_X[${TOOLBAR_BUTTONS[$i]}]=$((x0 + centres[i])); done
}

# open_new_map: starts the program on a new map, puts its window at the top left at 800 x 600 and
# finds its layout; the window's id in $main.
open_new_map() {
  start_xvfb
  start_app
  main=$(wait_window '^Tarnwick - \[Tarnwi1\]$')
  xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 800 600
  settle
  locate_layout "$main"
}

click_toolbar_button() {
  xdotool mousemove --sync "${BUTTON_X[$1]}" "$TOOLBAR_Y" click 1
  settle
}

# Canvas points are paper units: the map opens at zoom 1, unscrolled.
click_canvas() {
  xdotool mousemove --sync $((CANVAS_X + $1)) $((CANVAS_Y + $2)) click 1
  settle
}

double_click_canvas() {
  xdotool mousemove --sync $((CANVAS_X + $1)) $((CANVAS_Y + $2)) click --repeat 2 --delay 80 1
  settle
}

right_click_canvas() {
  xdotool mousemove --sync $((CANVAS_X + $1)) $((CANVAS_Y + $2)) click 3
  settle
}

drag_canvas() {
  xdotool mousemove --sync $((CANVAS_X + $1)) $((CANVAS_Y + $2)) mousedown 1
  xdotool mousemove --sync $(((CANVAS_X * 2 + $1 + $3) / 2)) $(((CANVAS_Y * 2 + $2 + $4) / 2))
  xdotool mousemove --sync $((CANVAS_X + $3)) $((CANVAS_Y + $4)) mouseup 1
  settle
}

# compare_canvas BEFORE AFTER: the main windows of two screenshots show the same picture.
compare_canvas() {
  local differing
  differing=$(compare -metric AE -fuzz 2% "$1" "$2" "$work/difference.png" 2>&1 >/dev/null || true)
  [ "${differing%% *}" -le 50 ] 2>/dev/null || fail "the reopened map looks different: $differing pixels (see $work/difference.png)"
}

# type_into_dialog TITLE TEXT...: in the dialog of that title (a title or a link's labels),
# replaces the text of the field that starts the dialog at its top left by the first TEXT, types
# each further TEXT into the next field (Tab), and applies them with Enter.
type_into_dialog() {
  local dialog geometry dialog_x dialog_y title=$1
  shift
  dialog=$(wait_window "^$title\$")
  geometry=$(xdotool getwindowgeometry --shell "$dialog")
  dialog_x=$(echo "$geometry" | sed -n 's/^X=//p')
  dialog_y=$(echo "$geometry" | sed -n 's/^Y=//p')
  xdotool mousemove --sync $((dialog_x + 40)) $((dialog_y + 18)) click 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  shift
  for text in "$@"; do
    xdotool key Tab
    xdotool type --delay 20 "$text"
  done
  xdotool key Return
  wait_hidden "^$title\$"
}

# save_then_quit MAIN MAP PATTERN: saves with Ctrl+S, waits until MAP holds a line matching
# PATTERN, takes before.png of the window with the pointer out of the way, and quits. A click on
# the empty paper first unselects what the test clicked (a double-click on a line selects its
# link), so that the picture shows the map as a reopened one does.
save_then_quit() {
  xdotool windowfocus --sync "$1"
  xdotool key ctrl+s
  for _ in $(seq 100); do
    grep -q "$3" "$2" && break
    sleep 0.1
  done
  click_canvas 500 400
  screenshot "$work/before.png"
  quit_from_file_menu "$1"
}

# expect_saved EXPECTED SAVED: the saved map holds exactly the expected bytes.
expect_saved() {
  cmp "$1" "$2" || fail "the saved map differs: $(diff <(cat -A "$1") <(cat -A "$2"))"
}

# reopen_and_compare MAP: opens MAP in a new run of the program, its window placed as before, and
# expects the screenshot after.png to show what before.png showed.
reopen_and_compare() {
  start_app "$1"
  main=$(wait_window "^Tarnwick - \\[$(basename "$1")\\]\$")
  xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 800 600
  xdotool mousemove --sync $((CANVAS_X + 500)) $((CANVAS_Y + 400))
  settle
  screenshot "$work/after.png"
  compare_canvas "$work/before.png" "$work/after.png"
}
