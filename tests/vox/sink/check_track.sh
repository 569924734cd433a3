#!/usr/bin/env bash
# Records the monitor of the PulseAudio null sink while the player program plays one
# Ogg file through the music manager and Vox.dll, then compares the recording with
# the same file decoded on the host by oggdec: the whole file must be heard. The player
# gets a null sink of its own (PULSE_SINK), so that sounds of tests running beside it
# do not mix into the recording. The sink never rewinds and the recorder asks for a
# short latency: an idle null sink renders up to two seconds ahead, and the rewind
# that lets a new stream in at once took the monitor's recording of the track's first
# part with it; a recorder with large fragments also loses what it holds when it ends.
# usage: check_track.sh WINE_RUN PLAYER_EXE ENVELOPE_PY OGG_FILE
# KS_KEEP_REC=<file> keeps the recording (raw, 16-bit mono, 44100 Hz) for a look.
set -u
wine_run=$1 player=$2 envelope=$3 ogg=$4
dir=$(mktemp -d)
sink=ks_track_$$
module=
trap '[ -n "${KS_KEEP_REC:-}" ] && cp "$dir/rec.raw" "$KS_KEEP_REC"; rm -rf "$dir"; [ -n "$module" ] && pactl unload-module "$module"' EXIT
oggdec -Q -o "$dir/reference.wav" "$ogg" || { echo "check_track: oggdec cannot decode $ogg"; exit 1; }
module=$(pactl load-module module-null-sink sink_name=$sink norewinds=1) || { echo "check_track: no sink of its own"; exit 1; }
export PULSE_SINK=$sink
parec --latency-msec=20 -d $sink.monitor --raw --format=s16le --rate=44100 --channels=1 > "$dir/rec.raw" &
rec=$!
sleep 0.5
"$wine_run" "$player" track "Z:${ogg//\//\\}"
rc=$?
sleep 0.5
kill "$rec" 2>/dev/null
wait "$rec" 2>/dev/null
if [ "$rc" -ne 0 ]; then
  echo "check_track: the player failed ($rc)"
  exit 1
fi
python3 "$envelope" "$dir/rec.raw" 44100 "$dir/reference.wav"
