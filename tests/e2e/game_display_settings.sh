#!/usr/bin/env bash
# System.ini problems at start-up: a missing file is reported ("System.ini の読み込みに
# 失敗しました！" in a box and the report log) and the defaults follow (the start-up
# dialog, which is then cancelled); a colour depth that does not match the desktop in
# a window shows the window-mode message and the Game ends with 0.
# Arguments: GAME VOX ART SOURCE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"
mkdir -p "$KS_E2E_OUT"

rm "$work/System.ini"
e2e_start "$work" Game.exe
game_wait_box "エラー" 60
e2e_close "#32770" "エラー"
e2e_wait_window "#32770" "" 30
e2e_click "#32770" "" 1001
e2e_wait_exit 30 || e2e_fail "the Game did not end with 0"
iconv -f CP932 -t UTF-8 "$work/Report_Game.txt" | grep -q "^System.ini の読み込みに失敗しました！" \
  || e2e_fail "no report line of the missing System.ini"

# The desktop's depth (32 here) is not the 16 asked for.
game_system_ini "$work" Direct3D=0 WindowMode=1 Bpp=16
e2e_start "$work" Game.exe
game_wait_box "エラー" 60
e2e_screenshot "$KS_E2E_OUT/game_display_mode_message.png"
e2e_close "#32770" "エラー"
e2e_wait_exit 30 || e2e_fail "the Game did not end with 0 after the message"
"$WINELOADER" "$KS_WINTOOL" wait Kestrova4 - 100 >/dev/null && e2e_fail "the game window is still there"
echo "e2e: a missing System.ini is reported and a bad display mode ends the Game"
