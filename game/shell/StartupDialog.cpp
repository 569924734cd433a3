/*
 * Shows the start-up dialog, which binds its controls to GameBoot, and turns the result into the
 * Direct3D setting. StartupChoice loads Boot.dat and runs the dialog modally unless Boot.dat turns
 * it off. The start button stores the controls and saves them back before the dialog ends. Once
 * the check box is saved as set, later starts skip the dialog.
 */
#include "game/shell/StartupDialog.h"

#include <new>

#include "datamodel/PathTable.h"
#include "datamodel/SystemData.h"
#include "game/base/BootRecord.h"
#include "game/base/GameDialogIds.h"
#include "game/base/GameGlobals.h"
#include "library/core/MessageBox.h"

POINT StartupDialogCorner(int32_t x, int32_t y)
{
    return POINT{x + STARTUP_DIALOG_OFFSET_X, y + STARTUP_DIALOG_OFFSET_Y};
}

namespace {

POINT OwnerCorner(WindowBase* lpOwner)
{
    // Without an owner the dialog opens at the offset from the screen's corner (0, 0).
    return lpOwner ? StartupDialogCorner(lpOwner->m_nWindowX, lpOwner->m_nWindowY) : StartupDialogCorner(0, 0);
}

}  // namespace

StartupDialog::StartupDialog(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogOf(IDD_STARTUP, lpOwner, 1, lpGroup, OwnerCorner(lpOwner).x, OwnerCorner(lpOwner).y)
{
    // The base class gets the corner before this body runs, so the corner is worked out again here
    // to keep it.
    m_ptCorner = OwnerCorner(lpOwner);
    // The cursor waits over the start button, so a click starts the game.
    SetCursorPos(static_cast<int32_t>(m_ptCorner.x + STARTUP_CURSOR_OFFSET_X),
                 static_cast<int32_t>(m_ptCorner.y + STARTUP_CURSOR_OFFSET_Y));
    // Both radio buttons write to nDrawMode: the Direct3D button writes 1 and the DirectDraw
    // button writes 0.
    m_cgDirect3D.m_Desc.Set(IDC_STARTUP_DIRECT3D, &GameBoot.nDrawMode, 1);
    m_cgDirectDraw.m_Desc.Set(IDC_STARTUP_DIRECTDRAW, &GameBoot.nDrawMode, 0);
    m_cgNoDialog.m_Desc.Set(IDC_STARTUP_NO_DIALOG, &GameBoot.bNoDialog);
}

LRESULT StartupDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Every message goes to the base handling first. The cases below only change the return value.
    const int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    // Returning TRUE lets Windows give the focus to the default control.
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE:
        // Closing the window counts as a cancel.
        End(0);
        return TRUE;
    case WM_DESTROY: return TRUE;
    default: return nHandled;
    }
}

void StartupDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, ProjectSystemData.m_strGameTitle.c_str());
    // The controls are attached before LoadControls, so they open with GameBoot's values.
    AttachOne(&m_cgDirect3D);
    AttachOne(&m_cgDirectDraw);
    AttachOne(&m_cgNoDialog);
    LoadControls();
    m_bInitialised = 1;
}

void StartupDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!AcceptCommand(wParam)) return;
    DialogBase::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_STARTUP_START:
        // The controls are stored into GameBoot first, so Boot.dat records the choice.
        StoreControls();
        GameBoot.Save(PathTable[PATH_BOOT]);
        End(IDOK);
        break;
    case IDC_STARTUP_CANCEL: End(0); break;
    default: break;
    }
}

bool StartupChoice(SystemIniSettings& settings)
{
    GameBoot.Load(PathTable[PATH_BOOT]);
    if (GameBoot.bNoDialog == 0) {
        StartupDialog* lpDialog = new (std::nothrow) StartupDialog(&GameShell::MainWindow, &MainWindowGroup);
        if (!lpDialog) {
            OutOfMemoryExit();
            return false;
        }
        const INT_PTR nResult = lpDialog->DoModal(0);
        delete lpDialog;
        // A result of 0, from cancel or close, ends the start-up.
        if (nResult == 0) return false;
    }
    // Any draw mode other than 1 means DirectDraw. For example, 2 gives nDirect3D 0.
    settings.nDirect3D = GameBoot.nDrawMode == 1 ? 1 : 0;
    return true;
}
