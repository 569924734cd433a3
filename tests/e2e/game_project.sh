# Shared by the Game's end-to-end scripts; sourced after e2e.sh.
# game_project FOLDER: a project the Game starts on (the sample's folders with the
# standard art), the Game and Vox.dll beside it. Needs GAME, VOX and ART.
game_project() {
  "$KS_SOURCE/sample/make-sample.sh" "$1" "$ART" >/dev/null
  cp "$GAME" "$VOX" "$1/"
}

# game_wait_box TITLE SECONDS: waits for a message box (dialog class) with that title.
game_wait_box() {
  e2e_wait_window "#32770" "$1" "$2"
}

# game_report_first_line FOLDER
game_report_first_line() {
  head -1 "$1/Report_Game.txt" | tr -d '\r'
}
