// The start-up choice and its dialog, driven by messages from inside the dialog's
// modal loop: what the buttons store, what Boot.dat then holds, and when the dialog
// is not shown at all.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/SystemData.h"
#include "game/base/BootRecord.h"
#include "game/base/GameDialogIds.h"
#include "game/base/GameWindow.h"
#include "game/shell/StartupDialog.h"
#include "tests/game/DialogScript.h"
#include "tests/support/TestSupport.h"

namespace {

// A relative path: SetUp creates user_data in the current directory so that saving and loading
// here can succeed.
const char* const BOOT_PATH = "user_data\\Boot.dat";

using StartupScript = DialogScript<StartupDialog>;

// BM_CLICK runs the button's own click handling, so the dialog receives the same notification a
// mouse click would send, and a check box toggles as it would; SendMessageA returns only after
// that is handled.
void Click(HWND hDlg, int nId)
{
    SendMessageA(GetDlgItem(hDlg, nId), BM_CLICK, 0, 0);
}

// GetWindowTextA copies at most 255 bytes plus the terminator into this buffer, so a longer title
// would come back cut.
std::string TextOf(HWND hWnd)
{
    char szText[256] = {};
    GetWindowTextA(hWnd, szText, sizeof szText);
    return szText;
}

// Yields BST_CHECKED or BST_UNCHECKED as an int, so it can be compared directly with the expected
// state.
int Checked(HWND hDlg, int nId)
{
    return static_cast<int>(SendMessageA(GetDlgItem(hDlg, nId), BM_GETCHECK, 0, 0));
}

class StartupChoiceTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        kstest::TempDirTest::SetUp();
        // CurrentDataVersion is global, so its old value is kept here and put back in TearDown.
        m_nOldVersion = CurrentDataVersion;
        CurrentDataVersion = DATA_VERSION;
        CreateDirectoryA("user_data", nullptr);
        // GameBoot is the record StartupChoice reads and fills; clearing it keeps one test's
        // choice from leaking into the next.
        GameBoot = BootRecord();
        ProjectSystemData.SetDefaults();
        ProjectSystemData.m_strGameTitle = "ケストロヴァ テスト";
        m_Settings = {};
        // 2 is neither value StartupChoice writes (1 for Direct3D, 0 for DirectDraw), so each test
        // can see whether a choice was applied.
        m_Settings.nDirect3D = 2;
    }
    void TearDown() override
    {
        GameBoot = BootRecord();
        ProjectSystemData.SetDefaults();
        CurrentDataVersion = m_nOldVersion;
        kstest::TempDirTest::TearDown();
    }

    // ASSERT_EQ inside a void helper returns only from the helper, so the calling test carries on
    // even when this save fails.
    static void WriteBoot(int32_t nDrawMode, int32_t bNoDialog)
    {
        BootRecord boot;
        boot.nDrawMode = nDrawMode;
        boot.bNoDialog = bNoDialog;
        ASSERT_EQ(boot.Save(BOOT_PATH), 1);
    }

    SystemIniSettings m_Settings;
    int32_t m_nOldVersion = 0;
};

TEST_F(StartupChoiceTest, StartWithTheBoxTickedSavesTheChoiceAndSkipsTheDialogNextTime)
{
    std::string strTitle;
    int nDirect3D = -1, nDirectDraw = -1, nNoDialog = -1;
    // The callback runs inside the dialog's modal loop: it first reads the state the dialog opened
    // with, then ticks the box and presses Start.
    StartupScript script([&](HWND hDlg) {
        strTitle = TextOf(hDlg);
        nDirect3D = Checked(hDlg, IDC_STARTUP_DIRECT3D);
        nDirectDraw = Checked(hDlg, IDC_STARTUP_DIRECTDRAW);
        nNoDialog = Checked(hDlg, IDC_STARTUP_NO_DIALOG);
        Click(hDlg, IDC_STARTUP_NO_DIALOG);
        Click(hDlg, IDC_STARTUP_START);
    });
    EXPECT_TRUE(StartupChoice(m_Settings));
    ASSERT_TRUE(StartupScript::Ran());
    // The dialog showed the defaults under the game's title.
    EXPECT_EQ(strTitle, "ケストロヴァ テスト");
    EXPECT_EQ(nDirect3D, BST_CHECKED);
    EXPECT_EQ(nDirectDraw, BST_UNCHECKED);
    EXPECT_EQ(nNoDialog, BST_UNCHECKED);
    // Start stores the draw mode in nDirect3D: 1 here because Direct3D was left checked.
    EXPECT_EQ(m_Settings.nDirect3D, 1);
    // Boot.dat: the data version, two fields (Direct3D, no dialog), no string.
    const std::vector<uint8_t> expected = kstest::ByteBuilder().I32(501).I32(2).I32(1).I32(1).I32(0).Data();
    EXPECT_EQ(kstest::Hex(kstest::ReadFileBytes(BOOT_PATH)), kstest::Hex(expected));

    // The next start reads the choice and shows nothing.
    GameBoot = BootRecord();
    m_Settings.nDirect3D = 2;
    // This script would cancel if the dialog appeared; Ran() staying false and the true result
    // show that it never did.
    StartupScript none([](HWND hDlg) { Click(hDlg, IDC_STARTUP_CANCEL); });
    EXPECT_TRUE(StartupChoice(m_Settings));
    EXPECT_FALSE(StartupScript::Ran());
    EXPECT_EQ(m_Settings.nDirect3D, 1);
}

TEST_F(StartupChoiceTest, DirectDrawChosenInTheDialog)
{
    StartupScript script([](HWND hDlg) {
        Click(hDlg, IDC_STARTUP_DIRECTDRAW);
        Click(hDlg, IDC_STARTUP_START);
    });
    EXPECT_TRUE(StartupChoice(m_Settings));
    EXPECT_EQ(m_Settings.nDirect3D, 0);
    BootRecord saved;
    // Both fields start at 9 before loading, so the zeros checked below must come from the file.
    saved.nDrawMode = saved.bNoDialog = 9;
    ASSERT_EQ(saved.Load(BOOT_PATH), 1);
    EXPECT_EQ(saved.nDrawMode, 0);
    EXPECT_EQ(saved.bNoDialog, 0);
}

TEST_F(StartupChoiceTest, CancelAndCloseEndTheStartWithoutWritingBootDat)
{
    // Three ways of leaving without starting; each gets its own script and a reset nDirect3D.
    const std::vector<std::function<void(HWND)>> endings = {
        [](HWND hDlg) { Click(hDlg, IDC_STARTUP_CANCEL); },
        [](HWND hDlg) { SendMessageA(hDlg, WM_CLOSE, 0, 0); },
        // What was ticked before cancelling is not stored.
        [](HWND hDlg) {
            Click(hDlg, IDC_STARTUP_DIRECTDRAW);
            Click(hDlg, IDC_STARTUP_NO_DIALOG);
            Click(hDlg, IDC_STARTUP_CANCEL);
        },
    };
    for (size_t i = 0; i < endings.size(); ++i) {
        m_Settings.nDirect3D = 2;
        StartupScript script(endings[i]);
        EXPECT_FALSE(StartupChoice(m_Settings)) << i;
        EXPECT_TRUE(StartupScript::Ran()) << i;
        EXPECT_FALSE(kstest::FileExists(BOOT_PATH)) << i;
        // The in-memory record keeps its defaults, Direct3D (1) with the dialog shown (0),
        // whatever was ticked.
        EXPECT_EQ(GameBoot.nDrawMode, 1) << i;
        EXPECT_EQ(GameBoot.bNoDialog, 0) << i;
    }
}

TEST_F(StartupChoiceTest, BootDatWithoutTheDialogDecidesAlone)
{
    // Each pass rewrites Boot.dat. Only draw mode 1 gives Direct3D; 0 and 5 both give DirectDraw
    // (0).
    for (int32_t nDrawMode : {0, 1, 5}) {
        WriteBoot(nDrawMode, 1);
        // 3 is a value the choice never writes, so the check below shows the file decided.
        m_Settings.nDirect3D = 3;
        StartupScript script([](HWND hDlg) { Click(hDlg, IDC_STARTUP_START); });
        EXPECT_TRUE(StartupChoice(m_Settings));
        EXPECT_FALSE(StartupScript::Ran());
        EXPECT_EQ(m_Settings.nDirect3D, nDrawMode == 1 ? 1 : 0) << nDrawMode;
    }
}

TEST_F(StartupChoiceTest, BootDatWithTheDialogShowsItsChoice)
{
    WriteBoot(0, 0);
    int nDirectDraw = -1;
    StartupScript script([&](HWND hDlg) {
        nDirectDraw = Checked(hDlg, IDC_STARTUP_DIRECTDRAW);
        Click(hDlg, IDC_STARTUP_START);
    });
    EXPECT_TRUE(StartupChoice(m_Settings));
    EXPECT_EQ(nDirectDraw, BST_CHECKED);
    EXPECT_EQ(m_Settings.nDirect3D, 0);
}

TEST_F(StartupChoiceTest, ADamagedBootDatKeepsTheDefaults)
{
    // The file gives a count of 2 but holds only one field after it. That field, 0, would mean
    // DirectDraw, yet Direct3D stays checked, so the short record is not used.
    ASSERT_TRUE(kstest::ByteBuilder().I32(501).I32(2).I32(0).WriteTo(BOOT_PATH));
    int nDirect3D = -1;
    StartupScript script([&](HWND hDlg) {
        nDirect3D = Checked(hDlg, IDC_STARTUP_DIRECT3D);
        Click(hDlg, IDC_STARTUP_START);
    });
    EXPECT_TRUE(StartupChoice(m_Settings));
    EXPECT_TRUE(StartupScript::Ran());
    EXPECT_EQ(nDirect3D, BST_CHECKED);
    EXPECT_EQ(m_Settings.nDirect3D, 1);
}

TEST_F(StartupChoiceTest, TheDialogOpensOverTheGameWindowWithTheCursorOnTheStartButton)
{
    // The main window's position is global; it is restored right after the call so later tests see
    // the old values.
    GameMainWindow& main = GameShell::MainWindow;
    const int32_t nOldX = main.m_nWindowX, nOldY = main.m_nWindowY;
    main.m_nWindowX = 100;
    main.m_nWindowY = 90;
    RECT rcDialog = {}, rcStart = {};
    POINT ptCursor = {};
    StartupScript script([&](HWND hDlg) {
        GetCursorPos(&ptCursor);
        GetWindowRect(hDlg, &rcDialog);
        GetWindowRect(GetDlgItem(hDlg, IDC_STARTUP_START), &rcStart);
        Click(hDlg, IDC_STARTUP_CANCEL);
    });
    StartupChoice(m_Settings);
    main.m_nWindowX = nOldX;
    main.m_nWindowY = nOldY;
    // The dialog sits 133, 104 from the window's origin, and the cursor is put 181, 198 inside the
    // dialog; PtInRect then confirms that point lies on the Start button.
    EXPECT_EQ(rcDialog.left, 100 + 133);
    EXPECT_EQ(rcDialog.top, 90 + 104);
    EXPECT_EQ(ptCursor.x, 100 + 133 + 181);
    EXPECT_EQ(ptCursor.y, 90 + 104 + 198);
    EXPECT_TRUE(PtInRect(&rcStart, ptCursor)) << rcStart.left << "," << rcStart.top << " " << rcStart.right << ","
                                              << rcStart.bottom;
}

}  // namespace
