#!/usr/bin/env bash
# A stand-in Editor frame starts the Game as a test play: it hears 1/1 when the
# Game's window exists and 0/1 when the window goes; in an empty folder the start-up
# fails (its box is closed) and it hears 1/1 and 0/0. Every notice names the Game's
# window as its sender. The Game ends with 0 each time.
# Arguments: GAME VOX ART SOURCE EDITORFRAME
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4 FRAME=$5
work=$(mktemp -d)
empty=$(mktemp -d)
trap 'game_close_leftovers; rm -rf "$work" "$empty"' EXIT
game_project "$work"
cp "$FRAME" "$work/"

e2e_start "$work" editorframe.exe notices.txt Game.exe
e2e_wait_window Kestrova4 "" 60
sleep 1
e2e_keys game.exe Escape
e2e_wait_exit 60 || e2e_fail "the stand-in Editor failed"
log=$(tr -d '\r' <"$work/notices.txt" | tr '\n' ';')
[ "$log" = "notice 1 1 game;notice 0 1 game;exit 0;" ] || e2e_fail "notices of a test play: $log"

cp "$GAME" "$VOX" "$FRAME" "$empty/"
e2e_start "$empty" editorframe.exe notices.txt Game.exe
game_wait_box "エラー" 60
text=$(game_box_text "エラー" | tr '\n' '|')
expected='「data」フォルダの作成に失敗…|「default」フォルダに問題がある可能性があります。|'
[ "$text" = "$expected" ] || e2e_fail "box of the empty folder: '$text'"
mkdir -p "$KS_E2E_OUT"
e2e_screenshot "$KS_E2E_OUT/game_empty_folder.png"
e2e_close "#32770" "エラー"
e2e_wait_exit 60 || e2e_fail "the stand-in Editor failed"
log=$(tr -d '\r' <"$empty/notices.txt" | tr '\n' ';')
[ "$log" = "notice 1 1 game;notice 0 0 game;exit 0;" ] || e2e_fail "notices of a failed start: $log"
game_report_has "$empty" '「data」フォルダの作成に失敗…' || e2e_fail "no report line for the empty folder"
[ ! -e "$empty/data" ] || e2e_fail "the empty folder got a data folder"
echo "e2e: the Editor heard 1/1 and 0/1, and 1/1 and 0/0 for a failed start"
