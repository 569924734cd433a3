// The database window from the stage window's menu: while it is open the stage
// window and its tool windows are hidden and disabled and the idle step paces the
// animation preview; when it closes, the stage window's closing step shows them and
// enables them again, and the routing deletes the window.
#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "datamodel/EditConfig.h"
#include "datamodel/StageData.h"
#include "editor/controls/EditorObjects.h"
#include "editor/dataeditors/DatabaseWindow.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/StageEditorHost.h"
#include "tests/editor/app/EditorAppSupport.h"

namespace {

class DatabaseOpeningTest : public kstest::EditorFrameTest {
protected:
    void SetUp() override
    {
        kstest::EditorFrameTest::SetUp();
        m_lpPrevious = SetEditorHost(&StageHost);
        ProjectDatabases.SetDefaults();
        OpenStage.SetSize(40, 30, 0, 0);
        StageDoc.m_bStageOpen = 1;
        StageDoc.m_nPaletteKind = PALETTE_KIND_CHARA;
        OpenStageWindow();
    }
    void TearDown() override
    {
        SetEditorHost(m_lpPrevious);
        kstest::EditorFrameTest::TearDown();
    }

    static bool Disabled(HWND hWnd) { return (GetWindowLongA(hWnd, GWL_STYLE) & WS_DISABLED) != 0; }

    EditorHost* m_lpPrevious = nullptr;
};

TEST_F(DatabaseOpeningTest, TheWindowHidesTheStageWindowUntilItClosesAndTheToolWindowsComeBack)
{
    StageEditWindow* w = EditorFrameWindow.m_lpStageWindow;
    ASSERT_NE(nullptr, w);
    const uint32_t nShown = w->VisibleToolWindows();
    ASSERT_NE(0u, nShown);
    SendMessageA(w->m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_DATABASE, 0), 0);
    Pump();
    ASSERT_NE(nullptr, w->m_lpDatabaseWindow);
    HWND hSheet = w->m_lpDatabaseWindow->m_hSheetWnd;
    ASSERT_NE(nullptr, hSheet);
    EXPECT_TRUE(IsWindowVisible(hSheet));
    EXPECT_FALSE(IsWindowVisible(w->m_hWnd));
    EXPECT_TRUE(Disabled(w->m_hWnd));
    EXPECT_EQ(0u, w->VisibleToolWindows());
    EXPECT_TRUE(DatabasePreviewRunning());
    IdleDataWindows();

    SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump();
    EXPECT_EQ(nullptr, w->m_lpDatabaseWindow);
    EXPECT_FALSE(IsWindow(hSheet));
    EXPECT_TRUE(IsWindowVisible(w->m_hWnd));
    EXPECT_FALSE(Disabled(w->m_hWnd));
    EXPECT_EQ(nShown, w->VisibleToolWindows());
    EXPECT_FALSE(DatabasePreviewRunning());
    EXPECT_EQ(0, EditorWindowGroup.m_cgSheets.Count());
}

// The menu command again replaces a window still held (its close step runs first),
// and the group stays hidden and disabled for the new one.
TEST_F(DatabaseOpeningTest, OpeningAgainReplacesTheHeldWindow)
{
    StageEditWindow* w = EditorFrameWindow.m_lpStageWindow;
    ASSERT_NE(nullptr, w);
    OpenDatabaseWindow(w);
    Pump();
    DatabaseWindow* lpFirst = w->m_lpDatabaseWindow;
    ASSERT_NE(nullptr, lpFirst);
    OpenDatabaseWindow(w);
    Pump();
    ASSERT_NE(nullptr, w->m_lpDatabaseWindow);
    EXPECT_EQ(1, EditorWindowGroup.m_cgSheets.Count());
    EXPECT_FALSE(IsWindowVisible(w->m_hWnd));
    EXPECT_TRUE(Disabled(w->m_hWnd));
    SendMessageA(w->m_lpDatabaseWindow->m_hSheetWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    Pump();
    EXPECT_EQ(nullptr, w->m_lpDatabaseWindow);
    EXPECT_TRUE(IsWindowVisible(w->m_hWnd));
    EXPECT_FALSE(Disabled(w->m_hWnd));
}

// The stage window that goes while the database window is open takes it along.
TEST_F(DatabaseOpeningTest, TheStageWindowTakesAnOpenDatabaseWindowAlong)
{
    StageEditWindow* w = EditorFrameWindow.m_lpStageWindow;
    ASSERT_NE(nullptr, w);
    OpenDatabaseWindow(w);
    Pump();
    ASSERT_NE(nullptr, w->m_lpDatabaseWindow);
    delete EditorFrameWindow.m_lpStageWindow;
    EditorFrameWindow.m_lpStageWindow = nullptr;
    EXPECT_EQ(0, EditorWindowGroup.m_cgSheets.Count());
    EditorWindowGroup.Enable(TRUE);
    EditorWindowGroup.Show(TRUE);
}

}  // namespace
