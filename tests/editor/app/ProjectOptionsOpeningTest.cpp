// The project options sheet from the stage window's menu: while it is open the stage
// window and its tool windows are hidden and disabled; a data window opened on a
// default record keeps them hidden when it closes; when the sheet closes, the stage
// window's closing step shows them and enables them again.
#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include "datamodel/StageData.h"
#include "editor/controls/EditorObjects.h"
#include "editor/dataeditors/BlockDataWindow.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/ProjectOptionsIds.h"
#include "editor/shell/ProjectOptionsWindow.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/StageEditorHost.h"
#include "tests/editor/app/EditorAppSupport.h"
#include "tests/editor/support/DialogDriving.h"

namespace {

class ProjectOptionsOpeningTest : public kstest::StageSheetTest {};

TEST_F(ProjectOptionsOpeningTest, TheSheetHidesTheStageWindowUntilItClosesAndTheToolWindowsComeBack)
{
    StageEditWindow* w = EditorFrameWindow.m_lpStageWindow;
    ASSERT_NE(nullptr, w);
    const uint32_t nShown = w->VisibleToolWindows();
    ASSERT_NE(0u, nShown);
    SendMessageA(w->m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_PROJECT_OPTIONS, 0), 0);
    Pump();
    ASSERT_NE(nullptr, w->m_lpProjectOptions);
    HWND hSheet = w->m_lpProjectOptions->m_hSheetWnd;
    ASSERT_NE(nullptr, hSheet);
    EXPECT_TRUE(IsWindowVisible(hSheet));
    EXPECT_FALSE(IsWindowVisible(w->m_hWnd));
    EXPECT_TRUE(Disabled(w->m_hWnd));
    EXPECT_EQ(0u, w->VisibleToolWindows());

    // The default block's window: the sheet disabled while it is open; closed, the
    // sheet is enabled again and the tool windows stay hidden.
    kstest::Click(w->m_lpProjectOptions->m_lpGeneral->m_hWnd, IDC_PRJ_DEFAULT_BLOCK);
    Pump();
    BlockDataWindow* lpBlock = w->m_lpProjectOptions->m_lpGeneral->m_lpBlockDataWindow;
    ASSERT_NE(nullptr, lpBlock);
    EXPECT_TRUE(Disabled(hSheet));
    SendMessageA(lpBlock->m_hSheetWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    RoutedPump();
    EXPECT_EQ(nullptr, w->m_lpProjectOptions->m_lpGeneral->m_lpBlockDataWindow);
    EXPECT_FALSE(Disabled(hSheet));
    EXPECT_EQ(0u, w->VisibleToolWindows());
    EXPECT_FALSE(IsWindowVisible(w->m_hWnd));

    SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    RoutedPump();
    EXPECT_EQ(nullptr, w->m_lpProjectOptions);
    EXPECT_FALSE(IsWindow(hSheet));
    EXPECT_TRUE(IsWindowVisible(w->m_hWnd));
    EXPECT_FALSE(Disabled(w->m_hWnd));
    EXPECT_EQ(nShown, w->VisibleToolWindows());
    EXPECT_EQ(0, EditorWindowGroup.m_cgSheets.Count());
}

// The menu command again replaces a sheet still held, and the group stays hidden
// and disabled for the new one.
TEST_F(ProjectOptionsOpeningTest, OpeningAgainReplacesTheHeldSheet)
{
    StageEditWindow* w = EditorFrameWindow.m_lpStageWindow;
    ASSERT_NE(nullptr, w);
    SendMessageA(w->m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_PROJECT_OPTIONS, 0), 0);
    Pump();
    ASSERT_NE(nullptr, w->m_lpProjectOptions);
    const HWND hFirst = w->m_lpProjectOptions->m_hSheetWnd;
    SendMessageA(w->m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_PROJECT_OPTIONS, 0), 0);
    Pump();
    ASSERT_NE(nullptr, w->m_lpProjectOptions);
    EXPECT_FALSE(IsWindow(hFirst));
    EXPECT_EQ(1, EditorWindowGroup.m_cgSheets.Count());
    EXPECT_FALSE(IsWindowVisible(w->m_hWnd));
    EXPECT_TRUE(Disabled(w->m_hWnd));
    SendMessageA(w->m_lpProjectOptions->m_hSheetWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    RoutedPump();
    EXPECT_EQ(nullptr, w->m_lpProjectOptions);
    EXPECT_TRUE(IsWindowVisible(w->m_hWnd));
    EXPECT_FALSE(Disabled(w->m_hWnd));
}

}  // namespace
