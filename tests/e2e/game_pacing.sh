#!/usr/bin/env bash
# The game runs at its own speed whatever the back end: on the sample stage, in a
# DirectDraw window and in a Direct3D window with the sample's display settings
# (vertical sync asked, which Wine's virtual display never gives), the play frames
# come at 60 a second (the pacer's 1000 / 60 ms, never faster), and Right held for
# half a second walks the hero as far in Direct3D as in DirectDraw, within a frame's
# step. The per-frame play trace (KS_PLAY_TRACE) gives the frames and the hero's x.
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

# run MODE: one start in that mode; FPS, DIST and STEP are its frames a second, the
# hero's walk in dots and the largest step of one frame.
run() {
  if [ "$1" = direct3d ]; then
    game_system_ini "$work" Direct3D=1 WindowMode=1 VSync=2 ShowFps=1
  else
    game_system_ini "$work" Direct3D=0 WindowMode=1 ShowFps=1
  fi
  rm -f "$work/trace.txt"
  game_start_traced "$work" 'data\stg4\Sample.stg4'
  game_wait_frames 60
  # Frames a second over two seconds of standing play.
  local n0 t0 n1 t1
  n0=$(game_playing); t0=$(now_ms)
  sleep 2
  n1=$(game_playing); t1=$(now_ms)
  local fps=$(((n1 - n0) * 1000 / (t1 - t0)))
  e2e_keys game.exe  # the Game's window takes the focus
  local x0 s0
  x0=$(hero_x); s0=$(game_playing)
  xdotool keydown Right
  sleep 0.5
  xdotool keyup Right
  game_wait_frames 30
  e2e_screenshot "$KS_E2E_OUT/game_pacing_$1.png"
  local x1 step
  x1=$(hero_x)
  # The largest move of one frame while walking: the step the comparison allows.
  step=$(awk -v s="$s0" '$2 == 2 && ++n > s {if (px != "" && $3 - px > m) m = $3 - px; px = $3} END {print m + 0}' "$trace")
  e2e_keys game.exe Escape
  e2e_wait_exit 30 || e2e_fail "Escape did not end the Game ($1)"
  FPS=$fps
  DIST=$(awk -v a="$x1" -v b="$x0" 'BEGIN {print a - b}')
  STEP=$step
}

run directdraw
dd_fps=$FPS dd_dist=$DIST dd_step=$STEP
run direct3d
d3d_fps=$FPS d3d_dist=$DIST d3d_step=$STEP
echo "e2e: DirectDraw $dd_fps frames/s, Right held 0.5 s walks $dd_dist dots (step $dd_step)"
echo "e2e: Direct3D   $d3d_fps frames/s, Right held 0.5 s walks $d3d_dist dots (step $d3d_step)"

for pair in "DirectDraw $dd_fps" "Direct3D $d3d_fps"; do
  set -- $pair
  # The pacer allows 62.5 frames a second at most; a loaded machine may give fewer.
  [ "$2" -le 63 ] || e2e_fail "$1 runs at $2 frames a second, faster than the game's 60"
  [ "$2" -ge 45 ] || e2e_fail "$1 runs at only $2 frames a second"
done
awk -v a="$dd_dist" 'BEGIN {exit !(a > 0)}' || e2e_fail "the hero did not walk in DirectDraw"
step=$(awk -v a="$dd_step" -v b="$d3d_step" 'BEGIN {print (a > b ? a : b)}')
# Half a second of held key is 30 frames, give or take the frame the key falls in
# on each side: the walks may differ by that step, and the machine's load by one more.
awk -v a="$d3d_dist" -v b="$dd_dist" -v s="$step" 'BEGIN {d = a - b; if (d < 0) d = -d; exit !(d <= 2 * s)}' \
  || e2e_fail "Direct3D walks $d3d_dist dots where DirectDraw walks $dd_dist (step $step)"
echo "e2e: both back ends run at the game's speed"
