#include "game/base/KeyConfig.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "library/core/PathUtil.h"

KeyConfig g_KeyConfig;

namespace {

int32_t Clamp(int32_t n, int32_t nLow, int32_t nHigh)
{
    return n < nLow ? nLow : (n > nHigh ? nHigh : n);
}

}  // namespace

// The file is the player's: a count past the twelve entries would read beyond the
// bindings, and one past eight buttons would set bits the button word does not have.
int32_t KeyConfig::EntryCount() const
{
    return Clamp(nEntryCount, KEY_ENTRY_BUTTON1, KEY_ENTRY_COUNT);
}

int32_t KeyConfig::JoystickCount() const
{
    return Clamp(nJoystickCount, 0, KEY_JOYSTICK_MAX);
}

int32_t ReadKeyConfig(const char* szPath, KeyConfig* lpConfig)
{
    FILE* fp = fopen(ProjectPath(szPath).c_str(), "rb");
    if (!fp) return 0;
    memset(lpConfig, 0, sizeof *lpConfig);
    fread(lpConfig, 1, sizeof *lpConfig, fp);
    fclose(fp);
    return 1;
}

void SetDefaultKeyConfig(KeyConfig* lpConfig)
{
    static const uint16_t s_nCodes[KEY_ENTRY_COUNT] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'Z', 'X',
                                                      'C',     'V',      'A',   'S',     'D', 'F'};
    for (int32_t i = 0; i < KEY_ENTRY_COUNT; ++i) {
        lpConfig->Bindings[i].nDevice = KEY_DEVICE_KEYBOARD;
        lpConfig->Bindings[i].nCode = s_nCodes[i];
    }
    lpConfig->nEntryCount = KEY_ENTRY_COUNT;
    lpConfig->nJoystickCount = 1;
    lpConfig->bUse = 0;
}
