#!/usr/bin/env bash
# Runs one fuzz driver over many mutated inputs, in batches of separate processes.
# Usage: scripts/fuzz.sh <kind> <count> [batch size] [seed folder] [first input]
#   kind: the driver's name without "fuzz_" (tools/fuzz/fuzz_<kind>.cpp)
#   first input: the index of the first input (0); input i is the same in every run,
#   so runs over separate ranges, each with its own KS_BUILD_DIR, add up.
# Needs a build (scripts/test.sh). Inputs that crash or hang the reader are kept in
# build/<arch>/fuzz/<kind>/ as crash-*.bin and hang-*.bin; the run goes on after them.
# Prints the inputs run and the crashes and hangs found.
# With KS_KEEP_ENV=1 the run uses the environment already started for the build
# tree and leaves it running (several drivers at once, or tests beside them);
# otherwise it starts its own and stops it at the end.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$KS_ROOT/scripts/winenv.sh"
kind=$1 count=$2 batch=${3:-5000} seeds=${4:-} first=${5:-0}
arch=$(ks_arch)
dir=$(ks_build_dir "$arch")
# KS_FUZZ_BIN: a folder holding copies of the drivers, so that a long run goes on
# with the same programs while the build tree is rebuilt.
exe=${KS_FUZZ_BIN:-$dir/tools/fuzz}/fuzz_$kind.exe
[ -f "$exe" ] || { echo "fuzz: no $exe (build first)" >&2; exit 1; }
if [ "${KS_KEEP_ENV:-0}" = 1 ] && [ -f "$dir/run/wine.env" ]; then
  :
else
  trap 'ks_env_stop "$dir"' EXIT
  ks_env_start "$dir" "$arch" || { echo "fuzz: the environment did not start (above)" >&2; exit 1; }
fi
source "$dir/run/wine.env"
work=$dir/fuzz/$kind
mkdir -p "$work"
wwork=$(winepath -w "$work" 2>/dev/null || echo "Z:${work//\//\\}")
wseeds=
if [ -n "$seeds" ]; then
  abs=$(cd "$seeds" && pwd)
  wseeds=$(winepath -w "$abs" 2>/dev/null || echo "Z:${abs//\//\\}")
fi
next=$first crashes=0 hangs=0
end=$(( first + count ))
while [ "$next" -lt "$end" ]; do
  n=$(( end - next < batch ? end - next : batch ))
  rm -f "$work/index.txt"
  set +e
  # A batch that outlives its time (the watchdog itself stuck) counts as a hang.
  timeout --kill-after=10 $(( 60 + n / 10 )) "$KS_ROOT/scripts/wine-run" "$exe" "$wwork" "$next" "$n" $wseeds \
    > "$work/batch.log" 2>&1
  rc=$?
  set -e
  tail -n 2 "$work/batch.log"
  case $rc in
    0) next=$(( next + n )) ;;
    2|3)
      [ $rc -eq 2 ] && crashes=$(( crashes + 1 )) || hangs=$(( hangs + 1 ))
      at=$(grep -oE '(crash|hang) at input [0-9]+' "$work/batch.log" | grep -oE '[0-9]+$' | tail -1)
      at=${at:-$(tr -d '\r\n' < "$work/index.txt" 2>/dev/null || echo "$next")}
      # A crashing reader may have broken the heap before the harness could copy it.
      what=$([ $rc -eq 2 ] && echo crash || echo hang)
      [ -f "$work/$what-$kind-$at.bin" ] || cp -f "$work/current.bin" "$work/$what-$kind-$at.bin" 2>/dev/null || true
      next=$(( at + 1 )) ;;
    *)
      hangs=$(( hangs + 1 ))
      cur=$(tr -d '\r\n' < "$work/index.txt" 2>/dev/null || echo "$next")
      cp -f "$work/current.bin" "$work/hang-$kind-$cur.bin" 2>/dev/null || true
      echo "batch ended with $rc at input $cur"
      next=$(( cur + 1 )) ;;
  esac
done
echo "fuzz $kind: $count inputs from $first, $crashes crashes, $hangs hangs (kept in $work)"
[ $(( crashes + hangs )) -eq 0 ]
