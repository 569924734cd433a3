#!/usr/bin/env bash
# The Game started with a stage file on its command line, without the version
# suffix, plays the newest numbered file of that name at once: the report log names
# the stage loaded and the play scene playing it. The stages are written by the
# data model's own writer (the stagefixture program).
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4 FIXTURE=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"
mkdir -p "$work/data/stg4"
cp "$FIXTURE" "$work/"
(cd "$work" && "$WINELOADER" stagefixture.exe 'data\stg4\Field.stg4_500' old >/dev/null 2>&1 \
  && "$WINELOADER" stagefixture.exe 'data\stg4\Field.stg4_501' new >/dev/null 2>&1) \
  || e2e_fail "the stage fixture could not be written"
[ -f "$work/data/stg4/Field.stg4_501" ] || e2e_fail "no stage file written"

e2e_start "$work" Game.exe 'data\stg4\Field.stg4'
e2e_wait_window Kestrova4 "" 60
report="$work/Report_Game.txt"
n=100
until grep -q "^Play scene: " "$report" 2>/dev/null || [ $n -eq 0 ]; do sleep 0.2; n=$((n - 1)); done
mkdir -p "$KS_E2E_OUT"
e2e_screenshot "$KS_E2E_OUT/game_stage_start.png"
e2e_close Kestrova4 ""
e2e_wait_exit 30 || e2e_fail "the Game did not end cleanly"

tr -d '\r' <"$report" >"$work/report.txt"
grep -qx 'Stage file data\\stg4\\Field.stg4_501 loaded for play' "$work/report.txt" \
  || e2e_fail "the report log does not name the newest stage file: $(tail -5 "$work/report.txt")"
grep -qx 'Play scene: data\\stg4\\Field.stg4_501' "$work/report.txt" \
  || e2e_fail "the play scene was not reached with the stage"
echo "e2e: the command line's stage was loaded and played"
