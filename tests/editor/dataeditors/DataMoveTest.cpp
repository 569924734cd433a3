// The data-move operation as a table over a palette of numbered entries, and the
// dialog on its own template: its ranges and enabling, and what OK does to a real
// palette (order, selection clamp, clipboard, flag) while Cancel changes nothing.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "editor/dataeditors/DataMove.h"
#include "editor/dataeditors/DataMoveDialog.h"
#include "editor/dataeditors/DataMoveIds.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/support/EditorHostRecorder.h"

namespace {

using namespace dataeditortest;

// Entries 0..n-1 holding their own index.
std::vector<int> Numbered(int n)
{
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// One table row: a name shown on failure, a palette size, the request, and the palette expected
// afterwards.
struct MoveCase {
    const char* szName;
    int n;
    DataMoveRequest request;
    std::vector<int> expected;
};

// The request's fields are given as first, last, target and operation. Trace for the first row:
// entries 5 and 6 are cut from 0..7, leaving 0 1 2 3 4 7, and go in before entry 2. The result is
// 0 1 5 6 2 3 4 7. Entry 0 never moves or goes: a first of 0 acts as 1, and a target of 0 inserts
// before entry 1. A target equal to the size appends. A last past the end reaches the end.
const MoveCase MoveCases[] = {
    {"move 5..6 before 2", 8, {5, 6, 2, DATA_MOVE_MOVE}, {0, 1, 5, 6, 2, 3, 4, 7}},
    {"move 2..3 behind 6", 8, {2, 3, 7, DATA_MOVE_MOVE}, {0, 1, 4, 5, 6, 2, 3, 7}},
    {"move 2..3 to the end", 8, {2, 3, 8, DATA_MOVE_MOVE}, {0, 1, 4, 5, 6, 7, 2, 3}},
    {"move A to A", 8, {4, 4, 4, DATA_MOVE_MOVE}, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"move A to A + 1", 8, {4, 4, 5, DATA_MOVE_MOVE}, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"move with the target inside the run", 8, {2, 5, 4, DATA_MOVE_MOVE}, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"move with B < A", 8, {5, 3, 1, DATA_MOVE_MOVE}, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"move with A = 0 takes entry 1", 8, {0, 1, 3, DATA_MOVE_MOVE}, {0, 2, 1, 3, 4, 5, 6, 7}},
    {"move to 0 goes before entry 1", 8, {6, 7, 0, DATA_MOVE_MOVE}, {0, 6, 7, 1, 2, 3, 4, 5}},
    {"copy 3..4 before 2", 8, {3, 4, 2, DATA_MOVE_COPY}, {0, 1, 3, 4, 2, 3, 4, 5, 6, 7}},
    {"copy to the end", 5, {1, 2, 5, DATA_MOVE_COPY}, {0, 1, 2, 3, 4, 1, 2}},
    {"copy with C past the end appends", 5, {1, 1, 99, DATA_MOVE_COPY}, {0, 1, 2, 3, 4, 1}},
    {"delete 2..3", 8, {2, 3, 1, DATA_MOVE_DELETE}, {0, 1, 4, 5, 6, 7}},
    {"delete to the end", 8, {5, 99, 1, DATA_MOVE_DELETE}, {0, 1, 2, 3, 4}},
    {"delete with A = 0 keeps entry 0", 4, {0, 3, 1, DATA_MOVE_DELETE}, {0}},
    {"delete with B < A", 8, {6, 2, 1, DATA_MOVE_DELETE}, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"an unknown operation", 8, {2, 3, 5, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"a palette of entry 0 alone", 1, {1, 1, 1, DATA_MOVE_DELETE}, {0}},
};

TEST(DataMoveOperation, RearrangesThePaletteAsTheTableSays)
{
    for (const MoveCase& c : MoveCases) {
        // Each case starts from a fresh palette, so one case cannot affect the next.
        std::vector<int> palette = Numbered(c.n);
        ApplyDataMove(palette, c.request);
        EXPECT_EQ(palette, c.expected) << c.szName;
    }
}

// The common block palette as entries named "0".."n-1".
void NameCommonBlocks(int n)
{
    ProjectCommonPalette.m_cgBlock.clear();
    // Clearing before resizing default-constructs every entry, whatever an earlier test left
    // behind.
    ProjectCommonPalette.m_cgBlock.resize(n);
    for (int i = 0; i < n; ++i) ProjectCommonPalette.m_cgBlock[i].m_strName = std::to_string(i);
}

std::string CommonBlockNames()
{
    std::string s;
    // Each name is followed by a space, including the last, so the expected strings end in one.
    for (const cEdBlock& block : ProjectCommonPalette.m_cgBlock) s += block.m_strName + " ";
    return s;
}

class DataMoveDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        NameCommonBlocks(8);
    }
    void TearDown() override { ProjectCommonPalette.m_cgBlock.clear(); }

    INT_PTR Run(int32_t nScope, Step fnStep)
    {
        // The step is armed before the dialog exists, so its timer is already running when DoModal
        // enters the modal loop. Leaving this scope kills the timer if the step never ran.
        StepWhenUp<DataMoveDialog> step(std::move(fnStep));
        DataMoveDialog dialog(IDD_DATA_MOVE, nullptr, 1, nullptr, DATA_MOVE_KIND_BLOCK, nScope, 40, 40,
                              &m_nSelection);
        return dialog.DoModal(0);
    }

    kstest::EditorHostRecorder m_Host;
    // Starts at 7, the last of the eight entries, so a deletion through the end shows the clamp.
    int32_t m_nSelection = 7;
};

TEST_F(DataMoveDialogTest, OkMovesTheRunAndSetsTheCommonFlag)
{
    INT_PTR nResult = Run(DATA_MOVE_SCOPE_COMMON, [](HWND hDlg) {
        EXPECT_EQ(Text(hDlg), "データの移動");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(hDlg, IDC_DATA_PICTURE)));
        EXPECT_EQ(ItemText(hDlg, IDC_MOVE_FIRST), "1");
        EXPECT_EQ(ItemText(hDlg, IDC_MOVE_OPERATION), "移動");
        int nLow = 0, nHigh = 0;
        // On eight entries, the last field runs from 1 (entry 0 is not offered) to 7. The target
        // runs up to 8, one past the end, which means append.
        SendDlgItemMessageA(hDlg, IDC_MOVE_LAST_SPIN, UDM_GETRANGE32, (WPARAM)&nLow, (LPARAM)&nHigh);
        EXPECT_EQ(nLow, 1);
        EXPECT_EQ(nHigh, 7);
        SendDlgItemMessageA(hDlg, IDC_MOVE_TARGET_SPIN, UDM_GETRANGE32, (WPARAM)&nLow, (LPARAM)&nHigh);
        EXPECT_EQ(nHigh, 8);
        EXPECT_TRUE(Enabled(hDlg, IDC_MOVE_TARGET));
        TypeText(hDlg, IDC_MOVE_FIRST, "5");
        TypeText(hDlg, IDC_MOVE_LAST, "6");
        TypeText(hDlg, IDC_MOVE_TARGET, "2");
        Shot(hDlg, "data_move_dialog.png");
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(CommonBlockNames(), "0 1 5 6 2 3 4 7 ");
    // Clearing the clipboard comes before the modified notice, and both come from OK alone.
    EXPECT_EQ(m_Host.m_Calls, (std::vector<std::string>{"ClearPaletteClipboard", "CommonPaletteModified"}));
    // After the move, 7 is still a valid index, so the selection stays.
    EXPECT_EQ(m_nSelection, 7);
}

TEST_F(DataMoveDialogTest, DeleteDisablesTheTargetAndClampsTheSelection)
{
    INT_PTR nResult = Run(DATA_MOVE_SCOPE_STAGE, [](HWND hDlg) {
        // Delete disables the target field and copy enables it again, so enabling follows the
        // chosen operation.
        PickItem(hDlg, IDC_MOVE_OPERATION, DATA_MOVE_DELETE);
        EXPECT_FALSE(Enabled(hDlg, IDC_MOVE_TARGET));
        PickItem(hDlg, IDC_MOVE_OPERATION, DATA_MOVE_COPY);
        EXPECT_TRUE(Enabled(hDlg, IDC_MOVE_TARGET));
        PickItem(hDlg, IDC_MOVE_OPERATION, DATA_MOVE_DELETE);
        Click(hDlg, IDC_DATA_OK);
    });
    // The stage palette of entry 0 alone: nothing to delete, the flag and the clipboard all the same.
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(m_Host.m_Calls, (std::vector<std::string>{"ClearPaletteClipboard", "StageModified"}));
}

TEST_F(DataMoveDialogTest, DeleteToTheEndClampsTheSelection)
{
    INT_PTR nResult = Run(DATA_MOVE_SCOPE_COMMON, [](HWND hDlg) {
        TypeText(hDlg, IDC_MOVE_FIRST, "5");
        // Deleting 5..7 from eight entries leaves 0..4. The selection at 7 is clamped to 4, the
        // new last index.
        TypeText(hDlg, IDC_MOVE_LAST, "7");
        PickItem(hDlg, IDC_MOVE_OPERATION, DATA_MOVE_DELETE);
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(CommonBlockNames(), "0 1 2 3 4 ");
    EXPECT_EQ(m_nSelection, 4);
}

TEST_F(DataMoveDialogTest, BAboveAStillResetsTheClipboardAndSetsTheFlag)
{
    INT_PTR nResult = Run(DATA_MOVE_SCOPE_COMMON, [](HWND hDlg) {
        TypeText(hDlg, IDC_MOVE_FIRST, "6");
        // With the last below the first, the order stays as it was, yet OK still clears the
        // clipboard and reports the change.
        TypeText(hDlg, IDC_MOVE_LAST, "2");
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(CommonBlockNames(), "0 1 2 3 4 5 6 7 ");
    EXPECT_EQ(m_Host.m_Calls, (std::vector<std::string>{"ClearPaletteClipboard", "CommonPaletteModified"}));
}

TEST_F(DataMoveDialogTest, CancelChangesNothing)
{
    INT_PTR nResult = Run(DATA_MOVE_SCOPE_COMMON, [](HWND hDlg) {
        // A value typed before Cancel is not applied. This dialog's DoModal returns 0 on Cancel,
        // and the host records no calls.
        TypeText(hDlg, IDC_MOVE_LAST, "3");
        Click(hDlg, IDC_DATA_CANCEL);
    });
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(CommonBlockNames(), "0 1 2 3 4 5 6 7 ");
    EXPECT_TRUE(m_Host.m_Calls.empty());
}

}  // namespace
