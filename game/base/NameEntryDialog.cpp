/*
 * Builds, runs and tears down the modal name-entry dialog. The constructor places the dialog at a
 * corner worked out from the owner window, moves the mouse pointer there and binds the single edit
 * to one of three strings. OnInitDialog attaches and loads that edit, then focuses it with its
 * whole text selected. OnCommand writes the edit back into the bound string only for OK. The
 * destructor ends a dialog whose window still exists and removes it from its window group, and
 * RunNameEntryDialog wraps this whole life in one call.
 */
#include "game/base/NameEntryDialog.h"

#include <new>

#include "game/base/GameDialogIds.h"
#include "game/base/GameGlobals.h"
#include "game/base/OptionRecord.h"
#include "game/base/PlaySceneAccess.h"
#include "game/base/SceneManager.h"
#include "library/core/MessageBox.h"
#include "library/draw/DrawDevice.h"
#include "library/window/WindowGroup.h"

// Full screen ignores x and y; windowed adds the offset to the window's position, so a window at
// (100, 50) gives the corner (340, 270).
POINT NameEntryCorner(int32_t bWindowed, int32_t x, int32_t y)
{
    if (!bWindowed) return POINT{NAME_ENTRY_OFFSET_X, NAME_ENTRY_OFFSET_Y};
    return POINT{x + NAME_ENTRY_OFFSET_X, y + NAME_ENTRY_OFFSET_Y};
}

namespace {

// A null owner is placed as in full screen at the screen's origin, so the dialog still gets a
// corner.
POINT OwnerCorner(WindowBase* lpOwner)
{
    return lpOwner ? NameEntryCorner(Windowed, lpOwner->m_nWindowX, lpOwner->m_nWindowY)
                   : NameEntryCorner(0, 0, 0);
}

}  // namespace

// The same owner yields the corner for each base coordinate and again for m_ptCorner, so the
// base's position and the pointer placement agree.
NameEntryDialog::NameEntryDialog(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogOf(IDD_NAME_ENTRY, lpOwner, 1, lpGroup, OwnerCorner(lpOwner).x, OwnerCorner(lpOwner).y)
{
    m_ptCorner = OwnerCorner(lpOwner);
    // The pointer rests on the dialog, so that it is where the player looks.
    SetCursorPos(m_ptCorner.x + NAME_ENTRY_CURSOR_X, m_ptCorner.y + NAME_ENTRY_CURSOR_Y);
    // The options scene wins over a live play scene, whose ranking name is reached through the
    // registered access call; with neither, the dialog's own string is edited and lost with the
    // dialog.
    if (g_SceneManager.m_nGameType == GAME_TYPE_OPTIONS) m_lpText = &GameOptions.m_strRegisterName;
    else if (g_pPlayScene) m_lpText = PlayAccess().pfnRankName(g_pPlayScene);
    else m_lpText = &m_strUnbound;
    m_cgEdits.Resize(1);
    // StoreControls later writes the edit's contents through m_lpText, so the bound string
    // receives the name only on OK.
    m_cgEdits[0].m_Desc.Set(IDC_NAME_ENTRY_EDIT, m_lpText, OPTION_NAME_CHARS, 1);
    m_vControlIds.push_back(IDC_NAME_ENTRY_EDIT);
}

NameEntryDialog::~NameEntryDialog()
{
    if (HasWindow()) {
        End(0);
        // The group may hold the registered window rather than this object, so that pointer is the
        // one searched for.
        WindowBase* lpSelf = m_lpRegistered ? m_lpRegistered : this;
        bool bFound = false;
        if (m_lpGroup) {
            CheckedVector<WindowBase*>& windows = m_lpGroup->m_cgWindows;
            for (auto it = windows.begin(); it != windows.end(); ++it) {
                if (*it != lpSelf) continue;
                // Erasing invalidates the iterator, so the loop stops at the first match.
                windows.erase(it);
                bFound = true;
                break;
            }
        }
        // The box also appears when there is no group at all, since nothing could then be removed.
        if (!bFound) ErrorBoxF("ウインドウの破棄に失敗！");
    }
    m_cgEdits.clear();
    m_vControlIds.clear();
}

LRESULT NameEntryDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    // The focus was set to the edit: the dialog manager must not move it.
    case WM_INITDIALOG: return FALSE;
    // Closing from the caption ends like cancel, with 0 and nothing stored.
    case WM_CLOSE:
        End(0);
        return TRUE;
    case WM_DESTROY: return TRUE;
    default: return nHandled;
    }
}

void NameEntryDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    AttachControls(&m_cgEdits);
    LoadControls();
    m_bInitialised = 1;
    // Guards against an edit whose control window was not created.
    if (m_cgEdits.Count() > 0 && m_cgEdits[0].m_Ctrl.m_hWnd) {
        HWND hEdit = m_cgEdits[0].m_Ctrl.m_hWnd;
        SetFocus(hEdit);
        // A selection from 0 to 0x7FFFFFFF covers the whole text, so typing replaces the old name
        // at once.
        SendMessageA(hEdit, EM_SETSEL, 0, 0x7FFFFFFF);
    }
}

void NameEntryDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!AcceptCommand(wParam)) return;
    switch (LOWORD(wParam)) {
    case IDC_NAME_ENTRY_OK:
        // Storing before End means the bound string already holds the new name when DoModal
        // returns.
        StoreControls();
        End(IDOK);
        break;
    case IDC_NAME_ENTRY_CANCEL:
    case IDCANCEL:
        End(0);
        break;
    default:
        DialogBase::OnCommand(wParam, lParam);
        break;
    }
}

INT_PTR RunNameEntryDialog()
{
    // With nothrow, a failed allocation is a null pointer and leads to OutOfMemoryExit rather than
    // an exception.
    NameEntryDialog* lpDialog = new (std::nothrow) NameEntryDialog(&GameShell::MainWindow, &MainWindowGroup);
    if (!lpDialog) {
        OutOfMemoryExit();
        return 0;
    }
    const INT_PTR nResult = lpDialog->DoModal(0);
    // Deleting after DoModal runs the destructor, which takes the dialog out of MainWindowGroup.
    delete lpDialog;
    return nResult;
}
