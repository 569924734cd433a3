#!/usr/bin/env bash
# The sample stage played with real keys: Right held walks the hero right, the jump
# key (button 1, Z by default) lifts it off the ground and it lands again. The
# per-frame trace (KS_PLAY_TRACE) shows both; screenshots are kept at the start,
# while walking, in the air and after landing. With "direct3d" as the fifth
# argument the same runs in a Direct3D window.
# Arguments: GAME VOX ART SOURCE [direct3d]
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4 MODE=${5:-directdraw}
work=$(mktemp -d)
trap 'xdotool keyup Right z 2>/dev/null || true; rm -rf "$work"' EXIT
game_project "$work"
[ "$MODE" = direct3d ] && game_system_ini "$work" Direct3D=1 WindowMode=1
shot() { e2e_screenshot "$KS_E2E_OUT/game_sample_play_${MODE}_$1.png"; }

game_start_traced "$work" 'data\stg4\Sample.stg4'
game_wait_frames 60
mkdir -p "$KS_E2E_OUT"
shot start
read -r x0 y0 < <(awk '$2 == 2 {x = $3; y = $4} END {print x, y}' "$trace")
start=$(game_playing)

# last_is TEST: the last traced frame of play passes the awk test on its x and y.
last_is() { awk '$2 == 2 {x = $3; y = $4} END {exit !('"$1"')}' "$trace" 2>/dev/null; }
# wait_for TEST WHAT: until the last frame passes the test (at most 20 s).
wait_for() {
  local n=200
  until last_is "$1" || [ $n -eq 0 ]; do sleep 0.05; n=$((n - 1)); done
  last_is "$1" || e2e_fail "the hero never $2: $(tail -2 "$trace")"
}

e2e_keys game.exe  # the Game's window takes the focus
# Right until the hero is eight cells on, short of the gap at column 16 (x 832).
xdotool keydown Right
wait_for "x >= $x0 + 256" "walked eight cells"
xdotool keyup Right
shot walking
game_wait_frames 10
xdotool keydown z
wait_for "y < $y0 - 32" "rose a cell"
shot jumping
xdotool keyup z
wait_for "y >= $y0 - 1" "came down"
game_wait_frames 30
shot landed
e2e_keys game.exe Escape
e2e_wait_exit 30 || e2e_fail "Escape did not end the Game with 0"

# After the start: the hero walked eight cells right, rose more than one
# cell above where it stood and came back to that height.
read -r xmax ymin xend yend < <(awk -v s="$start" '$2 == 2 && ++n > s {
    if (xmax == "" || $3 > xmax) xmax = $3; if (ymin == "" || $4 < ymin) ymin = $4; x = $3; y = $4 }
    END {print xmax, ymin, x, y}' "$trace")
echo "e2e: hero from ($x0, $y0): right to $xmax, up to $ymin, ended at ($xend, $yend)"
# The furthest point, not the last: a walker of the sample may meet the hero (the
# seed comes from the clock) and a defeat starts the stage again at the start.
awk -v a="$xmax" -v b="$x0" 'BEGIN {exit !(a >= b + 256)}' || e2e_fail "the hero did not walk right: $x0 to $xmax"
awk -v a="$ymin" -v b="$y0" 'BEGIN {exit !(a < b - 32)}' || e2e_fail "the hero did not jump: lowest y $ymin from $y0"
awk -v a="$yend" -v b="$y0" 'BEGIN {d = a - b; exit !(d <= 1 && d >= -1)}' \
  || e2e_fail "the hero did not land where it stood: y $yend, not $y0"
echo "e2e: ($MODE) the hero walked right, jumped and landed on the ground again"
