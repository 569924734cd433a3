// Editing operations of the record list: limits, delete, count, the element editor.
#include <gtest/gtest.h>

#include <vector>

#include "library/window/WindowGroup.h"
#include "tests/editor/recordlist/RecordListFixture.h"

namespace kstest {
namespace {

TEST_F(RecordListTest, ADatabaseListWithOnlyItsHiddenElement)
{
    // First index 1, minimum 1, multiple selection: element 0 is never shown.
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(1, 1, 999, 1);
    ASSERT_EQ(ListRows(Multi()).size(), 1u);
    DialogHolder holder;
    EXPECT_FALSE(list.DeleteSelected(-1, FALSE));
    EXPECT_TRUE(list.ClearSelected());
    EXPECT_FALSE(list.ApplyEdit());
    EXPECT_FALSE(list.EditCurrent<StandInEditor>(&holder, IDD_LIST_EDITOR, nullptr, 0, TRUE));
    EXPECT_EQ(StandInEditor::s_nOpened, 0);
    EXPECT_EQ(Marks(m_Work), std::vector<int>{100});
    // New appends the first visible element as row 0.
    EXPECT_TRUE(list.AppendNew());
    EXPECT_EQ(m_Work.Count(), 2);
    EXPECT_EQ(list.m_nCurRow, 0);
    EXPECT_EQ(list.GetCurDataIndex(), 1);
    EXPECT_EQ(m_Work[0].m_nFrame, 100);
}

TEST_F(RecordListTest, AtTheMaximumNewAndInsertAreRefused)
{
    // Redraw off while the rows are built, as inside the owner's command handling.
    SendMessageA(Multi(), WM_SETREDRAW, FALSE, 0);
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(999, 1, 999);
    EXPECT_FALSE(list.AppendNew());
    EXPECT_FALSE(list.InsertNew());
    EXPECT_EQ(m_Work.Count(), 999);
    RecordListCtrl<AnimeFrameRecord>& single = AttachSingle(3, 1, 4);
    EXPECT_TRUE(single.InsertNew());
    EXPECT_FALSE(single.InsertNew());
    EXPECT_EQ(m_Work2.Count(), 4);
}

TEST_F(RecordListTest, DeletingRows235WithRow5CurrentLeavesRow3Alone)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(8);
    UserSelects(list, {2, 3, 5}, 5);
    ASSERT_EQ(list.m_nCurRow, 5);
    EXPECT_TRUE(list.DeleteSelected(-1, FALSE));
    EXPECT_EQ(Marks(m_Work), (std::vector<int>{100, 101, 104, 106, 107}));
    EXPECT_EQ(list.m_nCurRow, 3);
    EXPECT_EQ(SelectedRows(Multi()), std::vector<int>{3});
    EXPECT_EQ(m_Edit.m_nFrame, 106);
}

TEST_F(RecordListTest, TheMinimumStopsADeletePartWay)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(5, 3);
    UserSelects(list, {0, 1, 2, 3}, 3);
    EXPECT_TRUE(list.DeleteSelected(-1, FALSE));
    EXPECT_EQ(Marks(m_Work), (std::vector<int>{102, 103, 104}));
    EXPECT_FALSE(list.DeleteSelected(-1, FALSE));  // at the minimum
    EXPECT_EQ(m_Work.Count(), 3);
    // A single-selection list with minimum 1 never loses its last element.
    RecordListCtrl<AnimeFrameRecord>& single = AttachSingle(1);
    EXPECT_FALSE(single.DeleteSelected(-1, FALSE));
    EXPECT_EQ(m_Work2.Count(), 1);
}

TEST_F(RecordListTest, DeletingTheLastElementOfASingleList)
{
    RecordListCtrl<AnimeFrameRecord>& single = AttachSingle(3, 0, 99, 0);
    single.SetCurSel(2, TRUE);
    EXPECT_TRUE(single.DeleteSelected(-1, FALSE));
    EXPECT_EQ(single.m_nCurRow, 1);
    EXPECT_EQ(m_Edit2.m_nFrame, 101);
    single.SetCurSel(0, TRUE);
    EXPECT_TRUE(single.DeleteSelected(-1, FALSE));
    EXPECT_TRUE(single.DeleteSelected(-1, FALSE));
    EXPECT_EQ(m_Work2.Count(), 0);
    EXPECT_EQ(single.m_nCurRow, -1);
    EXPECT_EQ(m_Edit2.m_nFrame, AnimeFrameRecord().m_nFrame);
}

TEST_F(RecordListTest, SetCountShrinksGrowsAndStaysInItsRange)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(6, 1, 8);
    UserSelects(list, {5}, 5);
    EXPECT_TRUE(list.SetCount(3));  // the current row is gone: row 0 becomes current
    EXPECT_EQ(Marks(m_Work), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(list.m_nCurRow, 0);
    EXPECT_EQ(m_Edit.m_nFrame, 100);
    EXPECT_TRUE(list.SetCount(5));
    EXPECT_EQ(m_Work.Count(), 5);
    EXPECT_EQ(m_Work[4].m_nFrame, AnimeFrameRecord().m_nFrame);
    EXPECT_FALSE(list.SetCount(9));  // the maximum + 1
    EXPECT_FALSE(list.SetCount(0));
    EXPECT_EQ(m_Work.Count(), 5);
}

TEST_F(RecordListTest, InsertAndEditConfirmedCancelledAndFull)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(4, 1, 6);
    DialogHolder holder;
    UserSelects(list, {2}, 2);
    StandInEditor::s_nResult = 1;
    StandInEditor::s_fnBeforeEnd = [&](StandInEditor&) {
        EXPECT_EQ(holder.m_lpDialog, StandInEditor::Live());
        m_Work[2].m_nFrame = 500;  // the dialog stores into the element of the current row
    };
    EXPECT_TRUE(list.InsertAndEdit<StandInEditor>(&holder, IDD_LIST_EDITOR, nullptr, 0, TRUE));
    EXPECT_EQ(holder.m_lpDialog, nullptr);
    EXPECT_EQ(Marks(m_Work), (std::vector<int>{100, 101, 500, 102, 103}));
    EXPECT_EQ(list.m_nCurRow, 3);  // the row that was current
    list.RestoreSelection();        // as the owner does after every command
    EXPECT_EQ(SelectedRows(Multi()), std::vector<int>{3});
    EXPECT_EQ(ListRows(Multi())[2], "500-1");

    StandInEditor::s_fnBeforeEnd = nullptr;
    StandInEditor::s_nResult = 0;
    EXPECT_FALSE(list.InsertAndEdit<StandInEditor>(&holder, IDD_LIST_EDITOR, nullptr, 0, TRUE));
    EXPECT_EQ(Marks(m_Work), (std::vector<int>{100, 101, 500, 102, 103}));
    EXPECT_EQ(list.m_nCurRow, 3);
    EXPECT_EQ(SelectedRows(Multi()), std::vector<int>{3});
    EXPECT_EQ(StandInEditor::s_nOpened, 2);

    StandInEditor::s_nResult = 1;
    list.AppendNew();  // six: full
    EXPECT_FALSE(list.InsertAndEdit<StandInEditor>(&holder, IDD_LIST_EDITOR, nullptr, 0, TRUE));
    EXPECT_EQ(StandInEditor::s_nOpened, 2);
    EXPECT_EQ(m_Work.Count(), 6);
}

TEST_F(RecordListTest, ACancelledInsertAndEditWithAnUnselectedCaretLeavesNoStrayElement)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(4);
    DialogHolder holder;
    // A Ctrl+click took the caret row out of the selection; row 0 is not selected either.
    UserSelects(list, {3}, 1);
    SendMessageA(Multi(), LB_SETCARETINDEX, 1, 0);
    list.m_bbSelected.Fill(0);
    list.m_bbSelected[3] = 1;
    EXPECT_EQ(list.GetCurSel(), -1);
    // The element goes before row 0 and is the selection: its editor opens on it, and
    // the cancel takes it out again.
    StandInEditor::s_nResult = 0;
    const AnimeFrameRecord* lpEdited = nullptr;
    StandInEditor::s_fnBeforeEnd = [&](StandInEditor&) {
        lpEdited = list.GetCurDataIndex() == 0 ? &m_Work[0] : nullptr;
    };
    EXPECT_FALSE(list.InsertAndEdit<StandInEditor>(&holder, IDD_LIST_EDITOR, nullptr, 0, TRUE));
    EXPECT_EQ(StandInEditor::s_nOpened, 1);
    ASSERT_NE(lpEdited, nullptr);
    EXPECT_EQ(Marks(m_Work), (std::vector<int>{100, 101, 102, 103}));
    EXPECT_EQ(list.m_bbSelected.Count(), 5);
}

// New, insert and paste leave what they added as the selection, alone, the first added
// element current and in the element editor: the next command acts on it (a delete
// takes exactly it out again), not on the rows selected before.
TEST_F(RecordListTest, NewInsertAndPasteSelectWhatTheyAdded)
{
    const int nNew = AnimeFrameRecord().m_nFrame;
    enum Add { NEW, INSERT, PASTE };
    struct Case {
        Add eAdd;
        std::vector<int> marks;     // after the addition (rows 1 and 3 selected, 3 current)
        std::vector<int> selected;  // the rows the list box shows selected
        int nEditMark;
    } cases[] = {
        {NEW, {100, 101, 102, 103, 104, nNew}, {5}, nNew},
        {INSERT, {100, 101, 102, nNew, 103, 104}, {3}, nNew},
        {PASTE, {100, 101, 102, 7, 8, 103, 104}, {3, 4}, 7},
    };
    for (const Case& c : cases) {
        RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(5);
        list.m_ClipVector.clear();
        list.m_ClipVector.push_back(Frame(7));
        list.m_ClipVector.push_back(Frame(8));
        UserSelects(list, {1, 3}, 3);
        const BOOL bDone = c.eAdd == NEW ? list.AppendNew() : c.eAdd == INSERT ? list.InsertNew() : list.Paste();
        EXPECT_TRUE(bDone) << c.eAdd;
        list.RestoreSelection();  // as the owner does after every command
        EXPECT_EQ(Marks(m_Work), c.marks) << c.eAdd;
        EXPECT_EQ(SelectedRows(Multi()), c.selected) << c.eAdd;
        EXPECT_EQ(list.GetCurSel(), c.selected[0]) << c.eAdd;
        EXPECT_EQ(m_Edit.m_nFrame, c.nEditMark) << c.eAdd;
        EXPECT_TRUE(list.DeleteSelected(-1, FALSE)) << c.eAdd;
        EXPECT_EQ(Marks(m_Work), (std::vector<int>{100, 101, 102, 103, 104})) << c.eAdd;
    }
    // A single-selection list: the first added element is the row selected.
    for (const Case& c : cases) {
        RecordListCtrl<AnimeFrameRecord>& single = AttachSingle(5);
        single.m_ClipVector.clear();
        single.m_ClipVector.push_back(Frame(7));
        single.m_ClipVector.push_back(Frame(8));
        single.SetCurSel(3, TRUE);
        if (c.eAdd == NEW) single.AppendNew();
        else if (c.eAdd == INSERT) single.InsertNew();
        else single.Paste();
        EXPECT_EQ(Marks(m_Work2), c.marks) << c.eAdd;
        EXPECT_EQ(SendMessageA(Single(), LB_GETCURSEL, 0, 0), c.selected[0]) << c.eAdd;
        EXPECT_EQ(single.GetCurDataIndex(), c.selected[0]) << c.eAdd;
        EXPECT_EQ(m_Edit2.m_nFrame, c.nEditMark) << c.eAdd;
    }
}

// A window of the tool group: hidden or disabled while an element editor runs.
struct ToolWindow : WindowBase {
    ToolWindow() { m_hWnd = CreateWindowExA(0, "STATIC", "tool", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr); }
    ~ToolWindow() override { DestroyWindow(m_hWnd); }
};

TEST_F(RecordListTest, HideModeTwoDisablesTheGroupWhileTheEditorRuns)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(3);
    ToolWindow tool;
    WindowGroup group;
    group.m_cgWindows.push_back(&tool);
    DialogHolder holder;
    for (INT_PTR nResult : {1, 0}) {
        StandInEditor::s_nResult = nResult;
        bool bDisabledDuring = false;
        StandInEditor::s_fnBeforeEnd = [&](StandInEditor&) {
            bDisabledDuring = (GetWindowLongA(tool.m_hWnd, GWL_STYLE) & WS_DISABLED) != 0;
        };
        EXPECT_EQ(list.EditCurrent<StandInEditor>(&holder, IDD_LIST_EDITOR, &group, 2, TRUE), nResult ? TRUE : FALSE);
        EXPECT_TRUE(bDisabledDuring);
        EXPECT_FALSE(GetWindowLongA(tool.m_hWnd, GWL_STYLE) & WS_DISABLED);
    }
    // Form B with an edit context: the dialog gets the context and the group comes back.
    EditContext context = {};
    context.lpElement = &m_Work[0];
    StandInEditor::s_nResult = 1;
    EditContext* lpSeen = nullptr;
    StandInEditor::s_fnBeforeEnd = [&](StandInEditor& dlg) { lpSeen = dlg.m_lpContext; };
    EXPECT_TRUE(list.EditCurrent<StandInEditor>(&holder, IDD_LIST_EDITOR, &context, &group, 1, TRUE, nullptr));
    EXPECT_EQ(lpSeen, &context);
    EXPECT_TRUE(IsWindowVisible(tool.m_hWnd));
}

TEST_F(RecordListTest, ADialogThatCannotOpenShowsTheGroupAgain)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(3);
    ToolWindow tool;
    WindowGroup group;
    group.m_cgWindows.push_back(&tool);
    DialogHolder holder;
    const int nMissingTemplate = 399;
    EXPECT_FALSE(list.EditCurrent<StandInEditor>(&holder, nMissingTemplate, &group, 1, TRUE));
    EXPECT_TRUE(IsWindowVisible(tool.m_hWnd));
    EXPECT_EQ(holder.m_lpDialog, nullptr);
}

TEST_F(RecordListTest, ClearResetsTheSelectedElementsAndKeepsTheCount)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(4);
    UserSelects(list, {1, 3}, 3);
    EXPECT_TRUE(list.ClearSelected());
    const int nDefault = AnimeFrameRecord().m_nFrame;
    EXPECT_EQ(Marks(m_Work), (std::vector<int>{100, nDefault, 102, nDefault}));
    UserSelects(list, {4}, 4);  // the terminator alone
    EXPECT_TRUE(list.ClearSelected());
    EXPECT_EQ(m_Work.Count(), 4);
}

TEST_F(RecordListTest, ApplyEditStoresTheEditorRecordIntoTheCurrentElement)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(3);
    UserSelects(list, {1}, 1);
    m_Edit.m_nFrame = 42;
    EXPECT_TRUE(list.ApplyEdit());
    EXPECT_EQ(m_Work[1].m_nFrame, 42);
    EXPECT_EQ(ListRows(Multi())[1], "42-1");
}

}  // namespace
}  // namespace kstest
