#include "game/shell/GameStartup.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>

#include "datamodel/DefaultData.h"
#include "datamodel/SystemData.h"
#include "game/shell/DisplayMode.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWindow.h"
#include "game/shell/SceneManager.h"
#include "game/shell/StartupDialog.h"
#include "game/shell/SystemIniSettings.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/SerializableRecord.h"
#include "library/core/SystemReport.h"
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

// Shown by the drawing layer when Direct3D cannot make a texture.
const char* const TEXTURE_ERROR_MESSAGE =
    "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
    "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。";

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
    if (!bOpen) {
        ReportLogBoth("DDInit失敗");
        ErrorBox("画面の初期化に失敗しました！");
        return false;
    }
    if (DeviceState) DeviceState->TextureErrorText = TEXTURE_ERROR_MESSAGE;
    return true;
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

    if (!ReadDisplaySettings()) return false;
    g_SceneManager.m_nFrameRate = 60;
    g_SceneManager.m_nFadeStep = 10;
    if (!ResolveScreenMode(hWnd)) return false;
    ShowGameWindow(hWnd, nShowCmd);

    InitCommonControls();
    GameShell::MainWindow.Init(0, nullptr, &MainWindowGroup);
    MainWindowHandle = hWnd;
    SetWindowTextA(hWnd, ProjectSystemData.m_strGameTitle.c_str());
    if (!OpenScreen(hWnd, nShowCmd)) return false;
    ReportDisplayInfo();
    if (!LoadPaletteAndTransparency()) return false;
    bPresentByCopy = 1;
    if (!CreateGameFonts()) return false;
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
