#!/usr/bin/env bash
# Checks the guard of scripts/own-env: a run that starts as soon as the run before it
# of the same name has ended (CTest's retry of a failed script) keeps its environment;
# a run killed with no chance to clean up has its environment ended by its guard,
# its short folder under /tmp (the sockets) with it; no run leaves its short folder
# behind, nor makes the one of the run before it again.
# usage: check_own_env.sh SCRIPTS_FOLDER (in the build tree's environment)
set -u
scripts=$1
# The runs below are this check's own: their verdicts are not the test run's.
unset KS_TEST_RESULTS
name=rig.own-env-$$
home=$KS_BUILD/own/$name
failures=0
fail() { echo "check_own_env: FAIL: $*"; failures=$((failures + 1)); }
alive() { [ -d "$home/wineprefix/drive_c" ] && kill -0 "$(cat "$home/run/xvfb.pid" 2>/dev/null)" 2>/dev/null; }
folders=$(mktemp)
trap 'rm -rf "$home" "$folders"' EXIT

# The first run ends at once. The second starts right after it and outlives the first
# run's guard, which looks once a second; its display and prefix must still be there.
"$scripts/own-env" "$name" bash -c 'echo "$KS_ENV_RUNTIME" >> "$1"' _ "$folders" || fail "the first run failed"
"$scripts/own-env" "$name" bash -c "echo \"\$KS_ENV_RUNTIME\" >> '$folders'; sleep 3; $(declare -f alive); home='$home'; alive" \
  || fail "the environment of a run that followed one of the same name was ended under it"
[ "$(sort -u "$folders" | grep -c '^/tmp/ks\.')" -eq 2 ] || fail "the two runs had no short folders of their own: $(tr '\n' ' ' < "$folders")"
while read -r rt; do
  [ -e "$rt" ] && fail "the short folder $rt outlived its run"
done < "$folders"

# A run killed outright: its guard ends the environment it left.
# (A sleep of its own, ended at the close: a killed run leaves its command running.)
nap=119.$$
"$scripts/own-env" "$name" sleep "$nap" &
pid=$!
n=100
until alive || [ $n -eq 0 ]; do sleep 0.2; n=$((n - 1)); done
alive || fail "the killed run's environment did not start"
xvfb=$(cat "$home/run/xvfb.pid" 2>/dev/null)
rt=$(cat "$home/run/runtime" 2>/dev/null)
[ -n "$rt" ] && [ -d "$rt" ] || fail "the killed run's environment has no short folder ('$rt')"
kill -9 "$pid"
wait "$pid" 2>/dev/null
n=50
while alive && [ $n -gt 0 ]; do sleep 0.2; n=$((n - 1)); done
alive && fail "the guard left the environment of a killed run"
n=50
while [ -n "$rt" ] && [ -e "$rt" ] && [ $n -gt 0 ]; do sleep 0.2; n=$((n - 1)); done
[ -n "$rt" ] && [ -e "$rt" ] && fail "the guard left the short folder $rt of a killed run"
pkill -f "^sleep $nap\$" 2>/dev/null
[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null

[ $failures -eq 0 ] && echo "check_own_env: a retry keeps its environment; a killed run's is ended, its short folder too"
[ $failures -eq 0 ]
