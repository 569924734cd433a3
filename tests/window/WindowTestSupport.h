#pragma once
// Test dialogs of the window toolkit: a dialog of the test resources that runs a
// script from inside its own modal loop (a timer fires once the dialog is up), and a
// frame window with a registered class.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "library/window/DialogBase.h"
#include "library/window/FrameWindow.h"
#include "tests/window/WindowTestIds.h"

namespace kstest {

class ScriptedDialog : public DialogBase {
public:
    typedef std::function<void(ScriptedDialog&)> Script;

    // The dialog of the test resources with that identifier.
    explicit ScriptedDialog(WORD wResourceId, WindowBase* lpOwner = nullptr, WindowGroup* lpGroup = nullptr);

    // DoModal of this object (its procedure finds it while the dialog is created).
    INT_PTR Run(int32_t nFlags = 0);
    // The dialog created modeless under the owner window (shown); null when it failed.
    HWND CreateModeless(HWND hOwner);

    // Run after DialogBase::OnInitDialog, before the dialog counts as initialised.
    Script m_fnInit;
    // Run once from the modal loop (or message loop) shortly after the dialog is up;
    // it ends the dialog. A dialog still up after five seconds ends with -2.
    Script m_fnStep;

    std::vector<UINT> m_Messages;   // every message the procedure saw
    std::vector<WPARAM> m_Commands; // wParam of every command that reached OnCommand
    std::vector<WPARAM> m_KeyDowns; // wParam of every WM_KEYDOWN
    int m_nPaints = 0;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override { ++m_nPaints; }

    int Count(UINT uMsg) const;
    static INT_PTR CALLBACK DlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

private:
    static ScriptedDialog* s_pCreating;
};

// Takes every message waiting for this thread and dispatches it.
void PumpMessages();

// A top-level frame window of the class "KsTestFrame".
class TestFrame : public FrameWindow {
public:
    TestFrame();
    ~TestFrame() override;
    // Creates the window with the configured style and size at (x, y).
    HWND Create(int x, int y, bool bVisible = false);

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnCreate(WPARAM wParam, LPARAM lParam) override { ++m_nCreates; }
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    // What OnCommand does with each command (after recording it).
    std::function<void(TestFrame&, WPARAM)> m_fnCommand;
    std::vector<WPARAM> m_Commands;
    std::vector<UINT> m_Messages;  // every message the procedure saw
    int m_nCreates = 0;

    static LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
};

// Text of a window as Shift-JIS bytes.
std::string WindowText(HWND hWnd);

}  // namespace kstest
