#!/usr/bin/env bash
# The game-system settings sheet in the Editor on the sample project: opened by its
# command (40122), which sent again leaves one sheet with the stage window still
# disabled (enabled again once the sheet closed), a title typed, another font chosen (the preview changes), tab "6"
# with the first System.ini key renamed, OK; data\System.dat read back through the
# data model holds all three (screenshot of page 1 with its font preview).
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG SYSTEMFILE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5 SYSTEMFILE=$6
work=$(mktemp -d)
sheet='システムの設定'
trap '"$WINELOADER" "$KS_WINTOOL" close "#32770" "$sheet" >/dev/null 2>&1 || true; editor_close_leftovers; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
editor_remember "$work" 'data\stg4\Sample.stg4_501'
title='ケストロヴァ4  data\stg4\Sample.stg4_501'
tool() { "$WINELOADER" "$KS_WINTOOL" "$@" | tr -d '\r'; }
# The font preview (control 1076 of page 1) as a picture.
preview() {  # FILE
  local l t r b
  read -r l t r b <<<"$(tool itemrect "#32770" "$sheet" 1076)" || e2e_fail "no font preview 1076"
  import -window root -display "$DISPLAY" -crop "$((r - l))x$((b - t))+$l+$t" +repage "$1" 2>/dev/null \
    || e2e_fail "cannot take the preview"
}

e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$title" 60
e2e_wait_window "#32770" "[コモン]ブロックパレット" 30
tool post "#32770" "$title" 273 40122 || e2e_fail "cannot send the system settings command"
e2e_wait_window "#32770" "$sheet" 30
sleep 1
tool post "#32770" "$title" 273 40122 || e2e_fail "cannot send the system settings command again"
sleep 2
e2e_wait_window "#32770" "$sheet" 30
sheets=$(tool count "#32770" "$sheet")
[ "$sheets" = 1 ] || e2e_fail "the command sent twice left $sheets sheets"
[ "$(tool enabled "#32770" "$title")" = 0 ] || e2e_fail "the stage window is enabled beside the sheet"
tool settext "#32770" "$sheet" 1317 '剣の国' || e2e_fail "no title edit 1317"
preview "$work/before.png"
tool select "#32770" "$sheet" 1454 2 || e2e_fail "no font combo 1454"
sleep 1
preview "$work/after.png"
e2e_screenshot "$KS_E2E_OUT/editor_system_settings.png"
cp "$work/before.png" "$KS_E2E_OUT/editor_system_settings_font_before.png"
cp "$work/after.png" "$KS_E2E_OUT/editor_system_settings_font_after.png"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
[ "${changed%% *}" != 0 ] || e2e_fail "the font preview did not change"
# Tab "6" (PSM_SETCURSEL), the Direct3D key renamed.
tool post "#32770" "$sheet" 1125 5 || e2e_fail "cannot show tab 6"
sleep 1
tool settext "#32770" "$sheet" 1418 UseD3D || e2e_fail "no key edit 1418"
e2e_click "#32770" "$sheet" 1
sleep 2
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "エラー" 300 >/dev/null 2>&1 && e2e_fail "an error box came up"
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "$sheet" 300 >/dev/null 2>&1 && e2e_fail "the sheet stayed open"
e2e_wait_window "#32770" "$title" 30
[ "$(tool enabled "#32770" "$title")" = 1 ] || e2e_fail "the stage window stayed disabled after the sheet closed"

shown=$(cd "$work" && "$WINELOADER" "$SYSTEMFILE" | tr -d '\r' | iconv -f CP932 -t UTF-8) \
  || e2e_fail "System.dat cannot be read"
echo "$shown" > "$KS_E2E_OUT/editor_system_settings.txt"
grep -qxF "title=剣の国" <<<"$shown" || e2e_fail "System.dat lacks the title: $shown"
grep -qxF "font=2" <<<"$shown" || e2e_fail "System.dat lacks the font: $shown"
grep -qxF "ini0=UseD3D" <<<"$shown" || e2e_fail "System.dat lacks the key: $shown"

"$WINELOADER" "$KS_WINTOOL" post Kestrova4 "ケストロヴァ4" 256 27
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"
echo "e2e: the title, font and a System.ini key set in the system settings sheet and read back"
