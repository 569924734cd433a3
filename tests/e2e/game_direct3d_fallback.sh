#!/usr/bin/env bash
# Direct3D=1 in System.ini on a system whose Direct3D cannot start (Wine's renderer
# without 3D): the Game goes on in DirectDraw without a message, reaches its title
# and ends with 0; the report log shows DirectDraw's display report.
# Arguments: GAME VOX ART SOURCE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"
game_system_ini "$work" Direct3D=1 WindowMode=1
mkdir -p "$KS_E2E_OUT"

WINE_D3D_CONFIG=renderer=no3d e2e_start "$work" Game.exe
e2e_wait_window Kestrova4 "" 60
sleep 2
e2e_screenshot "$KS_E2E_OUT/game_direct3d_fallback.png"
"$WINELOADER" "$KS_WINTOOL" wait "#32770" - 100 >/dev/null && e2e_fail "a box or dialog showed"
e2e_close Kestrova4 ""
e2e_wait_exit 30 || e2e_fail "the Game did not end with 0"

report=$(iconv -f CP932 -t UTF-8 "$work/Report_Game.txt" | tr -d '\r')
grep -q "^Mode : Window" <<<"$report" || e2e_fail "no display report"
# DirectDraw reports its video memory; Direct3D would report its device and textures.
grep -q "^VRAM Total" <<<"$report" || e2e_fail "the display report is not DirectDraw's"
! grep -q "^TextureMem" <<<"$report" || e2e_fail "Direct3D started after all"
! grep -q "DDInit失敗" <<<"$report" || e2e_fail "DDInit failed"
echo "e2e: Direct3D failed to start and DirectDraw took over"
