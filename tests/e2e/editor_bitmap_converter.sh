#!/usr/bin/env bash
# The bitmap converter in the Editor on the sample project: opened by its command
# (40061), the line colour switched on (3 becomes 12), a bitmap drawn with its own
# palette added through the open dialog and converted; the completion box; the
# output passes the drawing layer's check, and its palette and pixels are those the
# project's two palettes give; the options read back from EditConfig.dat after the
# Editor ended (screenshots of the dialog with the file listed and of the box). Then
# a 24-bit picture alone: its error box and no completion box.
# Arguments: EDITOR VOX ART SOURCE EDITCONFIG BITMAPCHECK
set -euo pipefail
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/editor_project.sh"
EDITOR=$1 VOX=$2 ART=$3 KS_SOURCE=$4 EDITCONFIG=$5 BITMAPCHECK=$6
work=$(mktemp -d)
conv='ビットマップ変換ツール'
close_converter_windows() {
  local t
  for t in "bmpの選択" "エラー" "変換完了！" "$conv"; do
    "$WINELOADER" "$KS_WINTOOL" close "#32770" "$t" >/dev/null 2>&1 || true
  done
}
trap 'close_converter_windows; editor_close_leftovers; rm -rf "$work"' EXIT
mkdir -p "$KS_E2E_OUT"
editor_project "$work"
editor_remember "$work" 'data\stg4\Sample.stg4_501'
title='ケストロヴァ4  data\stg4\Sample.stg4_501'

# A 10 x 6 picture with a colour table of its own: colour v is
# ((v * 37) % 256, (v * 91) % 256, (v * 53) % 256) as red, green, blue; the pixel
# at (x, y) from the top is (x * 11 + y * 29) % 64, so 0 (transparent) and 3 (the
# line colour) both occur.
python3 - "$work/bmp/picture.bmp" <<'PY'
import struct, sys
w, h = 10, 6
stride = (w + 3) // 4 * 4
table = b''.join(bytes(((v * 53) % 256, (v * 91) % 256, (v * 37) % 256, 0)) for v in range(256))
rows = b''
for y in reversed(range(h)):
    rows += bytes((x * 11 + y * 29) % 64 for x in range(w)) + bytes(stride - w)
off = 14 + 40 + len(table)
head = b'BM' + struct.pack('<IHHI', off + len(rows), 0, 0, off)
info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 8, 0, len(rows), 2835, 2835, 0, 0)
open(sys.argv[1], 'wb').write(head + info + table + rows)
PY

e2e_start "$work" Editor.exe
e2e_wait_window "#32770" "$title" 60
e2e_wait_window "#32770" "[コモン]ブロックパレット" 30
"$WINELOADER" "$KS_WINTOOL" post "#32770" "$title" 273 40061 || e2e_fail "cannot send the converter command"
e2e_wait_window "#32770" "$conv" 30

# The line colour: 1338 on, input 3, output 12.
e2e_click "#32770" "$conv" 1338
"$WINELOADER" "$KS_WINTOOL" settext "#32770" "$conv" 1339 3 || e2e_fail "no edit 1339"
"$WINELOADER" "$KS_WINTOOL" settext "#32770" "$conv" 1341 12 || e2e_fail "no edit 1341"

# "リストへ追加": the open dialog in bmp\ (posted: the dialog runs inside the click).
"$WINELOADER" "$KS_WINTOOL" post "#32770" "$conv" 273 1008 || e2e_fail "cannot press リストへ追加"
e2e_wait_window "#32770" "bmpの選択" 30
sleep 1
"$WINELOADER" "$KS_WINTOOL" settext "#32770" "bmpの選択" 1148 'picture.bmp' 2>/dev/null \
  || "$WINELOADER" "$KS_WINTOOL" settext "#32770" "bmpの選択" 1152 'picture.bmp' \
  || e2e_fail "no file name box in the open dialog"
e2e_click "#32770" "bmpの選択" 1
sleep 1
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "bmpの選択" 300 >/dev/null 2>&1 && e2e_fail "the open dialog stayed open"
e2e_screenshot "$KS_E2E_OUT/editor_bitmap_converter.png"

# "変換！！": the completion box.
"$WINELOADER" "$KS_WINTOOL" post "#32770" "$conv" 273 1007 || e2e_fail "cannot press 変換！！"
e2e_wait_window "#32770" "変換完了！" 30
[ "$(editor_box_text 変換完了！)" = "変換完了" ] || e2e_fail "the completion box says '$(editor_box_text 変換完了！)'"
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "エラー" 300 >/dev/null 2>&1 && e2e_fail "an error box came up"
e2e_screenshot "$KS_E2E_OUT/editor_bitmap_converter_done.png"
e2e_close "#32770" "変換完了！"

out="$work/bmp/convert/picture.bmp"
[ -f "$out" ] || e2e_fail "no bmp\\convert\\picture.bmp"
form=$(cd "$work" && "$WINELOADER" "$BITMAPCHECK" 'bmp\convert\picture.bmp' | tr -d '\r') \
  || e2e_fail "the output fails the bitmap check: $form"
[ "$form" = "10 6 8 1078 256 0" ] || e2e_fail "the output's form is '$form'"

# The palette: Palette2.bmp's colours with 10 to 15 and 208 to 239 from Palette.bmp;
# the pixels: 0 stays 0, 3 becomes 12, every other colour the nearest of
# Palette2.bmp (least squared distance, lowest number first) mapped off the
# reserved numbers.
python3 - "$work" <<'PY' || e2e_fail "the output's palette or pixels differ"
import struct, sys
root = sys.argv[1]
def table(path):
    b = open(path, 'rb').read()
    size = struct.unpack_from('<I', b, 14)[0]
    return [b[14 + size + 4 * i:14 + size + 4 * i + 4] for i in range(256)]
conv = table(root + '/bmp/plt/Palette2.bmp')
proj = table(root + '/bmp/plt/Palette.bmp')
want = [proj[i] if 10 <= i <= 15 or 208 <= i <= 239 else conv[i] for i in range(256)]
out = open(root + '/bmp/convert/picture.bmp', 'rb').read()
got = [out[54 + 4 * i:58 + 4 * i] for i in range(256)]
bad = [i for i in range(256) if got[i] != want[i]]
if bad:
    sys.exit('palette entries differ: %s' % bad[:10])
src = open(root + '/bmp/picture.bmp', 'rb').read()
colours = [src[54 + 4 * v:58 + 4 * v] for v in range(256)]
def nearest(c):
    d = [sum((conv[i][k] - c[k]) ** 2 for k in range(3)) for i in range(256)]
    return d.index(min(d))
def mapped(n):
    if n == 0: return 52
    if n == 255: return 31
    if 1 <= n <= 15 or 208 <= n <= 254: return 16
    return n
def expect(v):
    if v == 0: return 0
    if v == 3: return 12
    return mapped(nearest(colours[v]))
w, h, stride = 10, 6, 12
for r in range(h):
    for x in range(w):
        v = src[1078 + r * stride + x]
        if out[1078 + r * stride + x] != expect(v):
            sys.exit('pixel %d,%d: %d, not %d' % (x, r, out[1078 + r * stride + x], expect(v)))
PY

# A 24-bit picture alone in the list: its error box, and no "変換完了" after it, since
# nothing was converted.
convert -size 4x4 xc:red -type TrueColor BMP3:"$work/bmp/deep.bmp"
e2e_click "#32770" "$conv" 1009
"$WINELOADER" "$KS_WINTOOL" post "#32770" "$conv" 273 1008 || e2e_fail "cannot press リストへ追加"
e2e_wait_window "#32770" "bmpの選択" 30
sleep 1
"$WINELOADER" "$KS_WINTOOL" settext "#32770" "bmpの選択" 1148 'deep.bmp' 2>/dev/null \
  || "$WINELOADER" "$KS_WINTOOL" settext "#32770" "bmpの選択" 1152 'deep.bmp' \
  || e2e_fail "no file name box in the open dialog"
e2e_click "#32770" "bmpの選択" 1
sleep 1
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "bmpの選択" 300 >/dev/null 2>&1 && e2e_fail "the open dialog stayed open"
"$WINELOADER" "$KS_WINTOOL" post "#32770" "$conv" 273 1007 || e2e_fail "cannot press 変換！！"
e2e_wait_window "#32770" "エラー" 30
case "$(editor_box_text エラー)" in
  *'deep.bmp は256色ではありません！') ;;
  *) e2e_fail "the error box says '$(editor_box_text エラー)'" ;;
esac
e2e_screenshot "$KS_E2E_OUT/editor_bitmap_converter_24bit.png"
e2e_close "#32770" "エラー"
"$WINELOADER" "$KS_WINTOOL" wait "#32770" "変換完了！" 3000 >/dev/null 2>&1 \
  && e2e_fail "a completion box followed though nothing was converted"
[ -f "$work/bmp/convert/deep.bmp" ] && e2e_fail "the 24-bit picture was written"

e2e_close "#32770" "$conv"
sleep 1
e2e_close Kestrova4 "ケストロヴァ4"
e2e_wait_window "#32770" "終了確認" 30
e2e_click "#32770" "終了確認" 6
e2e_wait_exit 30 || e2e_fail "the Editor did not end with 0"

# The options as the Editor left them.
shown=$(cd "$work" && "$WINELOADER" "$EDITCONFIG" --show 'e_data\EditConfig.dat' | tr -d '\r') \
  || e2e_fail "EditConfig.dat cannot be read"
for line in use_transparent=1 transparent=0 replace_line=1 line_from=3 line_to=12 overwrite=0 'folder=bmp\convert'; do
  grep -qxF "$line" <<<"$shown" || e2e_fail "EditConfig.dat lacks '$line': $shown"
done
echo "e2e: a bitmap converted through the converter, its options kept"
