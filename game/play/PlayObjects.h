#pragma once
// The objects that live on a stage and their lists. Objects are built in their
// lists and never copied there, so that links made while one is set up (targets,
// owners, group lists) point at the kept object.
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "game/play/Character.h"
#include "game/play/CharacterLists.h"
#include "game/play/Hero.h"
#include "game/play/NpcCharacter.h"
#include "game/play/GameObject.h"
#include "game/play/ItemObject.h"
#include "game/play/MapCell.h"
#include "game/play/ShotObject.h"
#include "library/core/CheckedContainers.h"

// The stage objects of the Game: the hero of each player (heroes never move once
// placed: the vector holds pointers), the other characters, the items and the map.
extern CheckedVector<std::unique_ptr<Hero>> PlayerHeroes;
extern CharacterList CharaList;
extern std::list<std::unique_ptr<ItemObject>> ItemList;
extern CheckedVector<MapCell> MapCells;
// One byte per map cell, non-zero where the cell holds a block (its m_nBlock). The
// block probes read it first: a cell is large, most probed cells are empty, and
// 64 marks share a cache line. Whatever sizes MapCells or writes a cell's m_nBlock
// keeps it in step through the functions below.
extern std::vector<uint8_t> MapBlockMarks;

// Empties the map, or sizes it to nCells empty cells (std::bad_alloc as Resize).
void ClearMap();
void ResizeMap(int32_t nCells);
// Puts a copy of block into map cell nCell as a present block and returns the cell.
MapCell& PutMapBlock(int32_t nCell, const cEdBlock& block);
// A copy of block into a cell (no block for an empty one); the cell is fixed against
// block summons while its block is locked ("ブロック召喚を無効化"). The caller keeps
// the cell's mark in step (MarkMapCell).
void SetMapCellBlock(MapCell& cell, const cEdBlock& block);
// Brings the mark of map cell nCell in step with its m_nBlock after a direct write.
void MarkMapCell(int32_t nCell);
// The mark says map cell nCell holds no block. An index outside the marks is not
// judged here: the caller reads the cell, so a bad index meets the checked vector.
inline bool MapCellMarkedEmpty(int32_t nCell)
{
    return static_cast<uint32_t>(nCell) < MapBlockMarks.size() && !MapBlockMarks[nCell];
}

// The hero of player 1, or null before a stage is set up.
Hero* PlayerHero();

// Map dot of the centre of stage cell n.
inline double CellCentre(int32_t n) { return static_cast<double>(((n + 10) * 32) | 16); }
