#!/usr/bin/env bash
# The Editor's window toolkit on screen (tools/editorprobe) driven with real keys and
# the mouse: the tool bar's buttons, images and tooltips (checked on a screenshot),
# the frame's keys, menu checks and popup menu, the keys of the modeless tool dialog and of the
# sheet's pages (a list's keys only while it has the focus, a page's only while it is
# current), a modal dialog, and a sheet the user closes, deleted at the next message,
# which is still delivered.
# Arguments: PROBE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/probe.sh"
PROBE=$1
probe_setup

# The tool bar's own images: four cells of 16 x 15, red, white (the separator's),
# green and blue.
convert -size 16x15 xc:red xc:white xc:lime xc:blue +append BMP3:"$work/tool.bmp"
probe_start "$PROBE" tool.bmp

# Tool bar: 5 standard entries and 4 of the file, one tooltip window each; the file's
# images follow the 15 standard ones, separators included (a separator's image is its
# width).
grep -qx 'toolbar buttons 9 tips 9' "$log" || e2e_fail "tool bar counts: $(grep '^toolbar' "$log")"
button() { awk -v i="$1" -v f="$2" '$1 == "button" && $2 == i { print $f }' "$log"; }
first=$(button 5 6)
[ "$first" -ge 15 ] || e2e_fail "the file's first image $first is not after the standard images"
[ "$(button 6 6)" -eq "$first" ] && [ "$(button 7 6)" -eq $((first + 2)) ] && [ "$(button 8 6)" -eq $((first + 3)) ] \
  || e2e_fail "the file's image offsets: $(grep '^button [5-8]' "$log" | tr '\n' ';')"
[ $(( $(button 6 12) - $(button 6 10) )) -eq "$first" ] || e2e_fail "the separator's width is not its moved image"

e2e_screenshot "$KS_E2E_OUT/probe_toolbar.png"
# The mean colour of the 6 x 6 dots at a button's centre: "R G B".
colour() {
  local l t r b
  read -r l t r b <<<"$(awk -v i="$1" '$1 == "button" && $2 == i { print $10, $11, $12, $13 }' "$log")"
  convert "$KS_E2E_OUT/probe_toolbar.png" -crop 6x6+$(( (l + r) / 2 - 3 ))+$(( (t + b) / 2 - 3 )) +repage -scale '1x1!' \
    -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:
}
pure() {  # BUTTON R G B: within 40 of the colour in every channel
  local c; c=$(colour "$1")
  set -- "$1" "$2" "$3" "$4" $c
  local i; for i in 0 1 2; do
    local want=$(( ${@:2+i:1} )) got=$(( ${@:5+i:1} ))
    [ $(( want > got ? want - got : got - want )) -le 40 ] || return 1
  done
}
pure 5 255 0 0 || e2e_fail "button 5 does not show the file's red cell: $(colour 5)"
pure 7 0 255 0 || e2e_fail "button 7 does not show the file's green cell: $(colour 7)"
pure 8 0 0 255 || e2e_fail "button 8 does not show the file's blue cell: $(colour 8)"
for i in 0 1 2 4; do
  pure $i 255 0 0 || pure $i 0 255 0 || pure $i 0 0 255 && e2e_fail "standard button $i shows a cell of the file"
done

# A tooltip on hover. Wine's tooltips subclass the tool bar under one fixed id, so
# only the tooltip added last follows the mouse there: hover the last button.
read -r l t r b <<<"$(awk '$1 == "button" && $2 == 8 { print $10, $11, $12, $13 }' "$log")"
xdotool mousemove 300 200; sleep 0.3
for dx in -4 -2 0 2; do xdotool mousemove $(( (l + r) / 2 + dx )) $(( (t + b) / 2 )); sleep 0.1; done
sleep 1.5
tip=$("$WINELOADER" "$KS_WINTOOL" tips | iconv -f CP932 -t UTF-8 | tr -d '\r')
e2e_screenshot "$KS_E2E_OUT/probe_tooltip.png"
[ "$tip" = "青" ] || e2e_fail "the hovered button shows the tooltip '$tip'"
xdotool mousemove 300 200

# The frame's keys and its menu's check items.
xdotool mousemove 250 150 click 1; sleep 0.5
keys ctrl+n F6 F6
wait_log '^frame check 40201 0$' 5
expect_count 'frame command 40003 1' 1 "the frame's Ctrl+N"
expect_count 'frame check 40201 1' 1 "the first F6 checks the item"

# A right click on the frame's view opens its popup menu at the click (the toolkit's
# stored point); the first item is chosen with the keyboard.
xdotool mousemove 260 160; sleep 0.3
xdotool mousedown 3; sleep 0.2; xdotool mouseup 3
wait_log '^popup at ' 5
read -r px py <<<"$(grep '^popup at ' "$log" | tail -1 | cut -d' ' -f3,4)"
[ $(( px > 260 ? px - 260 : 260 - px )) -le 8 ] && [ $(( py > 160 ? py - 160 : 160 - py )) -le 8 ] \
  || e2e_fail "the popup menu opened at $px,$py, away from the click at 260,160"
sleep 0.5
e2e_screenshot "$KS_E2E_OUT/probe_popup.png"
keys Down Return
wait_log '^frame command 40401 0$' 5
expect_count 'popup at .*' 1 "one popup menu per right click"

# The tool dialog: its own key wherever the focus is, the list's key only while the
# list has the focus; the frame's keys not while the dialog is active.
click dialog.edit
keys ctrl+c ctrl+d
wait_log '^dialog command 41001 1$' 5
expect_count 'dialog command 41101 1' 0 "the list's key with the focus on the edit"
click dialog.list
keys ctrl+c ctrl+n ctrl+d
wait_log '^dialog command 41101 1$' 5
wait_log '^dialog command 41001 1$' 5
sleep 0.5
expect_count 'dialog command 41001 1' 2 "the dialog's own key"
expect_count 'dialog command 41101 1' 1 "the list's key with the focus on the list"
expect_count 'frame command 40003 1' 1 "the frame's key while the dialog is active"

# The sheet: the first page's list key only while the list has the focus, a page's
# own key only while the page is current.
click page1.list
keys ctrl+c ctrl+e
click page1.edit
keys ctrl+c ctrl+d ctrl+e
sleep 0.5
expect_count 'page1 command 42001 1' 2 "the first page's own key"
expect_count 'page1 command 41101 1' 1 "the page list's key"
expect_count 'dialog command 41001 1' 2 "the dialog's key while the sheet is active"
click tab2
wait_log '^init page2$' 5
keys ctrl+c ctrl+e
wait_log '^page2 command 43001 1$' 5
sleep 0.5
expect_count 'page2 command 43001 1' 1 "the second page's own key"
expect_count 'page1 command 42001 1' 2 "the first page's key while the second is current"
expect_count 'page1 command 41101 1' 1 "the first page's list key while the second is current"

# A modal dialog over the frame; Return ends it with OK.
xdotool mousemove 250 150 click 1; sleep 0.5
keys ctrl+m
e2e_wait_window - ProbeModal 10
sleep 0.5
keys Return
wait_log '^modal end 1$' 10

# The user closes the sheet (Escape on its current page); the message after that
# deletes it and is still delivered; a sheet opened again takes its keys.
"$WINELOADER" "$KS_WINTOOL" wait - ProbeSheet 100 >/dev/null || e2e_fail "the sheet is not open"
click page2.edit
keys Escape
sleep 0.5
"$WINELOADER" "$KS_WINTOOL" post KsEditorProbe EditorProbe 0x8001 7 || e2e_fail "cannot post to the frame"
wait_log '^frame ping 7$' 10
wait_log '^sheet gone at ' 5
grep -q '^sheet deleted$' "$log" || e2e_fail "the closed sheet was not deleted"
deleted=$(grep -n '^sheet deleted$' "$log" | head -1 | cut -d: -f1)
gone=$(grep -n '^sheet gone at ' "$log" | head -1 | cut -d: -f1)
ping=$(grep -n '^frame ping 7$' "$log" | cut -d: -f1)
[ "$deleted" -lt "$gone" ] || e2e_fail "the sheet was not deleted by the routing"
# The message that deleted the sheet goes on: to the loop's dispatch, or (the posted
# message, which the frame's dialog handling dispatches itself) to the frame.
if grep -q '^sheet gone at 32769 ' "$log"; then
  [ "$ping" -gt "$deleted" ] || e2e_fail "the message that deleted the sheet was not delivered"
else
  grep -q '^sheet gone at .* passed on$' "$log" || e2e_fail "the message that deleted the sheet was swallowed"
fi
if "$WINELOADER" "$KS_WINTOOL" wait - ProbeSheet 100 >/dev/null; then e2e_fail "the sheet's window is still open"; fi
echo "e2e: the closed sheet went at: $(grep '^sheet gone at ' "$log")"

xdotool mousemove 250 150 click 1; sleep 0.5
keys ctrl+p
wait_log '^sheet open$' 5
[ "$(count 'sheet open')" -eq 2 ] || e2e_fail "the sheet did not open again"
sleep 0.5
click page1.list
keys ctrl+e
wait_log '^page1 command 42001 1$' 5
sleep 0.5
expect_count 'page1 command 42001 1' 3 "the first page's key on the sheet opened again"

e2e_close KsEditorProbe EditorProbe
e2e_wait_exit 20 || e2e_fail "the probe did not end with 0"
wait_log '^exit$' 5
echo "e2e: the toolkit probe passed; screenshots in $KS_E2E_OUT/probe_*.png"
