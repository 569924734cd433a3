#!/usr/bin/env bash
# Measures the Game's processing time per frame (the figure the frame-rate text
# shows with ShowFps=1: the time from the start of a frame's work to the end of the
# scene's frame, shown as the mean of 16 frames) on the sample project in a
# DirectDraw window, driving the real Game.exe under Wine by its keys:
#   play     the sample stage from its start, before anything happens
#   sign     after Up at the sign and Z to close its message, 20 s of standing still
#   retry    after the pause menu's "リトライ" (Space, Down, Z)
#   slots    the title's save-slot list ("CONTINUE", Down and Z on the title)
# For each it prints the frames measured, the median and the 95th percentile of the
# per-frame milliseconds, the mean in microseconds, the largest figure the frame-rate
# text would show and the texts rendered through GDI per frame, then the machine's
# load. KS_KEEP_TEXTS=0 in the environment has the Game render every text anew each
# time it is drawn, for a comparison; KS_BENCH_DIRECT3D=1 measures a Direct3D window
# instead.
#   bench/game_frame_times.sh [SECONDS]     (seconds measured per part, default 10)
# Needs a build; starts and stops its own display, sound server and wineserver.
set -euo pipefail
seconds=${1:-10}
cd "$(dirname "$0")/.."
source bench/bench_env.sh

work=$dir/run/bench-game
rm -rf "$work"
sample/make-sample.sh "$work" "$dir/art" >/dev/null
cp "$dir/game/shell/Game.exe" "$dir/vox/Vox.dll" "$work/"
printf '%s\r\n' "Direct3D=${KS_BENCH_DIRECT3D:-0}" WindowMode=1 ShowFps=1 Exit >"$work/System.ini"
frames=$work/frames.txt
trace=$work/trace.txt

# tap KEY...: each key held for a few frames (a press and release between two
# frames' input polls would be missed).
tap() {
  e2e_activate --class game.exe
  local k
  for k in "$@"; do xdotool keydown "$k"; sleep 0.15; xdotool keyup "$k"; sleep 0.1; done
}
lines() { [ -f "$frames" ] && wc -l <"$frames" || echo 0; }
playing() { awk '$2 == 2' "$trace" 2>/dev/null | wc -l; }
# measure NAME SCENE STATE: the frames of that scene and state logged in the next
# SECONDS seconds (the log reaches the file once a second: a second is added at
# each end).
measure() {
  local name=$1 scene=$2 state=$3 from to
  sleep 1
  from=$(lines)
  sleep "$seconds"
  sleep 1
  to=$(lines)
  python3 - "$frames" "$from" "$to" "$scene" "$state" "$name" <<'PY'
import sys
path, a, b, scene, state, name = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5], sys.argv[6]
rows = [l.split() for l in open(path).read().splitlines()[a:b]]
rows = [r for r in rows if len(r) >= 6 and r[1] == scene and r[2] == state]
if not rows:
    print("%-6s no frames" % name)
    sys.exit(0)
ms = [int(r[3]) for r in rows]
us = [int(r[4]) for r in rows]
renders = sum(int(r[5]) for r in rows)
v = sorted(ms)
# The frame-rate text shows the mean of the last 16 frames (rounded down).
shown = max([sum(ms[i - 16:i]) // 16 for i in range(16, len(ms) + 1)] or [0])
print("%-6s frames %4d  median %2d ms  p95 %3d ms  mean %6.0f us  shown at most %3d ms %-13s texts rendered %.2f a frame"
      % (name, len(ms), v[(len(v) - 1) // 2], v[min(len(v) - 1, int(len(v) * 0.95))], sum(us) / len(us), shown,
         "(goal met)" if shown <= 2 else "(goal: 2 ms)", renders / len(ms)))
PY
}

# The stage from the command line: play, the sign, a retry.
export KS_FRAME_TIMES=frames.txt KS_PLAY_TRACE=trace.txt
e2e_start "$work" Game.exe 'data\stg4\Sample.stg4'
unset KS_FRAME_TIMES KS_PLAY_TRACE
e2e_wait_window Kestrova4 "" 60
n=300; until [ "$(playing)" -ge 60 ] || [ $n -eq 0 ]; do sleep 0.1; n=$((n - 1)); done
measure play 4 2
e2e_activate --class game.exe
opened=0
for _ in 1 2 3 4 5 6 7 8 9 10; do
  xdotool keydown Up; sleep 0.2; xdotool keyup Up
  a=$(playing); sleep 1.5
  if [ "$(playing)" -eq "$a" ]; then opened=1; break; fi
done
[ $opened -eq 1 ] || e2e_fail "Up by the sign opened no message"
sleep 2
e2e_screenshot "$dir/run/bench_game_message.png"
for _ in 1 2 3 4 5; do
  xdotool keydown z; sleep 0.2; xdotool keyup z
  a=$(playing); sleep 1
  [ "$(playing)" -gt "$a" ] && break
done
e2e_screenshot "$dir/run/bench_game_after_sign.png"
measure sign 4 2
sleep $(( 20 > 2 * seconds ? 20 - 2 * seconds : 0 ))
measure idle 4 2
tap space
sleep 1
tap Down
sleep 0.5
tap z
n=100; a=$(playing); until [ "$(playing)" -gt $((a + 60)) ] || [ $n -eq 0 ]; do sleep 0.1; n=$((n - 1)); done
e2e_screenshot "$dir/run/bench_game_after_retry.png"
measure retry 4 2
tap Escape
e2e_wait_exit 30 || true

# The title's save-slot list.
rm -f "$frames"
export KS_FRAME_TIMES=frames.txt
e2e_start "$work" Game.exe
unset KS_FRAME_TIMES
e2e_wait_window Kestrova4 "" 60
sleep 4
tap Down
sleep 0.5
tap z
sleep 1
e2e_screenshot "$dir/run/bench_game_slots.png"
measure slots 0 2
tap Escape
e2e_wait_exit 30 || true
echo "load: $(uptime | sed 's/.*load average: //')"
echo "screenshots: $dir/run/bench_game_message.png, bench_game_after_sign.png, bench_game_after_retry.png, bench_game_slots.png"
