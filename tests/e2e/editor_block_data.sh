#!/usr/bin/env bash
# The block data window on the sample project, by the real mouse and keys: a right
# click on common block entry 2 (the normal right-click mode) opens "ブロックデータ";
# the entry is renamed, a "コモン変数条件" is inserted through "挿入", the kind
# chooser and the condition's dialog, and OK applies. The Editor is left saving the
# common palette, and data\CommonPalette.cplt4, read back through the data model,
# holds the new name and the condition.
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG PALETTEFILE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5 PALETTEFILE=$6
work=$(mktemp -d)
trap 'editor_close_leftovers; cp "$work"/Report_Editor.txt "$KS_E2E_OUT"/editor_block_data_report.txt 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
editor_remember "$work" 'data\stg4\Sample.stg4_501'
title='ケストロヴァ4  data\stg4\Sample.stg4_501'
common='[コモン]ブロックパレット'
sheet='ブロックデータ'
tool() { "$WINELOADER" "$KS_WINTOOL" "$@" | tr -d '\r'; }

e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$title" 60
e2e_wait_window "#32770" "$common" 30
sleep 2

# The normal right-click mode: a right click on entry 2 opens its data window.
tool post "#32770" "$common" 273 40139 || e2e_fail "cannot choose the normal mode"
sleep 0.5
editor_click_cell "$common" 3 2 0
e2e_wait_window "#32770" "$sheet" 20
sleep 1
e2e_screenshot "$KS_E2E_OUT/editor_block_data_open.png"

name='溶岩ブロック'
tool settext "#32770" "$sheet" 1002 "$name" || e2e_fail "no name edit"
sleep 0.3
# "挿入": the kind chooser; its first kind is "コモン変数条件", whose dialog OK takes.
# (The button's click runs the chooser's modal loop: the tool waits in the background.)
"$WINELOADER" "$KS_WINTOOL" click "#32770" "$sheet" 1041 >/dev/null 2>&1 &
sleep 1
e2e_screenshot "$KS_E2E_OUT/editor_block_data_insert.png"
e2e_wait_window "#32770" "条件" 10
sleep 0.5
editor_click_item "条件" 1267
e2e_wait_window "#32770" "コモン変数条件" 10
sleep 0.5
e2e_screenshot "$KS_E2E_OUT/editor_block_data_condition.png"
e2e_click "#32770" "コモン変数条件" 1000
sleep 1
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "コモン変数条件" 500 >/dev/null 2>&1 && e2e_fail "the condition dialog stays open"
e2e_screenshot "$KS_E2E_OUT/editor_block_data_edited.png"
# The sheet's OK.
editor_click_item "$sheet" 1
sleep 1
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "$sheet" 500 >/dev/null 2>&1 && e2e_fail "the sheet stays open after OK"
e2e_screenshot "$KS_E2E_OUT/editor_block_data_applied.png"

# Leave: the questions come first, the stage's (not saved) before the common
# palette's (saved); then the end is confirmed.
"$WINELOADER" "$KS_WINTOOL" post Kestrova4 "ケストロヴァ4" 256 27
e2e_wait_window "#32770" "保存確認" 30
case "$(editor_box_text "保存確認")" in
  ステージ*) e2e_click "#32770" "保存確認" 7; sleep 1; e2e_wait_window "#32770" "保存確認" 30 ;;
esac
case "$(editor_box_text "保存確認")" in
  コモンパレット*) e2e_click "#32770" "保存確認" 6 ;;
  *) e2e_fail "no question for the common palette: '$(editor_box_text "保存確認")'" ;;
esac
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"

entries=$( (cd "$work" && "$WINELOADER" "$PALETTEFILE" 'data\CommonPalette.cplt4') | tr -d '\r' | iconv -f CP932 -t UTF-8)
echo "$entries" | grep -qx 'B 2 溶岩ブロック cond1' || { echo "$entries" >&2; e2e_fail "entry 2 of the saved common palette is not the edited block"; }
echo "e2e: block data window opened by a right click, renamed, a condition inserted, OK; the common palette saved"
