#!/usr/bin/env bash
# Records the monitor of a PulseAudio null sink while the player program runs under
# Wine, then looks for the player's tones in the recording (by default the two of
# sink_player: 1000 Hz and 660 Hz). The player gets a null sink of its own (record.sh).
# usage: check_sink.sh WINE_RUN PLAYER_EXE TONES_PY [FREQUENCY...]
set -u
wine_run=$1 player=$2 tones=$3
shift 3
freqs=("$@")
[ ${#freqs[@]} -gt 0 ] || freqs=(1000 660)
source "$(dirname "$0")/record.sh"
dir=$(mktemp -d)
trap 'sink_record_stop >/dev/null; rm -rf "$dir"' EXIT
sink_record_start sink "$dir/rec.raw" || exit 1
"$wine_run" "$player"
rc=$?
sink_record_stop || exit 1
if [ "$rc" -ne 0 ]; then
  echo "check_sink: the player failed ($rc)"
  exit 1
fi
python3 "$tones" "$dir/rec.raw" $SINK_RECORD_RATE "${freqs[@]}"
