/*
 * Holds the main window handle and a replaceable fatal-close handler that is never null, plus an
 * integer clamp.
 */
#include "library/core/AppState.h"

HWND MainWindowHandle = nullptr;

namespace {
void PostCloseToMainWindow()
{
    if (MainWindowHandle) PostMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
}
FatalCloseHandler g_pfnFatalClose = PostCloseToMainWindow;
}  // namespace

FatalCloseHandler SetFatalCloseHandler(FatalCloseHandler pfnHandler)
{
    FatalCloseHandler pfnOld = g_pfnFatalClose;
    // Null restores the default, so RequestFatalClose always has a handler to call.
    g_pfnFatalClose = pfnHandler ? pfnHandler : PostCloseToMainWindow;
    return pfnOld;
}

void RequestFatalClose()
{
    g_pfnFatalClose();
}

int32_t ClampInt(int32_t& nValue, int32_t nMin, int32_t nMax)
{
    if (nValue < nMin) nValue = nMin;
    else if (nValue > nMax) nValue = nMax;
    return nValue;
}
