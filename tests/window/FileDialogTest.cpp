// File dialogs: the split of a multiple choice into full paths, real open and save
// dialogs driven from inside their modal loops, and the loan of palette entry 0.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "library/window/FileDialog.h"
#include "tests/support/TestSupport.h"

namespace {

// Name and pattern pairs separated by NULs. The literal's own closing NUL ends the list.
const char FILTER[] = "Text (*.txt)\0*.txt\0All\0*.*\0";

TEST(FileDialogSplitTest, Table)
{
    struct Case {
        const char* szName;
        std::string strBuffer;  // the dialog's buffer (embedded NULs)
        std::vector<std::string> expect;
    };
    // A one-NUL string is used because a NUL inside a string literal would cut the std::string
    // short when converted.
    const std::string s0(1, '\0');
    const Case cases[] = {
        {"three files", "C:\\data\\stg4" + s0 + "a.stg4_1" + s0 + "b.stg4_1" + s0 + "c.stg4_1" + s0 + s0,
         {"C:\\data\\stg4\\a.stg4_1", "C:\\data\\stg4\\b.stg4_1", "C:\\data\\stg4\\c.stg4_1"}},
        {"one file is its full path", "C:\\data\\one.txt" + s0 + s0, {"C:\\data\\one.txt"}},
        {"nothing", s0 + s0, {}},
        {"a root folder takes no second separator", "C:\\" + s0 + "a.txt" + s0 + "b.txt" + s0 + s0,
         {"C:\\a.txt", "C:\\b.txt"}},
        {"a folder ending in a double-byte character", "C:\\表" + s0 + "a.txt" + s0 + "b.txt" + s0 + s0,
         {"C:\\表\\a.txt", "C:\\表\\b.txt"}},
        {"the last name runs to the end of the buffer", "C:\\d" + s0 + "x.txt" + s0 + "yz", {"C:\\d\\x.txt", "C:\\d\\yz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CheckedVector<std::string> list;
        // The seeded entry shows that results are appended. The count returned covers only the new
        // paths.
        list.push_back("kept");
        // The size is passed so a buffer that lacks the final NULs, as in the last case, still
        // ends.
        int32_t n = SplitFileDialogResult(c.strBuffer.data(), c.strBuffer.size(), list);
        EXPECT_EQ(n, static_cast<int32_t>(c.expect.size()));
        std::vector<std::string> expect = {"kept"};
        expect.insert(expect.end(), c.expect.begin(), c.expect.end());
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), expect);
    }
}

// Answers the next file dialog of this thread from inside its modal loop: types a
// name and presses OK, or cancels.
class DialogDriver {
public:
    // Arms a thread timer every 100 ms. Its callback runs inside the file dialog's own modal loop,
    // which dispatches this thread's timer messages. Any earlier timer is killed so only one
    // driver ticks at a time.
    static void Start(const std::string& strName, std::function<void(HWND)> fnSeen = nullptr)
    {
        s_strName = strName;
        s_fnSeen = fnSeen;
        s_bDone = false;
        s_nTicksAfter = 0;
        if (s_idTimer) KillTimer(nullptr, s_idTimer);
        s_idTimer = SetTimer(nullptr, 0, 100, Tick);
    }
    static bool Done() { return s_bDone; }

private:
    static BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
    {
        char szClass[32] = {};
        GetClassNameA(hWnd, szClass, sizeof szClass);
        // Stops the enumeration at the first visible window of the standard dialog class.
        if (strcmp(szClass, "#32770") != 0 || !IsWindowVisible(hWnd)) return TRUE;
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND hDlg = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&hDlg));
        if (!hDlg) return;
        // Once answered, each further tick is counted. After more than 30 ticks, about three
        // seconds, the dialog is cancelled.
        if (s_bDone) {
            // Something is still up seconds after the answer (an unexpected box): the
            // test fails on its result instead of hanging.
            if (++s_nTicksAfter > 30) PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        // Set before fnSeen runs, so the callback sees the dialog still showing its proposed name.
        s_bDone = true;
        if (s_fnSeen) s_fnSeen(hDlg);
        if (s_strName.empty()) {
            PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        const int nNameControls[] = {0x047C, 0x0480};  // cmb13 (Explorer style), edt1
        // Uses whichever of the two name controls the dialog's layout has.
        for (int nId : nNameControls) {
            if (GetDlgItem(hDlg, nId)) {
                SetDlgItemTextA(hDlg, nId, s_strName.c_str());
                break;
            }
        }
        // OK is posted as a click carrying the button's handle, like a real press.
        PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDOK)));
    }
    // These are static because the timer callback is a plain function with no object to reach.
    static std::string s_strName;
    static std::function<void(HWND)> s_fnSeen;
    static bool s_bDone;
    static int s_nTicksAfter;
    static UINT_PTR s_idTimer;
};
std::string DialogDriver::s_strName;
std::function<void(HWND)> DialogDriver::s_fnSeen;
bool DialogDriver::s_bDone = false;
int DialogDriver::s_nTicksAfter = 0;
UINT_PTR DialogDriver::s_idTimer = 0;

class FileDialogTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        for (const char* sz : {"a.txt", "b.txt", "c.txt"}) kstest::WriteFileBytes(sz, {'x'});
        m_strDir = m_pDir->Path();
    }
    std::string m_strDir;
};

TEST_F(FileDialogTest, MultipleChoiceGivesEachFileAsAFullPath)
{
    char szFile[1024] = "stale";
    CheckedVector<std::string> list;
    // Several quoted names in the name field choose several files at once.
    DialogDriver::Start("\"a.txt\" \"b.txt\" \"c.txt\"");
    ASSERT_EQ(OpenFileDialog(nullptr, szFile, sizeof szFile, m_strDir.c_str(), "開く", FILTER, "txt", 1, &list), 1);
    ASSERT_EQ(list.Count(), 3);
    std::vector<std::string> names;
    for (const std::string& s : list) names.push_back(s);
    // Sorted so the check does not depend on the order the dialog returns.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names[0], m_strDir + "\\a.txt");
    EXPECT_EQ(names[1], m_strDir + "\\b.txt");
    EXPECT_EQ(names[2], m_strDir + "\\c.txt");
}

TEST_F(FileDialogTest, SingleChoiceGivesItsFullPathAndCancelLeavesTheListAlone)
{
    char szFile[MAX_PATH];
    CheckedVector<std::string> list;
    DialogDriver::Start("b.txt");
    ASSERT_EQ(OpenFileDialog(nullptr, szFile, sizeof szFile, m_strDir.c_str(), "開く", FILTER, "txt", 1, &list), 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], m_strDir + "\\b.txt");
    EXPECT_STREQ(szFile, (m_strDir + "\\b.txt").c_str());

    DialogDriver::Start("");
    // Cancel returns 0 and leaves the list with its one entry.
    EXPECT_EQ(OpenFileDialog(nullptr, szFile, sizeof szFile, m_strDir.c_str(), "開く", FILTER, "txt", 1, &list), 0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(DialogDriver::Done());
}

TEST_F(FileDialogTest, SaveDialogProposesTheKeptNameAndTakesANewOne)
{
    // The buffer's starting text is the name the save dialog proposes; the callback reads it
    // before the driver types over it.
    char szFile[MAX_PATH] = "proposal.txt";
    std::string strProposed;
    DialogDriver::Start("new.txt", [&](HWND hDlg) {
        char buf[MAX_PATH] = {};
        GetDlgItemTextA(hDlg, 0x047C, buf, sizeof buf);
        if (!buf[0]) GetDlgItemTextA(hDlg, 0x0480, buf, sizeof buf);
        strProposed = buf;
    });
    ASSERT_EQ(SaveFileDialog(nullptr, szFile, m_strDir.c_str(), "保存", FILTER, "txt", 1), 1);
    EXPECT_EQ(strProposed, "proposal.txt");
    // On OK the buffer is replaced by the full path of the typed name.
    EXPECT_STREQ(szFile, (m_strDir + "\\new.txt").c_str());
}

// A stand-in for the drawing layer in 8-bit DirectDraw mode.
struct FakePalette {
    // true means a dialog is opening and entry 0 is made black; false means it is closing and the
    // entry is restored.
    static bool Hook(bool bOpening)
    {
        s_Calls.push_back(bOpening);
        s_bEntry0Black = bOpening;
        return true;
    }
    static std::vector<bool> s_Calls;
    static bool s_bEntry0Black;
};
std::vector<bool> FakePalette::s_Calls;
bool FakePalette::s_bEntry0Black = false;

TEST_F(FileDialogTest, PaletteEntryZeroIsBlackWhileADialogIsUpAndRestoredAfter)
{
    char szFile[MAX_PATH];
    bool bBlackDuring = false;
    // The previous hook is kept so it can be put back below.
    FileDialogPaletteHook pfnOld = SetFileDialogPaletteHook(FakePalette::Hook);
    DialogDriver::Start("", [&](HWND) { bBlackDuring = FakePalette::s_bEntry0Black; });
    EXPECT_EQ(OpenFileDialog(nullptr, szFile, sizeof szFile, m_strDir.c_str(), "開く", FILTER, "txt", 0, nullptr), 0);
    EXPECT_TRUE(bBlackDuring);
    EXPECT_FALSE(FakePalette::s_bEntry0Black);
    DialogDriver::Start("d.txt", [&](HWND) { bBlackDuring = FakePalette::s_bEntry0Black; });
    EXPECT_EQ(SaveFileDialog(nullptr, szFile, m_strDir.c_str(), "保存", FILTER, "txt", 0), 1);
    // Each of the two dialogs lends the entry once and returns it once.
    EXPECT_EQ(FakePalette::s_Calls, (std::vector<bool>{true, false, true, false}));

    // Without the drawing layer's hook nothing is lent.
    SetFileDialogPaletteHook(pfnOld);
    DialogDriver::Start("");
    EXPECT_EQ(OpenFileDialog(nullptr, szFile, sizeof szFile, m_strDir.c_str(), "開く", FILTER, "txt", 0, nullptr), 0);
    // The count is still 4, so the fake was not called once the previous hook was restored.
    EXPECT_EQ(FakePalette::s_Calls.size(), 4u);
}

}  // namespace
