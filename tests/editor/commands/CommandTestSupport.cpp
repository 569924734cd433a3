/*
 * Drives command dialogs from inside their modal loops and hosts the page that opens them. Edit
 * builds a CommandPage and lets the test queue DialogScript steps. It then calls EditCommand,
 * which returns only after the chooser closes. While that modal loop pumps messages, the thread
 * timer calls Fire, which forwards to the script in the static s_lpRunning. That script finds its
 * front step's dialog by caption and runs the step's action. Only one script can be live at a
 * time, and its steps must be queued before the modal call. MciPlays swaps the MCI send function
 * for a counting stub for its lifetime.
 */
#include "tests/editor/commands/CommandTestSupport.h"

#include <commctrl.h>

#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/recordlist/RecordListConfigs.h"
#include "tests/editor/commands/CommandTestIds.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"

namespace cmdtest {

namespace {
// Polling period of the script timer; steps are checked only this often, and only while some loop
// dispatches the thread's messages.
const UINT SCRIPT_TICK_MS = 20;
// Counted from the script's construction or from the end of the last step's action.
const DWORD STEP_LIMIT_MS = 10000;
const int32_t COMMAND_LIST_CONFIG = 21;  // the flow page's command list

// Captions longer than 255 characters are cut, so they never equal a longer search caption.
std::string CaptionOf(HWND hWnd)
{
    char sz[256] = {};
    GetWindowTextA(hWnd, sz, sizeof sz);
    return sz;
}

// Passed through the LPARAM of EnumThreadWindows so the callback can read the query and write the
// result.
struct DialogSearch {
    std::string strCaption;
    bool bEnabledOnly;
    HWND hFound;
};

// Returning FALSE stops the enumeration at the first match; TRUE keeps looking.
BOOL CALLBACK MatchDialog(HWND hWnd, LPARAM lParam)
{
    auto* lpSearch = reinterpret_cast<DialogSearch*>(lParam);
    const auto* lpDialog = static_cast<const DialogBase*>(GetPropA(hWnd, DIALOG_PROPERTY));
    if (!lpDialog || CaptionOf(hWnd) != lpSearch->strCaption) return TRUE;
    // A dialog whose m_bInitialised is still zero is skipped, so a step never acts on one that is
    // still being set up.
    if (lpSearch->bEnabledOnly && (!IsWindowEnabled(hWnd) || !lpDialog->m_bInitialised)) return TRUE;
    lpSearch->hFound = hWnd;
    return FALSE;
}

// EnumThreadWindows visits only this thread's top-level windows; with two matching captions, the
// first one visited wins.
HWND Search(const std::string& strCaption, bool bEnabledOnly)
{
    DialogSearch search{strCaption, bEnabledOnly, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

// Disabled owners are left alone here; RunDueStep calls this on every tick after a failure, so
// they are closed once their modal child has gone and they are enabled again.
BOOL CALLBACK CloseEnabledDialog(HWND hWnd, LPARAM)
{
    if (GetPropA(hWnd, DIALOG_PROPERTY) && IsWindowEnabled(hWnd)) PostMessageA(hWnd, WM_CLOSE, 0, 0);
    return TRUE;
}
}  // namespace

HWND FindDialog(const std::string& strCaption)
{
    return Search(strCaption, true);
}

HWND FindAnyDialog(const std::string& strCaption)
{
    return Search(strCaption, false);
}

// For example, a window at (100, 50) with a 300×200 client area gives (250, 150).
POINT CentreOf(HWND hWnd)
{
    RECT rcWindow = {}, rcClient = {};
    GetWindowRect(hWnd, &rcWindow);
    GetClientRect(hWnd, &rcClient);
    return POINT{rcWindow.left + rcClient.right / 2, rcWindow.top + rcClient.bottom / 2};
}

// ---- the script ----

DialogScript* DialogScript::s_lpRunning = nullptr;

// A thread timer with no window: it fires only through message dispatch, that is, inside whatever
// modal loop is running.
DialogScript::DialogScript()
{
    s_lpRunning = this;
    m_dwWaitStart = GetTickCount();
    m_nTimer = SetTimer(nullptr, 0, SCRIPT_TICK_MS, Fire);
}

// s_lpRunning is cleared only if it still points here, so a newer script's registration is not
// undone.
DialogScript::~DialogScript()
{
    KillTimer(nullptr, m_nTimer);
    if (s_lpRunning == this) s_lpRunning = nullptr;
}

// Steps run in the order they were added; returning *this allows chaining.
DialogScript& DialogScript::Then(const std::string& strCaption, DialogAction fnAct)
{
    m_Steps.push_back(Step{strCaption, std::move(fnAct)});
    return *this;
}

void CALLBACK DialogScript::Fire(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_lpRunning) s_lpRunning->RunDueStep();
}

// After a failure, each tick posts WM_CLOSE again until every nested loop has unwound.
void DialogScript::RunDueStep()
{
    if (!m_Failures.empty()) {
        CloseDialogs();
        return;
    }
    if (m_Steps.empty()) return;
    // An action that is still running without a dialog of its own above it (it pumps
    // messages for a picture, say) holds the next steps back.
    if (!m_Acting.empty() && IsWindow(m_Acting.back()) && IsWindowEnabled(m_Acting.back())) return;
    // Only the front step is ever looked for; later captions wait their turn.
    HWND hDialog = FindDialog(m_Steps.front().strCaption);
    if (!hDialog) {
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
        if (GetTickCount() - m_dwWaitStart > STEP_LIMIT_MS) {
            m_Failures.push_back("no dialog \"" + m_Steps.front().strCaption + "\" came up");
            m_Steps.clear();
            CloseDialogs();
        }
        return;
    }
    // The step is taken off the queue before it runs, because an action that opens a modal dialog
    // fires this method again from inside that dialog's loop, and the nested call must see the
    // next step.
    Step step = std::move(m_Steps.front());
    m_Steps.pop_front();
    m_Acting.push_back(hDialog);
    step.fnAct(hDialog);
    m_Acting.pop_back();
    // The next step's ten-second limit starts only when this action returns.
    m_dwWaitStart = GetTickCount();
}

void DialogScript::CloseDialogs()
{
    EnumThreadWindows(GetCurrentThreadId(), CloseEnabledDialog, 0);
}

// ---- the page ----

CommandPage::CommandPage() : DialogOf(IDD_TEST_COMMAND_PAGE, nullptr, 1, nullptr) {}

CommandPage::~CommandPage()
{
    if (HasWindow()) DestroyWindow(m_hWnd);
}

// Copied into m_cgSource first because OnInitDialog, run during CreateModeless, binds the list to
// it.
bool CommandPage::Create(const std::vector<CommandRecord>& commands)
{
    m_cgSource.assign(commands.begin(), commands.end());
    CreateModeless(0, TRUE);
    if (!HasWindow()) return false;
    SetWindowPos(m_hWnd, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return true;
}

// WM_INITDIALOG always returns TRUE so the dialog manager sets the default focus.
LRESULT CommandPage::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    return uMsg == WM_INITDIALOG ? TRUE : nHandled;
}

// m_bInitialised is set last, so FindDialog matches the page only after its controls are loaded.
void CommandPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    const RecordListConfig* lpConfig = FindRecordListConfig(COMMAND_LIST_CONFIG);
    SetDescFromConfig(&m_cgList.m_Desc, *lpConfig, &m_cgSource, &m_cgWork, &m_Edit, lpConfig->pfnCommandRowText);
    AttachOne(&m_cgList);
    ConfigureCommands(&m_cgList.m_Ctrl, *lpConfig);
    LoadControls();
    m_bInitialised = 1;
}

void CommandPage::Refresh()
{
    ++m_nRefreshes;
    DialogBase::Refresh();
}

// The row is selected first so the element editor opens on it. The context points into m_cgWork,
// which Command() later reads back. Only IDD_ITEM_COMMAND_SELECT gets the item chooser; any other
// template opens CommandSelectDialog.
INT_PTR CommandPage::EditCommand(int32_t nIndex, int32_t bNew, WORD wChooserTemplate)
{
    RecordListCtrl<CommandRecord>& list = m_cgList.m_Ctrl;
    list.SetCurSel(nIndex, TRUE);
    EditContext context = {};
    context.lpElement = &m_cgWork[nIndex];
    context.nInserted = bNew ? 1 : 0;
    if (wChooserTemplate == IDD_ITEM_COMMAND_SELECT)
        return list.OpenElementEditor<ItemCommandSelectDialog>(&m_Holder, wChooserTemplate, &context, nullptr, 0,
                                                               TRUE, nullptr);
    return list.OpenElementEditor<CommandSelectDialog>(&m_Holder, wChooserTemplate, &context, nullptr, 0, TRUE,
                                                       nullptr);
}

// ---- the fixture ----

void CommandEditTest::SetUp()
{
    // The message-box log is cleared so each test sees only the boxes it raised itself.
    TempDirTest::SetUp();
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    kstest::MessageBoxLog::Get().Clear();
}

// Steps are queued before EditCommand because that call blocks until every dialog closes. Script
// failures are reported afterwards, and the command is copied back from the page's working copy.
// Returns -1 when the page has no window.
INT_PTR CommandEditTest::Edit(CommandRecord& command, int32_t bNew, WORD wChooserTemplate,
                              const std::function<void(DialogScript&, CommandPage&)>& fnSteps)
{
    CommandPage page;
    if (!page.Create({command})) {
        ADD_FAILURE() << "the page cannot be made";
        return -1;
    }
    DialogScript script;
    fnSteps(script, page);
    const INT_PTR nResult = page.EditCommand(0, bNew, wChooserTemplate);
    for (const std::string& strFailure : script.Failures()) ADD_FAILURE() << strFailure;
    EXPECT_TRUE(script.Done()) << "steps left over";
    command = page.Command(0);
    return nResult;
}

int MciPlays::s_nPlays = 0;

// Installs Send and keeps the previous function so the destructor can restore it.
MciPlays::MciPlays() : m_pfnOld(SetMciSendCommand(Send))
{
    s_nPlays = 0;
}

MciPlays::~MciPlays()
{
    SetMciSendCommand(m_pfnOld);
}

// Every message succeeds; an open reports device 7.
MCIERROR WINAPI MciPlays::Send(MCIDEVICEID, UINT uMsg, DWORD_PTR, DWORD_PTR dwParam)
{
    if (uMsg == MCI_OPEN) reinterpret_cast<MCI_OPEN_PARMSA*>(dwParam)->wDeviceID = 7;
    if (uMsg == MCI_PLAY) ++s_nPlays;
    return 0;
}

// Entry 0 keeps its default name; for example, ("v", 4) gives "", "v1", "v2", "v3".
CheckedVector<GValInfoEntry> NamedVariables(const char* szPrefix, int32_t nCount)
{
    CheckedVector<GValInfoEntry> names(static_cast<size_t>(nCount));
    for (int32_t i = 1; i < nCount; ++i) names[i].m_strName = szPrefix + std::to_string(i);
    return names;
}

INT_PTR CommandEditTest::EditNew(CommandRecord& command, int32_t nKind, const char* szCaption,
                                 const DialogAction& fnAct)
{
    return EditNew(command, IDD_COMMAND_SELECT, nKind, szCaption, fnAct);
}

// Two steps: click the kind's button in the chooser captioned コマンド, then act on the dialog that
// button opens. The lambdas capture by reference, which holds because Edit runs synchronously.
INT_PTR CommandEditTest::EditNew(CommandRecord& command, WORD wChooser, int32_t nKind, const char* szCaption,
                                 const DialogAction& fnAct)
{
    return Edit(command, 1, wChooser, [&](DialogScript& script, CommandPage&) {
        script.Then("コマンド", [&](HWND hChooser) { dataeditortest::Click(hChooser, CommandChooserButtonId(nKind)); })
            .Then(szCaption, fnAct);
    });
}

INT_PTR CommandEditTest::EditExisting(CommandRecord& command, const char* szCaption, const DialogAction& fnAct)
{
    // Character-family commands use the character chooser, and every other family uses the item
    // chooser.
    const WORD wChooser = command.m_family == COMMAND_FAMILY_CHARA ? IDD_COMMAND_SELECT : IDD_ITEM_COMMAND_SELECT;
    return Edit(command, 0, wChooser, [&](DialogScript& script, CommandPage&) { script.Then(szCaption, fnAct); });
}

}  // namespace cmdtest
