# Helpers of the end-to-end tests of the window toolkit probe (tools/editorprobe);
# sourced after e2e.sh. The probe logs every command its windows receive and the
# places of its windows and controls; these helpers start it, click the logged places
# and read the log back. A test script:
#   probe_setup                      a work folder ($work) and the log's path ($log)
#   probe_start PROBE [BITMAP]       starts the probe there and waits for "ready"
#   click NAME                       clicks the centre of "place NAME ..." (newest)
#   keys KEY...                      types xdotool keys, one at a time
#   wait_log PATTERN SECONDS         waits for a matching line
#   expect_count LINE COUNT WHAT     the exact line is logged COUNT times
#   click_row NAME ROW [BUTTON]      clicks row ROW of the record list NAME (its logged
#                                    place "NAME.records" and rows "rows NAME ...")

probe_setup() {
  work=$(mktemp -d)
  trap '[ -n "$E2E_PID" ] && { kill "$E2E_PID" 2>/dev/null || true; }; cp "$work/probe.log" "$KS_E2E_OUT/probe.log" 2>/dev/null || true; rm -rf "$work"' EXIT
  mkdir -p "$KS_E2E_OUT"
  log=$work/probe.log
}

probe_start() {
  e2e_start "$work" "$1" probe.log "${2:-probe_tool.bmp}"
  wait_log '^ready$' 60
  sleep 1
}

# Seconds until the log has a line matching the pattern.
wait_log() {
  local n=$(( $2 * 10 ))
  until grep -qE "$1" "$log" 2>/dev/null; do
    [ $n -gt 0 ] || e2e_fail "no line '$1' in the probe's log within $2 s"
    sleep 0.1; n=$((n - 1))
  done
}
count() { grep -cE "^$1\$" "$log" || true; }
expect_count() {  # PATTERN COUNT WHAT
  local c; c=$(count "$1")
  [ "$c" -eq "$2" ] || { cat "$log" >&2; e2e_fail "$3: '$1' logged $c times, not $2"; }
}
# The centre of a logged place ("place NAME L T R B", the newest).
centre() {
  awk -v n="$1" '$1 == "place" && $2 == n { x = int(($3 + $5) / 2); y = int(($4 + $6) / 2) } END { if (x == "") exit 1; print x, y }' "$log" \
    || e2e_fail "no place of $1"
}
click() { local p; p=$(centre "$1"); xdotool mousemove ${p% *} ${p#* } click 1; sleep 0.5; }
keys() { local k; for k in "$@"; do xdotool key --delay 60 "$k"; sleep 0.3; done; }

# The newest logged place of NAME: "L T R B".
place() {
  awk -v n="$1" '$1 == "place" && $2 == n { p = $3 " " $4 " " $5 " " $6 } END { if (p == "") exit 1; print p }' "$log" \
    || e2e_fail "no place of $1"
}
# The middle of row ROW of list NAME (the place of NAME.records, the logged rows).
row_point() {  # NAME ROW
  local l t r b h top
  read -r l t r b <<<"$(place "$1.records")"
  read -r h top <<<"$(awk -v n="$1" '$1 == "rows" && $2 == n { p = $3 " " $4 } END { print p }' "$log")"
  [ -n "$h" ] || e2e_fail "no rows of $1"
  echo $(( l + 20 )) $(( top + $2 * h + h / 2 ))
}
click_row() {  # NAME ROW [BUTTON]
  local p; p=$(row_point "$1" "$2")
  xdotool mousemove ${p% *} ${p#* } click "${3:-1}"; sleep 0.5
}
