#!/usr/bin/env bash
# Start-up failures of the project's files: a missing sound database names its path in a
# box and in the report log, then the database failure follows; the Game ends with 0.
# Arguments: GAME VOX ART SOURCE
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"
rm "$work/data/database/Sound.dat"
before=$(cd "$work" && find data -type f | sort | xargs md5sum)

e2e_start "$work" Game.exe
game_wait_box "エラー" 60
text=$(game_box_text "エラー")
[ "$text" = 'data\database\Sound.dat のロードに失敗！' ] || e2e_fail "first box: '$text'"
mkdir -p "$KS_E2E_OUT"
e2e_screenshot "$KS_E2E_OUT/game_sound_database_missing.png"
e2e_close "#32770" "エラー"
sleep 0.5
game_wait_box "エラー" 30
text=$(game_box_text "エラー")
[ "$text" = 'データベースの読み込みに失敗…' ] || e2e_fail "second box: '$text'"
e2e_close "#32770" "エラー"
code=0
e2e_wait_exit 30 || code=$?
[ "$code" = 0 ] || e2e_fail "the Game ended with $code"

game_report_has "$work" 'data\database\Sound.dat のロードに失敗！' || e2e_fail "no report line for Sound.dat"
game_report_has "$work" 'データベースの読み込みに失敗…' || e2e_fail "no report line for the databases"
[ ! -e "$work/data/database/Sound.dat" ] || e2e_fail "Sound.dat was written back"
after=$(cd "$work" && find data -type f | sort | xargs md5sum)
[ "$before" = "$after" ] || e2e_fail "the Game changed files under data"
echo "e2e: a missing Sound.dat gave both boxes and both report lines, and the Game ended with 0"
