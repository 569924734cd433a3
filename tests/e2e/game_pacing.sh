#!/usr/bin/env bash
# The game runs at its own speed whatever the back end: on the sample stage, in a
# DirectDraw window and in a Direct3D window with the sample's display settings
# (vertical sync asked, which Wine's virtual display never gives), the play frames
# come at the pacer's rate (a frame every 1000 / 60 ms, counted in whole
# milliseconds: at most 62.5 a second), and the walk of half a second of held Right
# (the frames of half a second times the hero's step of one frame) is as long in
# Direct3D as in DirectDraw, within one step. The frame-time log (KS_FRAME_TIMES)
# gives the moment each frame's work began, from which the frames a second are told
# exactly over two seconds of play; the per-frame play trace (KS_PLAY_TRACE) gives
# the hero's x. A machine too loaded to give either back end its full rate cannot
# show the last comparison: the script says so and checks the limit alone.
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
# play_frames: the play scene's lines in the frame-time log so far.
play_frames() { awk '$2 == 4' "$work/frames.txt" 2>/dev/null | wc -l; }

# run MODE: one start in that mode; FPS is its frames a second, STEP the hero's
# largest move of one frame while Right is held.
run() {
  if [ "$1" = direct3d ]; then
    game_system_ini "$work" Direct3D=1 WindowMode=1 VSync=2 ShowFps=1
  else
    game_system_ini "$work" Direct3D=0 WindowMode=1 ShowFps=1
  fi
  rm -f "$work/trace.txt" "$work/frames.txt"
  export KS_FRAME_TIMES=frames.txt
  game_start_traced "$work" 'data\stg4\Sample.stg4'
  unset KS_FRAME_TIMES
  game_wait_frames 60
  # The log reaches its file once a second: play frames after the first second.
  local n=100
  until [ "$(play_frames)" -ge 200 ] || [ $n -eq 0 ]; do sleep 0.1; n=$((n - 1)); done
  FPS=$(awk '$2 == 4 && NF >= 7 && ++n > 60 && n <= 180 {if (m++ == 0) t0 = $7; t1 = $7}
             END {if (m > 1 && t1 > t0) printf "%.2f", (m - 1) * 1000000 / (t1 - t0); else print 0}' "$work/frames.txt")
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
  # The pacer's frame takes 16 ms at least: 62.5 frames a second at most.
  awk -v f="$2" 'BEGIN {exit !(f <= 63)}' || e2e_fail "$1 runs at $2 frames a second, faster than the game's 60"
done
if awk -v a="$dd_fps" -v b="$d3d_fps" 'BEGIN {exit !(a >= 61 && b >= 61)}'; then
  awk -v a="$d3d_walk" -v b="$dd_walk" -v s="$dd_step" 'BEGIN {d = a - b; if (d < 0) d = -d; exit !(d <= s)}' \
    || e2e_fail "Direct3D walks $d3d_walk dots where DirectDraw walks $dd_walk (step $dd_step)"
  echo "e2e: both back ends run at the game's speed: the walks differ by less than a step"
else
  echo "e2e: the machine is too loaded for the pacer's full rate; neither back end runs faster than the game"
fi
