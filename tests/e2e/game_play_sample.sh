#!/usr/bin/env bash
# The Game started with the sample stage plays it: the per-frame trace (switched on
# by KS_PLAY_TRACE) shows at least 120 frames in the playing state with the hero at
# its cell, and Escape then ends the Game with 0.
# Arguments: GAME VOX ART SOURCE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"
[ -f "$work/data/stg4/Sample.stg4_501" ] || e2e_fail "the sample has no stage Sample.stg4_501"

game_start_traced "$work" 'data\stg4\Sample.stg4'
n=300
until [ "$(game_playing)" -ge 120 ] || [ $n -eq 0 ]; do sleep 0.1; n=$((n - 1)); done
mkdir -p "$KS_E2E_OUT"
e2e_screenshot "$KS_E2E_OUT/game_play_sample.png"
playing=$(game_playing)
[ "$playing" -ge 120 ] || e2e_fail "only $playing frames in the playing state: $(tail -3 "$trace")"
# The hero stands in cell (2, 11), map dots ((2 + 10) x 32, (11 + 10) x 32): its
# collision box lies inside that cell, stays put across and rests within a dot of one height.
bad=$(awk '$2 == 2 && ($3 < 384 || $3 >= 416 || $4 < 672 || $4 >= 704) {print; exit}
           $2 == 2 { if (x == "") { x = $3; y = $4 } else if ($3 != x || $4 - y > 1 || y - $4 > 1) {print; exit} }' "$trace")
[ -z "$bad" ] || e2e_fail "the hero does not stand in its cell: $bad (first $(awk '$2 == 2 {print; exit}' "$trace"))"
e2e_keys game.exe Escape
e2e_wait_exit 30 || e2e_fail "Escape did not end the Game with 0"
echo "e2e: the sample stage played $playing frames with the hero at its cell; Escape ended the Game with 0"
