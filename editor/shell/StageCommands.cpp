// The stage window's commands that the shell carries: the palette kinds, the tool
// window toggles, clearing placements, opening, closing and saving stages and the
// common palette, and the save questions before the program ends. The commands of
// the other editors go to their own windows (EditorParts.h).
#include <cstdio>
#include <cstring>
#include <string>

#include "datamodel/EditConfig.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PathTable.h"
#include "datamodel/StageData.h"
#include "datamodel/StageFile.h"
#include "editor/controls/MessageDialog.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/ToolWindows.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/window/Cursors.h"
#include "library/window/FileDialog.h"
#include "library/window/WindowGroup.h"

namespace {
const char* const CAPTION_CLEAR = "データクリアの確認";
const int32_t KINDS_BLOCK = 1;
const int32_t KINDS_CHARA = 2;
const int32_t KINDS_ITEM = 4;
const int32_t KINDS_ALL = 7;

// The stage window asks the frame for a new stage window after the open stage
// changed.
void PostRebuild()
{
    if (MainWindowHandle) PostMessageA(MainWindowHandle, WM_USER, 1, 0);
}
}  // namespace

void StageEditWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    const WORD wId = LOWORD(wParam);
    const bool bOpen = StageDoc.m_bStageOpen != 0;
    switch (wId) {
    case CMD_NEW_KEY:
    case CMD_NEW:
        if (AskToSaveStage() && RunNewStageDialog(this)) AfterStageChange();
        break;
    case CMD_OPEN_KEY:
    case CMD_OPEN:
        if (OpenStageFile()) AfterStageChange();
        break;
    case CMD_CLOSE:
        if (!AskToSaveStage()) break;
        SetWaitCursor();
        StageDoc.m_bStageOpen = 0;
        StageDoc.m_strStagePath.clear();
        OpenStage.SetDefaults();
        AfterStageChange();
        SetArrowCursor();
        break;
    case CMD_SAVE_KEY:
    case CMD_SAVE:
        if (!bOpen) break;
        SaveCommonPalette();
        if (SaveStage(1)) StageDoc.m_bStageModified = 0;
        UpdateTitle();
        break;
    case CMD_SAVE_AS:
        SaveCommonPalette();
        if (SaveStage(0)) StageDoc.m_bStageModified = 0;
        UpdateTitle();
        break;
    case CMD_SAVE_COMMON_PALETTE:
        SaveCommonPalette();
        break;
    case CMD_TOOL_BLOCKS:
    case CMD_KIND_BLOCKS:
    case CMD_TOOL_CHARAS:
    case CMD_KIND_CHARAS:
    case CMD_TOOL_ITEMS:
    case CMD_KIND_ITEMS:
        if (!bOpen) break;
        StageDoc.SelectPaletteKind(wId == CMD_TOOL_BLOCKS || wId == CMD_KIND_BLOCKS   ? PALETTE_KIND_BLOCK
                                   : wId == CMD_TOOL_CHARAS || wId == CMD_KIND_CHARAS ? PALETTE_KIND_CHARA
                                                                                      : PALETTE_KIND_ITEM);
        SetFocus(m_hWnd);
        break;
    case CMD_UNDO_KEY:
    case CMD_UNDO:
        if (bOpen) UndoEdit(wId);
        break;
    case CMD_REDO_KEY:
    case CMD_REDO:
        if (bOpen) RedoEdit();
        break;
    case CMD_CLEAR_ALL:
        AskAndClear("全ての配置データ（ブロック・キャラ・アイテム）をクリアしますか？", KINDS_ALL);
        break;
    case CMD_CLEAR_BLOCKS:
        AskAndClear("全てのブロックをクリアしますか？", KINDS_BLOCK);
        break;
    case CMD_CLEAR_CHARAS:
        AskAndClear("全てのキャラをクリアしますか？", KINDS_CHARA);
        break;
    case CMD_CLEAR_ITEMS:
        AskAndClear("全てのアイテムをクリアしますか？", KINDS_ITEM);
        break;
    case CMD_VIEW_COMMON:
    case CMD_VIEW_STAGE:
    case CMD_VIEW_GROUPS:
        if (bOpen) ToggleViewFlag(wId);
        break;
    case CMD_STAGE_SETTINGS:
    case CMD_DELETE:  // Ctrl+I of the key table
        OpenStageSettingsWindow(this);
        break;
    case CMD_OPEN_STAGE_PALETTE:
        if (!OpenStagePalette()) break;
        SetupStageUndo();
        UpdateUndoButtons();
        UpdateUndoMenu();
        PostRebuild();
        StageDoc.m_bStageModified = 1;
        break;
    case CMD_SAVE_STAGE_PALETTE:
        SaveStagePalette();
        break;
    case CMD_STAGE_OPTIONS:
        RunStageOptionsDialog(this);
        break;
    case CMD_EDIT_OPTIONS:
        RunEditOptionsDialog(this);
        break;
    case CMD_DATABASE:
        OpenDatabaseWindow(this);
        break;
    case CMD_WORLD_MAP:
        OpenWorldMapWindow(this);
        break;
    case CMD_SYSTEM_SETTINGS:
        OpenSystemSettingsWindow(this);
        break;
    case CMD_PROJECT_OPTIONS:
        OpenProjectOptionsWindow(this);
        break;
    case CMD_BITMAP_CONVERTER:
        RunBitmapConverter(this);
        break;
    case CMD_TEST_PLAY_KEY:
    case CMD_TEST_PLAY:
    case CMD_TOOL_TEST_PLAY:
    case CMD_TEST_PLAY_F5:
        if (bOpen) StartTestPlay(this, 0);
        break;
    case CMD_GAME_TEST_PLAY:
    case CMD_GAME_TEST_PLAY_KEY:
    case CMD_TOOL_GAME_TEST_PLAY:
        StartTestPlay(this, 1);
        break;
    default:
        break;
    }
}

void StageEditWindow::OnKey(WPARAM wKey)
{
    switch (wKey) {
    case VK_F5:
        SendMessageA(m_hWnd, WM_COMMAND, CMD_TEST_PLAY_KEY, 0);
        break;
    case VK_F7:
        SendMessageA(m_hWnd, WM_COMMAND, CMD_GAME_TEST_PLAY_KEY, 0);
        break;
    case VK_SPACE:
        StageDoc.CyclePaletteKind();
        SetFocus(m_hWnd);
        break;
    default:
        OnAreaKey(wKey);
        break;
    }
}

// After a new, opened or closed stage: empty undo buffers for it, the undo enables,
// a new stage window, and nothing unsaved in the stage.
void StageEditWindow::AfterStageChange()
{
    SetupStageUndo();
    UpdateUndoButtons();
    UpdateUndoMenu();
    PostRebuild();
    StageDoc.m_bStageModified = 0;
}

// The databases may have lost entries that the palettes and the stage name: both are
// checked against them before the stage window is used again.
void StageEditWindow::OnDatabaseClosed()
{
    ProjectCommonPalette.Normalize();
    OpenStage.Validate();
    ShowToolWindows();
    if (m_lpGroup) m_lpGroup->Enable(TRUE);
    RedrawPalettes();
}

// The closing step of a data window of a kind: the palette kind a placed object of
// another kind switched to returns, the group is enabled, and the opener becomes
// active again (a palette entry also becomes the brush, as a selection makes it).
void StageEditWindow::OnPaletteDataClosed(int32_t nKind)
{
    const bool bKindSwitched = StageDoc.m_nPreviousPaletteKind != StageDoc.m_nPaletteKind;
    if (nKind == PALETTE_KIND_BLOCK && bKindSwitched) StageDoc.SelectPaletteKind(StageDoc.m_nPreviousPaletteKind);
    if (m_lpGroup) m_lpGroup->Enable(TRUE);
    const int32_t nTarget = StageDoc.m_nEditTarget;
    if (nTarget == EDIT_TARGET_DEFAULT) return;
    ShowToolWindows();
    RedrawPalettes();
    // An item's palette cells are painted once more after the tool windows came back.
    if (nKind == PALETTE_KIND_ITEM) RedrawPalettes();
    if (nTarget == EDIT_TARGET_PLACED) {
        if (m_hWnd) SetActiveWindow(m_hWnd);
    } else {
        const int32_t nScope = nTarget == EDIT_TARGET_STAGE_PALETTE ? PALETTE_SCOPE_STAGE : PALETTE_SCOPE_COMMON;
        if (PaletteWindow* lpPalette = PaletteWindowOf(nScope, nKind)) {
            if (lpPalette->m_hWnd) SetActiveWindow(lpPalette->m_hWnd);
            StageDoc.m_Selection.nScope = nScope;
            StageDoc.m_Selection.nIndex = StageDoc.m_nEditedPaletteIndex;
            lpPalette->LoadBrush();
        }
    }
    if (StageDoc.m_nPreviousPaletteKind != StageDoc.m_nPaletteKind)
        StageDoc.SelectPaletteKind(StageDoc.m_nPreviousPaletteKind);
}

void StageEditWindow::AskAndClear(const char* szQuestion, int32_t nKinds)
{
    if (ShowMessageBoxOwned(m_hWnd, szQuestion, CAPTION_CLEAR, MB_YESNO) != IDYES) return;
    PushUndo(nKinds);
    ClearCells(nKinds);
    EndUndoEdit();
    StageDoc.m_bStageModified = 1;
    OnPaint();
    RedrawPalettes();
}

void StageEditWindow::ClearCells(int32_t nKinds)
{
    if (nKinds & KINDS_BLOCK) OpenStage.m_cgBlock.Reset(OpenStage.m_cgBlock.Count(), cEdBlock());
    if (nKinds & KINDS_CHARA) OpenStage.m_cgChara.Reset(OpenStage.m_cgChara.Count(), cEdChara());
    if (nKinds & KINDS_ITEM) OpenStage.m_cgItem.Reset(OpenStage.m_cgItem.Count(), cEdItem());
}

void StageEditWindow::ToggleViewFlag(int32_t nCommand)
{
    CheckedVector<WindowPlacementRecord>& places = EditorConfig.m_cgWindows;
    const int32_t nKind = StageDoc.m_nPaletteKind;
    if (nCommand == CMD_VIEW_GROUPS) {
        places[EDIT_WINDOW_GROUP_INFO].m_bShown = !places[EDIT_WINDOW_GROUP_INFO].m_bShown;
    } else {
        // The three palettes of a scope are shown or hidden together.
        const int32_t nFirst = nCommand == CMD_VIEW_COMMON ? EDIT_WINDOW_COMMON_BLOCK : EDIT_WINDOW_STAGE_BLOCK;
        const int32_t bShown = !places[nFirst].m_bShown;
        const int32_t nScopeIndex[3] = {nFirst, nFirst + 2, nFirst + 4};
        for (int32_t i : nScopeIndex) places[i].m_bShown = bShown;
    }
    if (!EditorConfig.Save(PathTable[PATH_EDIT_CONFIG]))
        ReportLog("%s が保存できませんでした！", PathTable[PATH_EDIT_CONFIG]);
    UpdateViewMenuChecks();
    ShowKindPalettes(nKind, StageDoc.m_bStageOpen);
}
