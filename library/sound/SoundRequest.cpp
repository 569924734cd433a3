/*
 * Forwards sound requests to the main window as WM_PLAY_SOUND, shifting database sounds past the
 * system sounds.
 */
#include "library/sound/SoundRequest.h"

#include <windows.h>

#include "library/core/AppState.h"

void PlaySystemSound(int32_t nSound)
{
    if (!MainWindowHandle) return;
    SendMessageA(MainWindowHandle, WM_PLAY_SOUND, static_cast<WPARAM>(nSound), 0);
}

void PlayUserSound(int16_t nSound)
{
    if (nSound == 0) return;
    PlaySystemSound(nSound + USER_SOUND_BASE);
}
