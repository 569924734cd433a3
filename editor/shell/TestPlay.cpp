#include "editor/shell/TestPlay.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "editor/shell/EditorApp.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"

int32_t TestPlayRunning = 0;
uint32_t LastTestPlayStart = 0;

namespace {
const char* const MSG_NO_GAME = "ゲームプログラムが見つかりません！";
const char* const MSG_TWICE = "二重起動はできません！";
const char* const MSG_NEVER_SAVED =
    "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！";
const char* const MSG_NO_PLAYER = "プレイヤーが配置されていません！";
const char* const MSG_SAVE_FAILED = "ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！";
const char* const MSG_CANNOT_START = "ゲームプログラムが呼び出せません！";
const char* const CAPTION_ERROR = "エラー";
const wchar_t* const GAME_MARK = L"GAME";
const UINT GAME_MARK_ID = 1;
const int32_t STRINGS_PER_BLOCK = 16;

HANDLE GameProcess = nullptr;
int32_t EndReported = 0;
// Set while a request runs (its boxes, the save, the launch): a request that
// arrives meanwhile (a message pumped by a box or the save) belongs to the same press.
int32_t StartInProgress = 0;

struct RequestInProgress {
    RequestInProgress() { StartInProgress = 1; }
    ~RequestInProgress() { StartInProgress = 0; }
    RequestInProgress(const RequestInProgress&) = delete;
    RequestInProgress& operator=(const RequestInProgress&) = delete;
};

bool ShellLaunch(HWND hOwner, const char* szProgram, const char* szParameters, HANDLE* phProcess)
{
    SHELLEXECUTEINFOA sei = {};
    sei.cbSize = sizeof sei;
    sei.fMask = SEE_MASK_NOCLOSEPROCESS;
    sei.hwnd = hOwner;
    sei.lpVerb = "open";
    sei.lpFile = szProgram;
    sei.lpParameters = szParameters;
    sei.nShow = SW_SHOW;
    const BOOL bOk = ShellExecuteExA(&sei);
    *phProcess = sei.hProcess;
    return bOk && reinterpret_cast<INT_PTR>(sei.hInstApp) > 32;
}

GameLauncher Launcher = ShellLaunch;

// The current folder's file, read as resources only.
bool IsGameProgram(const std::string& strName)
{
    char szDir[MAX_PATH];
    if (!GetCurrentDirectoryA(sizeof szDir, szDir)) return false;
    char szFull[MAX_PATH * 2];
    snprintf(szFull, sizeof szFull, "%s\\%s", szDir, strName.c_str());
    HMODULE hModule =
        LoadLibraryExA(szFull, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!hModule) return false;
    wchar_t* szMark = LoadModuleString(hModule, GAME_MARK_ID);
    const bool bGame = szMark && wcscmp(szMark, GAME_MARK) == 0;
    delete[] szMark;
    FreeLibrary(hModule);
    return bGame;
}

// The Game's window: the class the Editor's frame has too, another window.
BOOL CALLBACK FindGameWindow(HWND hWnd, LPARAM lParam)
{
    char szClass[64];
    if (hWnd == MainWindowHandle || !GetClassNameA(hWnd, szClass, sizeof szClass)) return TRUE;
    if (strcmp(szClass, EDITOR_FRAME_CLASS) != 0) return TRUE;
    *reinterpret_cast<bool*>(lParam) = true;
    return FALSE;
}

bool GameWindowExists()
{
    bool bFound = false;
    EnumWindows(FindGameWindow, reinterpret_cast<LPARAM>(&bFound));
    return bFound;
}

bool GameHasEnded()
{
    if (EndReported) return true;
    return GameProcess && WaitForSingleObject(GameProcess, 0) == WAIT_OBJECT_0;
}

void StartWatching()
{
    if (MainWindowHandle) SetTimer(MainWindowHandle, TEST_PLAY_TIMER_ID, TEST_PLAY_TIMER_MS, nullptr);
}
}  // namespace

GameLauncher SetGameLauncher(GameLauncher pfnLauncher)
{
    GameLauncher pfnPrevious = Launcher;
    Launcher = pfnLauncher ? pfnLauncher : ShellLaunch;
    return pfnPrevious;
}

int32_t ListExeFiles(CheckedVector<std::string>& cgNames)
{
    char szDir[MAX_PATH];
    if (!GetCurrentDirectoryA(sizeof szDir, szDir)) return 0;
    char szPattern[MAX_PATH + 8];
    snprintf(szPattern, sizeof szPattern, "%s\\*.exe", szDir);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(szPattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) cgNames.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return cgNames.Count() > 0 ? 1 : 0;
}

wchar_t* LoadModuleString(HMODULE hModule, UINT nId)
{
    LPCSTR szBlock = MAKEINTRESOURCEA((nId >> 4) + 1);
    HRSRC hRes = FindResourceExA(hModule, reinterpret_cast<LPCSTR>(RT_STRING), szBlock, LANG_USER_DEFAULT);
    // A table marked as neutral is found on any system.
    if (!hRes)
        hRes = FindResourceExA(hModule, reinterpret_cast<LPCSTR>(RT_STRING), szBlock,
                               MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    if (!hRes) return nullptr;
    HGLOBAL hData = LoadResource(hModule, hRes);
    const DWORD nSize = SizeofResource(hModule, hRes);
    const WORD* p = hData ? static_cast<const WORD*>(LockResource(hData)) : nullptr;
    if (!p) return nullptr;
    // Sixteen counted strings; each count and text must lie inside the block.
    const WORD* pEnd = p + nSize / sizeof(WORD);
    for (int32_t i = 0; i < STRINGS_PER_BLOCK && p < pEnd; ++i) {
        const WORD nLength = *p++;
        if (nLength > pEnd - p) return nullptr;
        if (i == static_cast<int32_t>(nId & 15)) {
            if (nLength == 0) return nullptr;
            wchar_t* szCopy = new wchar_t[nLength + 1];
            for (WORD n = 0; n < nLength; ++n) szCopy[n] = static_cast<wchar_t>(p[n]);
            szCopy[nLength] = L'\0';
            return szCopy;
        }
        p += nLength;
    }
    return nullptr;
}

int32_t FindGameExeByResource(char* szBuffer)
{
    CheckedVector<std::string> cgNames;
    if (!ListExeFiles(cgNames)) return 0;
    for (const std::string& strName : cgNames) {
        if (!IsGameProgram(strName)) continue;
        snprintf(szBuffer, MAX_PATH, "%s", strName.c_str());
        return 1;
    }
    return 0;
}

int32_t FindGameProgram(char* szBuffer)
{
    szBuffer[0] = '\0';
    if (ProjectOptions.m_bFindGameProgram) {
        if (FindGameExeByResource(szBuffer)) return 1;
    } else {
        snprintf(szBuffer, MAX_PATH, "%s", ProjectOptions.m_strGameProgram.c_str());
        WIN32_FIND_DATAA fd;
        HANDLE h = szBuffer[0] ? FindFirstFileA(szBuffer, &fd) : INVALID_HANDLE_VALUE;
        if (h != INVALID_HANDLE_VALUE) {
            FindClose(h);
            return 1;
        }
    }
    szBuffer[0] = '\0';
    return 0;
}

void OnTestPlayNotice(const COPYDATASTRUCT* lpData)
{
    // A notice of a Game that no test play started (one started by hand, or a
    // late one) must not touch the history.
    if (!lpData || lpData->dwData != 0 || !TestPlayRunning) return;
    EndReported = 1;
}

void OnTestPlayTimer()
{
    if (!TestPlayRunning) {
        if (MainWindowHandle) KillTimer(MainWindowHandle, TEST_PLAY_TIMER_ID);
        return;
    }
    if (GameHasEnded()) EndTestPlay();
}

void EndTestPlay()
{
    if (MainWindowHandle) KillTimer(MainWindowHandle, TEST_PLAY_TIMER_ID);
    if (GameProcess) CloseHandle(GameProcess);
    GameProcess = nullptr;
    EndReported = 0;
    if (!TestPlayRunning) return;
    TestPlayRunning = 0;
    StageDoc.m_Undo.SetPaused(false);
    if (!StageDoc.m_strStagePath.empty()) SetupStageUndo();
    StageEditWindow* w = CurrentStageWindow;
    if (w && w->HasWindow()) {
        w->UpdateUndoButtons();
        w->UpdateUndoMenu();
        SetActiveWindow(w->m_hWnd);
    }
}

void HandleTestPlayReport(HWND, const COPYDATASTRUCT* lpData)
{
    OnTestPlayNotice(lpData);
}

void StartTestPlay(StageEditWindow* lpStageWindow, int32_t bWholeGame)
{
    if (lpStageWindow) lpStageWindow->TestPlay(bWholeGame);
}

void StageEditWindow::TestPlay(int32_t bWholeGame)
{
    // One press asks twice (the accelerator and the key handler's copy, which waits
    // in the queue): a copy that arrives while a request runs, a message box of the
    // request among it, is dropped.
    if (StartInProgress) return;
    const RequestInProgress busy;
    if (TestPlayRunning) {
        if (timeGetTime() - LastTestPlayStart < TEST_PLAY_REPEAT_MS) return;
        // A Game started without a process handle that has gone without a word.
        if (GameProcess || EndReported || GameWindowExists()) {
            if (!GameHasEnded()) {
                ErrorBoxF(MSG_TWICE);
                return;
            }
        }
        EndTestPlay();
    }
    char szProgram[MAX_PATH];
    if (!FindGameProgram(szProgram)) {
        ErrorBoxF(MSG_NO_GAME);
        return;
    }
    LastTestPlayStart = timeGetTime();
    TestPlayRunning = 1;
    const bool bLaunched = StartGame(szProgram, bWholeGame);
    // The repeat interval counts from the end of a start that was slow.
    LastTestPlayStart = timeGetTime();
    if (bLaunched) AppActive = 0;
}

// The stage saved for the Game, then the Game launched (a launch that fails has been
// told and has ended the test play); false when the stage was not ready.
bool StageEditWindow::StartGame(const char* szProgram, int32_t bWholeGame)
{
    if (StageDoc.m_bStageOpen && !PrepareStageForTestPlay()) {
        TestPlayRunning = 0;
        return false;
    }
    const std::string strStage = StageDoc.m_strStagePath;
    const char* szParameters = (bWholeGame || !StageDoc.m_bStageOpen) ? nullptr : strStage.c_str();
    HANDLE hProcess = nullptr;
    if (!Launcher(MainWindowHandle, szProgram, szParameters, &hProcess)) {
        if (hProcess) CloseHandle(hProcess);
        ShowMessageBoxOwned(MainWindowHandle, MSG_CANNOT_START, CAPTION_ERROR, MB_OK);
        EndTestPlay();
    } else {
        GameProcess = hProcess;
        EndReported = 0;
        StartWatching();
    }
    return true;
}

// The stage the Game will read: saved once, with a hero, written now with the
// common palette; the history given back to the Game. 0 after a message.
int32_t StageEditWindow::PrepareStageForTestPlay()
{
    if (StageDoc.m_strStagePath.empty()) {
        ErrorBoxF(MSG_NEVER_SAVED);
        return 0;
    }
    POINT ptHero;
    if (!OpenStage.HasHero(ptHero)) {
        ShowMessageBoxOwned(m_hWnd, MSG_NO_PLAYER, CAPTION_ERROR, MB_OK);
        return 0;
    }
    if (!SaveStage(1)) {
        ErrorBoxF(MSG_SAVE_FAILED);
        return 0;
    }
    // A common palette that cannot be written has been told: the Game would play
    // with the old one.
    if (!SaveCommonPalette()) return 0;
    StageDoc.m_bStageModified = 0;
    UpdateTitle();
    ReleaseUndo();
    StageDoc.m_Undo.SetPaused(true);
    return 1;
}
