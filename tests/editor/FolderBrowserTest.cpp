// The folder browser's callback and the cursor helpers.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/window/Cursors.h"
#include "library/window/FolderBrowser.h"
#include "tests/support/TestSupport.h"

namespace {

// One message the recording window received: its id, its wParam and the text its lParam pointed
// to, copied into a string so the check can run after the call returns.
struct BrowserMessage {
    UINT uMsg;
    WPARAM wParam;
    std::string strText;
};

// Filled by RecordingBrowser and cleared in SetUp after the window is made, so a test sees only
// what the callback under test sent.
std::vector<BrowserMessage> g_Messages;

// Acts as the browser dialog: the two ANSI selection and status messages are recorded and answered
// with 0, and anything else goes to the default procedure. lParam is read as a C string, so any
// recorded message must carry text.
LRESULT CALLBACK RecordingBrowser(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == BFFM_SETSELECTIONA || uMsg == BFFM_SETSTATUSTEXTA) {
        g_Messages.push_back({uMsg, wParam, reinterpret_cast<const char*>(lParam)});
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class FolderBrowserTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        kstest::TempDirTest::SetUp();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecordingBrowser;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KsRecordingBrowser";
        // Registration fails on every test after the first because the class already exists; the
        // return is ignored and the class registered first, with the same procedure, is used.
        RegisterClassA(&wc);
        // HWND_MESSAGE makes a message-only window, which is never shown, so its zero size and
        // style do not matter.
        m_hWnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        g_Messages.clear();
    }
    void TearDown() override
    {
        DestroyWindow(m_hWnd);
        kstest::TempDirTest::TearDown();
    }
    HWND m_hWnd = nullptr;
};

TEST_F(FolderBrowserTest, CallbackSelectsTheStartFolderAndShowsEachSelection)
{
    char szStart[] = "C:\\start\\folder";
    // BFFM_INITIALIZED with the start path as the callback's data must send exactly one
    // BFFM_SETSELECTIONA. Its wParam is TRUE, marking lParam as a path string, and lParam is that
    // path.
    EXPECT_EQ(0, BrowseForFolderCallback(m_hWnd, BFFM_INITIALIZED, 0, reinterpret_cast<LPARAM>(szStart)));
    ASSERT_EQ(1u, g_Messages.size());
    EXPECT_EQ(static_cast<UINT>(BFFM_SETSELECTIONA), g_Messages[0].uMsg);
    EXPECT_EQ(static_cast<WPARAM>(TRUE), g_Messages[0].wParam);
    EXPECT_EQ(szStart, g_Messages[0].strText);

    // The current directory surely exists, so ILCreateFromPathA gives an item list. On
    // BFFM_SELCHANGED the list goes in the third argument, and the callback must show its path as
    // status text with wParam 0.
    char szHere[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, szHere);
    LPITEMIDLIST lpList = ILCreateFromPathA(szHere);
    ASSERT_TRUE(lpList);
    EXPECT_EQ(0, BrowseForFolderCallback(m_hWnd, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(lpList),
                                         reinterpret_cast<LPARAM>(szStart)));
    ILFree(lpList);
    ASSERT_EQ(2u, g_Messages.size());
    EXPECT_EQ(static_cast<UINT>(BFFM_SETSTATUSTEXTA), g_Messages[1].uMsg);
    EXPECT_EQ(0u, g_Messages[1].wParam);
    // Compared without case, since the path rebuilt from the item list need not match the
    // directory's case.
    EXPECT_EQ(0, lstrcmpiA(szHere, g_Messages[1].strText.c_str())) << g_Messages[1].strText;

    // Other messages are left alone.
    EXPECT_EQ(0, BrowseForFolderCallback(m_hWnd, BFFM_VALIDATEFAILEDA, 0, 0));
    EXPECT_EQ(2u, g_Messages.size());
}

// EnumWindows callback that passes over windows of other processes, other classes or hidden ones.
// The first visible "#32770" window of this process is stored through lParam, and FALSE ends the
// enumeration.
BOOL CALLBACK FindBrowserWindow(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    char szClass[16] = {};
    GetClassNameA(hWnd, szClass, sizeof szClass);
    if (dwProcess != GetCurrentProcessId() || lstrcmpA(szClass, "#32770") != 0 || !IsWindowVisible(hWnd)) return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

// The text of the folder tree's selected item.
std::string SelectedFolder(HWND hBrowser)
{
    // Returns "" when the dialog has no tree view yet or nothing in it is selected; the OK wait
    // treats that as not selected.
    HWND hTree = FindWindowExA(hBrowser, nullptr, WC_TREEVIEWA, nullptr);
    HTREEITEM hItem = hTree ? TreeView_GetSelection(hTree) : nullptr;
    if (!hItem) return "";
    char szText[MAX_PATH] = {};
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = szText;
    item.cchTextMax = sizeof szText;
    SendMessageA(hTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return szText;
}

// Waits for the browser to show and, for OK, for the start folder "windows" to be
// selected in its tree (the tree fills and selects while it runs); then presses the
// button (the thread's parameter).
DWORD WINAPI PressBrowserButton(LPVOID lpButton)
{
    // The button id arrives as a pointer-sized integer, packed the same way by BrowseAndPress.
    const WPARAM nButton = static_cast<WPARAM>(reinterpret_cast<INT_PTR>(lpButton));
    HWND hBrowser = nullptr;
    // Polls up to 100 times, 100 ms apart, so it waits about ten seconds for the dialog to appear.
    for (int i = 0; i < 100 && !hBrowser; ++i) {
        Sleep(100);
        EnumWindows(FindBrowserWindow, reinterpret_cast<LPARAM>(&hBrowser));
    }
    // Exit code 0 tells BrowseAndPress that no browser was found.
    if (!hBrowser) return 0;
    // Only for OK: waits up to 50 × 100 ms more until the tree's selection reads "windows",
    // ignoring case. Cancel is pressed without this wait.
    for (int i = 0; i < 50 && nButton == IDOK && lstrcmpiA(SelectedFolder(hBrowser).c_str(), "windows") != 0; ++i)
        Sleep(100);
    Sleep(200);
    // A posted WM_COMMAND with the button id closes the dialog as a click would. Posting keeps
    // this thread from blocking on the dialog's thread.
    PostMessageA(hBrowser, WM_COMMAND, nButton, 0);
    return 1;
}

// Runs the modal browser on this thread while a helper thread presses nButton, then returns
// BrowseForFolder's result. The thread's exit code is 1 only if it found the dialog and posted the
// press.
int32_t BrowseAndPress(int nButton, char* szOut, const char* szStart)
{
    HANDLE hThread = CreateThread(nullptr, 0, PressBrowserButton, reinterpret_cast<LPVOID>(static_cast<INT_PTR>(nButton)),
                                  0, nullptr);
    const int32_t nResult = BrowseForFolder(nullptr, szOut, szStart, "出力先フォルダ");
    WaitForSingleObject(hThread, 15000);
    DWORD dwPressed = 0;
    // A thread still running at the 15-second limit reports STILL_ACTIVE, not 1, so the
    // expectation below fails.
    GetExitCodeThread(hThread, &dwPressed);
    CloseHandle(hThread);
    EXPECT_EQ(1u, dwPressed) << "the browser never showed";
    return nResult;
}

TEST_F(FolderBrowserTest, TheBrowserOpensAtTheStartFolder)
{
    // A folder that has long existed: the browser's tree refreshes itself when a
    // folder appears while it is open, which can take its selection away.
    CoInitialize(nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
    char szExpected[MAX_PATH];
    GetFullPathNameA("windows", MAX_PATH, szExpected, nullptr);

    char szOut[MAX_PATH];
    // Filled with 'x' so the Cancel check proves the output is written as an empty string, not
    // left as it was.
    memset(szOut, 'x', sizeof szOut);
    EXPECT_EQ(0, BrowseAndPress(IDCANCEL, szOut, "windows"));
    EXPECT_STREQ("", szOut);

    // The relative start folder is made a full path and selected.
    EXPECT_EQ(1, BrowseAndPress(IDOK, szOut, "windows"));
    // Compared without case because the browser's returned path may differ in case from
    // GetFullPathNameA's.
    EXPECT_EQ(0, lstrcmpiA(szExpected, szOut)) << szOut;
    CoUninitialize();
}

TEST(CursorTest, WaitAndArrowCursors)
{
    SetWaitCursor();
    // The shared system cursors have one handle each, so GetCursor can be compared with
    // LoadCursorA's result.
    EXPECT_EQ(LoadCursorA(nullptr, IDC_WAIT), GetCursor());
    SetArrowCursor();
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), GetCursor());
}

}  // namespace
