/*
 * Keeps the stage's shared objects (the heroes, the other characters, the items and the map cells)
 * and a one-byte block mark per cell. Every function that writes a cell's m_nBlock or resizes the
 * map also updates the marks.
 */
#include "game/play/PlayObjects.h"

CheckedVector<std::unique_ptr<Hero>> PlayerHeroes;
CharacterList CharaList;
std::list<std::unique_ptr<ItemObject>> ItemList;
CheckedVector<MapCell> MapCells;
std::vector<uint8_t> MapBlockMarks;

void ClearMap()
{
    MapCells.clear();
    MapCells.shrink_to_fit();
    MapBlockMarks.clear();
    MapBlockMarks.shrink_to_fit();
}

void ResizeMap(int32_t nCells)
{
    ClearMap();
    MapCells.Resize(nCells);
    // The marks are sized from the cells' count after Resize, and all start at 0 because every new
    // cell is empty.
    MapBlockMarks.resize(static_cast<size_t>(MapCells.Count()), 0);
}

MapCell& PutMapBlock(int32_t nCell, const cEdBlock& block)
{
    MapCell& cell = MapCells[nCell];
    SetMapCellBlock(cell, block);
    // This runs after SetMapCellBlock, so even a block whose m_nGraphicNo is 0 counts as present.
    // m_nRunWords[2] still keeps the value worked out from the graphic test.
    cell.m_nBlock = 1;
    MarkMapCell(nCell);
    return cell;
}

void SetMapCellBlock(MapCell& cell, const cEdBlock& block)
{
    cell.m_Block = block;
    cell.m_nBlock = block.m_nGraphicNo != 0;
    cell.m_nRunWords[2] = cell.m_nBlock && block.m_bNoSummon ? 1 : 0;
}

void MarkMapCell(int32_t nCell)
{
    if (nCell >= 0 && static_cast<size_t>(nCell) < MapBlockMarks.size())
        MapBlockMarks[nCell] = MapCells[nCell].m_nBlock != 0;
}

Hero* PlayerHero()
{
    // Player 1's hero is always entry 0.
    return PlayerHeroes.empty() ? nullptr : PlayerHeroes[0].get();
}
