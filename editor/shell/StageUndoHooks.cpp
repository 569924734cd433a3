// The stage window's undo steps: the history of the open stage (StageDoc.m_Undo),
// the undo and redo commands, their tool bar buttons and menu items, the stage
// options dialog, and the exit when memory runs out.
#include <windows.h>
#include <commctrl.h>

#include "datamodel/StageData.h"
#include "editor/controls/EditorObjects.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/StageOptionsDialog.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"

namespace {
const char* const MSG_OUT_OF_MEMORY = "メモリが不足しています！";
}  // namespace

// Setup empties both sides and may lower the session's depth to what half the smaller free memory
// figure holds; the depth stored in the stage is left as it is.
void SetupStageUndo()
{
    StageDoc.m_Undo.Setup(OpenStage.m_nUndoDepth, OpenStage);
}

void StageEditWindow::PushUndo(int32_t nKinds)
{
    // BeginEdit only keeps the current cells aside: a level is recorded when EndEdit later finds a
    // changed cell. It ends any edit still open and may empty the history when the budget cannot
    // hold the copy, so the buttons and menu are refreshed here too.
    StageDoc.m_Undo.BeginEdit(nKinds, OpenStage);
    UpdateUndoButtons();
    UpdateUndoMenu();
}

void StageEditWindow::EndUndoEdit()
{
    // With no edit open, EndEdit changes nothing, so the refresh is skipped.
    if (!StageDoc.m_Undo.EditOpen()) return;
    StageDoc.m_Undo.EndEdit(OpenStage);
    UpdateUndoButtons();
    UpdateUndoMenu();
}

void StageEditWindow::ReleaseUndo()
{
    StageDoc.m_Undo.Release();
    UpdateUndoButtons();
    UpdateUndoMenu();
}

void StageEditWindow::UpdateUndoButtons()
{
    if (!m_hToolBar) return;
    // A state of 0 disables the button, so it is greyed whenever its side holds no level.
    SendMessageA(m_hToolBar, TB_SETSTATE, CMD_UNDO,
                 MAKELPARAM(StageDoc.m_Undo.UndoCount() > 0 ? TBSTATE_ENABLED : 0, 0));
    SendMessageA(m_hToolBar, TB_SETSTATE, CMD_REDO,
                 MAKELPARAM(StageDoc.m_Undo.RedoCount() > 0 ? TBSTATE_ENABLED : 0, 0));
}

void StageEditWindow::UpdateUndoMenu()
{
    HMENU hMenu = m_hWnd ? GetMenu(m_hWnd) : nullptr;
    if (!hMenu) return;
    EnableMenuItem(hMenu, CMD_UNDO, MF_BYCOMMAND | (StageDoc.m_Undo.UndoCount() > 0 ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(hMenu, CMD_REDO, MF_BYCOMMAND | (StageDoc.m_Undo.RedoCount() > 0 ? MF_ENABLED : MF_GRAYED));
    // Items on a window's menu bar are not redrawn by EnableMenuItem alone.
    DrawMenuBar(m_hWnd);
}

void StageEditWindow::UndoEdit(WORD wCommand)
{
    EcLog("Undo !!! LOWORD(wParam) = %d", wCommand);
    // Undo ends an open edit first and, unless recording is paused, records the current cells on
    // the redo side before restoring.
    StageDoc.m_Undo.Undo(OpenStage);
    UpdateUndoButtons();
    UpdateUndoMenu();
    RedrawPalettes();
    StageDoc.m_bStageModified = 1;
    OnPaint();
}

void StageEditWindow::RedoEdit()
{
    StageDoc.m_Undo.Redo(OpenStage);
    UpdateUndoButtons();
    UpdateUndoMenu();
    RedrawPalettes();
    StageDoc.m_bStageModified = 1;
    OnPaint();
}

void StageEditWindow::OnOutOfMemory()
{
    // The history is what can be given back at once; without it the stage can
    // still be written.
    StageDoc.m_Undo.Release();
    ErrorBoxOwnedF(m_hWnd, MSG_OUT_OF_MEMORY);
    // When ConfirmSave fails, the editor stays open with the history released, so both buttons and
    // menu items are greyed.
    if (!ConfirmSave()) {
        UpdateUndoButtons();
        UpdateUndoMenu();
        return;
    }
    StageDoc.m_bStageModified = 0;
    StageDoc.m_bCommonPaletteModified = 0;
    End(0);
    if (MainWindowHandle) DestroyWindow(MainWindowHandle);
}

void RunStageOptionsDialog(StageEditWindow* lpStageWindow)
{
    // The dialog receives the history itself and may change it, so the buttons and menu are
    // refreshed afterwards when a window was given.
    StageOptionsDialog::Run(lpStageWindow, lpStageWindow ? lpStageWindow->m_lpGroup : nullptr, OpenStage,
                            StageDoc.m_Undo, StageDoc.m_bStageModified, DIALOG_DISABLE_OWNER);
    if (!lpStageWindow) return;
    lpStageWindow->UpdateUndoButtons();
    lpStageWindow->UpdateUndoMenu();
}
