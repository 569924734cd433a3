#!/usr/bin/env bash
# The dialogs' keyboard hook with real key strokes: a modal dialog gets copies of
# ordinary keys and of Return, no copy of Tab, the arrows as the hook's own message
# (then a sent WM_KEYDOWN); a modeless dialog gets no copies while Control is held,
# except the release of Control itself, and still the arrows.
set -euo pipefail
source "$(dirname "$0")/../../e2e/e2e.sh"
probe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$probe" "$work/"
exe=$(basename "$probe")

# run MODE XDOTOOL-ARGS...: shows the dialog, focuses it, runs each argument as one
# xdotool command ("key a", "keydown ctrl" ...), closes it; output in $work/MODE.txt
run() {
  local mode=$1; shift
  e2e_start "$work" "$exe" "$mode.txt" "$mode"
  e2e_wait_window - HookProbe 60
  sleep 0.5
  e2e_keys "$exe"
  local step
  for step in "$@"; do
    # shellcheck disable=SC2086
    xdotool $step
    sleep 0.1
  done
  sleep 0.5
  e2e_close - HookProbe
  e2e_wait_exit 30 || e2e_fail "the probe ($mode) did not end cleanly"
  [ -f "$work/$mode.txt" ] || e2e_fail "the probe ($mode) wrote nothing"
}
seen() { tr -d '\r' < "$work/$1.txt"; }
has() { seen "$1" | grep -qx "$2" || e2e_fail "$1: missing '$2' in: $(seen "$1" | tr '\n' ';')"; }
hasnt() { ! seen "$1" | grep -qx "$2" || e2e_fail "$1: unexpected '$2' in: $(seen "$1" | tr '\n' ';')"; }

# VK codes: A 65, Return 13, Tab 9, Left 37, Prior 33, Control 17.
run modal "key a" "key Return" "key Tab" "key Left" "key Prior"
has modal "post KEYDOWN 65"
has modal "post KEYUP 65"
has modal "post KEYDOWN 13"
hasnt modal "post KEYDOWN 9"
hasnt modal "recv KEYDOWN 9"
has modal "post HOOKKEY 37"
hasnt modal "post KEYDOWN 37"
has modal "recv KEYDOWN 37"
has modal "post KEYDOWN 33"
has modal "end hook 1"

run modeless "keydown ctrl" "key a" "key Left" "keyup ctrl" "key b"
hasnt modeless "post KEYDOWN 17"
hasnt modeless "post KEYDOWN 65"
hasnt modeless "post KEYUP 65"
has modeless "post KEYUP 17"
has modeless "post HOOKKEY 37"
has modeless "post KEYDOWN 66"
echo "e2e: keyboard hook copies, holds back and re-posts keys as designed"
