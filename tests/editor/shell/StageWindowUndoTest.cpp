// The stage window's undo steps on the document's history: a push before an edit,
// the undo and redo commands, the enables of their tool bar buttons and menu items,
// the release before a test play, the stage options reached from the menu, and the
// out-of-memory exit. The window object runs on a stand-in window of the test that
// has the two menu items and the two tool bar buttons.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datamodel/PaletteData.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "editor/dataeditors/BlockDataIds.h"
#include "editor/dataeditors/BlockDataWindow.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/StageEditorHost.h"
#include "editor/shell/StageOptionsDialog.h"
#include "editor/shell/StageOptionsIds.h"
#include "library/core/SerializableRecord.h"
#include "library/window/WindowGroup.h"
#include "tests/support/TestSupport.h"

namespace {

class StageWindowUndoTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        SetDataVersion(DATA_VERSION, 0);
        ProjectCommonPalette.SetDefaults();
        ProjectOptions.SetDefaults();
        OpenStage.SetDefaults();
        OpenStage.Validate();
        OpenStage.m_nUndoDepth = 2;
        StageDoc.Reset();
        StageDoc.m_bStageOpen = 1;
        SetupStageUndo();
        kstest::MessageBoxLog::Get().Clear();

        m_hMenu = CreateMenu();
        HMENU hEdit = CreatePopupMenu();
        AppendMenuA(hEdit, MF_STRING, CMD_UNDO, "元に戻す");
        AppendMenuA(hEdit, MF_STRING, CMD_REDO, "やり直し");
        AppendMenuA(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), "編集");
        m_hWnd = CreateWindowA("STATIC", "stage", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, m_hMenu, nullptr,
                               nullptr);
        m_hToolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | TBSTYLE_TOOLTIPS, 0, 0, 0, 0, m_hWnd,
                                     nullptr, nullptr, nullptr);
        SendMessageA(m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        TBBUTTON buttons[2] = {};
        buttons[0].idCommand = CMD_UNDO;
        buttons[0].fsState = TBSTATE_ENABLED;
        buttons[1].idCommand = CMD_REDO;
        buttons[1].fsState = TBSTATE_ENABLED;
        SendMessageA(m_hToolBar, TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(buttons));
        m_pWindow = new StageEditWindow(nullptr, nullptr);
        m_pWindow->m_hWnd = m_hWnd;
        m_pWindow->m_hToolBar = m_hToolBar;
    }
    void TearDown() override
    {
        m_pWindow->m_hWnd = nullptr;
        m_pWindow->m_hToolBar = nullptr;
        delete m_pWindow;
        DestroyWindow(m_hWnd);
        StageDoc.m_Undo.Release();
        StageDoc.Reset();
        OpenStage.SetDefaults();
        TempDirTest::TearDown();
    }

    // Undo and redo as the tool bar and the menu show them: "UR", "U-", "-R", "--".
    std::string Enables() const
    {
        std::string s;
        const WORD ids[2] = {CMD_UNDO, CMD_REDO};
        for (int i = 0; i < 2; ++i) {
            const bool bButton = SendMessageA(m_hToolBar, TB_ISBUTTONENABLED, ids[i], 0) != 0;
            const bool bMenu = !(GetMenuState(m_hMenu, ids[i], MF_BYCOMMAND) & MF_GRAYED);
            EXPECT_EQ(bButton, bMenu) << ids[i];
            s += bButton ? (i == 0 ? 'U' : 'R') : '-';
        }
        return s;
    }
    void Command(WORD wId) { m_pWindow->OnCommand(MAKEWPARAM(wId, 0), 0); }
    // An edit of the view: a level of the blocks, block cell 0 gets graphic n, and
    // the edit ends (recorded when n was not there already).
    void Edit(int16_t n)
    {
        m_pWindow->PushUndo(1);
        OpenStage.m_cgBlock[0].m_nGraphicNo = n;
        StageDoc.m_bStageModified = 1;
        m_pWindow->EndUndoEdit();
    }

    HWND m_hWnd = nullptr;
    HMENU m_hMenu = nullptr;
    HWND m_hToolBar = nullptr;
    StageEditWindow* m_pWindow = nullptr;
};

TEST_F(StageWindowUndoTest, CommandsFollowTheHistory)
{
    m_pWindow->UpdateUndoButtons();
    m_pWindow->UpdateUndoMenu();
    EXPECT_EQ("--", Enables());
    Edit(1);
    Edit(2);
    EXPECT_EQ("U-", Enables());
    StageDoc.m_bStageModified = 0;
    Command(CMD_UNDO);
    EXPECT_EQ(1, OpenStage.m_cgBlock[0].m_nGraphicNo);
    EXPECT_EQ(1, StageDoc.m_bStageModified);
    EXPECT_EQ("UR", Enables());
    Command(CMD_UNDO_KEY);
    EXPECT_EQ(0, OpenStage.m_cgBlock[0].m_nGraphicNo);
    EXPECT_EQ("-R", Enables());
    Command(CMD_REDO_KEY);
    Command(CMD_REDO);
    EXPECT_EQ(2, OpenStage.m_cgBlock[0].m_nGraphicNo);
    EXPECT_EQ("U-", Enables());
    // An edit after an undo leaves nothing to redo.
    Command(CMD_UNDO);
    Edit(3);
    EXPECT_EQ("U-", Enables());
    EXPECT_EQ(0, StageDoc.m_Undo.RedoCount());
    // Without an open stage the commands do nothing.
    StageDoc.m_bStageOpen = 0;
    Command(CMD_UNDO);
    EXPECT_EQ(3, OpenStage.m_cgBlock[0].m_nGraphicNo);
}

// A placed block applied from its data window: one level of the blocks, and the undo
// brings the old cell back; applied again without a change, no level.
TEST_F(StageWindowUndoTest, PlacedBlockAppliedFromItsDataWindowUndoesInOneStep)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    EditorHost* lpOldHost = SetEditorHost(&StageHost);
    StageEditWindow* lpOldWindow = CurrentStageWindow;
    CurrentStageWindow = m_pWindow;
    OpenStage.m_cgBlock[0].m_nGraphicNo = 5;
    StageDoc.m_nEditTarget = EDIT_TARGET_PLACED;
    StageDoc.m_lpEditedBlock = &OpenStage.m_cgBlock[0];
    WindowGroup group;
    BlockDataWindow* lpWindow = new BlockDataWindow(m_pWindow, &group, &lpWindow);
    lpWindow->Build();
    auto pump = [&]() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (group.RouteMessage(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    };
    pump();
    ASSERT_NE(nullptr, lpWindow->Page());
    SetDlgItemTextA(lpWindow->Page()->m_hWnd, IDC_BLOCK_GRAPHIC, "12");
    pump();
    const int32_t nLevels = StageDoc.m_Undo.UndoCount();
    SendMessageA(lpWindow->m_hSheetWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    pump();
    EXPECT_EQ(nullptr, lpWindow);
    EXPECT_EQ(12, OpenStage.m_cgBlock[0].m_nGraphicNo);
    EXPECT_EQ(nLevels + 1, StageDoc.m_Undo.UndoCount());
    EXPECT_EQ(1, StageDoc.m_bStageModified);
    Command(CMD_UNDO);
    EXPECT_EQ(5, OpenStage.m_cgBlock[0].m_nGraphicNo);
    // OK again without a change takes no level: the block's undo stays the newest.
    Command(CMD_REDO);
    lpWindow = new BlockDataWindow(m_pWindow, &group, &lpWindow);
    lpWindow->Build();
    pump();
    SendMessageA(lpWindow->m_hSheetWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    pump();
    EXPECT_EQ(nLevels + 1, StageDoc.m_Undo.UndoCount());
    EXPECT_EQ(0, StageDoc.m_Undo.RedoCount());
    Command(CMD_UNDO);
    EXPECT_EQ(5, OpenStage.m_cgBlock[0].m_nGraphicNo);
    delete lpWindow;
    CurrentStageWindow = lpOldWindow;
    SetEditorHost(lpOldHost);
}

TEST_F(StageWindowUndoTest, ReleaseBeforeATestPlayAndSetupAfterIt)
{
    Edit(1);
    m_pWindow->ReleaseUndo();
    EXPECT_EQ("--", Enables());
    EXPECT_EQ(0, StageDoc.m_Undo.UndoDepth());
    // Edits while the Game runs are not recorded.
    Edit(2);
    EXPECT_EQ(0, StageDoc.m_Undo.UndoCount());
    // The Game ended: the history starts again at the stage's depth.
    SetupStageUndo();
    EXPECT_EQ(2, StageDoc.m_Undo.UndoDepth());
    EXPECT_EQ(2, OpenStage.m_nUndoDepth);
}

std::function<void(HWND)> g_fnOptionsStep;
void CALLBACK OptionsTimer(HWND, UINT, UINT_PTR nId, DWORD)
{
    StageOptionsDialog* pDlg = StageOptionsDialog::Live();
    if (!pDlg || !pDlg->m_hWnd || !pDlg->m_bInitialised) return;
    KillTimer(nullptr, nId);
    g_fnOptionsStep(pDlg->m_hWnd);
}

TEST_F(StageWindowUndoTest, StageOptionsFromTheMenuRebuildTheHistory)
{
    Edit(1);
    Edit(2);
    StageDoc.m_bStageModified = 0;
    g_fnOptionsStep = [](HWND hDlg) {
        SetDlgItemTextA(hDlg, IDC_STAGE_OPTIONS_DEPTH, "1");
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_STAGE_OPTIONS_OK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDC_STAGE_OPTIONS_OK)));
    };
    SetTimer(nullptr, 0, 50, OptionsTimer);
    Command(CMD_STAGE_OPTIONS);
    EXPECT_EQ(1, OpenStage.m_nUndoDepth);
    EXPECT_EQ(1, StageDoc.m_Undo.UndoDepth());
    EXPECT_EQ(0, StageDoc.m_Undo.UndoCount());
    EXPECT_EQ(1, StageDoc.m_bStageModified);
    EXPECT_EQ("--", Enables());
}

TEST_F(StageWindowUndoTest, OutOfMemoryAsksToSaveFirst)
{
    Edit(1);
    // The save question is cancelled: the Editor goes on with its edits, without
    // the history.
    kstest::MessageBoxLog::Get().Answer(IDOK);
    kstest::MessageBoxLog::Get().Answer(IDCANCEL);
    m_pWindow->OnOutOfMemory();
    const auto& boxes = kstest::MessageBoxLog::Get().Boxes();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("メモリが不足しています！", boxes[0].text);
    EXPECT_EQ("ステージが変更された可能性があります。\n保存しますか？", boxes[1].text);
    EXPECT_EQ(1, StageDoc.m_bStageModified);
    EXPECT_EQ(1, OpenStage.m_cgBlock[0].m_nGraphicNo);
    EXPECT_EQ(0, StageDoc.m_Undo.UndoCount());
    EXPECT_EQ("--", Enables());
    EXPECT_TRUE(IsWindow(m_hWnd));
}

}  // namespace
