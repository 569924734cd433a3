// The stage settings and game-system settings sheets from the stage window's
// commands: the command sent again while a sheet is held replaces it with one
// sheet, and the stage window and its tool windows stay hidden and disabled until
// that sheet closes (the old sheet's closing step runs before the group is hidden
// for the new one).
#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include "datamodel/StageData.h"
#include "editor/controls/EditorObjects.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/StageEditorHost.h"
#include "editor/shell/StageSettingsWindow.h"
#include "editor/shell/SystemSettingsWindow.h"
#include "tests/editor/app/EditorAppSupport.h"

namespace {

class SettingsSheetsOpeningTest : public kstest::StageSheetTest {};

// The stage window's member holding each sheet and the sheet's window.
struct SheetCase {
    const char* szName;
    WORD wCommand;
    HWND (*pfnSheet)(StageEditWindow&);
};

HWND StageSettingsSheet(StageEditWindow& w)
{
    return w.m_lpStageSettings ? w.m_lpStageSettings->m_hSheetWnd : nullptr;
}
HWND SystemSettingsSheet(StageEditWindow& w)
{
    return w.m_lpSystemSettings ? w.m_lpSystemSettings->m_hSheetWnd : nullptr;
}

TEST_F(SettingsSheetsOpeningTest, TheCommandSentTwiceLeavesOneSheetAndTheStageWindowDisabledUntilItCloses)
{
    const SheetCase cases[] = {
        {"stage settings (40013)", CMD_STAGE_SETTINGS, StageSettingsSheet},
        {"game-system settings (40122)", CMD_SYSTEM_SETTINGS, SystemSettingsSheet},
    };
    StageEditWindow* w = EditorFrameWindow.m_lpStageWindow;
    ASSERT_NE(nullptr, w);
    const uint32_t nShown = w->VisibleToolWindows();
    ASSERT_NE(0u, nShown);
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SendMessageA(w->m_hWnd, WM_COMMAND, MAKEWPARAM(c.wCommand, 0), 0);
        Pump();
        const HWND hFirst = c.pfnSheet(*w);
        ASSERT_NE(nullptr, hFirst);
        SendMessageA(w->m_hWnd, WM_COMMAND, MAKEWPARAM(c.wCommand, 0), 0);
        Pump();
        const HWND hSheet = c.pfnSheet(*w);
        ASSERT_NE(nullptr, hSheet);
        EXPECT_FALSE(IsWindow(hFirst));
        EXPECT_TRUE(IsWindowVisible(hSheet));
        EXPECT_EQ(1, EditorWindowGroup.m_cgSheets.Count());
        EXPECT_FALSE(IsWindowVisible(w->m_hWnd));
        EXPECT_TRUE(Disabled(w->m_hWnd));
        EXPECT_EQ(0u, w->VisibleToolWindows());

        SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        RoutedPump();
        EXPECT_EQ(nullptr, c.pfnSheet(*w));
        EXPECT_TRUE(IsWindowVisible(w->m_hWnd));
        EXPECT_FALSE(Disabled(w->m_hWnd));
        EXPECT_EQ(nShown, w->VisibleToolWindows());
        EXPECT_EQ(0, EditorWindowGroup.m_cgSheets.Count());
    }
}

}  // namespace
