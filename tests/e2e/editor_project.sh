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
