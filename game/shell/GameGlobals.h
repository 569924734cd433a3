#pragma once
// The Game's long-lived objects: built before WinMain runs (in the order of
// GameGlobals.cpp, one file, so that the order holds) and destroyed after it
// returns, in reverse order.
#include <windows.h>

#include <cstdint>
#include <list>
#include <vector>

#include "game/shell/GameWindow.h"
#include "game/shell/InputState.h"
#include "library/core/CheckedContainers.h"
#include "library/core/MenuCursor.h"
#include "library/core/WorkerThread.h"
#include "library/draw/DrawSurface.h"
#include "library/draw/Font.h"
#include "library/draw/HbtTable.h"
#include "library/sound/BgmManager.h"
#include "library/sound/SoundEffects.h"
#include "library/window/WindowGroup.h"

// The window group every dialog of the Game is given.
extern WindowGroup MainWindowGroup;

// The worker threads (StageLoadThread is the data model's, shared with the Editor).
extern WorkerThread thGame;
extern WorkerThread thPause;
extern WorkerThread RankingThread;

// The cursor of the menus.
extern MenuCursor GameMenuCursor;

// The players' input records: exactly one, player 1's (every caller takes element 0).
extern CheckedVector<InputState> PlayerInputs;

// The fixed surface table and its definitions.
const int32_t GAME_SURFACE_COUNT = 69;
extern DDSURFACEDATA GameSurfaces[GAME_SURFACE_COUNT];
extern SURFACEDEF GameSurfaceDefs[GAME_SURFACE_COUNT];
// Slot of the palette bitmap in the table.
const int32_t SURFACE_PALETTE = 0;

// The four fonts and their digit strips.
const int32_t GAME_FONT_COUNT = 4;
extern FontDef GameFontDefs[GAME_FONT_COUNT];
extern Font GameFonts[GAME_FONT_COUNT];
extern SURFACEDEF DigitSurfaceDefs[GAME_FONT_COUNT];
extern DDSURFACEDATA DigitSurfaces[GAME_FONT_COUNT];

// The surface sets the scenes and the stage fill, each with the definitions of
// its surfaces beside it.
extern std::vector<DDSURFACEDATA> CharaExcSurfaces;
extern std::vector<SURFACEDEF> CharaExcSurfaceDefs;
extern std::vector<DDSURFACEDATA> SwordSurfaces;
extern std::vector<SURFACEDEF> SwordSurfaceDefs;
extern std::vector<DDSURFACEDATA> EffectSurfaces;
extern std::vector<SURFACEDEF> EffectSurfaceDefs;
extern std::vector<DDSURFACEDATA> MenuSurfaces;
extern std::vector<SURFACEDEF> MenuSurfaceDefs;
extern std::list<DDSURFACEDATA> PictureSurfaces;
extern std::list<SURFACEDEF> PictureSurfaceDefs;
extern std::list<DDSURFACEDATA> MessageWindowSurfaces;
extern std::list<SURFACEDEF> MessageWindowSurfaceDefs;

// The sound-effect table: entries 0 to 16 the system sounds, 16 + k the sound
// database's record k.
extern CheckedVector<SoundEntry> GameSounds;
extern CheckedVector<SoundDefinition> GameSoundDefs;

// The music: one track per BGM slot (0 title, 1 story, 2 challenge, 3 options,
// 4 stage), and the track tables the manager plays from.
const int32_t BGM_SLOT_COUNT = 5;
extern BgmManager GameBgm;
extern BgmManager::OggPath BgmOggTracks[BGM_SLOT_COUNT];
extern BgmManager::MidiPath BgmMidiTracks[BGM_SLOT_COUNT];

// The 8-bit mixing table of the palette variation.
extern uint8_t HbtMixTable[HBT_TABLE_SIZE];
