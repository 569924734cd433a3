// The block data window over a recorder as the stage editor: its sheet built over a
// hidden owner in a group of its own, the page driven by messages, the sheet's
// buttons pressed: stepping through the working palette, apply by edit target,
// inheritance, the action's X, the graphic ranges, and the owner slot.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "editor/controls/ValueEditCtrl.h"
#include "editor/dataeditors/BlockDataFields.h"
#include "editor/dataeditors/BlockDataIds.h"
#include "editor/dataeditors/BlockDataWindow.h"
#include "editor/dataeditors/ConditionDialog.h"
#include "editor/dataeditors/GraphicDialog.h"
#include "library/core/SerializableRecord.h"
#include "library/window/WindowGroup.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/dataeditors/DatabaseWindowFixture.h"
#include "tests/editor/dataeditors/PaletteDataWindowTest.h"
#include "tests/editor/support/EditorHostRecorder.h"
#include "tests/editor/support/FieldTableWalk.h"

namespace {

using namespace dataeditortest;

// The record's writer drops an inheritance source outside its palette: the walk's
// sources lie inside palettes of 1000 entries.
void PrepareBlockWalk(cEdBlock& block, PaletteDataLocals& locals)
{
    // Both the common and the stage palette are sized, since an inheritance kind of 1 reads the
    // common palette and 2 the stage palette (as the tests below show), so the source stays in
    // range whichever kind the walk sets.
    ProjectCommonPalette.m_cgBlock.resize(1000);
    OpenStage.m_cgBlockPalette.resize(1000);
    // Each list gets 999 names formatted from i + 1, so index 0 reads "001" and index 998 reads
    // "999"; the same format gives the "002 c2" label the inheritance combo shows for entry 2
    // further down.
    for (CheckedVector<StringEx>* lpList : {&locals.cgInheritNames, &locals.cgItemNames}) {
        lpList->Resize(999);
        for (int32_t i = 0; i < lpList->Count(); ++i) FormatString((*lpList)[i], "%03d", i + 1);
    }
}

// The walk runs when this file's statics are initialized, before any test body; the bool gives the
// call a place to run, and its value is not read here.
const bool s_BlockWalk = kstest::WalkFieldTable("BlockDataPage", IDD_BLOCK_DATA, BlockDataFields, PrepareBlockWalk);
// The cell is where a placed block lies; the conditions are the page's list.
const bool s_BlockFields = kstest::WalkRecordFields<cEdBlock>(
    {FieldsOf<cEdBlock>::Member<&cEdBlock::m_nCellX>(), FieldsOf<cEdBlock>::Member<&cEdBlock::m_nCellY>()});

// A palette of entry 0 and entries "1".."n-1", each of graphic i.
CheckedVector<cEdBlock> NamedBlocks(int n, const char* szPrefix)
{
    // The vector starts with n default records, so only the name and graphic set below differ
    // between entries.
    CheckedVector<cEdBlock> blocks(n);
    for (int i = 0; i < n; ++i) {
        // With prefix "s" and n = 6 the names are "s0" to "s5", which is what the "s3" and "c2"
        // checks below read back.
        blocks[i].m_strName = std::string(szPrefix) + std::to_string(i);
        // Entry i has graphic i, so a block inheriting its display from common entry 3 shows
        // graphic "3" in the stepping test.
        blocks[i].m_nGraphicNo = static_cast<int16_t>(i);
    }
    return blocks;
}

bool SameBlocks(const CheckedVector<cEdBlock>& a, const CheckedVector<cEdBlock>& b)
{
    // Palettes of different sizes never match, which also keeps the index loop inside both
    // vectors.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        cEdBlock x = a[i];
        cEdBlock y = b[i];
        // A pair matches only if IsEqual holds and the names are also equal; the first pair that
        // differs ends the walk with false.
        if (!SerializableRecord::IsEqual(x, y) || x.m_strName != y.m_strName) return false;
    }
    return true;
}

// The fixture drives the block window's single page; m_lpWindow and m_lpHost are not declared here
// and come from the base fixture.
class BlockDataWindowTest : public PaletteDataWindowTest<BlockDataWindow, cEdBlock> {
protected:
    void SetUp() override
    {
        // The base setup has to run first; the palettes assigned below replace whatever it left in
        // the project's globals.
        PaletteDataWindowTest::SetUp();
        // Six entries make No.5 the last one, so stepping forward from it wraps to No.1; the item
        // palettes get 3 common and 2 stage entries, and there are 4 placed blocks.
        ProjectCommonPalette.m_cgBlock = NamedBlocks(6, "c");
        ProjectCommonPalette.m_cgItem.assign(3, cEdItem());
        OpenStage.m_cgBlockPalette = NamedBlocks(6, "s");
        OpenStage.m_cgItemPalette.assign(2, cEdItem());
        OpenStage.m_cgBlock.Reset(4, cEdBlock());
    }

    // The window opened as its opener opens it on the record.
    void Open(int32_t nTarget, cEdBlock* lpRecord, int32_t nIndex = 0)
    {
        OpenWindow(nTarget, lpRecord, nIndex);
        // An ASSERT in a helper only returns from the helper, so a failed open still lets the
        // calling test go on and fail on its later checks.
        ASSERT_NE(nullptr, Page());
        ASSERT_NE(nullptr, Page()->m_hWnd);
        // Calls made while opening are dropped, so each test's call list holds only what its own
        // presses and edits caused.
        m_lpHost->m_Calls.clear();
    }
    // This returns null once OK or Cancel has destroyed the window, which is what the Cancel tests
    // check through m_lpWindow.
    BlockDataPage* Page() const { return m_lpWindow ? m_lpWindow->Page() : nullptr; }
    // Unlike Page, this dereferences without a check, so it may only be called while the window is
    // open.
    HWND PageWnd() const { return Page()->m_hWnd; }
    void Type(int nId, const char* szText)
    {
        SetDlgItemTextA(PageWnd(), nId, szText);
        // Pumping after each edit lets the page react to the new text before the test reads any
        // control back.
        Pump();
    }
    void Pick(int nId, int nItem)
    {
        PickItem(PageWnd(), nId, nItem);
        Pump();
    }
    // Press1 clicks a button on the page, such as the step arrows; Press takes the sheet's own
    // buttons (PSBTN_OK, PSBTN_CANCEL).
    void Press1(int nId)
    {
        Click(PageWnd(), nId);
        Pump();
    }
    std::string Item(int nId) { return ItemText(PageWnd(), nId); }
    bool Shown(int nId) { return IsWindowVisible(GetDlgItem(PageWnd(), nId)) != FALSE; }
    void SpinRange(int nSpinId, int& nLow, int& nHigh)
    {
        // UDM_GETRANGE32 writes the low bound through wParam and the high bound through lParam, so
        // both ints must be live for the call.
        SendDlgItemMessageA(PageWnd(), nSpinId, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLow),
                            reinterpret_cast<LPARAM>(&nHigh));
    }
};

TEST_F(BlockDataWindowTest, APaletteOfTwoEntriesStaysOnEntryOne)
{
    // Only entries 0 and 1 exist, and stepping never lands on entry 0, so Back and Forward both
    // stay on No.1.
    ProjectCommonPalette.m_cgBlock = NamedBlocks(2, "c");
    Open(EDIT_TARGET_COMMON_PALETTE, &ProjectCommonPalette.m_cgBlock[1], 1);
    EXPECT_EQ(Text(m_lpWindow->m_hSheetWnd), "ブロックデータ");
    EXPECT_EQ(Item(IDC_PDATA_NUMBER), "No.1");
    Press1(IDC_PDATA_BACK);
    EXPECT_EQ(Item(IDC_PDATA_NUMBER), "No.1");
    Press1(IDC_PDATA_FORWARD);
    EXPECT_EQ(Item(IDC_PDATA_NUMBER), "No.1");
    EXPECT_EQ(Item(IDC_BLOCK_NAME), "c1");
    // The host still records entry 1 as the edited index after both presses.
    EXPECT_EQ(m_lpHost->m_State.m_nEditedPaletteIndex, 1);
}

TEST_F(BlockDataWindowTest, StepEditAndCancelLeavesBothPalettes)
{
    // Copies are taken before opening, so the comparison after Cancel is against the palettes as
    // they were before any edit.
    const CheckedVector<cEdBlock> common = ProjectCommonPalette.m_cgBlock;
    const CheckedVector<cEdBlock> stage = OpenStage.m_cgBlockPalette;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgBlockPalette[5], 5);
    Press1(IDC_PDATA_FORWARD);  // wraps to 1
    EXPECT_EQ(Item(IDC_PDATA_NUMBER), "No.1");
    Type(IDC_BLOCK_NAME, "新しい名前");
    Press(PSBTN_CANCEL);
    EXPECT_EQ(nullptr, m_lpWindow);
    // The typed name went into the window's working palette, and Cancel leaves both project
    // palettes as they were.
    EXPECT_TRUE(SameBlocks(ProjectCommonPalette.m_cgBlock, common));
    EXPECT_TRUE(SameBlocks(OpenStage.m_cgBlockPalette, stage));
    // The close notice is the only call the host records after Cancel.
    EXPECT_EQ(m_lpHost->m_Calls, (std::vector<std::string>{"OnBlockDataClosed"}));
    EXPECT_EQ(nullptr, m_lpHost->m_State.m_lpBlockDataWindow);
    // The stepped-to record lay in the window's working palette.
    EXPECT_EQ(nullptr, m_lpHost->m_State.m_lpEditedBlock);
}

TEST_F(BlockDataWindowTest, StagePaletteOkReplacesThePaletteAndInheritsPlacedBlocks)
{
    // Kind 2 with index 3 makes this placed block take its name (group 0 is ticked) from stage
    // palette entry 3, the entry that gets renamed below.
    cEdBlock& placed = OpenStage.m_cgBlock[0];
    placed.m_nGraphicNo = 1;
    placed.m_cInheritKind = 2;
    placed.m_nInheritIndex = 3;
    placed.m_bbInherit.Resize(BLOCK_INHERIT_GROUP_COUNT);
    placed.m_bbInherit[0] = 1;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgBlockPalette[1], 1);
    // Two steps forward from No.1 reach No.3, whose name "s3" comes from the working palette.
    Press1(IDC_PDATA_FORWARD);
    Press1(IDC_PDATA_FORWARD);
    EXPECT_EQ(Item(IDC_PDATA_NUMBER), "No.3");
    EXPECT_EQ(Item(IDC_BLOCK_NAME), "s3");
    Type(IDC_BLOCK_NAME, "溶岩");
    dbtest::LoadSampleArt();
    Page()->OnPaint();
    Shot(PageWnd(), "block_data_page.png");
    // OK writes back the working palette: entry 3 takes the new name, entry 1 is untouched, the
    // placed heir is refreshed and the common palette stays as it was.
    Press(PSBTN_OK);
    EXPECT_EQ(OpenStage.m_cgBlockPalette[3].m_strName, "溶岩");
    EXPECT_EQ(OpenStage.m_cgBlockPalette[1].m_strName, "s1");
    EXPECT_EQ(OpenStage.m_cgBlock[0].m_strName, "溶岩");
    ASSERT_FALSE(m_lpHost->m_Calls.empty());
    EXPECT_EQ(m_lpHost->m_Calls[0], "StageModified");
    EXPECT_EQ(ProjectCommonPalette.m_cgBlock[3].m_strName, "c3");
}

TEST_F(BlockDataWindowTest, PlacedBlockOkPushesOneBlockUndoLevelFirst)
{
    cEdBlock& placed = OpenStage.m_cgBlock[2];
    placed.m_nGraphicNo = 7;
    Open(EDIT_TARGET_PLACED, &placed);
    // A placed block has no palette position, so the step arrows and the number are hidden.
    EXPECT_FALSE(Shown(IDC_PDATA_BACK));
    EXPECT_FALSE(Shown(IDC_PDATA_NUMBER));
    EXPECT_EQ(SendDlgItemMessageA(PageWnd(), IDC_PDATA_INHERIT_KIND, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessageA(PageWnd(), IDC_BLOCK_ITEM_KIND, CB_GETCOUNT, 0, 0), 3);
    // The graphic is typed over the 7 set above, and OK has to store 12 back into the placed
    // record.
    Type(IDC_BLOCK_GRAPHIC, "12");
    Press(PSBTN_OK);
    EXPECT_EQ(placed.m_nGraphicNo, 12);
    ASSERT_GE(m_lpHost->m_Calls.size(), 2u);
    // The undo level is pushed before the stage is reported as modified.
    EXPECT_EQ(m_lpHost->m_Calls[0], "PushUndo 1");
    EXPECT_EQ(m_lpHost->m_Calls[1], "StageModified");
}

TEST_F(BlockDataWindowTest, CommonPaletteOkSetsTheCommonFlagAndRefreshesTheStage)
{
    // A stage palette entry and a placed block that take their name from entry 2.
    for (cEdBlock* lpHeir : {&OpenStage.m_cgBlockPalette[4], &OpenStage.m_cgBlock[3]}) {
        lpHeir->m_nGraphicNo = 1;
        lpHeir->m_cInheritKind = 1;
        lpHeir->m_nInheritIndex = 2;
        lpHeir->m_bbInherit.Resize(BLOCK_INHERIT_GROUP_COUNT);
        lpHeir->m_bbInherit[0] = 1;
    }
    // Both heirs point at common entry 2 with kind 1 and the name group ticked, so renaming that
    // entry has to reach them on OK.
    Open(EDIT_TARGET_COMMON_PALETTE, &ProjectCommonPalette.m_cgBlock[2], 2);
    // A common palette entry cannot inherit, so the source kind and index start disabled.
    EXPECT_FALSE(Enabled(PageWnd(), IDC_PDATA_INHERIT_KIND));
    EXPECT_FALSE(Enabled(PageWnd(), IDC_PDATA_INHERIT_INDEX));
    EXPECT_EQ(SendDlgItemMessageA(PageWnd(), IDC_BLOCK_ITEM_KIND, CB_GETCOUNT, 0, 0), 2);
    Type(IDC_BLOCK_NAME, "氷");
    Press(PSBTN_OK);
    EXPECT_EQ(ProjectCommonPalette.m_cgBlock[2].m_strName, "氷");
    ASSERT_FALSE(m_lpHost->m_Calls.empty());
    // The common palette is reported first, and the stage's heirs are then refreshed with the new
    // name.
    EXPECT_EQ(m_lpHost->m_Calls[0], "CommonPaletteModified");
    EXPECT_EQ(OpenStage.m_cgBlockPalette[4].m_strName, "氷");
    EXPECT_EQ(OpenStage.m_cgBlock[3].m_strName, "氷");
}

TEST_F(BlockDataWindowTest, DefaultRecordHasNoStepsNoSourceAndNoFlag)
{
    ProjectOptions.m_DefBlock.m_strName = "既定";
    // The project's default block has no palette, so no steps and no source can be shown.
    Open(EDIT_TARGET_DEFAULT, &ProjectOptions.m_DefBlock);
    EXPECT_FALSE(Shown(IDC_PDATA_BACK));
    EXPECT_FALSE(Shown(IDC_PDATA_FORWARD));
    EXPECT_FALSE(Shown(IDC_PDATA_NUMBER));
    EXPECT_FALSE(Enabled(PageWnd(), IDC_PDATA_INHERIT_KIND));
    EXPECT_FALSE(Enabled(PageWnd(), IDC_PDATA_INHERIT_INDEX));
    Type(IDC_BLOCK_NAME, "既定2");
    Press(PSBTN_OK);
    EXPECT_EQ(ProjectOptions.m_DefBlock.m_strName, "既定2");
    // Editing the default must not report the stage or the common palette as modified.
    for (const std::string& strCall : m_lpHost->m_Calls) {
        EXPECT_NE(strCall, "StageModified");
        EXPECT_NE(strCall, "CommonPaletteModified");
    }
}

TEST_F(BlockDataWindowTest, TickedActionGroupTakesTheSourceAndIdlesTheHandler)
{
    // Common entry 2 holds action 3 with X 150, the values the placed block has to take once the
    // action group is ticked.
    ProjectCommonPalette.m_cgBlock[2].m_cAction = 3;
    ProjectCommonPalette.m_cgBlock[2].m_nActionX = 150;
    cEdBlock& placed = OpenStage.m_cgBlock[1];
    placed.m_nGraphicNo = 1;
    placed.m_cInheritKind = 1;
    placed.m_nInheritIndex = 2;
    placed.m_bbInherit.Resize(BLOCK_INHERIT_GROUP_COUNT);
    // Every tick starts cleared, so the action controls are enabled until a box is ticked.
    Open(EDIT_TARGET_PLACED, &placed);
    EXPECT_TRUE(Enabled(PageWnd(), IDC_PDATA_INHERIT_INDEX));
    EXPECT_EQ(Item(IDC_PDATA_INHERIT_INDEX), "002 c2");
    EXPECT_TRUE(Enabled(PageWnd(), IDC_BLOCK_ACTION));
    // Box 8 is the action's group here: ticking it shows the source's action 3 and X 150 and locks
    // both controls.
    ToggleCheck(PageWnd(), IDC_PDATA_INHERIT_BOX_0 + 8);
    Pump();
    EXPECT_FALSE(Enabled(PageWnd(), IDC_BLOCK_ACTION));
    EXPECT_FALSE(Enabled(PageWnd(), IDC_BLOCK_ACTION_X));
    EXPECT_EQ(Selection(PageWnd(), IDC_BLOCK_ACTION), 3);
    EXPECT_EQ(Item(IDC_BLOCK_ACTION_X), "150");
    // Calling the handler directly while the group is locked leaves the last shown action
    // unchanged and X disabled.
    const int32_t nLastShown = Page()->LastActionShown();
    Page()->OnAction();
    EXPECT_EQ(Page()->LastActionShown(), nLastShown);
    EXPECT_FALSE(Enabled(PageWnd(), IDC_BLOCK_ACTION_X));
}

// Stepping shows each entry's groups as its own "継承→" boxes say: "→" to an entry whose
// "表示" group is inherited locks that group's controls, "←" to a free entry (without a
// source, or with one but nothing ticked) frees them again.
TEST_F(BlockDataWindowTest, SteppingSetsEachGroupsEnablesFromTheNewEntrysTicks)
{
    // Index 2 is the "表示" group; its controls are the sheet combo, the graphic edit and its list
    // button.
    const int DISPLAY_GROUP = 2;
    const int displayControls[] = {IDC_BLOCK_SHEET, IDC_BLOCK_GRAPHIC, IDC_BLOCK_GRAPHIC_LIST};
    // Pass 0 gives the free entry no source at all; pass 1 gives it source 1 with nothing ticked,
    // and both must leave the display controls enabled.
    for (int8_t cFirstSource : {0, 1}) {
        SCOPED_TRACE(cFirstSource);
        // The palette is rebuilt on each pass, so the second pass starts from fresh entries.
        OpenStage.m_cgBlockPalette = NamedBlocks(6, "s");
        cEdBlock& freeEntry = OpenStage.m_cgBlockPalette[1];
        freeEntry.m_cInheritKind = cFirstSource;
        freeEntry.m_nInheritIndex = 1;
        freeEntry.m_bbInherit.Resize(BLOCK_INHERIT_GROUP_COUNT);
        cEdBlock& inherited = OpenStage.m_cgBlockPalette[2];
        inherited.m_cInheritKind = 1;
        inherited.m_nInheritIndex = 3;
        inherited.m_bbInherit.Resize(BLOCK_INHERIT_GROUP_COUNT);
        // Entry 2 takes its display group from common entry 3, so after the step its graphic edit
        // shows 3, the source's graphic.
        inherited.m_bbInherit[DISPLAY_GROUP] = 1;
        Open(EDIT_TARGET_STAGE_PALETTE, &freeEntry, 1);
        for (int nId : displayControls) EXPECT_TRUE(Enabled(PageWnd(), nId)) << nId;
        Press1(IDC_PDATA_FORWARD);
        EXPECT_EQ(Item(IDC_PDATA_NUMBER), "No.2");
        EXPECT_EQ(IsDlgButtonChecked(PageWnd(), IDC_PDATA_INHERIT_BOX_0 + DISPLAY_GROUP), BST_CHECKED);
        for (int nId : displayControls) EXPECT_FALSE(Enabled(PageWnd(), nId)) << nId;
        EXPECT_FALSE(Enabled(PageWnd(), IDC_BLOCK_FRAME));
        // The source's graphic shows, and the handlers left the locked group alone.
        EXPECT_EQ(Item(IDC_BLOCK_GRAPHIC), "3");
        // The name group is not ticked on entry 2, so the name edit stays enabled while the
        // display group is locked.
        EXPECT_TRUE(Enabled(PageWnd(), IDC_BLOCK_NAME));
        Press1(IDC_PDATA_BACK);
        EXPECT_EQ(Item(IDC_PDATA_NUMBER), "No.1");
        for (int nId : displayControls) EXPECT_TRUE(Enabled(PageWnd(), nId)) << nId;
        // Cancel closes the window, so the next pass can open a new one.
        Press(PSBTN_CANCEL);
    }
}

TEST_F(BlockDataWindowTest, ActionChangePutsTheDefaultAndSteppingKeepsStoredX)
{
    // Entries 1 and 2 store different actions and X values, so a step that reset X would show up
    // in the checks.
    OpenStage.m_cgBlockPalette[1].m_cAction = 1;
    OpenStage.m_cgBlockPalette[1].m_nActionX = 12;
    OpenStage.m_cgBlockPalette[2].m_cAction = 4;
    OpenStage.m_cgBlockPalette[2].m_nActionX = 55;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgBlockPalette[1], 1);
    EXPECT_EQ(Item(IDC_BLOCK_ACTION_X), "12");
    // Picking a new action puts its default X of 30 in place of the stored 12, and the spin range
    // becomes 1 to 200.
    Pick(IDC_BLOCK_ACTION, 4);  // 左移動
    EXPECT_EQ(Item(IDC_BLOCK_ACTION_X), "30");
    int nLow = 0, nHigh = 0;
    SpinRange(IDC_BLOCK_ACTION_X_SPIN, nLow, nHigh);
    EXPECT_EQ(nLow, 1);
    EXPECT_EQ(nHigh, 200);
    // Stepping shows entry 2's stored 55, not a default, and stepping back shows the 30 kept in
    // the working palette.
    Press1(IDC_PDATA_FORWARD);
    EXPECT_EQ(Item(IDC_BLOCK_ACTION_X), "55");
    Press1(IDC_PDATA_BACK);
    EXPECT_EQ(Item(IDC_BLOCK_ACTION_X), "30");
    // Action 0 leaves X with nothing to set, so its edit is disabled.
    Pick(IDC_BLOCK_ACTION, 0);
    EXPECT_FALSE(Enabled(PageWnd(), IDC_BLOCK_ACTION_X));
}

TEST_F(BlockDataWindowTest, AnActionOutsideTheTableKeepsItsXDisabled)
{
    cEdBlock& placed = OpenStage.m_cgBlock[0];
    placed.m_nGraphicNo = 3;
    // Action 9 lies outside the action combo's list; X stays disabled yet shows the stored 77, and
    // OK writes both values back unchanged.
    placed.m_cAction = 9;
    placed.m_nActionX = 77;
    Open(EDIT_TARGET_PLACED, &placed);
    EXPECT_FALSE(Enabled(PageWnd(), IDC_BLOCK_ACTION_X));
    EXPECT_EQ(Item(IDC_BLOCK_ACTION_X), "77");
    Press(PSBTN_OK);
    EXPECT_EQ(placed.m_cAction, 9);
    EXPECT_EQ(placed.m_nActionX, 77);
}

TEST_F(BlockDataWindowTest, CharaBitmapSheetWithOneRecordGivesAnEmptyRange)
{
    // The character bitmap database is cut to a single record for this test.
    ProjectDatabases.m_cgCharaExcBmp.resize(1);
    cEdBlock& placed = OpenStage.m_cgBlock[0];
    placed.m_nGraphicNo = 5;
    Open(EDIT_TARGET_PLACED, &placed);
    EXPECT_FALSE(Enabled(PageWnd(), IDC_BLOCK_FRAME));
    // Picking sheet 4 enables the frame and disables the graphic list.
    Pick(IDC_BLOCK_SHEET, 4);  // 専用bmp
    EXPECT_TRUE(Enabled(PageWnd(), IDC_BLOCK_FRAME));
    EXPECT_FALSE(Enabled(PageWnd(), IDC_BLOCK_GRAPHIC_LIST));
    int nLow = 0, nHigh = 0;
    SpinRange(IDC_BLOCK_GRAPHIC_SPIN, nLow, nHigh);
    EXPECT_EQ(nLow, 1);
    // With one record the graphic spin gets low 1 and high 0, a range with no values in it, and
    // the old graphic 5 is no longer shown.
    EXPECT_EQ(nHigh, 0);
    SpinRange(IDC_BLOCK_FRAME_SPIN, nLow, nHigh);
    EXPECT_EQ(nHigh, 239);
    EXPECT_NE(Item(IDC_BLOCK_GRAPHIC), "5");
    // Going back to sheet 1 brings the frame's high bound to 39 and enables the list again.
    Pick(IDC_BLOCK_SHEET, 1);
    SpinRange(IDC_BLOCK_FRAME_SPIN, nLow, nHigh);
    EXPECT_EQ(nHigh, 39);
    EXPECT_TRUE(Enabled(PageWnd(), IDC_BLOCK_GRAPHIC_LIST));
}

TEST_F(BlockDataWindowTest, OpeningAgainReplacesTheFirstWindow)
{
    Open(EDIT_TARGET_COMMON_PALETTE, &ProjectCommonPalette.m_cgBlock[1], 1);
    BlockDataWindow* lpFirst = m_lpWindow;
    EXPECT_EQ(m_lpHost->m_State.m_lpBlockDataWindow, lpFirst);
    // Deleting the window directly clears the host's pointer and sends the close notice, just as
    // Cancel does.
    delete m_lpWindow;
    m_lpWindow = nullptr;
    EXPECT_EQ(nullptr, m_lpHost->m_State.m_lpBlockDataWindow);
    EXPECT_EQ(m_lpHost->m_Calls, (std::vector<std::string>{"OnBlockDataClosed"}));
    // The second window registers with the host and shows entry 2.
    Open(EDIT_TARGET_COMMON_PALETTE, &ProjectCommonPalette.m_cgBlock[2], 2);
    EXPECT_EQ(m_lpHost->m_State.m_lpBlockDataWindow, m_lpWindow);
    EXPECT_EQ(Item(IDC_BLOCK_NAME), "c2");
}

}  // namespace

namespace {

// Both anonymous namespaces in this file are the same namespace, so this test can use the fixture
// declared above.
TEST_F(BlockDataWindowTest, InsertOpensTheConditionChooser)
{
    Open(EDIT_TARGET_COMMON_PALETTE, &ProjectCommonPalette.m_cgBlock[2], 2);
    bool bOpened = false;
    // The step runs once the condition dialog is up and cancels it, so Press1 returns without
    // leaving the dialog open.
    StepWhenUp<ConditionDialog> step([&](HWND hDlg) {
        bOpened = true;
        Click(hDlg, IDC_DATA_CANCEL);
    });
    Press1(IDC_CONDITION_INSERT);
    EXPECT_TRUE(bOpened);
}

// "一覧" (graphic and mark) on the block page, which shares its choosers with item
// page 1: the cell clicked is the number, the working copy holds it, and both previews
// show it at once, as a repaint from the working copy does.
TEST_F(BlockDataWindowTest, APickFromTheListShowsInBothPreviewsAtOnce)
{
    dbtest::LoadSampleArt();
    struct Case {
        int nButton;
        int nEdit;
        // The point is in the graphic dialog's client coordinates, and it picks the cell whose
        // number is in szNumber.
        LPARAM point;  // in the graphic dialog
        const char* szNumber;
        // A pointer to member lets one loop check the graphic number in one case and the mark
        // number in the other.
        int16_t cEdBlock::*pnField;
    };
    const Case cases[] = {
        {IDC_BLOCK_GRAPHIC_LIST, IDC_BLOCK_GRAPHIC, MAKELPARAM(8, 112), "3", &cEdBlock::m_nGraphicNo},
        {IDC_BLOCK_MARK_LIST, IDC_BLOCK_MARK, MAKELPARAM(8, 40), "1", &cEdBlock::m_nEmblemNo}};
    cEdBlock& entry = OpenStage.m_cgBlockPalette[1];
    // Graphic kind 1 and the mark shown make both previews draw, so a change is visible in each.
    entry.m_cGraphicKind = 1;
    entry.m_nGraphicNo = 2;
    entry.m_cEmblemShow = 1;
    entry.m_nEmblemNo = 5;
    Open(EDIT_TARGET_STAGE_PALETTE, &entry, 1);
    const HWND previews[] = {GetDlgItem(PageWnd(), IDC_BLOCK_PREVIEW), GetDlgItem(PageWnd(), IDC_BLOCK_PREVIEW_2)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szNumber);
        std::vector<uint32_t> before[2];
        // The pictures before the pick are kept, so the test can prove that each preview changed.
        for (int i = 0; i < 2; ++i) before[i] = PictureShown(previews[i]);
        StepWhenUp<GraphicDialog> pick([&](HWND hDlg) {
            SendMessageA(hDlg, WM_MOUSEMOVE, 0, c.point);
            // The mouse move and the button press go to the same point, and the press is what
            // chooses the cell.
            SendMessageA(hDlg, WM_LBUTTONDOWN, MK_LBUTTON, c.point);
        });
        Press1(c.nButton);
        EXPECT_EQ(Item(c.nEdit), c.szNumber);
        EXPECT_EQ(std::to_string(Page()->Work().*c.pnField), c.szNumber);
        std::vector<uint32_t> atOnce[2];
        for (int i = 0; i < 2; ++i) atOnce[i] = PictureShown(previews[i]);
        Page()->OnPaint();
        for (int i = 0; i < 2; ++i) {
            const std::vector<uint32_t> redrawn = PictureShown(previews[i]);
            EXPECT_NE(redrawn, before[i]) << i;
            // The pictures taken right after the pick have to match those of a full repaint from
            // the working copy, so the pick updates both previews without waiting for a repaint.
            EXPECT_EQ(atOnce[i], redrawn) << i;
        }
    }
    Press(PSBTN_OK);
    // OK writes both picks from the working copy into the stage palette entry.
    EXPECT_EQ(entry.m_nGraphicNo, 3);
    EXPECT_EQ(entry.m_nEmblemNo, 1);
}

}  // namespace
