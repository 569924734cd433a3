/*
 * Maps a record's graphic kind, number and pattern to a source rectangle on one of the loaded
 * sheet surfaces, then copies it masked into a cell of the target surface, stretching when the
 * sizes differ. GraphicCopy picks the sheet and rectangle for each kind. Character sheets and
 * character-specific bitmaps also take the facing and the animation-set offsets into account. Copy
 * checks that the rectangle lies inside the surface before any blit. The public Draw functions
 * unpack block, character and item records into DrawPaletteCell, which adds the mark on top, and
 * LoadCharaBitmaps fills the two-surfaces-per-entry vector that character-specific graphics read
 * from.
 */
#include "editor/controls/CellDrawing.h"

#include <windows.h>

#include "datamodel/AnimeSetRecord.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "editor/controls/StandardSurfaces.h"
#include "library/core/MessageBox.h"

namespace {

const char* const MSG_CHARA_EXC_FAILED = "%s の読み込みに失敗！";
// 16 is the side of a half-size graphic and the offset of the top-right quarter.
const int32_t HALF = CELL_SIZE / 2;
const int32_t SHEET_ROWS = 15;       // graphics per column of a sheet
const int32_t SHOT_ROWS = 30;        // shots per column of the shot sheet
const int32_t SHOT_SIZE = 16;
const int32_t CHARA_SHEETS = 8;      // Character1.bmp to Character8.bmp
const int32_t EXC_PATTERNS_PER_ROW = 16;
const int32_t GIANT_MIN = 2;
const int32_t GIANT_MAX = 10;

// One copy: its source and the rectangles on both sides.
struct CellCopy {
    const GdiSurface* lpSource;
    int32_t nSrcX, nSrcY, nSrcWidth, nSrcHeight;
    int32_t x, y, nWidth, nHeight;
};

// A source rectangle that lies wholly inside a loaded surface. Values from files may
// point anywhere; what is outside is not drawn.
bool SourceInside(const CellCopy& c)
{
    const GdiSurface* s = c.lpSource;
    // Example: on a 480-wide sheet, nSrcX 448 with width 32 ends at 480 and passes, while nSrcX
    // 480 fails.
    return s && s->m_hDC && c.nSrcX >= 0 && c.nSrcY >= 0 && c.nSrcWidth > 0 && c.nSrcHeight > 0 &&
           c.nSrcX + c.nSrcWidth <= s->m_nWidth && c.nSrcY + c.nSrcHeight <= s->m_nHeight;
}

void Copy(GdiSurface& surface, const CellCopy& c)
{
    if (!SourceInside(c)) return;
    // Equal sizes need no stretching, which is the usual full-size case.
    if (c.nWidth == c.nSrcWidth && c.nHeight == c.nSrcHeight) {
        surface.BltMasked(c.x, c.y, c.nWidth, c.nHeight, *c.lpSource, c.nSrcX, c.nSrcY, 0);
        return;
    }
    // Dots are dropped, never blended, so the mask and the image stay in step.
    SetStretchBltMode(surface.m_hDC, COLORONCOLOR);
    surface.StretchBltMasked(c.x, c.y, c.nWidth, c.nHeight, *c.lpSource, c.nSrcX, c.nSrcY, c.nSrcWidth,
                             c.nSrcHeight, 0);
}

// The destination of a 32 x 32 source: the whole cell, or its top-right quarter.
void SetCellTarget(CellCopy& c, int32_t x, int32_t y, int32_t bSmall)
{
    // At half size the target is x + 16, so a 16 x 16 graphic fills x+16..x+32 and y..y+16.
    c.x = bSmall ? x + HALF : x;
    c.y = y;
    c.nWidth = c.nHeight = bSmall ? HALF : CELL_SIZE;
}

// The pattern of a character raised by its animation set's offsets; false when a
// state flag is set and the set is not in the database.
bool RaisePattern(const cEdChara& chara, int32_t& nPattern)
{
    // With no state flag the pattern is used unchanged and no animation set is looked up, so a
    // character with an invalid set number still draws.
    if (!chara.m_bBlock && !chara.m_cInvincible && !chara.m_cFly) return true;
    const CheckedVector<AnimeSetRecord>& sets = ProjectDatabases.m_cgAnimeSet;
    // The set number comes from a file, so it is checked before indexing and a bad one draws
    // nothing.
    if (chara.m_nAnimeSet < 0 || chara.m_nAnimeSet >= sets.Count()) return false;
    const AnimeSetRecord& set = sets[chara.m_nAnimeSet];
    // The shifts add up: a character that is both flying and invincible gets both offsets.
    if (chara.m_bBlock) nPattern += set.m_nBlockFrameShift;
    if (chara.m_cInvincible) nPattern += set.m_nInvincibleFrameShift;
    if (chara.m_cFly) nPattern += set.m_nFlyFrameShift;
    return true;
}

bool CharaSheetCopy(CellCopy& c, int32_t nObjectKind, int32_t n, int32_t p, const cEdChara* lpChara)
{
    // Example: n = 37 gives sheet 2 (Character3.bmp) and row 7.
    const int32_t nSheet = n / SHEET_ROWS;
    if (nSheet < 0 || nSheet >= CHARA_SHEETS) return false;
    bool bRight = false;
    // A character takes its facing from its own flag. A block or item encodes right facing as a
    // pattern of 20 or more, so 23 becomes pattern 3 on the right-facing surface.
    if (nObjectKind == CELL_OBJECT_CHARA && lpChara) {
        bRight = lpChara->m_bFaceRight != 0;
        if (!RaisePattern(*lpChara, p)) return false;
    } else if (p >= CELL_RIGHT_PATTERN_BASE) {
        bRight = true;
        p -= CELL_RIGHT_PATTERN_BASE;
    }
    // Each sheet has two consecutive surfaces, left then right, so sheet 2 facing right is
    // STANDARD_CHARA + 5.
    c.lpSource = &StandardSurfaces[STANDARD_CHARA + 2 * nSheet + (bRight ? 1 : 0)];
    // Patterns run along the row, so pattern 3 starts at x 96. A negative or too-large pattern
    // gives a rectangle that SourceInside rejects.
    c.nSrcX = p * CELL_SIZE;
    c.nSrcY = (n % SHEET_ROWS) * CELL_SIZE;
    c.nSrcWidth = c.nSrcHeight = CELL_SIZE;
    return true;
}

bool CharaExcCopy(CellCopy& c, int32_t nObjectKind, int32_t n, int32_t p, const cEdChara* lpChara)
{
    const CheckedVector<CharaExcBmpRecord>& entries = ProjectDatabases.m_cgCharaExcBmp;
    // Both the database entry and its mirrored surface 2n + 1 must exist before either is indexed.
    if (n >= entries.Count() || 2 * static_cast<size_t>(n) + 1 >= CharaExcSurfaces.size()) return false;
    bool bRight = false;
    if (nObjectKind == CELL_OBJECT_CHARA && lpChara) {
        bRight = lpChara->m_bFaceRight != 0;
        if (!RaisePattern(*lpChara, p)) return false;
    }
    // After the offsets are added, a negative pattern has no place on the sheet.
    if (p < 0) return false;
    c.lpSource = &CharaExcSurfaces[2 * static_cast<size_t>(n) + (bRight ? 1 : 0)];
    const CharaExcBmpRecord& entry = entries[n];
    const int32_t s = entry.m_nGiantSize;
    // A giant graphic covers s x s cells. Example: s = 4 gives 16 / 4 = 4 per row, each 128 wide,
    // so pattern 5 sits at (128, 128).
    if (entry.m_bGiant && s >= GIANT_MIN && s <= GIANT_MAX) {
        const int32_t nPerRow = EXC_PATTERNS_PER_ROW / s;
        c.nSrcWidth = c.nSrcHeight = s * CELL_SIZE;
        c.nSrcX = p % nPerRow * c.nSrcWidth;
        c.nSrcY = p / nPerRow * c.nSrcHeight;
        return true;
    }
    // At normal size there are 16 per row, so pattern 17 sits at (32, 32).
    c.nSrcWidth = c.nSrcHeight = CELL_SIZE;
    c.nSrcX = p % EXC_PATTERNS_PER_ROW * CELL_SIZE;
    c.nSrcY = p / EXC_PATTERNS_PER_ROW * CELL_SIZE;
    return true;
}

// The copy of graphic n; false when it draws nothing.
bool GraphicCopy(CellCopy& c, int32_t x, int32_t y, int32_t nObjectKind, int32_t nKind, int32_t n, int32_t p,
                 const cEdChara* lpChara, int32_t bSmall)
{
    // The target is set first; the shot case overrides it below.
    SetCellTarget(c, x, y, bSmall);
    switch (nKind) {
    case CELL_GRAPHIC_BLOCK:
        c.lpSource = &StandardSurfaces[STANDARD_BLOCK];
        // Sheets fill column by column, 15 to a column: n = 16 is column 1, row 1, at (32, 32).
        c.nSrcX = n / SHEET_ROWS * CELL_SIZE;
        c.nSrcY = n % SHEET_ROWS * CELL_SIZE;
        c.nSrcWidth = c.nSrcHeight = CELL_SIZE;
        return true;
    case CELL_GRAPHIC_CHARA: return CharaSheetCopy(c, nObjectKind, n, p, lpChara);
    case CELL_GRAPHIC_ITEM:
        // The half-size item comes from its own sheet rather than from stretching. Its columns
        // still step by a full cell while each graphic is 16 wide.
        if (bSmall) {
            c.lpSource = &StandardSurfaces[STANDARD_ITEM + 1];
            c.nSrcX = n / SHEET_ROWS * CELL_SIZE;
            c.nSrcY = n % SHEET_ROWS * HALF;
            c.nSrcWidth = c.nSrcHeight = HALF;
            return true;
        }
        c.lpSource = &StandardSurfaces[STANDARD_ITEM];
        // Full-size item columns are two cells apart, so n = 16 starts at x 64.
        c.nSrcX = n / SHEET_ROWS * 2 * CELL_SIZE;
        c.nSrcY = n % SHEET_ROWS * CELL_SIZE;
        c.nSrcWidth = c.nSrcHeight = CELL_SIZE;
        return true;
    case CELL_GRAPHIC_SHOT:
        c.lpSource = &StandardSurfaces[STANDARD_SHOT];
        c.nSrcX = n / SHOT_ROWS * CELL_SIZE;
        c.nSrcY = n % SHOT_ROWS * SHOT_SIZE;
        c.nSrcWidth = c.nSrcHeight = SHOT_SIZE;
        // Shots are centred: a 16 x 16 shot sits at (x+8, y+8) in the full cell. At half size it
        // shrinks to 8 x 8 at (x+20, y+4), the middle of the top-right quarter.
        c.x = bSmall ? x + 20 : x + 8;
        c.y = bSmall ? y + 4 : y + 8;
        c.nWidth = c.nHeight = bSmall ? 8 : SHOT_SIZE;
        return true;
    case CELL_GRAPHIC_CHARA_EXC: return CharaExcCopy(c, nObjectKind, n, p, lpChara);
    default: return false;
    }
}

// The width of the cells that the mirrored copy is flipped in, so each giant graphic turns within
// its own square. Example: giant size 3 gives 96, while a non-giant or out-of-range size gives 32.
int32_t GiantMirrorWidth(const CharaExcBmpRecord& entry)
{
    const int32_t s = entry.m_nGiantSize;
    return entry.m_bGiant && s >= GIANT_MIN && s <= GIANT_MAX ? s * CELL_SIZE : CELL_SIZE;
}

}  // namespace

void DrawPaletteCell(GdiSurface& surface, int32_t x, int32_t y, int32_t nObjectKind, int32_t nGraphicKind,
                     int32_t nGraphicNo, int32_t nPattern, const cEdChara* lpChara, int32_t bShowMark,
                     int32_t nMarkNo, int32_t bSmall)
{
    // Graphic 0 means none, and without a device context there is nothing to draw onto; in both
    // cases the mark is skipped too.
    if (nGraphicNo <= 0 || !surface.m_hDC) return;
    CellCopy c = {};
    // A graphic that draws nothing still lets the mark draw.
    if (GraphicCopy(c, x, y, nObjectKind, nGraphicKind, nGraphicNo, nPattern, lpChara, bSmall)) Copy(surface, c);
    if (bShowMark) DrawMarkCell(surface, x, y, nMarkNo, bSmall);
}

void DrawMarkCell(GdiSurface& surface, int32_t x, int32_t y, int32_t nMarkNo, int32_t bSmall)
{
    // Mark 0 draws; only negative numbers are skipped.
    if (nMarkNo < 0 || !surface.m_hDC) return;
    CellCopy c = {};
    SetCellTarget(c, x, y, bSmall);
    c.lpSource = &StandardSurfaces[STANDARD_MARK];
    c.nSrcX = nMarkNo / SHEET_ROWS * CELL_SIZE;
    c.nSrcY = nMarkNo % SHEET_ROWS * CELL_SIZE;
    c.nSrcWidth = c.nSrcHeight = CELL_SIZE;
    Copy(surface, c);
}

void DrawBlockCell(GdiSurface& surface, int32_t x, int32_t y, const cEdBlock& block, int32_t bSmall)
{
    // A block's frame count serves as its pattern. With no character given, a pattern of 20 or
    // more on a character sheet selects the right-facing surface.
    DrawPaletteCell(surface, x, y, CELL_OBJECT_BLOCK, block.m_cGraphicKind, block.m_nGraphicNo,
                    block.m_nFrameCount, nullptr, block.m_cEmblemShow, block.m_nEmblemNo, bSmall);
}

void DrawCharaCell(GdiSurface& surface, int32_t x, int32_t y, const cEdChara& chara, int32_t bSmall)
{
    // The character passes itself so its facing and state offsets apply, and its graphic shift is
    // the base pattern.
    DrawPaletteCell(surface, x, y, CELL_OBJECT_CHARA, chara.m_cGraphicKind, chara.m_nGraphicNo,
                    chara.m_nGraphicShift, &chara, chara.m_cEmblemShow, chara.m_nEmblemNo, bSmall);
}

void DrawItemCell(GdiSurface& surface, int32_t x, int32_t y, const cEdItem& item, int32_t bSmall)
{
    DrawPaletteCell(surface, x, y, CELL_OBJECT_ITEM, item.m_cGraphicKind, item.m_nGraphicNo, item.m_nFrameCount,
                    nullptr, item.m_cEmblemShow, item.m_nEmblemNo, bSmall);
}

int32_t LoadCharaBitmaps(std::vector<GdiSurface>& surfaces, const CheckedVector<CharaExcBmpRecord>& database)
{
    // Every old surface is released before resizing, so no stale bitmap survives a database with
    // fewer entries.
    for (GdiSurface& surface : surfaces) surface.Release();
    // There are two slots per entry including entry 0, so index 2n + 1 belongs to entry n.
    surfaces.resize(2 * static_cast<size_t>(database.Count()));
    // Entry 0 stays empty, in step with graphic number 0 drawing nothing.
    for (int32_t i = 1; i < database.Count(); ++i) {
        const CharaExcBmpRecord& entry = database[i];
        if (entry.m_strPath.empty()) continue;
        // The second load is the mirrored copy. If either load fails, the unmirrored surface is
        // released, leaving the entry empty rather than half loaded.
        if (!surfaces[2 * i].LoadBitmapFile(entry.m_strPath.c_str(), 8, 1, 0, 0) ||
            !surfaces[2 * i + 1].LoadBitmapFile(entry.m_strPath.c_str(), 8, 1, GiantMirrorWidth(entry), 0)) {
            surfaces[2 * i].Release();
            ErrorBoxF(MSG_CHARA_EXC_FAILED, entry.m_strPath.c_str());
            // Loading stops at the first failure; later entries stay empty because their surfaces
            // were released above.
            return 0;
        }
    }
    return 1;
}
