#!/usr/bin/env bash
# The database window of the Editor on the sample project: the menu command opens it
# (the stage window hides), an animation set renamed on the first tab, the
# animation tab whose sample moves (two pictures a moment apart differ in the
# sample), a new animation whose frames "パターンの編集" edits at once, OK: the stage
# window is back and data\database\AnimeSet.dat and Anime.dat, read back through the
# data model, hold the new name and the new animation's two frames.
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG DATABASEFILES
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5 DATABASEFILES=$6
work=$(mktemp -d)
trap 'editor_close_leftovers; "$WINELOADER" "$KS_WINTOOL" close "#32770" "アニメパターン" >/dev/null 2>&1 || true; "$WINELOADER" "$KS_WINTOOL" close "#32770" "データベース" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
editor_remember "$work" 'data\stg4\Sample.stg4_501'
# Animation 1, the one the animation tab shows first, moves: three frames of 1/10 s.
(cd "$work" && "$WINELOADER" "$DATABASEFILES" moving) || e2e_fail "cannot write the moving animation"
title='ケストロヴァ4  data\stg4\Sample.stg4_501'
sheet='データベース'
tool() { "$WINELOADER" "$KS_WINTOOL" "$@" | tr -d '\r'; }
# crop_sample FILE OUT: the sample picture (control 1070) cut out of a screenshot.
crop_sample() {
  local l t r b
  read -r l t r b < <(tool rect "#32770" "$sheet" 1070)
  convert "$1" -crop "$((r - l))x$((b - t))+$l+$t" +repage "$2"
}

e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$title" 60
sleep 2

# The database window: the only working window while it is open.
tool post "#32770" "$title" 273 40063 || e2e_fail "cannot send the database command"
e2e_wait_window "#32770" "$sheet" 30
sleep 1
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "$title" 300 >/dev/null 2>&1 && e2e_fail "the stage window stayed shown"

# The first set renamed on the first tab.
tool settext "#32770" "$sheet" 1002 "E2E勇者" || e2e_fail "no name edit on the first tab"
sleep 0.5
e2e_screenshot "$KS_E2E_OUT/editor_database_sets.png"

# The animation tab (PSM_SETCURSEL): its sample moves.
tool post "#32770" "$sheet" 1125 1 || e2e_fail "cannot show the animation tab"
sleep 1.5
e2e_screenshot "$KS_E2E_OUT/editor_database_anime_1.png"
moved=0
for i in 1 2 3 4 5 6; do
  sleep 0.15
  e2e_screenshot "$KS_E2E_OUT/editor_database_anime_2.png"
  crop_sample "$KS_E2E_OUT/editor_database_anime_1.png" "$work/sample_1.png"
  crop_sample "$KS_E2E_OUT/editor_database_anime_2.png" "$work/sample_2.png"
  if ! compare -metric AE "$work/sample_1.png" "$work/sample_2.png" null: >/dev/null 2>&1; then
    moved=1
    break
  fi
done
[ "$moved" = 1 ] || e2e_fail "the sample of the animation tab did not move"

# "新規", then "パターンの編集": the pattern dialog opens at once on the new animation
# (its one default frame); "挿入" gives it a second frame, OK stores them.
tool click "#32770" "$sheet" 1066 || e2e_fail "no 新規 on the animation tab"
sleep 0.5
tool postclick "#32770" "$sheet" 1226 || e2e_fail "no パターンの編集 on the animation tab"
e2e_wait_window "#32770" "アニメパターン" 30
frames=$(tool rows "#32770" "アニメパターン" 1206 | head -n 1)
[ "$frames" = "0-1" ] || e2e_fail "the pattern dialog shows '$frames' as its first frame, not the new animation's"
tool click "#32770" "アニメパターン" 1066 || e2e_fail "no 挿入 in the pattern dialog"
sleep 0.5
e2e_screenshot "$KS_E2E_OUT/editor_database_new_pattern.png"
tool click "#32770" "アニメパターン" 1000 || e2e_fail "no OK in the pattern dialog"
n=50
while "$WINELOADER" "$KS_WINTOOL" wait "#32770" "アニメパターン" 100 >/dev/null 2>&1 && [ $n -gt 0 ]; do
  sleep 0.1; n=$((n - 1))
done

# OK: written, closed, the stage window back.
e2e_click "#32770" "$sheet" 1
e2e_wait_window "#32770" "$title" 30
n=50
while "$WINELOADER" "$KS_WINTOOL" wait "#32770" "$sheet" 100 >/dev/null 2>&1 && [ $n -gt 0 ]; do
  sleep 0.1; n=$((n - 1))
done
sets=$(cd "$work" && "$WINELOADER" "$DATABASEFILES" sets | tr -d '\r' | iconv -f CP932 -t UTF-8) \
  || e2e_fail "AnimeSet.dat cannot be read"
first=$(printf '%s\n' "$sets" | head -n 1)
[ "$first" = "0 E2E勇者" ] || e2e_fail "AnimeSet.dat holds '$first' as its first set"
animes=$(cd "$work" && "$WINELOADER" "$DATABASEFILES" animes | tr -d '\r' | iconv -f CP932 -t UTF-8) \
  || e2e_fail "Anime.dat cannot be read"
moving=$(printf '%s\n' "$animes" | sed -n 2p)
added=$(printf '%s\n' "$animes" | tail -n 1)
[ "${moving##*|}" = 3 ] || e2e_fail "animation 1 holds '$moving' after the new animation's edit"
[ "$added" = "$(($(printf '%s\n' "$animes" | wc -l) - 1)) |2" ] || e2e_fail "the new animation is '$added'"
e2e_screenshot "$KS_E2E_OUT/editor_database_closed.png"

e2e_close Kestrova4 "ケストロヴァ4"
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"
echo "e2e: the database window renamed a set, showed a moving sample, edited a new animation's frames and wrote both files"
