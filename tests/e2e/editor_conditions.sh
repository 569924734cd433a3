#!/usr/bin/env bash
# The appearance-condition list on screen (the probe's fourth sheet page, a
# character's list with the stage editor on characters) driven with the mouse and real
# keys: a right click on a row, the popup menu's "新規挿入", the kind chooser's
# "距離条件" (the chooser disabled while its dialog runs), a distance of 12 typed into
# the distance dialog, Return for OK; the new row reads "距離条件 ： 横 12 以内" before
# the row that was clicked.
# The probe logs the list's rows after every command: "row page4 N TEXT" (Shift-JIS).
# Arguments: PROBE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/probe.sh"
PROBE=$1
probe_setup
trap '[ -n "$E2E_PID" ] && { kill "$E2E_PID" 2>/dev/null || true; }; cp "$work/probe.log" "$KS_E2E_OUT/conditions.log" 2>/dev/null || true; rm -rf "$work"' EXIT

# The newest rows of the list, in UTF-8: "N TEXT" per line.
rows() {
  iconv -f CP932 -t UTF-8 "$log" | awk '$1 == "row" && $2 == "page4" { line = $0; sub(/^row page4 /, "", line)
    if ($3 == 0) n = 0; r[n++] = line } END { for (i = 0; i < n; i++) print r[i] }'
}
expect_row() {  # N TEXT
  local n=30
  until rows | grep -qxF "$1 $2"; do
    [ $n -gt 0 ] || { rows >&2; e2e_fail "row $1 does not read '$2'"; }
    sleep 0.1; n=$((n - 1))
  done
}
# Clicks the middle of control ID of the dialog titled TITLE.
click_item() {  # TITLE ID
  local l t r b
  read -r l t r b <<<"$("$WINELOADER" "$KS_WINTOOL" itemrect "#32770" "$1" "$2" | tr -d '\r')" \
    || e2e_fail "no control $2 in '$1'"
  xdotool mousemove $(( (l + r) / 2 )) $(( (t + b) / 2 )) click 1; sleep 0.5
}

convert -size 16x15 xc:red xc:white xc:lime xc:blue +append BMP3:"$work/tool.bmp"
probe_start "$PROBE" tool.bmp

click tab4
wait_log '^shown page4$' 5
expect_row 0 "キャラ変数条件 ： キャラ変数 「1 キャラ変数-1」が 5 である"
expect_row 1 "距離条件 ： 横 3 以内"

# A right click on the second row: the popup menu; its fourth item is "新規挿入".
click_row page4 1 3
wait_log '^page4 popup$' 5
sleep 0.5
e2e_screenshot "$KS_E2E_OUT/conditions_popup.png"
keys Down Down Down Down Return

# The kind chooser: every kind offered, "距離条件" among them (characters).
e2e_wait_window "#32770" "条件" 10
sleep 0.5
e2e_screenshot "$KS_E2E_OUT/conditions_chooser.png"
click_item "条件" 1273

# The distance dialog of the new condition: its owner, the chooser, takes no input
# while it runs (no second kind on the same condition); Tab to the distance, 12, Return.
e2e_wait_window "#32770" "距離条件" 10
sleep 0.5
[ "$("$WINELOADER" "$KS_WINTOOL" enabled "#32770" "条件" | tr -d '\r')" = 0 ] \
  || e2e_fail "the kind chooser takes input while the distance dialog runs"
keys Tab 1 2
e2e_screenshot "$KS_E2E_OUT/conditions_distance.png"
keys Return
wait_log '^page4 conditions command 40042 2$' 10
expect_row 1 "距離条件 ： 横 12 以内"
expect_row 2 "距離条件 ： 横 3 以内"
sleep 0.5
e2e_screenshot "$KS_E2E_OUT/conditions_inserted.png"

e2e_close KsEditorProbe EditorProbe
