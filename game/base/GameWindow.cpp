#include "game/base/GameWindow.h"

#include <exception>

#include "datamodel/StageFile.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameGuard.h"
#include "game/base/GameRequests.h"
#include "game/base/PlaySceneAccess.h"
#include "game/base/SceneManager.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"

const char* const GAME_WINDOW_CLASS = "Kestrova4";
const char* const EDITOR_FRAME_TITLE = "ケストロヴァ4";

int32_t bTestPlay = 0;
int32_t bAppActive = 0;
uint8_t bGameReady = 0;

namespace {

// DirectDraw runs and has its primary surface.
IDirectDrawSurface7* DirectDrawPrimary()
{
    if (!Initialised || DDBackEnd() != DDBACKEND_DIRECTDRAW || !lpDirectDraw || !PrimarySurface.lpDD) return nullptr;
    return PrimarySurface.lpDD->lpDDSurface;
}

void OnPaint(HWND hWnd)
{
    IDirectDrawSurface7* lpPrimary = DirectDrawPrimary();
    if (!lpPrimary) {
        // Nothing to paint here (Direct3D presents every frame itself), but the
        // window must be validated or WM_PAINT comes again at once, for ever.
        ValidateRect(hWnd, nullptr);
        return;
    }
    PAINTSTRUCT ps;
    BeginPaint(hWnd, &ps);
    if (bGameReady && BackBuffer.lpDD && BackBuffer.lpDD->lpDDSurface) {
        lpPrimary->Blt(&ClientRect, BackBuffer.lpDD->lpDDSurface, nullptr, DDBLT_WAIT, nullptr);
    }
    EndPaint(hWnd, &ps);
}

void OnMove(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    POINT topLeft = {rc.left, rc.top};
    POINT bottomRight = {rc.right, rc.bottom};
    ClientToScreen(hWnd, &topLeft);
    ClientToScreen(hWnd, &bottomRight);
    ClientRect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void OnQueryNewPalette()
{
    IDirectDrawSurface7* lpPrimary = DirectDrawPrimary();
    if (lpPrimary && lpDDPalette) lpPrimary->SetPalette(lpDDPalette);
}

void OnDestroy()
{
    EcLogLine("WM_DESTROY");
    // While the window is still the Game's main window: the end report carries it.
    if (bTestPlay) EditorNotifyEnd(1);
    GameShell::MainWindow.m_hWnd = nullptr;
    MainWindowHandle = nullptr;
    PostQuitMessage(0);
}

LRESULT Dispatch(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE:
        GameShell::MainWindow.m_bCreated = 1;
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_MOVE:
        OnMove(hWnd);
        return 0;
    case WM_SIZE:
        GameShell::MainWindow.UpdateStyle();
        return 0;
    case WM_PAINT:
        OnPaint(hWnd);
        return 0;
    case WM_CLOSE:
        CloseGameWindow(hWnd);
        return 0;
    case WM_ACTIVATEAPP:
        bAppActive = static_cast<int32_t>(wParam);
        return 0;
    case WM_GETMINMAXINFO:
        GameShell::MainWindow.GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) PostMessageA(hWnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_PALETTECHANGED:
        if (reinterpret_cast<HWND>(wParam) != hWnd) OnQueryNewPalette();
        return 0;
    case WM_QUERYNEWPALETTE:
        OnQueryNewPalette();
        return 0;
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return 0;
    default:
        if (HandleGameRequest(hWnd, uMsg, wParam, lParam)) return 0;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

const UINT NOTICE_TIMEOUT_MS = 3000;

void SendNotice(ULONG_PTR nKind, int32_t nValue)
{
    HWND hEditor = FindWindowA(GAME_WINDOW_CLASS, EDITOR_FRAME_TITLE);
    // The Game's own window has the same class; a game titled like the Editor
    // must not notify itself.
    if (!hEditor || hEditor == GameShell::MainWindow.m_hWnd) return;
    int32_t nData = nValue;
    COPYDATASTRUCT cds = {};
    cds.dwData = nKind;
    cds.cbData = sizeof nData;
    cds.lpData = &nData;
    // A busy or hung Editor must not hold the Game: the notice gives up after a while
    // (the Editor also sees the Game's process end).
    DWORD_PTR nResult = 0;
    SendMessageTimeoutA(hEditor, WM_COPYDATA, reinterpret_cast<WPARAM>(GameShell::MainWindow.m_hWnd),
                        reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG, NOTICE_TIMEOUT_MS, &nResult);
}

}  // namespace

LRESULT GameMainWindow::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return GameWindowHandler(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK GameWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return GameShell::MainWindow.MsgProc(hWnd, uMsg, wParam, lParam);
}

LRESULT GameWindowHandler(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The toolkit's bookkeeping of every message: the window handle and the cursor.
    if (uMsg != WM_NCDESTROY && uMsg != WM_DESTROY) GameShell::MainWindow.m_hWnd = hWnd;
    GameShell::MainWindow.GetMousePos(0, MOUSE_ALL);
    LRESULT nResult = 0;
    if (!RunGuarded([&] { nResult = Dispatch(hWnd, uMsg, wParam, lParam); })) return 0;
    return nResult;
}

bool RegisterGameWindowClass(HINSTANCE hInstance)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = GameWndProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(GAME_ICON_ID));
    wc.hIconSm = wc.hIcon;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = GAME_WINDOW_CLASS;
    return RegisterClassExA(&wc) != 0;
}

HWND CreateGameWindow(HINSTANCE hInstance)
{
    GameMainWindow& w = GameShell::MainWindow;
    w.Configure(640, 480, 640, 480, 640, 480, GAME_WINDOW_STYLE, 0, 0, 0, 0, 0);
    return CreateWindowExA(0, GAME_WINDOW_CLASS, "", GAME_WINDOW_STYLE, 100, 100, w.m_nWindowWidth,
                           w.m_nWindowHeight, nullptr, nullptr, hInstance, nullptr);
}

// The Game's workers draw and load through DirectDraw, Direct3D and the C
// library, whose locks a terminated thread would keep: the window's close and
// everything after it would then wait for ever. A worker reads its queue once a
// frame, but a stage's set-up (its bitmaps) takes longer than a frame, so the close
// waits for the workers far longer than the 200 polls of one thread's exit; all of
// them together, though, for at most this long before the last resort. A worker
// whose turn comes after that still has a short grace of its own to end by itself.
const uint32_t GAME_CLOSE_BUDGET_MS = 5000;
const uint32_t WORKER_LATE_GRACE_MS = 200;

void EndWorkers(const GameWorker* pWorkers, int32_t nCount, uint32_t nBudgetMs)
{
    const uint32_t nDeadline = GetTickCount() + nBudgetMs;
    for (int32_t i = 0; i < nCount; ++i) {
        const uint32_t nGraceEnd = GetTickCount() + WORKER_LATE_GRACE_MS;
        const bool bPast = static_cast<int32_t>(nGraceEnd - nDeadline) > 0;
        if (!pWorkers[i].pThread->ExitBy(bPast ? nGraceEnd : nDeadline))
            ReportLogBoth("%s が終了から %u ms 以内に終わらないため強制終了しました", pWorkers[i].szName,
                          static_cast<unsigned>(nBudgetMs));
        if (pWorkers[i].szLogAfter) EcLogLine(pWorkers[i].szLogAfter);
    }
}

void CloseGameWindow(HWND hWnd)
{
    if (thPause.Handle()) {
        // A pause loop runs: end it first. The play scene's next frame sees the abort
        // flag and closes the window again, which then takes the steps below.
        EcLogLine("WM_CLOSE thPause.m_hThread");
        if (g_pPlayScene) PlayAccess().pfnAbort(g_pPlayScene);
        PostThreadMessageA(thPause.ThreadId(), WM_QUIT, 0, 0);
        return;
    }
    EcLogLine("WM_CLOSE 成功！");
    if (RequestHandlers().pfnStopMusic) RequestHandlers().pfnStopMusic();
    const GameWorker workers[] = {{&StageLoadThread, "StageLoadThread", nullptr},
                                  {&thPause, "thPause", nullptr},
                                  {&RankingThread, "RankingThread", "thPause.Exit()"},
                                  {&thGame, "thGame", "thGame.Exit()"}};
    EndWorkers(workers, 4, GAME_CLOSE_BUDGET_MS);
    DestroyWindow(hWnd);
}

void EditorNotifyStart()
{
    SendNotice(1, 1);
}

void EditorNotifyEnd(int32_t nValue)
{
    SendNotice(0, nValue);
}
