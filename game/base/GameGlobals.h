#pragma once
// The Game's long-lived objects: built before WinMain runs (in the order of
// GameGlobals.cpp, one file, so that the order holds) and destroyed after it
// returns, in reverse order. The project records the Game plays (System record,
// databases, common palette, world map) are the data model's own objects.
#include <windows.h>

#include <cstdint>
#include <list>
#include <vector>

#include "datamodel/CharaEffectRecord.h"
#include "datamodel/ScrEffectRecord.h"
#include "game/base/GameSurfaceTable.h"
#include "game/base/GameWindow.h"
#include "game/base/InputState.h"
#include "game/base/OptionRecord.h"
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

// The fixed surface table (GameSurfaceTable.h) and its definitions.
extern DDSURFACEDATA GameSurfaces[GAME_SURFACE_COUNT];
extern SURFACEDEF GameSurfaceDefs[GAME_SURFACE_COUNT];

// The four fonts and their digit strips: 0 small (10-dot cells), 1 the menu and
// message font and 2 its second colour (16-dot cells), 3 the title font (32-dot).
const int32_t GAME_FONT_COUNT = 4;
extern SURFACEDEF DigitSurfaceDefs[GAME_FONT_COUNT];
extern DDSURFACEDATA DigitSurfaces[GAME_FONT_COUNT];
extern FontDef GameFontDefs[GAME_FONT_COUNT];
extern Font GameFonts[GAME_FONT_COUNT];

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

// The sound-effect table (GameSoundTable.h), built by the start-up.
extern CheckedVector<SoundEntry> GameSounds;
extern CheckedVector<SoundDefinition> GameSoundDefs;

// The music: one track per BGM slot (0 title, 1 story, 2 challenge, 3 options,
// 4 stage), and the track tables the manager plays from; the title's names are
// preset, SetTrack names the others.
const int32_t BGM_SLOT_COUNT = 5;
extern BgmManager::OggPath BgmOggTracks[BGM_SLOT_COUNT];
extern BgmManager::MidiPath BgmMidiTracks[BGM_SLOT_COUNT];
extern BgmManager GameBgm;

// The 8-bit mixing table of the palette variation.
extern uint8_t HbtMixTable[HBT_TABLE_SIZE];

// Run-time copies of the character-effect and screen-effect databases, made at
// start-up; the effect-state tables are built from them.
extern CheckedVector<CharaEffectRecord> PlayCharaEffects;
extern CheckedVector<ScrEffectRecord> PlayScrEffects;

// The player's options (user_data\Option.dat).
extern OptionRecord GameOptions;

// Returns every object of this file, and the project records the Game reads, to
// the state they have before WinMain: no scene, no surface, font, sound or music,
// the tables as built, the records at their defaults. For headless tests.
void ResetGameGlobals();
