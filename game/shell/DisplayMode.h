#pragma once
// The display mode the Game opens: the settings of System.ini resolved against the
// desktop and the system, and checked before the drawing layer is made.
#include <cstdint>

#include "game/base/SystemIniSettings.h"

// The two messages of a mode that cannot work.
extern const char* const DISPLAY_MODE_WINDOW_MESSAGE;
extern const char* const DISPLAY_MODE_MESSAGE;

struct DisplayMode {
    int32_t bWindowed;    // the drawing layer's windowed flag
    int32_t nVSync;       // 0 off, 1 on
    int32_t nBpp;         // bits per pixel
    const char* szError;  // null for a mode that works, else one of the two messages
};

// What the drawing layer is asked for, from the settings (nDirect3D already 0 or 1),
// the desktop's bits per pixel (read in window mode only), whether the system is
// Windows 6.0 or later, and the project's bitmap format (0 = 8-bit palette bitmaps,
// other values = 24-bit bitmaps).
DisplayMode ResolveDisplayMode(const SystemIniSettings& settings, int32_t nDesktopDepth, int32_t bOSVersion6,
                               int32_t nBitmapFormat);
