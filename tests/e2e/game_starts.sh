#!/usr/bin/env bash
# The Game starts on a project, writes its report log beginning with the version line, opens
# its 640x480 window and ends when the window is closed.
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"

e2e_start "$work" Game.exe
e2e_wait_window Kestrova4 "" 60
mkdir -p "$KS_E2E_OUT"
e2e_screenshot "$KS_E2E_OUT/game_starts.png"
e2e_close Kestrova4 ""
e2e_wait_exit 30 || e2e_fail "the Game did not end cleanly"

first=$(head -1 "$work/Report_Game.txt" | tr -d '\r')
grep -q "^OS" "$work/Report_Game.txt" || e2e_fail "no system report in the report log"
[ "$first" = "App : ver 501" ] || e2e_fail "report log begins with '$first'"
echo "e2e: Game started, logged and closed"
