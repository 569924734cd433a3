# Shared by the Game's end-to-end scripts; sourced after e2e.sh.
# game_project FOLDER: a project the Game starts on (the sample's folders with the
# standard art), the Game and Vox.dll beside it. Needs GAME, VOX and ART.
# Project files the sample lacks are written with their defaults (projectfiles.exe).
game_project() {
  "$KS_SOURCE/sample/make-sample.sh" "$1" "$ART" >/dev/null
  (cd "$1" && "$WINELOADER" "$KS_PROJECT_FILES" >/dev/null 2>&1) || e2e_fail "cannot complete the project in $1"
  rm -f "$1/Report_ProjectFiles.txt"
  cp "$GAME" "$VOX" "$1/"
}

# game_box_text TITLE: the message of the message box with that title, in UTF-8.
game_box_text() {
  "$WINELOADER" "$KS_WINTOOL" text "#32770" "$1" | tr -d '\r' | iconv -f CP932 -t UTF-8
}

# game_report_has FOLDER LINE: the report log holds the line (given in UTF-8).
game_report_has() {
  iconv -f CP932 -t UTF-8 "$1/Report_Game.txt" | tr -d '\r' | grep -qxF -- "$2"
}

# game_wait_box TITLE SECONDS: waits for a message box (dialog class) with that title.
game_wait_box() {
  e2e_wait_window "#32770" "$1" "$2"
}

# game_report_first_line FOLDER
game_report_first_line() {
  head -1 "$1/Report_Game.txt" | tr -d '\r'
}
