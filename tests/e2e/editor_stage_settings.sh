#!/usr/bin/env bash
# The stage settings sheet in the Editor on the sample project: opened by its command
# (40013), which sent again leaves one sheet with the stage window still disabled,
# the width typed as 30 with the left side chosen, OK (the stage window enabled
# again), Ctrl+S; the saved
# stage read back through the data model is 30 wide with every kept object moved by
# the columns added or removed at the left, and EditConfig.dat holds the direction
# (screenshot of the basic page with its memory report).
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG STAGECELLS
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5 STAGECELLS=$6
work=$(mktemp -d)
sheet='ステージの設定'
trap '"$WINELOADER" "$KS_WINTOOL" close "#32770" "$sheet" >/dev/null 2>&1 || true; editor_close_leftovers; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
editor_remember "$work" 'data\stg4\Sample.stg4_501'
title='ケストロヴァ4  data\stg4\Sample.stg4_501'
tool() { "$WINELOADER" "$KS_WINTOOL" "$@" | tr -d '\r'; }
cells() { (cd "$work" && "$WINELOADER" "$STAGECELLS" --size 'data\stg4\Sample.stg4_501') | tr -d '\r'; }

before=$(cells) || e2e_fail "the sample stage cannot be read"
read -r _ w0 h0 <<<"$(head -1 <<<"$before")"
[ "$w0" -ne 30 ] || e2e_fail "the sample is already 30 wide"
shift=$((30 - w0))

e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$title" 60
e2e_wait_window "#32770" "[コモン]ブロックパレット" 30
tool post "#32770" "$title" 273 40013 || e2e_fail "cannot send the settings command"
e2e_wait_window "#32770" "$sheet" 30
sleep 1
tool post "#32770" "$title" 273 40013 || e2e_fail "cannot send the settings command again"
sleep 2
e2e_wait_window "#32770" "$sheet" 30
sheets=$(tool count "#32770" "$sheet")
[ "$sheets" = 1 ] || e2e_fail "the command sent twice left $sheets sheets"
[ "$(tool enabled "#32770" "$title")" = 0 ] || e2e_fail "the stage window is enabled beside the sheet"
tool settext "#32770" "$sheet" 11210 30 || e2e_fail "no width edit 11210"
tool select "#32770" "$sheet" 1286 1 || e2e_fail "no direction combo 1286"
sleep 1
e2e_screenshot "$KS_E2E_OUT/editor_stage_settings.png"
e2e_click "#32770" "$sheet" 1
sleep 2
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "エラー" 300 >/dev/null 2>&1 && e2e_fail "an error box came up"
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "$sheet" 300 >/dev/null 2>&1 && e2e_fail "the sheet stayed open"
e2e_wait_window "#32770" "$title" 30
[ "$(tool enabled "#32770" "$title")" = 1 ] || e2e_fail "the stage window stayed disabled after the sheet closed"
xdotool key ctrl+s; sleep 2
tool post "#32770" "$title" 273 40005 || true
sleep 2
after=$(cells) || e2e_fail "the saved stage cannot be read"
echo "$after" > "$KS_E2E_OUT/editor_stage_settings_cells.txt"
[ "$(head -1 <<<"$after")" = "size 30 $h0" ] || e2e_fail "the saved stage is '$(head -1 <<<"$after")'"
# Every object of the sample on a kept column, moved with its column.
n=0
while read -r kind x y rest; do
  [ "$kind" = size ] && continue
  [ $((x + shift)) -ge 0 ] || continue
  grep -qxF "$kind $((x + shift)) $y $rest" <<<"$after" || e2e_fail "$kind $x $y $rest did not move to $((x + shift))"
  n=$((n + 1))
done <<<"$before"
[ "$n" -gt 0 ] || e2e_fail "no object of the sample was kept"
while read -r kind x y rest; do
  [ "$kind" = size ] && continue
  [ "$x" -lt 30 ] || e2e_fail "$kind at column $x beyond the new width"
done <<<"$after"

"$WINELOADER" "$KS_WINTOOL" post Kestrova4 "ケストロヴァ4" 256 27
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"
shown=$(cd "$work" && "$WINELOADER" "$EDITCONFIG" --show 'e_data\EditConfig.dat' | tr -d '\r') \
  || e2e_fail "EditConfig.dat cannot be read"
grep -qxF "resize_x=1" <<<"$shown" || e2e_fail "EditConfig.dat lacks 'resize_x=1': $shown"
echo "e2e: the stage widened to 30 at the left through the settings sheet, saved and read back"
