# The recorder of the sound-sink checks; sourced. Each check gets a PulseAudio null
# sink of its own (PULSE_SINK: the player's streams go to it), loaded without rewinds,
# and records its monitor as 16-bit mono at 44100 Hz:
# - an idle null sink renders up to two seconds ahead, and the rewind that lets a new
#   stream in at once took the recording of the stream's first part with it
#   (norewinds=1: the stream comes after what was rendered);
# - parec with its default fragments keeps back up to seconds of what it holds when
#   it is stopped (--latency-msec=20);
# - the waits go by what the recording holds, not by the clock: a loaded machine
#   stalls the recorder, the sound server and the player by a quarter second and
#   more. The player starts once the recorder records, and the recorder stops once
#   it holds two more seconds of the sink's output than when the player ended.
# usage: sink_record_start NAME FILE; (play); sink_record_stop

SINK_RECORD_RATE=44100
SINK_RECORD_PID=
SINK_RECORD_MODULE=
SINK_RECORD_FILE=

# Waits until the recording holds more than BYTES, at most 30 s; false otherwise.
sink_record_wait_beyond() {  # bytes
  local n=300
  while [ "$(stat -c %s "$SINK_RECORD_FILE" 2>/dev/null || echo 0)" -le "$1" ] && [ $n -gt 0 ]; do
    kill -0 "$SINK_RECORD_PID" 2>/dev/null || return 1
    sleep 0.1
    n=$((n - 1))
  done
  [ "$(stat -c %s "$SINK_RECORD_FILE" 2>/dev/null || echo 0)" -gt "$1" ]
}

sink_record_start() {  # name file
  local sink=ks_$1_$$
  SINK_RECORD_FILE=$2
  SINK_RECORD_MODULE=$(pactl load-module module-null-sink sink_name="$sink" norewinds=1) ||
    { echo "sink_record: no sink of its own"; return 1; }
  export PULSE_SINK=$sink
  parec --latency-msec=20 -d "$sink.monitor" --raw --format=s16le --rate=$SINK_RECORD_RATE --channels=1 \
    > "$SINK_RECORD_FILE" &
  SINK_RECORD_PID=$!
  sink_record_wait_beyond 0 || { echo "sink_record: the recorder did not start"; return 1; }
}

# Stops the recorder once it holds two more seconds of the sink's output (and so all
# that the sink played before), and unloads the sink.
sink_record_stop() {
  local now ok=0
  if [ -n "$SINK_RECORD_PID" ]; then
    now=$(stat -c %s "$SINK_RECORD_FILE" 2>/dev/null || echo 0)
    sink_record_wait_beyond $((now + 2 * 2 * SINK_RECORD_RATE)) || ok=1
    kill "$SINK_RECORD_PID" 2>/dev/null
    wait "$SINK_RECORD_PID" 2>/dev/null
    SINK_RECORD_PID=
  fi
  [ -n "$SINK_RECORD_MODULE" ] && pactl unload-module "$SINK_RECORD_MODULE"
  SINK_RECORD_MODULE=
  [ $ok -eq 0 ] || echo "sink_record: the recorder fell behind the sink by more than 30 s"
  return $ok
}
