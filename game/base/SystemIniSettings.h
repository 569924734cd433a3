#pragma once
// The display settings of System.ini beside the Game, and the reader of that file.
//
// The file is a list of lines of a key, "=" and a value, closed by a line "Exit" (or
// a NUL character). The key words come from the project's key table (the System
// record's six IniKeyEntry records, in the order of the fields below), so a game's
// author may rename them; an entry's position decides which setting it sets.
#include <windows.h>

#include <cstdint>

#include "datamodel/IniKeyEntry.h"
#include "library/core/CheckedContainers.h"

struct SystemIniSettings {
    int32_t nDirect3D;        // 0 DirectDraw, 1 Direct3D, 2 or more: the start-up choice
    int32_t nWindowMode;      // 0 full screen, other values a window
    int32_t nBpp;             // bits per pixel; 0 automatic
    int32_t nVSync;           // 0 off, 1 on, 2 or more automatic
    int32_t nShowFps;         // non-zero: the frame-rate text is drawn
    char szFreeStage[MAX_PATH];  // stage or replay file played at once; empty for none
};

extern SystemIniSettings SystemIni;

// Positions of the settings in the key table.
enum SystemIniSetting : int32_t {
    INI_SETTING_DIRECT3D = 0,
    INI_SETTING_WINDOW_MODE = 1,
    INI_SETTING_BPP = 2,
    INI_SETTING_VSYNC = 3,
    INI_SETTING_SHOW_FPS = 4,
    INI_SETTING_FREE_STAGE = 5,
};

// Longest key or value the reader keeps; the rest of a longer one is read and
// dropped.
const int32_t SYSTEM_INI_TEXT_MAX = 2047;
// Lines the reader looks at before it takes the file as read.
const int32_t SYSTEM_INI_MAX_LINES = 10000;

// Every setting takes its key's default: the five numbers their default numbers,
// szFreeStage the stage key's default text (empty when it has none). The table is
// read with checked access: a table of fewer than six keys is a fatal error.
void SystemIniDefaults(SystemIniSettings& settings, const CheckedVector<IniKeyEntry>& cgKeys);

// Reads the file into the settings; what the file does not name keeps its value.
// 1 when the file was read to its "Exit" line, a NUL character or its 10,000th line;
// 0 when it cannot be opened or ends before any of them (what was read up to the
// end has then been set: the caller takes the defaults again).
int32_t SystemIniReader(const char* szFileName, SystemIniSettings& settings,
                        const CheckedVector<IniKeyEntry>& cgKeys);

// A number as the file writes it: blanks, a sign, digits; anything after the digits
// is ignored, no digits give 0, and a number beyond int32 is held at its limit.
int32_t SystemIniNumber(const char* szValue);
