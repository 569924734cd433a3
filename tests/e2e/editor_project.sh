# Shared by the Editor's end-to-end scripts; sourced after e2e.sh.
# editor_project FOLDER: the sample project with the standard art, the Editor and
# Vox.dll beside it. Needs EDITOR, VOX, ART and KS_SOURCE.
editor_project() {
  "$KS_SOURCE/sample/make-sample.sh" "$1" "$ART" >/dev/null
  cp "$EDITOR" "$VOX" "$1/"
}

# editor_remember FOLDER STAGE: the Editor's settings with STAGE as the stage of the
# last run (written by EDITCONFIG, the data model's own writer).
editor_remember() {
  mkdir -p "$1/e_data"
  (cd "$1" && "$WINELOADER" "$EDITCONFIG" 'e_data\EditConfig.dat' "$2") || e2e_fail "cannot write EditConfig.dat"
}

# editor_box_text TITLE: the message of the message box with that title, in UTF-8.
editor_box_text() {
  "$WINELOADER" "$KS_WINTOOL" text "#32770" "$1" | tr -d '\r' | iconv -f CP932 -t UTF-8
}

# editor_close_leftovers: closes what a failed script may leave on the shared display.
editor_close_leftovers() {
  local i
  for i in 1 2 3; do
    for t in エラー 二重起動 保存確認 終了確認 データクリアの確認; do
      "$WINELOADER" "$KS_WINTOOL" close "#32770" "$t" >/dev/null 2>&1 || true
    done
    sleep 0.3
  done
}

# editor_click_cell TITLE BUTTON COLUMN ROW: a real click in the middle of a cell of
# the palette window with that title (the view lies under the 28-dot tool bar row).
editor_click_cell() {
  local x y
  read -r x y < <("$WINELOADER" "$KS_WINTOOL" client "#32770" "$1" | tr -d '\r')
  xdotool mousemove $((x + $3 * 32 + 16)) $((y + 28 + $4 * 32 + 16))
  sleep 0.3
  xdotool click "$2"
  sleep 0.7
}

# editor_click_item TITLE ID: a real click in the middle of control ID of that window.
editor_click_item() {
  local l t r b
  read -r l t r b <<<"$("$WINELOADER" "$KS_WINTOOL" itemrect "#32770" "$1" "$2" | tr -d '\r')" \
    || e2e_fail "no control $2 in '$1'"
  xdotool mousemove $(( (l + r) / 2 )) $(( (t + b) / 2 )) click 1
  sleep 0.7
}

# editor_open_chara_entry FOLDER TITLE STAGE_PALETTE SHEET: starts the Editor in FOLDER
# on its remembered stage (the window TITLE), turns the palettes to the characters
# (Space), chooses the normal mode and right-clicks entry 1 of STAGE_PALETTE, which
# opens the character data window SHEET.
editor_open_chara_entry() {
  e2e_start "$1" Editor.exe
  e2e_wait_window "#32770" "$2" 60
  sleep 2
  e2e_keys editor.exe space
  e2e_wait_window "#32770" "$3" 10
  sleep 1
  "$WINELOADER" "$KS_WINTOOL" post "#32770" "$3" 273 40139 >/dev/null || e2e_fail "cannot choose the normal mode"
  sleep 0.5
  editor_click_cell "$3" 3 1 0
  e2e_wait_window "#32770" "$4" 20
  sleep 1
}
