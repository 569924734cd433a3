#pragma once
// Sound requests of the game thread: the main window plays the sound (it owns the
// sound device), and the sender waits in SendMessageA until it has started.
#include <cstdint>

// Message the main window answers by playing sound effect wParam.
const unsigned int WM_PLAY_SOUND = 0x0400 + 5;  // WM_USER + 5

// The database's sounds follow the system sounds 0 to 15.
const int32_t SYSTEM_SOUND_COUNT = 16;

// Plays system sound nSound. Nothing without a main window.
void PlaySystemSound(int32_t nSound);
// Plays database sound nSound (1 and up); 0 means no sound.
void PlayUserSound(int16_t nSound);
