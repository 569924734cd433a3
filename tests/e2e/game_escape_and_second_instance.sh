#!/usr/bin/env bash
# Escape ends the Game with 0. A second Game started meanwhile shows "二重起動" and
# ends with 0 while the first runs on, its report log untouched.
# Arguments: GAME VOX ART SOURCE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"

e2e_start "$work" Game.exe
first=$E2E_PID
e2e_wait_window Kestrova4 "" 60
sleep 1
[ "$(game_report_first_line "$work")" = "App : ver 501" ] || e2e_fail "no report log"

e2e_start "$work" Game.exe
second=$E2E_PID
game_wait_box "二重起動" 60
mkdir -p "$KS_E2E_OUT"
e2e_screenshot "$KS_E2E_OUT/game_second_instance.png"
e2e_close "#32770" "二重起動"
E2E_PID=$second
e2e_wait_exit 30 || e2e_fail "the second Game did not end with 0"
kill -0 "$first" 2>/dev/null || e2e_fail "the first Game ended too"
"$WINELOADER" "$KS_WINTOOL" wait Kestrova4 - 1000 >/dev/null || e2e_fail "the first Game's window is gone"
[ "$(game_report_first_line "$work")" = "App : ver 501" ] || e2e_fail "the second start emptied the report log"
grep -q "^Mode" "$work/Report_Game.txt" || e2e_fail "the first Game's report lost its display lines"

E2E_PID=$first
e2e_keys game.exe Escape
e2e_wait_exit 30 || e2e_fail "Escape did not end the Game with 0"
echo "e2e: Escape ended the Game with 0; the second instance was refused"
