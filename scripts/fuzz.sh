#!/usr/bin/env bash
# Runs one fuzz driver over many mutated inputs, in batches of separate processes.
# Usage: scripts/fuzz.sh <kind> <count> [batch size] [seed folder]
#   kind: the driver's name without "fuzz_" (tools/fuzz/fuzz_<kind>.cpp)
#   KS_FUZZ_FIRST: the index of the first input (default 0), so that runs in separate
#   build trees (KS_BUILD_DIR) can share a range between them.
# Needs a build (scripts/test.sh). Inputs that crash or hang the reader are kept in
# build/<arch>/fuzz/<kind>/ as crash-*.bin and hang-*.bin; the run goes on after them.
# Prints the inputs run and the crashes and hangs found.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$KS_ROOT/scripts/winenv.sh"
kind=$1 count=$2 batch=${3:-5000} seeds=${4:-}
arch=$(ks_arch)
dir=$(ks_build_dir "$arch")
exe=$dir/tools/fuzz/fuzz_$kind.exe
[ -f "$exe" ] || { echo "fuzz: no $exe (build first)" >&2; exit 1; }
ks_env_start "$dir" "$arch"
trap 'ks_env_stop "$dir"' EXIT
source "$dir/run/wine.env"
work=$dir/fuzz/$kind
mkdir -p "$work"
wwork=$(winepath -w "$work" 2>/dev/null || echo "Z:${work//\//\\}")
wseeds=
[ -n "$seeds" ] && wseeds=$(winepath -w "$(cd "$seeds" && pwd)" 2>/dev/null)
first=${KS_FUZZ_FIRST:-0}
end=$(( first + count ))
next=$first crashes=0 hangs=0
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
echo "fuzz $kind: $count inputs, $crashes crashes, $hangs hangs (kept in $work)"
[ $(( crashes + hangs )) -eq 0 ]
