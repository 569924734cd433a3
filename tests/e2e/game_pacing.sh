#!/usr/bin/env bash
# The game runs at its own speed whatever the back end: on the sample stage, in a
# DirectDraw window and in a Direct3D window with the sample's display settings
# (vertical sync asked, which Wine's virtual display never gives), the play frames
# come at most 60 a second (the pacer's 1000 / 60 ms), and the walk of half a second
# of held Right (the frames of half a second times the hero's step of one frame) is
# as long in Direct3D as in DirectDraw, within a frame's step. The per-frame play
# trace (KS_PLAY_TRACE) gives the frames and the hero's x; the frames are counted
# over two seconds of the wall clock. A machine too loaded to give either back end
# its 60 frames cannot show the last comparison: the script says so and checks the
# limit alone.
# Arguments: GAME VOX ART SOURCE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4
work=$(mktemp -d)
trap 'xdotool keyup Right 2>/dev/null || true; rm -rf "$work"' EXIT
game_project "$work"
mkdir -p "$KS_E2E_OUT"

hero_x() { awk '$2 == 2 {x = $3} END {print x}' "$trace"; }
now_ms() { date +%s%3N; }

# run MODE: one start in that mode; FPS is its frames a second, STEP the hero's
# largest move of one frame while Right is held.
run() {
  if [ "$1" = direct3d ]; then
    game_system_ini "$work" Direct3D=1 WindowMode=1 VSync=2 ShowFps=1
  else
    game_system_ini "$work" Direct3D=0 WindowMode=1 ShowFps=1
  fi
  rm -f "$work/trace.txt"
  game_start_traced "$work" 'data\stg4\Sample.stg4'
  game_wait_frames 60
  local n0 t0 n1 t1
  n0=$(game_playing); t0=$(now_ms)
  sleep 2
  n1=$(game_playing); t1=$(now_ms)
  FPS=$(((n1 - n0) * 1000 / (t1 - t0)))
  e2e_keys game.exe  # the Game's window takes the focus
  local x0 s0 n=200
  x0=$(hero_x); s0=$(game_playing)
  # Right until the hero has walked two cells (far from the gap ahead).
  xdotool keydown Right
  until awk -v x="$(hero_x)" -v b="$x0" 'BEGIN {exit !(x >= b + 64)}' || [ $n -eq 0 ]; do
    sleep 0.05; n=$((n - 1))
  done
  xdotool keyup Right
  [ $n -gt 0 ] || e2e_fail "$1: the hero did not walk: $(tail -2 "$trace")"
  e2e_screenshot "$KS_E2E_OUT/game_pacing_$1.png"
  STEP=$(awk -v s="$s0" '$2 == 2 && ++n > s {if (px != "" && $3 - px > m) m = $3 - px; px = $3} END {print m + 0}' "$trace")
  e2e_keys game.exe Escape
  e2e_wait_exit 30 || e2e_fail "Escape did not end the Game ($1)"
}

run directdraw
dd_fps=$FPS dd_step=$STEP
run direct3d
d3d_fps=$FPS d3d_step=$STEP
dd_walk=$(awk -v f="$dd_fps" -v s="$dd_step" 'BEGIN {print f * 0.5 * s}')
d3d_walk=$(awk -v f="$d3d_fps" -v s="$d3d_step" 'BEGIN {print f * 0.5 * s}')
echo "e2e: DirectDraw $dd_fps frames/s, step $dd_step dots: half a second of Right walks $dd_walk dots"
echo "e2e: Direct3D   $d3d_fps frames/s, step $d3d_step dots: half a second of Right walks $d3d_walk dots"

[ "$dd_step" = "$d3d_step" ] || e2e_fail "the hero's step differs: $dd_step and $d3d_step dots"
for pair in "DirectDraw $dd_fps" "Direct3D $d3d_fps"; do
  set -- $pair
  # The pacer allows 62.5 frames a second at most.
  [ "$2" -le 63 ] || e2e_fail "$1 runs at $2 frames a second, faster than the game's 60"
done
if [ "$dd_fps" -ge 55 ] && [ "$d3d_fps" -ge 55 ]; then
  # A frame rate measured over a few seconds of a shared machine wanders by a few
  # frames; a back end that is not paced runs several times too fast.
  awk -v a="$d3d_walk" -v b="$dd_walk" 'BEGIN {d = a - b; if (d < 0) d = -d; exit !(d <= b * 0.15)}' \
    || e2e_fail "Direct3D walks $d3d_walk dots where DirectDraw walks $dd_walk (step $dd_step)"
  echo "e2e: both back ends run at the game's speed"
else
  echo "e2e: the machine is too loaded for 60 frames a second; neither back end runs faster than the game"
fi
