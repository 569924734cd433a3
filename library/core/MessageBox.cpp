/*
 * Routes every message box through one chain: the handler set by SetMessageBoxHandler, then the
 * full-screen handler, and only when neither is set the system MessageBoxA; warning beeps go
 * through the beep handler the same way. The formatting variants build their text in a
 * LOG_BUFFER_SIZE stack buffer before showing it.
 */
#include "library/core/MessageBox.h"

#include <cstdarg>

#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/StringUtil.h"

namespace {
MessageBoxHandler g_pfnHandler = nullptr;
MessageBoxHandler g_pfnFullScreen = nullptr;
const char* const ERROR_CAPTION = "エラー";
}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler pfnHandler)
{
    // Returning the old handler lets a caller put it back after replacing it.
    MessageBoxHandler pfnOld = g_pfnHandler;
    g_pfnHandler = pfnHandler;
    return pfnOld;
}

namespace {
BeepHandler g_pfnBeep = nullptr;
}  // namespace

BeepHandler SetBeepHandler(BeepHandler pfnHandler)
{
    BeepHandler pfnOld = g_pfnBeep;
    g_pfnBeep = pfnHandler;
    return pfnOld;
}

void WarningBeep(UINT uType)
{
    if (g_pfnBeep) {
        g_pfnBeep(uType);
        return;
    }
    MessageBeep(uType);
}

void SetFullScreenMessageBox(MessageBoxHandler pfnHandler)
{
    g_pfnFullScreen = pfnHandler;
}

int ShowMessageBox(const char* szText, const char* szCaption, UINT uType)
{
    if (g_pfnHandler) return g_pfnHandler(szText, szCaption, uType);
    if (g_pfnFullScreen) return g_pfnFullScreen(szText, szCaption, uType);
    return MessageBoxA(GetActiveWindow(), szText, szCaption, uType);
}

int ShowMessageBoxOwned(HWND hOwner, const char* szText, const char* szCaption, UINT uType)
{
    // Handlers receive no owner window; hOwner reaches only the system box.
    if (g_pfnHandler) return g_pfnHandler(szText, szCaption, uType);
    if (g_pfnFullScreen) return g_pfnFullScreen(szText, szCaption, uType);
    return MessageBoxA(hOwner, szText, szCaption, uType);
}

int ErrorBoxOwnedF(HWND hOwner, const char* format, ...)
{
    char buf[LOG_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    BoundedFormatV(buf, sizeof buf, format, args);
    va_end(args);
    return ShowMessageBoxOwned(hOwner, buf, ERROR_CAPTION, MB_OK);
}

bool ConfirmExit(HWND hWnd)
{
    // Any answer other than Yes, including a box that could not be shown, counts as No.
    return ShowMessageBoxOwned(hWnd, "終了しますか？\n", "終了確認", MB_YESNO) == IDYES;
}

void SystemResourceExit()
{
    // The text shows only while EcLogEnabled() is true; the beep and the close request follow
    // either way.
    DebugErrorBoxF("%s", "システムリソース不足です！");
    WarningBeep(MB_OK);
    RequestFatalClose();
}

int ErrorBox(const char* szText)
{
    return ShowMessageBox(szText, ERROR_CAPTION, MB_OK);
}

int ErrorBoxF(const char* format, ...)
{
    char buf[LOG_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    BoundedFormatV(buf, sizeof buf, format, args);
    va_end(args);
    return ErrorBox(buf);
}

int DebugErrorBoxF(const char* format, ...)
{
    // Checked before formatting, so with logging off nothing is formatted or shown and 0 is
    // returned.
    if (!EcLogEnabled()) return 0;
    char buf[LOG_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    BoundedFormatV(buf, sizeof buf, format, args);
    va_end(args);
    return ErrorBox(buf);
}

void OutOfMemoryExit()
{
    ErrorBox("メモリが不足しています！");
    RequestFatalClose();
}
