# Helpers of the end-to-end tests; sourced. Needs the environment of
# scripts/winenv.sh (WINELOADER, DISPLAY, ...) and KS_WINTOOL (wintool.exe).

E2E_PID=
E2E_FOLDER=

# A failing script shows the last steps the programs logged in their folder, then
# ends the program it started, so that a Game left running (its one-instance lock
# held) does not fail the scripts after it.
e2e_fail() {
  echo "e2e: FAIL: $*" >&2
  local log
  for log in "$E2E_FOLDER"/EC_*.txt; do
    [ -f "$log" ] || continue
    echo "e2e: the last lines of $(basename "$log"):" >&2
    tail -n 12 "$log" | iconv -f CP932 -t UTF-8 -c >&2 || true
  done
  # Wine's own messages (a crash, a missing library) go to the program's output.
  if [ -s "$E2E_FOLDER/e2e-stdout.txt" ]; then
    echo "e2e: the last lines of the program's output:" >&2
    tail -n 12 "$E2E_FOLDER/e2e-stdout.txt" | iconv -f CP932 -t UTF-8 -c >&2 || true
  fi
  [ -n "$E2E_PID" ] && kill -9 "$E2E_PID" 2>/dev/null
  exit 1
}

# e2e_start FOLDER PROGRAM [ARGS...]: starts the program under Wine in FOLDER.
e2e_start() {
  local folder=$1; shift
  E2E_FOLDER=$folder
  (cd "$folder" && KS_EC_LOG=1 exec "$WINELOADER" "$@" </dev/null >"$folder/e2e-stdout.txt" 2>&1) &
  E2E_PID=$!
}

# e2e_wait_window CLASS TITLE SECONDS: waits for a visible top-level window ("" = any).
e2e_wait_window() {
  local cls=${1:--} title=${2:--}
  "$WINELOADER" "$KS_WINTOOL" wait "$cls" "$title" "$(( $3 * 1000 ))" >/dev/null \
    || e2e_fail "no window of class '$1' and title '$2' within $3 s"
}

# e2e_close CLASS TITLE: posts WM_CLOSE to the window.
e2e_close() {
  "$WINELOADER" "$KS_WINTOOL" close "${1:--}" "${2:--}" || e2e_fail "cannot close '$1'"
}

# e2e_wait_exit SECONDS: waits for the started program to end; its exit code.
e2e_wait_exit() {
  local n=$(( $1 * 10 ))
  while kill -0 "$E2E_PID" 2>/dev/null && [ $n -gt 0 ]; do sleep 0.1; n=$((n - 1)); done
  kill -0 "$E2E_PID" 2>/dev/null && e2e_fail "program still running after $1 s"
  wait "$E2E_PID"
}

# e2e_activate SEARCH...: makes active the last visible X window that the xdotool
# search finds (e.g. --class game.exe). A window may still be on its way to the
# screen, so this is tried for up to ten seconds.
e2e_activate() {
  local win n=50
  while [ $n -gt 0 ]; do
    win=$(xdotool search --onlyvisible "$@" 2>/dev/null | tail -1) || true
    if [ -n "$win" ] && { xdotool windowactivate --sync "$win" 2>/dev/null \
        || xdotool windowfocus --sync "$win" 2>/dev/null; }; then
      return 0
    fi
    sleep 0.2; n=$((n - 1))
  done
  e2e_fail "no visible X window for: $*"
}

# e2e_keys XCLASS KEY...: focuses the program's X window (WM_CLASS, e.g. game.exe)
# and types the keys as real input (xdotool key names: Return, Escape, Up, z ...).
e2e_keys() {
  local xclass=$1; shift
  e2e_activate --class "$xclass"
  local k
  for k in "$@"; do xdotool key --delay 60 "$k"; sleep 0.05; done
}

# e2e_screenshot FILE.png: the whole virtual display.
e2e_screenshot() {
  import -window root -display "$DISPLAY" "$1" 2>/dev/null || e2e_fail "screenshot failed"
}

# e2e_click CLASS TITLE ID: clicks the button ID of a visible dialog (BM_CLICK).
e2e_click() {
  "$WINELOADER" "$KS_WINTOOL" click "${1:--}" "${2:--}" "$3" || e2e_fail "no button $3 in '$1' '$2'"
}
