/*
 * Drives test dialogs and a test frame window by routing each window procedure to a C++ object
 * that records every message and command it receives. A dialog's object reaches its procedure
 * through a static pointer, which is set just before the dialog is created and stored in the
 * window at WM_INITDIALOG. After initialisation, a one-shot step timer runs the test script from
 * inside the dialog's own loop, and a guard timer ends a dialog that is still open. The frame
 * finds its object through the creation parameter at WM_NCCREATE.
 */
#include "tests/window/WindowTestSupport.h"

#include <algorithm>

namespace kstest {

namespace {
// Timer ids on the dialog's own window: the step timer runs the script once, and the guard timer
// ends a dialog that is still up when its delay runs out.
const UINT_PTR STEP_TIMER = 1;
const UINT_PTR GUARD_TIMER = 2;
const char* const FRAME_CLASS = "KsTestFrame";
}  // namespace

// Set by Run and CreateModeless and cleared in OnInitDialog; messages that arrive before
// WM_INITDIALOG can find their object only here, so only one dialog may be in creation at a time.
ScriptedDialog* ScriptedDialog::s_pCreating = nullptr;

ScriptedDialog::ScriptedDialog(WORD wResourceId, WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogBase(wResourceId, lpOwner, 1, lpGroup)
{
    m_lpfnDlgProc = DlgProc;
}

INT_PTR ScriptedDialog::Run(int32_t nFlags)
{
    s_pCreating = this;
    return DoModal(nFlags);
}

HWND ScriptedDialog::CreateModeless(HWND hOwner)
{
    s_pCreating = this;
    // Set before CreateDialogParamA, so the object is marked modeless for every message of the new
    // window.
    m_bModeless = 1;
    HWND hWnd = CreateDialogParamA(m_hInstance, MAKEINTRESOURCEA(m_wResourceId), hOwner, DlgProc, 0);
    if (hWnd) ShowWindow(hWnd, SW_SHOW);
    return hWnd;
}

INT_PTR CALLBACK ScriptedDialog::DlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Each dialog object is found through its window; until WM_INITDIALOG has stored
    // it, the one being created is meant (it is set just before the dialog call).
    ScriptedDialog* pDialog = reinterpret_cast<ScriptedDialog*>(GetWindowLongPtrA(hWnd, DWLP_USER));
    if (!pDialog) pDialog = s_pCreating;
    if (!pDialog) return FALSE;
    if (uMsg == WM_INITDIALOG) SetWindowLongPtrA(hWnd, DWLP_USER, reinterpret_cast<LONG_PTR>(pDialog));
    return static_cast<INT_PTR>(pDialog->MsgProc(hWnd, uMsg, wParam, lParam));
}

LRESULT ScriptedDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    m_Messages.push_back(uMsg);
    if (uMsg == WM_KEYDOWN) m_KeyDowns.push_back(wParam);
    int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    // The step timer fires about 20 ms after init, once the loop runs; killing it first makes the
    // script run only once, and without a script the dialog ends with IDOK.
    if (uMsg == WM_TIMER && wParam == STEP_TIMER) {
        KillTimer(hWnd, STEP_TIMER);
        if (m_fnStep) m_fnStep(*this);
        else End(IDOK);
        return TRUE;
    }
    // A script that never ends the dialog lets the test go on after 5000 ms with the result -2
    // instead of hanging.
    if (uMsg == WM_TIMER && wParam == GUARD_TIMER) {
        KillTimer(hWnd, GUARD_TIMER);
        End(-2);
        return TRUE;
    }
    // TRUE lets the dialog manager set the default focus, whatever HandleMessage returned.
    if (uMsg == WM_INITDIALOG) return TRUE;
    return nHandled;
}

void ScriptedDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    // The object is stored in the window by now, so the static pointer is freed for the next
    // dialog.
    s_pCreating = nullptr;
    if (m_fnInit) m_fnInit(*this);
    // Both timers start after the init script, so whatever the script sets up is in place before
    // the step runs.
    SetTimer(m_hWnd, STEP_TIMER, 20, nullptr);
    SetTimer(m_hWnd, GUARD_TIMER, 5000, nullptr);
    m_bInitialised = 1;
}

void ScriptedDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Commands that AcceptCommand refuses are neither recorded nor passed on.
    if (!AcceptCommand(wParam)) return;
    m_Commands.push_back(wParam);
    DialogBase::OnCommand(wParam, lParam);
}

int ScriptedDialog::Count(UINT uMsg) const
{
    // How many times the message was seen, e.g. 2 after two WM_PAINT messages; 0 for one never
    // seen.
    return static_cast<int>(std::count(m_Messages.begin(), m_Messages.end(), uMsg));
}

void PumpMessages()
{
    MSG msg;
    // Returns as soon as the queue is empty; it never waits for new messages.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

TestFrame::TestFrame()
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = FRAME_CLASS;
    RegisterClassExA(&wc);  // fails harmlessly when registered already
}

TestFrame::~TestFrame()
{
    // The window may already be gone (closed by a test), so it is destroyed only while it still
    // exists.
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

HWND TestFrame::Create(int x, int y, bool bVisible)
{
    DWORD dwStyle = m_dwStyle | (bVisible ? WS_VISIBLE : 0);
    // this is passed as the creation parameter so that WndProc can bind the object at WM_NCCREATE.
    return CreateWindowExA(0, FRAME_CLASS, "frame", dwStyle, x, y, m_nWindowWidth, m_nWindowHeight, nullptr,
                           nullptr, GetModuleHandleA(nullptr), this);
}

LRESULT CALLBACK TestFrame::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    TestFrame* pFrame = reinterpret_cast<TestFrame*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    // WM_NCCREATE carries the creation parameter; messages that come before it find no object and
    // go to DefWindowProcA.
    if (uMsg == WM_NCCREATE) {
        pFrame = static_cast<TestFrame*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pFrame));
    }
    if (!pFrame) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    return pFrame->MsgProc(hWnd, uMsg, wParam, lParam);
}

LRESULT TestFrame::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    m_Messages.push_back(uMsg);
    // A handled message returns 0, except WM_SIZE and WM_MOVE, which still reach DefWindowProcA
    // after the handler.
    if (HandleMessage(hWnd, uMsg, wParam, lParam) && uMsg != WM_SIZE && uMsg != WM_MOVE) return 0;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void TestFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Recorded before the callback runs, so the callback already sees its own command in
    // m_Commands.
    m_Commands.push_back(wParam);
    if (m_fnCommand) m_fnCommand(*this, wParam);
}

std::string WindowText(HWND hWnd)
{
    char buf[512] = {};
    // Text longer than 511 bytes is cut off; the zeroed buffer stays null-terminated.
    GetWindowTextA(hWnd, buf, sizeof buf);
    return buf;
}

}  // namespace kstest
