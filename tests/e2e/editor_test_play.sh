#!/usr/bin/env bash
# Test play with the real Game on the sample project: one F5 in the stage window
# starts the Game once on the open stage (screenshot), closing the Game returns to
# the Editor, whose undo works again (a clear undone changes what the next save
# writes).
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG GAME
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
source "$(dirname "$0")/game_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5 GAME=$6
work=$(mktemp -d)
game_pid=""
# The Game started by the Editor: its Wine process runs in this script's folder.
game_pids() {
  local p
  for p in $(pgrep -f '^Game\.exe' 2>/dev/null); do
    [ "$(readlink "/proc/$p/cwd" 2>/dev/null)" = "$work" ] && echo "$p"
  done
  true
}
# game_wait_end SECONDS: until that process has gone.
game_wait_end() {
  local n=$(( $1 * 10 ))
  while [ -n "$(game_pids)" ] && [ $n -gt 0 ]; do sleep 0.1; n=$((n - 1)); done
  [ -z "$(game_pids)" ]
}
# A Game left running is killed, so that no later start meets its mutex.
end_game() {
  local p
  for p in $(game_pids); do kill -9 "$p" 2>/dev/null; done
  true
}
# What stopped a start: the boxes on the screen.
start_failure() {
  local t
  for t in エラー 二重起動; do
    "$WINELOADER" "$KS_WINTOOL" wait "#32770" "$t" 300 >/dev/null 2>&1 && echo "box $t: $(editor_box_text "$t")"
  done
  e2e_fail "$1"
}
trap 'editor_close_leftovers; end_game; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
cp "$GAME" "$work/"
game_system_ini "$work" Direct3D=0 WindowMode=1
editor_remember "$work" 'data\stg4\Sample.stg4_501'
title='ケストロヴァ4  data\stg4\Sample.stg4_501'
stage="$work/data/stg4/Sample.stg4_501"

e2e_start "$work" Editor.exe
editor=$E2E_PID
e2e_wait_window "#32770" "$title" 60
sleep 2

# A Game of an earlier script still ending would refuse this one's start.
n=200
while xdotool search --class game.exe >/dev/null 2>&1 && [ $n -gt 0 ]; do sleep 0.1; n=$((n - 1)); done

# One real F5 press on the stage window.
win=$(xdotool search --onlyvisible --name 'Sample\.stg4_501' 2>/dev/null | head -1) || true
[ -n "$win" ] || e2e_fail "no X window of the stage window"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key F5
n=300
while [ ! -s "$work/Report_Game.txt" ] && [ $n -gt 0 ]; do sleep 0.1; n=$((n - 1)); done
[ -s "$work/Report_Game.txt" ] || start_failure "F5 did not start the Game"
sleep 8
e2e_screenshot "$KS_E2E_OUT/editor_test_play_game.png"
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "二重起動" 300 >/dev/null 2>&1 && start_failure "one F5 started the Game twice"
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "エラー" 300 >/dev/null 2>&1 && start_failure "the test play showed an error"

# The Game ended by Escape: the Editor takes its end.
# Under load a press may be lost: one more after a while.
for attempt in 1 2; do
  e2e_keys game.exe Escape
  game_wait_end 15 && break
done
game_wait_end 1 || e2e_fail "the Game did not end on Escape"
sleep 2
e2e_screenshot "$KS_E2E_OUT/editor_test_play_back.png"

# Undo works again: clear, save, undo, save: the two saves differ.
"$WINELOADER" "$KS_WINTOOL" post "#32770" "$title" 273 40057
e2e_wait_window "#32770" "データクリアの確認" 30
e2e_click "#32770" "データクリアの確認" 6
sleep 1
"$WINELOADER" "$KS_WINTOOL" post "#32770" "$title" 273 40077
sleep 3
cp "$stage" "$work/cleared"
"$WINELOADER" "$KS_WINTOOL" post "#32770" "$title" 273 40052
sleep 1
"$WINELOADER" "$KS_WINTOOL" post "#32770" "$title" 273 40077
sleep 3
cmp -s "$stage" "$work/cleared" && e2e_fail "undo after the test play did nothing"

E2E_PID=$editor
e2e_close Kestrova4 "ケストロヴァ4"
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"
echo "e2e: F5 started the Game once on the stage; after it the Editor's undo works"
