#!/usr/bin/env bash
# The palette windows of the Editor on the sample project, by the real mouse and
# keys: a click selects an entry (the status bar names it); in the menu right-click
# mode a right click opens the popup, whose "削除" removes the entry; a pen chosen in
# a block palette shows in the character palettes after Space; minimising the stage
# window and restoring the frame gives back the same windows at the same places;
# the next start opens the palettes at the size they had.
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5
work=$(mktemp -d)
trap 'editor_close_leftovers; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
editor_remember "$work" 'data\stg4\Sample.stg4_501'
title='ケストロヴァ4  data\stg4\Sample.stg4_501'
common='[コモン]ブロックパレット'
stagepal='[ステージ]ブロックパレット'
tool() { "$WINELOADER" "$KS_WINTOOL" "$@" | tr -d '\r'; }
status_of() { tool status "#32770" "$1" | iconv -f CP932 -t UTF-8; }
# click_cell TITLE BUTTON COLUMN ROW: a real click in the middle of a palette cell
# (the view lies under the 28-dot tool bar row).
click_cell() {
  local x y
  read -r x y < <(tool client "#32770" "$1")
  xdotool mousemove $((x + $3 * 32 + 16)) $((y + 28 + $4 * 32 + 16))
  sleep 0.3
  xdotool click "$2"
  sleep 0.7
}

e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$title" 60
e2e_wait_window "#32770" "$common" 30
e2e_wait_window "#32770" "$stagepal" 30
sleep 2
e2e_screenshot "$KS_E2E_OUT/editor_palettes_start.png"

# A click on common entry 2 names it in the status bar.
click_cell "$common" 1 2 0
before=$(status_of "$common")
case "$before" in "2 : "*) ;; *) e2e_fail "the click on entry 2 shows '$before'";; esac
entries_before=$(stat -c %s "$work/data/CommonPalette.cplt4")

# The menu mode; a right click on entry 2 opens the popup, "削除" is its last item.
tool post "#32770" "$common" 273 40140 || e2e_fail "cannot choose the menu mode"
sleep 0.5
[ "$(tool checked "#32770" "$stagepal" 40140)" = 1 ] || e2e_fail "the stage palette's mode button did not follow"
click_cell "$common" 3 2 0
sleep 0.5
e2e_screenshot "$KS_E2E_OUT/editor_palettes_popup.png"
xdotool key --delay 100 Up Return
sleep 1
# Entry 2 is gone: the selection went to entry 0, and a click on cell 2 selects
# nothing.
[ "$(status_of "$common")" = "0 : " ] || e2e_fail "after the deletion the status shows '$(status_of "$common")'"
tool post "#32770" "$common" 273 40139
sleep 0.3
click_cell "$common" 1 2 0
[ "$(status_of "$common")" = "0 : " ] || e2e_fail "cell 2 still holds an entry"
e2e_screenshot "$KS_E2E_OUT/editor_palettes_deleted.png"
# Saved with Ctrl+S from the stage window: the common palette file is smaller.
e2e_keys editor.exe ctrl+s
sleep 2
[ "$(stat -c %s "$work/data/CommonPalette.cplt4")" -lt "$entries_before" ] || e2e_fail "the saved common palette did not shrink"

# The line pen in the block palette; Space turns to the characters, whose palettes
# show it.
tool post "#32770" "$common" 273 40045
sleep 0.3
[ "$(tool checked "#32770" "$stagepal" 40045)" = 1 ] || e2e_fail "the stage block palette does not show the line pen"
e2e_keys editor.exe space
e2e_wait_window "#32770" "[コモン]キャラパレット" 10
e2e_wait_window "#32770" "キャラのグループ情報" 10
sleep 1
[ "$(tool checked "#32770" "[コモン]キャラパレット" 40045)" = 1 ] || e2e_fail "the character palette does not show the line pen"
[ "$(tool checked "#32770" "[ステージ]キャラパレット" 40044)" = 0 ] || e2e_fail "the normal pen stays checked"
e2e_screenshot "$KS_E2E_OUT/editor_palettes_characters.png"

# Minimise the stage window, restore the frame: the same windows at the same places.
rects() {
  local t
  for t in "$title" "[コモン]キャラパレット" "[ステージ]キャラパレット" "キャラのグループ情報"; do
    echo "$t $(tool rect "#32770" "$t" || echo hidden)"
  done
}
shown=$(rects)
tool post "#32770" "$title" 274 61472 || e2e_fail "cannot minimise"
sleep 2
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "[コモン]キャラパレット" 500 >/dev/null 2>&1 \
  && e2e_fail "a palette stays visible while minimised"
e2e_screenshot "$KS_E2E_OUT/editor_palettes_minimised.png"
tool post Kestrova4 "ケストロヴァ4" 274 61728 || e2e_fail "cannot restore"
e2e_wait_window "#32770" "$title" 20
e2e_wait_window "#32770" "キャラのグループ情報" 20
sleep 1
[ "$(rects)" = "$shown" ] || e2e_fail "restore gave back other windows: $(rects) instead of $shown"
e2e_screenshot "$KS_E2E_OUT/editor_palettes_restored.png"
palette_rect=$(tool rect "#32770" "[コモン]キャラパレット")

# End (nothing to save), start again: the palette opens at the same size and place.
"$WINELOADER" "$KS_WINTOOL" post Kestrova4 "ケストロヴァ4" 256 27
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"
e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$title" 60
e2e_wait_window "#32770" "$common" 30
sleep 1
e2e_keys editor.exe space
e2e_wait_window "#32770" "[コモン]キャラパレット" 10
sleep 1
[ "$(tool rect "#32770" "[コモン]キャラパレット")" = "$palette_rect" ] \
  || e2e_fail "the palette came back as $(tool rect "#32770" "[コモン]キャラパレット"), not $palette_rect"
e2e_screenshot "$KS_E2E_OUT/editor_palettes_second_start.png"
"$WINELOADER" "$KS_WINTOOL" post Kestrova4 "ケストロヴァ4" 256 27
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the second Editor did not end with 0"
echo "e2e: palette clicks, the popup's deletion, pen buttons, minimise and restore, sizes kept"
