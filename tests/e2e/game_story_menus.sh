#!/usr/bin/env bash
# The story's menus end to end on the sample game: a new game opens the world map;
# walking onto the first world opens its confirmation, whose cancel steps back; the
# cancel key opens the world-map menu, where "セーブ", slot 1 and "セーブする" write
# user_data\story\Story01.dat, read back here with the map position. Then the
# options: the sound-effect volume lowered by one is in user_data\Option.dat after
# the scene leaves. Then the challenge list. One screenshot per scene (to look at).
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"
game_system_ini "$work" Direct3D=0 WindowMode=1 ShowFps=0
mkdir -p "$KS_E2E_OUT"
shot() { e2e_screenshot "$KS_E2E_OUT/game_story_menus_$1.png"; }

# hold KEY...: each key held for a few frames (fewer than the key repeat's delay)
# and released, as a player presses it.
hold() {
  local k
  for k in "$@"; do
    xdotool keydown "$k"; sleep 0.12; xdotool keyup "$k"; sleep 0.3
  done
}

start_title() {
  e2e_start "$work" Game.exe
  e2e_wait_window Kestrova4 "" 60
  # The Game's window made active, so that its game thread runs and reads the keys.
  e2e_activate --class game.exe
  sleep 6  # the Game's first frames under Wine and the fade-in
}

# brightness FILE.png: the mean grey level, 0 to 1, of the middle of the display,
# inside the Game's window: the title's sky and the map's meadow are bright, the
# blue and black screens of the menus dark.
brightness() {
  convert "$1" -crop 400x200+312+250 -colorspace gray -format "%[fx:mean]" info:
}
is_dark() { python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) < 0.5 else 1)' "$(brightness "$1")"; }

# int32 N of a file (little-endian), N from 0.
int_at() {
  python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(); print(struct.unpack_from("<i", d, 4*int(sys.argv[2]))[0])' "$1" "$2"
}

# wait_file PATH SECONDS
wait_file() {
  local n=$(( $2 * 5 ))
  until [ -s "$1" ] || [ $n -eq 0 ]; do sleep 0.2; n=$((n - 1)); done
  [ -s "$1" ]
}

echo "e2e: new game, the world map and its menu"
start_title
shot title
hold z
sleep 3
shot world_map
# From the start cell (4, 7) two cells along the road, then onto the first world.
hold Right Right
hold Right
sleep 2
shot confirmation
hold x
sleep 1
hold x
sleep 3
shot map_menu
# A key lost under Wine now and then: the cancel key once more when the map stays.
if ! is_dark "$KS_E2E_OUT/game_story_menus_map_menu.png"; then
  hold x
  sleep 3
  shot map_menu
fi
is_dark "$KS_E2E_OUT/game_story_menus_map_menu.png" || e2e_fail "the cancel key on the map opened no menu"
hold z
sleep 1
shot slot_list
hold z Up
shot save_prompt
hold z
save="$work/user_data/story/Story01.dat"
# The prompt stays until the save is made: a lost key is pressed once more.
wait_file "$save" 5 || hold z
wait_file "$save" 10 || e2e_fail "セーブする wrote no Story01.dat"
sleep 1
[ "$(int_at "$save" 0)" = 501 ] || e2e_fail "Story01.dat: data version $(int_at "$save" 0)"
x=$(int_at "$save" 3) y=$(int_at "$save" 4)
[ "$x" = 6 ] && [ "$y" = 7 ] || e2e_fail "Story01.dat holds the map position ($x, $y), not (6, 7)"
# Back to the map (the cancel key), which shows again.
hold x x
sleep 3
shot map_again
is_dark "$KS_E2E_OUT/game_story_menus_map_again.png" && e2e_fail "the menu's cancel did not return to the map"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the Game ended in the story menus"
e2e_close Kestrova4 ""
e2e_wait_exit 30 || e2e_fail "the Game did not end cleanly after the story menus"

echo "e2e: the options"
start_title
# The title's items: up from the first reaches the last (end), then the options.
hold Up Up z
sleep 3
shot options
is_dark "$KS_E2E_OUT/game_story_menus_options.png" || e2e_fail "the option item showed no options"
# "SE" is the third row: its volume 7 lowered to 6 and kept, then the scene left.
hold Down Down z Down z
sleep 1
shot options_changed
hold x
option="$work/user_data/Option.dat"
wait_file "$option" 10 || e2e_fail "leaving the options wrote no Option.dat"
sleep 1
[ "$(int_at "$option" 4)" = 6 ] || e2e_fail "Option.dat holds the volume $(int_at "$option" 4), not 6"
sleep 2
shot title_after_options
e2e_close Kestrova4 ""
e2e_wait_exit 30 || e2e_fail "the Game did not end cleanly after the options"

echo "e2e: the challenge list"
start_title
hold Down Down z
sleep 3
shot challenge
is_dark "$KS_E2E_OUT/game_story_menus_challenge.png" || e2e_fail "the challenge item showed no challenge list"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the Game ended in the challenge list"
e2e_close Kestrova4 ""
e2e_wait_exit 30 || e2e_fail "the Game did not end cleanly after the challenge list"
echo "e2e: the map, its menu's save, the options' save and the challenge list worked"
