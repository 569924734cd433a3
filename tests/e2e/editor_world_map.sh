#!/usr/bin/env bash
# The world map window on the sample project with the real mouse and keys: opened
# from the stage window, chip 7 chosen in the chip palette and clicked onto two
# cells, those two cells picked with a right drag and stamped elsewhere with one
# click, Ctrl+S; the saved data\WorldMap.dat read back with the data model's reader
# holds the chips. In event mode the popup's "新規作成" places an event; the
# template list, made 30 rows long with "ﾃﾞｰﾀ数" and scrolled by the wheel, keeps
# its top row while the mouse moves over the map. Then another stamp, the window
# closed with "いいえ": the file is unchanged and the stage window is back.
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG WORLDCELLS
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5 WORLDCELLS=$6
work=$(mktemp -d)
trap 'xdotool mouseup 1 mouseup 3 2>/dev/null; editor_close_leftovers; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
editor_remember "$work" 'data\stg4\Sample.stg4_501'
title='ケストロヴァ4  data\stg4\Sample.stg4_501'
world='ワールドマップ'
chips='マップチップパレット'
tool() { "$WINELOADER" "$KS_WINTOOL" "$@" | tr -d '\r'; }
cells() { (cd "$work" && "$WINELOADER" "$WORLDCELLS") | tr -d '\r'; }
# The screen point of a cell of the world map view (under the 28-dot tool bar row).
point() {
  local x y
  read -r x y < <(tool client "#32770" "$world")
  echo "$((x + $1 * 32 + 16)) $((y + 28 + $2 * 32 + 16))"
}
move_to() { xdotool mousemove $(point "$1" "$2"); sleep 0.3; }
click_view() { move_to "$1" "$2"; xdotool click 1; sleep 0.7; }
has() { grep -qx "$1" <<<"$2"; }

e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$title" 60
sleep 2
before=$(cells) || e2e_fail "the sample world map cannot be read"
grep -q "^M .* 7$" <<<"$before" && e2e_fail "the sample world map already holds chip 7"
echo "$before" > "$KS_E2E_OUT/editor_world_map_before.txt"

tool post "#32770" "$title" 273 40064
e2e_wait_window "#32770" "$world" 30
e2e_wait_window "#32770" "$chips" 30
sleep 1
# Chip 7 (the sample map has none): the third cell of the palette's second row.
read -r px py < <(tool client "#32770" "$chips")
xdotool mousemove $((px + 2 * 32 + 16)) $((py + 32 + 16)); sleep 0.3; xdotool click 1; sleep 0.7
click_view 1 1
click_view 2 1
# A right drag over the two cells picks them as a 2 x 1 brush; one click stamps both.
move_to 1 1; xdotool mousedown 3; sleep 0.3; move_to 2 1
xdotool mouseup 3; sleep 0.7
click_view 5 3
e2e_screenshot "$KS_E2E_OUT/editor_world_map_stamped.png"
xdotool key ctrl+s; sleep 2
saved=$(cells) || e2e_fail "the saved world map cannot be read"
echo "$saved" > "$KS_E2E_OUT/editor_world_map_saved.txt"
for cell in "1 1" "2 1" "5 3" "6 3"; do
  has "M $cell 7" "$saved" || e2e_fail "no chip 7 at ($cell) in the saved world map"
done
has "E 3 12 .*" "$saved" && e2e_fail "the sample world map already has an event at (3,12)"

# The event palette from the menu; a right click on an empty cell opens the popup,
# whose "新規作成" (the last enabled item) opens the event dialog; OK places the
# event there.
tool post "#32770" "$world" 273 40050; sleep 0.7
e2e_wait_window "#32770" "イベントパレット" 30
move_to 3 12; xdotool click 3; sleep 1
e2e_screenshot "$KS_E2E_OUT/editor_world_map_popup.png"
xdotool key Up; sleep 0.2; xdotool key Up; sleep 0.2; xdotool key Return; sleep 0.7
e2e_wait_window "#32770" "イベント" 30
e2e_click "#32770" "イベント" 1000
sleep 0.7
xdotool key ctrl+s; sleep 2
saved=$(cells) || e2e_fail "the saved world map cannot be read"
has "E 3 12 .*" "$saved" || e2e_fail "the popup's new event is not at (3,12) in the saved world map"

# The template list: 30 rows through "ﾃﾞｰﾀ数", a click on its first row, three
# notches of the wheel; the mouse then moving over the map leaves it scrolled.
palette='イベントパレット'
tool postclick "#32770" "$palette" 11071 || e2e_fail "no button ﾃﾞｰﾀ数"
e2e_wait_window "#32770" "データ数" 30
tool settext "#32770" "データ数" 1003 30 || e2e_fail "no edit in the データ数 dialog"
e2e_click "#32770" "データ数" 1000
sleep 0.7
[ "$(tool rows "#32770" "$palette" 1241 | wc -l)" -ge 30 ] || e2e_fail "the template list has not 30 rows"
read -r ll lt _ _ < <(tool itemrect "#32770" "$palette" 1241)
xdotool mousemove $((ll + 30)) $((lt + 8)); sleep 0.3; xdotool click 1; sleep 0.5
for _ in 1 2 3; do xdotool click 5; sleep 0.3; done
top=$(tool topindex "#32770" "$palette" 1241) || e2e_fail "no template list"
[ "$top" -gt 0 ] || e2e_fail "the wheel did not scroll the template list"
for c in 2 3 4 5 6 7; do move_to "$c" 6; done
e2e_screenshot "$KS_E2E_OUT/editor_world_map_templates.png"
now=$(tool topindex "#32770" "$palette" 1241)
[ "$now" = "$top" ] || e2e_fail "the template list went from row $top to row $now while the mouse moved over the map"
tool post "#32770" "$world" 273 40073; sleep 0.7
e2e_wait_window "#32770" "$chips" 30
sum=$(md5sum "$work/data/WorldMap.dat" | cut -d' ' -f1)

# Another stamp, then closing without saving: the file stays as saved.
click_view 8 8
tool close "#32770" "$world"
e2e_wait_window "#32770" "保存確認" 30
[ "$(editor_box_text "保存確認")" != "" ] || e2e_fail "the save question has no text"
e2e_click "#32770" "保存確認" 7
e2e_wait_window "#32770" "$title" 30
sleep 1
[ "$(md5sum "$work/data/WorldMap.dat" | cut -d' ' -f1)" = "$sum" ] || e2e_fail "closing with いいえ changed the file"
after=$(cells)
has "M 8 8 7" "$after" && e2e_fail "the discarded stamp reached the file"
e2e_screenshot "$KS_E2E_OUT/editor_world_map_closed.png"

"$WINELOADER" "$KS_WINTOOL" post Kestrova4 "ケストロヴァ4" 256 27
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"
echo "e2e: world map chips clicked, picked with a right drag and stamped, saved and read back; a discarded edit left the file alone"
