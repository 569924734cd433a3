#pragma once
// FrameWindow: a WindowBase created with CreateWindowEx rather than from a dialog
// template. The Game's main window and the Editor's frame derive from it.
#include "library/window/WindowBase.h"

class FrameWindow : public WindowBase {
public:
    // Called from HandleMessage on WM_CREATE, after the common handling.
    virtual void OnCreate(WPARAM wParam, LPARAM lParam) {}

    int32_t HandleMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
};
