#!/usr/bin/env bash
# The sample stage's shots played with real keys. The enemy before the gap fires
# at intervals: the stretch of sky its shots cross changes between screenshots.
# Right walks the hero onto the shot item; X then fires the hero's shot, which
# crosses the sky between the item and the enemy; a few more presses defeat the
# enemy, whose cell is then empty sky and whose shots stop. The stage does not
# scroll while the hero stays left of the screen's middle, so a stage cell is at
# the same place in the client area throughout. Screenshots are kept of the
# enemy's shot, the hero's shot and the stage after the enemy's defeat.
# Arguments: GAME VOX ART SOURCE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4
work=$(mktemp -d)
# A step that fails outside e2e_fail ends the Game too.
trap 'xdotool keyup Right x 2>/dev/null || true; [ -z "$E2E_PID" ] || kill -9 "$E2E_PID" 2>/dev/null || true
      rm -rf "$work"' EXIT
game_project "$work"
out="$KS_E2E_OUT/game_sample_shots"
mkdir -p "$out"

game_start_traced "$work" 'data\stg4\Sample.stg4'
game_wait_frames 60
read -r cx cy < <("$WINELOADER" "$KS_WINTOOL" client Kestrova4 - | tr -d '\r' || true)
[ -n "${cx:-}" ] || e2e_fail "no client area of the Game's window"
read -r x0 y0 < <(awk '$2 == 2 {x = $3; y = $4} END {print x, y}' "$trace")

# shoot NAME: a screenshot of the display. crop NAME C0 C1 ROW: the client area's
# dots of stage columns C0 up to (not including) C1 in stage row ROW, as NAME_cells.
shoot() { e2e_screenshot "$out/$1.png"; }
crop() {
  convert "$out/$1.png" -crop $(( ($3 - $2) * 32 ))x32+$(( cx + $2 * 32 ))+$(( cy + $4 * 32 )) +repage \
    "$out/$1_cells.png"
}
# differs A B: the pixels of A's and B's cells that differ (beyond a small fuzz).
differs() {
  local d
  d=$(compare -metric AE -fuzz 8% "$out/$1_cells.png" "$out/$2_cells.png" null: 2>&1 || true)
  echo "${d%% *}" | awk '{printf "%d", $1}'
}
# watch PREFIX C0 C1 FRAMES: screenshots with the cells cropped until FRAMES more
# frames of play have passed and at least 20 were taken (at most 60: the Game's
# frame rate varies under Wine); prints the number of the one most unlike the
# first and how many pixels differ.
watch() {
  local best=0 most=0 i=0 d end=$(( $(game_playing) + $4 ))
  while { [ "$(game_playing)" -lt "$end" ] || [ $i -lt 20 ]; } && [ $i -lt 60 ]; do
    shoot "$1$i"
    crop "$1$i" "$2" "$3" 11
    if [ "$i" -gt 0 ]; then
      d=$(differs "$1$i" "${1}0")
      if [ "$d" -gt "$most" ]; then most=$d best=$i; fi
    fi
    i=$((i + 1))
    sleep 0.1
  done
  echo "$best $most"
}

# The enemy stands at column 15 of row 11; its shots fly left through columns 12
# to 14 and vanish before column 12: a shot every 96 frames, in flight for about
# 25 of them.
read -r best most < <(watch enemy 12 15 150)
[ "$most" -gt 20 ] || e2e_fail "no enemy shot crossed columns 12 to 14 ($most pixels changed)"
cp "$out/enemy$best.png" "$KS_E2E_OUT/game_sample_shots_enemy.png"
echo "e2e: an enemy shot changed $most pixels of columns 12 to 14"

# Right onto the item at column 7 (the hero starts at column 2).
last_is() { awk '$2 == 2 {x = $3; y = $4} END {exit !('"$1"')}' "$trace" 2>/dev/null; }
wait_for() {
  local n=200
  until last_is "$1" || [ $n -eq 0 ]; do sleep 0.05; n=$((n - 1)); done
  last_is "$1" || e2e_fail "the hero never $2: $(tail -2 "$trace")"
}
e2e_keys game.exe
xdotool keydown Right
wait_for "x >= $x0 + 160" "reached the item"
xdotool keyup Right
game_wait_frames 20
read -r xh yh < <(awk '$2 == 2 {x = $3; y = $4} END {print x, y}' "$trace")
awk -v a="$xh" -v b="$x0" 'BEGIN {exit !(a < b + 256)}' || e2e_fail "the hero walked on past the item to $xh"

# X fires the hero's shot right through columns 9 to 11 (no enemy shot gets there).
shoot before
crop before 9 12 11
fired=0
for _ in 1 2 3 4 5; do
  xdotool keydown x; sleep 0.1; xdotool keyup x
  for i in 0 1 2; do
    shoot hero$i
    crop hero$i 9 12 11
    d=$(differs hero$i before)
    if [ "$d" -gt 20 ]; then fired=$d; cp "$out/hero$i.png" "$KS_E2E_OUT/game_sample_shots_hero.png"; break 2; fi
  done
  game_wait_frames 30
done
[ "$fired" -gt 0 ] || e2e_fail "X after the item fired no shot across columns 9 to 11"
echo "e2e: the hero's shot changed $fired pixels of columns 9 to 11"

# More shots until the enemy is down: its cell becomes sky like the cell above it.
enemy_gone() {
  shoot after
  crop after 15 16 11
  convert "$out/after.png" -crop 32x32+$(( cx + 15 * 32 ))+$(( cy + 10 * 32 )) +repage "$out/sky_cells.png"
  [ "$(differs after sky)" -le 20 ]
}
gone=0
for _ in $(seq 1 12); do
  xdotool keydown x; sleep 0.1; xdotool keyup x
  game_wait_frames 50  # the shot's flight
  if enemy_gone; then gone=1; break; fi
done
[ $gone -eq 1 ] || e2e_fail "the enemy at column 15 was not defeated by the hero's shots"
cp "$out/after.png" "$KS_E2E_OUT/game_sample_shots_after.png"
# And it fires no more.
read -r best most < <(watch quiet 12 15 150)
[ "$most" -le 20 ] || e2e_fail "shots still cross columns 12 to 14 after the enemy's defeat ($most pixels)"
awk '$2 == 2 {n++} END {exit !(n > 0)}' "$trace" || e2e_fail "no frame of play traced"
last_is "1" || e2e_fail "play did not go on"
e2e_keys game.exe Escape
# A loaded machine takes its time over the Game's shut-down.
e2e_wait_exit 60 || e2e_fail "Escape did not end the Game with 0"
echo "e2e: $(game_playing) frames of play"
echo "e2e: the enemy fired, the hero took the shot item, fired with X and defeated the enemy"
