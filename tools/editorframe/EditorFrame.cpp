// Stand-in for the Editor's frame in the end-to-end tests: a window of the Editor's
// class and title that starts the Game as a test play does (ShellExecuteEx, "open",
// SW_SHOW) and writes every notice the Game sends, and the Game's exit code, to a
// log file.
//   editorframe LOGFILE GAME [ARGUMENTS]
// Log lines: "notice <dwData> <value> <sender>" per WM_COPYDATA, the sender "game"
// when wParam is a window of the Game's class other than this one, else "none";
// then "exit <code>".
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>

namespace {

FILE* g_fpLog = nullptr;

LRESULT CALLBACK FrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COPYDATA) {
        const COPYDATASTRUCT* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        int nValue = -1;
        if (cds->cbData == sizeof nValue) memcpy(&nValue, cds->lpData, sizeof nValue);
        HWND hSender = reinterpret_cast<HWND>(wParam);
        char szClass[64] = {};
        const bool bGame = hSender && hSender != hWnd && IsWindow(hSender) &&
                           GetClassNameA(hSender, szClass, sizeof szClass) && strcmp(szClass, "Kestrova4") == 0;
        fprintf(g_fpLog, "notice %lu %d %s\n", static_cast<unsigned long>(cds->dwData), nValue,
                bGame ? "game" : "none");
        fflush(g_fpLog);
        return 1;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: editorframe LOGFILE GAME [ARGUMENTS]\n");
        return 2;
    }
    g_fpLog = fopen(argv[1], "w");
    if (!g_fpLog) return 2;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "Kestrova4";
    if (!RegisterClassA(&wc)) return 2;
    // Hidden: the tests look for the Game's visible window of the same class.
    HWND hWnd = CreateWindowExA(0, "Kestrova4", "ケストロヴァ4", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr, wc.hInstance, nullptr);
    if (!hWnd) return 2;

    SHELLEXECUTEINFOA sei = {};
    sei.cbSize = sizeof sei;
    sei.fMask = SEE_MASK_NOCLOSEPROCESS;
    sei.hwnd = hWnd;
    sei.lpVerb = "open";
    sei.lpFile = argv[2];
    sei.lpParameters = argc > 3 ? argv[3] : nullptr;
    sei.nShow = SW_SHOW;
    if (!ShellExecuteExA(&sei) || !sei.hProcess) {
        fprintf(g_fpLog, "start failed\n");
        return 1;
    }
    const DWORD dwEnd = GetTickCount() + 120000;
    for (;;) {
        DWORD dwWait = MsgWaitForMultipleObjects(1, &sei.hProcess, FALSE, 100, QS_ALLINPUT);
        if (dwWait == WAIT_OBJECT_0) break;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        if (static_cast<LONG>(GetTickCount() - dwEnd) > 0) {
            fprintf(g_fpLog, "timeout\n");
            return 1;
        }
    }
    // Notices sent while the Game ended are delivered before the exit is written.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    DWORD dwCode = 0;
    GetExitCodeProcess(sei.hProcess, &dwCode);
    fprintf(g_fpLog, "exit %lu\n", static_cast<unsigned long>(dwCode));
    fclose(g_fpLog);
    return 0;
}
