/*
 * Runs a modal dialog that edits the stage's undo depth and wheel direction through controls bound
 * directly to those StageData fields. OnInitDialog binds and loads the controls. OK stores them
 * into the stage, sets the caller's modified flag and passes the depth change to ApplyDepthChange,
 * which rebuilds the StageUndo history or puts the old depth back when memory is short. Cancel and
 * the close box end with 0 without storing.
 */
#include "editor/shell/StageOptionsDialog.h"

#include "datamodel/StageSettingsTables.h"
#include "editor/shell/StageOptionsIds.h"
#include "library/core/MessageBox.h"

namespace {
const char* const MSG_NO_MEMORY_FOR_DEPTH = "メモリ不足により、「元に戻せる回数」が変更できませんでした！";
}  // namespace

StageOptionsDialog::StageOptionsDialog(WindowBase* lpOwner, WindowGroup* lpGroup, StageData& stage,
                                       StageUndo& undo, int32_t& nStageModified)
    : DialogOf(IDD_STAGE_OPTIONS, lpOwner, 1, lpGroup, lpOwner, TRUE),
      m_Stage(stage),
      m_Undo(undo),
      m_nStageModified(nStageModified)
{
}

StageOptionsDialog::~StageOptionsDialog() = default;

INT_PTR StageOptionsDialog::Run(WindowBase* lpOwner, WindowGroup* lpGroup, StageData& stage, StageUndo& undo,
                                int32_t& nStageModified, int32_t nFlags)
{
    StageOptionsDialog dlg(lpOwner, lpGroup, stage, undo, nStageModified);
    return dlg.DoModal(nFlags);
}

LRESULT StageOptionsDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    // WM_INITDIALOG returns TRUE whatever the handler reported.
    if (uMsg == WM_INITDIALOG) return TRUE;
    // The close box ends like Cancel, with 0, so nothing typed is stored.
    if (uMsg == WM_CLOSE) {
        End(0);
        return TRUE;
    }
    return nHandled ? 1 : 0;
}

void StageOptionsDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(m_hWnd, IDC_STAGE_OPTIONS_PICTURE), SW_HIDE);
    // The spin steps by 1 within 0 to UNDO_MAX_DEPTH; the stage field is written only when
    // StoreControls runs.
    m_cgDepth.m_Desc.Set(IDC_STAGE_OPTIONS_DEPTH, &m_Stage.m_nUndoDepth, 0, UNDO_MAX_DEPTH,
                         IDC_STAGE_OPTIONS_DEPTH_SPIN, 1);
    m_cgWheel.m_Desc.Set(IDC_STAGE_OPTIONS_WHEEL, &m_Stage.m_nWheelDirection, WheelDirectionNames, 0);
    AttachOne(&m_cgDepth);
    AttachOne(&m_cgWheel);
    LoadControls();
    m_bInitialised = 1;
}

void StageOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!AcceptCommand(wParam)) return;
    DialogBase::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_STAGE_OPTIONS_OK:
        OnOk();
        break;
    case IDC_STAGE_OPTIONS_CANCEL:
        End(0);
        break;
    default:
        break;
    }
}

void StageOptionsDialog::OnOk()
{
    // Both old values must be read before StoreControls overwrites them in the stage.
    const int32_t nOldDepth = m_Stage.m_nUndoDepth;
    const int32_t nOldWheel = m_Stage.m_nWheelDirection;
    StoreControls();
    // The wheel direction is not kept in the stage file: a change of it alone leaves
    // nothing to save.
    const bool bWheelOnly = m_Stage.m_nUndoDepth == nOldDepth && m_Stage.m_nWheelDirection != nOldWheel;
    // When neither value changed, the flag is still set.
    if (!bWheelOnly) m_nStageModified = 1;
    ApplyDepthChange(m_Stage, m_Undo, nOldDepth);
    End(IDOK);
}

void StageOptionsDialog::ApplyDepthChange(StageData& stage, StageUndo& undo, int32_t nOldDepth)
{
    int32_t nNewDepth = stage.m_nUndoDepth;
    // Example: a 10 KB snapshot with the depth going from 3 to 5 needs 10 KB x 2 x 2 = 40 KB free.
    if (nNewDepth > nOldDepth) {
        // Both sides may grow by the new levels, each the size of the stage's
        // objects as they are now.
        uint64_t nNeeded = StageUndo::SnapshotSize(stage, UNDO_ALL_KINDS) *
                           static_cast<uint64_t>(nNewDepth - nOldDepth) * 2;
        if (FreeUndoMemory() < nNeeded) {
            stage.m_nUndoDepth = nOldDepth;
            ErrorBoxF(MSG_NO_MEMORY_FOR_DEPTH);
            return;
        }
        undo.Setup(nNewDepth, stage);
    } else if (nNewDepth < nOldDepth) {
        undo.Setup(nNewDepth, stage);
    }
}
