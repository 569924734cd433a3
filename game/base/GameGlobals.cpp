// The Game's long-lived objects, in the order they are built. They all live in this
// one file because C++ orders the construction of globals only within a file.
#include "game/base/GameGlobals.h"

#include <cstring>

#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "game/base/StageLoading.h"
#include "game/base/BootRecord.h"
#include "game/base/PaletteVariation.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "game/base/SystemIniSettings.h"

// The shell: window, threads, menu cursor, scene manager, display settings.
WindowGroup MainWindowGroup;
namespace GameShell {
// Constructed after MainWindowGroup above, since globals in one file are built in declaration
// order.
GameMainWindow MainWindow;
}
WorkerThread thGame;
WorkerThread thPause;
WorkerThread RankingThread;
StringEx CurrentStagePath;
volatile int32_t StageLoaded = 0;
MenuCursor GameMenuCursor;
// Starts with exactly one input state, and ResetGameGlobals restores that single entry.
CheckedVector<InputState> PlayerInputs(1);
SceneManager g_SceneManager;
BootRecord GameBoot;
SystemIniSettings SystemIni = {};

// The fixed surface table: definitions filled and the plain copies linked to the
// surfaces they draw from before anything else can use them.
namespace {
// Returns true only so that it can initialise a const global, which makes it run during static
// initialisation.
bool SetUpFixedSurfaces(SURFACEDEF* lpDefs, DDSURFACEDATA* lpSurfaces)
{
    FillGameSurfaceDefs(lpDefs);
    LinkGameSurfaceRedirects(lpSurfaces);
    return true;
}
// Digit strips: no file, colour key on.
const SURFACEDEF DIGIT_STRIP_DEF = {"", 1};
}  // namespace
// These arrays are defined before s_bFixedSurfacesReady, so they are constructed before the setup
// fills them.
DDSURFACEDATA GameSurfaces[GAME_SURFACE_COUNT];
SURFACEDEF GameSurfaceDefs[GAME_SURFACE_COUNT];
namespace {
// Runs once at start-up; ResetSurfaces calls the same setup again.
const bool s_bFixedSurfacesReady = SetUpFixedSurfaces(GameSurfaceDefs, GameSurfaces);
}

// Every digit strip starts from DIGIT_STRIP_DEF, the value ResetSurfaces puts back.
SURFACEDEF DigitSurfaceDefs[GAME_FONT_COUNT] = {DIGIT_STRIP_DEF, DIGIT_STRIP_DEF, DIGIT_STRIP_DEF, DIGIT_STRIP_DEF};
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

// Only slot 0 gets the title paths; the remaining slots are zero-filled.
BgmManager::OggPath BgmOggTracks[BGM_SLOT_COUNT] = {"bgm\\Title.ogg"};
BgmManager::MidiPath BgmMidiTracks[BGM_SLOT_COUNT] = {"bgm\\Title.mid"};
BgmManager GameBgm;

// This table has one entry more than the level and direction tables.
InvincibleColour InvincibleColours[INVINCIBLE_COLOUR_COUNT + 1] = {};
int32_t InvincibleLevels[INVINCIBLE_COLOUR_COUNT] = {};
int32_t InvincibleDirections[INVINCIBLE_COLOUR_COUNT] = {};
int32_t InvinciblePattern = 0;
int32_t PaletteCycleFrames = 0;
uint8_t HbtMixTable[HBT_TABLE_SIZE];

// The project and player records (the project's own are the data model's objects).
CheckedVector<CharaEffectRecord> PlayCharaEffects;
CheckedVector<ScrEffectRecord> PlayScrEffects;
StageData CurrentStage;
// StartFreePlay loads its stage into StageTemplate.
StageData StageTemplate;
// The running progress that StartFreePlay resets and then fills.
SaveData g_SaveData;
SaveData g_SaveAtStart;
SaveData g_SaveAtPrevStart;
OptionRecord GameOptions;

namespace {
template <class List>
void ReleaseSurfaceSet(List& surfaces)
{
    // Every surface is released before the container is emptied.
    for (DDSURFACEDATA& sd : surfaces) DDReleaseSurface(&sd);
    surfaces.clear();
}

void ResetSurfaces()
{
    // The fixed surfaces are put back to default-constructed values rather than released, then
    // their definitions and redirects are rebuilt as at start-up.
    for (DDSURFACEDATA& sd : GameSurfaces) sd = DDSURFACEDATA();
    SetUpFixedSurfaces(GameSurfaceDefs, GameSurfaces);
    for (int32_t i = 0; i < GAME_FONT_COUNT; ++i) {
        DigitSurfaces[i] = DDSURFACEDATA();
        DigitSurfaceDefs[i] = DIGIT_STRIP_DEF;
        GameFonts[i].Release();
        GameFontDefs[i] = FontDef{};
    }
    ReleaseSurfaceSet(CharaExcSurfaces);
    CharaExcSurfaceDefs.clear();
    ReleaseSurfaceSet(SwordSurfaces);
    SwordSurfaceDefs.clear();
    ReleaseSurfaceSet(EffectSurfaces);
    EffectSurfaceDefs.clear();
    ReleaseSurfaceSet(MenuSurfaces);
    MenuSurfaceDefs.clear();
    ReleaseSurfaceSet(PictureSurfaces);
    PictureSurfaceDefs.clear();
    ReleaseSurfaceSet(MessageWindowSurfaces);
    MessageWindowSurfaceDefs.clear();
}

void ResetSoundAndMusic()
{
    for (SoundEntry& entry : GameSounds) DS_ReleaseEntry(entry);
    GameSounds.clear();
    GameSoundDefs.clear();
    GameBgm.Release();
    // Zeroing the whole arrays empties every slot, then slot 0 gets its title paths back, matching
    // the initial values.
    memset(BgmOggTracks, 0, sizeof BgmOggTracks);
    memset(BgmMidiTracks, 0, sizeof BgmMidiTracks);
    strcpy(BgmOggTracks[0], "bgm\\Title.ogg");
    strcpy(BgmMidiTracks[0], "bgm\\Title.mid");
}
}  // namespace

// Returns every global of this file, and the project's palette, system data, databases and world
// map, to their starting values.
void ResetGameGlobals()
{
    // The window lists are emptied and the three worker threads exited before any scene, surface,
    // sound or data state is reset.
    MainWindowGroup.m_cgWindows.clear();
    MainWindowGroup.m_cgSheets.clear();
    thGame.Exit();
    thPause.Exit();
    RankingThread.Exit();
    CurrentStagePath = StringEx();
    StageLoaded = 0;
    GameMenuCursor = MenuCursor();
    PlayerInputs.assign(1, InputState());
    // The scene manager destroys its objects before its scene, mode and frame numbers are zeroed.
    g_SceneManager.DestroyAll();
    SceneManager& sm = g_SceneManager;
    sm.m_nScene = sm.m_nNextScene = sm.m_nPrevScene = 0;
    sm.m_nGameType = sm.m_nPlayMode = sm.m_nChallengeRow = sm.m_nChallengeTop = 0;
    sm.m_bRanking = sm.m_nFrameRate = sm.m_nFadeStep = 0;
    // Assigning a newly built record restores Direct3D (nDrawMode 1) with the start-up dialog
    // shown (bNoDialog 0).
    GameBoot = BootRecord();
    SystemIni = SystemIniSettings{};
    // Surfaces and fonts are reset before sounds and music, both after the threads have exited.
    ResetSurfaces();
    ResetSoundAndMusic();
    memset(InvincibleColours, 0, sizeof InvincibleColours);
    memset(InvincibleLevels, 0, sizeof InvincibleLevels);
    memset(InvincibleDirections, 0, sizeof InvincibleDirections);
    InvinciblePattern = 0;
    PaletteCycleFrames = 0;
    // The mix table is only zeroed here and is not refilled.
    memset(HbtMixTable, 0, sizeof HbtMixTable);
    ProjectCommonPalette.SetDefaults();
    ProjectSystemData.SetDefaults();
    ProjectDatabases.SetDefaults();
    PlayCharaEffects.clear();
    PlayScrEffects.clear();
    CurrentStage.SetDefaults();
    StageTemplate.SetDefaults();
    ProjectWorldMap.SetDefaults();
    g_SaveData.Reset();
    g_SaveAtStart.Reset();
    g_SaveAtPrevStart.Reset();
    GameOptions.SetDefaults();
}
