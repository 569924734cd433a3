/*
 * Keeps a stack of cursor levels in m_cgLevel, with m_pCurrent and m_pParent aimed at its top two
 * entries; every change of the stack's length is followed by Repoint, so the pointers never refer
 * to storage the container has released. Push and Pop open and close menu levels, while MoveGrid
 * and MoveList change only the current level's column, row, x and y from a key word.
 */
#include "library/core/MenuCursor.h"

namespace {
const CursorLevel CLEARED_LEVEL = {0, 0, 0, 0};

// Wraps an index into [0, nCount): one below 0 goes to the end, one at or beyond
// the end goes to 0.
void Wrap(int32_t& nIndex, int32_t nCount)
{
    // Only steps of one are handled: with a count of 4, -1 becomes 3 and 4 becomes 0.
    if (nIndex < 0) nIndex = nCount - 1;
    else if (nIndex >= nCount) nIndex = 0;
}
}  // namespace

MenuCursor::MenuCursor()
{
    ResetLevels();
}

// The pointer members are not copied, since they would point into src's storage; Repoint aims them
// at this object's own levels.
MenuCursor::MenuCursor(const MenuCursor& src) : m_cgLevel(src.m_cgLevel)
{
    Repoint();
}

MenuCursor& MenuCursor::operator=(const MenuCursor& src)
{
    m_cgLevel = src.m_cgLevel;
    Repoint();
    return *this;
}

// The pointers follow the stack: every change of its length may move the levels.
void MenuCursor::Repoint()
{
    int32_t n = m_cgLevel.Count();
    m_pCurrent = n > 0 ? &m_cgLevel[n - 1] : nullptr;
    m_pParent = n > 1 ? &m_cgLevel[n - 2] : nullptr;
}

void MenuCursor::ResetLevels()
{
    m_cgLevel.Resize(1);
    m_cgLevel[0] = CLEARED_LEVEL;
    Repoint();
}

void MenuCursor::Push(int32_t nCopy)
{
    // The level is copied into a local before push_back, which may move the stored levels and
    // leave the reference from Current() dangling.
    CursorLevel level = nCopy ? Current() : CLEARED_LEVEL;
    m_cgLevel.push_back(level);
    Repoint();
}

void MenuCursor::Pop(int32_t nMode)
{
    // The bottom level is never removed, so Current() always has a level to refer to.
    if (m_cgLevel.Count() < 2) return;
    CursorLevel removed = Current();
    m_cgLevel.pop_back();
    Repoint();
    if (nMode == 0) Current() = CLEARED_LEVEL;
    else if (nMode == 2) Current() = removed;
}

void MenuCursor::MoveGrid(uint16_t nKeys, int32_t nOriginX, int32_t nOriginY, int32_t nStepX, int32_t nStepY,
                          int32_t nColumns, int32_t nRows)
{
    if (nColumns < 0 || nRows < 0) return;
    CursorLevel& cur = Current();
    if (nKeys & CURSOR_KEY_LEFT) --cur.m_nColumn;
    else if (nKeys & CURSOR_KEY_RIGHT) ++cur.m_nColumn;
    if (nKeys & CURSOR_KEY_UP) --cur.m_nRow;
    else if (nKeys & CURSOR_KEY_DOWN) ++cur.m_nRow;
    Wrap(cur.m_nRow, nRows);
    Wrap(cur.m_nColumn, nColumns);
    cur.m_nX = nOriginX + nStepX * cur.m_nColumn;
    cur.m_nY = nOriginY + nStepY * cur.m_nRow;
}

void MenuCursor::MoveList(uint16_t nKeys, int32_t bVertical, int32_t& nFirst, int32_t nOrigin, int32_t nStep,
                          int32_t nFixed, int32_t nVisible, int32_t nItems, int32_t bPaging)
{
    CursorLevel& cur = Current();
    int32_t& nIndex = bVertical ? cur.m_nRow : cur.m_nColumn;
    if (nKeys & CURSOR_KEY_UP) {
        // Moving above the first visible item scrolls the window with it, and likewise below the
        // last: with 4 visible, first 0 and index 3, a down key makes first 1 and index 4.
        if (nIndex - nFirst < 1) --nFirst;
        --nIndex;
    } else if (nKeys & CURSOR_KEY_DOWN) {
        if (nIndex - nFirst >= nVisible - 1) ++nFirst;
        ++nIndex;
    }
    if (bPaging) {
        if (nKeys & CURSOR_KEY_RIGHT) {
            // On the last page a further page jump lands on the last item; otherwise first and
            // index both advance by a page less one, so one item stays in view.
            if (nFirst == nItems - nVisible) {
                nIndex = nItems - 1;
            } else {
                nFirst += nVisible - 1;
                nIndex += nVisible - 1;
            }
        } else if (nKeys & CURSOR_KEY_LEFT) {
            if (nFirst != 0) {
                nFirst -= nVisible - 1;
                nIndex -= nVisible - 1;
            } else {
                nIndex = 0;
            }
        }
    }
    // An empty list keeps index 0 rather than -1.
    if (nIndex > nItems - 1) nIndex = nItems - 1;
    if (nIndex < 0) nIndex = 0;
    // The largest first index that still fills the window, never below 0: 10 items with 4 visible
    // give 6.
    int32_t nLastFirst = nItems - nVisible > 0 ? nItems - nVisible : 0;
    if (nFirst > nLastFirst) nFirst = nLastFirst;
    if (nFirst < 0) nFirst = 0;
    int32_t nAlong = nOrigin + nStep * (nIndex - nFirst);
    if (bVertical) {
        cur.m_nY = nAlong;
        cur.m_nX = nFixed;
    } else {
        cur.m_nX = nAlong;
        cur.m_nY = nFixed;
    }
}
