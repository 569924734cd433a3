#!/usr/bin/env bash
# Editing the sample stage with the real mouse and keys: a click, a line drag, a
# right-button pick-up cleared with Q and brought back by one undo, an area cut
# with D and placed again, the wheel, a rectangle drag that scrolls past the view's
# edge, undo and redo; the stage saved with Ctrl+S is read back with the data
# model's reader. Then, with the sample's one level of undo, a fill over the sky, a
# fill that changes nothing and Ctrl+Z: the stage saved again is as before the fill.
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG STAGECELLS
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5 STAGECELLS=$6
work=$(mktemp -d)
trap 'xdotool mouseup 1 mouseup 3 2>/dev/null; editor_close_leftovers; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
editor_remember "$work" 'data\stg4\Sample.stg4_501'
title='ケストロヴァ4  data\stg4\Sample.stg4_501'
common='[コモン]ブロックパレット'
tool() { "$WINELOADER" "$KS_WINTOOL" "$@" | tr -d '\r'; }
cells() { (cd "$work" && "$WINELOADER" "$STAGECELLS" 'data\stg4\Sample.stg4_501') | tr -d '\r'; }
# The screen point of a cell of a window's view (under the 28-dot tool bar row).
point() {
  local x y
  read -r x y < <(tool client "#32770" "$1")
  echo "$((x + $2 * 32 + 16)) $((y + 28 + $3 * 32 + 16))"
}
move_to() { xdotool mousemove $(point "$title" "$1" "$2"); sleep 0.3; }
click_view() { move_to "$1" "$2"; xdotool click "${3:-1}"; sleep 0.7; }
has() { grep -qx "$1" <<<"$2"; }

e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$title" 60
e2e_wait_window "#32770" "$common" 30
sleep 2
before=$(cells) || e2e_fail "the sample stage cannot be read"
has "B 2 2 .*" "$before" && e2e_fail "cell (2,2) is not empty in the sample"

# Entry 1 of the common block palette into the brush; a click places it.
xdotool mousemove $(point "$common" 1 0); sleep 0.3; xdotool click 1; sleep 0.7
click_view 2 2
# The line pen from (2,4) to (6,4).
tool post "#32770" "$common" 273 40045
sleep 0.3
move_to 2 4; xdotool mousedown 1; sleep 0.3
for c in 3 4 5 6; do move_to $c 4; done
xdotool mouseup 1; sleep 0.7
tool post "#32770" "$common" 273 40044
e2e_screenshot "$KS_E2E_OUT/editor_mouse_line.png"

# A right-button drag over (2,4)-(3,4), Q clears it; one undo brings it back.
move_to 2 4; xdotool mousedown 3; sleep 0.3; move_to 3 4
xdotool key q; sleep 0.5
e2e_screenshot "$KS_E2E_OUT/editor_mouse_cleared.png"
xdotool mouseup 3; sleep 0.7
xdotool key ctrl+z; sleep 0.7
# D cuts (5,4)-(6,4) into the brush; a click places the two cells at (8,2).
move_to 5 4; xdotool mousedown 3; sleep 0.3; move_to 6 4
xdotool key d; sleep 0.5
xdotool mouseup 3; sleep 0.7
click_view 8 2
e2e_screenshot "$KS_E2E_OUT/editor_mouse_cut.png"

# One notch towards the user scrolls one cell; the click lands one cell further.
move_to 5 5; xdotool click 5; sleep 0.7
click_view 0 0
xdotool click 4; sleep 0.7
e2e_screenshot "$KS_E2E_OUT/editor_mouse_wheel.png"

# The rectangle pen dragged past the view's right edge scrolls the view; released
# outside, the rectangle is placed at the next idle step.
tool post "#32770" "$common" 273 40046
sleep 0.3
move_to 18 1; xdotool mousedown 1; sleep 0.3
read -r vx vy < <(point "$title" 19 1)
for i in $(seq 1 30); do xdotool mousemove $((vx + 60 + (i % 2) * 4)) "$vy"; sleep 0.1; done
xdotool mouseup 1; sleep 0.3
xdotool mousemove $((vx + 70)) $((vy + 2)); sleep 1
e2e_screenshot "$KS_E2E_OUT/editor_mouse_edge.png"
tool post "#32770" "$common" 273 40044
# Undo and redo of the rectangle, then the save.
xdotool key ctrl+z; sleep 0.7
e2e_screenshot "$KS_E2E_OUT/editor_mouse_undone.png"
xdotool key ctrl+y; sleep 0.7
xdotool key ctrl+s; sleep 2
e2e_screenshot "$KS_E2E_OUT/editor_mouse_saved.png"
after=$(cells) || e2e_fail "the saved stage cannot be read"
echo "$after" > "$KS_E2E_OUT/editor_mouse_cells.txt"

# The fill over the sky (view cell (12,6)), the same fill again, which changes
# nothing, then Ctrl+Z: one level of undo still holds the sky fill, and the stage
# saved again is as before it. (Under Wine keys pressed after Ctrl+S do not reach
# the stage window until it is clicked: the redo and the save after it are sent as
# commands.)
tool post "#32770" "$common" 273 40047
sleep 0.3
click_view 12 6
click_view 12 6
e2e_screenshot "$KS_E2E_OUT/editor_mouse_sky_filled.png"
xdotool key ctrl+z; sleep 0.7
tool post "#32770" "$common" 273 40044
e2e_screenshot "$KS_E2E_OUT/editor_mouse_sky_undone.png"
xdotool key ctrl+s; sleep 2
undone=$(cells) || e2e_fail "the stage after the undo cannot be read"
[ "$undone" = "$after" ] || e2e_fail "Ctrl+Z after a fill that changed nothing did not undo the sky fill"
# The redo brings the fill back: it had filled the sky.
tool post "#32770" "$title" 273 40010; sleep 0.7
tool post "#32770" "$title" 273 40005; sleep 2
filled=$(cells) || e2e_fail "the filled stage cannot be read"
[ "$(grep -c '^B ' <<<"$filled")" -gt "$(grep -c '^B ' <<<"$after")" ] || e2e_fail "the fill placed no block"

g=$(grep -m1 "^B 2 2 " <<<"$after" | cut -d' ' -f4)
[ -n "$g" ] || e2e_fail "the click placed nothing at (2,2)"
for cell in "2 4" "3 4" "4 4" "8 2" "9 2" "18 1" "19 1" "20 1"; do
  has "B $cell $g" "$after" || e2e_fail "no block $g at ($cell) in the saved stage"
done
for cell in "5 4" "6 4"; do
  has "B $cell .*" "$after" && e2e_fail "the cut cell ($cell) still holds a block"
done
# The wheel: the click after one notch landed one column (or row) further.
{ has "B 1 0 $g" "$after" && has "B 2 0 $g" "$after"; } || { has "B 0 1 $g" "$after" && has "B 1 1 $g" "$after"; } \
  || e2e_fail "the click after the wheel did not land one cell further"
# Nothing else changed: the sample's own cells are all still there.
while read -r line; do
  case "$line" in "B "*) has "$line" "$after" || e2e_fail "the sample's $line is gone";; esac
done <<<"$before"

"$WINELOADER" "$KS_WINTOOL" post Kestrova4 "ケストロヴァ4" 256 27
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"
echo "e2e: clicks, line, pick-up with Q and D, the wheel, a drag past the edge, undo and redo, saved and read back"
