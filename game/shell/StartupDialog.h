#pragma once
// The start-up dialog: asks for Direct3D or DirectDraw when System.ini leaves the
// choice to the player, and can remember the answer in user_data\Boot.dat.
#include <windows.h>

#include <cstdint>

#include "game/base/SystemIniSettings.h"
#include "library/window/BoundCheck.h"
#include "library/window/BoundRadio.h"
#include "library/window/DialogBase.h"

// Where the dialog opens, from the game window's top-left corner, and where the
// cursor then rests, from the dialog's corner (over the start button).
const int32_t STARTUP_DIALOG_OFFSET_X = 320 - 187;
const int32_t STARTUP_DIALOG_OFFSET_Y = 240 - 136;
const double STARTUP_CURSOR_OFFSET_X = 181.9;
const double STARTUP_CURSOR_OFFSET_Y = 198.9;

// Dialog 103, bound to GameBoot: the two radio buttons to nDrawMode, the check box
// to bNoDialog. The start button stores the controls, saves Boot.dat and ends with
// IDOK; the cancel button and closing the dialog end it with 0.
class StartupDialog : public DialogOf<StartupDialog> {
public:
    // Placed over the owner (the game window), modal, in the group.
    StartupDialog(WindowBase* lpOwner, WindowGroup* lpGroup);

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The corner the dialog was asked to open at.
    POINT m_ptCorner = {};

private:
    ControlGroup<BoundRadio> m_cgDirect3D;
    ControlGroup<BoundRadio> m_cgDirectDraw;
    ControlGroup<BoundCheck> m_cgNoDialog;
};

// The dialog's corner for a game window whose top-left corner is (x, y).
POINT StartupDialogCorner(int32_t x, int32_t y);

// The start-up choice: loads Boot.dat (a missing or damaged file keeps the
// defaults), shows the dialog over the game window unless Boot.dat says not to, and
// sets nDirect3D to the choice (1 Direct3D, else 0). False when the player
// cancelled; the Game then ends without a message.
bool StartupChoice(SystemIniSettings& settings);
