#pragma once
// Driving the command choosers and dialogs from inside their nested modal loops, and
// the page that opens them.
//
// DialogScript: steps run by a thread timer inside whatever modal loop is running.
// Each step waits until an enabled, initialised dialog of the thread shows the step's
// caption (the top one of a nest: its owners are disabled) and acts on it; an action
// that opens another modal dialog lets the next steps run inside it. A step that waits
// longer than ten seconds fails the script, which then closes every dialog so the
// test ends.
//
// CommandPage: a page owning a command list (1095) as the flow page does; it opens a
// chooser on one command of the list as the list's element editor.
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CommandRecord.h"
#include "datamodel/GValInfo.h"
#include "editor/controls/DialogHolder.h"
#include "editor/recordlist/RecordListCtrl.h"
#include "library/sound/MciPlayer.h"
#include "library/window/DialogBase.h"
#include "tests/support/TestSupport.h"

namespace cmdtest {

typedef std::function<void(HWND)> DialogAction;

class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // The next step: once a dialog shows szCaption, act on it.
    DialogScript& Then(const std::string& strCaption, DialogAction fnAct);
    // Every step has run.
    bool Done() const { return m_Steps.empty() && m_Failures.empty(); }
    const std::vector<std::string>& Failures() const { return m_Failures; }

private:
    struct Step {
        std::string strCaption;
        DialogAction fnAct;
    };
    static void CALLBACK Fire(HWND, UINT, UINT_PTR, DWORD);
    void RunDueStep();
    void CloseDialogs();

    std::deque<Step> m_Steps;
    std::vector<HWND> m_Acting;  // the dialogs whose actions are running, innermost last
    std::vector<std::string> m_Failures;
    DWORD m_dwWaitStart = 0;
    UINT_PTR m_nTimer = 0;
    static DialogScript* s_lpRunning;
};

// The enabled, initialised dialog of the thread with the caption, or null.
HWND FindDialog(const std::string& strCaption);
// The dialog of the thread with the caption, enabled or not (a chooser under its
// command dialog), or null.
HWND FindAnyDialog(const std::string& strCaption);

// The point a window is centred on another by, in screen coordinates: its top-left
// corner plus half its client area (a dialog placed over a list is centred so, its
// caption and frame left out).
POINT CentreOf(HWND hWnd);

class CommandPage : public DialogOf<CommandPage> {
public:
    CommandPage();
    ~CommandPage() override;
    // Made modeless and shown, with the commands in its list; false when no window.
    bool Create(const std::vector<CommandRecord>& commands);
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // Opens the chooser of the template (the character or the item chooser) on the
    // list's command nIndex, as an existing command or as one just inserted (bNew),
    // as the list's element editor; the chooser's result.
    INT_PTR EditCommand(int32_t nIndex, int32_t bNew, WORD wChooserTemplate);
    CommandRecord& Command(int32_t nIndex) { return m_cgWork[nIndex]; }
    HWND List() const { return GetDlgItem(m_hWnd, 1095); }
    // How many times the page's lists were drawn again.
    int32_t Refreshes() const { return m_nRefreshes; }
    void Refresh() override;

private:
    CheckedVector<CommandRecord> m_cgSource;
    CheckedVector<CommandRecord> m_cgWork;
    CommandRecord m_Edit;
    RecordListGroup<CommandRecord> m_cgList;
    DialogHolder m_Holder;
    int32_t m_nRefreshes = 0;
};

// A test of the choosers and dialogs: a temporary project folder, the common controls,
// the message boxes recorded.
class CommandEditTest : public kstest::TempDirTest {
protected:
    void SetUp() override;

    // Opens the chooser of the template on a page holding the command (as a new or an
    // existing command), with the script's steps; the command as the page then holds
    // it and the chooser's result. Script failures are reported.
    INT_PTR Edit(CommandRecord& command, int32_t bNew, WORD wChooserTemplate,
                 const std::function<void(DialogScript&, CommandPage&)>& fnSteps);
    // A new command of the kind from its button in the chooser (the characters' one
    // unless named), the action run on its dialog; the chooser's result.
    INT_PTR EditNew(CommandRecord& command, int32_t nKind, const char* szCaption, const DialogAction& fnAct);
    INT_PTR EditNew(CommandRecord& command, WORD wChooser, int32_t nKind, const char* szCaption,
                    const DialogAction& fnAct);
    // An existing command, its dialog opened at once from the chooser of its family.
    INT_PTR EditExisting(CommandRecord& command, const char* szCaption, const DialogAction& fnAct);
};

// Answers MCI as a device that plays everything, counting the plays, while it lives.
class MciPlays {
public:
    MciPlays();
    ~MciPlays();
    MciPlays(const MciPlays&) = delete;
    MciPlays& operator=(const MciPlays&) = delete;
    static int s_nPlays;

private:
    static MCIERROR WINAPI Send(MCIDEVICEID, UINT uMsg, DWORD_PTR, DWORD_PTR dwParam);
    MciSendCommandProc m_pfnOld;
};

// A variable list of nCount names: variable 0 unnamed, variable i "<prefix>i".
CheckedVector<GValInfoEntry> NamedVariables(const char* szPrefix, int32_t nCount);

}  // namespace cmdtest
