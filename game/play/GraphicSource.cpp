/*
 * Maps a graphic kind, number, cell, facing and frame to a source surface and a top-left position,
 * then blits from there. DrawSource::Set clears the record and picks the four surfaces for the
 * kind. It works out the cell's position and switches to the fallback cell when the number, page
 * or cell is out of range. Inside then checks the result against the drawn sheet. DrawGraphicCell
 * and DrawCharacterChip both go through Set. DrawGraphicCell blits the drawn sheet at the stored
 * size, and DrawCharacterChip shrinks the plain copy to 16 x 16. Overlay cells skip Set and always
 * read the fixed overlay surface.
 */
#include "game/play/GraphicSource.h"

#include "game/base/GameGlobals.h"
#include "datamodel/DatabaseSet.h"
#include "library/draw/DrawBlit.h"

namespace {
const int32_t CELL = 32;
const int32_t ROWS_PER_PAGE = 15;
const int32_t SHOT_ROWS = 30;
// A character sheet's plain copy lies 18 slots after the sheet (CHARACTER_COPY_SLOT -
// CHARACTER_SLOT). So the 16 sheets in slots 4..19 have their copies in 22..37; for example, sheet
// 9 has its copy in slot 27.
const int32_t BLOCK_SLOT = 2, CHARACTER_SLOT = 4, CHARACTER_COPY_SLOT = 22, ITEM_SLOT = 40, ITEM_MINI_SLOT = 42;
const int32_t SHOT_SHEET_SLOT = 63, SHOT_SHEET_MIRRORED_SLOT = 64;
const int32_t CHARACTER_PAGES = 8;
const int32_t FALLBACK_SLOT = CHARACTER_SLOT;

// There is no range check, so callers must pass a slot number that exists in GameSurfaces.
DDSURFACEDATA* Slot(int32_t n)
{
    return &GameSurfaces[n];
}

// The giant size of a character-specific bitmap: sizes below 1 count as 1.
int32_t GiantSize(const CharaExcBmpRecord& record)
{
    // A record that is not giant always draws at scale 1, whatever its m_nGiantSize says.
    if (!record.m_bGiant) return 1;
    return record.m_nGiantSize < 1 ? 1 : record.m_nGiantSize;
}
}  // namespace

void DrawSource::SetFallback()
{
    lpSurface[0] = lpSurface[2] = Slot(FALLBACK_SLOT);
    // The fallback's plain copy is slot 22, the copy of slot 4. The other facing reuses the same
    // pair.
    lpSurface[1] = lpSurface[3] = Slot(FALLBACK_SLOT + CHARACTER_COPY_SLOT - CHARACTER_SLOT);
    bGiant = 0;
    nSize = 1;
    x = y = 0;
}

bool DrawSource::Inside() const
{
    const DDSURFACEDATA* lpSD = lpSurface[0];
    // The cell is nSize times 32 dots on each side. For example, a size-2 cell at x 64 needs a
    // sheet at least 128 dots wide.
    const int32_t nCell = CELL * nSize;
    // Only slot 0 is checked, and a null surface counts as outside.
    return lpSD && x >= 0 && y >= 0 && x + nCell <= lpSD->nWidth && y + nCell <= lpSD->nHeight;
}

void DrawSource::Set(int32_t nType, int32_t nKind, int32_t nNumber, int32_t nCell, int32_t nFacing, int32_t nFrame)
{
    *this = DrawSource();
    // Only characters mirror and add the frame; items and plain cells always use the unmirrored
    // sheet and the given cell.
    const bool bRight = nType == DRAW_TYPE_CHARACTER && nFacing == 1;
    const int32_t nAdd = nType == DRAW_TYPE_CHARACTER ? nFrame : 0;
    // A negative number falls back before the kind is looked at, whatever the kind.
    if (nNumber < 0) {
        SetFallback();
        return;
    }
    switch (nKind) {
    case 0:
        lpSurface[0] = lpSurface[2] = Slot(BLOCK_SLOT);
        lpSurface[1] = lpSurface[3] = Slot(BLOCK_SLOT + 1);
        // The block sheet has 15 cells to a column. For example, number 17 gives column 1 and row
        // 2, so (32, 64).
        x = nNumber / ROWS_PER_PAGE * CELL;
        y = nNumber % ROWS_PER_PAGE * CELL;
        break;
    case 1: {
        // Each page holds 15 numbers, and the facing adds 1 to the sheet slot. For example, number
        // 35 is page 2, so slot 8 facing left or 9 facing right, with copies 26 and 27. Numbers
        // from 120 upwards have no page and fall back.
        const int32_t nPage = nNumber / ROWS_PER_PAGE;
        if (nPage >= CHARACTER_PAGES) {
            SetFallback();
            return;
        }
        const int32_t nSheet = CHARACTER_SLOT + 2 * nPage + (bRight ? 1 : 0);
        const int32_t nOther = CHARACTER_SLOT + 2 * nPage + (bRight ? 0 : 1);
        lpSurface[0] = Slot(nSheet);
        lpSurface[1] = Slot(nSheet + CHARACTER_COPY_SLOT - CHARACTER_SLOT);
        lpSurface[2] = Slot(nOther);
        lpSurface[3] = Slot(nOther + CHARACTER_COPY_SLOT - CHARACTER_SLOT);
        // The column is the cell plus the frame and the row is the number within its page. For
        // example, cell 2 at frame 1 gives x 96.
        x = (nCell + nAdd) * CELL;
        y = nNumber % ROWS_PER_PAGE * CELL;
        break;
    }
    case 2:
        lpSurface[0] = lpSurface[2] = Slot(ITEM_SLOT);
        lpSurface[1] = lpSurface[3] = Slot(ITEM_SLOT + 1);
        // Items use two columns per 15 numbers, and for items the frame's low bit picks the
        // column. For example, number 16 at frame 3 gives x (1*2+1)*32 = 96 and y 32.
        x = (nNumber / ROWS_PER_PAGE * 2 + (nType == DRAW_TYPE_ITEM ? (nFrame & 1) : 0)) * CELL;
        y = nNumber % ROWS_PER_PAGE * CELL;
        break;
    case 3: {
        const int32_t nSheet = bRight ? SHOT_SHEET_MIRRORED_SLOT : SHOT_SHEET_SLOT;
        const int32_t nOther = bRight ? SHOT_SHEET_SLOT : SHOT_SHEET_MIRRORED_SLOT;
        // The shot sheets have no separate plain copy, so slots 0 and 1 point to the same surface.
        lpSurface[0] = lpSurface[1] = Slot(nSheet);
        lpSurface[2] = lpSurface[3] = Slot(nOther);
        // Shot sheets have 30 rows and 64-dot columns. For example, number 31 gives (64, 32).
        x = nNumber / SHOT_ROWS * 2 * CELL;
        y = nNumber % SHOT_ROWS * CELL;
        break;
    }
    case 4: {
        // Record numbers start at 1 and each record owns four surfaces in this order: drawn left,
        // drawn right, copy left, copy right. So record 1 uses 0..3 and record 2 uses 4..7.
        const int32_t nFirst = (nNumber - 1) * 4;
        if (nNumber < 1 || nNumber >= ProjectDatabases.m_cgCharaExcBmp.Count() ||
            nFirst + 3 >= static_cast<int32_t>(CharaExcSurfaces.size())) {
            SetFallback();
            return;
        }
        const int32_t nOwn = bRight ? 1 : 0, nOther = bRight ? 0 : 1;
        lpSurface[0] = &CharaExcSurfaces[nFirst + nOwn];
        lpSurface[1] = &CharaExcSurfaces[nFirst + 2 + nOwn];
        lpSurface[2] = &CharaExcSurfaces[nFirst + nOther];
        lpSurface[3] = &CharaExcSurfaces[nFirst + 2 + nOther];
        const CharaExcBmpRecord& record = ProjectDatabases.m_cgCharaExcBmp[nNumber];
        nSize = GiantSize(record);
        bGiant = record.m_bGiant ? 1 : 0;
        // Cells per row shrink with the scale and are never fewer than 1. At size 2 there are 8
        // columns of 64 dots, so cell 10 lands at x 2*64 = 128 and y 64.
        const int32_t nColumns = 16 / nSize < 1 ? 1 : 16 / nSize;
        const int32_t c = nCell + nAdd;
        x = c % nColumns * CELL * nSize;
        y = c / nColumns * CELL * nSize;
        break;
    }
    default:
        SetFallback();
        return;
    }
    // Every kind that reaches here is bounds-checked. A cell or frame past the sheet's edge is
    // replaced by the fallback.
    if (!Inside()) SetFallback();
}

void DrawGraphicCell(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, int32_t nType, int32_t nKind, int32_t nNumber,
                     int32_t nCell, int32_t nFacing, int32_t nFrame)
{
    DrawSource source;
    source.Set(nType, nKind, nNumber, nCell, nFacing, nFrame);
    // The blit copies the whole stored cell, so a giant cell is drawn at its stored size, not
    // shrunk to 32.
    const int32_t nSize = CELL * source.nSize;
    DDBlt(lpSurface, x, y, nSize, nSize, source.lpSurface[0], source.x, source.y, 1);
}

void OverlayCellSource(int32_t nCell, int32_t& x, int32_t& y)
{
    const int32_t OVERLAY_CELLS_PER_COLUMN = 15;
    // Overlay cell 16 sits in column 1, row 1, so (32, 32).
    x = nCell / OVERLAY_CELLS_PER_COLUMN * CELL;
    y = nCell % OVERLAY_CELLS_PER_COLUMN * CELL;
}

void DrawOverlayCell(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, int32_t nCell)
{
    int32_t sx, sy;
    OverlayCellSource(nCell, sx, sy);
    DDBlt(lpSurface, x, y, CELL, CELL, Slot(OVERLAY_SURFACE), sx, sy, 1);
}

void DrawCharacterChip(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, int32_t nKind, int32_t nNumber, int32_t nCell)
{
    const int32_t CHIP = 16;
    // Item chips come from the small-icon slot, 16 dots high with 32-dot column steps. For
    // example, number 16 reads from (32, 16).
    if (nKind == 2) {
        DDBlt(lpSurface, x, y, CHIP, CHIP, Slot(ITEM_MINI_SLOT), nNumber / ROWS_PER_PAGE * 32,
              nNumber % ROWS_PER_PAGE * CHIP, 1);
        return;
    }
    DrawSource source;
    // Type 0 means no mirroring and no frame. The plain copy in slot 1 is shrunk from its stored
    // cell size to 16 x 16; for shots that copy is the sheet itself.
    source.Set(0, nKind, nNumber, nCell, 0, 0);
    const int32_t nSize = CELL * source.nSize;
    DDBltCore(lpSurface, x, y, CHIP, CHIP, source.lpSurface[1], source.x, source.y, nSize, nSize, 1);
}
