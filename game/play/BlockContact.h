#pragma once
// Contact of stage objects with the map's blocks: the effective contact mode of a
// block for an object's group, the cell scans along an object's edges, the side
// push-outs and the ground and ceiling tests that follow a character's moves, and
// the passes that order them by the sign of the speed.
//
// The scans and passes are templates over the object so that every kind of
// object (and the small objects of the tests) meets the map by the same rules.
// The object provides its rectangle (m_dX, m_dY, m_dRight, m_dBottom), its sizes
// (m_nWidth, m_nBaseWidth, m_nBaseHeight), m_nGroup, m_bFlying, m_cBlockMode and
// m_nController, and SizeMultiplierOf(obj) gives its size multiplier.
//
// Results: 0 nothing more happened, 2 the object is defeated.
#include <cstdint>

#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"

// Contact modes of a block.
const int32_t CONTACT_NONE = 0, CONTACT_SOLID = 1, CONTACT_DEADLY = 2;
// The triggers that block contact fires.
const int32_t TRIGGER_BLOCK = 9, TRIGGER_BLOCK_SIDE = 10, TRIGGER_BLOCK_LEFT = 11, TRIGGER_BLOCK_RIGHT = 12,
              TRIGGER_BLOCK_VERTICAL = 13, TRIGGER_BLOCK_ABOVE = 14, TRIGGER_BLOCK_BELOW = 15;

// The mode of a map block for an object of group nGroup: 0 for an empty cell,
// when the block's appearance conditions do not hold or when nGroup is its
// exception group; else its contact byte.
int32_t BlockContactMode(const MapCell& cell, int32_t nGroup);
// The same for a map cell index. The block scans ask this many times a step and
// most cells are empty, so the empty-cell answer is given here from the cell's mark,
// without a call and without reading the cell (an index outside the marks is judged
// by the cell, so a bad index still meets the checked vector's rule).
inline int32_t CellContactMode(int32_t nCell, int32_t nGroup)
{
    if (MapCellMarkedEmpty(nCell)) return CONTACT_NONE;
    const MapCell& cell = MapCells[nCell];
    return cell.m_nBlock ? BlockContactMode(cell, nGroup) : CONTACT_NONE;
}
// The mode of the block a character stands on (none: 0).
int32_t GroundContactMode(const MapCell* pCell, int32_t nGroup);
// The map cell index of a map dot (a bad index meets the checked vector's rule
// when it is used).
int32_t MapCellAt(int32_t nDotX, int32_t nDotY);
// The same with the map's row shift (MapRowShift) read once by a caller that probes
// many dots.
inline int32_t MapCellAt(int32_t nDotX, int32_t nDotY, int32_t nRowShift)
{
    return (nDotX >> 5) + ((nDotY >> 5) << nRowShift);
}
// The shift of a map row: log2 of the map's pitch in cells (every probe of the map
// asks it: inline).
inline int32_t MapRowShift()
{
    return g_pPlayScene ? g_pPlayScene->m_ScrollX.m_nShift : 0;
}
// The first of the four corners (c1,r1), (c2,r1), (c1,r2), (c2,r2) whose mode is
// the highest (cells, not dots).
int32_t FindCornerCell(int32_t nCol1, int32_t nRow1, int32_t nCol2, int32_t nRow2, int32_t nGroup);

class Character;
// A character's size multiplier (its definition's size).
int32_t SizeMultiplierOf(const Character& chara);

// The ground pointer of an object set to a map cell's block (objects keep the
// block itself; the small objects of the tests keep the cell).
inline void PointAtCell(const cEdBlock*& pBlock, int32_t nCell)
{
    pBlock = &MapCells[nCell].m_Block;
}
inline void PointAtCell(MapCell*& pCell, int32_t nCell)
{
    pCell = &MapCells[nCell];
}
// The mode of the block a character stands on, from the block kept.
int32_t GroundContactMode(const cEdBlock* pBlock, int32_t nGroup);

// Probe points along an edge: the size multiplier + 1, with a multiplier below 1
// counted as 1 (a status operation can set 0, which would leave one probe and, on
// the ground, no step between probes).
inline int32_t ProbeMultiplier(int32_t nMultiplier)
{
    return nMultiplier < 1 ? 1 : nMultiplier;
}

inline int32_t TruncDot(double d)
{
    return static_cast<int32_t>(d);
}

// The choice among probed cells: the highest mode wins; among equal modes the one
// nearer the centre (a smaller distance), else the first offered.
struct ContactChoice {
    int32_t nCell = 0;
    int32_t nMode = -1;
    int32_t nDist = 0;

    void Offer(int32_t nProbeCell, int32_t nProbeMode, int32_t nProbeDist = 0)
    {
        if (nProbeMode > nMode || (nProbeMode == nMode && nProbeDist < nDist)) {
            nCell = nProbeCell;
            nMode = nProbeMode;
            nDist = nProbeDist;
        }
    }
};

// The cell along one edge of the object with the highest mode, and that mode. A
// vertical edge (x1 = x2) keeps the first probe on ties; a horizontal one (y1 = y2)
// the probe nearest the edge's centre. Any other pair of points gives cell 0.
template <class Obj>
ContactChoice FindContact(const Obj& obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int32_t nProbes = ProbeMultiplier(SizeMultiplierOf(obj)) + 1;
    const int32_t nShift = MapRowShift();
    const int32_t nGroup = obj.m_nGroup;
    ContactChoice best;
    if (x1 == x2) {
        const int32_t nStep = obj.m_nBaseHeight - 1;
        for (int32_t i = 0; i < nProbes; ++i) {
            const int32_t nCell = MapCellAt(x1, y1 + i * nStep, nShift);
            best.Offer(nCell, CellContactMode(nCell, nGroup));
        }
        return best;
    }
    if (y1 != y2) {
        best.nCell = 0;
        best.nMode = CellContactMode(0, nGroup);
        return best;
    }
    const int32_t nStep = obj.m_nBaseWidth - 1;
    const int32_t nCentre = (x1 + x2) >> 1;
    for (int32_t i = 0; i < nProbes; ++i) {
        const int32_t x = x1 + i * nStep;
        const int32_t nCell = MapCellAt(x, y1, nShift);
        best.Offer(nCell, CellContactMode(nCell, nGroup), x > nCentre ? x - nCentre : nCentre - x);
    }
    return best;
}

// The cell alone.
template <class Obj>
int32_t FindContactCell(const Obj& obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return FindContact(obj, x1, y1, x2, y2).nCell;
}

// The widest test of the ground under the object: probes spread evenly from its
// left to exactly its right edge on its bottom row; the highest mode wins, ties
// go to the probe nearest the centre.
template <class Obj>
int32_t FindGroundCell(const Obj& obj)
{
    const int32_t nMul = ProbeMultiplier(SizeMultiplierOf(obj));
    const int32_t nCount = (nMul & 1) ? nMul + 2 : nMul + 1;
    const int32_t nStep = obj.m_nWidth / (nCount - 1);
    const int32_t y = TruncDot(obj.m_dBottom);
    const int32_t nLeft = TruncDot(obj.m_dX), nRight = TruncDot(obj.m_dRight);
    const int32_t nCentre = (nLeft + nRight) >> 1;
    const int32_t nShift = MapRowShift();
    ContactChoice best;
    for (int32_t i = 0; i < nCount; ++i) {
        const int32_t x = i == nCount - 1 ? nRight : nLeft + i * nStep;
        const int32_t nCell = MapCellAt(x, y, nShift);
        best.Offer(nCell, CellContactMode(nCell, obj.m_nGroup), x > nCentre ? x - nCentre : nCentre - x);
    }
    return best.nCell;
}

// Objects that fly through blocks meet none of them.
template <class Obj>
bool PassesThroughBlocks(const Obj& obj)
{
    return obj.m_bFlying && obj.m_cBlockMode == 0;
}

// A block stops the object: a solid one always, a deadly one a computer-controlled
// object (only the player dies on it).
template <class Obj>
bool StopsAt(const Obj& obj, int32_t nMode)
{
    return nMode == CONTACT_SOLID || (nMode == CONTACT_DEADLY && obj.m_nController != 0);
}

template <class Obj>
int32_t PushOutLeft(Obj& ch)
{
    if (PassesThroughBlocks(ch)) return 0;
    const int32_t x = TruncDot(ch.m_dX);
    const int32_t nMode = FindContact(ch, x, TruncDot(ch.m_dY), x, TruncDot(ch.m_dBottom)).nMode;
    if (StopsAt(ch, nMode)) {
        if (ch.m_cBlockMode == 2) return 2;
        ch.m_bContactL = 1;
        ch.m_dCmdSpeedX = 0.0;
        ch.m_dX += 32 - (x & 31);
        ch.OnMovedX();
        ch.m_nLastBlockSide = 0;
        ch.FireTrigger(TRIGGER_BLOCK);
        ch.FireTrigger(TRIGGER_BLOCK_SIDE);
        ch.FireTrigger(TRIGGER_BLOCK_LEFT);
        return 0;
    }
    return nMode == CONTACT_DEADLY ? 2 : 0;
}

template <class Obj>
int32_t PushOutRight(Obj& ch)
{
    if (PassesThroughBlocks(ch)) return 0;
    const int32_t x = TruncDot(ch.m_dRight);
    const int32_t nMode = FindContact(ch, x, TruncDot(ch.m_dY), x, TruncDot(ch.m_dBottom)).nMode;
    if (StopsAt(ch, nMode)) {
        if (ch.m_cBlockMode == 2) return 2;
        ch.m_bContactR = 1;
        ch.m_dCmdSpeedX = 0.0;
        ch.m_dX -= (x & 31) + 1;
        ch.OnMovedX();
        ch.m_nLastBlockSide = 1;
        ch.FireTrigger(TRIGGER_BLOCK);
        ch.FireTrigger(TRIGGER_BLOCK_SIDE);
        ch.FireTrigger(TRIGGER_BLOCK_RIGHT);
        return 0;
    }
    return nMode == CONTACT_DEADLY ? 2 : 0;
}

template <class Obj>
int32_t CheckCeiling(Obj& ch)
{
    if (PassesThroughBlocks(ch)) return 0;
    const int32_t y = TruncDot(ch.m_dY);
    const int32_t nMode = FindContact(ch, TruncDot(ch.m_dX), y, TruncDot(ch.m_dRight), y).nMode;
    if (StopsAt(ch, nMode)) {
        if (ch.m_cBlockMode == 2) return 2;
        ch.HitCeiling();
        return 0;
    }
    return nMode == CONTACT_DEADLY ? 2 : 0;
}

// The hero of player 1 is told that a new jump may start once the player's
// character has been without ground for a while.
void SetHeroJumpReady();

template <class Obj>
int32_t CheckGround(Obj& ch, int32_t nLogicSteps)
{
    if (PassesThroughBlocks(ch)) return 0;
    const int32_t y = TruncDot(ch.m_dBottom);
    const ContactChoice found = FindContact(ch, TruncDot(ch.m_dX), y, TruncDot(ch.m_dRight), y);
    const int32_t nCell = found.nCell, nMode = found.nMode;
    PointAtCell(ch.m_lpGroundBlock, nCell);
    if (nMode == CONTACT_NONE) {
        ch.m_lpGroundBlock = nullptr;
        if (++ch.m_nAirSteps >= 8 * nLogicSteps) {
            if (ch.m_nController != 0) {
                ch.m_bFalling = 1;
            } else if (!ch.m_bOnBlockChara) {
                SetHeroJumpReady();
                ch.m_bFalling = 1;
            }
        }
        return 0;
    }
    if (nMode == CONTACT_SOLID) {
        if (ch.m_cBlockMode == 2) return 2;
        if (ch.m_nController == 0) PointAtCell(ch.m_lpGroundBlock, FindGroundCell(ch));
        ch.m_lpLastGroundBlock = ch.m_lpGroundBlock;
        ch.LandOnBlock();
        return 0;
    }
    ch.m_lpLastGroundBlock = ch.m_lpGroundBlock;
    if (ch.m_nController == 0) return 2;
    if (ch.m_cBlockMode == 2) return 2;
    ch.LandOnBlock();
    return 0;
}

// The feet and the head in one call (after the block-character pass).
template <class Obj>
int32_t CheckGroundAndCeiling(Obj& ch)
{
    if (PassesThroughBlocks(ch)) return 0;
    const int32_t y = TruncDot(ch.m_dBottom);
    const ContactChoice found = FindContact(ch, TruncDot(ch.m_dX), y, TruncDot(ch.m_dRight), y);
    const int32_t nCell = found.nCell, nMode = found.nMode;
    if (StopsAt(ch, nMode)) {
        if (ch.m_cBlockMode == 2) return 2;
        PointAtCell(ch.m_lpGroundBlock, ch.m_nController == 0 ? FindGroundCell(ch) : nCell);
        ch.m_lpLastGroundBlock = ch.m_lpGroundBlock;
        ch.LandOnBlock();
    } else if (nMode == CONTACT_DEADLY) {
        return 2;
    }
    return CheckCeiling(ch);
}

// The side push-outs, the one the object moves toward first.
template <class Obj>
int32_t BlockPassX(Obj& ch)
{
    if (PassesThroughBlocks(ch)) return 0;
    if (ch.m_bFlying && ch.m_cBlockMode == 1) {
        if (PushOutRight(ch) == 2) return 2;
        return PushOutLeft(ch) == 2 ? 2 : 0;
    }
    int32_t r = ch.m_dSpeedX > 0 ? PushOutRight(ch) : PushOutLeft(ch);
    if (r == 0) r = ch.m_dSpeedX > 0 ? PushOutLeft(ch) : PushOutRight(ch);
    return r;
}

template <class Obj>
int32_t BlockPassXBoth(Obj& ch)
{
    if (PassesThroughBlocks(ch)) return 0;
    const int32_t r = PushOutRight(ch);
    const int32_t l = PushOutLeft(ch);
    return (r == 2 || l == 2) ? 2 : 0;
}

// The ground and the ceiling, the one the object moves toward first.
template <class Obj>
int32_t BlockPassY(Obj& ch, int32_t nLogicSteps)
{
    if (PassesThroughBlocks(ch)) return 0;
    ch.m_lpGroundBlock = nullptr;
    const bool bGroundFirst = (ch.m_bFlying && ch.m_cBlockMode == 1) || ch.m_dSpeedY > 0;
    if (bGroundFirst) {
        if (CheckGround(ch, nLogicSteps) == 2) return 2;
        return CheckCeiling(ch);
    }
    if (CheckCeiling(ch) == 2) return 2;
    return CheckGround(ch, nLogicSteps);
}

// Whether the object's four corner cells hold a block it meets.
template <class Obj>
bool CornersBlocked(const Obj& obj)
{
    if (PassesThroughBlocks(obj)) return false;
    const int32_t c1 = TruncDot(obj.m_dX) >> 5, r1 = TruncDot(obj.m_dY) >> 5;
    const int32_t c2 = TruncDot(obj.m_dRight) >> 5, r2 = TruncDot(obj.m_dBottom) >> 5;
    return CellContactMode(FindCornerCell(c1, r1, c2, r2, obj.m_nGroup), obj.m_nGroup) != CONTACT_NONE;
}
