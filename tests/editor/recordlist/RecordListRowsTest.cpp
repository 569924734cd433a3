// Rows, numbering and selection of the record list on real list boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/recordlist/RecordListFixture.h"

namespace kstest {
namespace {

struct NumberingCase {
    int nShown;
    const char* szFirst;
    const char* szLast;
};

class RecordListNumberingTest : public RecordListTest, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(RecordListNumberingTest, TheNumberWidthFollowsTheShownCount)
{
    const NumberingCase& c = GetParam();
    EditorVector<SoundRecord> sounds(c.nShown + 1);  // element 0 stays hidden
    for (int i = 0; i <= c.nShown; ++i) sounds[i].m_strName = "音" + std::to_string(i);
    EditorVector<SoundRecord> work;
    SoundRecord edit;
    RecordListGroup<SoundRecord> group;
    group.m_Desc.Set(IDC_L_MULTI, &sounds, &work, &edit, TRUE, RecordNameRowText<SoundRecord>, TRUE, 1, 999, 1, 1,
                     FALSE);
    m_Owner.AttachOne(&group);
    std::vector<std::string> rows = ListRows(Multi());
    ASSERT_EQ(rows.size(), static_cast<size_t>(c.nShown + 1));
    EXPECT_EQ(rows.front(), c.szFirst);
    EXPECT_EQ(rows[rows.size() - 2], c.szLast);
    EXPECT_EQ(rows.back(), std::string(64, '-'));  // the terminator has no number
    DestroyWindow(m_Owner.m_hWnd);
}

INSTANTIATE_TEST_SUITE_P(Widths, RecordListNumberingTest,
                         ::testing::Values(NumberingCase{9, "1 音1", "9 音9"}, NumberingCase{10, "01 音1", "10 音10"},
                                           NumberingCase{100, "001 音1", "100 音100"}),
                         [](const ::testing::TestParamInfo<NumberingCase>& info) {
                             return "Shown" + std::to_string(info.param.nShown);
                         });

TEST_F(RecordListTest, AnEmptyVectorWithATerminatorShowsOneRow)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(0, 0);
    EXPECT_EQ(ListRows(Multi()), std::vector<std::string>{std::string(64, '-')});
    EXPECT_EQ(list.GetCurDataIndex(), -1);
    // A database vector holding only its hidden element 0 shows the same.
    Fill(m_Work, 1);
    m_cgMulti.m_Desc.Set(IDC_L_MULTI, nullptr, &m_Work, &m_Edit, TRUE, AnimeFrameRowText, TRUE, 1, 999, 1, 1, FALSE);
    m_Owner.AttachOneUnlisted(&m_cgMulti);
    EXPECT_EQ(ListRows(Multi()).size(), 1u);
    EXPECT_EQ(list.m_nCurRow, 0);  // the terminator row is current
}

TEST_F(RecordListTest, SetCurSelInBothSelectionModes)
{
    struct Case {
        bool bMulti;
        BOOL bAllowNoSel;
        int nRow;
        int nCurAfter;
        std::vector<int> shown;
    };
    // Four elements and the terminator: five rows.
    const Case cases[] = {
        {false, FALSE, -1, 0, {0}},  // -1 selects row 0 when the list must keep a row
        {false, TRUE, -1, -1, {}},   // and nothing when it may have none
        {false, FALSE, 5, -1, {}},   // past the rows: no current row
        {false, FALSE, 2, 2, {2}},
        {true, FALSE, 3, 3, {0, 3}},  // adds to the selection (row 0 from the attach)
        {true, FALSE, 9, 4, {0, 4}},  // past the rows: the row of the last flag, its flag unset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nRow);
        m_cgMulti.m_Ctrl.m_bbSelected.clear();
        RecordListCtrl<AnimeFrameRecord>& list = c.bMulti ? AttachMulti(4) : AttachSingle(4, 1, 99, 1, c.bAllowNoSel);
        list.SetCurSel(c.nRow, TRUE);
        EXPECT_EQ(list.m_nCurRow, c.nCurAfter);
        EXPECT_EQ(SelectedRows(list.m_hWnd), c.shown);
        if (c.bMulti && c.nRow == 9) {
            EXPECT_EQ(list.m_bbSelected[4], 0);
        }
    }
}

TEST_F(RecordListTest, TheTerminatorAsCurrentGivesNoDataIndexAndTheDefaultElement)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(3);
    EXPECT_EQ(m_Edit.m_nFrame, 100);  // row 0 went to the editor at attach
    UserSelects(list, {3}, 3);
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_EQ(list.GetCurDataIndex(), -1);
    EXPECT_EQ(m_Edit.m_nFrame, AnimeFrameRecord().m_nFrame);
    EXPECT_FALSE(list.ReadSelection());
    UserSelects(list, {1}, 1);
    EXPECT_EQ(list.GetCurDataIndex(), 1);
    EXPECT_EQ(m_Edit.m_nFrame, 101);
}

TEST_F(RecordListTest, RefreshThenRestoreSelectionChangesNothing)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(40);
    SendMessageA(Multi(), LB_SETTOPINDEX, 5, 0);
    UserSelects(list, {6, 9, 11}, 9);
    SendMessageA(Multi(), LB_SETANCHORINDEX, 6, 0);
    list.ReadSelection();
    auto state = [&]() {
        return std::vector<int>{list.m_nCurRow, list.m_nAnchorRow, list.m_nTopRow,
                                static_cast<int>(SendMessageA(Multi(), LB_GETTOPINDEX, 0, 0)),
                                static_cast<int>(SendMessageA(Multi(), LB_GETCARETINDEX, 0, 0)),
                                static_cast<int>(SendMessageA(Multi(), LB_GETANCHORINDEX, 0, 0))};
    };
    const std::vector<int> before = state();
    const std::vector<int> selected = SelectedRows(Multi());
    EXPECT_EQ(selected, (std::vector<int>{6, 9, 11}));
    m_Work[9].m_nTime = 77;  // the row texts may change
    list.Refresh();
    list.RestoreSelection();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(SelectedRows(Multi()), selected);
    EXPECT_EQ(ListRows(Multi())[9], "109-77");

    RecordListCtrl<AnimeFrameRecord>& single = AttachSingle(10);
    single.SetCurSel(7, TRUE);
    single.Refresh();
    single.RestoreSelection();
    EXPECT_EQ(SelectedRows(Single()), std::vector<int>{7});
    EXPECT_EQ(m_Edit2.m_nFrame, 107);
}

TEST_F(RecordListTest, ReadSelectionMovesACaretOnADeselectedRowToTheFirstSelected)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(6);
    UserSelects(list, {2, 4}, 5);
    EXPECT_EQ(list.m_nCurRow, 2);
    EXPECT_EQ(list.m_nAnchorRow, 2);
    EXPECT_EQ(m_Edit.m_nFrame, 102);
}

TEST_F(RecordListTest, ReadSelectionOnAMultipleSelectionListWithoutRows)
{
    // No terminator and no elements: the list box has no rows and the flags are empty.
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(0, 0, 99, 0, 0);
    EXPECT_EQ(ListRows(Multi()).size(), 0u);
    EXPECT_FALSE(list.ReadSelection());
    EXPECT_EQ(list.m_nCurRow, -1);
    EXPECT_EQ(list.GetCurSel(), -1);
    EXPECT_TRUE(list.m_bAllowNoSel);  // minimum 0 without terminator
}

TEST_F(RecordListTest, AttachingTwiceSubclassesOnce)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(3);
    WNDPROC lpfnFirst = list.m_lpfnOldWndProc;
    ASSERT_NE(lpfnFirst, nullptr);
    EXPECT_EQ(GetPropA(Multi(), "CTRL_LIST_CLASS"), static_cast<HANDLE>(static_cast<RecordListBase*>(&list)));
    m_Owner.AttachOneUnlisted(&m_cgMulti);
    EXPECT_EQ(list.m_lpfnOldWndProc, lpfnFirst);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Multi(), GWLP_WNDPROC)), RecordListCtrlWndProc);
    // Scrolling keeps the top row; the window's end gives the list box its own procedure back.
    SendMessageA(Multi(), LB_SETTOPINDEX, 0, 0);
    DestroyWindow(m_Owner.m_hWnd);
    EXPECT_EQ(list.m_lpfnOldWndProc, lpfnFirst);
}

// A modeless owner closed and opened again attaches its lists to new list boxes.
TEST_F(RecordListTest, AListOnANewWindowIsSubclassedAgainAndKeepsItsTopRow)
{
    RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(40);
    DestroyWindow(m_Owner.m_hWnd);
    ListOwner reopened;
    ASSERT_TRUE(reopened.Create());
    reopened.AttachOne(&m_cgMulti);
    const HWND hList = reopened.Item(IDC_L_MULTI);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hList, GWLP_WNDPROC)), RecordListCtrlWndProc);
    EXPECT_EQ(GetPropA(hList, "CTRL_LIST_CLASS"), static_cast<HANDLE>(static_cast<RecordListBase*>(&list)));
    // The user scrolls with the bar; a command then rebuilds the rows.
    SendMessageA(hList, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12), 0);
    SendMessageA(hList, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    EXPECT_EQ(list.m_nTopRow, 12);
    list.Refresh();
    list.RestoreSelection();
    EXPECT_EQ(SendMessageA(hList, LB_GETTOPINDEX, 0, 0), 12);
    DestroyWindow(reopened.m_hWnd);
    EXPECT_EQ(GetPropA(hList, "CTRL_LIST_CLASS"), nullptr);
}

// The rows of a list attached again stand for other elements (another record, another
// flow shown): what was selected before must not stay selected, or a delete would take
// elements the user never picked. Row 0 alone is current, in the same window as in a
// new one, whether the new vector is longer, as long or shorter.
TEST_F(RecordListTest, AttachingAgainSelectsRowZeroAlone)
{
    struct Case {
        bool bNewWindow;
        int nElements;
    };
    // The owner closed and opened again comes last: its first window is gone then.
    const Case cases[] = {{false, 10}, {false, 12}, {false, 4}, {true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bNewWindow) + " " + std::to_string(c.nElements));
        RecordListCtrl<AnimeFrameRecord>& list = AttachMulti(10);
        UserSelects(list, {2, 5, 8}, 5);
        ASSERT_EQ(SelectedRows(Multi()), (std::vector<int>{2, 5, 8}));
        ListOwner reopened;
        ListOwner* lpOwner = &m_Owner;
        if (c.bNewWindow) {
            DestroyWindow(m_Owner.m_hWnd);
            ASSERT_TRUE(reopened.Create());
            lpOwner = &reopened;
        }
        Fill(m_Work, c.nElements);
        lpOwner->AttachOneUnlisted(&m_cgMulti);
        const HWND hList = lpOwner->Item(IDC_L_MULTI);
        EXPECT_EQ(SelectedRows(hList), std::vector<int>{0});
        EXPECT_EQ(list.m_nCurRow, 0);
        EXPECT_EQ(list.m_nAnchorRow, 0);
        EXPECT_EQ(m_Edit.m_nFrame, 100);
        // A delete now takes the first element only.
        EXPECT_TRUE(list.DeleteSelected(-1, FALSE));
        EXPECT_EQ(m_Work.Count(), c.nElements - 1);
        EXPECT_EQ(m_Work[0].m_nFrame, 101);
        if (c.bNewWindow) DestroyWindow(reopened.m_hWnd);
    }
}

TEST_F(RecordListTest, LoadAndStoreMoveTheWholeVector)
{
    EditorVector<AnimeFrameRecord> source;
    Fill(source, 3);
    m_cgMulti.m_Desc.Set(IDC_L_MULTI, &source, &m_Work, &m_Edit, TRUE, AnimeFrameRowText, FALSE, 1, 99, 0, 1, FALSE);
    m_Owner.AttachOne(&m_cgMulti);
    RecordListCtrl<AnimeFrameRecord>& list = m_cgMulti.m_Ctrl;
    EXPECT_EQ(Marks(m_Work), (std::vector<int>{100, 101, 102}));
    list.AppendNew();
    list.StoreFromControl();
    EXPECT_EQ(source.Count(), 4);
    // Loading a shorter source with the current row past it makes the last element
    // current, alone.
    Fill(source, 2);
    list.SetCurSel(3, TRUE);
    list.LoadToControl();
    EXPECT_EQ(Marks(m_Work), (std::vector<int>{100, 101}));
    EXPECT_EQ(list.m_nCurRow, 1);
    EXPECT_EQ(m_Edit.m_nFrame, 101);
}

}  // namespace
}  // namespace kstest

namespace kstest {
namespace {

TEST_F(RecordListTest, AnAttachBeforeTheWindowBindsTheDataAndSubclassesLater)
{
    // An owner that loads its record in its constructor attaches before its window exists.
    DialogBase early(IDD_LIST_OWNER, nullptr, 1, nullptr);
    Fill(m_Work, 4);
    m_cgMulti.m_Desc.Set(IDC_L_MULTI, nullptr, &m_Work, &m_Edit, TRUE, AnimeFrameRowText, FALSE, 1, 99, 0, 1, FALSE);
    early.AttachOneUnlisted(&m_cgMulti);
    RecordListCtrl<AnimeFrameRecord>& list = m_cgMulti.m_Ctrl;
    EXPECT_EQ(list.m_hWnd, nullptr);
    EXPECT_EQ(list.m_lpfnOldWndProc, nullptr);
    EXPECT_EQ(list.m_lpWorkVector, &m_Work);
    EXPECT_EQ(m_Edit.m_nFrame, 100);
    m_Owner.AttachOne(&m_cgMulti);
    EXPECT_NE(list.m_lpfnOldWndProc, nullptr);
    EXPECT_EQ(ListRows(Multi()).size(), 5u);
    EXPECT_EQ(SelectedRows(Multi()), std::vector<int>{0});
}

}  // namespace
}  // namespace kstest
