// The record list's clipboard, its command routing and its right-click hit test.
#include <gtest/gtest.h>

#include <vector>

#include "library/core/MessageBox.h"
#include "tests/editor/recordlist/RecordListFixture.h"

namespace kstest {
namespace {

// Collects each clipboard element's m_nFrame in clipboard order, so a test can compare the
// clipboard with the marks the fixture gave its rows (row i carries 100 + i).
std::vector<int> ClipMarks(const RecordListCtrl<AnimeFrameRecord>& list)
{
    std::vector<int> marks;
    for (const AnimeFrameRecord& r : list.m_ClipVector) marks.push_back(r.m_nFrame);
    return marks;
}

// With no current row, Copy still succeeds and empties a clipboard that held one element; Paste
// needs the current row, and an empty clipboard pastes without adding a row.
TEST_F(RecordListTest, ClipboardWithNothingSelected)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(4);
    list.m_ClipVector.push_back(Frame(9));
    UserSelects(list, {}, 2);
    EXPECT_TRUE(list.Copy());
    EXPECT_TRUE(list.m_ClipVector.empty());
    list.m_bbSelected[1] = 1;  // a selection the caret is not on: no current row
    EXPECT_EQ(list.GetCurSel(), -1);
    // The caret is on row 2 but only row 1 is marked, so GetCurSel gives -1 and Paste has no row
    // to insert before.
    EXPECT_FALSE(list.Paste());
    // Marking the caret's row makes row 2 current again, so the next Paste has a place even though
    // the clipboard is empty.
    list.m_bbSelected[2] = 1;
    EXPECT_TRUE(list.Paste());  // the empty clipboard pastes nothing
    EXPECT_EQ(m_Work.Count(), 4);
    UserSelects(list, {}, 2);
    EXPECT_FALSE(list.Cut());  // copies nothing, then the erase is refused
    EXPECT_EQ(m_Work.Count(), 4);
}

// Rows 5, 2, 7 are picked out of order, yet the clipboard holds them as 102, 105, 107.
TEST_F(RecordListTest, PastesGoBeforeTheCurrentRowAndOnTheTerminatorAppend)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(8, 1, 99);
    UserSelects(list, {5, 2, 7}, 7);
    EXPECT_TRUE(list.Copy());
    EXPECT_EQ(ClipMarks(list), (std::vector<int>{102, 105, 107}));  // row order
    UserSelects(list, {8}, 8);  // the terminator row
    EXPECT_TRUE(list.Paste());
    // Pasting on the terminator row 8 appends after the last element, giving 8 + 3 = 11 rows.
    EXPECT_EQ(Marks(m_Work), (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107, 102, 105, 107}));
    UserSelects(list, {1}, 1);
    EXPECT_TRUE(list.Paste());
    EXPECT_TRUE(list.Paste());  // the clipboard stays: two copies
    // Two pastes before row 1 add 3 each: 11 + 3 + 3 = 17, with the old row 101 pushed to position
    // 7.
    EXPECT_EQ(m_Work.Count(), 17);
    const std::vector<int> marks = Marks(m_Work);
    EXPECT_EQ(std::vector<int>(marks.begin(), marks.begin() + 8),
              (std::vector<int>{100, 102, 105, 107, 102, 105, 107, 101}));
    EXPECT_EQ(m_Edit.m_nFrame, 102);  // the first pasted element
}

// Redrawing is switched off so the list box does not repaint its hundreds of rows on each change.
TEST_F(RecordListTest, APasteThatWouldPassTheMaximumIsRefused)
{
    SendMessageA(Multi(), WM_SETREDRAW, FALSE, 0);
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(995, 1, 999);
    SendMessageA(Multi(), WM_SETREDRAW, FALSE, 0);
    UserSelects(list, {0, 1, 2, 3, 4}, 4);
    ASSERT_TRUE(list.Copy());
    SendMessageA(Multi(), WM_SETREDRAW, FALSE, 0);
    EXPECT_FALSE(list.Paste());  // 995 + 5 would be 1000
    EXPECT_EQ(m_Work.Count(), 995);
    // Dropping the last clipboard element leaves four, and 995 + 4 = 999 reaches the maximum
    // without passing it.
    list.m_ClipVector.pop_back();
    EXPECT_TRUE(list.Paste());  // 995 + 4 fits exactly
    EXPECT_EQ(m_Work.Count(), 999);
    // At 999 rows any further paste of four would pass the maximum, so it is refused and nothing
    // is inserted.
    EXPECT_FALSE(list.Paste());
}

// In a single-selection list, Copy on the terminator row fails and keeps the old clipboard; Cut on
// row 1 removes it (leaving 100, 102) and puts it on the clipboard.
TEST_F(RecordListTest, SingleSelectionCopyAndCut)
{
    RecordListCtrl<AnimeFrameRecord>& single = AttachSingle(3);
    single.SetCurSel(3, TRUE);  // the terminator row
    single.m_ClipVector.push_back(Frame(9));
    EXPECT_FALSE(single.Copy());
    EXPECT_EQ(single.m_ClipVector.Count(), 1);
    single.SetCurSel(1, TRUE);
    EXPECT_TRUE(single.Cut());
    EXPECT_EQ(Marks(m_Work2), (std::vector<int>{100, 102}));
    EXPECT_EQ(single.m_ClipVector[0].m_nFrame, 101);
}

// Both lists get the same tables and both see every command through the owner's handler, so only
// the focus decides which one acts.
TEST_F(RecordListTest, OnlyTheFocusedListActsOnACommand)
{
    RecordListCtrl<AnimeFrameRecord>& multi = AttachMulti(3);
    RecordListCtrl<AnimeFrameRecord>& single = AttachSingle(3);
    multi.SetCommandTables(108, 115, 1, 1);
    single.SetCommandTables(108, 115, 1, 1);
    // Each list tries the command first as an accelerator and only if that refuses it as a popup
    // command; then both restore their selection.
    m_Owner.m_fnCommand = [&](WPARAM wParam) {
        for (RecordListCtrl<AnimeFrameRecord>* p : {&multi, &single})
            if (!p->HandleAccelCommand(wParam)) p->HandlePopupCommand(wParam);
        multi.RestoreSelection();
        single.RestoreSelection();
    };
    SetForegroundWindow(m_Owner.m_hWnd);
    SetFocus(Single());
    ASSERT_EQ(GetFocus(), Single());
    // A WM_COMMAND high word of 1 marks an accelerator and 0 a menu, so this copies one row of the
    // focused single list while the multi list's clipboard stays empty.
    SendMessageA(m_Owner.m_hWnd, WM_COMMAND, MAKEWPARAM(40001, 1), 0);  // Ctrl+C from the table
    EXPECT_TRUE(multi.m_ClipVector.empty());
    EXPECT_EQ(single.m_ClipVector.Count(), 1);
    // The menu delete takes one of the single list's three rows and leaves the multi list's three.
    SendMessageA(m_Owner.m_hWnd, WM_COMMAND, MAKEWPARAM(40043, 0), 0);  // "削除" from the menu
    EXPECT_EQ(m_Work2.Count(), 2);
    EXPECT_EQ(m_Work.Count(), 3);
    // Command 0 and a popup command sent with the accelerator flag are both refused.
    EXPECT_FALSE(single.HandleAccelCommand(0));
    EXPECT_FALSE(single.HandlePopupCommand(MAKEWPARAM(0, 1)));
    SetFocus(Multi());
    // After the focus moves, the single list refuses a command that the focused multi list then
    // runs (insert: 3 rows to 4).
    EXPECT_FALSE(single.HandleAccelCommand(40007));
    EXPECT_TRUE(multi.HandleAccelCommand(40033));  // insert
    EXPECT_EQ(m_Work.Count(), 4);
}

// Each key sends the id of every slot whose key matches, in slot order: 'I' gives slots 3 and 4
// (40002, 40033), Delete without Ctrl gives slots 5 and 6, and Ctrl+C gives slot 1.
TEST_F(RecordListTest, KeysInAModalDialogSendEveryMatchingSlot)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(3);  // the constructor's ids
    m_Owner.m_Commands.clear();
    list.OnKeyDown('I', 0, TRUE);
    list.OnKeyDown(VK_DELETE, 0, FALSE);
    list.OnKeyDown('C', 0, FALSE);  // no Ctrl: nothing
    list.OnKeyDown('C', 0, TRUE);
    EXPECT_EQ(m_Owner.m_Commands, (std::vector<WORD>{40002, 40033, 40008, 40032, 40001}));
}

// Answers IDOK in place of a message box, so the refused SetCommandTables calls below do not stop
// on a dialog.
int SilentBox(const char*, const char*, UINT) { return IDOK; }

TEST_F(RecordListTest, AnInvalidCommandSetKeepsTheIds)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(3);
    MessageBoxHandler pfnOld = SetMessageBoxHandler(SilentBox);
    EXPECT_FALSE(list.SetCommandTables(108, 115, 2, 1));
    EXPECT_FALSE(list.SetCommandTables(108, 115, 1, 5));
    // The previous handler is put back so later tests show their boxes as before.
    SetMessageBoxHandler(pfnOld);
    const WORD wDefaults[LIST_SLOT_COUNT] = {40009, 40001, 40007, 40002, 40033, 40008, 40032};
    // A refused call leaves every slot at the constructor's id, the same seven ids the key test
    // saw.
    for (int i = 0; i < LIST_SLOT_COUNT; ++i) EXPECT_EQ(list.m_wAccelIds[i], wDefaults[i]);
    EXPECT_NE(list.m_hPopupMenu, nullptr);  // the menu is loaded all the same
}

// A right click at a dot below the top of the list box's window rectangle.
POINT PointInList(HWND hList, int y)
{
    // The window rectangle, not the client one, is used, so y counts from the list box's outer
    // edge including its border.
    RECT rc;
    GetWindowRect(hList, &rc);
    return POINT{rc.left + 10, rc.top + y};
}

TEST_F(RecordListTest, TheHitTestUsesTheListBoxsOwnRowHeight)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(40);
    const int nHeight = static_cast<int>(SendMessageA(Multi(), LB_GETITEMHEIGHT, 0, 0));
    RECT rcWindow;
    GetWindowRect(Multi(), &rcWindow);
    POINT ptClient = {0, 0};
    ClientToScreen(Multi(), &ptClient);
    // nBorder is the gap from the window's top to the client area's top; adding it makes y count
    // from the first row.
    const int nBorder = ptClient.y - rcWindow.top;
    RecordProperty("row_height", nHeight);
    // Points on the very top edge, inside the border, still select row 0.
    for (int y : {0, 1}) {
        POINT pt = PointInList(Multi(), y);
        EXPECT_TRUE(list.SelectAtPoint(&pt));
        EXPECT_EQ(list.m_nCurRow, 0);
    }
    // Row 12 under the 13-dot rows of the dialog font (the height made 13 where the
    // display gives another).
    SendMessageA(Multi(), LB_SETITEMHEIGHT, 0, 13);
    ASSERT_EQ(SendMessageA(Multi(), LB_GETITEMHEIGHT, 0, 0), 13);
    // Rows 0 to 11 take 12 * 13 = 156 dots, so 156 + 6 falls in the middle of the 13-dot row 12.
    POINT pt = PointInList(Multi(), nBorder + 12 * 13 + 6);
    EXPECT_TRUE(list.SelectAtPoint(&pt));
    EXPECT_EQ(list.m_nCurRow, 12);
    EXPECT_EQ(SelectedRows(Multi()), std::vector<int>{12});
    // Selecting at a point also loads that row (mark 112) into the edited record and focuses the
    // list.
    EXPECT_EQ(m_Edit.m_nFrame, 112);
    EXPECT_EQ(GetFocus(), Multi());
    // Scrolled down by three rows, the same point is row 15.
    SendMessageA(Multi(), LB_SETTOPINDEX, 3, 0);
    EXPECT_TRUE(list.SelectAtPoint(&pt));
    EXPECT_EQ(list.m_nCurRow, 15);
    // A click on a row of the selection keeps the whole selection.
    UserSelects(list, {14, 15, 16}, 16);
    EXPECT_TRUE(list.SelectAtPoint(&pt));
    EXPECT_EQ(SelectedRows(Multi()), (std::vector<int>{14, 15, 16}));
    // Below the last row: nothing.
    RecordListCtrl<AnimeFrameRecord>& single = AttachSingle(2);
    single.SetCurSel(1, TRUE);
    SendMessageA(Single(), LB_SETITEMHEIGHT, 0, 13);
    POINT ptLow = PointInList(Single(), nBorder + 5 * 13 + 6);
    EXPECT_FALSE(single.SelectAtPoint(&ptLow));
    EXPECT_EQ(single.m_nCurRow, 1);
    // A point left of the list's window is outside it and is refused.
    POINT ptOutside = {rcWindow.left - 5, rcWindow.top + 5};
    EXPECT_FALSE(list.SelectAtPoint(&ptOutside));
}

// With TRUE, AppendData skips a path already in the vector, comparing case-sensitively; with FALSE
// it appends all, so 3 + 2 = 5 paths.
TEST_F(RecordListTest, TheFileListAppendsUniquePaths)
{
    EditorVector<StringEx> paths;
    RecordListGroup<StringEx> group;
    group.m_Desc.Set(IDC_L_SINGLE, nullptr, &paths, nullptr, FALSE, PathRowText, FALSE, 0, 1000, 0, 1, FALSE);
    m_Owner.AttachOne(&group);
    RecordListCtrl<StringEx>& list = group.m_Ctrl;
    list.AppendData(StringEx("bmp\\a.bmp"), TRUE);
    list.AppendData(StringEx("bmp\\a.bmp"), TRUE);
    list.AppendData(StringEx("bmp\\A.bmp"), TRUE);  // equality is case-sensitive
    EditorVector<StringEx> more;
    more.push_back("bmp\\b.bmp");
    more.push_back("bmp\\a.bmp");
    list.AppendData(more, TRUE);
    EXPECT_EQ(ListRows(Single()),
              (std::vector<std::string>{"bmp\\a.bmp", "bmp\\A.bmp", "bmp\\b.bmp", std::string(64, '-')}));
    list.AppendData(more, FALSE);
    EXPECT_EQ(paths.Count(), 5);
    EXPECT_TRUE(FileNameList(paths).Contains("bmp\\b.bmp"));
    // Every path of more is already present, and AddUniqueAll is expected to report false.
    EXPECT_FALSE(FileNameList(paths).AddUniqueAll(more));
    // ClearData empties the vector and leaves only the terminator row of 64 dashes.
    list.ClearData();
    EXPECT_EQ(paths.Count(), 0);
    EXPECT_EQ(ListRows(Single()).size(), 1u);
    // The owner is destroyed while the local group and its vector still exist.
    DestroyWindow(m_Owner.m_hWnd);
}

}  // namespace
}  // namespace kstest
