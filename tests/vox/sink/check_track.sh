#!/usr/bin/env bash
# Records the monitor of a PulseAudio null sink while the player program plays one
# Ogg file through the music manager and Vox.dll, then compares the recording with
# the same file decoded on the host by oggdec: the whole file must be heard. The player
# gets a null sink of its own (record.sh), so that sounds of tests running beside it
# do not mix into the recording.
# usage: check_track.sh WINE_RUN PLAYER_EXE ENVELOPE_PY OGG_FILE
# KS_KEEP_REC=<file> keeps the recording (raw, 16-bit mono, 44100 Hz) for a look.
set -u
wine_run=$1 player=$2 envelope=$3 ogg=$4
source "$(dirname "$0")/record.sh"
dir=$(mktemp -d)
trap 'sink_record_stop >/dev/null; [ -n "${KS_KEEP_REC:-}" ] && cp "$dir/rec.raw" "$KS_KEEP_REC"; rm -rf "$dir"' EXIT
oggdec -Q -o "$dir/reference.wav" "$ogg" || { echo "check_track: oggdec cannot decode $ogg"; exit 1; }
sink_record_start track "$dir/rec.raw" || exit 1
"$wine_run" "$player" track "Z:${ogg//\//\\}"
rc=$?
sink_record_stop || exit 1
if [ "$rc" -ne 0 ]; then
  echo "check_track: the player failed ($rc)"
  exit 1
fi
python3 "$envelope" "$dir/rec.raw" $SINK_RECORD_RATE "$dir/reference.wav"
