// Presentation of a DirectDraw frame: the window blit, the vertical-blank wait and
// the full-screen flip that the Game's frame chooses between.
#include "library/draw/DrawDevice.h"

namespace {
IDirectDrawSurface7* Primary()
{
    return (lpDirectDraw && PrimarySurface.lpDD) ? PrimarySurface.lpDD->lpDDSurface : nullptr;
}
IDirectDrawSurface7* Back()
{
    return BackBuffer.lpDD ? BackBuffer.lpDD->lpDDSurface : nullptr;
}
}  // namespace

HRESULT DDBltToWindow()
{
    IDirectDrawSurface7* lpPrimary = Primary();
    IDirectDrawSurface7* lpBack = Back();
    if (!lpPrimary || !lpBack) return DDERR_NOTINITIALIZED;
    return lpPrimary->Blt(&ClientRect, lpBack, nullptr, DDBLT_WAIT, nullptr);
}

HRESULT DDWaitForVerticalBlank()
{
    if (!Primary()) return DDERR_NOTINITIALIZED;
    return lpDirectDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
}

HRESULT DDFlip()
{
    IDirectDrawSurface7* lpPrimary = Primary();
    if (!lpPrimary) return DDERR_NOTINITIALIZED;
    return lpPrimary->Flip(nullptr, DDFLIP_WAIT);
}

uint32_t DDGetMonitorFrequency()
{
    if (!lpDirectDraw) return 0;
    DWORD nRate = 0;
    if (FAILED(lpDirectDraw->GetMonitorFrequency(&nRate))) return 0;
    return static_cast<uint32_t>(nRate);
}
