#!/usr/bin/env bash
# The sound-effect tab of the database window on the sample project: "新規", the
# name made to follow the file name, a WAV chosen through the open dialog ("参照"),
# "再生", and the colour swatch of a colour change on the character-effect tab; OK:
# data\database\Sound.dat, read back through the data model, holds the new sound named
# after its file, with the path relative to the project folder.
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG DATABASEFILES
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5 DATABASEFILES=$6
work=$(mktemp -d)
trap 'editor_close_leftovers; for t in "効果音の選択" "エラー" "データベース"; do "$WINELOADER" "$KS_WINTOOL" close "#32770" "$t" >/dev/null 2>&1 || true; done; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
editor_remember "$work" 'data\stg4\Sample.stg4_501'
# A short WAV of the project: 0.2 s of a 440 Hz tone, 8 bits mono.
mkdir -p "$work/wave"
python3 - "$work/wave/e2ebeep.wav" <<'PY'
import math, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(1); w.setframerate(8000)
    w.writeframes(bytes(int(128 + 100 * math.sin(2 * math.pi * 440 * i / 8000)) for i in range(1600)))
PY
title='ケストロヴァ4  data\stg4\Sample.stg4_501'
sheet='データベース'
chooser='効果音の選択'
tool() { "$WINELOADER" "$KS_WINTOOL" "$@" | tr -d '\r'; }
# The sheet on a tab (PSM_SETCURSEL).
show_tab() { tool post "#32770" "$sheet" 1125 "$1" || e2e_fail "cannot show tab $1"; sleep 1; }

e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$title" 60
sleep 2
tool post "#32770" "$title" 273 40063 || e2e_fail "cannot send the database command"
e2e_wait_window "#32770" "$sheet" 30
sleep 1

# The character-effect tab: kind 13 "色変化" shows its colour swatch (colour 100).
show_tab 5
tool select "#32770" "$sheet" 1040 12 || e2e_fail "no kind combo on the character-effect tab"
tool settext "#32770" "$sheet" 1169 100 || e2e_fail "no colour edit on the character-effect tab"
sleep 0.5
e2e_screenshot "$KS_E2E_OUT/editor_database_chara_effect.png"

# The sound tab: a new sound whose name follows its file.
show_tab 8
e2e_click "#32770" "$sheet" 1066
e2e_click "#32770" "$sheet" 14390
"$WINELOADER" "$KS_WINTOOL" postclick "#32770" "$sheet" 1055 || e2e_fail "cannot press 参照"
e2e_wait_window "#32770" "$chooser" 30
sleep 1
"$WINELOADER" "$KS_WINTOOL" settext "#32770" "$chooser" 1148 'e2ebeep.wav' 2>/dev/null \
  || "$WINELOADER" "$KS_WINTOOL" settext "#32770" "$chooser" 1152 'e2ebeep.wav' \
  || e2e_fail "no file name box in the open dialog"
e2e_click "#32770" "$chooser" 1
sleep 1
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "$chooser" 300 >/dev/null 2>&1 && e2e_fail "the open dialog stayed open"
e2e_screenshot "$KS_E2E_OUT/editor_database_sound.png"

# "再生": the file plays (no "読み込み失敗！").
"$WINELOADER" "$KS_WINTOOL" postclick "#32770" "$sheet" 1309 || e2e_fail "cannot press 再生"
sleep 1
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "エラー" 500 >/dev/null 2>&1 && e2e_fail "the sound did not play"

# OK: written, closed, the stage window back.
e2e_click "#32770" "$sheet" 1
e2e_wait_window "#32770" "$title" 30
n=50
while "$WINELOADER" "$KS_WINTOOL" wait "#32770" "$sheet" 100 >/dev/null 2>&1 && [ $n -gt 0 ]; do
  sleep 0.1; n=$((n - 1))
done
sounds=$(cd "$work" && "$WINELOADER" "$DATABASEFILES" sounds | tr -d '\r' | iconv -f CP932 -t UTF-8) \
  || e2e_fail "Sound.dat cannot be read"
last=$(printf '%s\n' "$sounds" | tail -n 1)
case "$last" in
  *" e2ebeep|"*'wave\e2ebeep.wav|1') ;;
  *) e2e_fail "Sound.dat holds '$last' as its last sound" ;;
esac

e2e_close Kestrova4 "ケストロヴァ4"
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"
echo "e2e: the sound tab named a new sound after the WAV chosen, played it and wrote Sound.dat"
