/*
 * Carries out the stage editor's pens and area operations on a StageData, taking the brush
 * vectors, brush size and current kind from the StageDocument. Each operation chooses its cells
 * and either calls PlaceBrushElement or writes a kind's grid directly. ForEditedKinds runs a
 * generic lambda once per record type: for every kind with Shift, else for the current kind.
 * Characters placed by brush go through PlaceCharacter, while fill, clear and pick-up work on the
 * grids themselves.
 */
#include "editor/shell/StagePens.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "editor/shell/PaletteKindAccess.h"

namespace {
const int32_t INHERIT_GROUP_FACING = 5;  // "右向き"

// A modulo that stays in 0..nSize-1 for negative n too: Wrap(-1, 3) gives 2 where -1 % 3 gives -1.
// A size of zero or less gives 0.
int32_t Wrap(int32_t n, int32_t nSize)
{
    if (nSize <= 0) return 0;
    const int32_t r = n % nSize;
    return r < 0 ? r + nSize : r;
}

bool InsideStage(const StageData& stage, int32_t nColumn, int32_t nRow)
{
    return nColumn >= 0 && nRow >= 0 && nColumn < stage.m_nWidth && nRow < stage.m_nHeight;
}

template <class T>
CheckedVector<T>& BrushOf(StageDocument& doc);
template <>
CheckedVector<cEdBlock>& BrushOf<cEdBlock>(StageDocument& doc)
{
    return doc.m_cgBrushBlocks;
}
template <>
CheckedVector<cEdChara>& BrushOf<cEdChara>(StageDocument& doc)
{
    return doc.m_cgBrushCharas;
}
template <>
CheckedVector<cEdItem>& BrushOf<cEdItem>(StageDocument& doc)
{
    return doc.m_cgBrushItems;
}

template <class T>
void StoreCell(StageData& stage, int32_t nCell, const T& record)
{
    KindPlaces<T>::Grid(stage)[nCell] = record;
}
template <>
void StoreCell<cEdChara>(StageData& stage, int32_t nCell, const cEdChara& record)
{
    stage.PlaceCharacter(nCell, record);
}

// The kinds an edit touches: all three with Shift, else the current one.
template <class F>
void ForEditedKinds(const StageDocument& doc, bool bShift, F fn)
{
    for (int32_t nKind = 0; nKind < PALETTE_KIND_COUNT; ++nKind)
        if (bShift || nKind == doc.m_nPaletteKind) ForPaletteKind(nKind, fn);
}

// The rectangle clipped to the stage; empty (width 0) when it lies outside.
CellRect ClipToStage(const StageData& stage, CellRect r)
{
    const int32_t nLeft = std::max(r.nColumn, 0);
    const int32_t nTop = std::max(r.nRow, 0);
    const int32_t nRight = std::min(r.nColumn + r.nWidth, stage.m_nWidth);
    const int32_t nBottom = std::min(r.nRow + r.nHeight, stage.m_nHeight);
    CellRect c;
    c.nColumn = nLeft;
    c.nRow = nTop;
    c.nWidth = std::max(nRight - nLeft, 0);
    c.nHeight = std::max(nBottom - nTop, 0);
    return c;
}

template <class T>
void FillKind(StageDocument& doc, StageData& stage, CellPoint seed)
{
    CellGrid<T>& grid = KindPlaces<T>::Grid(stage);
    const CheckedVector<T>& brush = BrushOf<T>(doc);
    const int32_t nWidth = std::max(doc.m_nBrushWidth, 1);
    const int32_t nHeight = std::max(doc.m_nBrushHeight, 1);
    const int32_t nSeed = stage.CellIndex(seed.nColumn, seed.nRow);
    const CellGrid<T>& cells = grid;  // looking builds no cells
    // The seed's record is copied before any cell is written, so later comparisons still match the
    // original contents while the grid changes.
    const T fillRecord = cells[nSeed];
    // One mark per cell of the grid and a stack of cells still to look at: the
    // same cells as a recursive fill, without its depth.
    std::vector<uint8_t> visited(static_cast<size_t>(stage.CellCount()), 0);
    std::vector<int32_t> pending;
    pending.push_back(nSeed);
    while (!pending.empty()) {
        const int32_t nCell = pending.back();
        pending.pop_back();
        // A cell can be pushed by several neighbours; the mark handles it once, and stops the fill
        // from spreading forever when the brush element equals the seed's record.
        if (visited[static_cast<size_t>(nCell)]) continue;
        if (!(cells[nCell] == fillRecord)) continue;
        // Column and row come back from the index by mask and shift, which holds only while
        // m_nPitch is a power of two and m_nPitchShift its logarithm.
        const int32_t nColumn = nCell & (stage.m_nPitch - 1);
        const int32_t nRow = nCell >> stage.m_nPitchShift;
        // Example: seed at column 5, brush 3 wide, cell at column 3: Wrap(-2, 3) = 1, so the cell
        // takes brush column 1 and the brush tiles both ways from the seed.
        const int32_t k = Wrap(nColumn - seed.nColumn, nWidth);
        const int32_t m = Wrap(nRow - seed.nRow, nHeight);
        const int32_t nBrush = m * nWidth + k;
        // A brush index past the vector's end leaves the cell as it was, but the cell still counts
        // as filled and its neighbours are still pushed.
        if (nBrush < brush.Count()) grid[nCell] = brush[nBrush];
        visited[static_cast<size_t>(nCell)] = 1;
        if (nRow + 1 < stage.m_nHeight) pending.push_back(nCell + stage.m_nPitch);
        if (nRow > 0) pending.push_back(nCell - stage.m_nPitch);
        if (nColumn + 1 < stage.m_nWidth) pending.push_back(nCell + 1);
        if (nColumn > 0) pending.push_back(nCell - 1);
    }
}
}  // namespace

int32_t UndoKindsOf(int32_t nKind)
{
    switch (nKind) {
    case PALETTE_KIND_BLOCK: return 1;
    case PALETTE_KIND_CHARA: return 2;
    case PALETTE_KIND_ITEM: return 4;
    default: return 0;
    }
}

int32_t UndoKindsForEdit(const StageDocument& doc, bool bShift)
{
    // 7 is the three bits 1, 2 and 4 together.
    return bShift ? 7 : UndoKindsOf(doc.m_nPaletteKind);
}

void PlaceBrushElement(StageDocument& doc, StageData& stage, int32_t nCell, int32_t nBrush, bool bShift)
{
    // An index outside the grid is ignored; a brush index out of range of one kind's vector skips
    // that kind only.
    if (nCell < 0 || nCell >= stage.CellCount()) return;
    ForEditedKinds(doc, bShift, [&](auto tag) {
        using T = typename decltype(tag)::Record;
        const CheckedVector<T>& brush = BrushOf<T>(doc);
        if (nBrush >= 0 && nBrush < brush.Count()) StoreCell<T>(stage, nCell, brush[nBrush]);
    });
}

void PlaceBrushAt(StageDocument& doc, StageData& stage, CellPoint at, bool bShift)
{
    // Only the top-left cell is checked; the loops stop at the right and bottom edges, so a brush
    // hanging over them is cut off.
    if (!InsideStage(stage, at.nColumn, at.nRow)) return;
    for (int32_t r = 0; r < doc.m_nBrushHeight && at.nRow + r < stage.m_nHeight; ++r)
        for (int32_t c = 0; c < doc.m_nBrushWidth && at.nColumn + c < stage.m_nWidth; ++c)
            PlaceBrushElement(doc, stage, stage.CellIndex(at.nColumn + c, at.nRow + r), r * doc.m_nBrushWidth + c,
                              bShift);
}

void PlaceLine(StageDocument& doc, StageData& stage, CellPoint start, CellPoint target, bool bShift)
{
    ForEachLineCell(start, target, doc.m_nBrushWidth, [&](int32_t nColumn, int32_t nRow, int32_t k) {
        // A line cell outside the stage is skipped but still uses up a brush column, so the
        // pattern stays aligned along the line.
        if (InsideStage(stage, nColumn, nRow)) PlaceBrushElement(doc, stage, stage.CellIndex(nColumn, nRow), k, bShift);
    });
}

CellRect RectangleBetween(CellPoint a, CellPoint b)
{
    CellRect r;
    r.nColumn = std::min(a.nColumn, b.nColumn);
    r.nRow = std::min(a.nRow, b.nRow);
    // Both corners lie inside: corners (2,5) and (4,1) give column 2, row 1, width 3, height 5.
    r.nWidth = std::abs(a.nColumn - b.nColumn) + 1;
    r.nHeight = std::abs(a.nRow - b.nRow) + 1;
    return r;
}

void PlaceRectangle(StageDocument& doc, StageData& stage, CellPoint a, CellPoint b, bool bShift)
{
    const CellRect r = RectangleBetween(a, b);
    for (int32_t i = 0; i < r.nHeight && r.nRow + i < stage.m_nHeight; ++i) {
        // Brush row and column are the offsets within the rectangle modulo the brush size; offset
        // 4 in a brush 3 wide is column 1.
        const int32_t k = Wrap(i, doc.m_nBrushHeight);
        for (int32_t j = 0; j < r.nWidth && r.nColumn + j < stage.m_nWidth; ++j) {
            // The rectangle is not clipped, so cells left of or above the stage are skipped here;
            // the loop bounds cut off the right and bottom.
            if (r.nColumn + j < 0 || r.nRow + i < 0) continue;
            const int32_t m = Wrap(j, doc.m_nBrushWidth);
            PlaceBrushElement(doc, stage, stage.CellIndex(r.nColumn + j, r.nRow + i), k * doc.m_nBrushWidth + m,
                              bShift);
        }
    }
}

void PatternFill(StageDocument& doc, StageData& stage, CellPoint seed)
{
    if (!InsideStage(stage, seed.nColumn, seed.nRow)) return;
    ForPaletteKind(doc.m_nPaletteKind, [&](auto tag) {
        using T = typename decltype(tag)::Record;
        FillKind<T>(doc, stage, seed);
    });
    // FillKind writes the character grid directly, not through PlaceCharacter, so the one-hero
    // rule is applied afterwards.
    if (doc.m_nPaletteKind == PALETTE_KIND_CHARA) stage.RemoveExtraHeroes();
}

void PickUpArea(StageDocument& doc, const StageData& stage, CellPoint a, CellPoint b, bool bShift)
{
    const CellRect r = RectangleBetween(a, b);
    ForEditedKinds(doc, bShift, [&](auto tag) {
        using T = typename decltype(tag)::Record;
        CheckedVector<T>& brush = BrushOf<T>(doc);
        // Each edited kind's vector becomes width x height default records before copying. The
        // shared brush size set below applies to every kind, though without Shift only the current
        // kind's vector is refilled.
        brush.assign(static_cast<size_t>(r.nWidth * r.nHeight), T());
        const CellGrid<T>& cells = KindPlaces<T>::Grid(stage);
        for (int32_t i = 0; i < r.nHeight; ++i)
            for (int32_t j = 0; j < r.nWidth; ++j)
                if (InsideStage(stage, r.nColumn + j, r.nRow + i))
                    brush[i * r.nWidth + j] = cells[stage.CellIndex(r.nColumn + j, r.nRow + i)];
    });
    doc.m_nBrushWidth = r.nWidth;
    doc.m_nBrushHeight = r.nHeight;
}

void ClearStageArea(StageDocument& doc, StageData& stage, CellPoint a, CellPoint b, bool bShift)
{
    const CellRect r = ClipToStage(stage, RectangleBetween(a, b));
    ForEditedKinds(doc, bShift, [&](auto tag) {
        using T = typename decltype(tag)::Record;
        CellGrid<T>& grid = KindPlaces<T>::Grid(stage);
        const CellGrid<T>& cells = grid;
        for (int32_t i = 0; i < r.nHeight; ++i)
            for (int32_t j = 0; j < r.nWidth; ++j) {
                const int32_t nCell = stage.CellIndex(r.nColumn + j, r.nRow + i);
                // Only cells with a graphic number other than 0 are reset; characters are reset on
                // the grid, not through PlaceCharacter.
                if (cells[nCell].m_nGraphicNo != 0) grid[nCell] = T();
            }
    });
}

void ToggleFacingInStageArea(StageDocument& doc, StageData& stage, CellPoint a, CellPoint b, bool bShift)
{
    if (!bShift && doc.m_nPaletteKind != PALETTE_KIND_CHARA) return;
    const CellRect r = ClipToStage(stage, RectangleBetween(a, b));
    const CellGrid<cEdChara>& cells = stage.m_cgChara;
    for (int32_t i = 0; i < r.nHeight; ++i)
        for (int32_t j = 0; j < r.nWidth; ++j) {
            const int32_t nCell = stage.CellIndex(r.nColumn + j, r.nRow + i);
            const cEdChara& chara = cells[nCell];
            if (chara.m_nGraphicNo == 0) continue;
            // A character whose inherit flag at INHERIT_GROUP_FACING is set keeps its facing; a
            // flag vector too short for that index counts as not inherited.
            if (chara.m_bbInherit.Count() > INHERIT_GROUP_FACING && chara.m_bbInherit[INHERIT_GROUP_FACING]) continue;
            stage.m_cgChara[nCell].ToggleFacing();
        }
}

int32_t PlacedObjectKindAt(const StageData& stage, CellPoint at, int32_t nKind)
{
    if (!InsideStage(stage, at.nColumn, at.nRow)) return -1;
    const int32_t nCell = stage.CellIndex(at.nColumn, at.nRow);
    auto occupied = [&](int32_t k) {
        switch (k) {
        case PALETTE_KIND_BLOCK: return stage.m_cgBlock[nCell].m_nGraphicNo != 0;
        case PALETTE_KIND_CHARA: return stage.m_cgChara[nCell].m_nGraphicNo != 0;
        case PALETTE_KIND_ITEM: return stage.m_cgItem[nCell].m_nGraphicNo != 0;
        default: return false;
        }
    };
    static const int32_t s_Order[PALETTE_KIND_COUNT][PALETTE_KIND_COUNT] = {
        {PALETTE_KIND_BLOCK, PALETTE_KIND_CHARA, PALETTE_KIND_ITEM},
        {PALETTE_KIND_CHARA, PALETTE_KIND_ITEM, PALETTE_KIND_BLOCK},
        {PALETTE_KIND_ITEM, PALETTE_KIND_CHARA, PALETTE_KIND_BLOCK},
    };
    // An out-of-range kind gives -1, like an empty cell; row nKind of the table is then tried in
    // order and the first occupied kind wins.
    if (nKind < 0 || nKind >= PALETTE_KIND_COUNT) return -1;
    for (int32_t k : s_Order[nKind])
        if (occupied(k)) return k;
    return -1;
}

int32_t WheelScrollCells(WPARAM wParam)
{
    // The high word is the signed wheel delta; integer division drops partial notches, so 60 gives
    // 0, 240 gives -2 and -120 gives 1.
    const int32_t nNotches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
    return -nNotches;
}
