// The windows of the later parts of the Editor, reached through one call each. A
// call whose window is not part of the Editor yet leaves the program as it was.
#include "editor/shell/EditorParts.h"

#include <new>

#include "editor/controls/EditorObjects.h"
#include "editor/controls/DialogHolder.h"
#include "editor/dataeditors/BlockDataWindow.h"
#include "editor/dataeditors/CharaDataWindow.h"
#include "editor/dataeditors/DataMoveDialog.h"
#include "editor/dataeditors/DataMoveIds.h"
#include "editor/dataeditors/DatabaseWindow.h"
#include "editor/dataeditors/ItemDataWindow.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/ToolWindows.h"
#include "library/core/MessageBox.h"

// The database window is the only working window while it is open: the group is
// hidden and disabled until its close step (StageEditWindow::OnDatabaseClosed).
void OpenDatabaseWindow(StageEditWindow* lpStageWindow)
{
    if (!lpStageWindow) return;
    // A window still held goes first: its close step shows and enables the group.
    delete lpStageWindow->m_lpDatabaseWindow;
    lpStageWindow->m_lpDatabaseWindow = nullptr;
    EditorWindowGroup.Show(FALSE);
    EditorWindowGroup.Enable(FALSE);
    DatabaseWindow* lpWindow = new (std::nothrow)
        DatabaseWindow(1, lpStageWindow, &EditorWindowGroup, &lpStageWindow->m_lpDatabaseWindow);
    if (!lpWindow) {
        OutOfMemoryExit();
        return;
    }
    lpStageWindow->m_lpDatabaseWindow = lpWindow;
    lpWindow->Build();
}
namespace {
DatabaseWindow* OpenDatabase()
{
    return CurrentStageWindow ? CurrentStageWindow->m_lpDatabaseWindow : nullptr;
}
}  // namespace

// The data windows of the stage palette windows first, then of the common ones: the
// current page of each repainted.
void IdleDataWindows()
{
    for (int32_t nScope : {PALETTE_SCOPE_STAGE, PALETTE_SCOPE_COMMON})
        for (int32_t nKind = 0; nKind < PALETTE_KIND_COUNT; ++nKind)
            if (PaletteWindow* lpPalette = PaletteWindowOf(nScope, nKind)) {
                if (lpPalette->m_lpBlockDataWindow) lpPalette->m_lpBlockDataWindow->OnIdle();
                if (lpPalette->m_lpCharaDataWindow) lpPalette->m_lpCharaDataWindow->OnIdle();
                if (lpPalette->m_lpItemDataWindow) lpPalette->m_lpItemDataWindow->OnIdle();
            }
    if (DatabaseWindow* lpDatabase = OpenDatabase()) lpDatabase->OnIdle(1);
}
bool DatabasePreviewRunning()
{
    DatabaseWindow* lpDatabase = OpenDatabase();
    return lpDatabase && lpDatabase->PreviewRunning();
}
bool PaletteDataWindowAvailable(int32_t nKind)
{
    return nKind == PALETTE_KIND_BLOCK || nKind == PALETTE_KIND_CHARA || nKind == PALETTE_KIND_ITEM;
}
namespace {
// Where a data window opened without a palette window is held (a placed object
// while the stage palette window of its kind is closed).
BlockDataWindow* s_lpLoneBlockDataWindow = nullptr;
CharaDataWindow* s_lpLoneCharaDataWindow = nullptr;
ItemDataWindow* s_lpLoneItemDataWindow = nullptr;

// The group is disabled while the window is open; the window replaces the one the
// owner slot held (its unapplied edits are lost).
template <class TWindow>
bool OpenDataWindowIn(PaletteWindow* lpOwner, TWindow** lpSlot)
{
    WindowBase* lpParent = lpOwner ? static_cast<WindowBase*>(lpOwner) : CurrentStageWindow;
    // The window held before goes first: its closing step enables the group.
    delete *lpSlot;
    *lpSlot = nullptr;
    EditorWindowGroup.Enable(FALSE);
    TWindow* lpWindow = new (std::nothrow) TWindow(lpParent, &EditorWindowGroup, lpSlot);
    if (!lpWindow) {
        OutOfMemoryExit();
        return false;
    }
    *lpSlot = lpWindow;
    lpWindow->Build();
    return true;
}
}  // namespace
bool OpenPaletteDataWindow(PaletteWindow* lpOwner, int32_t nKind)
{
    if (nKind == PALETTE_KIND_BLOCK)
        return OpenDataWindowIn(lpOwner, lpOwner ? &lpOwner->m_lpBlockDataWindow : &s_lpLoneBlockDataWindow);
    if (nKind == PALETTE_KIND_CHARA)
        return OpenDataWindowIn(lpOwner, lpOwner ? &lpOwner->m_lpCharaDataWindow : &s_lpLoneCharaDataWindow);
    if (nKind == PALETTE_KIND_ITEM)
        return OpenDataWindowIn(lpOwner, lpOwner ? &lpOwner->m_lpItemDataWindow : &s_lpLoneItemDataWindow);
    return false;
}
// The palette window's own palette, rearranged at the window's position; the group
// stays disabled while the dialog runs.
bool RunDataMoveDialog(PaletteWindow* lpOwner)
{
    if (!lpOwner) return false;
    WindowGroup* lpGroup = lpOwner->m_lpGroup;
    if (lpGroup) lpGroup->Enable(0);
    const INT_PTR nResult =
        RunHeldDialog<DataMoveDialog>(0, IDD_DATA_MOVE, lpOwner, 1, lpGroup, lpOwner->m_nKind, lpOwner->m_nScope,
                                      lpOwner->m_nWindowX, lpOwner->m_nWindowY, &StageDoc.m_Selection.nIndex);
    if (lpGroup) lpGroup->Enable(1);
    return nResult == IDOK;
}
