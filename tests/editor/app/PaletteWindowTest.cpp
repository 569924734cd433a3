// The palette windows and the group bar: the entry operations on the palettes
// (data count, clipboard, insert, delete, paste) without windows, then the windows
// beside a stage window: the pen buttons of both windows of a kind, the popup's
// enables, enlarging while scrolled, the size kept over sessions and the group bar.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/EditConfig.h"
#include "datamodel/PaletteData.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/ToolWindows.h"
#include "tests/editor/app/EditorAppSupport.h"

namespace {

// Entries named "<prefix>0" .. of a palette vector, each with a graphic.
template <class T>
void NamePalette(CheckedVector<T>& palette, int32_t nCount, const char* szPrefix)
{
    // After the resize each entry is reset to a default before naming, so no field from an earlier
    // test stays.
    palette.Resize(nCount);
    for (int32_t i = 0; i < nCount; ++i) {
        palette[i] = T();
        palette[i].m_strName = szPrefix + std::to_string(i);
        palette[i].m_nGraphicNo = static_cast<int16_t>(i == 0 ? 0 : i);
    }
}

template <class T>
std::vector<std::string> Names(const CheckedVector<T>& palette)
{
    // Names in palette order, for comparing a whole palette at once.
    std::vector<std::string> names;
    for (const T& r : palette) names.push_back(r.m_strName);
    return names;
}

// Entry operations without windows: PaletteWindow objects are built with null handles and act on
// the global palettes. The common block palette holds c0..c3, the stage palette s0..s7.
class PaletteEntryTest : public kstest::EditorFrameTest {
protected:
    void SetUp() override
    {
        kstest::EditorFrameTest::SetUp();
        ProjectOptions.SetDefaults();
        ProjectCommonPalette.SetDefaults();
        NamePalette(ProjectCommonPalette.m_cgBlock, 4, "c");
        NamePalette(OpenStage.m_cgBlockPalette, 8, "s");
        // The global palette window table is cleared on both sides of each test, so no pointer
        // from an earlier test remains.
        for (PaletteWindow*& p : PaletteWindowObjects) p = nullptr;
    }
    void TearDown() override
    {
        for (PaletteWindow*& p : PaletteWindowObjects) p = nullptr;
        ProjectCommonPalette.SetDefaults();
        kstest::EditorFrameTest::TearDown();
    }
};

TEST_F(PaletteEntryTest, DataCountAppendsEntriesThatInheritByIndexFromTheCommonPalette)
{
    // "ステージ": new stage entries inherit from the common entry of their index.
    ProjectOptions.m_nStageEntryKind[PALETTE_BLOCK] = SOURCE_COMMON;
    // Three entries including entry 0; the dialog counts only the entries after entry 0, so
    // EntryCount() - 1 is 2.
    OpenStage.m_cgBlockPalette.Resize(3);
    PaletteWindow stage(nullptr, nullptr, PALETTE_WINDOW_STAGE_BLOCK, EDIT_WINDOW_STAGE_BLOCK);
    EXPECT_EQ(2, stage.EntryCount() - 1);  // what the dialog shows
    // Four data entries after entry 0 make 5 in all; new entries 3 and 4 inherit by their own
    // index, and only 3 finds a common entry, since the common palette ends at c3.
    stage.SetDataCount(4);
    ASSERT_EQ(5, OpenStage.m_cgBlockPalette.Count());
    const cEdBlock& withSource = OpenStage.m_cgBlockPalette[3];
    EXPECT_EQ(SOURCE_COMMON, withSource.m_cInheritKind);
    EXPECT_EQ(3, withSource.m_nInheritIndex);
    // The common palette has no entry 4: no source.
    EXPECT_EQ(SOURCE_NONE, OpenStage.m_cgBlockPalette[4].m_cInheritKind);
    // A change to the stage palette marks only the stage as modified.
    EXPECT_EQ(1, StageDoc.m_bStageModified);
    EXPECT_EQ(0, StageDoc.m_bCommonPaletteModified);

    PaletteWindow common(nullptr, nullptr, PALETTE_WINDOW_COMMON_BLOCK, EDIT_WINDOW_COMMON_BLOCK);
    // One data entry after entry 0 leaves 2 in all, and the common palette's own flag is set.
    common.SetDataCount(1);
    EXPECT_EQ(2, ProjectCommonPalette.m_cgBlock.Count());
    EXPECT_EQ(1, StageDoc.m_bCommonPaletteModified);
    common.SetDataCount(1000);  // outside 1..999
    EXPECT_EQ(2, ProjectCommonPalette.m_cgBlock.Count());
}

TEST_F(PaletteEntryTest, CutThenInsertCopiedMovesTheEntry)
{
    PaletteWindow stage(nullptr, nullptr, PALETTE_WINDOW_STAGE_BLOCK, EDIT_WINDOW_STAGE_BLOCK);
    // The clipboard fields are set by hand after CopyToClipboard, fixing the exact state the cut
    // path reads.
    StageDoc.m_Selection = PaletteSelection{PALETTE_SCOPE_STAGE, 5};
    stage.CopyToClipboard(5);
    PaletteClipboard& clip = StageDoc.m_Clipboard;
    clip.bValid = 1;
    clip.bCut = 1;
    clip.nSourceIndex = 5;
    clip.nSourceScope = PALETTE_SCOPE_STAGE;
    // s5 is inserted before s2 and its old slot, shifted to 6, is removed: s0 s1 s5 s2 s3 s4 s6
    // s7, still 8 entries. A cut is used up, so both flags clear.
    stage.InsertCopied(2);
    EXPECT_EQ((std::vector<std::string>{"s0", "s1", "s5", "s2", "s3", "s4", "s6", "s7"}),
              Names(OpenStage.m_cgBlockPalette));
    EXPECT_EQ(0, clip.bValid);
    EXPECT_EQ(0, clip.bCut);

    // A copy stays on the clipboard and may be inserted again (here at the end).
    stage.CopyToClipboard(1);
    clip.bValid = 1;
    clip.nSourceIndex = 1;
    // 999 lies past the end and is taken as an append: 9 entries with the copy of s1 at index 8.
    stage.InsertCopied(999);
    EXPECT_EQ("s1", OpenStage.m_cgBlockPalette[8].m_strName);
    EXPECT_EQ(1, clip.bValid);
}

TEST_F(PaletteEntryTest, DeletingMovesTheSelectionAndTheClipboardSource)
{
    PaletteWindow stage(nullptr, nullptr, PALETTE_WINDOW_STAGE_BLOCK, EDIT_WINDOW_STAGE_BLOCK);
    PaletteClipboard& clip = StageDoc.m_Clipboard;
    // Starting state: selection 4 (s4, also the brush) and clipboard source 6 (s6).
    stage.SelectIndex(4);
    stage.CopyToClipboard(6);
    clip.bValid = 1;
    clip.nSourceIndex = 6;
    clip.nSourceScope = PALETTE_SCOPE_STAGE;

    // Before both: both move up, the brush follows its entry.
    stage.DeleteEntry(1);
    // Deleting s1: selection 4 becomes 3, still s4, and clipboard source 6 becomes 5, still s6.
    EXPECT_EQ(3, StageDoc.m_Selection.nIndex);
    EXPECT_EQ("s4", StageDoc.m_cgBrushBlocks[0].m_strName);
    EXPECT_EQ(5, clip.nSourceIndex);
    EXPECT_EQ(1, clip.bValid);

    // The selected entry: entry 0 becomes the selection and the brush.
    stage.DeleteEntry(3);
    EXPECT_EQ(0, StageDoc.m_Selection.nIndex);
    EXPECT_EQ("s0", StageDoc.m_cgBrushBlocks[0].m_strName);
    // The clipboard source 5 lies after the deleted entry 3, so it moves to 4.
    EXPECT_EQ(4, clip.nSourceIndex);

    // The clipboard's source: the clipboard is no longer valid.
    stage.DeleteEntry(4);
    EXPECT_EQ(0, clip.bValid);
    // Three deletes (s1, s4, s6) leave five entries.
    EXPECT_EQ((std::vector<std::string>{"s0", "s2", "s3", "s5", "s7"}), Names(OpenStage.m_cgBlockPalette));
}

TEST_F(PaletteEntryTest, SelectionLoadsTheBrushWithThePlacementInheritance)
{
    PaletteWindow common(nullptr, nullptr, PALETTE_WINDOW_COMMON_BLOCK, EDIT_WINDOW_COMMON_BLOCK);
    PaletteWindow stage(nullptr, nullptr, PALETTE_WINDOW_STAGE_BLOCK, EDIT_WINDOW_STAGE_BLOCK);
    // A 3 by 2 brush is set first to show that a selection resets it to 1 by 1.
    StageDoc.m_nBrushWidth = 3;
    StageDoc.m_nBrushHeight = 2;
    common.SelectIndex(2);
    EXPECT_EQ(1, StageDoc.m_nBrushWidth);
    EXPECT_EQ(1, StageDoc.m_nBrushHeight);
    EXPECT_EQ("c2", StageDoc.m_cgBrushBlocks[0].m_strName);
    // A common entry loaded into the brush takes its kind from the project's common placement
    // option and points at its common index.
    EXPECT_EQ(ProjectOptions.m_nCommonPlaceKind[PALETTE_BLOCK], StageDoc.m_cgBrushBlocks[0].m_cInheritKind);
    EXPECT_EQ(2, StageDoc.m_cgBrushBlocks[0].m_nInheritIndex);
    stage.SelectIndex(6);
    EXPECT_EQ(PALETTE_SCOPE_STAGE, StageDoc.m_Selection.nScope);
    // A stage entry's brush copy points back to the stage entry by its index.
    EXPECT_EQ(SOURCE_STAGE, StageDoc.m_cgBrushBlocks[0].m_cInheritKind);
    EXPECT_EQ(6, StageDoc.m_cgBrushBlocks[0].m_nInheritIndex);
    // Past the end: nothing changes.
    stage.SelectIndex(8);
    EXPECT_EQ(6, StageDoc.m_Selection.nIndex);
    // A selection past the end of its palette (the palette shrank) becomes entry 0.
    OpenStage.m_cgBlockPalette.Resize(3);
    // LoadBrush checks the selection against the current size: index 6 in a palette of 3 falls
    // back to 0.
    stage.LoadBrush();
    EXPECT_EQ(0, StageDoc.m_Selection.nIndex);
    EXPECT_EQ("s0", StageDoc.m_cgBrushBlocks[0].m_strName);
}

// One paste scenario: the target window, the inheritance kind on the clipboard entry, and the kind
// the pasted entry must end with.
struct PasteCase {
    const char* szName;
    int32_t nWindow;
    int8_t cClipKind;
    int8_t cExpectedKind;
};

class PasteCases : public PaletteEntryTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteCases, PastedEntryKeepsOnlyTheInheritanceItsPaletteAllows)
{
    const PasteCase& c = GetParam();
    // Only block windows are used, so the config slot follows from whether the window is the stage
    // one.
    PaletteWindow w(nullptr, nullptr, c.nWindow,
                    c.nWindow == PALETTE_WINDOW_STAGE_BLOCK ? EDIT_WINDOW_STAGE_BLOCK : EDIT_WINDOW_COMMON_BLOCK);
    // The clipboard entry is a copy of s3 with its name and inheritance overridden, so the paste
    // can be recognised by name.
    cEdBlock source = OpenStage.m_cgBlockPalette[3];
    source.m_strName = "pasted";
    source.m_cInheritKind = c.cClipKind;
    source.m_nInheritIndex = 1;
    StageDoc.m_Clipboard.pBlock = std::make_shared<cEdBlock>(source);
    StageDoc.m_Clipboard.bValid = 1;
    w.PasteOver(50);  // past the end: the last entry
    const CheckedVector<cEdBlock>& palette =
        c.nWindow == PALETTE_WINDOW_STAGE_BLOCK ? OpenStage.m_cgBlockPalette : ProjectCommonPalette.m_cgBlock;
    // The last entry of the palette the window edits: index 7 for the stage, 3 for the common.
    const cEdBlock& last = palette[palette.Count() - 1];
    EXPECT_EQ("pasted", last.m_strName);
    EXPECT_EQ(c.cExpectedKind, last.m_cInheritKind);
}

// Only a stage entry pasted from a common source keeps its kind; every other pairing drops it to
// none.
INSTANTIATE_TEST_SUITE_P(
    Rules, PasteCases,
    ::testing::Values(PasteCase{"StageFromStageDropsIt", PALETTE_WINDOW_STAGE_BLOCK, SOURCE_STAGE, SOURCE_NONE},
                      PasteCase{"StageFromCommonKeepsIt", PALETTE_WINDOW_STAGE_BLOCK, SOURCE_COMMON, SOURCE_COMMON},
                      PasteCase{"CommonFromCommonDropsIt", PALETTE_WINDOW_COMMON_BLOCK, SOURCE_COMMON, SOURCE_NONE},
                      PasteCase{"CommonFromStageDropsIt", PALETTE_WINDOW_COMMON_BLOCK, SOURCE_STAGE, SOURCE_NONE}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return info.param.szName; });

TEST_F(PaletteEntryTest, InsertNewShiftsTheClipboardSourceAndGivesStageEntriesTheirSource)
{
    // New stage entries take a common source by their index.
    ProjectOptions.m_nStageEntryKind[PALETTE_BLOCK] = SOURCE_COMMON;
    PaletteWindow stage(nullptr, nullptr, PALETTE_WINDOW_STAGE_BLOCK, EDIT_WINDOW_STAGE_BLOCK);
    PaletteClipboard& clip = StageDoc.m_Clipboard;
    clip.bValid = 1;
    clip.nSourceScope = PALETTE_SCOPE_STAGE;
    clip.nSourceIndex = 4;
    // Inserting at 2 grows 8 to 9 and pushes s2 to 3; the clipboard source 4 is at or after 2, so
    // it becomes 5, and the new entry inherits from common index 2.
    stage.InsertNew(2);
    EXPECT_EQ(9, OpenStage.m_cgBlockPalette.Count());
    EXPECT_EQ(5, clip.nSourceIndex);
    EXPECT_EQ("s2", OpenStage.m_cgBlockPalette[3].m_strName);
    EXPECT_EQ(SOURCE_COMMON, OpenStage.m_cgBlockPalette[2].m_cInheritKind);
    EXPECT_EQ(2, OpenStage.m_cgBlockPalette[2].m_nInheritIndex);
    // An insert at 5, the source's own index, shifts it to 6; an insert at 7, after it, leaves it
    // at 6.
    stage.InsertNew(5);
    EXPECT_EQ(6, clip.nSourceIndex);
    stage.InsertNew(7);
    EXPECT_EQ(6, clip.nSourceIndex);
    // 999 appends: 11 becomes 12 and the source stays at 6.
    stage.InsertNew(999);
    EXPECT_EQ(12, OpenStage.m_cgBlockPalette.Count());
    EXPECT_EQ(6, clip.nSourceIndex);
}

// ---- with windows ----

class PaletteWindowTest : public kstest::EditorFrameTest {
protected:
    // 80 stage entries make ten rows of eight, enough to scroll; each test opens the stage window
    // itself.
    void SetUp() override
    {
        kstest::EditorFrameTest::SetUp();
        ProjectOptions.SetDefaults();
        ProjectCommonPalette.SetDefaults();
        NamePalette(ProjectCommonPalette.m_cgBlock, 4, "c");
        NamePalette(OpenStage.m_cgBlockPalette, 80, "s");
        StageDoc.m_bStageOpen = 1;
    }
    void TearDown() override
    {
        ProjectCommonPalette.SetDefaults();
        kstest::EditorFrameTest::TearDown();
    }
    StageEditWindow* Stage() { return EditorFrameWindow.m_lpStageWindow; }
    // Palette windows belong to the stage window; valid only after OpenStageWindow.
    PaletteWindow* Palette(int32_t n) { return Stage()->m_lpPalettes[n]; }
    static bool Checked(PaletteWindow* p, WORD wId)
    {
        return SendMessageA(p->m_hToolBar, TB_ISBUTTONCHECKED, wId, 0) != 0;
    }
    static std::string StatusText(PaletteWindow* p)
    {
        char sz[128] = {};
        // Text of the status bar's first part, at most 127 bytes.
        SendMessageA(p->m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(sz));
        return sz;
    }
    static SIZE OuterSize(HWND hWnd)
    {
        RECT rc = {};
        GetWindowRect(hWnd, &rc);
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    }
    // A click in the view at a cell.
    static void ClickCell(PaletteWindow* p, UINT uMsg, int32_t nColumn, int32_t nRow)
    {
        // Cells are 32 dots square from the view's origin; 5 dots in keeps the point off the
        // cell's edge.
        SendMessageA(p->m_hWnd, uMsg, 0, MAKELPARAM(p->m_nViewX + nColumn * 32 + 5, p->m_nViewY + nRow * 32 + 5));
    }
};

TEST_F(PaletteWindowTest, WindowsHaveTheirTitlesButtonsAndStatus)
{
    OpenStageWindow();
    static const char* const s_Titles[PALETTE_WINDOW_COUNT] = {
        "[コモン]ブロックパレット",   "[コモン]キャラパレット",   "[コモン]アイテムパレット",
        "[ステージ]ブロックパレット", "[ステージ]キャラパレット", "[ステージ]アイテムパレット"};
    for (int32_t i = 0; i < PALETTE_WINDOW_COUNT; ++i) {
        ASSERT_NE(nullptr, Palette(i));
        char sz[64] = {};
        GetWindowTextA(Palette(i)->m_hWnd, sz, sizeof sz);
        EXPECT_STREQ(s_Titles[i], sz);
        // Every palette window has eight toolbar buttons.
        EXPECT_EQ(8, SendMessageA(Palette(i)->m_hToolBar, TB_BUTTONCOUNT, 0, 0));
    }
    PaletteWindow* p = Palette(PALETTE_WINDOW_STAGE_BLOCK);
    EXPECT_EQ("0 : c0", StatusText(Palette(PALETTE_WINDOW_COMMON_BLOCK)));
    // Column 3 of row 1 with eight cells a row is index 11.
    ClickCell(p, WM_LBUTTONDOWN, 3, 1);
    EXPECT_EQ(PALETTE_SCOPE_STAGE, StageDoc.m_Selection.nScope);
    EXPECT_EQ(11, StageDoc.m_Selection.nIndex);
    EXPECT_EQ("11 : s11", StatusText(p));
    // The selection is now in the stage palette, so the common window's repaint empties its status
    // text.
    Palette(PALETTE_WINDOW_COMMON_BLOCK)->OnPaint();
    EXPECT_EQ("", StatusText(Palette(PALETTE_WINDOW_COMMON_BLOCK)));
    // The close box leaves the window.
    SendMessageA(p->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(p->m_hWnd));
}

TEST_F(PaletteWindowTest, PenButtonsFollowTheDocumentInBothWindowsOfAKind)
{
    OpenStageWindow();
    PaletteWindow* common = Palette(PALETTE_WINDOW_COMMON_BLOCK);
    PaletteWindow* stage = Palette(PALETTE_WINDOW_STAGE_BLOCK);
    // Buttons 40044 and 40139 start checked.
    EXPECT_TRUE(Checked(common, 40044));
    EXPECT_TRUE(Checked(common, 40139));
    // A button in one window sets the document's pen mode, and the other window of the same kind
    // follows it.
    SendMessageA(common->m_hWnd, WM_COMMAND, MAKEWPARAM(40046, BN_CLICKED), 0);
    EXPECT_EQ(PEN_RECTANGLE, StageDoc.m_nPenMode);
    EXPECT_TRUE(Checked(stage, 40046));
    EXPECT_FALSE(Checked(stage, 40044));
    // Button 40087 sets both the pen mode and the draw tool.
    SendMessageA(stage->m_hWnd, WM_COMMAND, MAKEWPARAM(40087, BN_CLICKED), 0);
    EXPECT_EQ(PEN_PARAMETER, StageDoc.m_nPenMode);
    EXPECT_EQ(PEN_FILL, StageDoc.m_nDrawTool);
    EXPECT_TRUE(Checked(common, 40087));
    // The right-click mode: both windows, and the clipboard is emptied.
    StageDoc.m_Clipboard.bValid = 1;
    SendMessageA(common->m_hWnd, WM_COMMAND, MAKEWPARAM(40140, BN_CLICKED), 0);
    EXPECT_EQ(1, StageDoc.m_nRightClickMode);
    EXPECT_EQ(0, StageDoc.m_Clipboard.bValid);
    EXPECT_TRUE(Checked(stage, 40140));
    EXPECT_FALSE(Checked(stage, 40139));
    // Space in the stage window turns to the characters, whose palettes show the pen.
    SendMessageA(Stage()->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(PALETTE_KIND_CHARA, StageDoc.m_nPaletteKind);
    // The character palettes were never clicked, yet they show the pen state set earlier, read
    // from the document.
    EXPECT_TRUE(Checked(Palette(PALETTE_WINDOW_COMMON_CHARA), 40087));
    EXPECT_TRUE(Checked(Palette(PALETTE_WINDOW_STAGE_CHARA), 40140));
    // A palette window's Space reaches the stage window.
    SendMessageA(Palette(PALETTE_WINDOW_STAGE_CHARA)->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(PALETTE_KIND_ITEM, StageDoc.m_nPaletteKind);
}

TEST_F(PaletteWindowTest, EnlargingWhileScrolledLowersTheTopRow)
{
    OpenStageWindow();
    PaletteWindow* p = Palette(PALETTE_WINDOW_STAGE_BLOCK);
    // 80 entries: 10 rows, a view of at most 320 dots.
    EXPECT_EQ(320, p->m_nCfgMaxHeight);
    // The frame's height is the outer height less the view's, so the sizes below can be given by
    // view height.
    const int32_t nFrame = OuterSize(p->m_hWnd).cy - p->m_nViewHeight;
    RECT rc;
    GetWindowRect(p->m_hWnd, &rc);
    // A 96-dot view shows three rows; top row 7 then shows rows 7 to 9, the last.
    SetWindowPos(p->m_hWnd, nullptr, 0, 0, rc.right - rc.left, 96 + nFrame, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(96, p->m_nViewHeight);
    p->m_nTopRow = 7;
    // At 192 dots the view holds six rows; with ten rows in all the top row can be at most 10 - 6
    // = 4, so it drops from 7.
    SetWindowPos(p->m_hWnd, nullptr, 0, 0, rc.right - rc.left, 192 + nFrame, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(192, p->m_nViewHeight);
    EXPECT_EQ(4, p->m_nTopRow);
    // A click now picks the entry under the mouse in the scrolled grid.
    ClickCell(p, WM_LBUTTONDOWN, 0, 1);
    EXPECT_EQ(40, StageDoc.m_Selection.nIndex);
}

TEST_F(PaletteWindowTest, WindowSizeIsTheSameOverSessions)
{
    OpenStageWindow();
    PaletteWindow* p = Palette(PALETTE_WINDOW_STAGE_BLOCK);
    RECT rc;
    GetWindowRect(p->m_hWnd, &rc);
    // The stage block window is made 64 dots shorter than at the start, so the kept size differs
    // from the default.
    SetWindowPos(p->m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top - 64, SWP_NOMOVE | SWP_NOZORDER);
    std::vector<SIZE> sizes;
    // Each pass records both block windows, deletes the stage window and opens a new one, whose
    // palettes take their size from the stored config.
    for (int32_t nSession = 0; nSession < 3; ++nSession) {
        sizes.push_back(OuterSize(Palette(PALETTE_WINDOW_STAGE_BLOCK)->m_hWnd));
        sizes.push_back(OuterSize(Palette(PALETTE_WINDOW_COMMON_BLOCK)->m_hWnd));
        delete EditorFrameWindow.m_lpStageWindow;
        EditorFrameWindow.m_lpStageWindow = nullptr;
        Pump();
        OpenStageWindow();
    }
    // Every later size is compared with the first session's size of the same window, picked by
    // even or odd index.
    for (size_t i = 2; i < sizes.size(); ++i) {
        EXPECT_EQ(sizes[i % 2].cx, sizes[i].cx) << i;
        EXPECT_EQ(sizes[i % 2].cy, sizes[i].cy) << i;
    }
    // Deleting the window stored its size in its config slot.
    EXPECT_EQ(1, EditorConfig.m_cgWindows[EDIT_WINDOW_STAGE_BLOCK].m_bStored);
}

TEST_F(PaletteWindowTest, EntryCommandsRefitTheWindowAndTheBrush)
{
    OpenStageWindow();
    PaletteWindow* p = Palette(PALETTE_WINDOW_STAGE_BLOCK);
    StageDoc.m_Selection = PaletteSelection{PALETTE_SCOPE_STAGE, 5};
    // Clear on entry 5 removes it: 80 becomes 79 and the selection falls to entry 0.
    SendMessageA(p->m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_PALETTE_CLEAR, 0), 0);
    EXPECT_EQ(79, OpenStage.m_cgBlockPalette.Count());
    EXPECT_EQ(0, StageDoc.m_Selection.nIndex);
    // Copy, then paste over entry 2.
    StageDoc.m_Selection.nIndex = 7;
    // After the clear, index 7 holds s8, so the copy is of s8.
    SendMessageA(p->m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_PALETTE_COPY, 0), 0);
    EXPECT_EQ(1, StageDoc.m_Clipboard.bValid);
    StageDoc.m_Selection.nIndex = 2;
    // Pasting over the selected entry 2 replaces it and reloads the brush from it.
    SendMessageA(p->m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_PALETTE_PASTE, 0), 0);
    EXPECT_EQ("s8", OpenStage.m_cgBlockPalette[2].m_strName);
    EXPECT_EQ("s8", StageDoc.m_cgBrushBlocks[0].m_strName);
    // A cut cannot be pasted over.
    SendMessageA(p->m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_PALETTE_CUT, 0), 0);
    StageDoc.m_Selection.nIndex = 3;
    SendMessageA(p->m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_PALETTE_PASTE, 0), 0);
    EXPECT_EQ("s3", OpenStage.m_cgBlockPalette[3].m_strName);
    // Appending new entries grows the window's limit by a row of cells.
    OpenStage.m_cgBlockPalette.Resize(8);
    p->UpdateScroll();
    EXPECT_EQ(32, p->m_nCfgMaxHeight);
    // The append makes nine entries, which need a second row: 64 dots.
    SendMessageA(p->m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_PALETTE_APPEND, 0), 0);
    EXPECT_EQ(9, OpenStage.m_cgBlockPalette.Count());
    EXPECT_EQ(64, p->m_nCfgMaxHeight);
    // Keys of the stage window's table reach it (undo on the open stage).
    StageDoc.m_bStageModified = 0;
    // A command of the stage window's key table sent to the palette window is handed on, and the
    // undo leaves the stage marked modified.
    SendMessageA(p->m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_UNDO_KEY, 1), 0);
    EXPECT_EQ(1, StageDoc.m_bStageModified);
}

// One popup state: the selected index, the clipboard flags, and the commands expected enabled, in
// the order of all[].
struct PopupCase {
    const char* szName;
    int32_t nIndex;
    int32_t bClip;
    int32_t bCut;
    std::vector<WORD> enabled;
};

TEST_F(PaletteWindowTest, PopupEnablesFollowTheEntryAndTheClipboard)
{
    OpenStageWindow();
    PaletteWindow* p = Palette(PALETTE_WINDOW_STAGE_BLOCK);
    ASSERT_NE(nullptr, p->m_hPopup);
    const WORD EDIT = CMD_PALETTE_EDIT, CUT = CMD_PALETTE_CUT, COPY = CMD_PALETTE_COPY, PASTE = CMD_PALETTE_PASTE,
               PASTE_INSERT = CMD_PALETTE_PASTE_INSERT, PASTE_APPEND = CMD_PALETTE_PASTE_APPEND,
               INSERT = CMD_PALETTE_INSERT, APPEND = CMD_PALETTE_APPEND, CLEAR = CMD_PALETTE_CLEAR;
    const WORD all[] = {EDIT, CUT, COPY, PASTE, PASTE_INSERT, PASTE_APPEND, INSERT, APPEND, CLEAR};
    // Entry 0 allows only appends; a cut allows inserting or appending a paste but not pasting
    // over.
    const PopupCase cases[] = {
        {"an entry, nothing copied", 5, 0, 0, {EDIT, CUT, COPY, INSERT, APPEND, CLEAR}},
        {"an entry, a copy", 5, 1, 0, {EDIT, CUT, COPY, PASTE, PASTE_INSERT, PASTE_APPEND, INSERT, APPEND, CLEAR}},
        {"an entry, a cut", 5, 1, 1, {EDIT, CUT, COPY, PASTE_INSERT, PASTE_APPEND, INSERT, APPEND, CLEAR}},
        {"entry 0, nothing copied", 0, 0, 0, {APPEND}},
        {"entry 0, a copy", 0, 1, 0, {PASTE_APPEND, APPEND}},
        {"entry 0, a cut", 0, 1, 1, {PASTE_APPEND, APPEND}},
    };
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(c.szName);
        StageDoc.m_Selection = PaletteSelection{PALETTE_SCOPE_STAGE, c.nIndex};
        StageDoc.m_Clipboard.bValid = c.bClip;
        StageDoc.m_Clipboard.bCut = c.bCut;
        // The enables are recomputed from the document without opening the popup.
        p->UpdatePopupEnables();
        std::vector<WORD> enabled;
        for (WORD wId : all)
            if (!(GetMenuState(p->m_hPopup, wId, MF_BYCOMMAND) & MF_GRAYED)) enabled.push_back(wId);
        EXPECT_EQ(c.enabled, enabled);
    }
}

class GroupBarTest : public kstest::EditorFrameTest {};

TEST_F(GroupBarTest, CheckedBoxesAreTheGroupsOfThePlacedCharacters)
{
    StageDoc.m_bStageOpen = 1;
    StageDoc.m_nPaletteKind = PALETTE_KIND_CHARA;
    OpenStageWindow();
    // The group bar belongs to the stage window.
    GroupInfoBar* bar = EditorFrameWindow.m_lpStageWindow->m_lpGroupInfoBar;
    ASSERT_NE(nullptr, bar);
    ASSERT_TRUE(bar->HasWindow());
    char sz[32] = {};
    GetWindowTextA(bar->m_hWnd, sz, sizeof sz);
    EXPECT_STREQ("キャラのグループ情報", sz);
    // GroupCheckIds maps group numbers to box control ids; box 41 is labelled with its number.
    GetDlgItemTextA(bar->m_hWnd, GroupCheckIds[41], sz, sizeof sz);
    EXPECT_STREQ("41", sz);
    auto checked = [&]() {
        std::vector<int32_t> groups;
        for (int32_t i = 0; i < GROUP_COUNT; ++i)
            if (IsDlgButtonChecked(bar->m_hWnd, GroupCheckIds[i]) == BST_CHECKED) groups.push_back(i);
        return groups;
    };
    // OnPaint rebuilds the boxes from the stage; a fresh stage has no grouped characters.
    bar->OnPaint();
    EXPECT_EQ(std::vector<int32_t>{}, checked());

    cEdChara chara;
    chara.m_nGraphicNo = 3;
    chara.m_bGroup = 1;
    chara.m_nGroupNo = 12;
    // Two characters in group 12 and one in 59; the fourth has group 5 but its group flag off, so
    // it is not counted.
    OpenStage.m_cgChara[OpenStage.CellIndex(1, 1)] = chara;
    OpenStage.m_cgChara[OpenStage.CellIndex(2, 1)] = chara;
    chara.m_nGroupNo = 59;
    OpenStage.m_cgChara[OpenStage.CellIndex(3, 1)] = chara;
    chara.m_bGroup = 0;
    chara.m_nGroupNo = 5;
    OpenStage.m_cgChara[OpenStage.CellIndex(4, 1)] = chara;
    bar->OnPaint();
    EXPECT_EQ((std::vector<int32_t>{12, 59}), checked());

    // A click on a box changes nothing that the next repaint keeps.
    SendDlgItemMessageA(bar->m_hWnd, GroupCheckIds[5], BM_CLICK, 0, 0);
    EXPECT_EQ((std::vector<int32_t>{5, 12, 59}), checked());
    bar->OnPaint();
    EXPECT_EQ((std::vector<int32_t>{12, 59}), checked());
    // As with the palettes, the close box leaves the bar's window in place.
    SendMessageA(bar->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(bar->m_hWnd));
}

}  // namespace
