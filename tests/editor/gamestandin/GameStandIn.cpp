// A stand-in Game for the Editor's test-play tests. It appends its command line
// to "standin_log.txt" in the current folder, then behaves as the environment
// variable KS_STANDIN_MODE says:
//   report  the start notice, then the end notice (1), and ends;
//   wait    the start notice and a window of the Game's class, until it is killed;
//   silent  ends at once without a word (a Game that crashed);
//   zero    the end notice with 0 (a Game whose start failed).
// Its string resource 1 is what the Editor's program search reads.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {
const char* const FRAME_CLASS = "Kestrova4";
const char* const FRAME_TITLE = "\x83\x50\x83\x58\x83\x67\x83\x8D\x83\x94\x83\x40" "4";  // "ケストロヴァ4" in Shift-JIS

void Notify(HWND hOwn, ULONG_PTR nKind, int nValue)
{
    HWND hEditor = FindWindowA(FRAME_CLASS, FRAME_TITLE);
    if (!hEditor || hEditor == hOwn) return;
    int nData = nValue;
    COPYDATASTRUCT cds = {nKind, sizeof nData, &nData};
    DWORD_PTR nResult = 0;
    SendMessageTimeoutA(hEditor, WM_COPYDATA, reinterpret_cast<WPARAM>(hOwn), reinterpret_cast<LPARAM>(&cds),
                        SMTO_ABORTIFHUNG, 3000, &nResult);
}
}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR szCommandLine, int)
{
    if (FILE* fp = fopen("standin_log.txt", "ab")) {
        fprintf(fp, "[%s]\n", szCommandLine);
        fclose(fp);
    }
    char szMode[32] = {};
    GetEnvironmentVariableA("KS_STANDIN_MODE", szMode, sizeof szMode);
    if (strcmp(szMode, "silent") == 0) return 0;
    if (strcmp(szMode, "zero") == 0) {
        Notify(nullptr, 0, 0);
        return 0;
    }
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = hInstance;
    wc.lpszClassName = FRAME_CLASS;
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowA(FRAME_CLASS, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, hInstance, nullptr);
    Notify(hWnd, 1, 1);
    if (strcmp(szMode, "wait") == 0) {
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        return 0;
    }
    Notify(hWnd, 0, 1);
    DestroyWindow(hWnd);
    return 0;
}
