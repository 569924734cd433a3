/*
 * Lets WindowBase handle every message first, then on WM_CREATE calls OnCreate and returns the
 * base result.
 */
#include "library/window/FrameWindow.h"

int32_t FrameWindow::HandleMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    int32_t nResult = WindowBase::HandleMessage(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_CREATE) OnCreate(wParam, lParam);
    return nResult;
}
