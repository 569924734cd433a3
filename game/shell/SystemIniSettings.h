#pragma once
// The display settings of System.ini beside the Game.
#include <windows.h>

#include <cstdint>

struct SystemIniSettings {
    int32_t nDirect3D;        // 0 DirectDraw, 1 Direct3D, 2 or more: the start-up choice
    int32_t nWindowMode;      // 0 full screen, other values a window
    int32_t nBpp;             // bits per pixel; 0 automatic
    int32_t nVSync;           // 0 off, 1 on, 2 or more automatic
    int32_t nShowFps;         // non-zero: the frame-rate text is drawn
    char szFreeStage[MAX_PATH];
};

extern SystemIniSettings SystemIni;

// Reads one number from a file of "key=value" lines (blanks and carriage returns
// are not part of a key; the first line with the key counts). The value stays as
// it was when the file or the key is missing. 1 when the key was found.
int32_t ReadIniNumber(const char* szPath, const char* szKey, int32_t& nValue);
