#!/usr/bin/env bash
# ShowFps=1 in System.ini draws the frame-rate text: the box at (495, 463) of the
# client area differs from the same box with ShowFps=0.
# Arguments: GAME VOX ART SOURCE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"
mkdir -p "$KS_E2E_OUT"

shot() {  # shot SHOWFPS: a screenshot of the running Game, then Escape
  game_system_ini "$work" Direct3D=0 WindowMode=1 "ShowFps=$1"
  e2e_start "$work" Game.exe
  e2e_wait_window Kestrova4 "" 60
  sleep 4
  e2e_screenshot "$KS_E2E_OUT/game_fps$1.png"
  e2e_keys game.exe Escape
  e2e_wait_exit 30 || e2e_fail "the Game did not end with 0"
}
shot 1
shot 0

# The window is centred on the display; the client area's origin from the window's
# place: the display is 1024x768 and the client 640x480 under a caption of at most
# 40 dots, so the box lies inside this region whatever the caption.
crop() { convert "$KS_E2E_OUT/game_fps$1.png" -crop 170x70+682+600 +repage "$KS_E2E_OUT/game_fps$1_box.png"; }
crop 1
crop 0
diff=$(compare -metric AE "$KS_E2E_OUT/game_fps1_box.png" "$KS_E2E_OUT/game_fps0_box.png" null: 2>&1 || true)
[ "${diff%% *}" -gt 50 ] 2>/dev/null || e2e_fail "the frame-rate box does not change with ShowFps ($diff pixels)"
echo "e2e: ShowFps=1 changes $diff pixels of the frame-rate box"
