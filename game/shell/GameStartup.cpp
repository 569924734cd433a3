#include "game/shell/GameStartup.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>

#include "datamodel/DatabaseSet.h"
#include "datamodel/DefaultData.h"
#include "datamodel/FlowRecord.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PathTable.h"
#include "datamodel/SystemData.h"
#include "datamodel/SystemOptionTables.h"
#include "datamodel/WorldMapData.h"
#include "game/play/AnimePatternTables.h"
#include "game/play/EffectState.h"
#include "game/shell/CommandLinePath.h"
#include "game/shell/DisplayMode.h"
#include "game/base/FreePlay.h"
#include "game/base/GameDatabases.h"
#include "game/base/GameGlobals.h"
#include "game/shell/GameScenes.h"
#include "game/shell/GameSoundTable.h"
#include "game/base/GameWindow.h"
#include "game/base/InputDevices.h"
#include "game/base/PaletteVariation.h"
#include "game/base/PlayerInput.h"
#include "game/base/SceneManager.h"
#include "game/shell/StartupDialog.h"
#include "game/base/SystemIniSettings.h"
#include "library/core/AppState.h"
#include "library/core/DisplayReport.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/SerializableRecord.h"
#include "library/core/StartupProfile.h"
#include "library/core/SystemReport.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/Font.h"
#include "library/sound/SoundEffects.h"
#include "library/window/KeyboardHook.h"

const char* const GameFolders[GAME_FOLDER_COUNT] = {
    "user_data",     "user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\rpl4",
    "data",          "data\\database",   "data\\stg4",           "data\\stg4\\old_ver", "data\\work",
    "data\\plt4",    "bmp",              "bmp\\back",            "bmp\\chara_sp",   "bmp\\effect",
    "bmp\\picture",  "bmp\\sword",       "bmp\\convert",         "bmp\\plt",        "bmp\\hbt",
    "wave",          "bgm",
};

namespace {

// Shown by the drawing layer when Direct3D cannot make a texture.
const char* const TEXTURE_ERROR_MESSAGE =
    "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
    "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。";

// The four fonts: face (set at start-up), glyph width and height, cell width and
// line height, text colour, window-frame slot, frame style, frame colour, letter
// pictures' slot. The digit strips are ten cells of each.
const FontDef FONT_ROWS[GAME_FONT_COUNT] = {
    {"", 0, 9, 10, 10, 241, SURFACE_WINDOW, 1, 240, SURFACE_SYMBOL},
    {"", 0, 15, 16, 16, 241, SURFACE_WINDOW, 1, 240, SURFACE_SYMBOL},
    {"", 0, 15, 16, 16, 242, SURFACE_WINDOW, 1, 240, SURFACE_SYMBOL},
    {"", 0, 30, 32, 32, 241, SURFACE_WINDOW, 1, 240, SURFACE_SYMBOL},
};
const int32_t MENU_FONT = 1;

const char* const MSG_LOAD_FAILED = "%s のロードに失敗！";
const char* const MSG_READ_FAILED = "%s の読み込みに失敗…";

void CreateFolders()
{
    for (const char* szFolder : GameFolders) CreateDirectoryA(szFolder, nullptr);
}

int32_t DesktopDepth(HWND hWnd)
{
    HDC hdc = GetDC(hWnd);
    int32_t nDepth = GetDeviceCaps(hdc, BITSPIXEL);
    ReleaseDC(hWnd, hdc);
    return nDepth;
}

// System.ini over the defaults of the project's key table (a file that cannot be
// read leaves every setting at its default), then the start-up choice when the
// file leaves the back end to the player. False when the player cancelled.
bool ReadDisplaySettings()
{
    const CheckedVector<IniKeyEntry>& cgKeys = ProjectSystemData.m_cgIniKeys;
    SystemIniDefaults(SystemIni, cgKeys);
    if (!SystemIniReader("System.ini", SystemIni, cgKeys)) {
        ReportLogError("System.ini の読み込みに失敗しました！");
        SystemIniDefaults(SystemIni, cgKeys);
    }
    return SystemIni.nDirect3D < 2 || StartupChoice(SystemIni);
}

// The settings resolved against the desktop and the system; a mode that cannot work
// shows its message.
bool ResolveScreenMode(HWND hWnd)
{
    const int32_t nDesktopDepth = SystemIni.nWindowMode != 0 ? DesktopDepth(hWnd) : 0;
    const DisplayMode mode = ResolveDisplayMode(SystemIni, nDesktopDepth, IsOSVersionAtLeast(6, 0) ? 1 : 0,
                                                ProjectSystemData.m_nBitmapMode);
    SystemIni.nWindowMode = mode.bWindowed;
    SystemIni.nVSync = mode.nVSync;
    SystemIni.nBpp = mode.nBpp;
    if (!mode.szError) return true;
    ErrorBox(mode.szError);
    return false;
}

// DirectDraw full screen takes the whole display; otherwise the show command.
void ShowGameWindow(HWND hWnd, int32_t nShowCmd)
{
    ShowWindow(hWnd, !SystemIni.nDirect3D && !SystemIni.nWindowMode ? SW_SHOWMAXIMIZED : nShowCmd);
    // The game thread runs frames only while the Game is the active application.
    SetForegroundWindow(hWnd);
}

bool InitDrawing(HWND hWnd)
{
    const int32_t nVSync = SystemIni.nVSync != 0 ? 1 : 0;
    return DDInit(SystemIni.nDirect3D ? DDBACKEND_DIRECT3D : DDBACKEND_DIRECTDRAW, hWnd, 640, 480, SystemIni.nBpp,
                  nVSync, SystemIni.nWindowMode, 1, 60, nVSync, GameSurfaces, GameSurfaceDefs, GAME_SURFACE_COUNT);
}

// The drawing layer in the resolved mode. Direct3D that cannot start gives way to
// DirectDraw at the same depth; when that fails too the Game ends with a message.
bool OpenScreen(HWND hWnd, int32_t nShowCmd)
{
    bool bOpen = InitDrawing(hWnd);
    if (!bOpen && SystemIni.nDirect3D) {
        DDReleaseAll();
        SystemIni.nDirect3D = 0;
        ShowWindow(hWnd, SystemIni.nWindowMode ? nShowCmd : SW_SHOWMAXIMIZED);
        bOpen = InitDrawing(hWnd);
    }
    // The back end has written its own report of what failed.
    if (!bOpen) {
        ReportLogBoth("DDInit失敗");
        return false;
    }
    if (DeviceState) DeviceState->TextureErrorText = TEXTURE_ERROR_MESSAGE;
    return true;
}

// A stage path on the command line wins over System.ini's FreeStage.
void TakeCommandLineStage(const char* szCommandLine)
{
    char szPath[MAX_PATH];
    if (CommandLineToPath(szCommandLine, szPath, sizeof szPath))
        memcpy(SystemIni.szFreeStage, szPath, sizeof SystemIni.szFreeStage);
}

// A start-up step of the devices that failed: the report log keeps its line (the
// back end has reported the details); the start ends without a box of its own.
bool StartupFailure(const char* szLog)
{
    ReportLogBoth("%s", szLog);
    return false;
}

// DirectDraw presents by copying in a window, and in full screen when flipping
// would not keep the frame rate (no vertical sync, or a slower display).
void ChoosePresentation()
{
    if (DDBackEnd() != DDBACKEND_DIRECTDRAW) return;
    if (Windowed) bPresentByCopy = 1;
    else bPresentByCopy =
             (!VSyncOn || DDGetMonitorFrequency() < static_cast<uint32_t>(g_SceneManager.m_nFrameRate)) ? 1 : 0;
}

// The one fixed surface every scene needs from the start.
bool LoadStartupSurfaces()
{
    const int32_t nSlots[] = {SURFACE_DEBUG};
    return DDLoadSurfaces(GameSurfaces, nSlots, 1);
}

// The options; a missing or damaged file leaves the defaults.
void LoadOptions()
{
    GameOptions.SetDefaults();
    GameOptions.LoadOptions(PathTable[PATH_OPTION]);
}

// Music only while the options have it on; the title's tune names are preset.
void StartMusic()
{
    if (!GameOptions.m_bMusic) return;
    GameBgm.Init(1, BgmOggTracks, BgmMidiTracks, BGM_SLOT_COUNT);
}

// The sound-effect table, the device, and every sound at the options' volume.
bool StartSound(HWND hWnd)
{
    BuildGameSoundTable(ProjectSystemData, ProjectDatabases.m_cgSound, GameSounds, GameSoundDefs);
    if (!DS_Init(hWnd, 22050, 8, 1)) return StartupFailure("DS_Init失敗！");
    DS_LoadAll(&GameSounds, &GameSoundDefs, MasterVolume(GameOptions.m_nVolume));
    return true;
}

bool LoadPlayedRecord(SerializableRecord& record, int32_t nPath)
{
    if (record.Load(PathTable[nPath])) return true;
    ReportLogError(MSG_LOAD_FAILED, PathTable[nPath]);
    return false;
}

}  // namespace

bool PaletteBitmapRequired()
{
    return DDBackEnd() == DDBACKEND_DIRECT3D || (DDBackEnd() == DDBACKEND_DIRECTDRAW && ColorDepth == 8);
}

bool LoadPaletteAndTransparency(bool bRequired)
{
    const char* szPalette = GameSurfaceDefs[SURFACE_PALETTE].szFileName;
    if (!DDLoadPaletteFromFile(CurrentPalette, szPalette)) {
        if (bRequired) return StartupFailure("DDLoadPaletteFromFile失敗");
        ReportLog("%s を読めないため、パレットと透過色は既定のままです", szPalette);
        return true;
    }
    memcpy(SavedPalette, CurrentPalette, sizeof SavedPalette);
    const SystemData& sys = ProjectSystemData;
    if (sys.m_nBitmapMode != 0 && ColorDepth != 16) {
        DDSetTransmit(sys.m_cTransRed, sys.m_cTransGreen, sys.m_cTransBlue);
        return true;
    }
    if (!DDSetTransmit(szPalette)) {
        if (bRequired) return StartupFailure("DDSetTransmit失敗");
        ReportLog("%s から透過色を設定できません", szPalette);
        return true;
    }
    if (sys.m_nBitmapMode != 0) {
        const uint8_t key[3] = {sys.m_cTransBlue, sys.m_cTransGreen, sys.m_cTransRed};
        if (DeviceState) memcpy(DeviceState->ColorKey16, key, sizeof key);
        if (DirectDrawState) memcpy(DirectDrawState->ColorKey16, key, sizeof key);
    }
    return true;
}

bool LoadProjectForPlay()
{
    if (!LoadGameDatabases(ProjectDatabases)) {
        ReportLogError("データベースの読み込みに失敗…");
        return false;
    }
    StartupProfileMark("databases");
    CopyEffectRecords(ProjectDatabases, PlayCharaEffects, PlayScrEffects);
    BuildAnimePatternTables();
    BuildEffectPatternTables();
    BuildEffectStateTable();
    BuildEffectStateTable2();
    StartupProfileMark("effect tables");
    const char* szSystem = PathTable[PATH_SYSTEM];
    if (!ProjectSystemData.Load(szSystem)) {
        ReportLogError(MSG_READ_FAILED, szSystem);
        return false;
    }
    StartupProfileMark("System.dat");
    ChooseTestPlayOnlyRemoval();
    return true;
}

void ChooseTestPlayOnlyRemoval()
{
    SetTestPlayOnlyRemoval(!bTestPlay && !ProjectSystemData.m_bTestFlowsAlways ? 1 : 0);
}

bool LoadWorldAndPalette()
{
    return LoadPlayedRecord(ProjectWorldMap, PATH_WORLD_MAP) &&
           LoadPlayedRecord(ProjectCommonPalette, PATH_COMMON_PALETTE);
}

void CreateGameFolders()
{
    CreateFolders();
}

int32_t ExpectedBackEnd()
{
    SystemData defaults;
    defaults.SetDefaults();
    SystemIniSettings settings;
    SystemIniDefaults(settings, defaults.m_cgIniKeys);
    if (!SystemIniReader("System.ini", settings, defaults.m_cgIniKeys)) SystemIniDefaults(settings, defaults.m_cgIniKeys);
    // "Ask" is most often answered with the start-up dialog's default, Direct3D.
    return settings.nDirect3D == 0 ? DDBACKEND_DIRECTDRAW : DDBACKEND_DIRECT3D;
}

void PrepareStartupDevices()
{
    DDPrepareGraphics(ExpectedBackEnd());
    DS_Prepare();
    PrepareJoystickReading();
}

// The four fonts in the face the System record chooses (its default face for a
// choice outside the table). The menu font follows the project's text settings:
// letters a to z as the pictures of bmp\Symbol.bmp, characters centred in even cells.
bool CreateGameFonts()
{
    const char* szFace = FontFaceName(ProjectSystemData.m_nFont);
    for (int32_t i = 0; i < GAME_FONT_COUNT; ++i) {
        GameFontDefs[i] = FONT_ROWS[i];
        snprintf(GameFontDefs[i].szFaceName, sizeof GameFontDefs[i].szFaceName, "%s", szFace);
    }
    if (!CreateFonts(GameFonts, GameFontDefs, GAME_FONT_COUNT)) return false;
    StartupProfileMark("fonts");
    GameFonts[MENU_FONT].m_bLetterPictures = ProjectSystemData.m_bSymbolImages;
    GameFonts[MENU_FONT].m_bCentre = ProjectSystemData.m_bEvenCharSpacing;
    return CreateDigitSurfaces(DigitSurfaces, DigitSurfaceDefs, GAME_FONT_COUNT, GameFonts, GameFontDefs) != 0;
}

bool GameInit(const char* szCommandLine, int32_t nShowCmd)
{
    SetGameSceneFactory(CreateGameScene);
    timeBeginPeriod(1);
    srand(timeGetTime());
    CurrentDataVersion = 501;
    StripCROnRead = 1;
    HWND hWnd = GameShell::MainWindow.m_hWnd;
    if (!CreateDefaultData(hWnd)) {
        ReportLogError("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
        return false;
    }
    CreateFolders();
    StartupProfileMark("default data and folders");
    if (!LoadProjectForPlay()) return false;

    if (!ReadDisplaySettings()) return false;
    TakeCommandLineStage(szCommandLine);
    g_SceneManager.m_nFrameRate = 60;
    g_SceneManager.m_nFadeStep = 10;
    SetUpInputKeyRepeat();
    if (!ResolveScreenMode(hWnd)) return false;
    StartupProfileMark("display settings");
    ShowGameWindow(hWnd, nShowCmd);

    InitCommonControls();
    GameShell::MainWindow.Init(0, nullptr, &MainWindowGroup);
    MainWindowHandle = hWnd;
    SetWindowTextA(hWnd, ProjectSystemData.m_strGameTitle.c_str());
    StartupProfileMark("window shown");
    if (!OpenScreen(hWnd, nShowCmd)) return false;
    StartupProfileMark("drawing device");
    // DxDiag's lines under Direct3D take a second or more, and DxDiag would hold up
    // the drawing while it looks at the display: asked once the first screen is
    // shown in full (the measuring gate, held since the report began and opened by
    // the scene manager), their place kept in the report.
    ReportDisplayInfoInBackground();
    EcLogLine("DDInit成功");
    StartupProfileMark("display report");
    if (!LoadPaletteAndTransparency(PaletteBitmapRequired())) return false;
    EcLogLine("1");
    ChoosePresentation();
    EcLogLine("2");
    if (!LoadStartupSurfaces()) return false;
    StartupProfileMark("palette and first surface");
    if (!CreateGameFonts()) return false;
    EcLogLine("3");
    // Under Direct3D the first text drawn (the first digit strip) carries the text
    // drawing's one-time set-up: a step of its own in the profile.
    StartupProfileMark("digit strips");
    SetUpInputButtonMaps();
    LoadGameKeyConfig();
    LoadOptions();
    if (!LoadPaletteVariation(GameOptions.m_nColor)) return false;
    StartupProfileMark("input and options");
    StartMusic();
    StartupProfileMark("music");
    if (!StartSound(hWnd)) return false;
    StartupProfileMark("sound effects");
    if (!LoadWorldAndPalette()) return false;
    EcLogLine("4");
    StartupProfileMark("world map and common palette");
    const bool bStarted = StartStageAtStartup(nullptr, SystemIni.szFreeStage);
    StartupProfileMark("stage at start-up");
    return bStarted;
}

void ReleaseScreen()
{
    for (Font& font : GameFonts) font.Release();
    for (DDSURFACEDATA& sd : DigitSurfaces) DDReleaseSurface(&sd);
    if (Windowed) DDEnd();
    else DDReleaseAll();
}

void UnInitGame()
{
    timeEndPeriod(1);
    FinishJoystickPreparation();
    DS_Release();
    GameBgm.Release();
    g_SceneManager.DestroyAll();
    ReleaseScreen();
    cHook::UnhookAll();
}
