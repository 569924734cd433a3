// Shows a hooked dialog and writes what reached it to a file, one line per event:
//   post KEYDOWN|KEYUP|HOOKKEY <key>   a message that the keyboard hook posted to the dialog
//   recv KEYDOWN <key>                 a WM_KEYDOWN that reached the dialog's procedure
// Usage: hookprobe OUTPUT modal|modeless. The dialog ("HookProbe") ends when closed.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "library/window/DialogBase.h"
#include "tests/window/hookprobe/HookProbeIds.h"

namespace {

const char* g_szOutput = "hookprobe.txt";
HHOOK g_hGetMessageHook = nullptr;
HWND g_hDialog = nullptr;

void WriteLine(const char* szKind, const char* szMsg, WPARAM wKey)
{
    FILE* fp = fopen(g_szOutput, "a");
    if (!fp) return;
    fprintf(fp, "%s %s %u\n", szKind, szMsg, static_cast<unsigned>(wKey));
    fclose(fp);
}

const char* KeyMessageName(UINT uMsg)
{
    switch (uMsg) {
    case WM_KEYDOWN:
        return "KEYDOWN";
    case WM_KEYUP:
        return "KEYUP";
    case WM_HOOKKEY:
        return "HOOKKEY";
    default:
        return nullptr;
    }
}

// Sees the posted messages as the loop takes them: the copies that the hook posted
// are addressed to the dialog itself, the real keys to the focused control.
LRESULT CALLBACK GetMessageProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && wParam == PM_REMOVE) {
        const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
        const char* szName = KeyMessageName(pMsg->message);
        if (szName && g_hDialog && pMsg->hwnd == g_hDialog) WriteLine("post", szName, pMsg->wParam);
    }
    return CallNextHookEx(g_hGetMessageHook, nCode, wParam, lParam);
}

class ProbeDialog : public DialogOf<ProbeDialog> {
public:
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        HandleMessage(hWnd, uMsg, wParam, lParam);
        if (uMsg == WM_KEYDOWN) WriteLine("recv", "KEYDOWN", wParam);
        if (uMsg == WM_DESTROY && m_bModeless) PostQuitMessage(0);
        return uMsg == WM_INITDIALOG ? TRUE : FALSE;
    }

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        DialogBase::OnInitDialog(wParam, lParam);
        g_hDialog = m_hWnd;
        m_bInitialised = 1;
    }

    void OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (!AcceptCommand(wParam)) return;
        DialogBase::OnCommand(wParam, lParam);
        if (LOWORD(wParam) == IDCANCEL) End(0);
    }
};

ProbeDialog g_Dialog;

void RunModeless()
{
    g_Dialog.m_bModeless = 1;
    HWND hDlg = CreateDialogParamA(g_Dialog.m_hInstance, MAKEINTRESOURCEA(IDD_PROBE), nullptr, ProbeDialog::DlgProc, 0);
    if (!hDlg) return;
    ShowWindow(hDlg, SW_SHOW);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (g_Dialog.HasWindow() && IsDialogMessageA(g_Dialog.m_hWnd, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (__argc >= 2) g_szOutput = __argv[1];
    bool bModeless = __argc >= 3 && strcmp(__argv[2], "modeless") == 0;
    remove(g_szOutput);
    g_hGetMessageHook = SetWindowsHookExA(WH_GETMESSAGE, GetMessageProc, nullptr, GetCurrentThreadId());

    g_Dialog.Init(IDD_PROBE, nullptr, 1, nullptr);
    if (bModeless) RunModeless();
    else g_Dialog.DoModal(0);

    WriteLine("end", "hook", cHook::IsInstalled() ? 1 : 0);
    cHook::UnhookAll();
    UnhookWindowsHookEx(g_hGetMessageHook);
    return 0;
}
