#!/usr/bin/env bash
# The title menu end to end: the title is shown (a screenshot to look at); Up from
# the first item reaches the last, "しゅうりょう", and the decide key ends the Game
# with 0; the free-play item opens the stage file dialog, whose cancel returns to
# the menu, and whose stage (the sample's) reaches the play scene.
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"
game_system_ini "$work" Direct3D=0 WindowMode=1 ShowFps=0
mkdir -p "$KS_E2E_OUT"

# hold KEY...: each key held for a few frames (fewer than the key repeat's delay)
# and released, as a player presses it (the Game samples the keys once a frame).
hold() {
  local k
  for k in "$@"; do
    xdotool keydown "$k"; sleep 0.07; xdotool keyup "$k"; sleep 0.25
  done
}

# The stage file dialog of free play, made active.
activate_dialog() {
  "$WINELOADER" "$KS_WINTOOL" wait "#32770" "ステージファイルの選択" 30000 >/dev/null || {
    e2e_screenshot "$KS_E2E_OUT/game_title_no_dialog.png"
    e2e_fail "the free-play item opened no stage file dialog"
  }
  e2e_activate --name "ステージファイルの選択"
  sleep 0.5
}

start_title() {
  e2e_start "$work" Game.exe
  e2e_wait_window Kestrova4 "" 60
  # The Game's window made active, so that its game thread runs and reads the keys.
  e2e_activate --class game.exe
  sleep 6  # the Game's first frames under Wine and the fade-in
}

# 1. The title, then Up and the decide key on the exit item.
echo "e2e: title and exit item"
start_title
e2e_screenshot "$KS_E2E_OUT/game_title.png"
hold Up z
rc=0
e2e_wait_exit 30 || rc=$?
[ "$rc" -eq 0 ] || e2e_fail "the exit item ended the Game with $rc"

# 2. Free play cancelled: the dialog goes, the title with its menu stays (a
# screenshot to look at: the cursor on the free item) and the Game ends cleanly.
echo "e2e: free play cancelled"
start_title
hold Down Down Down z
activate_dialog
xdotool key Escape
sleep 2
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "ステージファイルの選択" 500 >/dev/null 2>&1 \
  && e2e_fail "the stage file dialog is still open after its cancel"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the Game ended with the cancelled dialog"
e2e_screenshot "$KS_E2E_OUT/game_title_cancelled.png"
e2e_close Kestrova4 ""
e2e_wait_exit 30 || e2e_fail "the Game did not end cleanly after the cancelled dialog"

# 3. Free play with the sample stage chosen in the dialog: the play scene plays it.
echo "e2e: free play of the sample stage"
start_title
hold Down Down Down z
activate_dialog
# The dialog opens in data\stg4: the file name box of the system's open dialog
# (control 1148) gets the sample stage, then OK is posted (a click would wait for
# the Game's answer).
"$WINELOADER" "$KS_WINTOOL" settext "#32770" "ステージファイルの選択" 1148 Sample.stg4_501 \
  || e2e_fail "the stage file dialog has no file name box"
"$WINELOADER" "$KS_WINTOOL" post "#32770" "ステージファイルの選択" 0x111 1 || e2e_fail "the stage file dialog is gone"
n=150
until tr -d '\r' <"$work/Report_Game.txt" | grep -q '^Play scene: .*Sample\.stg4_501$' || [ $n -eq 0 ]; do
  sleep 0.2; n=$((n - 1))
done
[ $n -gt 0 ] || e2e_fail "the stage chosen in the dialog did not reach the play scene: $(tail -3 "$work/Report_Game.txt")"
sleep 2
e2e_screenshot "$KS_E2E_OUT/game_title_free_play.png"
e2e_close Kestrova4 ""
e2e_wait_exit 30 || e2e_fail "the Game did not end cleanly after free play"

echo "e2e: the title showed, its exit item ended the Game, free play cancelled kept the title, the chosen stage played"
