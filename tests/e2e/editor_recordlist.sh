#!/usr/bin/env bash
# The record list on screen (the probe's list page and modal list dialog) driven with
# real keys and the mouse: Ctrl+C and Ctrl+V through the accelerator table of a page
# of a modeless sheet, a right click and the popup menu's "貼り付け", and Ctrl+C and
# Ctrl+V through the keyboard hook of a modal dialog, whose OK stores its vector back.
# The probe logs each list's vector after every command: "vector NAME F1 F2 ...".
# Arguments: PROBE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/probe.sh"
PROBE=$1
probe_setup
trap '[ -n "$E2E_PID" ] && { kill "$E2E_PID" 2>/dev/null || true; }; cp "$work/probe.log" "$KS_E2E_OUT/recordlist.log" 2>/dev/null || true; rm -rf "$work"' EXIT

expect_vector() {  # NAME MARKS...
  local name=$1; shift
  wait_log "^vector $name $*\$" 5
}

convert -size 16x15 xc:red xc:white xc:lime xc:blue +append BMP3:"$work/tool.bmp"
probe_start "$PROBE" tool.bmp

# The list page of the modeless sheet: the list's table translates Ctrl+C and Ctrl+V
# while the list has the focus.
click tab3
wait_log '^shown page3$' 5
expect_vector page3 1 2 3
click_row page3 0
keys ctrl+c
wait_log '^page3 list command 40001 1$' 5
click_row page3 2
keys ctrl+v
wait_log '^page3 list command 40007 1$' 5
expect_vector page3 1 2 1 3

# A right click selects the row under the cursor and shows the popup menu; its third
# item, "貼り付け", pastes before that row.
click_row page3 0 3
wait_log '^page3 popup row 0$' 5
sleep 0.5
e2e_screenshot "$KS_E2E_OUT/recordlist_popup.png"
keys Down Down Down Return
wait_log '^page3 list command 40040 1$' 5
expect_vector page3 1 1 2 1 3

# The modal dialog over a copy: its keyboard hook hands the keys to the list.
click page3.open
e2e_wait_window - ProbeListModal 10
wait_log '^shown listmodal$' 5
expect_vector listmodal 1 1 2 1 3
click_row listmodal 2
keys ctrl+c
wait_log '^listmodal list command 40001 1$' 5
click_row listmodal 0
keys ctrl+v
wait_log '^listmodal list command 40007 1$' 5
expect_vector listmodal 2 1 1 2 1 3
e2e_screenshot "$KS_E2E_OUT/recordlist_modal.png"
keys Return
wait_log '^listmodal result 1$' 5
expect_vector page3 2 1 1 2 1 3

e2e_close KsEditorProbe EditorProbe
e2e_wait_exit 20 || e2e_fail "the probe did not end with 0"
wait_log '^exit$' 5
echo "e2e: the record list passed; screenshots in $KS_E2E_OUT/recordlist_*.png"
