#!/usr/bin/env bash
# Times a fresh CI run phase by phase: clones a commit of this checkout into a new
# folder, runs .ci/run there as CI does (fresh build folders, no compiler cache) and
# prints each phase's wall time, the processor time of its processes and the load at
# its end, the longest test entries of each test phase, then the whole run's time.
# Usage: scripts/ci-time.sh [--cores LIST] [--keep] [COMMIT]
#   --cores 0,1  bind the run to these processors (taskset), as on a two-core machine
#   --keep       keep the clone and its build folders
#   --ccache     let the builds use the machine's compiler cache (a warm cache: the
#                build phases then do not show a fresh machine's compile time)
#   COMMIT       what to clone (default: the checkout's HEAD; changes not committed
#                are not in the clone)
set -euo pipefail
source "$(dirname "$0")/common.sh"

cores= keep= commit= nocache=(CCACHE_DISABLE=1)
while [ $# -gt 0 ]; do
  case $1 in
    --cores) cores=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --ccache) nocache=(); shift ;;
    -*) echo "ci-time: unknown option $1" >&2; exit 2 ;;
    *) commit=$1; shift ;;
  esac
done
commit=$(git -C "$KS_ROOT" rev-parse "${commit:-HEAD}")
work=$(mktemp -d "${TMPDIR:-/tmp}/ci-time.XXXXXX")
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT
git clone -q "$KS_ROOT" "$work/src"
git -C "$work/src" checkout -q "$commit"

bind=()
[ -z "$cores" ] || bind=(taskset -c "$cores")
mkdir -p "$KS_ROOT/build"
log=$KS_ROOT/build/ci-time-$(date +%Y%m%d-%H%M%S).log
echo "ci-time: commit $commit in $work/src${cores:+, processors $cores}"
echo "ci-time: before: $(uptime)"
start=$(date +%s)
# Nothing of the caller's environment but the search path and home; the processor
# count (nproc) follows the binding, and with it the build's and CTest's parallel
# jobs; a fresh machine has no compiler cache (unless --ccache).
# Each line of the log begins with the seconds since the start.
set +e
(cd "$work/src" && env -i PATH="$PATH" HOME="$HOME" "${nocache[@]}" "${bind[@]}" .ci/run) 2>&1 |
  while IFS= read -r line; do printf -v now '%(%s)T' -1; printf '%5d %s\n' $((now - start)) "$line"; done > "$log"
rc=${PIPESTATUS[0]}
set -e
end=$(date +%s)
echo "ci-time: after: $(uptime)"

if grep -qE '^ *[0-9]+ test: phase ' "$log"; then
  grep -E '^ *[0-9]+ test: phase ' "$log" | sed -E 's/^ *[0-9]+ test: /ci-time: /'
else
  # A run that does not print its phases: their starts from the lines that begin them.
  awk -v total=$((end - start)) '
    function mark(name) { if (phase != "") printf "ci-time: phase %s: %d s\n", phase, $1 - at; phase = name; at = $1 }
    BEGIN { phase = "set-up"; at = 0 }
    / test: building for / { mark("build") }
    / test: compiling the PE32 build/ { mark("build i686") }
    / Test project / { mark("tests") }
    END { printf "ci-time: phase %s: %d s\n", phase, total - at }' "$log"
fi
# The longest test entries: with processors enough, a test phase lasts about as long
# as its longest entry.
awk '/ Test +#[0-9]+: .* sec$/ { for (i = 1; i < NF; i++) if ($i ~ /^#[0-9]+:$/) print $(NF - 1), $(i + 1) }' "$log" |
  sort -rn | head -n 8 | awk '{ printf "ci-time: longest entry: %s %s s\n", $2, $1 }'
grep -E '^ *[0-9]+ test: ([0-9]+ test cases|retried|FAILED)' "$log" | sed -E 's/^ *[0-9]+ test: /ci-time: /' || true
echo "ci-time: the whole run: $(( (end - start) / 60 )) min $(( (end - start) % 60 )) s, exit code $rc (log: $log)"
exit $rc
