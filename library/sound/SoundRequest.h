#pragma once
// Sound requests of the game thread: the main window plays the sound (it owns the
// sound device), and the sender waits in SendMessageA until it has started.
#include <cstdint>

// Message the main window answers by playing sound effect wParam.
const unsigned int WM_PLAY_SOUND = 0x0400 + 5;  // WM_USER + 5

// Database sound n is requested as entry n + USER_SOUND_BASE: the database's
// sounds 1 and up follow the system sounds 0 to 16 of the sound table.
const int32_t USER_SOUND_BASE = 16;

// Plays system sound nSound. Nothing without a main window.
void PlaySystemSound(int32_t nSound);
// Plays database sound nSound (1 and up); 0 means no sound.
void PlayUserSound(int16_t nSound);
