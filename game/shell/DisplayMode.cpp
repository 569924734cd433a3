#include "game/shell/DisplayMode.h"

const char* const DISPLAY_MODE_WINDOW_MESSAGE =
    "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
const char* const DISPLAY_MODE_MESSAGE = "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";

namespace {

int32_t ResolveVSync(const SystemIniSettings& settings, bool bWindowed, int32_t bOSVersion6)
{
    if (settings.nDirect3D) return settings.nVSync >= 2 ? 1 : settings.nVSync;
    // A DirectDraw window is paced by the Game's own frame timer, never by the display.
    if (bWindowed) return 0;
    if (settings.nVSync >= 2) return bOSVersion6 ? 0 : 1;
    return settings.nVSync;
}

int32_t ResolveDepth(const SystemIniSettings& settings, bool bWindowed, int32_t nDesktopDepth,
                     int32_t nBitmapFormat)
{
    if (settings.nBpp != 0) return settings.nBpp;
    if (bWindowed) return nDesktopDepth;
    return !settings.nDirect3D && nBitmapFormat == 0 ? 8 : 32;
}

bool DepthWorks(const SystemIniSettings& settings, bool bWindowed, int32_t nDepth, int32_t nDesktopDepth,
                int32_t nBitmapFormat)
{
    // 8 bits per pixel needs DirectDraw's palette, which exists only full screen.
    const bool bPaletteDepth = !settings.nDirect3D && nBitmapFormat == 0 && !bWindowed && nDepth == 8;
    if (nDepth != 16 && nDepth != 32 && !bPaletteDepth) return false;
    return !bWindowed || nDepth == nDesktopDepth;
}

}  // namespace

DisplayMode ResolveDisplayMode(const SystemIniSettings& settings, int32_t nDesktopDepth, int32_t bOSVersion6,
                               int32_t nBitmapFormat)
{
    DisplayMode mode = {};
    const bool bWindowed = settings.nWindowMode != 0;
    mode.bWindowed = bWindowed ? 1 : 0;
    mode.nVSync = ResolveVSync(settings, bWindowed, bOSVersion6);
    mode.nBpp = ResolveDepth(settings, bWindowed, nDesktopDepth, nBitmapFormat);
    if (DepthWorks(settings, bWindowed, mode.nBpp, nDesktopDepth, nBitmapFormat)) return mode;
    // In a window the depth has to match the desktop's colour setting: when it was
    // asked for as 16 or 32, or taken from the desktop itself, that setting is what
    // the player must change.
    const bool bWindowAdvice = bWindowed && (mode.nBpp == 16 || mode.nBpp == 32 || settings.nBpp == 0);
    mode.szError = bWindowAdvice ? DISPLAY_MODE_WINDOW_MESSAGE : DISPLAY_MODE_MESSAGE;
    return mode;
}
