#!/usr/bin/env bash
# Checks the test rig's verdicts on its own test program (RigSelfTest.cpp): a case
# that fails once is retried and the run passes; a case that fails twice fails the
# run and is named; a case that ends the program or hangs counts as a failure, the
# cases after it still run; the run's summary names the retried and failed cases.
# usage: check_rig.sh SCRIPTS_FOLDER RIG_SELFTEST_EXE
set -u
scripts=$1 exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "check_rig: FAIL: $*"; failures=$((failures + 1)); }

# run NAME EXPECTED_EXIT [VARIABLE=VALUE...]: the program through the runner, its
# report in $work/NAME.out, its verdicts in $work/results/NAME.cases.
run() {
  local name=$1 expected=$2 rc; shift 2
  env "$@" KS_TEST_RESULTS="$work/results" KS_GTEST_FILTER= \
    "$scripts/gtest-run" --name "$name" --case-timeout 5 "$exe" > "$work/$name.out" 2>&1
  rc=$?
  sed "s/^/  $name | /" "$work/$name.out"
  [ "$rc" -eq "$expected" ] || fail "$name: the runner ended with $rc, not $expected"
}
marker() { local w='Z:'"$work/$1"; echo "${w//\//\\}"; }
is() {  # NAME VERDICT CASE...
  local name=$1 verdict=$2 c; shift 2
  for c in "$@"; do
    grep -qx "$verdict $c" "$work/results/$name.cases" 2>/dev/null ||
      fail "$name: $c is not $verdict ($(tr '\n' ';' < "$work/results/$name.cases" 2>/dev/null))"
  done
}
says() { grep -qF -- "$2" "$work/$1.out" || fail "$1: the report does not say: $2"; }

all=(RigSelfTest.Passes RigSelfTest.FailsOnce RigSelfTest.FailsAlways RigSelfTest.EndsTheProgramOnce
     RigSelfTest.HangsOnce RigSelfTestLater.Passes)
others() { local c; for c in "${all[@]}"; do [ "$c" = "$1" ] || echo "$c"; done; }

run plain 0
is plain passed "${all[@]}"
says plain "6 cases"

run fail_once 0 KS_RIG_FAIL_ONCE="$(marker fail_once)"
is fail_once retried RigSelfTest.FailsOnce
mapfile -t rest < <(others RigSelfTest.FailsOnce); is fail_once passed "${rest[@]}"
says fail_once "RETRIED (failed once, then passed): RigSelfTest.FailsOnce"

run fail_always 1 KS_RIG_FAIL_ALWAYS=1
is fail_always failed RigSelfTest.FailsAlways
mapfile -t rest < <(others RigSelfTest.FailsAlways); is fail_always passed "${rest[@]}"
says fail_always "FAILED twice: RigSelfTest.FailsAlways"
says fail_always "failing every time, as the switch asks"

run end_once 0 KS_RIG_END_ONCE="$(marker end_once)"
is end_once retried RigSelfTest.EndsTheProgramOnce
mapfile -t rest < <(others RigSelfTest.EndsTheProgramOnce); is end_once passed "${rest[@]}"
says end_once "RigSelfTest.EndsTheProgramOnce ended the program"

run hang_once 0 KS_RIG_HANG_ONCE="$(marker hang_once)"
is hang_once retried RigSelfTest.HangsOnce
mapfile -t rest < <(others RigSelfTest.HangsOnce); is hang_once passed "${rest[@]}"
says hang_once "RigSelfTest.HangsOnce ran longer than 5 s"

# The run's summary over the programs above and a script that failed once.
printf 'failed\npassed\n' > "$work/results/e2e.Script.runs"
"$scripts/test-summary" "$work/results" > "$work/summary.out"
rc=$?
sed "s/^/  summary | /" "$work/summary.out"
[ "$rc" -eq 1 ] || fail "summary: ended with $rc, not 1"
says summary "test: FAILED: fail_always: RigSelfTest.FailsAlways"
says summary "test: retried (failed once, then passed): fail_once: RigSelfTest.FailsOnce"
says summary "test: retried (failed once, then passed): e2e.Script"
says summary "31 test cases: 26 passed, 4 retried, 1 failed, 0 skipped"

[ $failures -eq 0 ] && echo "check_rig: the rig's verdicts are right"
exit $((failures > 0))
