#!/usr/bin/env bash
# Sets up the machine, builds the programs and starts the Game under Wine on the
# shipped sample project. With no display of the caller's (CI, a bare shell) it
# runs on a private virtual display, takes a screenshot and closes the program;
# KS_WAIT=1 keeps it running until it is closed.
#   scripts/run.sh            the Game
#   scripts/run.sh --editor   the Editor, with the sample's stage open
set -euo pipefail
program=Game
case "${1:-}" in
  "") ;;
  --editor) program=Editor ;;
  *) echo "usage: scripts/run.sh [--editor]" >&2; exit 2 ;;
esac
source "$(dirname "$0")/common.sh"
source "$KS_ROOT/scripts/winenv.sh"

"$KS_ROOT/scripts/setup.sh"
arch=$(ks_arch)
dir=$(ks_build_dir "$arch")
ks_configure_and_build "$arch"
trap 'ks_env_stop "$dir"' EXIT
ks_env_start "$dir" "$arch" || { echo "run: the environment did not start (above)" >&2; exit 1; }
source "$dir/run/wine.env"
source "$KS_ROOT/tests/e2e/e2e.sh"
export KS_WINTOOL=$dir/tests/e2e/wintool.exe

work=$dir/run/sample
rm -rf "$work"
"$KS_ROOT/sample/make-sample.sh" "$work" "$dir/art"
cp "$dir/game/shell/Game.exe" "$dir/editor/shell/Editor.exe" "$dir/vox/Vox.dll" "$work/"
if [ "$program" = Editor ]; then
  # The Editor reopens the stage of its last run: the sample's stage.
  mkdir -p "$work/e_data"
  (cd "$work" && "$WINELOADER" "$dir/tools/editconfig/editconfig.exe" 'e_data\EditConfig.dat' 'data\stg4\Sample.stg4_501')
  e2e_start "$work" Editor.exe
  e2e_wait_window "#32770" "" 30
  sleep "${KS_SHOT_DELAY:-3}"
  e2e_screenshot "$dir/run/editor.png"
  echo "run: screenshot in $dir/run/editor.png"
  if [ -n "${KS_WAIT:-}" ]; then
    wait "$E2E_PID" || true
  else
    # The frame's end asks "終了しますか？"; Yes (6) ends the Editor.
    e2e_close "Kestrova4" ""
    e2e_wait_window "#32770" "終了確認" 30
    e2e_click "#32770" "終了確認" 6
    e2e_wait_exit 30
  fi
  echo "run: report log:"
  cat "$work/Report_Editor.txt"
  exit 0
fi
e2e_start "$work" Game.exe
e2e_wait_window "Kestrova4" "" 30
# The window shows before the Game's first frames and the title's fade-in.
sleep "${KS_SHOT_DELAY:-6}"
e2e_screenshot "$dir/run/game.png"
echo "run: screenshot in $dir/run/game.png"
if [ -n "${KS_WAIT:-}" ]; then
  wait "$E2E_PID" || true
else
  e2e_close "Kestrova4" ""
  e2e_wait_exit 30
fi
echo "run: report log:"
cat "$work/Report_Game.txt"
