#!/usr/bin/env bash
# Direct3D=2 in System.ini shows the start-up dialog before the Game's window.
# "ゲーム中止" (1001) ends the Game with 0 and writes no Boot.dat. Ticking "次回から
# このダイアログを表示しない" (1004) and pressing "ゲーム開始" (1000) writes Boot.dat
# (Direct3D, no dialog) and the Game reaches its title; the next start asks nothing.
# Direct3D is made to fail (Wine's renderer without 3D) so that the Game reaches
# the title through DirectDraw: the Game's Direct3D frames do not come under Wine.
# Arguments: GAME VOX ART SOURCE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"
game_system_ini "$work" Direct3D=2 WindowMode=1
mkdir -p "$KS_E2E_OUT"
export WINE_D3D_CONFIG=renderer=no3d

# Cancelled: exit 0, no Boot.dat, no game window.
e2e_start "$work" Game.exe
e2e_wait_window "#32770" "" 60
e2e_screenshot "$KS_E2E_OUT/game_startup_dialog.png"
"$WINELOADER" "$KS_WINTOOL" wait Kestrova4 - 100 >/dev/null && e2e_fail "the game window shows before the choice"
e2e_click "#32770" "" 1001
e2e_wait_exit 30 || e2e_fail "the cancelled Game did not end with 0"
[ ! -e "$work/user_data/Boot.dat" ] || e2e_fail "cancelling wrote Boot.dat"

# Started with the box ticked: Boot.dat holds the data version 501, two fields
# (1 Direct3D, 1 no dialog) and no string.
e2e_start "$work" Game.exe
e2e_wait_window "#32770" "" 60
e2e_click "#32770" "" 1004
e2e_click "#32770" "" 1000
e2e_wait_window Kestrova4 "" 60
sleep 2
e2e_screenshot "$KS_E2E_OUT/game_startup_dialog_title.png"
boot=$(od -An -v -tx1 "$work/user_data/Boot.dat" | tr -s ' \n' ' ')
[ "$boot" = " f5 01 00 00 02 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 " ] || e2e_fail "Boot.dat holds$boot"
e2e_close Kestrova4 ""
e2e_wait_exit 30 || e2e_fail "the Game did not end with 0"

# The next start takes the stored choice without asking.
e2e_start "$work" Game.exe
e2e_wait_window Kestrova4 "" 60
"$WINELOADER" "$KS_WINTOOL" wait "#32770" - 100 >/dev/null && e2e_fail "the dialog showed again"
e2e_close Kestrova4 ""
e2e_wait_exit 30 || e2e_fail "the Game did not end with 0"
echo "e2e: the start-up dialog cancels, stores its choice and is not asked again"
