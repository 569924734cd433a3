#pragma once
// Small helpers the menu scenes share: player 1's input, the fixed surfaces by slot,
// the buttons and system sounds of the menus, and the close of the Game on a fault
// that leaves a scene without its pictures.
#include <windows.h>

#include <cstdint>

#include "game/base/GameGlobals.h"
#include "game/base/SceneManager.h"
#include "library/core/AppState.h"

// Buttons of the menus: 1 decides, 2 cancels, 3 and 4 work the ranking display.
const uint16_t MENU_BUTTON_DECIDE = 0x1;
const uint16_t MENU_BUTTON_CANCEL = 0x2;
const uint16_t MENU_BUTTON_RANKING = 0x4;
const uint16_t MENU_BUTTON_NEXT_RANKING = 0x8;
const uint16_t MENU_DIRECTION_BITS = 0xF;

// The system sounds of the menus (entries of the sound table).
const int32_t MENU_SOUND_CURSOR = 0;
const int32_t MENU_SOUND_DECIDE = 1;
const int32_t MENU_SOUND_CANCEL = 2;
const int32_t MENU_SOUND_ERROR = 3;
const int32_t MENU_SOUND_MENU_CALL = 4;
const int32_t MENU_SOUND_SAVE = 5;
const int32_t MENU_SOUND_PAGE = 6;

// Fixed surface slots of the menu scenes.
const int32_t MENU_SURFACE_WINDOW = 45;         // bmp\Window.bmp
const int32_t MENU_SURFACE_ACCESSORY = 49;      // bmp\Accessory.bmp
const int32_t MENU_SURFACE_SYMBOL = 50;         // bmp\Symbol.bmp
const int32_t MENU_SURFACE_MAP_CHIP = 52;       // bmp\WorldMapChip.bmp
const int32_t MENU_SURFACE_WORLD_EVENT = 53;    // bmp\WorldEvent.bmp
const int32_t MENU_SURFACE_MAP_WORK = 67;       // the world map's 640 x 480 work surface (video memory)

inline InputState& MenuPlayer()
{
    return PlayerInputs[0];
}

inline DDSURFACEDATA& MenuSurface(int32_t nSlot)
{
    return GameSurfaces[nSlot];
}

inline void CloseGameWindow()
{
    PostMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
}

// Asks the scene manager for scene nScene (the scene then fades out).
inline void RequestNextScene(int32_t nScene)
{
    g_SceneManager.m_nNextScene = nScene;
}
