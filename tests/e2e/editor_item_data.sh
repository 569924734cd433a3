#!/usr/bin/env bash
# The item data window on the sample project, by the real mouse and keys: with the
# stage editor on items, a right click on stage item palette entry 1 (the normal
# right-click mode) opens "アイテムデータ"; on tab "2" the "取得タイプ" becomes
# "何回でも取れる", OK applies and Ctrl+S saves the stage. The stage file, read back
# through the data model, holds take type 1 for that entry.
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG STAGECELLS
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5 STAGECELLS=$6
work=$(mktemp -d)
trap 'editor_close_leftovers; cp "$work"/Report_Editor.txt "$KS_E2E_OUT"/editor_item_data_report.txt 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
editor_remember "$work" 'data\stg4\Sample.stg4_501'
stage='data\stg4\Sample.stg4_501'
title="ケストロヴァ4  $stage"
palette='[ステージ]アイテムパレット'
sheet='アイテムデータ'
tool() { "$WINELOADER" "$KS_WINTOOL" "$@" | tr -d '\r'; }
items() { (cd "$work" && "$WINELOADER" "$STAGECELLS" --item-palette "$stage") | tr -d '\r' | iconv -f CP932 -t UTF-8; }
# click_cell TITLE BUTTON COLUMN ROW: a real click in the middle of a palette cell
# (the view lies under the 28-dot tool bar row).
click_cell() {
  local x y
  read -r x y < <(tool client "#32770" "$1")
  xdotool mousemove $((x + $3 * 32 + 16)) $((y + 28 + $4 * 32 + 16))
  sleep 0.3
  xdotool click "$2"
  sleep 0.7
}
click_item() {
  local l t r b
  read -r l t r b <<<"$(tool itemrect "#32770" "$1" "$2")" || e2e_fail "no control $2 in '$1'"
  xdotool mousemove $(( (l + r) / 2 )) $(( (t + b) / 2 )) click 1
  sleep 0.7
}

before=$(items) || e2e_fail "the sample stage cannot be read"
grep -q '^P 1 ' <<<"$before" || { echo "$before" >&2; e2e_fail "the sample stage has no item palette entry 1"; }

e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$title" 60
sleep 2
# The stage editor on items: the item palettes come up.
tool post "#32770" "$title" 273 40056 || e2e_fail "cannot switch to items"
e2e_wait_window "#32770" "$palette" 30
sleep 1
tool post "#32770" "$palette" 273 40139 || e2e_fail "cannot choose the normal mode"
sleep 0.5
click_cell "$palette" 3 1 0
e2e_wait_window "#32770" "$sheet" 20
sleep 1
# Tab "2" (PSM_SETCURSEL), then "何回でも取れる".
tool post "#32770" "$sheet" 1125 1 || e2e_fail "cannot show tab 2"
sleep 1
tool select "#32770" "$sheet" 1265 1 || e2e_fail "no take type combo"
sleep 0.5
e2e_screenshot "$KS_E2E_OUT/editor_item_data_page2.png"
click_item "$sheet" 1
sleep 1
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "$sheet" 500 >/dev/null 2>&1 && e2e_fail "the sheet stays open after OK"
# Ctrl+S on the stage window, made active by a click on its status bar (the palette
# window is active after the sheet).
read -r l t r b <<<"$(tool rect "#32770" "$title")" || e2e_fail "no stage window"
xdotool mousemove $(( l + 300 )) $(( b - 8 )) click 1
sleep 0.7
xdotool key ctrl+s
sleep 2
e2e_screenshot "$KS_E2E_OUT/editor_item_data_saved.png"

after=$(items) || e2e_fail "the saved stage cannot be read"
grep -q '^P 1 1 ' <<<"$after" || { echo "$after" >&2; e2e_fail "entry 1 of the saved stage item palette does not have take type 1"; }
# Leave: a question left (nothing should be unsaved) is answered "No", then the end
# is confirmed.
"$WINELOADER" "$KS_WINTOOL" post Kestrova4 "ケストロヴァ4" 256 27
for i in 1 2; do
  if "$WINELOADER" "$KS_WINTOOL" wait "#32770" "保存確認" 1500 >/dev/null 2>&1; then
    e2e_click "#32770" "保存確認" 7
    sleep 1
  fi
done
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"
echo "e2e: item data window opened by a right click, take type set on tab 2, OK; the stage saved with it"
