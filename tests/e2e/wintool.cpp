// Small helper of the end-to-end tests, run under Wine beside the program under
// test: finds top-level windows by Win32 class and title and posts to them.
//   wintool wait  CLASS TITLE TIMEOUT_MS   prints the handle once a visible window exists
//   wintool close CLASS TITLE              posts WM_CLOSE
//   wintool title CLASS                    prints the title of the window of that class
//   wintool tips                           prints the text of every visible tooltip window
//   wintool post  CLASS TITLE MSG WPARAM   posts the message (numbers) to the window
//   wintool click CLASS TITLE ID           clicks the button ID of that dialog (BM_CLICK)
//   wintool settext CLASS TITLE ID TEXT    sets the text of control ID of that dialog
//   wintool select CLASS TITLE ID INDEX    picks item INDEX of combo box ID (its owner told)
//                                          (click, settext and select also find a visible
//                                          control of a page inside it, as in a property sheet)
//   wintool text  CLASS TITLE              prints the text of the window's static controls,
//                                          one line each (a message box's message)
//   wintool buttons CLASS TITLE            prints the text of the window's visible buttons,
//                                          one line each
//   wintool rows  CLASS TITLE ID           prints the rows of list box ID, one line each
//   wintool gettext CLASS TITLE ID         prints the text of control ID (an edit's value)
//   wintool rect  CLASS TITLE [ID]         prints the window's (or its control's) rectangle:
//                                          left top right bottom
//   wintool client CLASS TITLE             prints the screen point of the client area's corner
//   wintool itemrect CLASS TITLE ID        prints the rectangle of control ID of that dialog on
//                                          the screen: left top right bottom
//   wintool status CLASS TITLE             prints the text of the window's status bar
//   wintool checked CLASS TITLE ID         prints 1 when tool-bar button ID is checked, else 0
//   wintool enabled CLASS TITLE            prints 1 when the window takes input, else 0
//   wintool hold  READYFILE                keeps the session's desktop in use until killed;
//                                          writes READYFILE once the desktop exists
//   wintool timecmd CLASS TITLE ID MS COND...   sends WM_COMMAND ID to the window, then
//                                          waits (at most MS) until every condition holds
//                                          and the windows they name have painted; prints
//                                          the milliseconds from the send
//   wintool timeclick CLASS TITLE ID MS COND... the same after a click on button ID
//                                          Conditions name dialogs (#32770) by title:
//                                          +TITLE shown, -TITLE not shown, ^TITLE shown and
//                                          another window than the one before the action
// A CLASS or TITLE of "-" matches any.
#include <windows.h>
#include <commctrl.h>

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
// A visible tooltip's text: asked with WM_GETTEXT, which the tooltip answers with the
// tip it shows (its window title is empty).
BOOL CALLBACK PrintTip(HWND hWnd, LPARAM)
{
    char szClass[64] = {};
    GetClassNameA(hWnd, szClass, sizeof szClass);
    if (lstrcmpiA(szClass, "tooltips_class32") != 0 || !IsWindowVisible(hWnd)) return TRUE;
    char szText[512] = {};
    SendMessageA(hWnd, WM_GETTEXT, sizeof szText, reinterpret_cast<LPARAM>(szText));
    szText[sizeof szText - 1] = '\0';
    printf("%s\n", szText);
    return TRUE;
}

// The first visible control of that identifier among a window's descendants.
struct ControlSearch {
    int nId;
    HWND hFound;
};

BOOL CALLBACK MatchControl(HWND hChild, LPARAM lParam)
{
    ControlSearch* lpSearch = reinterpret_cast<ControlSearch*>(lParam);
    if (GetDlgCtrlID(hChild) != lpSearch->nId || !IsWindowVisible(hChild)) return TRUE;
    lpSearch->hFound = hChild;
    return FALSE;
}

HWND FindControl(HWND hWnd, int nId)
{
    if (!hWnd) return nullptr;
    if (HWND hChild = GetDlgItem(hWnd, nId)) return hChild;
    ControlSearch search = {nId, nullptr};
    EnumChildWindows(hWnd, MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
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
BOOL CALLBACK PrintButtonText(HWND hChild, LPARAM)
{
    char szClass[32];
    GetClassNameA(hChild, szClass, sizeof szClass);
    if (lstrcmpiA(szClass, "Button") != 0 || !IsWindowVisible(hChild)) return TRUE;
    char szText[512];
    if (GetWindowTextA(hChild, szText, sizeof szText) > 0) printf("%s\n", szText);
    return TRUE;
}

double Milliseconds(const LARGE_INTEGER& from)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Condition {
    char cKind;
    const char* szTitle;
    HWND hBefore;
};

bool Holds(const Condition& c)
{
    HWND h = Find("#32770", c.szTitle);
    switch (c.cKind) {
    case '+': return h != nullptr;
    case '-': return h == nullptr;
    default: return h != nullptr && h != c.hBefore;
    }
}

// The action's time: from just before it until the conditions hold and the windows
// they show have painted (the redraw sends the pending paints and waits for them).
int TimeAction(bool bClick, char** argv, int argc)
{
    HWND h = Find(argv[2], argv[3]);
    if (!h) return 1;
    const WPARAM wId = static_cast<WPARAM>(atoi(argv[4]));
    const double dLimit = atof(argv[5]);
    Condition conditions[16];
    int n = 0;
    for (int i = 6; i < argc && n < 16; ++i, ++n) {
        conditions[n].cKind = argv[i][0];
        conditions[n].szTitle = argv[i] + 1;
        conditions[n].hBefore = FindWindowA("#32770", conditions[n].szTitle);
    }
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (bClick) {
        HWND hButton = GetDlgItem(h, static_cast<int>(wId));
        if (!hButton) return 1;
        SendMessageA(hButton, BM_CLICK, 0, 0);
    } else {
        SendMessageA(h, WM_COMMAND, wId, 0);
    }
    for (;;) {
        bool bAll = true;
        for (int i = 0; i < n && bAll; ++i) bAll = Holds(conditions[i]);
        if (bAll) break;
        if (Milliseconds(start) > dLimit) {
            printf("timeout\n");
            return 1;
        }
        Sleep(1);
    }
    for (int i = 0; i < n; ++i) {
        if (conditions[i].cKind == '-') continue;
        if (HWND hShown = Find("#32770", conditions[i].szTitle))
            RedrawWindow(hShown, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    printf("%.0f\n", Milliseconds(start));
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 6 && (strcmp(argv[1], "timecmd") == 0 || strcmp(argv[1], "timeclick") == 0))
        return TimeAction(strcmp(argv[1], "timeclick") == 0, argv, argc);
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
    if (argc >= 2 && strcmp(argv[1], "tips") == 0) {
        EnumWindows(PrintTip, 0);
        return 0;
    }
    if (argc >= 6 && strcmp(argv[1], "post") == 0) {
        HWND h = FindWindowA(Arg(argv[2]), Arg(argv[3]));
        UINT uMsg = static_cast<UINT>(strtoul(argv[4], nullptr, 0));
        WPARAM wParam = static_cast<WPARAM>(strtoul(argv[5], nullptr, 0));
        return (h && PostMessageA(h, uMsg, wParam, 0)) ? 0 : 1;
    }
    if (argc >= 5 && strcmp(argv[1], "click") == 0) {
        HWND hButton = FindControl(Find(argv[2], argv[3]), atoi(argv[4]));
        if (!hButton) return 1;
        SendMessageA(hButton, BM_CLICK, 0, 0);
        return 0;
    }
    if (argc >= 5 && strcmp(argv[1], "postclick") == 0) {
        // Posted, so that a modal dialog the click opens does not hold the tool.
        HWND hButton = FindControl(Find(argv[2], argv[3]), atoi(argv[4]));
        return (hButton && PostMessageA(hButton, BM_CLICK, 0, 0)) ? 0 : 1;
    }
    if (argc >= 6 && strcmp(argv[1], "settext") == 0) {
        HWND hControl = FindControl(Find(argv[2], argv[3]), atoi(argv[4]));
        if (!hControl) return 1;
        SendMessageA(hControl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[5]));
        return 0;
    }
    if (argc >= 6 && strcmp(argv[1], "select") == 0) {
        HWND hCombo = FindControl(Find(argv[2], argv[3]), atoi(argv[4]));
        if (!hCombo) return 1;
        if (SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(atoi(argv[5])), 0) == CB_ERR) return 1;
        SendMessageA(GetParent(hCombo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hCombo), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(hCombo));
        return 0;
    }
    if (argc >= 4 && strcmp(argv[1], "text") == 0) {
        HWND h = FindWindowA(Arg(argv[2]), Arg(argv[3]));
        if (!h) return 1;
        EnumChildWindows(h, PrintStaticText, 0);
        return 0;
    }
    if (argc >= 4 && strcmp(argv[1], "buttons") == 0) {
        HWND h = Find(argv[2], argv[3]);
        if (!h) return 1;
        EnumChildWindows(h, PrintButtonText, 0);
        return 0;
    }
    if (argc >= 5 && strcmp(argv[1], "gettext") == 0) {
        HWND hControl = FindControl(Find(argv[2], argv[3]), atoi(argv[4]));
        if (!hControl) return 1;
        // Asked with WM_GETTEXT (GetWindowText does not ask a control of another
        // process), in UTF-16, printed in the program's code page.
        wchar_t szWide[1024] = {};
        SendMessageW(hControl, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(szWide));
        char szText[4096] = {};
        WideCharToMultiByte(CP_ACP, 0, szWide, -1, szText, sizeof szText, nullptr, nullptr);
        printf("%s\n", szText);
        return 0;
    }
    if (argc >= 5 && strcmp(argv[1], "rows") == 0) {
        HWND hList = FindControl(Find(argv[2], argv[3]), atoi(argv[4]));
        if (!hList) return 1;
        // Asked in UTF-16 (a list box of another process answers the A form so too)
        // and printed in the program's code page.
        const LRESULT nCount = SendMessageW(hList, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < nCount; ++i) {
            wchar_t szWide[1024] = {};
            if (SendMessageW(hList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >= 1024) continue;
            SendMessageW(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szWide));
            char szText[4096] = {};
            WideCharToMultiByte(CP_ACP, 0, szWide, -1, szText, sizeof szText, nullptr, nullptr);
            printf("%s\n", szText);
        }
        return 0;
    }
    if (argc >= 4 && strcmp(argv[1], "rect") == 0) {
        HWND h = Find(argv[2], argv[3]);
        if (argc >= 5) h = FindControl(h, atoi(argv[4]));
        RECT rc;
        if (!h || !GetWindowRect(h, &rc)) return 1;
        printf("%ld %ld %ld %ld\n", rc.left, rc.top, rc.right, rc.bottom);
        return 0;
    }
    if (argc >= 5 && strcmp(argv[1], "itemrect") == 0) {
        HWND h = Find(argv[2], argv[3]);
        HWND hControl = h ? GetDlgItem(h, atoi(argv[4])) : nullptr;
        RECT rc;
        if (!hControl || !GetWindowRect(hControl, &rc)) return 1;
        printf("%ld %ld %ld %ld\n", rc.left, rc.top, rc.right, rc.bottom);
        return 0;
    }
    if (argc >= 4 && strcmp(argv[1], "client") == 0) {
        HWND h = Find(argv[2], argv[3]);
        POINT pt = {0, 0};
        if (!h || !ClientToScreen(h, &pt)) return 1;
        printf("%ld %ld\n", pt.x, pt.y);
        return 0;
    }
    if (argc >= 4 && strcmp(argv[1], "status") == 0) {
        HWND h = Find(argv[2], argv[3]);
        HWND hBar = h ? FindWindowExA(h, nullptr, STATUSCLASSNAMEA, nullptr) : nullptr;
        if (!hBar) return 1;
        // WM_GETTEXT crosses the process boundary (SB_GETTEXT would not).
        char szText[512] = {};
        SendMessageA(hBar, WM_GETTEXT, sizeof szText, reinterpret_cast<LPARAM>(szText));
        printf("%s\n", szText);
        return 0;
    }
    if (argc >= 5 && strcmp(argv[1], "checked") == 0) {
        HWND h = Find(argv[2], argv[3]);
        HWND hBar = h ? FindWindowExA(h, nullptr, TOOLBARCLASSNAMEA, nullptr) : nullptr;
        if (!hBar) return 1;
        printf("%d\n", SendMessageA(hBar, TB_ISBUTTONCHECKED, atoi(argv[4]), 0) ? 1 : 0);
        return 0;
    }
    if (argc >= 4 && strcmp(argv[1], "enabled") == 0) {
        HWND h = Find(argv[2], argv[3]);
        if (!h) return 1;
        printf("%d\n", IsWindowEnabled(h) ? 1 : 0);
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
    fprintf(stderr, "usage: wintool wait|close|title|tips|post|click|postclick|settext|text|rect|client|status|checked|hold|timecmd|timeclick ...\n");
    return 2;
}
