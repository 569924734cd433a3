#!/usr/bin/env bash
# Times the Editor's window work on the sample project, driving the real Editor.exe
# under Wine: the palette kind changed through the menu commands (blocks, characters,
# items, ...), then the sample stage opened through the open dialog and a new stage
# made through the new-stage dialog, each timed from the command or the last click
# until the new windows are shown and painted. Prints every time in milliseconds,
# then the median and the largest of each kind, and the machine's load.
#   bench/editor_response.sh [CHANGES] [OPENS]      (defaults 10 and 3)
# Needs a build (scripts/test.sh or scripts/run.sh made one); starts and stops its own
# display, sound server and wineserver like scripts/run.sh.
set -euo pipefail
changes=${1:-10}
opens=${2:-3}
cd "$(dirname "$0")/.."
source bench/bench_env.sh

work=$dir/run/bench-editor
rm -rf "$work"
sample/make-sample.sh "$work" "$dir/art" >/dev/null
cp "$dir/editor/shell/Editor.exe" "$dir/vox/Vox.dll" "$work/"
mkdir -p "$work/e_data"
(cd "$work" && "$WINELOADER" "$dir/tools/editconfig/editconfig.exe" 'e_data\EditConfig.dat' 'data\stg4\Sample.stg4_501')
stage='ケストロヴァ4  data\stg4\Sample.stg4_501'
e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$stage" 60
e2e_wait_window "#32770" "[コモン]ブロックパレット" 30
sleep 2

# Commands of the palette kinds (menu) and the windows each kind shows.
kind_cmd=(40054 40055 40056)
kind_name=(ブロック キャラ アイテム)
conditions() {  # KIND: the kind's palettes shown, the other kinds' hidden
  local k=$1 i
  for i in 0 1 2; do
    if [ "$i" = "$k" ]; then
      echo "+[コモン]${kind_name[$i]}パレット"; echo "+[ステージ]${kind_name[$i]}パレット"
    else
      echo "-[コモン]${kind_name[$i]}パレット"; echo "-[ステージ]${kind_name[$i]}パレット"
    fi
  done
  if [ "$k" = 1 ]; then echo "+キャラのグループ情報"; else echo "-キャラのグループ情報"; fi
}
results=$(mktemp)
kind=0
for n in $(seq "$changes"); do
  kind=$(( (kind + 1) % 3 ))
  mapfile -t cond < <(conditions $kind)
  ms=$(tool timecmd "#32770" "$stage" "${kind_cmd[$kind]}" 30000 "${cond[@]}") || ms=timeout
  echo "palette kind change $n (to ${kind_name[$kind]}): $ms ms"
  echo "kind $ms" >>"$results"
  sleep 0.5
done
e2e_screenshot "$dir/run/bench_editor_kind.png"
# Back to blocks, the kind a rebuilt stage window starts with.
while [ $kind -ne 0 ]; do
  kind=$(( (kind + 1) % 3 ))
  mapfile -t cond < <(conditions $kind)
  tool timecmd "#32770" "$stage" "${kind_cmd[$kind]}" 30000 "${cond[@]}" >/dev/null || true
done

new_windows=("^[コモン]ブロックパレット" "^[ステージ]ブロックパレット")
# The open dialog gives a path that the Editor keeps relative to the project folder.
opened='ケストロヴァ4  .\data\stg4\Sample.stg4_501'
current=$stage
# open_sample TIMED: the open dialog, the sample's file name typed in, then OK.
open_sample() {
  tool post "#32770" "$current" 273 40074
  e2e_wait_window "#32770" "読み込むファイルの選択" 30
  sleep 0.5
  tool settext "#32770" "読み込むファイルの選択" 1148 'Sample.stg4_501' || e2e_fail "no file name box"
  if [ "$1" = timed ]; then
    tool timeclick "#32770" "読み込むファイルの選択" 1 30000 "^$opened" "${new_windows[@]}" \
      "-ステージの読み込み" "-読み込むファイルの選択" || e2e_screenshot "$dir/run/bench_editor_timeout.png"
  else
    tool click "#32770" "読み込むファイルの選択" 1
    e2e_wait_window "#32770" "$opened" 30
  fi
}
for n in $(seq "$opens"); do
  ms=$(open_sample timed)
  current=$opened
  echo "open the sample stage $n: $ms ms"
  echo "open $ms" >>"$results"
  [ "$n" = 1 ] && e2e_screenshot "$dir/run/bench_editor_open.png"
  sleep 1
  # New: the new-stage dialog, OK, then "はい" to give up the open stage.
  tool post "#32770" "$current" 273 40079
  e2e_wait_window "#32770" "ステージの新規作成" 30
  sleep 0.5
  # Posted: the OK asks its question in a modal box, which a click would wait for.
  tool post "#32770" "ステージの新規作成" 273 1000 || e2e_fail "no new-stage dialog"
  e2e_wait_window "#32770" "新規作成の確認" 30
  ms=$(tool timeclick "#32770" "新規作成の確認" 6 30000 "^ケストロヴァ4" "${new_windows[@]}" \
       "-ステージの新規作成" "-新規作成の確認") || ms=timeout
  echo "new stage $n: $ms ms"
  echo "new $ms" >>"$results"
  [ "$n" = 1 ] && e2e_screenshot "$dir/run/bench_editor_new.png"
  current='ケストロヴァ4'
  sleep 1
  # The sample again, so that the next open replaces a stage with a path.
  open_sample untimed
  current=$opened
  sleep 1
done

"$WINELOADER" "$KS_WINTOOL" post Kestrova4 "ケストロヴァ4" 256 27
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || true
echo "summary (ms; goal: a kind change at most 300, an open or a new stage at most 1500):"
for what in kind open new; do
  awk -v w="$what" '$1 == w && $2 != "timeout" { print $2 }' "$results" | sort -n | awk -v w="$what" '
    { v[NR] = $1 } END { if (NR) printf "  %-5s n=%d median %d most %d\n", w, NR, v[int((NR + 1) / 2)], v[NR] }'
  t=$(awk -v w="$what" '$1 == w && $2 == "timeout"' "$results" | wc -l)
  [ "$t" -gt 0 ] && echo "  $what: $t timed out"
done
rm -f "$results"
echo "load: $(uptime | sed 's/.*load average: //')"
echo "screenshots: $dir/run/bench_editor_kind.png, bench_editor_open.png, bench_editor_new.png"
