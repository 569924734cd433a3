#!/usr/bin/env bash
# Records the monitor of a PulseAudio null sink while the effects player runs under
# Wine: first the four tones of 8, 16, 24 and 32 bits, which must all be heard in the
# recording; then every WAV file of alsa-utils, which must make the recording loud.
# The player gets a null sink of its own for each part (tests/vox/sink/record.sh).
# usage: check_effects.sh WINE_RUN PLAYER_EXE TONES_PY LOUDNESS_PY WAV_FOLDER
set -u
wine_run=$1 player=$2 tones=$3 loudness=$4 folder=$5
source "$(dirname "$0")/../../vox/sink/record.sh"
dir=$(mktemp -d)
trap 'sink_record_stop >/dev/null; rm -rf "$dir"' EXIT

record() {  # name, player arguments...
  local name=$1 rc
  shift
  sink_record_start "$name" "$dir/$name.raw" || return 1
  "$wine_run" "$player" "$@"
  rc=$?
  sink_record_stop || return 1
  return $rc
}

[ -d "$folder" ] || { echo "check_effects: no $folder (scripts/setup.sh installs alsa-utils)"; exit 1; }
record tones tones || { echo "check_effects: the tones did not play"; exit 1; }
python3 "$tones" "$dir/tones.raw" $SINK_RECORD_RATE 440 550 770 990 || exit 1
wfolder=$(winepath -w "$folder" 2>/dev/null || echo "Z:${folder//\//\\}")
record files files "$wfolder" || { echo "check_effects: the WAV files did not play"; exit 1; }
python3 "$loudness" "$dir/files.raw" $SINK_RECORD_RATE
