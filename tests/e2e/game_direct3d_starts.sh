#!/usr/bin/env bash
# Direct3D starts as DirectDraw does: the sample in a Direct3D window, started ten
# times, shows a drawn title each time (the window's client area is the title
# picture, at most 30% of its pixels covered or changed, not an empty or black
# window). The times of the starts, Direct3D's beside DirectDraw's (three starts
# made between them), are printed for the record but decide nothing: on a shared
# machine they follow its load, so the start-up goal is measured by
# bench/startup_bench.sh on a quiet one. The time of a start runs from the moment
# this script starts the process to the title's "shown in full" line of the
# start-up profile (the debug log's clock).
# Arguments: GAME VOX ART SOURCE [STARTS]
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4 STARTS=${5:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"
mkdir -p "$KS_E2E_OUT"

# start MODE N: one start; RESULT is the milliseconds to the title in full.
start() {
  rm -f "$work/EC_Game.txt"
  local t0 full n=600
  t0=$(date +%s%3N)
  e2e_start "$work" Game.exe
  full=
  until [ -n "$full" ] || [ $n -eq 0 ]; do
    sleep 0.05
    full=$(game_profile_clock "$work" "scene 0: shown in full")
    n=$((n - 1))
  done
  [ -n "$full" ] || e2e_fail "$1 start $2: no title within 30 s"
  local shot=$KS_E2E_OUT/game_direct3d_starts_$1_$2.png
  e2e_screenshot "$shot"
  # The client area: 640 x 480 from the corner wintool reports.
  local corner
  corner=$("$WINELOADER" "$KS_WINTOOL" client Kestrova4 - | tr -d '\r') \
    || e2e_fail "$1 start $2: no client area of the Game's window after its title was shown"
  read -r cx cy <<<"$corner"
  local client=$work/client.png differing
  convert "$shot" -crop "640x480+$cx+$cy" +repage "$client"
  # The title picture with the menu window and the frame-rate text over it: most
  # pixels are the picture's (an empty window has none of them).
  differing=$(compare -metric AE -fuzz 8% "$client" "$work/bmp/Title.bmp" null: 2>&1 || true)
  differing=${differing%% *}
  [ "${differing%.*}" -lt 92160 ] 2>/dev/null \
    || e2e_fail "$1 start $2: the window is not the title ($differing of 307200 pixels differ)"
  e2e_close Kestrova4 ""
  e2e_wait_exit 30 || e2e_fail "$1 start $2: the Game did not end with 0"
  RESULT=$((full - t0))
  echo "e2e: $1 start $2: the title in full after $RESULT ms"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

# DirectDraw's starts come between Direct3D's (after its 1st, 5th and 9th), so
# that both meet the machine's load alike.
dd=() d3d=()
for i in $(seq "$STARTS"); do
  game_system_ini "$work" Direct3D=1 WindowMode=1 VSync=2 ShowFps=1
  start direct3d "$i"
  d3d+=("$RESULT")
  if [ $((i % 4)) -eq 1 ]; then
    game_system_ini "$work" Direct3D=0 WindowMode=1 ShowFps=1
    start directdraw "$(( ${#dd[@]} + 1 ))"
    dd+=("$RESULT")
  fi
done
dd_median=$(printf '%s\n' "${dd[@]}" | median)
d3d_median=$(printf '%s\n' "${d3d[@]}" | median)
echo "e2e: DirectDraw starts (ms): ${dd[*]}, median $dd_median"
echo "e2e: Direct3D starts (ms): ${d3d[*]}, median $d3d_median"
echo "e2e: $STARTS Direct3D starts each showed the title"
