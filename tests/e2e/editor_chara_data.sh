#!/usr/bin/env bash
# The character data window on a stage whose character palette holds one entry, by
# the real mouse and keys: in the normal right-click mode a right click on stage
# palette entry 1 opens "キャラデータ"; its tab "3" is chosen, HP set to 1234, OK, and
# Ctrl+S saves the stage. The stage file, read back through the data model, holds
# 1234 in that entry; the window opened again shows tab "3".
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG STAGEFIXTURE STAGECELLS
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5 STAGEFIXTURE=$6 STAGECELLS=$7
work=$(mktemp -d)
trap 'editor_close_leftovers; cp "$work"/Report_Editor.txt "$KS_E2E_OUT"/editor_chara_data_report.txt 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
stage='data\stg4\Fixture.stg4_501'
(cd "$work" && "$WINELOADER" "$STAGEFIXTURE" --palette "$stage" fixture >/dev/null 2>&1) || e2e_fail "cannot write the fixture stage"
editor_remember "$work" "$stage"
title="ケストロヴァ4  $stage"
stagepal='[ステージ]キャラパレット'
sheet='キャラデータ'
tool() { "$WINELOADER" "$KS_WINTOOL" "$@" | tr -d '\r'; }
# open_entry: a right click on stage palette entry 1 opens the sheet.
open_entry() {
  editor_click_cell "$stagepal" 3 1 0
  e2e_wait_window "#32770" "$sheet" 20
  sleep 1
}

editor_open_chara_entry "$work" "$title" "$stagepal" "$sheet"
# Tab "3" (PSM_SETCURSEL), then HP.
tool post "#32770" "$sheet" 1125 2 || e2e_fail "cannot choose tab 3"
sleep 1
tool settext "#32770" "$sheet" 1061 1234 || e2e_fail "no HP edit on tab 3"
sleep 0.3
e2e_screenshot "$KS_E2E_OUT/editor_chara_data_page3.png"
editor_click_item "$sheet" 1
sleep 1
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "$sheet" 500 >/dev/null 2>&1 && e2e_fail "the sheet stays open after OK"
e2e_keys editor.exe ctrl+s
sleep 2
entries=$( (cd "$work" && "$WINELOADER" "$STAGECELLS" --charas "$stage") | tr -d '\r' | iconv -f CP932 -t UTF-8)
echo "$entries" | grep -qx 'P 1 歩く敵 1234' || { echo "$entries" >&2; e2e_fail "entry 1 of the saved stage palette does not hold HP 1234"; }

# Opened again: on tab "3" (its HP edit is there, the unvisited tab 2's is not made).
open_entry
tool rect "#32770" "$sheet" 1061 >/dev/null || e2e_fail "the window opened again is not on tab 3"
e2e_screenshot "$KS_E2E_OUT/editor_chara_data_again.png"
editor_click_item "$sheet" 2
sleep 1

"$WINELOADER" "$KS_WINTOOL" post Kestrova4 "ケストロヴァ4" 256 27
for _ in 1 2 3; do
  "$WINELOADER" "$KS_WINTOOL" wait "#32770" "保存確認" 3000 >/dev/null 2>&1 || break
  e2e_click "#32770" "保存確認" 7
  sleep 1
done
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"
echo "e2e: character data window opened by a right click, HP set on tab 3, OK, Ctrl+S; the stage read back; tab 3 again"
