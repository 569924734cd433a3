#!/usr/bin/env bash
# Records the monitor of the PulseAudio null sink while the player program runs under
# Wine, then looks for the player's two tones in the recording.
# usage: check_sink.sh WINE_RUN PLAYER_EXE TONES_PY
set -u
wine_run=$1 player=$2 tones=$3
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
python3 "$tones" "$dir/rec.raw" 44100 1000 660
