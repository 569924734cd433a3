// The name-entry dialog run for real from inside its modal loop: what it shows,
// what typing, OK and Escape store, which name it is bound to, where it opens, and
// the request that reaches it on the main thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/play/PlayScene.h"
#include "game/base/GameDialogIds.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameRequests.h"
#include "game/base/GameWindow.h"
#include "game/base/NameEntryDialog.h"
#include "game/base/SceneManager.h"
#include "library/draw/DrawDevice.h"
#include "tests/game/DialogScript.h"
#include "tests/support/TestSupport.h"

namespace {

using NameScript = DialogScript<NameEntryDialog>;

std::string EditText(HWND hDlg)
{
    // Holds up to 63 bytes of the edit box's text plus the terminator.
    char szText[64] = {};
    GetDlgItemTextA(hDlg, IDC_NAME_ENTRY_EDIT, szText, sizeof szText);
    return szText;
}

void Type(HWND hDlg, const char* szText)
{
    HWND hEdit = GetDlgItem(hDlg, IDC_NAME_ENTRY_EDIT);
    // One WM_CHAR per byte, as typed. The cast keeps bytes above 0x7F from becoming negative
    // WPARAM values.
    for (const char* p = szText; *p; ++p) SendMessageA(hEdit, WM_CHAR, static_cast<unsigned char>(*p), 0);
}

void ClickOk(HWND hDlg)
{
    SendMessageA(GetDlgItem(hDlg, IDC_NAME_ENTRY_OK), BM_CLICK, 0, 0);
}

// Escape as the player presses it: the dialog manager turns it into IDCANCEL.
void PressEscape(HWND hDlg)
{
    HWND hEdit = GetDlgItem(hDlg, IDC_NAME_ENTRY_EDIT);
    // Posted rather than sent, so the keys pass through the modal loop where the dialog manager
    // sees them. The lParam gives a repeat count of 1 and the key's scan code, and the up message
    // also sets the previous-state and transition bits.
    PostMessageA(hEdit, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageA(hEdit, WM_KEYUP, VK_ESCAPE, 0xC0010001);
}

// Return as the player presses it: the dialog manager presses the default button.
void PressReturn(HWND hDlg)
{
    HWND hEdit = GetDlgItem(hDlg, IDC_NAME_ENTRY_EDIT);
    // As for Escape, the keys are posted through the modal loop, this time with Return's scan
    // code.
    PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageA(hEdit, WM_KEYUP, VK_RETURN, 0xC01C0001);
}

class NameEntryDialogTest : public ::testing::Test {
protected:
    // Saves the game type and registration name for TearDown, then installs a fresh PlayScene as
    // g_pPlayScene. Outside the options, the dialog edits that scene's m_sRankName.
    void SetUp() override
    {
        m_nOldGameType = g_SceneManager.m_nGameType;
        m_strOldName = GameOptions.m_strRegisterName;
        g_SceneManager.m_nGameType = 3;
        m_pScene.reset(new PlayScene());
        g_pPlayScene = m_pScene.get();
    }
    void TearDown() override
    {
        // The scene is freed and the global pointer cleared, so no later test sees a freed scene.
        m_pScene.reset();
        g_pPlayScene = nullptr;
        g_SceneManager.m_nGameType = m_nOldGameType;
        GameOptions.m_strRegisterName = m_strOldName;
    }
    std::unique_ptr<PlayScene> m_pScene;
    int32_t m_nOldGameType = 0;
    std::string m_strOldName;
};

}  // namespace

TEST_F(NameEntryDialogTest, ShowsTheNameSelectedTypingReplacesItAndOkStoresIt)
{
    m_pScene->m_sRankName = "abc";
    std::string strShown;
    DWORD dwSelection = 0;
    bool bEditHasFocus = false;
    NameScript script([&](HWND hDlg) {
        strShown = EditText(hDlg);
        HWND hEdit = GetDlgItem(hDlg, IDC_NAME_ENTRY_EDIT);
        dwSelection = static_cast<DWORD>(SendMessageA(hEdit, EM_GETSEL, 0, 0));
        bEditHasFocus = GetFocus() == hEdit;
        Type(hDlg, "xyzw");  // the fourth character does not fit
        ClickOk(hDlg);
    });
    EXPECT_EQ(IDOK, RunNameEntryDialog());
    ASSERT_TRUE(NameScript::Ran());
    EXPECT_EQ("abc", strShown);
    // The whole name is selected, from 0 to 3, and the edit has focus, so typing replaces the name
    // rather than appending to it.
    EXPECT_EQ(0u, LOWORD(dwSelection));
    EXPECT_EQ(3u, HIWORD(dwSelection));
    EXPECT_TRUE(bEditHasFocus);
    // Only three characters fit, so the w is dropped. OK answers IDOK and stores the text in the
    // scene's rank name.
    EXPECT_EQ("xyz", m_pScene->m_sRankName);
    // Once the dialog has ended, no instance remains live.
    EXPECT_EQ(nullptr, NameEntryDialog::Live());
}

TEST_F(NameEntryDialogTest, ReturnPressesOk)
{
    m_pScene->m_sRankName = "abc";
    NameScript script([](HWND hDlg) {
        Type(hDlg, "xyz");
        // Return reaches the dialog manager through the loop and presses the default OK button.
        PressReturn(hDlg);
    });
    EXPECT_EQ(IDOK, RunNameEntryDialog());
    ASSERT_TRUE(NameScript::Ran());
    EXPECT_EQ("xyz", m_pScene->m_sRankName);
}

TEST_F(NameEntryDialogTest, EscapeEndsWithoutStoring)
{
    m_pScene->m_sRankName = "abc";
    NameScript script([](HWND hDlg) {
        Type(hDlg, "q");
        PressEscape(hDlg);
    });
    // Escape answers 0, and the typed q is not stored.
    EXPECT_EQ(0, RunNameEntryDialog());
    ASSERT_TRUE(NameScript::Ran());
    EXPECT_EQ("abc", m_pScene->m_sRankName);
}

TEST_F(NameEntryDialogTest, ThreeCharactersCountDoubleBytePairsAsOne)
{
    m_pScene->m_sRankName = "";
    NameScript script([](HWND hDlg) {
        // five bytes, three characters: it fits; a fourth character does not
        SetDlgItemTextA(hDlg, IDC_NAME_ENTRY_EDIT, "表あb");
        HWND hEdit = GetDlgItem(hDlg, IDC_NAME_ENTRY_EDIT);
        // The caret sits at byte 5, after the last character, so the typed c would be a fourth
        // character and is refused.
        SendMessageA(hEdit, EM_SETSEL, 5, 5);
        Type(hDlg, "c");
        ClickOk(hDlg);
    });
    EXPECT_EQ(IDOK, RunNameEntryDialog());
    EXPECT_EQ("表あb", m_pScene->m_sRankName);
}

TEST_F(NameEntryDialogTest, FromTheOptionsItEditsTheRegistrationName)
{
    // In the options game type, the dialog shows and stores the registration name and leaves the
    // rank name alone.
    g_SceneManager.m_nGameType = GAME_TYPE_OPTIONS;
    GameOptions.m_strRegisterName = "opt";
    m_pScene->m_sRankName = "abc";
    std::string strShown;
    NameScript script([&](HWND hDlg) {
        strShown = EditText(hDlg);
        Type(hDlg, "new");
        ClickOk(hDlg);
    });
    EXPECT_EQ(IDOK, RunNameEntryDialog());
    EXPECT_EQ("opt", strShown);
    EXPECT_EQ("new", GameOptions.m_strRegisterName);
    EXPECT_EQ("abc", m_pScene->m_sRankName);
}

TEST_F(NameEntryDialogTest, OpensBesideTheGameWindowWithThePointerOnIt)
{
    GameMainWindow& main = GameShell::MainWindow;
    // The window globals are set by hand and put back before the checks, since they outlive the
    // test.
    const int32_t nOldX = main.m_nWindowX, nOldY = main.m_nWindowY, nOldWindowed = Windowed;
    main.m_nWindowX = 100;
    main.m_nWindowY = 90;
    Windowed = 1;
    RECT rcDialog = {};
    POINT ptCursor = {};
    NameScript script([&](HWND hDlg) {
        GetWindowRect(hDlg, &rcDialog);
        GetCursorPos(&ptCursor);
        ClickOk(hDlg);
    });
    RunNameEntryDialog();
    main.m_nWindowX = nOldX;
    main.m_nWindowY = nOldY;
    Windowed = nOldWindowed;
    // With the window at (100, 90), the dialog's corner is 240 right and 220 down of it, at (340,
    // 310). The pointer is placed 80 and 65 inside the dialog, at (420, 375).
    EXPECT_EQ(340, rcDialog.left);
    EXPECT_EQ(310, rcDialog.top);
    EXPECT_EQ(420, ptCursor.x);
    EXPECT_EQ(375, ptCursor.y);
    // full screen: the screen's own corner
    const POINT pt = NameEntryCorner(0, 100, 90);
    EXPECT_EQ(240, pt.x);
    EXPECT_EQ(220, pt.y);
}

TEST_F(NameEntryDialogTest, TheRequestRunsTheDialogOnTheMainWindowsThreadAndSetsTheDoneFlag)
{
    // Provides a window handle on this thread for the request to be handled on.
    kstest::MainWindowProbe window;
    m_pScene->m_sRankName = "abc";
    NameScript script([](HWND hDlg) {
        Type(hDlg, "xyz");
        ClickOk(hDlg);
    });
    // The flag is cleared first, so the check below shows that the request itself sets it.
    bNameEntryDone = 0;
    // The handler answers true for this request and runs the dialog before returning, so the name
    // is already stored when it returns.
    EXPECT_TRUE(HandleGameRequest(window.Handle(), WM_REQ_NAMEENTRY, 0, 0));
    EXPECT_EQ(1, bNameEntryDone);
    EXPECT_EQ("xyz", m_pScene->m_sRankName);
}
