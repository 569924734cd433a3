#pragma once
// Driving a modeless property sheet in the tests: the thread's messages pumped (through
// the window group when one is given, which deletes a sheet the user closed), the
// sheet's Apply button, and a picture of the sheet for a person to look at.
#include <windows.h>
#include <prsht.h>

#include <string>

#include "library/window/WindowGroup.h"
#include "tests/text/ScreenShot.h"

namespace kstest {

// The thread's messages for a little while. With a group they pass its routing,
// which runs once per message: hWake is sent one so that it runs at least once.
inline void PumpSheet(WindowGroup* lpGroup = nullptr, HWND hWake = nullptr)
{
    if (lpGroup && hWake) PostMessageA(hWake, WM_NULL, 0, 0);
    MSG msg;
    for (int i = 0; i < 5; ++i) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (lpGroup && lpGroup->RouteMessage(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
}

// The sheet's Apply button, and the messages after it.
inline void PressApply(HWND hSheet, WindowGroup* lpGroup = nullptr, HWND hWake = nullptr)
{
    SendMessageA(hSheet, PSM_APPLY, 0, 0);
    PumpSheet(lpGroup, hWake);
}

// The sheet's client area written to <folder>\<name>.png.
inline bool ShotOfSheet(HWND hSheet, const std::string& strFolder, const char* szName)
{
    texttest::ScreenTurn turn(hSheet);
    texttest::PumpMessages();
    texttest::ScreenImage image = texttest::CaptureClientArea(hSheet);
    return texttest::WritePng(strFolder + "\\" + szName + ".png", image);
}

}  // namespace kstest
