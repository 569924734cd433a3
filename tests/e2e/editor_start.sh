#!/usr/bin/env bash
# The Editor on the sample project: a normal start shows the stage window with the
# palettes of the stage it remembers; a second start shows "二重起動" and ends with 0
# while the first one's report log and the settings stay byte for byte; Escape on the frame with a
# modified stage asks "保存確認" before "終了確認", and Cancel keeps the Editor; a
# remembered stage that is gone starts with the plain title.
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5
work=$(mktemp -d)
trap 'editor_close_leftovers; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
editor_remember "$work" 'data\stg4\Sample.stg4_501'
# The title as the stage window shows it (two blanks before the path).
title='ケストロヴァ4  data\stg4\Sample.stg4_501'

e2e_start "$work" Editor.exe
first=$E2E_PID
e2e_wait_window "#32770" "$title" 60
e2e_wait_window "#32770" "[コモン]ブロックパレット" 30
e2e_wait_window "#32770" "[ステージ]ブロックパレット" 30
sleep 2
e2e_screenshot "$KS_E2E_OUT/editor_start.png"
[ "$(head -1 "$work/Report_Editor.txt" | tr -d '\r')" = "App : ver 501" ] || e2e_fail "no report log"
cp "$work/Report_Editor.txt" "$work/report-before.txt"

# A second start: its box, exit 0, the first's report and the settings untouched.
cp "$work/e_data/EditConfig.dat" "$work/config-before"
e2e_start "$work" Editor.exe
second=$E2E_PID
e2e_wait_window "#32770" "二重起動" 60
[ "$(editor_box_text 二重起動)" = "既に起動しています" ] || e2e_fail "the second start's box says something else"
e2e_screenshot "$KS_E2E_OUT/editor_second_instance.png"
e2e_close "#32770" "二重起動"
E2E_PID=$second
e2e_wait_exit 30 || e2e_fail "the second Editor did not end with 0"
E2E_PID=$first
kill -0 "$first" 2>/dev/null || e2e_fail "the first Editor ended too"
cmp -s "$work/Report_Editor.txt" "$work/report-before.txt" || e2e_fail "the second start changed the report log"
cmp -s "$work/e_data/EditConfig.dat" "$work/config-before" || e2e_fail "the second start changed EditConfig.dat"

# A modified stage: all blocks cleared through the menu command, answered Yes.
"$WINELOADER" "$KS_WINTOOL" post "#32770" "$title" 273 40057 || e2e_fail "cannot send the clear command"
e2e_wait_window "#32770" "データクリアの確認" 30
e2e_click "#32770" "データクリアの確認" 6
sleep 1
# Escape on the frame: the stage is offered for saving first; Cancel keeps it all.
"$WINELOADER" "$KS_WINTOOL" post Kestrova4 "ケストロヴァ4" 256 27 || e2e_fail "cannot send Escape to the frame"
e2e_wait_window "#32770" "保存確認" 30
e2e_screenshot "$KS_E2E_OUT/editor_escape_save_question.png"
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "終了確認" 500 >/dev/null 2>&1 && e2e_fail "the end question came before the save question"
e2e_click "#32770" "保存確認" 2
sleep 1
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "終了確認" 500 >/dev/null 2>&1 && e2e_fail "Cancel went on to the end question"
kill -0 "$first" 2>/dev/null || e2e_fail "Cancel ended the Editor"

# Escape again, No to saving, Yes to ending: the Editor ends with 0, the stage file
# untouched, the stage remembered.
cp "$work/data/stg4/Sample.stg4_501" "$work/stage-before"
"$WINELOADER" "$KS_WINTOOL" post Kestrova4 "ケストロヴァ4" 256 27
e2e_wait_window "#32770" "保存確認" 30
e2e_click "#32770" "保存確認" 7
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"
cmp -s "$work/data/stg4/Sample.stg4_501" "$work/stage-before" || e2e_fail "No to saving wrote the stage"

# The remembered stage deleted: the next start has no stage and the plain title.
rm -f "$work/data/stg4/Sample.stg4_501"
e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "ケストロヴァ4" 60
sleep 2
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "[コモン]ブロックパレット" 500 >/dev/null 2>&1 \
  && e2e_fail "a palette window shows without a stage"
e2e_screenshot "$KS_E2E_OUT/editor_no_stage.png"
e2e_close Kestrova4 "ケストロヴァ4"
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor without a stage did not end with 0"
echo "e2e: the Editor starts, refuses a second start, asks to save first and forgets a lost stage"
