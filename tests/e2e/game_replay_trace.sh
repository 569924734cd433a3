#!/usr/bin/env bash
# A replay given on the Game's command line plays as a replay, the same twice and
# the same as in process: a replay of the sample stage (FRAMES frames of recorded
# input, written by the makereplay fixture) is played by two starts of the Game
# with the per-frame trace on. Both traces agree line for line over the frames both
# played, and equal the digests of the same file played headless in process over
# the same project folder (the replaydigest fixture, the golden replays' player);
# and the replay starts over when its recording ends: every pass repeats the first.
# Arguments: GAME VOX ART SOURCE MAKEREPLAY REPLAYDIGEST
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4 FIXTURE=$5 DIGESTER=$6
FRAMES=300
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"
cp "$FIXTURE" "$work/"
mkdir -p "$work/user_data/rpl4"
(cd "$work" && "$WINELOADER" makereplay.exe 'user_data\rpl4\Sample.rpl4_501' $FRAMES >/dev/null 2>&1) \
  || e2e_fail "the replay could not be written"
# The same file played in process for the two passes the Game's runs are compared over.
(cd "$work" && "$WINELOADER" "$DIGESTER" . 'user_data\rpl4\Sample.rpl4_501' expected.digest $((2 * FRAMES)) \
  >"$work/replaydigest.log" 2>&1) || e2e_fail "the in-process play failed: $(tail -20 "$work/replaydigest.log")"

# play_once N: the Game on the replay until N frames of play are traced; the trace
# is kept as trace-N.txt.
run=0
play_once() {
  run=$((run + 1))
  rm -f "$work/trace.txt"
  game_start_traced "$work" 'user_data\rpl4\Sample.rpl4_501'
  local n=600
  until [ "$(game_playing)" -ge "$1" ] || [ $n -eq 0 ]; do sleep 0.1; n=$((n - 1)); done
  [ "$(game_playing)" -ge "$1" ] || e2e_fail "run $run: play stopped at $(game_playing) frames: $(tail -2 "$trace")"
  [ $run -gt 1 ] || { mkdir -p "$KS_E2E_OUT"; e2e_screenshot "$KS_E2E_OUT/game_replay_trace.png"; }
  e2e_keys game.exe Escape
  e2e_wait_exit 30 || e2e_fail "run $run: Escape did not end the Game with 0"
  awk '$2 == 2' "$trace" >"$work/trace-$run.txt"
}
want=$((2 * FRAMES + 30))
play_once $want
play_once $want

# The digests without the frame numbers, the first 2 x FRAMES frames of play.
digest() { head -n $((2 * FRAMES)) "$work/trace-$1.txt" | cut -d' ' -f2-; }
if ! diff <(digest 1) <(digest 2) >"$work/diff.txt"; then
  e2e_fail "the two runs differ: $(head -4 "$work/diff.txt")"
fi
# The replay starts over when its recording ends (or its hero's defeat is over): the
# step count is 0 only in the first frame of each pass, and each pass repeats the first.
python3 - "$work/trace-1.txt" <<'PY' || e2e_fail "the replay's passes differ"
import sys
lines = [l.split()[1:] for l in open(sys.argv[1])]
starts = [i for i, l in enumerate(lines) if l[3] == lines[0][3]]
print("e2e: passes start at", starts[:6])
assert len(starts) >= 2, "one pass only"
period = starts[1]
assert all(lines[i] == lines[i - period] for i in range(period, len(lines))), "a later pass differs"
PY
# The Game's frames of play equal the in-process digests over the frames both have.
game_compare_digests "$work/trace-1.txt" "$work/expected.digest" "the in-process play" \
  || e2e_fail "the Game's play differs from the in-process play"
moved=$(digest 1 | cut -d' ' -f2 | sort -u | wc -l)
[ "$moved" -gt 10 ] || e2e_fail "the hero hardly moved: $moved positions"
echo "e2e: two runs of the replay traced the same $((2 * FRAMES)) frames; the hero took $moved positions"
