# Shared by the Game's end-to-end scripts; sourced after e2e.sh.
# game_project FOLDER: a project the Game starts on (the sample's folders with the
# standard art), the Game and Vox.dll beside it, and a System.ini for a DirectDraw
# window (the Game's Direct3D frames do not come under Wine here). Needs GAME, VOX
# and ART.
game_project() {
  "$KS_SOURCE/sample/make-sample.sh" "$1" "$ART" >/dev/null
  cp "$GAME" "$VOX" "$1/"
  game_system_ini "$1" Direct3D=0 WindowMode=1
}

# game_system_ini FOLDER LINE...: System.ini of those lines (CRLF), closed by "Exit".
game_system_ini() {
  local folder=$1; shift
  printf '%s\r\n' "$@" Exit >"$folder/System.ini"
}

# game_wait_box TITLE SECONDS: waits for a message box (dialog class) with that title.
game_wait_box() {
  e2e_wait_window "#32770" "$1" "$2"
}

# game_report_first_line FOLDER
game_report_first_line() {
  head -1 "$1/Report_Game.txt" | tr -d '\r'
}
