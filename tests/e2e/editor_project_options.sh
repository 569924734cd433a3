#!/usr/bin/env bash
# The project options sheet in the Editor on the sample project: opened by its command
# (40062), tab "継承のデフォルト", the character "ステージ→配置" check "HP" ticked and
# combo 1267 set to "継承しない", OK; data\PrjOption.dat read back through the data
# model holds both (screenshot of the page).
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG SYSTEMFILE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5 SYSTEMFILE=$6
work=$(mktemp -d)
sheet='プロジェクトオプション'
trap '"$WINELOADER" "$KS_WINTOOL" close "#32770" "$sheet" >/dev/null 2>&1 || true; editor_close_leftovers; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
editor_remember "$work" 'data\stg4\Sample.stg4_501'
title='ケストロヴァ4  data\stg4\Sample.stg4_501'
tool() { "$WINELOADER" "$KS_WINTOOL" "$@" | tr -d '\r'; }
options() { (cd "$work" && "$WINELOADER" "$SYSTEMFILE" options | tr -d '\r' | iconv -f CP932 -t UTF-8); }
hp=23       # the character's field group "HP"
hpcheck=1220  # its check in the "ステージ→配置" column

# The sample's options with HP of the character column cleared, so that the tick
# below is a change.
(cd "$work" && "$WINELOADER" "$SYSTEMFILE" clearflag 1 $hp) || e2e_fail "cannot prepare PrjOption.dat"
before=$(options) || e2e_fail "PrjOption.dat cannot be read"
flags=$(sed -n 's/^stageplace1=//p' <<<"$before")
[ "${flags:$hp:1}" = 0 ] || e2e_fail "the HP flag was not cleared: $before"
grep -qxF "stageplacekind1=2" <<<"$before" || e2e_fail "the sample's character kind is not the stage palette: $before"

e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$title" 60
e2e_wait_window "#32770" "[コモン]ブロックパレット" 30
tool post "#32770" "$title" 273 40062 || e2e_fail "cannot send the project options command"
e2e_wait_window "#32770" "$sheet" 30
sleep 1
# Tab "継承のデフォルト" (PSM_SETCURSEL).
tool post "#32770" "$sheet" 1125 1 || e2e_fail "cannot show the inheritance tab"
sleep 1
e2e_click "#32770" "$sheet" "$hpcheck"
tool select "#32770" "$sheet" 1267 0 || e2e_fail "no combo 1267"
sleep 1
e2e_screenshot "$KS_E2E_OUT/editor_project_options.png"
e2e_click "#32770" "$sheet" 1
sleep 2
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "エラー" 300 >/dev/null 2>&1 && e2e_fail "an error box came up"
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "$sheet" 300 >/dev/null 2>&1 && e2e_fail "the sheet stayed open"
e2e_wait_window "#32770" "$title" 30

shown=$(options) || e2e_fail "PrjOption.dat cannot be read after OK"
echo "$shown" > "$KS_E2E_OUT/editor_project_options.txt"
grep -qxF "stageplacekind1=0" <<<"$shown" || e2e_fail "PrjOption.dat lacks the character's kind: $shown"
flags=$(sed -n 's/^stageplace1=//p' <<<"$shown")
[ "${flags:$hp:1}" = 1 ] || e2e_fail "PrjOption.dat lacks the HP flag: $shown"
# The other columns' values stay.
for k in 0 2; do
  grep -qxF "$(grep "^stageplace$k=" <<<"$before")" <<<"$shown" || e2e_fail "kind $k changed: $shown"
done

"$WINELOADER" "$KS_WINTOOL" post Kestrova4 "ケストロヴァ4" 256 27
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"
echo "e2e: a character flag and inheritance palette set in the project options sheet and read back"
