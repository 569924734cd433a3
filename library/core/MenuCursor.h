#pragma once
// MenuCursor: the cursor of the Game's menus. A stack of cursor levels, one per
// open menu or sub-menu; the top one is current. It moves on a grid with wrap-around
// or through a scrolling list, from the newly pressed direction keys.
#include <cstdint>

#include "library/core/CheckedContainers.h"

// Bits of the key word of newly pressed keys.
const uint16_t CURSOR_KEY_LEFT = 0x0001;
const uint16_t CURSOR_KEY_RIGHT = 0x0002;
const uint16_t CURSOR_KEY_UP = 0x0004;
const uint16_t CURSOR_KEY_DOWN = 0x0008;

struct CursorLevel {
    int32_t m_nColumn;
    int32_t m_nRow;
    int32_t m_nX;
    int32_t m_nY;
};

class MenuCursor {
public:
    MenuCursor();  // one cleared level
    MenuCursor(const MenuCursor& src);
    MenuCursor& operator=(const MenuCursor& src);

    // Exactly one cleared level, current; no parent.
    void ResetLevels();
    // Appends a cleared level (a copy of the current one when nCopy is non-zero)
    // and makes it current; the level below becomes the parent.
    void Push(int32_t nCopy);
    // Removes the top level when there are at least two. The level below becomes
    // current: mode 0 clears it, mode 2 takes the removed level's values, any other
    // mode keeps its own.
    void Pop(int32_t nMode);

    // Grid movement with wrap-around: left before right, up before down; then
    // x = x origin + x step x column and y likewise. Negative sizes: nothing.
    void MoveGrid(uint16_t nKeys, int32_t nOriginX, int32_t nOriginY, int32_t nStepX, int32_t nStepY,
                  int32_t nColumns, int32_t nRows);

    // List movement (the row when bVertical, else the column), scrolling the
    // caller's first visible index; up/down move by one, with paging right/left move
    // by a page. No wrap-around. The position along the list is origin + step x
    // (index - first); the other coordinate is nFixed.
    void MoveList(uint16_t nKeys, int32_t bVertical, int32_t& nFirst, int32_t nOrigin, int32_t nStep,
                  int32_t nFixed, int32_t nVisible, int32_t nItems, int32_t bPaging);

    CursorLevel& Current() { return *m_pCurrent; }
    const CursorLevel& Current() const { return *m_pCurrent; }
    CursorLevel* Parent() { return m_pParent; }
    int32_t Depth() const { return m_cgLevel.Count(); }
    CursorLevel& Level(int32_t nIndex) { return m_cgLevel[nIndex]; }

private:
    void Repoint();

    CursorLevel* m_pCurrent = nullptr;
    CursorLevel* m_pParent = nullptr;
    LibraryVector<CursorLevel> m_cgLevel;
};
