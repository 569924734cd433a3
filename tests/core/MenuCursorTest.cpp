#include <gtest/gtest.h>

#include "library/core/MenuCursor.h"

namespace {

const uint16_t L = CURSOR_KEY_LEFT, R = CURSOR_KEY_RIGHT, U = CURSOR_KEY_UP, D = CURSOR_KEY_DOWN;

TEST(MenuCursorTest, GridWrapsBothWays)
{
    struct Case {
        int32_t column, row;  // start
        uint16_t keys;
        int32_t columns, rows;
        int32_t endColumn, endRow, x, y;
    } cases[] = {
        {0, 2, D, 1, 3, 0, 0, 100, 50},          // down from the last row to the first
        {0, 0, U, 1, 3, 0, 2, 100, 90},          // up from the first to the last
        {0, 1, D, 1, 3, 0, 2, 100, 90},
        {2, 0, R, 3, 2, 0, 0, 100, 50},          // right wraps to column 0
        {0, 0, L, 3, 2, 2, 0, 160, 50},
        {1, 1, L | R | U | D, 3, 2, 0, 0, 100, 50},  // left beats right, up beats down
        {1, 1, 0, 3, 2, 1, 1, 130, 70},          // no key: only the position
        {1, 1, D, -1, 2, 1, 1, -7, -7},          // negative size: nothing at all
    };
    for (const Case& c : cases) {
        MenuCursor cursor;
        cursor.Current() = {c.column, c.row, -7, -7};
        cursor.MoveGrid(c.keys, 100, 50, 30, 20, c.columns, c.rows);
        const CursorLevel& cur = cursor.Current();
        EXPECT_EQ(c.endColumn, cur.m_nColumn) << "keys " << c.keys << " from " << c.column << "," << c.row;
        EXPECT_EQ(c.endRow, cur.m_nRow) << "keys " << c.keys << " from " << c.column << "," << c.row;
        EXPECT_EQ(c.x, cur.m_nX);
        EXPECT_EQ(c.y, cur.m_nY);
    }
}

TEST(MenuCursorTest, ListScrollsAndPages)
{
    // 10 items, 4 visible.
    struct Case {
        int32_t index, first;
        uint16_t keys;
        int32_t paging;
        int32_t endIndex, endFirst;
    } cases[] = {
        {3, 0, D, 0, 4, 1},   // down at the last visible row scrolls
        {1, 0, D, 0, 2, 0},
        {4, 1, U, 0, 3, 1},
        {1, 1, U, 0, 0, 0},   // up at the first visible row scrolls back
        {0, 0, U, 0, 0, 0},   // no wrap at the top
        {9, 6, D, 0, 9, 6},   // nor at the bottom
        {8, 6, R, 1, 9, 6},   // paging right at the last page jumps to the last item
        {2, 1, R, 1, 5, 4},   // else a page is visible - 1
        {5, 5, R, 1, 8, 6},   // the first visible index is held to items - visible
        {5, 4, L, 1, 2, 1},
        {2, 0, L, 1, 0, 0},   // paging left on the first page goes to item 0
        {2, 1, L, 1, 0, 0},
        {2, 1, R, 0, 2, 1},   // without paging left and right do nothing
        {3, 0, D | R, 1, 7, 4},  // a step and a page in one call
    };
    for (const Case& c : cases) {
        MenuCursor cursor;
        cursor.Current().m_nRow = c.index;
        int32_t nFirst = c.first;
        cursor.MoveList(c.keys, 1, nFirst, 40, 24, 300, 4, 10, c.paging);
        EXPECT_EQ(c.endIndex, cursor.Current().m_nRow) << "from " << c.index << "/" << c.first << " keys " << c.keys;
        EXPECT_EQ(c.endFirst, nFirst) << "from " << c.index << "/" << c.first << " keys " << c.keys;
        EXPECT_EQ(40 + 24 * (c.endIndex - c.endFirst), cursor.Current().m_nY);
        EXPECT_EQ(300, cursor.Current().m_nX);
    }
}

TEST(MenuCursorTest, HorizontalListMovesTheColumnAndShortListsStayInRange)
{
    MenuCursor cursor;
    int32_t nFirst = 0;
    cursor.MoveList(D, 0, nFirst, 10, 50, 400, 5, 8, 0);
    EXPECT_EQ(1, cursor.Current().m_nColumn);
    EXPECT_EQ(0, cursor.Current().m_nRow);
    EXPECT_EQ(60, cursor.Current().m_nX);
    EXPECT_EQ(400, cursor.Current().m_nY);

    // Fewer items than visible rows: the first index stays 0.
    cursor.ResetLevels();
    nFirst = 0;
    cursor.Current().m_nRow = 2;
    cursor.MoveList(D, 1, nFirst, 0, 10, 0, 6, 3, 1);
    EXPECT_EQ(2, cursor.Current().m_nRow);
    EXPECT_EQ(0, nFirst);
    cursor.MoveList(R, 1, nFirst, 0, 10, 0, 6, 3, 1);
    EXPECT_EQ(2, cursor.Current().m_nRow);
    EXPECT_EQ(0, nFirst);

    // An empty list keeps index 0.
    cursor.MoveList(D, 1, nFirst, 0, 10, 0, 6, 0, 1);
    EXPECT_EQ(0, cursor.Current().m_nRow);
}

TEST(MenuCursorTest, PushAndPopModes)
{
    MenuCursor cursor;
    EXPECT_EQ(1, cursor.Depth());
    EXPECT_EQ(nullptr, cursor.Parent());
    cursor.Current() = {1, 2, 3, 4};

    cursor.Push(0);  // cleared
    EXPECT_EQ(2, cursor.Depth());
    EXPECT_EQ(0, cursor.Current().m_nRow);
    ASSERT_NE(nullptr, cursor.Parent());
    EXPECT_EQ(2, cursor.Parent()->m_nRow);

    cursor.Current() = {5, 6, 7, 8};
    cursor.Push(1);  // a copy of the level that was current
    EXPECT_EQ(3, cursor.Depth());
    EXPECT_EQ(6, cursor.Current().m_nRow);
    EXPECT_EQ(8, cursor.Current().m_nY);
    EXPECT_EQ(&cursor.Level(1), cursor.Parent());

    cursor.Current() = {9, 10, 11, 12};
    cursor.Pop(2);  // the sub-menu's values carry down
    EXPECT_EQ(2, cursor.Depth());
    EXPECT_EQ(10, cursor.Current().m_nRow);
    EXPECT_EQ(12, cursor.Current().m_nY);
    EXPECT_EQ(&cursor.Level(0), cursor.Parent());

    cursor.Pop(0);  // the parent is cleared
    EXPECT_EQ(1, cursor.Depth());
    EXPECT_EQ(0, cursor.Current().m_nRow);
    EXPECT_EQ(0, cursor.Current().m_nColumn);
    EXPECT_EQ(nullptr, cursor.Parent());

    cursor.Current() = {1, 1, 1, 1};
    cursor.Pop(0);  // one level: nothing
    EXPECT_EQ(1, cursor.Current().m_nRow);

    cursor.Push(1);
    cursor.Current() = {3, 3, 3, 3};
    cursor.Pop(1);  // the parent keeps its own values
    EXPECT_EQ(1, cursor.Current().m_nRow);
}

TEST(MenuCursorTest, ResetLevelsLeavesOneClearedLevel)
{
    MenuCursor cursor;
    for (int i = 0; i < 40; ++i) cursor.Push(1);  // the stack grows and moves
    cursor.Current().m_nRow = 5;
    EXPECT_EQ(5, cursor.Current().m_nRow);
    EXPECT_EQ(&cursor.Level(39), cursor.Parent());

    MenuCursor copy = cursor;  // a copy points into its own stack
    EXPECT_EQ(&copy.Level(40), &copy.Current());
    EXPECT_EQ(5, copy.Current().m_nRow);

    cursor.ResetLevels();
    EXPECT_EQ(1, cursor.Depth());
    EXPECT_EQ(nullptr, cursor.Parent());
    EXPECT_EQ(0, cursor.Current().m_nRow);
    EXPECT_EQ(&cursor.Level(0), &cursor.Current());
    EXPECT_EQ(41, copy.Depth());
}

}  // namespace
