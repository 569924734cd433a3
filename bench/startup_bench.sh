#!/usr/bin/env bash
# The start-up benchmark: starts the Game on the sample project several times per
# back end (a window each time) and prints, for each start, the time from the
# start of the process to the title's first frame on the screen and to the title
# shown in full (its fade-in done), then the medians. The Game's start-up profile
# (the debug log's "startup" lines) tells those times; the clock of each line is
# compared with the moment this script started the process.
#
# Usage (in the environment of a test run, README.md):
#   bench/startup_bench.sh [STARTS] [BACK_ENDS] [SAMPLE_FOLDER]
#     STARTS         starts per back end (5)
#     BACK_ENDS      comma-separated from directdraw, direct3d (both)
#     SAMPLE_FOLDER  a sample folder with Game.exe; made in a temporary folder
#                    from the build (KS_BUILD) when not given
# KS_BENCH_PROFILE=1 prints the whole profile of the last start of each back end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
starts=${1:-5}
backends=${2:-directdraw,direct3d}
folder=${3:-}
: "${WINELOADER:?start the environment first (README.md: source build/<arch>/run/wine.env)}"
build=${KS_BUILD:?KS_BUILD is not set (source build/<arch>/run/wine.env)}
wintool=$build/tests/e2e/wintool.exe

if [ -z "$folder" ]; then
  folder=$(mktemp -d)
  trap 'rm -rf "$folder"' EXIT
  "$root/sample/make-sample.sh" "$folder" "$build/art" >/dev/null
  cp "$build/game/shell/Game.exe" "$build/vox/Vox.dll" "$folder/"
fi

source "$root/tests/e2e/game_project.sh"  # game_profile_clock
now_ms() { date +%s%3N; }
clock_of() { game_profile_clock "$folder" "$1"; }

# one_start D3D: starts the Game, waits for the title in full, closes it; prints
# "first full" in milliseconds after the start.
one_start() {
  printf '%s\r\n' "Direct3D=$1" WindowMode=1 ShowFps=1 Exit >"$folder/System.ini"
  rm -f "$folder/EC_Game.txt"
  local t0 pid first full n=600
  t0=$(now_ms)
  (cd "$folder" && KS_EC_LOG=1 exec "$WINELOADER" Game.exe </dev/null >/dev/null 2>&1) &
  pid=$!
  full=
  until [ -n "$full" ] || [ $n -eq 0 ]; do
    sleep 0.05
    full=$(clock_of "scene 0: shown in full")
    n=$((n - 1))
  done
  first=$(clock_of "scene 0: first frame presented")
  "$WINELOADER" "$wintool" close Kestrova4 - >/dev/null 2>&1 || true
  n=300
  while kill -0 "$pid" 2>/dev/null && [ $n -gt 0 ]; do sleep 0.1; n=$((n - 1)); done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ -z "$full" ] || [ -z "$first" ]; then
    echo "failed"
    return
  fi
  echo "$((first - t0)) $((full - t0))"
}

median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

echo "start-up benchmark: $starts starts per back end, load $(cut -d' ' -f1-3 /proc/loadavg)"
for backend in ${backends//,/ }; do
  case $backend in
    directdraw) d3d=0 ;;
    direct3d) d3d=1 ;;
    *) echo "unknown back end: $backend" >&2; exit 2 ;;
  esac
  firsts=() fulls=()
  for i in $(seq "$starts"); do
    result=$(one_start "$d3d")
    if [ "$result" = failed ]; then
      printf '%-10s start %d: no title within 30 s\n' "$backend" "$i"
      continue
    fi
    read -r first full <<<"$result"
    firsts+=("$first") fulls+=("$full")
    printf '%-10s start %d: first title frame %5d ms, title in full %5d ms\n' "$backend" "$i" "$first" "$full"
  done
  printf '%-10s median:  first title frame %5s ms, title in full %5s ms\n' "$backend" \
    "$(printf '%s\n' "${firsts[@]}" | median)" "$(printf '%s\n' "${fulls[@]}" | median)"
  if [ -n "${KS_BENCH_PROFILE:-}" ]; then
    tr -d '\r' <"$folder/EC_Game.txt" | iconv -f CP932 -t UTF-8 -c | grep '^startup'
  fi
done
