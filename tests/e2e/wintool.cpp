// Small helper of the end-to-end tests, run under Wine beside the program under
// test: finds top-level windows by Win32 class and title and posts to them.
//   wintool wait  CLASS TITLE TIMEOUT_MS   prints the handle once a visible window exists
//   wintool close CLASS TITLE              posts WM_CLOSE
//   wintool title CLASS                    prints the title of the window of that class
//   wintool text  CLASS TITLE              prints the text of the window's static controls,
//                                          one line each (a message box's message)
//   wintool hold  READYFILE                keeps the session's desktop in use until killed;
//                                          writes READYFILE once the desktop exists
// A CLASS or TITLE of "-" matches any.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const char* Arg(const char* s)
{
    return strcmp(s, "-") == 0 ? nullptr : s;
}

HWND Find(const char* szClass, const char* szTitle)
{
    HWND h = FindWindowA(Arg(szClass), Arg(szTitle));
    return (h && IsWindowVisible(h)) ? h : nullptr;
}

BOOL CALLBACK PrintStaticText(HWND hChild, LPARAM)
{
    char szClass[32];
    GetClassNameA(hChild, szClass, sizeof szClass);
    if (lstrcmpiA(szClass, "Static") != 0) return TRUE;
    char szText[2048];
    if (GetWindowTextA(hChild, szText, sizeof szText) > 0) printf("%s\n", szText);
    return TRUE;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 5 && strcmp(argv[1], "wait") == 0) {
        DWORD dwEnd = GetTickCount() + static_cast<DWORD>(atoi(argv[4]));
        do {
            if (HWND h = Find(argv[2], argv[3])) {
                printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(h)));
                return 0;
            }
            Sleep(50);
        } while (static_cast<LONG>(GetTickCount() - dwEnd) < 0);
        return 1;
    }
    if (argc >= 4 && strcmp(argv[1], "close") == 0) {
        HWND h = FindWindowA(Arg(argv[2]), Arg(argv[3]));
        return (h && PostMessageA(h, WM_CLOSE, 0, 0)) ? 0 : 1;
    }
    if (argc >= 3 && strcmp(argv[1], "title") == 0) {
        HWND h = FindWindowA(Arg(argv[2]), nullptr);
        if (!h) return 1;
        char szTitle[512];
        GetWindowTextA(h, szTitle, sizeof szTitle);
        printf("%s\n", szTitle);
        return 0;
    }
    if (argc >= 4 && strcmp(argv[1], "text") == 0) {
        HWND h = FindWindowA(Arg(argv[2]), Arg(argv[3]));
        if (!h) return 1;
        EnumChildWindows(h, PrintStaticText, 0);
        return 0;
    }
    if (argc >= 3 && strcmp(argv[1], "hold") == 0) {
        // A window makes Wine start the desktop process (with this program's output,
        // which the caller sends to /dev/null); it lives as long as this program.
        HWND h = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        GetDesktopWindow();
        if (FILE* fp = fopen(argv[2], "w")) fclose(fp);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        DestroyWindow(h);
        return 0;
    }
    fprintf(stderr, "usage: wintool wait|close|title|text|hold ...\n");
    return 2;
}
