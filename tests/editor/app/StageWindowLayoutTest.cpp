// The stage window's frame around its view: the tool bar and status bar heights of
// the last run lay the view out between the bars; the test-play menu names its keys;
// the view toggles of the tool windows keep their choice over the palette kinds.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "datamodel/EditConfig.h"
#include "datamodel/PathTable.h"
#include "datamodel/StageData.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/ToolWindows.h"
#include "library/window/WindowBase.h"
#include "tests/editor/app/EditorAppSupport.h"
#include "tests/text/ScreenShot.h"

namespace {

class StageWindowLayoutTest : public kstest::EditorFrameTest {
protected:
    void TearDown() override
    {
        SetBarHeights(0, 0);
        kstest::EditorFrameTest::TearDown();
    }
    static StageEditWindow* Window() { return EditorFrameWindow.m_lpStageWindow; }
    // A control's rectangle in the stage window's client area.
    static RECT InClient(HWND hControl)
    {
        RECT rc = {};
        GetWindowRect(hControl, &rc);
        MapWindowPoints(nullptr, Window()->m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
};

TEST_F(StageWindowLayoutTest, RememberedBarHeightsFrameTheView)
{
    // Out of range: the toolkit's own heights stay.
    SetBarHeights(-5, MAX_BAR_HEIGHT + 1);
    EXPECT_EQ(TOOL_ROW_HEIGHT, ToolRowHeight());
    EXPECT_EQ(STATUS_BAR_HEIGHT, StatusBarHeight());
    // The start-up gives the layout what EditConfig remembers.
    EditorConfig.m_nToolBarHeight = 40;
    EditorConfig.m_nStatusBarHeight = 30;
    SetBarHeights(EditorConfig.m_nToolBarHeight, EditorConfig.m_nStatusBarHeight);
    OpenStage.SetSize(30, 20, 0, 0);
    for (int32_t x = 0; x < 30; ++x) OpenStage.m_cgBlock[OpenStage.CellIndex(x, 0)].m_nGraphicNo = 1;
    StageDoc.m_bStageOpen = 1;
    OpenStageWindow();
    StageEditWindow* w = Window();
    ASSERT_TRUE(w->HasWindow());
    RECT rcClient = {};
    ::GetClientRect(w->m_hWnd, &rcClient);
    const RECT rcView = InClient(w->m_View.m_Ctrl.m_hWnd);
    EXPECT_GE(rcView.top, 40);
    EXPECT_LE(rcView.bottom, rcClient.bottom - 30);
    // Neither bar covers the view.
    EXPECT_LE(InClient(w->m_hToolBar).bottom, rcView.top);
    EXPECT_GE(InClient(w->m_hStatusBar).top, rcView.bottom);
    // The view's own picture starts at its top row: the row above it is the window's.
    // A busy display may show the picture a little late: a few captures are allowed.
    const int32_t x = (rcView.left + rcView.right) / 2;
    auto viewShown = [&](const texttest::ScreenImage& shot) {
        return shot.nHeight > rcView.bottom && shot.At(x, rcView.top) != shot.At(x, rcView.top - 1);
    };
    texttest::ScreenImage image;
    {
        texttest::ScreenTurn turn(w->m_hWnd);
        for (int32_t nTry = 0; nTry < 20 && !viewShown(image); ++nTry) {
            if (nTry) Sleep(100);
            RedrawWindow(w->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            w->OnPaint();
            texttest::PumpMessages();
            image = texttest::CaptureClientArea(w->m_hWnd);
        }
    }
    EXPECT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\editor_bar_heights.png", image));
    ASSERT_GT(image.nHeight, rcView.bottom);
    EXPECT_TRUE(viewShown(image));
}

TEST_F(StageWindowLayoutTest, TestPlayMenuNamesItsKeys)
{
    HMENU hMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_STAGE_MENU));
    ASSERT_NE(nullptr, hMenu);
    char sz[128] = {};
    GetMenuStringA(hMenu, CMD_TEST_PLAY, sz, sizeof sz, MF_BYCOMMAND);
    EXPECT_STREQ("テストプレイ(&T)\tF5 or Ctrl+T", sz);
    GetMenuStringA(hMenu, CMD_GAME_TEST_PLAY, sz, sizeof sz, MF_BYCOMMAND);
    EXPECT_STREQ("ゲーム全体のテストプレイ(&G)\tF7 or Ctrl+G", sz);
    DestroyMenu(hMenu);
}

struct ToggleCase {
    const char* szName;
    WORD wCommand;
    int32_t nFirstEntry;  // the remembered entries toggled: this one, and two and four on
    bool bGroupBar;
    int32_t nPaletteWindow;  // of the character kind, shown or hidden
};

class ViewToggles : public StageWindowLayoutTest, public ::testing::WithParamInterface<ToggleCase> {
protected:
    bool Shown(int32_t nKind) const
    {
        const ToggleCase& c = GetParam();
        if (c.bGroupBar) {
            GroupInfoBar* bar = Window()->m_lpGroupInfoBar;
            return bar && IsWindowVisible(bar->m_hWnd);
        }
        PaletteWindow* p = Window()->m_lpPalettes[c.nPaletteWindow - PALETTE_KIND_CHARA + nKind];
        return p && IsWindowVisible(p->m_hWnd);
    }
};

TEST_P(ViewToggles, TheChoiceHoldsForEveryKind)
{
    const ToggleCase& c = GetParam();
    CreateDirectoryA("e_data", nullptr);
    StageDoc.m_bStageOpen = 1;
    StageDoc.m_nPaletteKind = PALETTE_KIND_CHARA;
    OpenStageWindow();
    ASSERT_TRUE(Shown(PALETTE_KIND_CHARA));
    HMENU hMenu = GetMenu(Window()->m_hWnd);
    SendMessageA(Window()->m_hWnd, WM_COMMAND, MAKEWPARAM(c.wCommand, 0), 0);
    EXPECT_FALSE(Shown(PALETTE_KIND_CHARA));
    EXPECT_EQ(0u, GetMenuState(hMenu, c.wCommand, MF_BYCOMMAND) & MF_CHECKED);
    const int32_t nEntries = c.bGroupBar ? 1 : 3;
    for (int32_t i = 0; i < nEntries; ++i) EXPECT_EQ(0, EditorConfig.m_cgWindows[c.nFirstEntry + 2 * i].m_bShown);
    // Saved at once.
    EditConfig saved;
    ASSERT_TRUE(saved.Load(PathTable[PATH_EDIT_CONFIG]));
    EXPECT_EQ(0, saved.m_cgWindows[c.nFirstEntry].m_bShown);
    // The other kinds follow: hidden there too, and hidden again back on characters.
    if (!c.bGroupBar) {
        for (int32_t nKind : {PALETTE_KIND_BLOCK, PALETTE_KIND_ITEM}) {
            StageDoc.SelectPaletteKind(nKind);
            EXPECT_FALSE(Shown(nKind)) << nKind;
        }
    } else {
        StageDoc.SelectPaletteKind(PALETTE_KIND_BLOCK);
    }
    StageDoc.SelectPaletteKind(PALETTE_KIND_CHARA);
    EXPECT_FALSE(Shown(PALETTE_KIND_CHARA));
    SendMessageA(Window()->m_hWnd, WM_COMMAND, MAKEWPARAM(c.wCommand, 0), 0);
    EXPECT_TRUE(Shown(PALETTE_KIND_CHARA));
    EXPECT_NE(0u, GetMenuState(hMenu, c.wCommand, MF_BYCOMMAND) & MF_CHECKED);
    if (!c.bGroupBar) {
        StageDoc.SelectPaletteKind(PALETTE_KIND_ITEM);
        EXPECT_TRUE(Shown(PALETTE_KIND_ITEM));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ViewToggles,
    ::testing::Values(
        ToggleCase{"CommonPalettes", CMD_VIEW_COMMON, EDIT_WINDOW_COMMON_BLOCK, false, PALETTE_WINDOW_COMMON_CHARA},
        ToggleCase{"StagePalettes", CMD_VIEW_STAGE, EDIT_WINDOW_STAGE_BLOCK, false, PALETTE_WINDOW_STAGE_CHARA},
        ToggleCase{"GroupBar", CMD_VIEW_GROUPS, EDIT_WINDOW_GROUP_INFO, true, 0}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return info.param.szName; });

}  // namespace
