#!/usr/bin/env bash
# Starts of the Editor that end at once: without "data" beside a "default" the
# question comes first and No creates nothing and leaves the settings as they were; without "bmp\plt\Palette.bmp" the
# palette's message and the project's come, no stage window opens, and the
# remembered stage is forgotten.
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5
work=$(mktemp -d)
trap 'editor_close_leftovers; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"

# No data, a default: the question, No, and nothing is made.
nodata=$work/nodata
editor_project "$nodata"
editor_remember "$nodata" 'data\stg4\Sample.stg4_501'
rm -rf "$nodata/data" "$nodata/user_data"
cp "$nodata/e_data/EditConfig.dat" "$work/config-before"
(cd "$nodata" && find . | sort) >"$work/before.txt"
e2e_start "$nodata" Editor.exe
e2e_wait_window "#32770" "" 60
sleep 1
e2e_screenshot "$KS_E2E_OUT/editor_no_data_question.png"
# The question is the only box: answer No (IDNO = 7).
hwnd=$("$WINELOADER" "$KS_WINTOOL" wait "#32770" - 1000)
text=$("$WINELOADER" "$KS_WINTOOL" text "#32770" - | tr -d '\r' | iconv -f CP932 -t UTF-8 | head -1)
[ "$text" = "データが存在しません！デフォルトデータを作成しますか？" ] || e2e_fail "the first box says: $text"
"$WINELOADER" "$KS_WINTOOL" click "#32770" - 7 || e2e_fail "cannot answer No"
e2e_wait_exit 30 || e2e_fail "No did not end the Editor with 0"
(cd "$nodata" && find . | grep -v '^./Report_Editor.txt$' | grep -v '^./e2e-stdout.txt$' | sort) >"$work/after.txt"
grep -v '^./e2e-stdout.txt$' "$work/before.txt" >"$work/before-files.txt"
diff "$work/before-files.txt" "$work/after.txt" || e2e_fail "answering No created files or folders"
cmp -s "$nodata/e_data/EditConfig.dat" "$work/config-before" || e2e_fail "answering No changed EditConfig.dat"

# No palette bitmap: its message, then the project's, then the end; no stage window.
nopal=$work/nopalette
editor_project "$nopal"
editor_remember "$nopal" 'data\stg4\Sample.stg4_501'
rm -f "$nopal/bmp/plt/Palette.bmp"
e2e_start "$nopal" Editor.exe
e2e_wait_window "#32770" "エラー" 60
first=$(editor_box_text エラー)
printf '%s\n' "$first" | grep -qF 'パレットの生成に失敗！' || e2e_fail "first box: $first"
printf '%s\n' "$first" | grep -qF 'bmp\plt\Palette.bmp が見つかりません！' || e2e_fail "first box: $first"
e2e_screenshot "$KS_E2E_OUT/editor_no_palette.png"
e2e_close "#32770" "エラー"
sleep 1
e2e_wait_window "#32770" "エラー" 30
second=$(editor_box_text エラー)
[ "$second" = "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！" ] \
  || e2e_fail "second box: $second"
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "ケストロヴァ4" 300 >/dev/null 2>&1 && e2e_fail "a stage window opened"
e2e_close "#32770" "エラー"
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0 after the failed load"
grep -q 'Sample' "$nopal/e_data/EditConfig.dat" && e2e_fail "the remembered stage was kept"
echo "e2e: No to the default data creates nothing; a missing palette ends the start without a stage"
