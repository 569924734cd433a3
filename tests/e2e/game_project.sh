# Shared by the Game's end-to-end scripts; sourced after e2e.sh.
# game_project FOLDER: a project the Game starts on (the sample's folders with the
# standard art), the Game and Vox.dll beside it, and a System.ini for a DirectDraw
# window. Needs GAME, VOX and ART.
game_project() {
  "$KS_SOURCE/sample/make-sample.sh" "$1" "$ART" >/dev/null
  cp "$GAME" "$VOX" "$1/"
  game_system_ini "$1" Direct3D=0 WindowMode=1
}

# game_system_ini FOLDER LINE...: System.ini of those lines (CRLF), closed by "Exit".
game_system_ini() {
  local folder=$1; shift
  printf '%s\r\n' "$@" Exit >"$folder/System.ini"
}

# game_box_text TITLE: the message of the message box with that title, in UTF-8.
game_box_text() {
  "$WINELOADER" "$KS_WINTOOL" text "#32770" "$1" | tr -d '\r' | iconv -f CP932 -t UTF-8
}

# game_report_has FOLDER LINE: the report log holds the line (given in UTF-8).
game_report_has() {
  iconv -f CP932 -t UTF-8 "$1/Report_Game.txt" | tr -d '\r' | grep -qxF -- "$2"
}

# game_wait_box TITLE SECONDS: waits for a message box (dialog class) with that title.
game_wait_box() {
  e2e_wait_window "#32770" "$1" "$2"
}

# game_report_first_line FOLDER
game_report_first_line() {
  head -1 "$1/Report_Game.txt" | tr -d '\r'
}

# game_close_leftovers: closes what a failed script may leave on the shared display (a
# Game's error box, then its window), so that the scripts after it find no running Game.
game_close_leftovers() {
  local i
  for i in 1 2 3; do
    "$WINELOADER" "$KS_WINTOOL" close "#32770" "エラー" >/dev/null 2>&1 || true
    "$WINELOADER" "$KS_WINTOOL" close "#32770" "二重起動" >/dev/null 2>&1 || true
    sleep 0.3
  done
  "$WINELOADER" "$KS_WINTOOL" close Kestrova4 - >/dev/null 2>&1 || true
}

# game_start_traced WORK STAGE: starts the Game on STAGE with the per-frame play
# trace in WORK/trace.txt ($trace) and waits for its window.
game_start_traced() {
  export KS_PLAY_TRACE=trace.txt
  e2e_start "$1" Game.exe "$2"
  unset KS_PLAY_TRACE
  e2e_wait_window Kestrova4 "" 60
  trace="$1/trace.txt"
}

# game_playing: the frames of play traced so far.
game_playing() { awk '$2 == 2' "$trace" 2>/dev/null | wc -l; }

# game_wait_frames N: until N more frames of play are traced (at most 30 s).
game_wait_frames() {
  local target=$(( $(game_playing) + $1 )) n=300
  until [ "$(game_playing)" -ge "$target" ] || [ $n -eq 0 ]; do sleep 0.1; n=$((n - 1)); done
  [ "$(game_playing)" -ge "$target" ] || e2e_fail "play stopped at $(game_playing) frames: $(tail -2 "$trace")"
}

# game_compare_digests TRACE DIGEST NAME [TRACE_NAME]: the lines of play of TRACE
# (the Game's trace, frames of play only, or a digest file) equal the lines of the
# digest file DIGEST over the frames both hold, '#' lines left out and without the
# frame numbers (the Game's count title frames too). Prints the first difference,
# naming the sides NAME and TRACE_NAME ("Game.exe"); status 1 when they differ.
game_compare_digests() {
  python3 - "$1" "$2" "$3" "${4:-Game.exe}" <<'PY'
import sys
def lines(path):
    return [l.split(None, 1)[1].rstrip() for l in open(path) if l.strip() and not l.startswith('#')]
actual, expected = lines(sys.argv[1]), lines(sys.argv[2])
n = min(len(actual), len(expected))
if n == 0:
    print("e2e: no frames of play to compare")
    sys.exit(1)
for i in range(n):
    if actual[i] != expected[i]:
        print("e2e: first difference at frame %d of play:\n  %-20s %s\n  %-20s %s"
              % (i, sys.argv[3], expected[i], sys.argv[4], actual[i]))
        sys.exit(1)
print("e2e: %s: %d frames of play equal %s" % (sys.argv[4], n, sys.argv[3]))
PY
}

# game_profile_clock FOLDER STEP: the clock (ms since 1970) of the Game's start-up
# profile line of that step in FOLDER's debug log, or nothing while there is none.
game_profile_clock() {
  [ -f "$1/EC_Game.txt" ] || return 0
  # The Game may be writing the log: iconv reports a character cut at its end, and a
  # search that stopped early would break the pipe; neither may end the caller (the
  # scripts run with errexit and pipefail), so awk reads to the end.
  { tr -d '\r' <"$1/EC_Game.txt" | iconv -f CP932 -t UTF-8 -c 2>/dev/null \
    | awk -v step="$2" '!found && $1 == "startup" && index($0, step) {sub(/^@/, "", $NF); print $NF; found = 1}'; } \
    || true
}
