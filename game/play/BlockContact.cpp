/*
 * Decides the contact mode a map block has for an object of a faction group. The mode is
 * CONTACT_NONE for an empty cell, a hidden cell, a block immune to the group, or a type outside
 * CONTACT_NONE to CONTACT_DEADLY; otherwise it is the block's type.
 */
#include "game/play/BlockContact.h"

#include "game/play/PlayScene.h"

int32_t BlockContactMode(const MapCell& cell, int32_t nGroup)
{
    if (!cell.m_nBlock) return CONTACT_NONE;
    // The appearance state belongs to the cell; a block outside the map (a copy)
    // has no such state and counts as shown.
    const MapCell* pFirst = MapCells.empty() ? nullptr : MapCells.ElementPtr(0);
    // The address range test tells a cell of MapCells from a copy, and only a real cell has an
    // index for its appearance conditions.
    if (pFirst && &cell >= pFirst && &cell < pFirst + MapCells.Count() &&
        !BlockConditionsHold(static_cast<int32_t>(&cell - pFirst)))
        return CONTACT_NONE;
    if (cell.m_Block.m_cImmuneFaction == nGroup) return CONTACT_NONE;
    const int32_t nMode = cell.m_Block.m_cBlockType;
    return nMode < CONTACT_NONE || nMode > CONTACT_DEADLY ? CONTACT_NONE : nMode;
}

int32_t GroundContactMode(const MapCell* pCell, int32_t nGroup)
{
    return pCell ? BlockContactMode(*pCell, nGroup) : CONTACT_NONE;
}

int32_t GroundContactMode(const cEdBlock* pBlock, int32_t nGroup)
{
    if (!pBlock) return CONTACT_NONE;
    // A block of the map is judged as its cell (m_Block is a cell's first member).
    const MapCell* pFirst = MapCells.empty() ? nullptr : MapCells.ElementPtr(0);
    if (pFirst) {
        const char* p = reinterpret_cast<const char*>(pBlock);
        const char* pBegin = reinterpret_cast<const char*>(pFirst);
        const char* pEnd = reinterpret_cast<const char*>(pFirst + MapCells.Count());
        if (p >= pBegin && p < pEnd) {
            // Dividing the byte offset by the cell size maps any address inside a cell to that
            // cell's index.
            const size_t nIndex = static_cast<size_t>(p - pBegin) / sizeof(MapCell);
            return BlockContactMode(pFirst[nIndex], nGroup);
        }
    }
    if (pBlock->m_cImmuneFaction == nGroup) return CONTACT_NONE;
    const int32_t nMode = pBlock->m_cBlockType;
    return nMode < CONTACT_NONE || nMode > CONTACT_DEADLY ? CONTACT_NONE : nMode;
}

int32_t MapCellAt(int32_t nDotX, int32_t nDotY)
{
    return MapCellAt(nDotX, nDotY, MapRowShift());
}

int32_t FindCornerCell(int32_t nCol1, int32_t nRow1, int32_t nCol2, int32_t nRow2, int32_t nGroup)
{
    const int32_t nShift = MapRowShift();
    // The corners are top-left, top-right, bottom-left and bottom-right. Each index is the column
    // plus the row shifted, so shift 8, column 3, row 2 gives 515.
    const int32_t nCells[4] = {nCol1 + (nRow1 << nShift), nCol2 + (nRow1 << nShift), nCol1 + (nRow2 << nShift),
                               nCol2 + (nRow2 << nShift)};
    ContactChoice best;
    best.nCell = nCells[0];
    for (int32_t nCell : nCells) best.Offer(nCell, CellContactMode(nCell, nGroup));
    return best.nCell;
}

void SetHeroJumpReady()
{
    // Only the first hero is flagged, and with no heroes nothing happens.
    if (PlayerHeroes.empty()) return;
    PlayerHeroes[0]->m_bJumpReady = 1;
}
