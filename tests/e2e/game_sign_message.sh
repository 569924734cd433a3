#!/usr/bin/env bash
# The sample's sign: the hero starts beside it; Up reads it. Its message window
# opens and holds the game (no frame of play is traced while it is open) until
# the decide key (Z) closes it; play then goes on. Screenshots are kept before,
# with the window open and after. With "direct3d" as the fifth argument the same
# runs in a Direct3D window.
# Arguments: GAME VOX ART SOURCE [direct3d]
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4 MODE=${5:-directdraw}
work=$(mktemp -d)
trap 'xdotool keyup Up z 2>/dev/null || true; rm -rf "$work"' EXIT
game_project "$work"
[ "$MODE" = direct3d ] && game_system_ini "$work" Direct3D=1 WindowMode=1
shot() { e2e_screenshot "$KS_E2E_OUT/game_sign_message_${MODE}_$1.png"; }

game_start_traced "$work" 'data\stg4\Sample.stg4'
# held: play traced no frame for a second and a half.
held() {
  local a b
  a=$(game_playing); sleep 1.5; b=$(game_playing)
  [ "$a" -eq "$b" ]
}
game_wait_frames 60
mkdir -p "$KS_E2E_OUT"
shot start

e2e_keys game.exe  # the Game's window takes the focus
# Up until the game holds (the message is open), at most 10 tries.
opened=0
for _ in 1 2 3 4 5 6 7 8 9 10; do
  xdotool keydown Up; sleep 0.2; xdotool keyup Up
  if held; then opened=1; break; fi
done
[ $opened -eq 1 ] || e2e_fail "Up by the sign did not hold the game: $(tail -2 "$trace")"
# The window opens with a zoom of ten frames: give a slow machine time for them.
sleep 3
shot message
held || e2e_fail "the game went on while the message was open"

# Z closes it and play goes on.
closed=0
for _ in 1 2 3 4 5; do
  xdotool keydown z; sleep 0.2; xdotool keyup z
  before=$(game_playing); sleep 1
  if [ "$(game_playing)" -gt "$before" ]; then closed=1; break; fi
done
[ $closed -eq 1 ] || e2e_fail "Z did not close the message"
game_wait_frames 30
shot closed
e2e_keys game.exe Escape
e2e_wait_exit 30 || e2e_fail "Escape did not end the Game with 0"
echo "e2e: ($MODE) Up by the sign opened its message and held the game; Z closed it and play went on"
