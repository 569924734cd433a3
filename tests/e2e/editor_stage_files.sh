#!/usr/bin/env bash
# The Editor's stage files on the sample project: an edit of the open stage (every
# block cleared), the overwrite save (no backup left in data\work), the stage
# closed, and the same file opened again through the open dialog shows the edited
# cells (screenshots before the save and after the reopening).
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5
work=$(mktemp -d)
trap 'editor_close_leftovers; "$WINELOADER" "$KS_WINTOOL" close "#32770" "読み込むファイルの選択" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
editor_remember "$work" 'data\stg4\Sample.stg4_501'
title='ケストロヴァ4  data\stg4\Sample.stg4_501'
stage="$work/data/stg4/Sample.stg4_501"
cp "$stage" "$work/stage-before"

e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$title" 60
e2e_wait_window "#32770" "[コモン]ブロックパレット" 30
sleep 2
e2e_screenshot "$KS_E2E_OUT/editor_stage_files_opened.png"

# The edit: every block cleared.
"$WINELOADER" "$KS_WINTOOL" post "#32770" "$title" 273 40057 || e2e_fail "cannot send the clear command"
e2e_wait_window "#32770" "データクリアの確認" 30
e2e_click "#32770" "データクリアの確認" 6
sleep 1
e2e_screenshot "$KS_E2E_OUT/editor_stage_files_edited.png"

# The overwrite save: the file changes, no backup stays behind.
"$WINELOADER" "$KS_WINTOOL" post "#32770" "$title" 273 40077 || e2e_fail "cannot send the save command"
n=100
while cmp -s "$stage" "$work/stage-before" && [ $n -gt 0 ]; do sleep 0.1; n=$((n - 1)); done
cmp -s "$stage" "$work/stage-before" && e2e_fail "the save did not write the stage"
n=50
while [ -e "$work/data/work/Sample.stg4_501" ] && [ $n -gt 0 ]; do sleep 0.1; n=$((n - 1)); done
[ -e "$work/data/work/Sample.stg4_501" ] && { e2e_screenshot "$KS_E2E_OUT/editor_stage_files_backup.png"; e2e_fail "the backup stayed in data\\work"; }
cp "$stage" "$work/stage-saved"

# The stage closed: the plain title, no question (nothing unsaved).
"$WINELOADER" "$KS_WINTOOL" post "#32770" "$title" 273 40130 || e2e_fail "cannot send the close command"
e2e_wait_window "#32770" "ケストロヴァ4" 30
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "保存確認" 500 >/dev/null 2>&1 && e2e_fail "closing a saved stage asked to save"

# Opened again through the open dialog.
"$WINELOADER" "$KS_WINTOOL" post "#32770" "ケストロヴァ4" 273 40074 || e2e_fail "cannot send the open command"
e2e_wait_window "#32770" "読み込むファイルの選択" 30
sleep 1
# The file name box of the dialog: the combo of the Explorer form, or the edit of
# the older form.
"$WINELOADER" "$KS_WINTOOL" settext "#32770" "読み込むファイルの選択" 1148 'Sample.stg4_501' 2>/dev/null \
  || "$WINELOADER" "$KS_WINTOOL" settext "#32770" "読み込むファイルの選択" 1152 'Sample.stg4_501' \
  || e2e_fail "no file name box in the open dialog"
e2e_click "#32770" "読み込むファイルの選択" 1
# The chosen file, made relative to the project folder.
e2e_wait_window "#32770" 'ケストロヴァ4  .\data\stg4\Sample.stg4_501' 60
sleep 2
e2e_screenshot "$KS_E2E_OUT/editor_stage_files_reopened.png"
cmp -s "$stage" "$work/stage-saved" || e2e_fail "opening changed the stage file"

e2e_close Kestrova4 "ケストロヴァ4"
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"
echo "e2e: a stage edited, saved over its file, closed and opened again"
