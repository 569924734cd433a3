/*
 * Starts, idles and shuts down the Editor on the UI thread. EditorStartup prepares the tables,
 * folders, sound, settings and project, reopens the last stage and creates the off-screen frame
 * with its stage window. EditorMessageLoop drains every queued message before it calls EditorIdle.
 * EditorIdle paces or waits, then runs the idle work of the windows and repaints the palettes.
 * EditorShutdown saves the Editor's settings only when StartupDone shows that start-up finished.
 * The desktop-size query sits behind a replaceable function pointer, so the idle step's
 * full-screen test can be driven without a real 640 x 480 desktop.
 */
#include "editor/shell/EditorApp.h"

#include <mmsystem.h>

#include "datamodel/DefaultData.h"
#include "datamodel/EditConfig.h"
#include "datamodel/FlowVocabulary.h"
#include "datamodel/GValInfo.h"
#include "datamodel/PathTable.h"
#include "datamodel/StageData.h"
#include "datamodel/StageFile.h"
#include "datamodel/StageSettingsTables.h"
#include "editor/commands/CommandGraphicPicker.h"
#include "editor/commands/CommandTextFormatter.h"
#include "editor/commands/ShowCommandDialogs.h"
#include "editor/controls/EditorObjects.h"
#include "editor/dataeditors/GraphicDialog.h"
#include "editor/recordlist/RecordListRowTexts.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/ProjectLoad.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/WorldMapWindow.h"
#include "editor/shell/StageEditorHost.h"
#include "editor/shell/ToolWindows.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/SerializableRecord.h"
#include "library/core/Timing.h"
#include "library/sound/MciPlayer.h"
#include "library/sound/SoundEffects.h"
#include "library/window/DialogBase.h"
#include "library/window/KeyboardHook.h"
#include "library/window/PropertySheetWindow.h"

// Written from WM_ACTIVATEAPP by the frame. While it is 0 the message loop sleeps in WaitMessage
// and never calls the idle step.
int32_t AppActive = 0;
bool StartupDone = false;
// Set by EditorFrame::RestoreToolWindows and cleared by the next EditorIdle, which then focuses
// the stage window or the world map window by edit mode.
int32_t FocusRestorePending = 0;
std::string StartFolder;
DWORD EditorTimeBase = 0;
// FillStartupTables fills only rows 0 and 1; row 2 keeps its initial value.
const char* ScrollDirectionNames[3] = {"", "", ""};

// CreateDirectoryA does not create missing parents, so each parent comes before its children:
// "user_data" before "user_data\\story", and "data\\stg4" before "data\\stg4\\old_ver".
const char* const EditorFolders[24] = {
    "e_data",         "e_bmp",         "user_data",  "user_data\\story",   "user_data\\challenge",
    "user_data\\free", "user_data\\rpl4", "data",     "data\\database",    "data\\stg4",
    "data\\stg4\\old_ver", "data\\work", "data\\plt4", "bmp",              "bmp\\back",
    "bmp\\chara_sp",  "bmp\\effect",   "bmp\\picture", "bmp\\sword",      "bmp\\convert",
    "bmp\\plt",       "bmp\\hbt",      "wave",        "bgm",
};

namespace {
const int32_t EDITOR_DATA_VERSION = 501;
// With the 160 x 120 size below, this position places the frame beyond the visible desktop.
const int32_t FRAME_X = 9999;
const int32_t FRAME_Y = 9999;
const int32_t FRAME_WIDTH = 160;
const int32_t FRAME_HEIGHT = 120;
const int32_t EMPTY_STAGE_CELLS = 32;
const uint32_t PREVIEW_FPS = 60;
// A desktop of exactly this size while the Editor is active is taken as a full-screen test play by
// EditorIdle.
const int32_t FULL_SCREEN_WIDTH = 640;
const int32_t FULL_SCREEN_HEIGHT = 480;
const char* const MSG_PROJECT_LOAD_FAILED =
    "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！";
// Null-terminated list for MciPlayer::Open.
const char* const SOUND_PREVIEW_FILES[] = {"wave\\free.wav", nullptr};

// Default desktop query: the client rectangle of the desktop window, given as width and height.
SIZE RealDesktopSize()
{
    RECT rc = {0, 0, 0, 0};
    GetClientRect(GetDesktopWindow(), &rc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}
DesktopSizeQuery s_pfnDesktopSize = RealDesktopSize;

// Saves a settings file at shut-down; a failure is written to the report.
void SaveAtShutdown(SerializableRecord& record, const char* szPath)
{
    if (!record.Save(szPath)) ReportLog("%s が保存できませんでした！", szPath);
}
}  // namespace

// Returns the previous query so that a test can put it back. Passing null reinstalls
// RealDesktopSize rather than storing null, so DesktopClientSize always has a function to call.
DesktopSizeQuery SetDesktopSizeQuery(DesktopSizeQuery pfnQuery)
{
    DesktopSizeQuery pfnOld = s_pfnDesktopSize;
    s_pfnDesktopSize = pfnQuery ? pfnQuery : RealDesktopSize;
    return pfnOld;
}

SIZE DesktopClientSize()
{
    return s_pfnDesktopSize();
}

void StartTimeBase()
{
    EditorTimeBase = timeGetTime();
}

// The document's open flag and path are cleared first, so a failed load leaves no stage open. An
// empty path skips both the load and the defaults, so OpenStage keeps whatever it holds. A broken
// file is recovered before the existence check and the load; if either fails, the stage becomes a
// default 32 x 32 one.
int32_t ReopenRememberedStage(const std::string& strPath)
{
    int32_t nResult = 0;
    StageDoc.m_bStageOpen = 0;
    StageDoc.m_strStagePath.clear();
    if (!strPath.empty()) {
        RecoverBrokenStageFile(strPath.c_str());
        if (GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES && OpenStage.Load(strPath.c_str())) {
            StageDoc.m_bStageOpen = 1;
            StageDoc.m_strStagePath = strPath;
            nResult = 1;
        } else {
            OpenStage.SetDefaults();
            OpenStage.SetSize(EMPTY_STAGE_CELLS, EMPTY_STAGE_CELLS, 0, 0);
        }
    }
    // Runs in every case, including the empty-path case, so the undo buffers always match
    // OpenStage.
    SetupStageUndo();
    return nResult;
}

void StartStageWindow(StageEditWindow* lpWindow)
{
    if (!lpWindow) return;
    CurrentStageWindow = lpWindow;
    lpWindow->CreateToolWindows();
    if (lpWindow->m_hWnd) SetFocus(lpWindow->m_hWnd);
}

void FillStartupTables()
{
    ScrollDirectionNames[0] = "横スクロール";
    ScrollDirectionNames[1] = "縦スクロール";
    // The system states "横スクロール" and "縦スクロール" set the stage's scroll
    // kinds: their values are the rows of ScrollKindNames.
    FillSystemStatus2Table(ScrollKindNames);
    SetCommandListRowText(FormatCommandListText);
    SetCommandGraphicPicker(&OpenGraphicDialog);
}

// The order matters: the data version, host and tables come before any data is read, and the
// folders exist before the settings and project load. The stage is reopened before the frame and
// its stage window are created. Every early return leaves StartupDone false, so the shut-down
// skips saving the Editor's settings.
bool EditorStartup()
{
    SetDataVersion(EDITOR_DATA_VERSION, 0);
    SetEditorHost(&StageHost);
    FillStartupTables();
    char szFolder[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof szFolder, szFolder);
    StartFolder = szFolder;
    // A false result ends start-up only when "data" is still missing and "default" exists.
    if (!CreateDefaultData(nullptr)) {
        // "data" is there, or the user declined (or the copy failed): only a
        // missing "data" with a "default" beside it ends the program here.
        if (GetFileAttributesA("data") == INVALID_FILE_ATTRIBUTES &&
            GetFileAttributesA("default") != INVALID_FILE_ATTRIBUTES)
            return false;
    }
    for (const char* szFolderName : EditorFolders) CreateDirectoryA(szFolderName, nullptr);
    InitEditorBgm();
    MciPlayer::Init(&SoundPreview);
    // Failing to open the wave device ends start-up.
    if (!MciPlayer::Open(&SoundPreview, "waveaudio", SOUND_PREVIEW_FILES)) return false;
    // A settings load failure is only logged; start-up carries on.
    if (!EditorConfig.Load(PathTable[PATH_EDIT_CONFIG])) EcLog("EditConfig.Load 失敗");
    // The bars as they were at the last run: the views are laid out between them.
    SetBarHeights(EditorConfig.m_nToolBarHeight, EditorConfig.m_nStatusBarHeight);
    if (!ProjectLoad()) {
        ErrorBoxF(MSG_PROJECT_LOAD_FAILED);
        // The remembered stage is cleared and saved so that the next start does not try to reopen
        // it.
        EditorConfig.m_strLastStage.clear();
        SaveAtShutdown(EditorConfig, PathTable[PATH_EDIT_CONFIG]);
        return false;
    }
    ReopenRememberedStage(EditorConfig.m_strLastStage);
    InitCommonControls();
    // The frame's size is set here; CreateWindowExA then reads m_nWindowWidth and m_nWindowHeight
    // from it.
    EditorFrameWindow.Configure(FRAME_WIDTH, FRAME_HEIGHT, FRAME_WIDTH, FRAME_HEIGHT, FRAME_WIDTH, FRAME_HEIGHT, 0, 0,
                                0, 0, 0, 0);
    HWND hFrame = CreateWindowExA(0, EDITOR_FRAME_CLASS, EDITOR_TITLE, 0, FRAME_X, FRAME_Y,
                                  EditorFrameWindow.m_nWindowWidth, EditorFrameWindow.m_nWindowHeight, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!hFrame) {
        OutOfMemoryExit();
        return false;
    }
    MainWindowHandle = hFrame;
    ShowWindow(hFrame, SW_SHOW);
    UpdateWindow(hFrame);
    EditorFrameWindow.Init(0, nullptr);
    // The handle is stored after Init, so CreateStageWindow sees a frame with a window.
    EditorFrameWindow.m_hWnd = hFrame;
    EditorFrameWindow.CreateStageWindow();
    StartStageWindow(EditorFrameWindow.m_lpStageWindow);
    // Set last, so only a complete start-up lets the shut-down record the stage path and save the
    // settings.
    StartupDone = true;
    return true;
}

void EditorShutdown()
{
    // Balances the timeBeginPeriod(1) made at program entry.
    timeEndPeriod(1);
    if (StartupDone) {
        // The open stage's path becomes the one reopened at the next start; an empty path reopens
        // nothing.
        EditorConfig.m_strLastStage = StageDoc.m_strStagePath;
        SaveAtShutdown(EditorConfig, PathTable[PATH_EDIT_CONFIG]);
    }
    // GValInfo is saved even after a failed start-up.
    if (!SaveGValInfo(GValInfo, PathTable[PATH_GVALINFO]))
        ReportLog("%s が保存できませんでした！", PathTable[PATH_GVALINFO]);
    DS_Release();
    MciPlayer::Destroy(&SoundPreview);
    EditorBgm.Release();
    cHook::UnhookAll();
}

// Waits first: it spins on FramePacer while the database preview runs, otherwise it sleeps until a
// message arrives. It then handles the full-screen test and the pending focus, runs the windows'
// idle work and repaints the six palette windows in a fixed order. Every path returns 1.
int32_t EditorIdle()
{
    if (!CurrentStageWindow) return 1;
    if (DatabasePreviewRunning()) {
        // Spins until FramePacer reports that the next 1/60 s frame (about 16 ms) is due.
        while (!FramePacer(PREVIEW_FPS)) {
        }
    } else {
        WaitMessage();
    }
    const SIZE desktop = DesktopClientSize();
    // For example, a 640 x 480 desktop while active clears AppActive. The loop then waits until
    // WM_ACTIVATEAPP sets it again.
    if (AppActive && desktop.cx == FULL_SCREEN_WIDTH && desktop.cy == FULL_SCREEN_HEIGHT) {
        AppActive = 0;
        return 1;
    }
    if (FocusRestorePending) {
        FocusRestorePending = 0;
        if (EditorFrameWindow.m_nEditMode == EDIT_MODE_STAGE) {
            if (CurrentStageWindow->m_hWnd) SetFocus(CurrentStageWindow->m_hWnd);
        } else if (WorldMapWindow* lpWorldMap = CurrentWorldMapWindow()) {
            if (lpWorldMap->m_hWnd) SetFocus(lpWorldMap->m_hWnd);
        }
    }
    // The list may change while a window idles (a window that closes itself): it
    // is indexed afresh on every step.
    for (int32_t i = 0; i < EditorWindowGroup.m_cgWindows.Count(); ++i) {
        WindowBase* pWindow = EditorWindowGroup.m_cgWindows[i];
        if (pWindow) pWindow->OnIdle();
    }
    IdleDataWindows();
    // A window's idle step may have ended the stage window.
    if (!CurrentStageWindow) return 1;
    static const int32_t s_PaintOrder[PALETTE_WINDOW_COUNT] = {
        PALETTE_WINDOW_STAGE_BLOCK, PALETTE_WINDOW_COMMON_BLOCK, PALETTE_WINDOW_STAGE_CHARA,
        PALETTE_WINDOW_COMMON_CHARA, PALETTE_WINDOW_STAGE_ITEM,  PALETTE_WINDOW_COMMON_ITEM,
    };
    for (int32_t n : s_PaintOrder)
        if (PaletteWindow* p = CurrentStageWindow->m_lpPalettes[n]) p->OnPaint();
    return 1;
}

// Queued messages always come before the idle step. RouteMessage gets the first look, and a
// message it takes is neither translated nor dispatched. The result is the WM_QUIT wParam, which
// is 0 after the frame's PostQuitMessage(0), or -1 when EditorIdle returns 0.
int EditorMessageLoop()
{
    MSG msg = {};
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            if (EditorWindowGroup.RouteMessage(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        if (!AppActive) {
            WaitMessage();
            continue;
        }
        if (!EditorIdle()) return -1;
    }
    return static_cast<int>(msg.wParam);
}
