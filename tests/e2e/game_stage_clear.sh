#!/usr/bin/env bash
# A stage cleared and its result registered with a name typed by the player: the
# sample stage (its hero clears it by itself a second into play) started from the
# command line with the options' registration mode 0 (by key, name asked for).
# The result screen shows the tally (screenshot kept); F3 opens the name dialog
# (dialog 102, "aaa" selected), "xyz" and Return store the name, and the free
# play ranking file of the stage holds "xyz" in the first row of the score ranking.
# Arguments: GAME VOX ART SOURCE CLEARSTAGE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4 FIXTURE=$5
work=$(mktemp -d)
trap 'xdotool keyup F3 2>/dev/null || true; rm -rf "$work"' EXIT
game_project "$work"
cp "$FIXTURE" "$work/"
(cd "$work" && "$WINELOADER" clearstage.exe 'data\stg4\Clear.stg4_501' >/dev/null 2>&1) \
  || e2e_fail "the stage could not be written"
mkdir -p "$KS_E2E_OUT"
shot() { e2e_screenshot "$KS_E2E_OUT/game_stage_clear_$1.png"; }

game_start_traced "$work" 'data\stg4\Clear.stg4'
lines() { if [ -f "$trace" ]; then wc -l <"$trace"; else echo 0; fi; }
# Play frames are traced; the trace stops growing when the stage is cleared.
n=300
until [ "$(lines)" -gt 0 ] || [ $n -eq 0 ]; do sleep 0.1; n=$((n - 1)); done
[ "$(lines)" -gt 0 ] || e2e_fail "play never started"
last=-1 still=0 n=300
while [ $still -lt 10 ] && [ $n -gt 0 ]; do
  now=$(lines)
  if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
  last=$now
  sleep 0.1
  n=$((n - 1))
done
[ $still -ge 10 ] || e2e_fail "the stage was not cleared: $(lines) frames of play"
echo "e2e: cleared after $(lines) frames of play"
# The clear label settles and the tally comes (200 counts at 4 a frame).
sleep 2
shot tally

# F3 (read from the keyboard) until the name dialog shows.
e2e_keys game.exe
found=0
for i in $(seq 1 20); do
  xdotool keydown F3; sleep 0.2; xdotool keyup F3
  if "$WINELOADER" "$KS_WINTOOL" wait "#32770" "" 1000 >/dev/null 2>&1; then found=1; break; fi
done
[ $found -eq 1 ] || e2e_fail "F3 did not open the name dialog"
shot dialog
e2e_keys game.exe x y z Return
# The dialog is gone: the game window is the active one again and the ranking
# table runs.
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "" 100 >/dev/null 2>&1 && sleep 1
e2e_keys game.exe
sleep 1
shot ranking
# The ranking table is left with the decide key (Z).
e2e_keys game.exe z
sleep 1
e2e_close Kestrova4 ""
e2e_wait_exit 30 || e2e_fail "the Game did not end cleanly"

file="$work/user_data/free/Clear.rkg"
[ -f "$file" ] || e2e_fail "no ranking file: $(ls "$work/user_data/free" 2>&1)"
# The score ranking is the first. Each record stream is its field count, the
# fields, its string count and the strings (length with the NUL, bytes): the data
# version, the set's empty stream, the count of rankings, the first ranking's
# stream (higher-first), its row count, then row 0 (valid, value; the name).
python3 - "$file" <<'PY' || e2e_fail "the ranking file does not hold xyz in row 0"
import struct, sys
data = open(sys.argv[1], "rb").read()
version, set_fields, set_strings, count = struct.unpack_from("<4i", data, 0)
fields, higher, strings, rows = struct.unpack_from("<4i", data, 16)
row_fields, valid, value, row_strings, length = struct.unpack_from("<5i", data, 32)
name = data[52:52 + length - 1].decode("cp932")
print("e2e: ranking file version %d, %d rankings, %d rows; row 0: valid %d, value %d, name %s"
      % (version, count, rows, valid, value, name))
sys.exit(0 if (version, count, higher, rows, valid, name) == (501, 5, 1, 20, 1, "xyz") else 1)
PY
echo "e2e: the result was registered under the typed name"
