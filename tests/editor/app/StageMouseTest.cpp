// The stage window's mouse editing by messages: a normal-pen stroke is one undo
// level, a line and a rectangle drag, the right-button pick-up with its area keys
// acting once per press (the keyboard hook's copy of a key arrives as well), and
// the wheel in both directions.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "datamodel/StageData.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "tests/editor/app/EditorAppSupport.h"

namespace {

class StageMouseTest : public kstest::EditorFrameTest {
protected:
    void SetUp() override
    {
        kstest::EditorFrameTest::SetUp();
        // A 40-by-30 cell stage, so the last cell is (39, 29), the corner the depth-one test
        // checks after its fill.
        OpenStage.SetSize(40, 30, 0, 0);
        OpenStage.m_nUndoDepth = 5;
        StageDoc.m_bStageOpen = 1;
        // The undo depth is set before SetupStageUndo; the depth-one test repeats this order after
        // lowering the depth to 1.
        SetupStageUndo();
        OpenStageWindow();
        w = EditorFrameWindow.m_lpStageWindow;
        // An assertion in SetUp stops the test, so no test body runs with a null window pointer.
        ASSERT_NE(nullptr, w);
        cEdBlock block;
        block.m_nGraphicNo = 4;
        // The brush is one block of graphic 4, so every cell a pen places reads 4, and untouched
        // cells read 0.
        StageDoc.m_cgBrushBlocks.assign(1, block);
    }
    void Mouse(UINT uMsg, WPARAM wKeys, int32_t nColumn, int32_t nRow)
    {
        // A cell becomes a client point: the view origin plus 32 pixels per cell plus 10, which
        // lands inside the cell. For example, column 3 gives m_nViewX + 106.
        SendMessageA(w->m_hWnd, uMsg, wKeys,
                     MAKELPARAM(w->m_nViewX + nColumn * 32 + 10, w->m_nViewY + nRow * 32 + 10));
    }
    void Key(UINT uMsg, WPARAM wKey) { SendMessageA(w->m_hWnd, uMsg, wKey, 0); }
    static int32_t Block(int32_t c, int32_t r)
    {
        const CellGrid<cEdBlock>& cells = OpenStage.m_cgBlock;
        // Reads the block graphic at column c, row r of the open stage through CellIndex.
        return cells[OpenStage.CellIndex(c, r)].m_nGraphicNo;
    }

    // A right-button drag over (c0, r0)-(c1, r1) with one key pressed (the hook's
    // copy and the key itself) before the release.
    void AreaKey(WPARAM wKey, int32_t c0, int32_t r0, int32_t c1, int32_t r1)
    {
        Mouse(WM_RBUTTONDOWN, MK_RBUTTON, c0, r0);
        Mouse(WM_MOUSEMOVE, MK_RBUTTON, c1, r1);
        // Two key-downs stand for the hook's copy and the key itself, and the window must act on
        // only one of them.
        Key(WM_KEYDOWN, wKey);
        Key(WM_KEYDOWN, wKey);
        Key(WM_KEYUP, wKey);
        Key(WM_KEYUP, wKey);
        Mouse(WM_RBUTTONUP, 0, c1, r1);
    }
    // Sets the pen, then sends one press, one move and one release, so a pen that places on
    // release acts once.
    void Drag(int32_t nPen, int32_t c0, int32_t r0, int32_t c1, int32_t r1)
    {
        StageDoc.SetPenMode(nPen);
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, c0, r0);
        Mouse(WM_MOUSEMOVE, MK_LBUTTON, c1, r1);
        Mouse(WM_LBUTTONUP, 0, c1, r1);
    }

    StageEditWindow* w = nullptr;
};

TEST_F(StageMouseTest, NormalStrokeIsOneUndoLevel)
{
    // A move without a button only hovers. Like the move after the release, it must place nothing;
    // the check on (6, 6) covers the later one.
    Mouse(WM_MOUSEMOVE, 0, 1, 1);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 1, 1);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 2, 1);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 3, 2);
    Mouse(WM_LBUTTONUP, 0, 3, 2);
    Mouse(WM_MOUSEMOVE, 0, 6, 6);
    EXPECT_EQ(4, Block(1, 1));
    EXPECT_EQ(4, Block(2, 1));
    EXPECT_EQ(4, Block(3, 2));
    EXPECT_EQ(0, Block(6, 6));
    EXPECT_EQ(1, StageDoc.m_bStageModified);
    // The three cells drawn between press and release form a single level.
    EXPECT_EQ(1, StageDoc.m_Undo.UndoCount());
    // The test expects command 40011 to take the whole stroke away and 40010 to bring it back.
    SendMessageA(w->m_hWnd, WM_COMMAND, 40011, 0);
    EXPECT_EQ(0, Block(1, 1));
    EXPECT_EQ(0, Block(3, 2));
    SendMessageA(w->m_hWnd, WM_COMMAND, 40010, 0);
    EXPECT_EQ(4, Block(2, 1));
}

TEST_F(StageMouseTest, LineAndRectangleDragsPlaceOnRelease)
{
    StageDoc.SetPenMode(PEN_LINE);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 0, 0);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 4, 0);
    // While the line is still dragged, nothing is placed yet.
    EXPECT_EQ(0, Block(2, 0));
    Mouse(WM_LBUTTONUP, 0, 4, 0);
    // A line from column 0 to column 4 covers all five cells, both ends included.
    for (int32_t c = 0; c <= 4; ++c) EXPECT_EQ(4, Block(c, 0)) << c;
    EXPECT_EQ(0, StageDoc.m_bDragActive);
    StageDoc.SetPenMode(PEN_RECTANGLE);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 7, 6);
    // Both corners are counted: width 7 - 5 + 1 = 3, height 6 - 5 + 1 = 2.
    EXPECT_EQ(3, StageDoc.m_RectangleOrigin.nWidth);
    EXPECT_EQ(2, StageDoc.m_RectangleOrigin.nHeight);
    Mouse(WM_LBUTTONUP, 0, 7, 6);
    EXPECT_EQ(4, Block(5, 5));
    EXPECT_EQ(4, Block(7, 6));
    EXPECT_EQ(0, Block(8, 6));
    // The line and the rectangle take one level each.
    EXPECT_EQ(2, StageDoc.m_Undo.UndoCount());
}

TEST_F(StageMouseTest, PickUpThenAreaKeysActOncePerPress)
{
    for (int32_t c = 2; c <= 4; ++c) OpenStage.m_cgBlock[OpenStage.CellIndex(c, 3)].m_nGraphicNo = 9;
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 2, 3);
    EXPECT_EQ(DRAW_TOOL_PICK_UP, StageDoc.m_nDrawTool);
    // Starting a pick-up leaves no selected palette entry.
    EXPECT_EQ(-1, StageDoc.m_Selection.nIndex);
    Mouse(WM_MOUSEMOVE, MK_RBUTTON, 4, 4);
    // The drag (2, 3)-(4, 4) gives a brush 3 wide and 2 high.
    EXPECT_EQ(3, StageDoc.m_nBrushWidth);
    EXPECT_EQ(2, StageDoc.m_nBrushHeight);
    // Q: the hook's copy and the key itself, then both releases: one level.
    const int32_t nBefore = StageDoc.m_Undo.UndoCount();
    Key(WM_KEYDOWN, 'Q');
    Key(WM_KEYDOWN, 'Q');
    Key(WM_KEYUP, 'Q');
    Key(WM_KEYUP, 'Q');
    EXPECT_EQ(nBefore + 1, StageDoc.m_Undo.UndoCount());
    // Q empties the dragged area; the undo below puts graphic 9 back at (3, 3).
    EXPECT_EQ(0, Block(3, 3));
    SendMessageA(w->m_hWnd, WM_COMMAND, 40011, 0);
    EXPECT_EQ(9, Block(3, 3));
    // Releasing picks the area up into the brush and ends the drag.
    Mouse(WM_RBUTTONUP, 0, 4, 4);
    EXPECT_EQ(PEN_NORMAL, StageDoc.m_nDrawTool);
    // The 3-by-2 area gives six brush cells; the expected 9 places index 1 at (3, 3) in the top
    // row.
    ASSERT_EQ(6, StageDoc.m_cgBrushBlocks.Count());
    EXPECT_EQ(9, StageDoc.m_cgBrushBlocks[1].m_nGraphicNo);
    // Outside a pick-up drag the keys do nothing.
    Key(WM_KEYDOWN, 'Q');
    Key(WM_KEYUP, 'Q');
    // The 9 restored by the undo stays, since no pick-up drag is active.
    EXPECT_EQ(9, Block(3, 3));

    // D cuts the area into the brush.
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 2, 3);
    Mouse(WM_MOUSEMOVE, MK_RBUTTON, 3, 3);
    Key(WM_KEYDOWN, 'D');
    Key(WM_KEYDOWN, 'D');
    Key(WM_KEYUP, 'D');
    // D over (2, 3)-(3, 3) empties only those two cells, so (4, 3) keeps its 9.
    EXPECT_EQ(0, Block(2, 3));
    EXPECT_EQ(9, Block(4, 3));
    EXPECT_EQ(2, StageDoc.m_nBrushWidth);
    EXPECT_EQ(9, StageDoc.m_cgBrushBlocks[0].m_nGraphicNo);
    // D ends the pick-up at once, without a button release.
    EXPECT_EQ(PEN_NORMAL, StageDoc.m_nDrawTool);
}

TEST_F(StageMouseTest, RTurnsThePickedCharactersOncePerPress)
{
    StageDoc.SelectPaletteKind(PALETTE_KIND_CHARA);
    cEdChara chara;
    chara.m_nGraphicNo = 2;
    OpenStage.m_cgChara[OpenStage.CellIndex(5, 5)] = chara;
    // A press without a move picks only the one cell (5, 5).
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 5, 5);
    Key(WM_KEYDOWN, 'R');
    Key(WM_KEYDOWN, 'R');
    Key(WM_KEYUP, 'R');
    Key(WM_KEYUP, 'R');
    const CellGrid<cEdChara>& cells = OpenStage.m_cgChara;
    // Four messages for one press turn the character once, from 0 to 1; a single later press turns
    // it back.
    EXPECT_EQ(1, cells[OpenStage.CellIndex(5, 5)].m_bFaceRight);
    Key(WM_KEYDOWN, 'R');
    Key(WM_KEYUP, 'R');
    EXPECT_EQ(0, cells[OpenStage.CellIndex(5, 5)].m_bFaceRight);
}

// With one level of undo, a fill over the whole sky is the user's mistake: an edit
// after it that changes nothing (every pen, the fill, Q, R and D) takes no level,
// and Ctrl+Z still undoes the fill.
TEST_F(StageMouseTest, AtDepthOneAnEditThatChangesNothingLeavesTheSkyFillToUndo)
{
    // Each case is named for its scoped trace, and its action is expected to change no cell after
    // the fill.
    struct Case {
        const char* szName;
        std::function<void()> fnNoChange;
    } cases[] = {
        {"the fill again", [&] { Drag(PEN_FILL, 7, 7, 7, 7); }},
        {"the normal pen over filled cells", [&] { Drag(PEN_NORMAL, 3, 3, 5, 3); }},
        {"a line over filled cells", [&] { Drag(PEN_LINE, 1, 1, 6, 1); }},
        {"a rectangle over filled cells", [&] { Drag(PEN_RECTANGLE, 1, 1, 3, 3); }},
        {"Q over an area without items", [&] {
             StageDoc.SelectPaletteKind(PALETTE_KIND_ITEM);
             AreaKey('Q', 2, 2, 4, 4);
         }},
        {"R over an area without characters", [&] {
             StageDoc.SelectPaletteKind(PALETTE_KIND_CHARA);
             AreaKey('R', 2, 2, 4, 4);
         }},
        {"D over an area without items", [&] {
             StageDoc.SelectPaletteKind(PALETTE_KIND_ITEM);
             AreaKey('D', 2, 2, 4, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Every case starts alike: the block layer is cleared, the brush is one 1-by-1 block of
        // graphic 4, the depth is 1 and the history is fresh.
        OpenStage.m_cgBlock.Reset(OpenStage.m_cgBlock.Count(), cEdBlock());
        StageDoc.SelectPaletteKind(PALETTE_KIND_BLOCK);
        cEdBlock block;
        block.m_nGraphicNo = 4;
        StageDoc.m_cgBrushBlocks.assign(1, block);
        StageDoc.m_nBrushWidth = StageDoc.m_nBrushHeight = 1;
        OpenStage.m_nUndoDepth = 1;
        SetupStageUndo();
        // On an empty stage the fill from (5, 5) reaches both corners, as the two asserts check.
        Drag(PEN_FILL, 5, 5, 5, 5);
        ASSERT_EQ(4, Block(0, 0));
        ASSERT_EQ(4, Block(39, 29));
        ASSERT_EQ(1, StageDoc.m_Undo.UndoCount());
        c.fnNoChange();
        EXPECT_EQ(4, Block(3, 3));
        // The single level is still the fill's. Had the no-change action taken it, the undo below
        // would not clear the stage.
        EXPECT_EQ(1, StageDoc.m_Undo.UndoCount());
        SendMessageA(w->m_hWnd, WM_COMMAND, 40011, 0);
        EXPECT_EQ(0, Block(0, 0));
        EXPECT_EQ(0, Block(3, 3));
        EXPECT_EQ(0, Block(39, 29));
    }
}

TEST_F(StageMouseTest, WheelScrollsByNotches)
{
    OpenStage.m_nWheelDirection = 1;
    // With direction 1 the wheel moves rows: -120 is one notch (row 1), -240 two more (row 3), and
    // +120 one back (row 2).
    SendMessageA(w->m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(1, w->m_nScrollRow);
    SendMessageA(w->m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    EXPECT_EQ(3, w->m_nScrollRow);
    SendMessageA(w->m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(2, w->m_nScrollRow);
    OpenStage.m_nWheelDirection = 0;
    // With direction 0 the same notches move columns and leave the row at 2.
    SendMessageA(w->m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    EXPECT_EQ(2, w->m_nScrollColumn);
    EXPECT_EQ(2, w->m_nScrollRow);
    // The cells under the mouse follow the scroll.
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 0, 0);
    EXPECT_EQ(4, Block(2, 2));
}

}  // namespace
