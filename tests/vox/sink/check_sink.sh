#!/usr/bin/env bash
# Records the monitor of the PulseAudio null sink while the player program runs under
# Wine, then looks for the player's tones in the recording (by default the two of
# sink_player: 1000 Hz and 660 Hz).
# usage: check_sink.sh WINE_RUN PLAYER_EXE TONES_PY [FREQUENCY...]
set -u
wine_run=$1 player=$2 tones=$3
shift 3
freqs=("$@")
[ ${#freqs[@]} -gt 0 ] || freqs=(1000 660)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
parec -d null.monitor --raw --format=s16le --rate=44100 --channels=1 > "$dir/rec.raw" &
rec=$!
sleep 0.5
"$wine_run" "$player"
rc=$?
sleep 0.5
kill "$rec" 2>/dev/null
wait "$rec" 2>/dev/null
if [ "$rc" -ne 0 ]; then
  echo "check_sink: the player failed ($rc)"
  exit 1
fi
python3 "$tones" "$dir/rec.raw" 44100 "${freqs[@]}"
