#!/usr/bin/env bash
# Checked-in golden replays played by the Game end to end: the golden project
# written to disk (the sample's folder, its System record and common palette
# replaced by the goldenproject fixture with the data model's writers), each
# replay given on the Game's command line with the per-frame trace on. Its frames
# of play equal the replay's checked-in digest; so do those of the same file
# played in process over the same folder (replaydigest), which tells a project
# that does not survive its files apart from a Game that plays differently.
# Arguments: GAME VOX ART SOURCE GOLDENPROJECT REPLAYDIGEST SCENARIO...
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/game_project.sh"
GAME=$1 VOX=$2 ART=$3 KS_SOURCE=$4 PROJECTOR=$5 DIGESTER=$6
shift 6
golden=$KS_SOURCE/tests/game/play/golden
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_project "$work"
(cd "$work" && "$WINELOADER" "$PROJECTOR" . >/dev/null 2>&1) || e2e_fail "the golden project could not be written"
mkdir -p "$work/user_data/rpl4"

for scenario in "$@"; do
  replay="user_data\\rpl4\\$scenario.rpl4_501"
  cp "$golden/$scenario.rpl4_501" "$work/user_data/rpl4/"
  frames=$(grep -vc '^#' "$golden/$scenario.digest")

  (cd "$work" && "$WINELOADER" "$DIGESTER" . "$replay" "$scenario.inprocess" >"$work/replaydigest.log" 2>&1) \
    || e2e_fail "$scenario: the in-process play failed: $(tail -20 "$work/replaydigest.log")"
  game_compare_digests "$work/$scenario.inprocess" "$golden/$scenario.digest" "$scenario.digest" "in process" \
    || e2e_fail "$scenario: played in process over the project's files, the replay differs from its digest"

  rm -f "$work/trace.txt"
  game_start_traced "$work" "$replay"
  # Frames of play at 60 a second, with room for a loaded machine.
  n=$((frames / 2 + 600))
  until [ "$(game_playing)" -ge "$frames" ] || [ $n -eq 0 ]; do sleep 0.1; n=$((n - 1)); done
  [ "$(game_playing)" -ge "$frames" ] || e2e_fail "$scenario: play stopped at $(game_playing) of $frames frames"
  e2e_keys game.exe Escape
  e2e_wait_exit 30 || e2e_fail "$scenario: Escape did not end the Game with 0"
  awk '$2 == 2' "$trace" >"$work/$scenario.trace"
  game_compare_digests "$work/$scenario.trace" "$golden/$scenario.digest" "$scenario.digest" \
    || e2e_fail "$scenario: the Game's play differs from the checked-in digest"
done
echo "e2e: the Game played $# golden replays as their digests: $*"
