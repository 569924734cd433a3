// The frame and the stage window's shell: the rebuild keeps the open file and
// what is unsaved; minimise and restore take the same tool windows away and back;
// closing offers the unsaved stage for saving before asking to end; the idle step
// tells a full-screen test play by the desktop's size; the reopening of the last
// stage.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/EditConfig.h"
#include "datamodel/StageData.h"
#include "editor/shell/EditorApp.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "library/core/AppState.h"
#include "tests/editor/app/EditorAppSupport.h"

using kstest::MessageBoxLog;

namespace {

class EditorFrameTest : public kstest::EditorFrameTest {};

std::string TitleOf(HWND hWnd)
{
    // Titles longer than 511 bytes are cut; GetWindowTextA terminates the buffer.
    char sz[512] = {};
    GetWindowTextA(hWnd, sz, sizeof sz);
    return sz;
}

TEST_F(EditorFrameTest, RebuildKeepsTheFileAndEveryUnsavedFlag)
{
    // Set before OpenStageWindow so the window's title is built with this path.
    StageDoc.m_strStagePath = "data\\stg4\\A.stg4_501";
    StageDoc.m_bStageOpen = 1;
    OpenStageWindow();
    // The characters are made current before the rebuild; the check after it expects the block
    // kind again.
    StageDoc.SelectPaletteKind(PALETTE_KIND_CHARA);
    StageDoc.m_bStageModified = 1;
    StageDoc.m_bCommonPaletteModified = 1;
    StageDoc.m_bWorldMapModified = 1;
    // SendMessageA runs the frame's handler for WM_USER with wParam 1 synchronously, so the checks
    // below see its result at once.
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    EXPECT_EQ("data\\stg4\\A.stg4_501", StageDoc.m_strStagePath);
    EXPECT_EQ(1, StageDoc.m_bStageOpen);
    EXPECT_EQ(1, StageDoc.m_bStageModified);
    EXPECT_EQ(1, StageDoc.m_bCommonPaletteModified);
    EXPECT_EQ(1, StageDoc.m_bWorldMapModified);
    EXPECT_EQ(PALETTE_KIND_BLOCK, StageDoc.m_nPaletteKind);
    // The rebuild must leave a stage window that is also the current one.
    StageEditWindow* w = EditorFrameWindow.m_lpStageWindow;
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(w, CurrentStageWindow);
    ASSERT_TRUE(w->HasWindow());
    // The title is the program's name, two spaces and the stage path.
    EXPECT_EQ("ケストロヴァ4  data\\stg4\\A.stg4_501", TitleOf(w->m_hWnd));
}

TEST_F(EditorFrameTest, MinimiseHidesTheToolWindowsAndRestoreBringsTheSameBack)
{
    // Characters current; the common palettes and the group bar shown, the stage
    // palettes hidden by the remembered flags.
    for (int32_t i : {EDIT_WINDOW_STAGE_BLOCK, EDIT_WINDOW_STAGE_CHARA, EDIT_WINDOW_STAGE_ITEM})
        EditorConfig.m_cgWindows[i].m_bShown = 0;
    StageDoc.m_bStageOpen = 1;
    StageDoc.m_nPaletteKind = PALETTE_KIND_CHARA;
    OpenStageWindow();
    StageEditWindow* w = EditorFrameWindow.m_lpStageWindow;
    ASSERT_NE(nullptr, w);
    // One bit per palette window index, plus bit PALETTE_WINDOW_COUNT for the group bar: here only
    // the current kind's common palette and the group bar.
    const uint32_t nShown = w->VisibleToolWindows();
    EXPECT_EQ((1u << PALETTE_WINDOW_COMMON_CHARA) | (1u << PALETTE_WINDOW_COUNT), nShown);

    // Minimise goes to the stage window but restore to the frame; both paths must agree on which
    // tool windows come back.
    SendMessageA(w->m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    EXPECT_EQ(1, w->m_bMinimised);
    EXPECT_EQ(0u, w->VisibleToolWindows());
    EXPECT_FALSE(IsWindowVisible(w->m_hWnd));

    // Cleared first, so the check after restore shows that the restore set it.
    FocusRestorePending = 0;
    SendMessageA(MainWindowHandle, WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
    EXPECT_EQ(0, w->m_bMinimised);
    EXPECT_EQ(nShown, w->VisibleToolWindows());
    EXPECT_TRUE(IsWindowVisible(w->m_hWnd));
    EXPECT_EQ(1, FocusRestorePending);
}

TEST_F(EditorFrameTest, NoStageOpenShowsNoToolWindowAndThePlainTitle)
{
    OpenStageWindow();
    StageEditWindow* w = EditorFrameWindow.m_lpStageWindow;
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(0u, w->VisibleToolWindows());
    EXPECT_EQ("ケストロヴァ4", TitleOf(w->m_hWnd));
    HMENU hMenu = GetMenu(w->m_hWnd);
    ASSERT_NE(nullptr, hMenu);
    // With no stage open, command 40074 stays enabled and 40077 is grayed in the stage window's
    // menu.
    EXPECT_EQ(0u, GetMenuState(hMenu, 40074, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_NE(0u, GetMenuState(hMenu, 40077, MF_BYCOMMAND) & MF_GRAYED);
}

// One closing scenario: the message box answers queued in order, the captions expected, and
// whether the frame is gone at the end.
struct CloseCase {
    const char* szName;
    std::vector<int> answers;
    std::vector<std::string> captions;  // the questions asked, in order
    bool bEnds;
};

class FrameCloseCases : public kstest::EditorFrameTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(FrameCloseCases, UnsavedStageIsOfferedBeforeTheEnd)
{
    StageDoc.m_bStageOpen = 1;
    OpenStageWindow();
    StageDoc.m_bStageModified = 1;
    MessageBoxLog::Get().Clear();
    // Answers are queued before WM_CLOSE; each box shown takes the next one.
    for (int n : GetParam().answers) MessageBoxLog::Get().Answer(n);
    HWND hFrame = MainWindowHandle;
    SendMessageA(hFrame, WM_CLOSE, 0, 0);
    std::vector<std::string> captions;
    for (const kstest::ShownBox& box : MessageBoxLog::Get().Boxes()) captions.push_back(box.caption);
    EXPECT_EQ(GetParam().captions, captions);
    // The frame is gone only when the end is confirmed; the handle is then cleared so TearDown
    // does not destroy it again.
    EXPECT_EQ(GetParam().bEnds, !IsWindow(hFrame));
    if (!IsWindow(hFrame)) MainWindowHandle = nullptr;
}

// Cancel on the first question stops at once; No moves on to the second question, whose answer
// decides the end.
INSTANTIATE_TEST_SUITE_P(
    Answers, FrameCloseCases,
    ::testing::Values(CloseCase{"CancelKeepsTheEditor", {IDCANCEL}, {"保存確認"}, false},
                      CloseCase{"NoThenNoKeepsTheEditor", {IDNO, IDNO}, {"保存確認", "終了確認"}, false},
                      CloseCase{"NoThenYesEnds", {IDNO, IDYES}, {"保存確認", "終了確認"}, true}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.szName; });

TEST_F(EditorFrameTest, EndOfSessionAsksToSaveToo)
{
    StageDoc.m_bStageOpen = 1;
    OpenStageWindow();
    StageDoc.m_bCommonPaletteModified = 1;
    MessageBoxLog::Get().Clear();
    MessageBoxLog::Get().Answer(IDCANCEL);
    // FALSE refuses the end of the session; a cancelled save question gives it, with only one box
    // shown.
    EXPECT_EQ(FALSE, SendMessageA(MainWindowHandle, WM_QUERYENDSESSION, 0, 0));
    ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("保存確認", MessageBoxLog::Get().Boxes()[0].caption);
}

// Desktop size query returning a fixed 640 by 480, the size the idle step takes as a full-screen
// play.
SIZE FullScreenDesktop()
{
    return SIZE{640, 480};
}

TEST_F(EditorFrameTest, IdleStepStopsWhileTheDesktopIsFullScreen)
{
    OpenStageWindow();
    AppActive = 1;
    // A posted message gives EditorIdle something to process; with the real desktop the
    // application stays active.
    PostMessageA(MainWindowHandle, WM_NULL, 0, 0);
    EXPECT_EQ(1, EditorIdle());
    EXPECT_EQ(1, AppActive);
    // Only EXPECT checks sit between the swap and the restore, so the old query is always put
    // back.
    DesktopSizeQuery pfnOld = SetDesktopSizeQuery(FullScreenDesktop);
    PostMessageA(MainWindowHandle, WM_NULL, 0, 0);
    EXPECT_EQ(1, EditorIdle());
    // At 640 by 480 the idle step clears AppActive while still returning 1.
    EXPECT_EQ(0, AppActive);
    SetDesktopSizeQuery(pfnOld);
}

TEST_F(EditorFrameTest, RememberedStageThatIsGoneLeavesAnEmptyStage)
{
    // The size is changed first, so the 32 by 32 below shows that a missing file resets the stage
    // rather than leaving it.
    OpenStage.SetSize(50, 20, 0, 0);
    EXPECT_EQ(0, ReopenRememberedStage("data\\stg4\\Gone.stg4_501"));
    EXPECT_EQ(0, StageDoc.m_bStageOpen);
    EXPECT_EQ("", StageDoc.m_strStagePath);
    EXPECT_EQ(32, OpenStage.m_nWidth);
    EXPECT_EQ(32, OpenStage.m_nHeight);
}

TEST_F(EditorFrameTest, RememberedStageIsOpenedWithItsPath)
{
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\stg4", nullptr);
    OpenStage.SetSize(40, 15, 0, 0);
    // A real file is written and the stage reset, so the width 40 below can only come from loading
    // it.
    ASSERT_TRUE(OpenStage.Save("data\\stg4\\Kept.stg4_501"));
    OpenStage.SetDefaults();
    EXPECT_EQ(1, ReopenRememberedStage("data\\stg4\\Kept.stg4_501"));
    EXPECT_EQ(1, StageDoc.m_bStageOpen);
    EXPECT_EQ("data\\stg4\\Kept.stg4_501", StageDoc.m_strStagePath);
    EXPECT_EQ(40, OpenStage.m_nWidth);
}

}  // namespace
