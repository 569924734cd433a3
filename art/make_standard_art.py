#!/usr/bin/env python3
"""Writes the standard art of a project: the palette bitmaps, every fixed bitmap
the Editor and the Game load by name, and the 8-bit mixing tables.

    make_standard_art.py OUTPUT_FOLDER     writes OUTPUT_FOLDER/bmp/... and e_bmp/...
    make_standard_art.py --list            prints the relative paths it writes

Every bitmap is an uncompressed 8-bit BMP (14-byte file header, 40-byte info
header, the 256-entry colour table of the palette, bottom-up rows padded to four
bytes), so all of them share one palette and show the same in any viewer.
Everything is drawn here from code; nothing is read from outside.
"""

import colorsys
import math
import os
import struct
import sys

# ---------------------------------------------------------------------------
# Palette
#
# Entry 0 is the transparent colour: the Game takes it from the palette bitmap's
# top-left pixel, the Editor from entry 0, and the 24-bit default of old projects
# is the same (0, 177, 0). No other entry may have that colour, or the Editor's
# "first entry of that colour" would find the wrong index.
# Entries 1-9 and 246-255 hold the colours Windows keeps fixed in 8-bit desktop
# modes, so a windowed 8-bit screen shows them as drawn. Entry 15 is black: the
# Editor's mask index and the bitmap converter's line colour.
# Entries 16-207 are twelve ramps of sixteen shades, dark to light: the palette
# variations rotate these rows or repeat one of them, recolouring the game.
# Row 1 (16-31) is grey, so entry 16, the scenes' clear colour, is black.
# Entries 208-239 are eight groups of four that the Game rotates every sixth frame
# (blinking highlights). 240 frames text windows, 241 and 242 are text colours.
# ---------------------------------------------------------------------------

TRANSPARENT = 0
BLACK = 15
CLEAR = 16
FRAME = 240
TEXT = 241
TEXT_YELLOW = 242
HP_LOW = 243
HP_GREEN = 244
SP_BLUE = 245
WHITE = 255

GREY, RED, ORANGE, YELLOW, LIME, GREEN, TEAL, CYAN, AZURE, BLUE, PURPLE, MAGENTA = range(1, 13)
HUES = {RED: 0, ORANGE: 28, YELLOW: 55, LIME: 85, GREEN: 125, TEAL: 165,
        CYAN: 188, AZURE: 210, BLUE: 232, PURPLE: 270, MAGENTA: 315}
COLOUR_RAMPS = [RED, ORANGE, YELLOW, LIME, GREEN, TEAL, CYAN, AZURE, BLUE, PURPLE, MAGENTA]
CYCLE_FIRST = 208
CYCLE_LAST = 239


def shade(ramp, k):
    """Palette index of shade k (0 darkest .. 15 lightest) of a ramp row."""
    return 16 * ramp + max(0, min(15, k))


def cycle(group, step=0):
    return CYCLE_FIRST + 4 * group + step


def build_palette():
    pal = [(0, 0, 0)] * 256
    pal[0] = (0, 177, 0)
    pal[1:10] = [(128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
                 (0, 128, 128), (192, 192, 192), (192, 220, 192), (166, 202, 240)]
    pal[10:16] = [(255, 128, 0), (128, 64, 0), (255, 200, 160), (64, 64, 64),
                  (255, 128, 192), (0, 0, 0)]
    for k in range(16):
        v = k * 17
        pal[shade(GREY, k)] = (v, v, v)
    for ramp, hue in HUES.items():
        for k in range(16):
            light = 0.04 + 0.92 * k / 15
            r, g, b = colorsys.hls_to_rgb(hue / 360.0, light, 0.85)
            pal[shade(ramp, k)] = (round(r * 255), round(g * 255), round(b * 255))
    bases = [(250, 250, 250), (255, 64, 64), (64, 255, 64), (80, 120, 255),
             (255, 240, 64), (255, 64, 200), (170, 80, 255), (64, 240, 255)]
    for group, base in enumerate(bases):
        for step, level in enumerate((1.0, 0.8, 0.6, 0.4)):
            pal[cycle(group, step)] = tuple(int(c * level) for c in base)
    pal[240:246] = [(224, 232, 255), (248, 248, 248), (255, 240, 64),
                    (255, 64, 64), (64, 224, 64), (64, 128, 255)]
    pal[246:256] = [(255, 251, 240), (160, 160, 164), (128, 128, 128), (255, 0, 0),
                    (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
                    (0, 255, 255), (255, 255, 255)]
    assert pal.count(pal[0]) == 1, "the transparent colour must be unique"
    return pal


def palette_variation(pal, n):
    """The palette as the Game shows it with colour option n (0-23): below 12 the
    rows 16-207 are rotated by n rows toward lower numbers; from 12 on every row
    becomes a copy of row n - 11."""
    out = list(pal)
    rows = pal[16:208]
    if n < 12:
        out[16:208] = rows[16 * n:] + rows[:16 * n]
    else:
        src = 16 * (n - 11)
        out[16:208] = pal[src:src + 16] * 12
    return out


# ---------------------------------------------------------------------------
# Mixing tables
#
# hbtNN.dat belongs to palette variation NN: 256 x 256 palette indices, entry
# a * 256 + b being the index that mixes colour a with colour b. The rule:
# - a mix with index 0 (empty / transparent) is the other index, so a mix never
#   turns a visible pixel transparent; 0 with 0 stays 0;
# - a colour mixed with itself is itself;
# - otherwise the index whose colour is nearest (squared RGB distance) to the
#   average of the two colours, ties going to the lowest index. Index 0 and the
#   blinking entries 208-239 are never chosen, so a mix is never transparent and
#   never blinks.
# ---------------------------------------------------------------------------

def build_hbt(pal, memo):
    """The mixing table of one palette; memo carries the searches over to the
    other variations, which are mostly the same colours in another order."""
    lowest = {}
    for i in range(1, 256):
        if CYCLE_FIRST <= i <= CYCLE_LAST:
            continue
        lowest.setdefault(pal[i], i)  # a colour stands for the lowest index that has it
    key_set = tuple(sorted(lowest))
    cache = memo.setdefault(key_set, {})
    shortlists = memo.setdefault(('shortlists', key_set), {})

    def shortlist(sr, sg, sb):
        """The colours that can be nearest to some sum in the 64-wide cube holding
        (sr, sg, sb): those whose least distance there is not above the smallest
        greatest distance. Keeps the search exact and short."""
        cell = (sr >> 6, sg >> 6, sb >> 6)
        found = shortlists.get(cell)
        if found is None:
            bounds = [(v << 6, min(510, (v << 6) + 63)) for v in cell]
            spans = []
            for colour in key_set:
                near = far = 0
                for (lo, hi), ch in zip(bounds, colour):
                    c2 = 2 * ch
                    gap = lo - c2 if c2 < lo else (c2 - hi if c2 > hi else 0)
                    near += gap * gap
                    far += max(c2 - lo, hi - c2) ** 2
                spans.append((near, far, colour))
            limit = min(far for _, far, _ in spans)
            found = [colour for near, _, colour in spans if near <= limit]
            shortlists[cell] = found
        return found

    def nearest(ca, cb):
        """All colours at the least distance from the average of ca and cb
        (distances doubled, so they stay integers)."""
        key = (ca, cb) if ca <= cb else (cb, ca)
        hit = cache.get(key)
        if hit is None:
            sr, sg, sb = ca[0] + cb[0], ca[1] + cb[1], ca[2] + cb[2]
            best_d = None
            for colour in shortlist(sr, sg, sb):
                dr, dg, db = 2 * colour[0] - sr, 2 * colour[1] - sg, 2 * colour[2] - sb
                d = dr * dr + dg * dg + db * db
                if best_d is None or d < best_d:
                    hit, best_d = [colour], d
                elif d == best_d:
                    hit.append(colour)
            cache[key] = hit
        return min(lowest[c] for c in hit)  # a tie goes to the lowest index

    table = bytearray(65536)
    for a in range(256):
        row = a * 256
        table[row] = a
        for b in range(1, 256):
            if a == 0:
                table[row + b] = b
            elif a == b:
                table[row + b] = a
            elif b < a:
                table[row + b] = table[b * 256 + a]
            else:
                table[row + b] = nearest(pal[a], pal[b])
    return table


# ---------------------------------------------------------------------------
# Drawing
# ---------------------------------------------------------------------------

class Canvas:
    """An 8-bit image, row 0 at the top; pixels are palette indices."""

    def __init__(self, w, h, fill=TRANSPARENT):
        self.w = w
        self.h = h
        self.px = bytearray([fill]) * (w * h)

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return TRANSPARENT

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def rect(self, x, y, w, h, c):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.w, x + w), min(self.h, y + h)
        if x1 <= x0:
            return
        run = bytes([c]) * (x1 - x0)
        for yy in range(y0, y1):
            o = yy * self.w
            self.px[o + x0:o + x1] = run

    def frame(self, x, y, w, h, c, t=1):
        self.rect(x, y, w, t, c)
        self.rect(x, y + h - t, w, t, c)
        self.rect(x, y, t, h, c)
        self.rect(x + w - t, y, t, h, c)

    def line(self, x0, y0, x1, y1, c, t=1):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.rect(x0, y0, t, t, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, x, y, w, h, c):
        """Fills the ellipse inscribed in the box (x, y, w, h)."""
        cx, cy = x + w / 2.0, y + h / 2.0
        rx, ry = w / 2.0, h / 2.0
        for yy in range(y, y + h):
            t = (yy + 0.5 - cy) / ry
            if abs(t) > 1:
                continue
            half = rx * (1 - t * t) ** 0.5
            x0 = int(round(cx - half))
            x1 = int(round(cx + half))
            self.rect(x0, yy, x1 - x0, 1, c)

    def polygon(self, points, c):
        """Fills a polygon by pixel centres (even-odd rule)."""
        ys = [p[1] for p in points]
        n = len(points)
        for yy in range(int(min(ys)), int(max(ys)) + 1):
            fy = yy + 0.5
            xs = []
            for i in range(n):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
                if (ay <= fy < by) or (by <= fy < ay):
                    xs.append(ax + (fy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                x0 = int(round(xs[i]))
                x1 = int(round(xs[i + 1]))
                self.rect(x0, yy, x1 - x0, 1, c)

    def blit(self, src, dx, dy, key=True):
        for yy in range(src.h):
            ty = dy + yy
            if not 0 <= ty < self.h:
                continue
            for xx in range(src.w):
                c = src.px[yy * src.w + xx]
                if key and c == TRANSPARENT:
                    continue
                self.put(dx + xx, ty, c)

    def paste(self, src, dx, dy):
        """Copies src whole (transparent pixels too); src must fit."""
        for yy in range(src.h):
            o = (dy + yy) * self.w + dx
            self.px[o:o + src.w] = src.px[yy * src.w:(yy + 1) * src.w]

    def outline(self, c=BLACK):
        """Draws a one-pixel edge of colour c around everything drawn so far."""
        w, h, px = self.w, self.h, self.px
        edge = []
        for yy in range(h):
            for xx in range(w):
                if px[yy * w + xx] != TRANSPARENT:
                    continue
                if ((xx > 0 and px[yy * w + xx - 1] != TRANSPARENT) or
                        (xx < w - 1 and px[yy * w + xx + 1] != TRANSPARENT) or
                        (yy > 0 and px[(yy - 1) * w + xx] != TRANSPARENT) or
                        (yy < h - 1 and px[(yy + 1) * w + xx] != TRANSPARENT)):
                    edge.append(yy * w + xx)
        for i in edge:
            px[i] = c

    def translate(self, table):
        out = Canvas(self.w, self.h)
        out.px = bytearray(self.px.translate(table))
        return out

    def rotated_left(self):
        """The image turned 90 degrees counter-clockwise (square canvases)."""
        out = Canvas(self.h, self.w)
        for yy in range(self.h):
            for xx in range(self.w):
                out.px[(self.w - 1 - xx) * out.w + yy] = self.px[yy * self.w + xx]
        return out


def noise(x, y, seed=0):
    """A repeatable hash of a position, 0-255."""
    n = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return (n ^ (n >> 16)) & 0xFF


# ---------------------------------------------------------------------------
# Pixel font: 5 x 7 capitals, digits and a few signs
# ---------------------------------------------------------------------------

FONT_ROWS = {
    'A': ".###. #...# #...# ##### #...# #...# #...#",
    'B': "####. #...# #...# ####. #...# #...# ####.",
    'C': ".###. #...# #.... #.... #.... #...# .###.",
    'D': "####. #...# #...# #...# #...# #...# ####.",
    'E': "##### #.... #.... ####. #.... #.... #####",
    'F': "##### #.... #.... ####. #.... #.... #....",
    'G': ".###. #...# #.... #.### #...# #...# .####",
    'H': "#...# #...# #...# ##### #...# #...# #...#",
    'I': ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###.",
    'J': "..### ...#. ...#. ...#. #..#. #..#. .##..",
    'K': "#...# #..#. #.#.. ##... #.#.. #..#. #...#",
    'L': "#.... #.... #.... #.... #.... #.... #####",
    'M': "#...# ##.## #.#.# #.#.# #...# #...# #...#",
    'N': "#...# #...# ##..# #.#.# #..## #...# #...#",
    'O': ".###. #...# #...# #...# #...# #...# .###.",
    'P': "####. #...# #...# ####. #.... #.... #....",
    'Q': ".###. #...# #...# #...# #.#.# #..#. .##.#",
    'R': "####. #...# #...# ####. #.#.. #..#. #...#",
    'S': ".#### #.... #.... .###. ....# ....# ####.",
    'T': "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",
    'U': "#...# #...# #...# #...# #...# #...# .###.",
    'V': "#...# #...# #...# #...# #...# .#.#. ..#..",
    'W': "#...# #...# #...# #.#.# #.#.# #.#.# .#.#.",
    'X': "#...# #...# .#.#. ..#.. .#.#. #...# #...#",
    'Y': "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..",
    'Z': "##### ....# ...#. ..#.. .#... #.... #####",
    '0': ".###. #...# #..## #.#.# ##..# #...# .###.",
    '1': "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",
    '2': ".###. #...# ....# ...#. ..#.. .#... #####",
    '3': "##### ...#. ..#.. ...#. ....# #...# .###.",
    '4': "...#. ..##. .#.#. #..#. ##### ...#. ...#.",
    '5': "##### #.... ####. ....# ....# #...# .###.",
    '6': "..##. .#... #.... ####. #...# #...# .###.",
    '7': "##### ....# ...#. ..#.. .#... .#... .#...",
    '8': ".###. #...# #...# .###. #...# #...# .###.",
    '9': ".###. #...# #...# .#### ....# ...#. .##..",
    '!': "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#..",
    '?': ".###. #...# ....# ...#. ..#.. ..... ..#..",
    '.': "..... ..... ..... ..... ..... ..... ..#..",
    ':': "..... ..#.. ..... ..... ..... ..#.. .....",
    '-': "..... ..... ..... .###. ..... ..... .....",
    '/': "....# ....# ...#. ..#.. .#... #.... #....",
    '+': "..... ..#.. ..#.. ##### ..#.. ..#.. .....",
    ' ': "..... ..... ..... ..... ..... ..... .....",
}
FONT = {ch: [[c == '#' for c in row] for row in rows.split()] for ch, rows in FONT_ROWS.items()}
GLYPH_W, GLYPH_H = 5, 7


def text_width(text, scale=1, advance=None):
    step = advance if advance is not None else (GLYPH_W + 1) * scale
    return step * (len(text) - 1) + GLYPH_W * scale if text else 0


def draw_text(cv, x, y, text, colour, scale=1, advance=None, outline=None, shadow=None,
              bold=False):
    """Draws text with its top-left corner at (x, y); outline and shadow are
    colours drawn around / one pixel below-right of the letters."""
    step = advance if advance is not None else (GLYPH_W + 1) * scale
    cells = []
    for i, ch in enumerate(text):
        glyph = FONT[ch.upper()]
        gx = x + i * step
        for row in range(GLYPH_H):
            for col in range(GLYPH_W):
                if glyph[row][col]:
                    cells.append((gx + col * scale, y + row * scale))
    size = scale + (1 if bold else 0)
    if outline is not None:
        for (px, py) in cells:
            cv.rect(px - 1, py - 1, size + 2, scale + 2, outline)
    if shadow is not None:
        for (px, py) in cells:
            cv.rect(px + 1, py + 1, size, scale, shadow)
    for (px, py) in cells:
        cv.rect(px, py, size, scale, colour)


def draw_text_centred(cv, cx, y, text, colour, scale=1, advance=None, **kw):
    draw_text(cv, cx - text_width(text, scale, advance) // 2, y, text, colour, scale,
              advance, **kw)


# ---------------------------------------------------------------------------
# Blocks: bmp\Block.bmp, 8 columns x 15 rows of 32 x 32; block n at column n / 15,
# row n mod 15; block 0 is the empty cell.
# Column = pattern, row = colour, so every block differs from every other.
# ---------------------------------------------------------------------------

BLOCK_RAMPS = [GREY, RED, ORANGE, YELLOW, LIME, GREEN, TEAL, CYAN, AZURE, BLUE, PURPLE,
               MAGENTA, ORANGE, GREEN, BLUE]


def block_shades(row):
    ramp = BLOCK_RAMPS[row]
    base = 8 if row < 12 else 5  # the last three rows are darker kin of earlier ones
    return ramp, base


def draw_block(pattern, row):
    cv = Canvas(32, 32)
    ramp, base = block_shades(row)
    dark, mid, light, hi = shade(ramp, base - 4), shade(ramp, base), shade(ramp, base + 3), shade(ramp, base + 6)
    if pattern == 0:  # bricks
        cv.rect(0, 0, 32, 32, dark)
        for by in range(4):
            off = 0 if by % 2 == 0 else 8
            for bx in range(-1, 3):
                x0 = bx * 16 + off
                cv.rect(x0 + 1, by * 8 + 1, 15, 7, mid)
                cv.rect(x0 + 1, by * 8 + 1, 15, 1, light)
    elif pattern == 1:  # raised stone
        cv.rect(0, 0, 32, 32, mid)
        cv.rect(0, 0, 32, 3, hi)
        cv.rect(0, 0, 3, 32, light)
        cv.rect(0, 29, 32, 3, dark)
        cv.rect(29, 0, 3, 32, dark)
        cv.rect(10, 10, 12, 12, light)
        cv.rect(12, 12, 8, 8, mid)
    elif pattern == 2:  # ground with a coloured top layer
        soil, soil_dark = shade(ORANGE, 4), shade(ORANGE, 2)
        cv.rect(0, 0, 32, 32, soil)
        for y in range(8, 32):
            for x in range(32):
                if noise(x, y, row) < 28:
                    cv.put(x, y, soil_dark)
        cv.rect(0, 0, 32, 7, mid)
        cv.rect(0, 0, 32, 2, light)
        for x in range(0, 32, 4):
            cv.rect(x + 1, 7, 2, 2 + (x // 4) % 2, mid)
    elif pattern == 3:  # metal plate with rivets
        cv.rect(0, 0, 32, 32, mid)
        cv.frame(0, 0, 32, 32, dark, 2)
        cv.rect(2, 2, 28, 1, hi)
        for rx, ry in ((4, 4), (25, 4), (4, 25), (25, 25)):
            cv.rect(rx, ry, 3, 3, light)
            cv.put(rx + 2, ry + 2, dark)
        cv.line(9, 22, 22, 9, light)
    elif pattern == 4:  # wooden planks
        cv.rect(0, 0, 32, 32, mid)
        for py in (0, 8, 16, 24):
            cv.rect(0, py, 32, 1, dark)
            cv.rect(0, py + 1, 32, 1, light)
        for py, nx in ((0, 20), (8, 6), (16, 26), (24, 12)):
            cv.rect(nx, py + 1, 1, 7, dark)
            cv.put(nx + 4, py + 4, dark)
    elif pattern == 5:  # four tiles
        cv.rect(0, 0, 32, 32, dark)
        for tx in (0, 16):
            for ty in (0, 16):
                c = light if (tx + ty) % 32 == 0 else mid
                cv.rect(tx + 1, ty + 1, 14, 14, c)
                cv.rect(tx + 1, ty + 1, 14, 1, hi)
    elif pattern == 6:  # crystal / ice
        cv.rect(0, 0, 32, 32, light)
        cv.polygon([(0, 32), (0, 16), (16, 32)], mid)
        cv.polygon([(16, 0), (32, 0), (32, 16)], mid)
        cv.line(4, 27, 27, 4, hi, 2)
        cv.line(2, 13, 13, 2, hi)
        cv.frame(0, 0, 32, 32, dark)
    else:
        draw_special_block(cv, row, ramp)
    return cv


def draw_special_block(cv, row, ramp):
    """Column 7: blocks with a recognisable use."""
    y_d, y_m, y_l = shade(YELLOW, 5), shade(YELLOW, 8), shade(YELLOW, 11)
    grey_d, grey_m, grey_l = shade(GREY, 5), shade(GREY, 9), shade(GREY, 13)
    if row == 0:  # question block
        cv.rect(0, 0, 32, 32, y_m)
        cv.frame(0, 0, 32, 32, y_d, 2)
        cv.rect(2, 2, 28, 1, y_l)
        draw_text(cv, 11, 9, "?", BLACK, 2)
        draw_text(cv, 10, 8, "?", WHITE, 2)
    elif row == 1:  # spikes
        cv.rect(0, 26, 32, 6, grey_d)
        for i in range(4):
            cv.polygon([(i * 8, 26), (i * 8 + 4, 6), (i * 8 + 8, 26)], grey_l)
            cv.polygon([(i * 8 + 4, 6), (i * 8 + 8, 26), (i * 8 + 5, 26)], grey_m)
    elif row == 2:  # ladder
        wood = shade(ORANGE, 6)
        cv.rect(5, 0, 3, 32, wood)
        cv.rect(24, 0, 3, 32, wood)
        for y in (3, 11, 19, 27):
            cv.rect(5, y, 22, 2, shade(ORANGE, 9))
    elif row == 3:  # thin bridge
        cv.rect(0, 0, 32, 8, shade(ORANGE, 7))
        cv.rect(0, 0, 32, 1, shade(ORANGE, 11))
        for x in (0, 8, 16, 24):
            cv.rect(x, 1, 1, 7, shade(ORANGE, 3))
        cv.rect(3, 8, 2, 6, shade(ORANGE, 4))
        cv.rect(27, 8, 2, 6, shade(ORANGE, 4))
    elif row == 4:  # water
        cv.rect(0, 0, 32, 32, shade(AZURE, 6))
        for y in (4, 14, 24):
            for x in range(32):
                if (x + y) % 8 < 4:
                    cv.put(x, y + (x // 4) % 2, shade(AZURE, 11))
    elif row == 5:  # lava
        cv.rect(0, 0, 32, 32, shade(RED, 6))
        for y in range(32):
            for x in range(32):
                if noise(x // 2, y // 2, 5) < 70:
                    cv.put(x, y, shade(ORANGE, 9))
        cv.rect(0, 0, 32, 2, shade(YELLOW, 11))
    elif row == 6:  # cloud
        cv.ellipse(2, 10, 14, 14, shade(GREY, 15))
        cv.ellipse(10, 4, 14, 16, shade(GREY, 15))
        cv.ellipse(16, 10, 14, 14, shade(GREY, 15))
        cv.rect(6, 18, 20, 8, shade(GREY, 15))
        cv.rect(6, 24, 20, 2, shade(GREY, 12))
        cv.outline(shade(AZURE, 7))
    elif row == 7:  # pipe
        g_d, g_m, g_l = shade(GREEN, 4), shade(GREEN, 7), shade(GREEN, 11)
        cv.rect(4, 0, 24, 32, g_m)
        cv.rect(7, 0, 4, 32, g_l)
        cv.rect(23, 0, 3, 32, g_d)
        cv.frame(4, 0, 24, 32, BLACK)
    elif row == 8:  # spring
        cv.rect(2, 26, 28, 6, grey_d)
        for i in range(4):
            cv.line(6, 24 - i * 5, 26, 21 - i * 5, grey_l, 2)
        cv.rect(2, 2, 28, 5, shade(RED, 8))
        cv.rect(2, 2, 28, 1, shade(RED, 12))
    elif row == 9:  # conveyor
        cv.rect(0, 4, 32, 24, grey_d)
        cv.rect(0, 4, 32, 2, grey_l)
        cv.rect(0, 26, 32, 2, grey_l)
        for x in (3, 13, 23):
            cv.polygon([(x + 6, 10), (x, 16), (x + 6, 22)], y_m)
    elif row == 10:  # door
        wood = shade(ORANGE, 5)
        cv.rect(4, 2, 24, 30, wood)
        cv.ellipse(4, 0, 24, 10, wood)
        cv.rect(15, 4, 2, 28, shade(ORANGE, 3))
        cv.rect(21, 17, 3, 3, y_l)
        cv.outline(BLACK)
    elif row == 11:  # switch
        cv.rect(2, 22, 28, 10, grey_m)
        cv.rect(2, 22, 28, 1, grey_l)
        cv.rect(8, 14, 16, 8, shade(RED, 8))
        cv.rect(8, 14, 16, 2, shade(RED, 12))
        cv.outline(BLACK)
    elif row == 12:  # breakable block
        cv.rect(0, 0, 32, 32, shade(ORANGE, 7))
        cv.frame(0, 0, 32, 32, shade(ORANGE, 3))
        cv.line(4, 3, 14, 14, BLACK)
        cv.line(14, 14, 10, 28, BLACK)
        cv.line(14, 14, 28, 10, BLACK)
        cv.line(28, 10, 24, 28, shade(ORANGE, 3))
    elif row == 13:  # goal flag
        cv.rect(6, 2, 2, 30, grey_l)
        cv.polygon([(8, 3), (28, 9), (8, 15)], shade(LIME, 8))
        cv.rect(3, 28, 8, 4, grey_d)
    else:  # coin block
        cv.rect(0, 0, 32, 32, shade(ORANGE, 6))
        cv.frame(0, 0, 32, 32, shade(ORANGE, 3), 2)
        cv.ellipse(9, 7, 14, 18, y_m)
        cv.rect(15, 11, 2, 10, y_l)


def make_block_sheet():
    sheet = Canvas(256, 480)
    for n in range(1, 120):
        sheet.paste(draw_block(n // 15, n % 15), (n // 15) * 32, (n % 15) * 32)
    return sheet


# ---------------------------------------------------------------------------
# Characters: bmp\Character1.bmp .. Character8.bmp, 640 x 480 each: graphic g is
# row g mod 15 of sheet g / 15; a row holds 20 frames of 32 x 32. The sheets are
# stored facing left (the programs mirror each 32-dot cell for facing right).
# Graphic 0 is the empty cell.
# Frames 0-3: stand, step, blink, step; 4-7 the same while invincible; 8-11 the
# same as a block; 12 jump, 13 fall, 14 and 15 attack, 16 hurt, 17 crouch,
# 18 cheer, 19 down.
# ---------------------------------------------------------------------------

POSES = [
    dict(step=0), dict(step=1), dict(step=0, eyes='closed'), dict(step=-1),
]
EXTRA_POSES = [
    dict(tuck=True, arms_up=True, dy=-3),
    dict(arms_up=True),
    dict(attack=1),
    dict(attack=2),
    dict(eyes='x', dx=2),
    dict(crouch=True),
    dict(arms_up=True, eyes='closed'),
    dict(eyes='x', down=True),
]


def chara_colours(g):
    ramp = COLOUR_RAMPS[(g * 7) % 11]
    return dict(dark=shade(ramp, 4), mid=shade(ramp, 7), light=shade(ramp, 10),
                hi=shade(ramp, 13), skin=12, eye=BLACK, white=WHITE,
                shoe=shade(GREY, 4), ramp=ramp)


def draw_eye(cv, x, y, pose, col, big=False):
    eyes = pose.get('eyes', 'open')
    if eyes == 'closed':
        cv.rect(x - 1, y + 1, 3, 1, col['eye'])
    elif eyes == 'x':
        cv.line(x - 1, y - 1, x + 1, y + 1, col['eye'])
        cv.line(x - 1, y + 1, x + 1, y - 1, col['eye'])
    elif big:
        cv.rect(x - 1, y - 1, 4, 4, col['white'])
        cv.rect(x - 1, y, 2, 2, col['eye'])  # pupil on the facing side
    else:
        cv.rect(x, y, 1, 2, col['eye'])


def draw_humanoid(cv, col, pose):
    dy = pose.get('dy', 0) + (4 if pose.get('crouch') else 0)
    dx = pose.get('dx', 0)
    step = pose.get('step', 0)
    # legs
    if pose.get('tuck'):
        cv.rect(11 + dx, 24 + dy, 4, 3, col['dark'])
        cv.rect(17 + dx, 23 + dy, 4, 3, col['dark'])
        cv.rect(9 + dx, 26 + dy, 5, 2, col['shoe'])
        cv.rect(15 + dx, 25 + dy, 5, 2, col['shoe'])
    elif pose.get('crouch'):
        cv.rect(10 + dx, 25, 5, 4, col['dark'])
        cv.rect(17 + dx, 25, 5, 4, col['dark'])
        cv.rect(8 + dx, 29, 6, 2, col['shoe'])
        cv.rect(15 + dx, 29, 6, 2, col['shoe'])
    else:
        front, back = 12 - 2 * step, 18 + 2 * step
        cv.rect(front + dx, 24 + dy, 3, 5, col['dark'])
        cv.rect(back + dx, 24 + dy, 3, 5, col['dark'])
        cv.rect(front - 2 + dx, 29 + dy, 5, 2, col['shoe'])
        cv.rect(back - 2 + dx, 29 + dy, 5, 2, col['shoe'])
    # body
    cv.rect(11 + dx, 15 + dy, 11, 10, col['mid'])
    cv.rect(11 + dx, 22 + dy, 11, 2, col['dark'])
    cv.rect(12 + dx, 16 + dy, 2, 5, col['light'])
    # arms: the front arm reaches toward the facing side
    if pose.get('arms_up'):
        cv.rect(8 + dx, 7 + dy, 3, 9, col['mid'])
        cv.rect(22 + dx, 7 + dy, 3, 9, col['mid'])
        cv.rect(8 + dx, 5 + dy, 3, 3, col['skin'])
        cv.rect(22 + dx, 5 + dy, 3, 3, col['skin'])
    elif pose.get('attack'):
        cv.rect(3 + dx, 17 + dy, 9, 3, col['mid'])
        cv.rect(1 + dx, 17 + dy, 3, 3, col['skin'])
        if pose['attack'] == 1:
            cv.rect(0, 12 + dy, 1, 12, col['white'])
        else:
            cv.line(0, 9 + dy, 3, 4 + dy, col['white'])
            cv.rect(0, 9 + dy, 1, 14, col['white'])
            cv.line(0, 23 + dy, 3, 28 + dy, col['white'])
        cv.rect(22 + dx, 16 + dy, 3, 7, col['mid'])
    else:
        swing = step
        cv.rect(8 + dx - swing, 16 + dy, 3, 7, col['mid'])
        cv.rect(8 + dx - swing, 23 + dy, 3, 2, col['skin'])
        cv.rect(22 + dx + swing, 16 + dy, 3, 7, col['dark'])
    # head with a cap whose peak points the way it faces
    cv.ellipse(10 + dx, 3 + dy, 13, 13, col['skin'])
    cv.rect(10 + dx, 2 + dy, 13, 4, col['mid'])
    cv.ellipse(10 + dx, 0 + dy, 13, 7, col['mid'])
    cv.rect(5 + dx, 5 + dy, 7, 2, col['dark'])
    cv.rect(11 + dx, 3 + dy, 4, 1, col['hi'])
    draw_eye(cv, 13 + dx, 8 + dy, pose, col)
    cv.put(9 + dx, 11 + dy, col['skin'])  # nose
    cv.rect(12 + dx, 13 + dy, 3, 1, shade(RED, 6))


def draw_blob(cv, col, pose):
    step = pose.get('step', 0)
    squash = 2 if pose.get('crouch') else (abs(step) * 2)
    stretch = 4 if (pose.get('arms_up') or pose.get('tuck')) else 0
    dy = pose.get('dy', 0)
    dx = pose.get('dx', 0)
    top = 10 + squash - stretch + dy
    cv.ellipse(4 + dx - squash // 2, top, 24 + squash, 31 - top + dy, col['mid'])
    cv.rect(4 + dx - squash // 2, 28 + dy, 24 + squash, 3, col['dark'])
    cv.ellipse(9 + dx, top + 3, 6, 4, col['hi'])
    draw_eye(cv, 9 + dx, top + 9, pose, col, big=True)
    draw_eye(cv, 15 + dx, top + 9, pose, col, big=True)
    if pose.get('attack'):
        cv.rect(1 + dx, top + 16, 6, 3, col['dark'])
        cv.rect(0, top + 14, 2, 7, shade(RED, 8))
    else:
        cv.rect(8 + dx, top + 15, 5, 1, col['dark'])


def draw_bird(cv, col, pose):
    step = pose.get('step', 0)
    dy = pose.get('dy', 0) + (3 if pose.get('crouch') else 0)
    dx = pose.get('dx', 0)
    # tail to the back, body, head at the front
    cv.polygon([(24 + dx, 14 + dy), (31 + dx, 9 + dy), (31 + dx, 19 + dy)], col['dark'])
    cv.ellipse(9 + dx, 10 + dy, 18, 15, col['mid'])
    cv.ellipse(6 + dx, 4 + dy, 12, 11, col['mid'])
    cv.ellipse(12 + dx, 15 + dy, 10, 8, col['light'])
    # beak pointing the way it faces
    beak = shade(ORANGE, 9)
    cv.polygon([(7 + dx, 8 + dy), (0 + dx, 10 + dy), (7 + dx, 12 + dy)], beak)
    draw_eye(cv, 10 + dx, 7 + dy, pose, col)
    # wing up or down with the step
    wing_up = pose.get('arms_up') or step > 0 or pose.get('tuck')
    if wing_up:
        cv.polygon([(14 + dx, 14 + dy), (24 + dx, 2 + dy), (24 + dx, 14 + dy)], col['dark'])
    else:
        cv.polygon([(14 + dx, 14 + dy), (25 + dx, 14 + dy), (22 + dx, 23 + dy)], col['dark'])
    legs = shade(ORANGE, 7)
    if not pose.get('tuck'):
        cv.rect(14 + dx - step, 24 + dy, 1, 5, legs)
        cv.rect(19 + dx + step, 24 + dy, 1, 5, legs)
        cv.rect(12 + dx - step, 29 + dy, 3, 1, legs)
        cv.rect(17 + dx + step, 29 + dy, 3, 1, legs)
    if pose.get('attack'):
        cv.rect(0, 18 + dy, 4, 2, col['white'])
        cv.rect(1, 15 + dy, 1, 8, col['white'])


def draw_robot(cv, col, pose):
    step = pose.get('step', 0)
    dy = pose.get('dy', 0) + (3 if pose.get('crouch') else 0)
    dx = pose.get('dx', 0)
    metal, metal_d = shade(GREY, 10), shade(GREY, 6)
    # treads
    cv.rect(6 + dx, 25 + dy, 20, 6, metal_d)
    for x in range(7, 26, 4):
        cv.rect(x + dx + (step % 2) * 2, 27 + dy, 2, 2, metal)
    # body and head
    cv.rect(8 + dx, 14 + dy, 16, 11, col['mid'])
    cv.rect(8 + dx, 14 + dy, 16, 2, col['light'])
    cv.rect(11 + dx, 18 + dy, 4, 4, col['hi'])
    cv.rect(9 + dx, 3 + dy, 14, 11, metal)
    cv.rect(9 + dx, 12 + dy, 14, 2, metal_d)
    cv.rect(15 + dx, 0 + dy, 2, 3, metal_d)
    cv.rect(14 + dx, 0 + dy, 4, 1, shade(RED, 9))
    # visor on the facing side
    eyes = pose.get('eyes', 'open')
    visor = BLACK if eyes != 'open' else shade(CYAN, 11)
    cv.rect(7 + dx, 6 + dy, 8, 4, shade(GREY, 2))
    if eyes == 'x':
        cv.line(8 + dx, 6 + dy, 11 + dx, 9 + dy, shade(RED, 9))
        cv.line(8 + dx, 9 + dy, 11 + dx, 6 + dy, shade(RED, 9))
    else:
        cv.rect(8 + dx, 7 + dy, 3, 2, visor)
    # arm
    if pose.get('arms_up'):
        cv.rect(4 + dx, 6 + dy, 3, 10, metal_d)
    elif pose.get('attack'):
        cv.rect(0, 17 + dy, 8 + dx, 3, metal_d)
        cv.rect(0, 15 + dy, 2, 7, shade(YELLOW, 11))
    else:
        cv.rect(4 + dx, 15 + dy + step, 3, 8, metal_d)


def draw_ghost(cv, col, pose):
    step = pose.get('step', 0)
    dy = pose.get('dy', 0) + step + (3 if pose.get('crouch') else 0)
    dx = pose.get('dx', 0)
    body = col['light']
    cv.ellipse(5 + dx, 3 + dy, 22, 20, body)
    cv.rect(5 + dx, 13 + dy, 22, 12, body)
    phase = 0 if step >= 0 else 2
    for i in range(5):
        x = 5 + dx + i * 5 - phase
        cv.polygon([(x, 25 + dy), (x + 5, 25 + dy), (x + 2.5, 29 + dy)], body)
    cv.ellipse(8 + dx, 6 + dy, 6, 5, col['hi'])
    draw_eye(cv, 8 + dx, 11 + dy, pose, col, big=True)
    draw_eye(cv, 14 + dx, 11 + dy, pose, col, big=True)
    cv.ellipse(9 + dx, 17 + dy, 5, 4 if pose.get('attack') else 2, col['dark'])
    if pose.get('arms_up'):
        cv.rect(2 + dx, 8 + dy, 4, 3, body)
        cv.rect(26 + dx, 8 + dy, 4, 3, body)
    elif pose.get('attack'):
        cv.rect(0, 14 + dy, 6 + dx, 3, body)


def draw_beast(cv, col, pose):
    step = pose.get('step', 0)
    dy = pose.get('dy', 0) + (3 if pose.get('crouch') else 0)
    dx = pose.get('dx', 0)
    # tail, body, legs, head at the front with an ear
    cv.line(26 + dx, 16 + dy, 30 + dx, 9 + dy, col['dark'], 2)
    cv.ellipse(8 + dx, 13 + dy, 20, 11, col['mid'])
    cv.rect(12 + dx, 19 + dy, 14, 2, col['light'])
    if pose.get('tuck'):
        for x in (9, 13, 20, 24):
            cv.rect(x + dx, 22 + dy, 3, 3, col['dark'])
    else:
        for i, x in enumerate((9, 13, 20, 24)):
            shift = step if i % 2 == 0 else -step
            cv.rect(x + dx + shift, 22 + dy, 3, 7, col['dark'])
    cv.ellipse(1 + dx, 6 + dy, 13, 12, col['mid'])
    cv.polygon([(7 + dx, 7 + dy), (9 + dx, 1 + dy), (12 + dx, 8 + dy)], col['dark'])
    cv.ellipse(0 + dx, 11 + dy, 6, 5, col['light'])  # snout toward the facing side
    cv.put(0 + dx, 12 + dy, BLACK)
    draw_eye(cv, 5 + dx, 9 + dy, pose, col)
    if pose.get('attack'):
        cv.rect(0, 17 + dy, 3, 1, col['white'])
        cv.rect(0, 19 + dy, 3, 1, col['white'])


CHARACTER_KINDS = [draw_humanoid, draw_blob, draw_bird, draw_robot, draw_ghost, draw_beast]


def draw_character_pose(g, pose):
    cv = Canvas(32, 32)
    col = chara_colours(g)
    CHARACTER_KINDS[(g - 1) % len(CHARACTER_KINDS)](cv, col, pose)
    cv.outline(BLACK)
    if pose.get('down'):
        cv = cv.rotated_left()
        moved = Canvas(32, 32)
        moved.blit(cv, 0, 4)
        cv = moved
    return cv


def invincible_table(col):
    """Brighter body, the outline in the blinking white group."""
    table = bytearray(range(256))
    ramp = col['ramp']
    for k in range(16):
        table[shade(ramp, k)] = shade(ramp, min(15, k + 3))
    table[BLACK] = cycle(0)
    return bytes(table)


def block_table(col):
    """The character turned to stone: its colours to grey."""
    table = bytearray(range(256))
    ramp = col['ramp']
    for k in range(16):
        table[shade(ramp, k)] = shade(GREY, min(15, k + 1))
    table[12] = shade(GREY, 12)
    return bytes(table)


def draw_character_row(g):
    """The 20 frames of graphic g as a 640 x 32 strip."""
    strip = Canvas(640, 32)
    col = chara_colours(g)
    base = [draw_character_pose(g, p) for p in POSES]
    inv, blk = invincible_table(col), block_table(col)
    for i, cell in enumerate(base):
        strip.paste(cell, i * 32, 0)
        strip.paste(cell.translate(inv), (4 + i) * 32, 0)
        stone = cell.translate(blk)
        stone.frame(0, 0, 32, 32, shade(GREY, 7))
        strip.paste(stone, (8 + i) * 32, 0)
    for i, pose in enumerate(EXTRA_POSES):
        strip.paste(draw_character_pose(g, pose), (12 + i) * 32, 0)
    return strip


def make_character_sheets():
    sheets = []
    for page in range(8):
        sheet = Canvas(640, 480)
        for row in range(15):
            g = page * 15 + row
            if g == 0:
                continue
            sheet.paste(draw_character_row(g), 0, row * 32)
        sheets.append(sheet)
    return sheets


# ---------------------------------------------------------------------------
# Items: bmp\Item.bmp 512 x 480: item n at column (n / 15) x 64, row n mod 15,
# two 32 x 32 frames side by side. bmp\Item_Mini.bmp 256 x 240: the same items at
# 16 x 16, item n at ((n / 15) x 32, (n mod 15) x 16), both frames. Item 0 is empty.
# Row = shape, column = colour.
# ---------------------------------------------------------------------------

ITEM_RAMPS = [MAGENTA, YELLOW, RED, AZURE, GREEN, PURPLE, ORANGE, CYAN]


def draw_item(shape, ramp, frame, s):
    """Item shape drawn in an s x s cell (s is 32 or 16); frame 1 bobs and sparkles."""
    cv = Canvas(s, s)
    u = s / 32.0

    def r(v):
        return int(round(v * u))

    dark, mid, light, hi = shade(ramp, 4), shade(ramp, 8), shade(ramp, 11), shade(ramp, 14)
    oy = -r(2) if frame else 0

    def ell(x, y, w, h, c):
        cv.ellipse(r(x), r(y) + oy, max(1, r(w)), max(1, r(h)), c)

    def box(x, y, w, h, c):
        cv.rect(r(x), r(y) + oy, max(1, r(w)), max(1, r(h)), c)

    def poly(points, c):
        cv.polygon([(x * u, y * u + oy) for x, y in points], c)

    if shape == 0:  # coin
        ell(6, 4, 20, 24, mid)
        ell(9, 7, 14, 18, light)
        box(15, 10, 2, 12, dark)
    elif shape == 1:  # gem
        poly([(16, 3), (28, 13), (16, 29), (4, 13)], mid)
        poly([(16, 3), (22, 13), (16, 29), (10, 13)], light)
        box(8, 12, 16, 2, hi)
    elif shape == 2:  # heart
        ell(4, 6, 13, 13, mid)
        ell(15, 6, 13, 13, mid)
        poly([(4, 14), (28, 14), (16, 28)], mid)
        ell(7, 9, 5, 4, hi)
    elif shape == 3:  # star
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rad = 13 if i % 2 == 0 else 5.5
            pts.append((16 + rad * math.cos(a), 17 + rad * math.sin(a)))
        poly(pts, mid)
        ell(13, 12, 6, 6, light)
    elif shape == 4:  # key
        ell(3, 9, 13, 13, mid)
        ell(7, 13, 5, 5, TRANSPARENT)
        box(14, 14, 15, 4, mid)
        box(22, 18, 3, 5, mid)
        box(27, 18, 2, 4, mid)
    elif shape == 5:  # potion
        box(13, 3, 6, 3, shade(ORANGE, 6))
        box(14, 6, 4, 6, shade(GREY, 13))
        ell(6, 10, 20, 19, shade(GREY, 14))
        ell(7, 15, 18, 13, mid)
        ell(10, 17, 4, 4, hi)
    elif shape == 6:  # fruit
        ell(5, 8, 22, 21, mid)
        box(15, 3, 2, 7, shade(ORANGE, 4))
        ell(17, 3, 8, 5, shade(GREEN, 8))
        ell(9, 12, 5, 5, hi)
    elif shape == 7:  # ring
        ell(6, 10, 20, 19, mid)
        ell(10, 14, 12, 11, TRANSPARENT)
        poly([(16, 2), (21, 8), (16, 13), (11, 8)], shade(CYAN, 12))
    elif shape == 8:  # mushroom
        box(11, 17, 10, 11, shade(ORANGE, 13))
        ell(3, 4, 26, 17, mid)
        ell(8, 8, 5, 5, WHITE)
        ell(19, 7, 5, 5, WHITE)
        box(13, 20, 2, 3, BLACK)
        box(17, 20, 2, 3, BLACK)
    elif shape == 9:  # bomb
        ell(4, 8, 22, 22, shade(ramp, 2))
        ell(8, 12, 6, 6, shade(ramp, 6))
        box(19, 5, 5, 5, shade(GREY, 6))
        box(23, 2, 2, 4, shade(ORANGE, 8))
        box(24, 0, 3, 3, mid)
    elif shape == 10:  # shield
        poly([(5, 4), (27, 4), (27, 16), (16, 29), (5, 16)], mid)
        poly([(9, 7), (23, 7), (23, 15), (16, 24), (9, 15)], light)
        box(15, 7, 2, 16, dark)
    elif shape == 11:  # sword
        poly([(6, 25), (23, 4), (27, 4), (27, 8), (10, 27)], shade(GREY, 13))
        box(4, 21, 10, 3, mid)
        box(3, 25, 5, 5, dark)
    elif shape == 12:  # crown
        poly([(4, 26), (4, 8), (10, 16), (16, 6), (22, 16), (28, 8), (28, 26)], mid)
        box(4, 21, 24, 5, dark)
        ell(14, 21, 5, 5, shade(RED, 9))
    elif shape == 13:  # clock
        ell(4, 4, 24, 24, light)
        ell(7, 7, 18, 18, shade(GREY, 15))
        box(15, 9, 2, 8, BLACK)
        box(15, 15, 7, 2, BLACK)
    else:  # bell
        poly([(8, 24), (10, 10), (16, 5), (22, 10), (24, 24)], mid)
        box(5, 23, 22, 3, dark)
        ell(14, 25, 5, 5, dark)
        box(12, 9, 2, 10, hi)
    cv.outline(BLACK)
    if frame:
        x, y = r(23), r(4)
        cv.put(x, y, WHITE)
        for d in (1, 2):
            if s == 32 or d == 1:
                cv.put(x - d, y, WHITE)
                cv.put(x + d, y, WHITE)
                cv.put(x, y - d, WHITE)
                cv.put(x, y + d, WHITE)
    return cv


def make_item_sheets():
    big = Canvas(512, 480)
    mini = Canvas(256, 240)
    for n in range(1, 120):
        col, row = n // 15, n % 15
        ramp = ITEM_RAMPS[col]
        for frame in (0, 1):
            big.paste(draw_item(row, ramp, frame, 32), col * 64 + frame * 32, row * 32)
            mini.paste(draw_item(row, ramp, frame, 16), col * 32 + frame * 16, row * 16)
    return big, mini


# ---------------------------------------------------------------------------
# Shots: bmp\Shot.bmp 128 x 480: shot n at ((n / 30) x 32, (n mod 30) x 16), two
# 16 x 16 frames side by side; stored facing left (mirrored per 16-dot cell for
# facing right). Row = shape and size, column pair = colour.
# ---------------------------------------------------------------------------

SHOT_RAMPS = [ORANGE, CYAN, LIME, MAGENTA]


def draw_shot(row, ramp, frame):
    cv = Canvas(16, 16)
    kind, size = row % 10, row // 10
    half = (3, 5, 7)[size]
    core, mid, glow = shade(ramp, 14), shade(ramp, 10), shade(ramp, 6)
    if frame:
        core, mid, glow = WHITE, shade(ramp, 12), shade(ramp, 8)
    c0 = 8 - half
    span = 2 * half
    if kind == 0:  # ball
        cv.ellipse(c0, c0, span, span, mid)
        cv.ellipse(c0 + 1, c0 + 1, max(2, span // 2), max(2, span // 2), core)
    elif kind == 1:  # ring
        cv.ellipse(c0, c0, span, span, mid)
        inner = max(2, span - 4 - frame * 2)
        cv.ellipse(8 - inner // 2, 8 - inner // 2, inner, inner, TRANSPARENT)
    elif kind == 2:  # bullet pointing left
        cv.rect(8 - half + 2, 8 - half // 2, span - 2, max(2, half), mid)
        cv.polygon([(8 - half + 2, 8 - half // 2), (8 - half - 1, 8),
                    (8 - half + 2, 8 + (half + 1) // 2 + (half % 2))], core)
        cv.rect(8 + half - 2, 8 - half // 2, 2, max(2, half), glow)
    elif kind == 3:  # arrow pointing left
        cv.rect(8 - half, 7, span, 2, mid)
        cv.polygon([(8 - half - 1, 8), (8 - half + 4, 3 + (7 - half) // 2),
                    (8 - half + 4, 13 - (7 - half) // 2)], core)
        cv.rect(8 + half - 2, 5, 2, 6, glow)
    elif kind == 4:  # star
        pts = []
        turn = math.pi / 10 if frame else 0
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5 + turn
            rad = half + 0.5 if i % 2 == 0 else half * 0.45
            pts.append((8 + rad * math.cos(a), 8 + rad * math.sin(a)))
        cv.polygon(pts, mid)
        cv.rect(7, 7, 2, 2, core)
    elif kind == 5:  # diamond
        cv.polygon([(8, 8 - half - 0.5), (8 + half, 8), (8, 8 + half + 0.5), (8 - half, 8)], mid)
        cv.rect(7, 7, 2, 2, core)
    elif kind == 6:  # flame, head to the left
        cv.ellipse(8 - half, 8 - half // 2 - 1, half + 2, half + 2, mid)
        cv.polygon([(8, 8 - half // 2 - 1), (8 + half + 1, 8 - (frame * 2)),
                    (8, 8 + half // 2 + 1)], glow)
        cv.rect(8 - half + 1, 7, 2, 2, core)
    elif kind == 7:  # laser bar
        cv.rect(8 - half - 1, 7, span + 2, 2, core)
        cv.rect(8 - half - 1, 6, span + 2, 1, mid)
        cv.rect(8 - half - 1, 9, span + 2, 1, mid)
    elif kind == 8:  # crescent opening to the back
        cv.ellipse(c0, c0, span, span, mid)
        cv.ellipse(c0 + 2, c0, span, span, TRANSPARENT)
        cv.rect(c0, 7, 1, 2, core)
    else:  # sparkle cross
        arm = half + (1 if frame else 0)
        cv.rect(8 - arm, 7, 2 * arm, 2, mid)
        cv.rect(7, 8 - arm, 2, 2 * arm, mid)
        cv.rect(7, 7, 2, 2, core)
    cv.outline(glow if kind != 7 else shade(ramp, 5))
    return cv


def make_shot_sheet():
    sheet = Canvas(128, 480)
    for pair in range(4):
        for row in range(30):
            for frame in (0, 1):
                sheet.paste(draw_shot(row, SHOT_RAMPS[pair], frame),
                            (2 * pair + frame) * 16, row * 16)
    return sheet


# ---------------------------------------------------------------------------
# Marks: bmp\Mark.bmp 256 x 480: mark m at ((m / 15) x 32, (m mod 15) x 32), drawn
# over a character or block; a small numbered badge in the top-left corner leaves
# the rest of the cell clear.
# ---------------------------------------------------------------------------

def make_mark_sheet():
    sheet = Canvas(256, 480)
    for m in range(120):
        cv = Canvas(32, 32)
        text = str(m)
        ramp = COLOUR_RAMPS[(m // 10) % len(COLOUR_RAMPS)]
        w = text_width(text, 1) + 4
        cv.rect(0, 0, w + 1, 12, BLACK)
        cv.rect(1, 1, w - 1, 10, shade(ramp, 5))
        cv.rect(1, 1, w - 1, 1, shade(ramp, 9))
        draw_text(cv, 3, 3, text, WHITE, bold=False)
        sheet.paste(cv, (m // 15) * 32, (m % 15) * 32)
    return sheet


# ---------------------------------------------------------------------------
# Windows, title and labels
# ---------------------------------------------------------------------------

def make_window():
    """bmp\\Window.bmp: the ground of every text window; a window of w x h copies the
    top-left w x h of it and the program frames it, so it is an even texture."""
    cv = Canvas(640, 480, shade(BLUE, 3))
    for y in range(480):
        for x in range((y % 4), 640, 4):
            if (x // 4 + y // 4) % 2 == 0:
                cv.px[y * 640 + x] = shade(BLUE, 4)
    return cv


def make_status_window():
    """bmp\\StatusWindow.bmp: the 640 x 20 bar under the status items."""
    cv = Canvas(640, 20)
    for y in range(20):
        cv.rect(0, y, 640, 1, shade(GREY, 5 - y // 5))
    cv.rect(0, 0, 640, 1, shade(GREY, 10))
    cv.rect(0, 19, 640, 1, BLACK)
    return cv


def make_title():
    """bmp\\Title.bmp: the title screen, 640 x 480, drawn opaque. The menu window
    sits in the lower middle, so that part stays quiet."""
    cv = Canvas(640, 480)
    for y in range(480):
        k = 13 - (y * 8) // 480
        c0, c1 = shade(AZURE, k), shade(AZURE, k - 1)
        frac = ((y * 8) % 480) / 480.0
        for x in range(640):
            bayer = ((x % 2) * 2 + (y % 2) * 3) % 4 / 4.0
            cv.px[y * 640 + x] = c1 if frac > bayer + 0.125 else c0
    # hills and ground
    for x in range(640):
        top = int(330 + 30 * math.sin(x / 70.0) + 15 * math.sin(x / 23.0 + 1))
        cv.rect(x, top, 1, 416 - top, shade(GREEN, 6))
        cv.rect(x, top, 1, 3, shade(GREEN, 9))
    for bx in range(20):
        cv.paste(draw_block(2, 5), bx * 32, 416)
    for x in range(0, 640, 32):  # the lower row is plain soil
        for y in range(448, 480):
            for xx in range(32):
                cv.px[y * 640 + x + xx] = shade(ORANGE, 4) if noise(x + xx, y, 9) > 30 else shade(ORANGE, 2)
    # clouds
    for cx, cy in ((70, 200), (470, 170), (560, 260)):
        cv.ellipse(cx, cy, 60, 24, shade(GREY, 15))
        cv.ellipse(cx + 20, cy - 12, 50, 30, shade(GREY, 15))
    draw_text_centred(cv, 320, 60, "KESTROVA 4", shade(YELLOW, 10), 7, outline=BLACK,
                      shadow=shade(ORANGE, 5))
    draw_text_centred(cv, 320, 136, "ACTION GAME", TEXT, 3, outline=BLACK)
    return cv


GAME_MODE_TEXTS = ["NEW GAME", "CONTINUE", "CHALLENGE", "FREE PLAY", "REPLAY", "OPTION", "EXIT"]


def make_game_mode():
    """bmp\\GameMode.bmp: one 32-dot strip per title menu item, in item order,
    shown instead of the item texts when the title image is switched on."""
    cv = Canvas(192, 32 * len(GAME_MODE_TEXTS))
    for i, text in enumerate(GAME_MODE_TEXTS):
        draw_text(cv, 4, 32 * i + 9, text, TEXT, 2, outline=BLACK)
    return cv


def draw_arrow_right(cv, x, y, w, h, fill, light):
    cv.polygon([(x, y), (x + w, y + h / 2.0), (x, y + h)], fill)
    cv.polygon([(x, y), (x + w, y + h / 2.0), (x, y + h / 2.0)], light)


def draw_walker(cv, x, y, facing, frame):
    """The world-map cursor: a small walker seen from above, facing down, up,
    left or right, with two steps."""
    layer = Canvas(32, 32)
    body, dark, skin = shade(RED, 8), shade(RED, 4), 12
    step = 2 if frame else -2
    layer.rect(11, 24, 4, 5 + (step if facing in ('down', 'up') else 0), shade(GREY, 4))
    layer.rect(17, 24, 4, 5 - (step if facing in ('down', 'up') else 0), shade(GREY, 4))
    layer.rect(9, 14, 14, 11, body)
    layer.rect(9, 22, 14, 2, dark)
    layer.ellipse(9, 3, 14, 13, skin)
    layer.ellipse(9, 1, 14, 7, body)
    if facing == 'down':
        layer.rect(12, 9, 2, 2, BLACK)
        layer.rect(18, 9, 2, 2, BLACK)
    elif facing == 'up':
        layer.ellipse(9, 2, 14, 12, body)
    elif facing == 'left':
        layer.rect(10, 9, 2, 2, BLACK)
        layer.rect(5, 5, 6, 2, dark)
    else:
        layer.rect(20, 9, 2, 2, BLACK)
        layer.rect(21, 5, 6, 2, dark)
    if facing in ('left', 'right'):
        swing = step if facing == 'left' else -step
        layer.rect(14 + swing, 24, 4, 5, shade(GREY, 4))
    layer.outline(BLACK)
    cv.blit(layer, x, y)


def make_accessory():
    """bmp\\Accessory.bmp: cursors, signs, status icons and gauges, at the places
    the scenes take them from."""
    cv = Canvas(128, 176)
    # 32 x 32 menu cursor at (0, 0) and its twin at (32, 0)
    for i, (fill, light) in enumerate(((shade(YELLOW, 9), shade(YELLOW, 13)),
                                        (shade(ORANGE, 9), shade(ORANGE, 12)))):
        layer = Canvas(32, 32)
        draw_arrow_right(layer, 6, 5, 20, 22, fill, light)
        layer.outline(BLACK)
        cv.blit(layer, 32 * i, 0)
    # 16 x 16 cursor at (64, 0) and its second look at (80, 0)
    layer = Canvas(16, 16)
    draw_arrow_right(layer, 3, 2, 10, 12, shade(YELLOW, 9), shade(YELLOW, 13))
    layer.outline(BLACK)
    cv.blit(layer, 64, 0)
    layer = Canvas(16, 16)
    draw_arrow_right(layer, 3, 2, 10, 12, shade(GREY, 8), shade(GREY, 11))
    layer.outline(BLACK)
    cv.blit(layer, 80, 0)
    # 32 x 32 cleared sign at (96, 0)
    layer = Canvas(32, 32)
    layer.ellipse(1, 1, 30, 30, shade(GREEN, 7))
    layer.ellipse(4, 4, 24, 24, shade(GREEN, 10))
    layer.line(8, 16, 13, 22, WHITE, 3)
    layer.line(13, 22, 23, 8, WHITE, 3)
    layer.outline(BLACK)
    cv.blit(layer, 96, 0)
    # 16 x 16 status icons at (0, 32) .. (64, 32)
    icons = []
    world = Canvas(16, 16)  # world score: a globe
    world.ellipse(1, 1, 14, 14, shade(AZURE, 8))
    world.rect(4, 5, 4, 3, shade(GREEN, 8))
    world.rect(8, 9, 4, 3, shade(GREEN, 8))
    icons.append(world)
    score = Canvas(16, 16)  # score: a coin
    score.ellipse(2, 1, 12, 14, shade(YELLOW, 8))
    score.rect(7, 4, 2, 8, shade(YELLOW, 5))
    icons.append(score)
    heart = Canvas(16, 16)  # HP: a heart
    heart.ellipse(1, 2, 8, 8, shade(RED, 8))
    heart.ellipse(7, 2, 8, 8, shade(RED, 8))
    heart.polygon([(1, 7), (15, 7), (8, 15)], shade(RED, 8))
    heart.rect(3, 4, 2, 2, WHITE)
    icons.append(heart)
    bolt = Canvas(16, 16)  # SP: a bolt
    bolt.polygon([(9, 0), (3, 9), (8, 9), (6, 16), (13, 6), (8, 6)], shade(AZURE, 10))
    icons.append(bolt)
    life = Canvas(16, 16)  # lives: a small head
    life.ellipse(2, 3, 12, 12, 12)
    life.ellipse(2, 1, 12, 7, shade(RED, 8))
    life.rect(1, 4, 5, 2, shade(RED, 5))
    life.rect(5, 8, 1, 2, BLACK)
    icons.append(life)
    for i, icon in enumerate(icons):
        icon.outline(BLACK)
        cv.blit(icon, 16 * i, 32)
    # (0, 48): the lives symbol shown beside a count and rising over a 1-up;
    # (16, 48): the sign beside new ranking rows
    up = Canvas(16, 16)
    draw_text(up, 0, 4, "1", shade(LIME, 11))
    draw_text(up, 5, 4, "UP", shade(LIME, 11))
    up.outline(BLACK)
    cv.blit(up, 0, 48)
    star = Canvas(16, 16)
    star.polygon([(8 + (7 if i % 2 == 0 else 3) * math.cos(-math.pi / 2 + i * math.pi / 5),
                   8.5 + (7 if i % 2 == 0 else 3) * math.sin(-math.pi / 2 + i * math.pi / 5))
                  for i in range(10)], shade(YELLOW, 10))
    star.outline(BLACK)
    cv.blit(star, 16, 48)
    # world-map walker: down (0, 64), up (64, 64), right (0, 96), left (64, 96),
    # each with its second step 32 to the right
    for facing, (x, y) in (('down', (0, 64)), ('up', (64, 64)),
                           ('right', (0, 96)), ('left', (64, 96))):
        draw_walker(cv, x, y, facing, 0)
        draw_walker(cv, x + 32, y, facing, 1)
    # gauges: frames at (0, 128) HP and (64, 128) SP; fills at (0, 144) / (64, 144),
    # the short fills at (0, 160) / (64, 160). A fill keeps its top and bottom rows
    # and its first column clear so the frame stays visible around it.
    for gx, fill, low in ((0, HP_GREEN, HP_LOW), (64, SP_BLUE, shade(PURPLE, 9))):
        cv.rect(gx, 131, 50, 10, BLACK)
        cv.rect(gx + 1, 132, 48, 8, shade(GREY, 3))
        cv.rect(gx, 131, 50, 1, shade(GREY, 12))
        cv.rect(gx, 140, 50, 1, shade(GREY, 12))
        for y0, colour in ((144, fill), (160, low)):
            cv.rect(gx + 1, y0 + 4, 48, 8, colour)
            cv.rect(gx + 1, y0 + 4, 48, 2, WHITE if colour == fill else shade(RED, 12))
    return cv


SYMBOL_RAMPS = [RED, ORANGE, YELLOW, LIME, GREEN, TEAL, CYAN, AZURE, BLUE, PURPLE, MAGENTA]


def make_symbol():
    """bmp\\Symbol.bmp: the pictures shown for the letters a to z in texts: 26 cells
    of 16 x 16 in a row, letter c at x = 16 x (c - 'a'); each a badge with its letter."""
    cv = Canvas(416, 16)
    for i in range(26):
        ramp = SYMBOL_RAMPS[i % len(SYMBOL_RAMPS)]
        layer = Canvas(16, 16)
        layer.ellipse(1, 1, 14, 14, shade(ramp, 7))
        layer.ellipse(3, 2, 8, 5, shade(ramp, 10))
        draw_text(layer, 5, 4, chr(ord('A') + i), WHITE, shadow=shade(ramp, 3))
        layer.outline(BLACK)
        cv.blit(layer, 16 * i, 0)
    return cv


def make_word():
    """bmp\\Word.bmp: the play scene's labels and its 32 x 32 digits:
    STAGE (0, 0) 128 x 32, READY (160, 0) 80 x 32, REPLAY (0, 32), CLEAR! (0, 64),
    GAMEOVER (0, 96) 144 x 32, stage-number digits 0-9 from (0, 128), time digits
    0-9 from (0, 160)."""
    cv = Canvas(320, 192)
    fill, shadow = shade(YELLOW, 10), shade(ORANGE, 5)
    labels = (("STAGE", 0, 0, 128, None), ("READY", 160, 0, 80, 16), ("REPLAY", 0, 32, 128, None),
              ("CLEAR!", 0, 64, 128, None), ("GAMEOVER", 0, 96, 144, None))
    for text, x, y, w, advance in labels:
        tw = text_width(text, 3, advance)
        draw_text(cv, x + (w - tw) // 2, y + 5, text, fill, 3, advance, outline=BLACK,
                  shadow=shadow)
    for row_y, colour, sh in ((128, fill, shadow), (160, WHITE, shade(AZURE, 5))):
        for d in range(10):
            draw_text(cv, 32 * d + 6, row_y + 2, str(d), colour, 4, outline=BLACK, shadow=sh)
    return cv


def make_debug():
    """bmp\\Debug.bmp: sixteen 16 x 16 cells with the hex digits 0-F."""
    cv = Canvas(256, 16)
    for i, ch in enumerate("0123456789ABCDEF"):
        cv.rect(16 * i, 0, 16, 16, shade(GREY, 3 + (i % 2)))
        draw_text(cv, 16 * i + 5, 4, ch, TEXT_YELLOW)
    return cv


# ---------------------------------------------------------------------------
# World map: bmp\WorldMapChip.bmp (32 x 32 chips, five per row: chip n at
# ((n mod 5) x 32, (n / 5) x 32)) and bmp\WorldEvent.bmp (one row of 32 x 32 per
# event graphic; column 0 a world not yet cleared, column 1 cleared or numberless).
# Chips 0-4 are ground one cannot cross, 5-9 ground one can (the default chips).
# ---------------------------------------------------------------------------

def draw_chip(n):
    cv = Canvas(32, 32)
    grass, grass_d = shade(GREEN, 7), shade(GREEN, 5)
    water, water_l = shade(AZURE, 5), shade(AZURE, 9)
    sand, sand_d = shade(YELLOW, 10), shade(YELLOW, 8)

    def speckle(base, dot, seed, amount=40):
        cv.rect(0, 0, 32, 32, base)
        for y in range(32):
            for x in range(32):
                if noise(x, y, seed) < amount:
                    cv.put(x, y, dot)

    if n == 0:  # deep water
        cv.rect(0, 0, 32, 32, water)
        for y in (6, 18, 28):
            for x in range(4, 28, 12):
                cv.rect(x, y, 6, 1, water_l)
                cv.rect(x + 1, y - 1, 4, 1, water_l)
    elif n == 1:  # mountain
        speckle(grass, grass_d, n)
        cv.polygon([(1, 30), (16, 3), (31, 30)], shade(ORANGE, 4))
        cv.polygon([(16, 3), (31, 30), (20, 30)], shade(ORANGE, 2))
        cv.polygon([(11, 12), (16, 3), (21, 12)], shade(GREY, 15))
    elif n == 2:  # forest
        speckle(grass_d, shade(GREEN, 3), n)
        for tx, ty in ((2, 2), (16, 0), (8, 14), (20, 16)):
            cv.ellipse(tx, ty, 12, 12, shade(GREEN, 4))
            cv.ellipse(tx + 2, ty + 1, 6, 5, shade(GREEN, 8))
    elif n == 3:  # rock wall
        cv.rect(0, 0, 32, 32, shade(GREY, 4))
        for by in range(4):
            off = 0 if by % 2 == 0 else 8
            for bx in range(-1, 3):
                cv.rect(bx * 16 + off + 1, by * 8 + 1, 14, 6, shade(GREY, 8))
    elif n == 4:  # lava
        speckle(shade(RED, 6), shade(ORANGE, 9), n, 80)
    elif n == 5:  # grass
        speckle(grass, grass_d, n)
    elif n == 6:  # sand
        speckle(sand, sand_d, n)
    elif n == 7:  # dirt road
        speckle(shade(ORANGE, 8), shade(ORANGE, 6), n)
    elif n == 8:  # bridge
        cv.rect(0, 0, 32, 32, water)
        cv.rect(0, 6, 32, 20, shade(ORANGE, 7))
        for x in range(0, 32, 6):
            cv.rect(x, 6, 1, 20, shade(ORANGE, 4))
        cv.rect(0, 6, 32, 1, shade(ORANGE, 11))
        cv.rect(0, 25, 32, 1, shade(ORANGE, 3))
    elif n == 9:  # flowers
        speckle(grass, grass_d, n)
        for fx, fy, c in ((5, 6, shade(RED, 10)), (20, 4, shade(YELLOW, 12)),
                          (12, 18, shade(MAGENTA, 11)), (25, 22, shade(RED, 10)),
                          (4, 25, shade(YELLOW, 12))):
            cv.rect(fx, fy, 3, 3, c)
            cv.put(fx + 1, fy + 1, WHITE)
    elif n == 10:  # snow
        speckle(shade(GREY, 15), shade(AZURE, 13), n)
    elif n == 11:  # swamp
        speckle(shade(TEAL, 4), shade(LIME, 6), n, 70)
    elif n == 12:  # shallow water
        speckle(shade(AZURE, 8), shade(AZURE, 11), n)
    elif n == 13:  # paved road
        cv.rect(0, 0, 32, 32, shade(GREY, 7))
        for y in range(0, 32, 8):
            off = 0 if (y // 8) % 2 == 0 else 4
            for x in range(-off, 32, 8):
                cv.rect(x + 1, y + 1, 7, 7, shade(GREY, 10))
    elif n == 14:  # dark grass
        speckle(shade(GREEN, 4), shade(GREEN, 6), n)
    elif n == 15:  # ice
        cv.rect(0, 0, 32, 32, shade(CYAN, 12))
        cv.line(3, 28, 28, 3, shade(GREY, 15), 2)
        cv.line(14, 30, 30, 14, shade(CYAN, 14))
    elif n == 16:  # dunes
        cv.rect(0, 0, 32, 32, sand)
        for y in (8, 20):
            for x in range(32):
                cv.put(x, y + (x // 5) % 3, sand_d)
    elif n == 17:  # cliff
        cv.rect(0, 0, 32, 32, shade(ORANGE, 3))
        for x in range(0, 32, 5):
            cv.rect(x, 0, 2, 32, shade(ORANGE, 5))
        cv.rect(0, 0, 32, 4, grass)
    elif n == 18:  # cave floor
        speckle(shade(GREY, 3), shade(GREY, 5), n)
    elif n == 19:  # tiles
        cv.rect(0, 0, 32, 32, shade(PURPLE, 4))
        for tx in (0, 16):
            for ty in (0, 16):
                cv.rect(tx + 1, ty + 1, 14, 14, shade(PURPLE, 7 + ((tx + ty) // 16) % 2))
    elif n in (20, 21, 22):  # paths over grass: across, along, crossing
        speckle(grass, grass_d, n)
        road = shade(ORANGE, 8)
        if n in (20, 22):
            cv.rect(0, 11, 32, 10, road)
        if n in (21, 22):
            cv.rect(11, 0, 10, 32, road)
    elif n == 23:  # shore
        cv.rect(0, 0, 32, 32, water)
        cv.polygon([(0, 0), (32, 0), (32, 10), (0, 22)], sand)
        cv.line(0, 22, 32, 10, water_l)
    else:  # wooden floor
        cv.rect(0, 0, 32, 32, shade(ORANGE, 6))
        for y in range(0, 32, 8):
            cv.rect(0, y, 32, 1, shade(ORANGE, 3))
    return cv


def make_world_chips():
    cv = Canvas(160, 160)
    for n in range(25):
        cv.paste(draw_chip(n), (n % 5) * 32, (n // 5) * 32)
    return cv


def draw_event(row, cleared):
    cv = Canvas(32, 32)
    main = shade(AZURE, 9) if cleared else shade(RED, 8)
    dark = shade(AZURE, 5) if cleared else shade(RED, 4)
    stone, stone_d = shade(GREY, 11), shade(GREY, 7)
    if row == 0:  # flag: a stage
        cv.rect(8, 3, 2, 26, stone)
        cv.polygon([(10, 4), (27, 9), (10, 15)], main)
        cv.rect(5, 27, 8, 3, stone_d)
    elif row == 1:  # road marker
        cv.ellipse(9, 9, 14, 14, main)
        cv.ellipse(12, 11, 6, 4, shade(GREY, 15))
    elif row == 2:  # gate in a wall
        cv.rect(2, 6, 28, 24, stone_d)
        cv.rect(2, 6, 28, 2, stone)
        cv.rect(10, 14, 12, 16, dark)
        cv.rect(14, 14, 1, 16, BLACK)
        cv.rect(18, 14, 1, 16, BLACK)
    elif row == 3:  # castle
        cv.rect(4, 12, 24, 18, stone)
        for x in (4, 12, 20):
            cv.rect(x, 8, 4, 4, stone)
        cv.rect(13, 20, 6, 10, dark)
        cv.rect(15, 2, 1, 8, stone_d)
        cv.polygon([(16, 2), (23, 4), (16, 6)], main)
    elif row == 4:  # house
        cv.rect(6, 15, 20, 15, shade(ORANGE, 11))
        cv.polygon([(3, 16), (16, 4), (29, 16)], main)
        cv.rect(14, 21, 5, 9, shade(ORANGE, 4))
    elif row == 5:  # cave
        cv.ellipse(2, 6, 28, 26, stone_d)
        cv.ellipse(8, 14, 16, 18, BLACK)
        cv.rect(2, 28, 28, 3, stone_d)
        cv.rect(12, 10, 8, 3, main)
    elif row == 6:  # tower
        cv.rect(10, 8, 12, 22, stone)
        cv.polygon([(8, 9), (16, 0), (24, 9)], main)
        cv.rect(14, 14, 4, 5, dark)
        cv.rect(14, 24, 4, 6, dark)
    else:  # star
        cv.polygon([(16 + (14 if i % 2 == 0 else 6) * math.cos(-math.pi / 2 + i * math.pi / 5),
                     17 + (14 if i % 2 == 0 else 6) * math.sin(-math.pi / 2 + i * math.pi / 5))
                    for i in range(10)], main)
    cv.outline(BLACK)
    if cleared:
        cv.line(21, 26, 24, 29, WHITE, 2)
        cv.line(24, 29, 30, 21, WHITE, 2)
    return cv


def make_world_events():
    cv = Canvas(64, 256)
    for row in range(8):
        cv.paste(draw_event(row, False), 0, row * 32)
        cv.paste(draw_event(row, True), 32, row * 32)
    return cv


# ---------------------------------------------------------------------------
# Editor toolbars (e_bmp): one row of 16 x 15 images per file, on the button face
# grey, which the tool bars treat as the see-through colour.
# ---------------------------------------------------------------------------

FACE = 7  # (192, 192, 192)


def toolbar(images):
    cv = Canvas(16 * len(images), 15, FACE)
    for i, draw in enumerate(images):
        layer = Canvas(16, 15)
        draw(layer)
        for y in range(15):
            for x in range(16):
                c = layer.px[y * 16 + x]
                if c != TRANSPARENT:
                    cv.px[y * cv.w + 16 * i + x] = c
    return cv


def tb_block(cv):
    cv.rect(2, 2, 12, 11, shade(ORANGE, 7))
    cv.rect(2, 7, 12, 1, shade(ORANGE, 3))
    cv.rect(7, 2, 1, 5, shade(ORANGE, 3))
    cv.rect(10, 8, 1, 5, shade(ORANGE, 3))
    cv.frame(2, 2, 12, 11, BLACK)


def tb_character(cv):
    cv.ellipse(4, 1, 9, 8, 12)
    cv.rect(4, 1, 9, 3, shade(RED, 8))
    cv.rect(5, 5, 1, 2, BLACK)
    cv.rect(5, 9, 7, 5, shade(RED, 8))
    cv.outline(BLACK)


def tb_item(cv):
    cv.ellipse(3, 1, 10, 13, shade(YELLOW, 9))
    cv.rect(7, 4, 2, 7, shade(YELLOW, 5))
    cv.outline(BLACK)


def tb_play(cv):
    cv.polygon([(4, 2), (13, 7.5), (4, 13)], shade(GREEN, 8))
    cv.outline(BLACK)


def tb_play_all(cv):
    cv.polygon([(1, 2), (8, 7.5), (1, 13)], shade(GREEN, 8))
    cv.polygon([(8, 2), (15, 7.5), (8, 13)], shade(AZURE, 9))
    cv.outline(BLACK)


def tb_chip(cv):
    cv.rect(1, 1, 7, 6, shade(GREEN, 8))
    cv.rect(8, 1, 7, 6, shade(AZURE, 7))
    cv.rect(1, 7, 7, 7, shade(YELLOW, 10))
    cv.rect(8, 7, 7, 7, shade(GREY, 9))
    cv.frame(1, 1, 14, 13, BLACK)


def tb_event(cv):
    cv.rect(4, 1, 2, 13, shade(GREY, 5))
    cv.polygon([(6, 2), (14, 5), (6, 8)], shade(RED, 8))
    cv.rect(2, 13, 6, 2, shade(GREY, 5))


def tb_pen(cv):
    cv.line(3, 12, 11, 4, shade(ORANGE, 7), 2)
    cv.polygon([(12, 1), (14, 3), (12, 5), (10, 3)], shade(RED, 8))
    cv.rect(2, 12, 2, 2, BLACK)


def tb_line(cv):
    cv.line(2, 12, 13, 2, BLACK, 2)


def tb_rect(cv):
    cv.frame(2, 3, 12, 9, BLACK, 2)


def tb_fill(cv):
    cv.rect(2, 3, 12, 9, shade(AZURE, 9))
    cv.frame(2, 3, 12, 9, BLACK)


def tb_param(cv):
    draw_text(cv, 5, 4, "P", shade(BLUE, 6))
    cv.frame(1, 1, 14, 13, shade(GREY, 5))


def tb_edit_data(cv):
    cv.rect(2, 1, 9, 13, WHITE)
    cv.frame(2, 1, 9, 13, BLACK)
    for y in (4, 7, 10):
        cv.rect(4, y, 5, 1, shade(GREY, 7))
    cv.line(8, 12, 14, 5, shade(ORANGE, 7), 2)


def tb_menu(cv):
    cv.rect(2, 1, 12, 13, WHITE)
    cv.frame(2, 1, 12, 13, BLACK)
    cv.rect(2, 1, 12, 3, shade(BLUE, 6))
    for y in (6, 9, 12):
        cv.rect(4, y, 8, 1, BLACK)


# ---------------------------------------------------------------------------
# Palette bitmaps: the transparent colour at the top-left pixel, the 256 colours
# as the 16 x 16 pixels starting at row 8 (entry k at column k mod 16, row
# 8 + k / 16). Rows 0-7 hold the transparent colour.
# ---------------------------------------------------------------------------

def make_palette_bitmap():
    cv = Canvas(16, 24, TRANSPARENT)
    for k in range(256):
        cv.put(k % 16, 8 + k // 16, k)
    return cv


# ---------------------------------------------------------------------------
# Files
# ---------------------------------------------------------------------------

def bmp_bytes(cv, pal):
    stride = (cv.w + 3) & ~3
    image = bytearray()
    pad = bytes(stride - cv.w)
    for y in range(cv.h - 1, -1, -1):  # bottom-up
        image += cv.px[y * cv.w:(y + 1) * cv.w] + pad
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in pal)
    offset = 14 + 40 + len(table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(image), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, cv.w, cv.h, 1, 8, 0, len(image), 2835, 2835, 256, 0)
    return header + info + table + bytes(image)


def build_all():
    """Returns {relative path: bytes} of everything written, in a fixed order."""
    pal = build_palette()
    files = {}

    def bmp(name, cv):
        files[name] = bmp_bytes(cv, pal)

    palette_bitmap = make_palette_bitmap()
    bmp('bmp/plt/Palette.bmp', palette_bitmap)
    bmp('bmp/plt/Palette2.bmp', palette_bitmap)
    bmp('bmp/Debug.bmp', make_debug())
    bmp('bmp/Block.bmp', make_block_sheet())
    for i, sheet in enumerate(make_character_sheets()):
        bmp('bmp/Character%d.bmp' % (i + 1), sheet)
    bmp('bmp/Shot.bmp', make_shot_sheet())
    item, item_mini = make_item_sheets()
    bmp('bmp/Item.bmp', item)
    bmp('bmp/Item_Mini.bmp', item_mini)
    bmp('bmp/Mark.bmp', make_mark_sheet())
    bmp('bmp/Window.bmp', make_window())
    bmp('bmp/StatusWindow.bmp', make_status_window())
    bmp('bmp/Title.bmp', make_title())
    bmp('bmp/GameMode.bmp', make_game_mode())
    bmp('bmp/Accessory.bmp', make_accessory())
    bmp('bmp/Symbol.bmp', make_symbol())
    bmp('bmp/Word.bmp', make_word())
    bmp('bmp/WorldMapChip.bmp', make_world_chips())
    bmp('bmp/WorldEvent.bmp', make_world_events())
    bmp('e_bmp/ToolBar_Palette.bmp', toolbar([tb_block, tb_character, tb_item]))
    bmp('e_bmp/ToolBar_TestPlay.bmp', toolbar([tb_play, tb_play_all]))
    bmp('e_bmp/ToolBar_WorldPalette.bmp', toolbar([tb_chip, tb_event]))
    bmp('e_bmp/ToolBar_Pen.bmp', toolbar([tb_pen, tb_line, tb_rect, tb_fill, tb_param]))
    bmp('e_bmp/ToolBar_PltEdit.bmp', toolbar([tb_edit_data, tb_menu]))
    memo = {}
    for n in range(24):
        files['bmp/hbt/hbt%02d.dat' % n] = bytes(build_hbt(palette_variation(pal, n), memo))
    return files


OUTPUT_NAMES = (
    ['bmp/plt/Palette.bmp', 'bmp/plt/Palette2.bmp', 'bmp/Debug.bmp', 'bmp/Block.bmp'] +
    ['bmp/Character%d.bmp' % i for i in range(1, 9)] +
    ['bmp/Shot.bmp', 'bmp/Item.bmp', 'bmp/Item_Mini.bmp', 'bmp/Mark.bmp', 'bmp/Window.bmp',
     'bmp/StatusWindow.bmp', 'bmp/Title.bmp', 'bmp/GameMode.bmp', 'bmp/Accessory.bmp',
     'bmp/Symbol.bmp', 'bmp/Word.bmp', 'bmp/WorldMapChip.bmp', 'bmp/WorldEvent.bmp',
     'e_bmp/ToolBar_Palette.bmp', 'e_bmp/ToolBar_TestPlay.bmp', 'e_bmp/ToolBar_WorldPalette.bmp',
     'e_bmp/ToolBar_Pen.bmp', 'e_bmp/ToolBar_PltEdit.bmp'] +
    ['bmp/hbt/hbt%02d.dat' % n for n in range(24)])


def write_files(out_dir, files):
    for name, data in files.items():
        path = os.path.join(out_dir, *name.split('/'))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + '.tmp'
        with open(tmp, 'wb') as f:
            f.write(data)
        os.replace(tmp, path)  # a reader never sees half a file


def main(argv):
    if len(argv) == 2 and argv[1] == '--list':
        print(';'.join(OUTPUT_NAMES), end='')
        return 0
    if len(argv) != 2:
        sys.stderr.write('usage: make_standard_art.py OUTPUT_FOLDER | --list\n')
        return 2
    files = build_all()
    assert sorted(files) == sorted(OUTPUT_NAMES), "the output list is out of date"
    write_files(argv[1], files)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
