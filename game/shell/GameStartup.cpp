#include "game/shell/GameStartup.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>

#include "datamodel/DefaultData.h"
#include "datamodel/SystemData.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWindow.h"
#include "game/shell/PlayerInput.h"
#include "game/shell/SceneManager.h"
#include "game/shell/SystemIniSettings.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/SerializableRecord.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/Font.h"
#include "library/window/KeyboardHook.h"

const char* const GameFolders[GAME_FOLDER_COUNT] = {
    "user_data",     "user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\rpl4",
    "data",          "data\\database",   "data\\stg4",           "data\\stg4\\old_ver", "data\\work",
    "data\\plt4",    "bmp",              "bmp\\back",            "bmp\\chara_sp",   "bmp\\effect",
    "bmp\\picture",  "bmp\\sword",       "bmp\\convert",         "bmp\\plt",        "bmp\\hbt",
    "wave",          "bgm",
};

namespace {

// The first font's table row: parameters 0, 9, 10, 10, 241, 45, 1, 240, 50 and so on.
const FontDef FONT_ROWS[GAME_FONT_COUNT] = {
    {"", 0, 9, 10, 10, 241, 45, 1, 240, 50},
    {"", 0, 15, 16, 16, 241, 45, 1, 240, 50},
    {"", 0, 15, 16, 16, 242, 45, 1, 240, 50},
    {"", 0, 30, 32, 32, 241, 45, 1, 240, 50},
};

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

// The screen: a window at the desktop's depth, Direct3D when asked for and
// DirectDraw otherwise or when Direct3D cannot start.
bool OpenScreen(HWND hWnd, int32_t nShowCmd)
{
    const int32_t nDepth = DesktopDepth(hWnd);
    ShowWindow(hWnd, nShowCmd);
    // The game thread runs frames only while the Game is the active application.
    SetForegroundWindow(hWnd);
    SystemIni.nWindowMode = 1;
    SystemIni.nBpp = nDepth;
    if (SystemIni.nDirect3D &&
        DDInit(1, hWnd, 640, 480, nDepth, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs, GAME_SURFACE_COUNT)) {
        return true;
    }
    DDReleaseAll();
    SystemIni.nDirect3D = 1;
    ShowWindow(hWnd, nShowCmd);
    if (DDInit(0, hWnd, 640, 480, nDepth, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs, GAME_SURFACE_COUNT)) {
        return true;
    }
    ReportLogBoth("DDInit失敗");
    return false;
}

bool LoadPaletteAndTransparency()
{
    const char* szPalette = GameSurfaceDefs[SURFACE_PALETTE].szFileName;
    if (!DDLoadPaletteFromFile(CurrentPalette, szPalette)) {
        ReportLogBoth("DDLoadPaletteFromFile失敗");
        return false;
    }
    memcpy(SavedPalette, CurrentPalette, sizeof SavedPalette);
    if (!DDSetTransmit(szPalette)) {
        ReportLogBoth("DDSetTransmit失敗");
        return false;
    }
    return true;
}

bool CreateGameFonts()
{
    for (int32_t i = 0; i < GAME_FONT_COUNT; ++i) {
        GameFontDefs[i] = FONT_ROWS[i];
        strcpy(GameFontDefs[i].szFaceName, "ＭＳ ゴシック");
    }
    if (!CreateFonts(GameFonts, GameFontDefs, GAME_FONT_COUNT)) return false;
    return CreateDigitSurfaces(DigitSurfaces, DigitSurfaceDefs, GAME_FONT_COUNT, GameFonts, GameFontDefs) != 0;
}

// The system sounds of the System record, one buffer each.
bool StartSound(HWND hWnd)
{
    const int32_t nCount = SYSTEM_SOUND_COUNT;
    GameSounds.assign(nCount, SoundEntry{});
    GameSoundDefs.assign(nCount, SoundDefinition{});
    for (int32_t i = 0; i < nCount && i < ProjectSystemData.m_cgSoundFiles.Count(); ++i) {
        SoundDefinition& def = GameSoundDefs[i];
        strncpy(def.m_szFileName, ProjectSystemData.m_cgSoundFiles[i].c_str(), MAX_PATH - 1);
        def.m_nBufferCount = 1;
        def.m_nFlag = 1;
    }
    if (!DS_Init(hWnd, 22050, 8, 1)) {
        ReportLogBoth("DS_Init失敗！");
        return false;
    }
    DS_LoadAll(&GameSounds, &GameSoundDefs, 0);
    return true;
}

}  // namespace

bool GameInit(const char* szCommandLine, int32_t nShowCmd)
{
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

    // The display: a window at the desktop's depth; DirectDraw unless System.ini
    // asks for Direct3D; the frame rate shown unless it says otherwise.
    SystemIni = SystemIniSettings{};
    SystemIni.nShowFps = 1;
    ReadIniNumber("System.ini", "Direct3D", SystemIni.nDirect3D);
    ReadIniNumber("System.ini", "ShowFps", SystemIni.nShowFps);
    g_SceneManager.m_nFrameRate = 60;
    g_SceneManager.m_nFadeStep = 10;

    InitCommonControls();
    GameShell::MainWindow.Init(0, nullptr, &MainWindowGroup);
    MainWindowHandle = hWnd;
    SetWindowTextA(hWnd, ProjectSystemData.m_strGameTitle.c_str());
    if (!OpenScreen(hWnd, nShowCmd)) return false;
    ReportDisplayInfo();
    if (!LoadPaletteAndTransparency()) return false;
    bPresentByCopy = 1;
    if (!CreateGameFonts()) return false;
    // The input: the menus' key repeat, the joystick buttons, the key configuration.
    SetUpInputKeyRepeat();
    SetUpInputButtonMaps();
    LoadGameKeyConfig();
    return StartSound(hWnd);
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
    DS_Release();
    GameBgm.Release();
    g_SceneManager.DestroyAll();
    ReleaseScreen();
    cHook::UnhookAll();
}
