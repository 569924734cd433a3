// The Game's long-lived objects, in the order they are built. They all live in this
// one file because C++ orders the construction of globals only within a file.
#include "game/shell/GameGlobals.h"

#include <cstring>

#include "game/play/StageLoading.h"
#include "game/shell/SaveData.h"
#include "game/shell/SceneManager.h"
#include "game/shell/SystemIniSettings.h"

WindowGroup MainWindowGroup;
namespace GameShell {
GameMainWindow MainWindow;
}
WorkerThread thGame;
WorkerThread thPause;
WorkerThread RankingThread;
StringEx CurrentStagePath;
volatile int32_t StageLoaded = 0;
MenuCursor GameMenuCursor;
CheckedVector<InputState> PlayerInputs(1);
SceneManager g_SceneManager;
SystemIniSettings SystemIni = {};

namespace {
// The palette bitmap; the other slots are filled as the scenes need them.
SURFACEDEF PaletteSurfaceDef()
{
    SURFACEDEF def = {};
    strcpy(def.szFileName, "bmp\\plt\\Palette.bmp");
    def.nMemoryKind = 1;
    return def;
}
}  // namespace

DDSURFACEDATA GameSurfaces[GAME_SURFACE_COUNT];
SURFACEDEF GameSurfaceDefs[GAME_SURFACE_COUNT] = {PaletteSurfaceDef()};

SURFACEDEF DigitSurfaceDefs[GAME_FONT_COUNT] = {{"", 1}, {"", 1}, {"", 1}, {"", 1}};
DDSURFACEDATA DigitSurfaces[GAME_FONT_COUNT];
FontDef GameFontDefs[GAME_FONT_COUNT] = {};
Font GameFonts[GAME_FONT_COUNT];

std::vector<DDSURFACEDATA> CharaExcSurfaces;
std::vector<SURFACEDEF> CharaExcSurfaceDefs;
std::vector<DDSURFACEDATA> SwordSurfaces;
std::vector<SURFACEDEF> SwordSurfaceDefs;
std::vector<DDSURFACEDATA> EffectSurfaces;
std::vector<SURFACEDEF> EffectSurfaceDefs;
std::vector<DDSURFACEDATA> MenuSurfaces;
std::vector<SURFACEDEF> MenuSurfaceDefs;
std::list<DDSURFACEDATA> PictureSurfaces;
std::list<SURFACEDEF> PictureSurfaceDefs;
std::list<DDSURFACEDATA> MessageWindowSurfaces;
std::list<SURFACEDEF> MessageWindowSurfaceDefs;

CheckedVector<SoundEntry> GameSounds;
CheckedVector<SoundDefinition> GameSoundDefs;

BgmManager GameBgm;
BgmManager::OggPath BgmOggTracks[BGM_SLOT_COUNT] = {"bgm\\Title.ogg"};
BgmManager::MidiPath BgmMidiTracks[BGM_SLOT_COUNT] = {"bgm\\Title.mid"};

uint8_t HbtMixTable[HBT_TABLE_SIZE];

StageData CurrentStage;
StageData StageTemplate;
SaveData g_SaveData;
SaveData g_SaveAtStart;
SaveData g_SaveAtPrevStart;
