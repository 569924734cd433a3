// The stage options dialog on its own template, driven by messages from inside its
// modal loop: what it shows, what OK and Cancel store, and how a changed depth
// rebuilds the stage history or is refused for want of memory.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datamodel/PaletteData.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "editor/shell/StageOptionsDialog.h"
#include "editor/shell/StageOptionsIds.h"
#include "editor/shell/StageUndo.h"
#include "library/core/SerializableRecord.h"
#include "tests/editor/shell/ModalStep.h"
#include "tests/support/TestSupport.h"
#include "tests/text/ScreenShot.h"

namespace {

// Free memory, in bytes, that the undo history is told is available; TestFree reports it for both
// physical memory and address space, so one number drives every memory check.
uint64_t g_nFree = 0;
uint64_t TestFree()
{
    return g_nFree;
}
// 2^32 bytes (4 GiB), far above what any depth of these small stages needs.
const uint64_t PLENTY = uint64_t(1) << 32;

// Runs the armed step once the live StageOptionsDialog has its window and has finished its set-up.
typedef kstest::ModalStep<StageOptionsDialog> Step;

// Text of up to 255 bytes; longer text is cut off.
std::string Text(HWND hWnd)
{
    char sz[256] = {};
    GetWindowTextA(hWnd, sz, sizeof sz);
    return sz;
}

// Sends the same WM_COMMAND a real button press would, carrying the control's handle.
void Click(HWND hDlg, int nId)
{
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId)));
}

class StageOptionsDialogTest : public kstest::TempDirTest {
protected:
    // The dialog works on the global palette, options and open stage, so each test starts them all
    // from defaults.
    void SetUp() override
    {
        TempDirTest::SetUp();
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        SetDataVersion(DATA_VERSION, 0);
        ProjectCommonPalette.SetDefaults();
        ProjectOptions.SetDefaults();
        OpenStage.SetDefaults();
        OpenStage.Validate();
        // Plenty of memory unless a test lowers g_nFree; installing TestFree keeps real machine
        // memory out of the results.
        g_nFree = PLENTY;
        UndoMemorySource source;
        source.m_pfnFreePhysical = TestFree;
        source.m_pfnFreeAddressSpace = TestFree;
        // The source in force before is kept so TearDown can put it back.
        m_Previous = SetUndoMemorySource(source);
        kstest::MessageBoxLog::Get().Clear();
    }
    void TearDown() override
    {
        m_Undo.Release();
        SetUndoMemorySource(m_Previous);
        // Drops any step a test armed but never ran, so it cannot fire in a later test's dialog.
        Step::Clear();
        OpenStage.SetDefaults();
        TempDirTest::TearDown();
    }

    // Opens the dialog on the open stage and runs the step in it; the result.
    INT_PTR Run(const std::function<void(HWND)>& fnStep)
    {
        // Arming must come first: Run below blocks in the dialog's modal loop, and the step only
        // runs from the timer while that loop is running.
        Step::Arm(fnStep);
        return StageOptionsDialog::Run(nullptr, nullptr, OpenStage, m_Undo, m_nModified);
    }
    // Types the depth and picks the wheel row, then presses the button.
    INT_PTR Choose(const char* szDepth, int32_t nWheel, int nButton)
    {
        // The lambda copies the pointer and values; it is safe only because it runs before Run
        // returns, while the caller's string still exists.
        return Run([=](HWND hDlg) {
            SetDlgItemTextA(hDlg, IDC_STAGE_OPTIONS_DEPTH, szDepth);
            SendDlgItemMessageA(hDlg, IDC_STAGE_OPTIONS_WHEEL, CB_SETCURSEL, static_cast<WPARAM>(nWheel), 0);
            // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is sent by hand for the
            // dialog to see the new row.
            SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_STAGE_OPTIONS_WHEEL, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDC_STAGE_OPTIONS_WHEEL)));
            Click(hDlg, nButton);
        });
    }
    // Three recorded edits of the first block cell.
    void ThreeEdits()
    {
        // Each push records the stage before the change, so three pushes leave three undo steps
        // when the depth allows them; with depth 2 only two are kept.
        for (int16_t n = 1; n <= 3; ++n) {
            m_Undo.Push(UNDO_BLOCKS, OpenStage);
            OpenStage.m_cgBlock[0].m_nGraphicNo = n;
        }
    }

    StageUndo m_Undo;
    UndoMemorySource m_Previous;
    int32_t m_nModified = 0;
};

TEST_F(StageOptionsDialogTest, ShowsTheStageSettings)
{
    OpenStage.m_nUndoDepth = 4;
    OpenStage.m_nWheelDirection = 1;
    std::string strCaption, strDepth, strWheel, strLabel, strItem0, strItem1;
    BOOL bPictureShown = TRUE;
    INT_PTR nResult = Run([&](HWND hDlg) {
        strCaption = Text(hDlg);
        strDepth = Text(GetDlgItem(hDlg, IDC_STAGE_OPTIONS_DEPTH));
        strWheel = Text(GetDlgItem(hDlg, IDC_STAGE_OPTIONS_WHEEL));
        strLabel = Text(GetDlgItem(hDlg, IDC_STAGE_OPTIONS_WHEEL_LABEL));
        char sz[64] = {};
        SendDlgItemMessageA(hDlg, IDC_STAGE_OPTIONS_WHEEL, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(sz));
        strItem0 = sz;
        SendDlgItemMessageA(hDlg, IDC_STAGE_OPTIONS_WHEEL, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(sz));
        strItem1 = sz;
        bPictureShown = IsWindowVisible(GetDlgItem(hDlg, IDC_STAGE_OPTIONS_PICTURE));
        // UDM_GETRANGE packs the maximum in the low word and the minimum in the high word, so the
        // spin runs from 0 to UNDO_MAX_DEPTH.
        LRESULT range = SendDlgItemMessageA(hDlg, IDC_STAGE_OPTIONS_DEPTH_SPIN, UDM_GETRANGE, 0, 0);
        EXPECT_EQ(0, HIWORD(range));
        EXPECT_EQ(UNDO_MAX_DEPTH, LOWORD(range));
        {
            texttest::ScreenTurn turn(hDlg);
            texttest::PumpMessages();
            texttest::ScreenImage image = texttest::CaptureClientArea(hDlg);
            EXPECT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\stage_options_dialog.png", image));
        }
        // Closing the dialog without OK or Cancel ends it with result 0.
        PostMessageA(hDlg, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(0, nResult);
    EXPECT_EQ("ステージオプション", strCaption);
    EXPECT_EQ("4", strDepth);
    EXPECT_EQ("垂直方向", strWheel);
    EXPECT_EQ("マウスホイールによるスクロール方向", strLabel);
    EXPECT_EQ("水平方向", strItem0);
    EXPECT_EQ("垂直方向", strItem1);
    EXPECT_FALSE(bPictureShown);
}

// One depth change: nOld is the depth before, szTyped the text typed, nButton the button pressed,
// and the rest the expected result and state afterwards.
struct DepthCase {
    const char* szName;
    int32_t nOld;
    const char* szTyped;
    int nButton;
    INT_PTR nResult;
    int32_t nStageDepth;     // afterwards
    int32_t nHistoryDepth;
    int32_t nUndoCount;      // of the three edits before
    int32_t nModified;
};

TEST_F(StageOptionsDialogTest, DepthChanges)
{
    const DepthCase cases[] = {
        {"9 to 3 empties the history", 9, "3", IDC_STAGE_OPTIONS_OK, IDOK, 3, 3, 0, 1},
        {"3 to 5 with memory to spare rebuilds it", 3, "5", IDC_STAGE_OPTIONS_OK, IDOK, 5, 5, 0, 1},
        {"an unchanged depth keeps the history", 3, "3", IDC_STAGE_OPTIONS_OK, IDOK, 3, 3, 3, 1},
        {"a depth past 9 is held to 9", 3, "12", IDC_STAGE_OPTIONS_OK, IDOK, 9, 9, 0, 1},
        {"0 turns the history off", 3, "0", IDC_STAGE_OPTIONS_OK, IDOK, 0, 0, 0, 1},
        {"Cancel changes nothing", 9, "3", IDC_STAGE_OPTIONS_CANCEL, 0, 9, 9, 3, 0},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.szName);
        OpenStage.m_nUndoDepth = c.nOld;
        OpenStage.m_nWheelDirection = 0;
        m_nModified = 0;
        m_Undo.Setup(c.nOld, OpenStage);
        ThreeEdits();
        EXPECT_EQ(c.nResult, Choose(c.szTyped, 1, c.nButton));
        EXPECT_EQ(c.nStageDepth, OpenStage.m_nUndoDepth);
        EXPECT_EQ(c.nHistoryDepth, m_Undo.UndoDepth());
        EXPECT_EQ(c.nUndoCount, m_Undo.UndoCount());
        EXPECT_EQ(c.nModified, m_nModified);
        EXPECT_EQ(c.nResult == IDOK ? 1 : 0, OpenStage.m_nWheelDirection);
    }
    // No row, not even raising 3 to 5, may show a message while memory is plentiful.
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
}

TEST_F(StageOptionsDialogTest, RaisingTheDepthBeyondMemoryIsRefused)
{
    for (int32_t x = 0; x < OpenStage.m_nWidth; ++x) OpenStage.m_cgBlock[x].m_nGraphicNo = 1;
    OpenStage.m_nUndoDepth = 2;
    m_Undo.Setup(2, OpenStage);
    ThreeEdits();
    // Room for the two levels of one more on each side, not for two more.
    g_nFree = StageUndo::SnapshotSize(OpenStage, UNDO_ALL_KINDS) * 3;
    // A refused depth still ends the dialog with IDOK; only the depth change is dropped, and the
    // old depth of 2 with its two undo steps is kept.
    EXPECT_EQ(IDOK, Choose("4", 0, IDC_STAGE_OPTIONS_OK));
    EXPECT_EQ(2, OpenStage.m_nUndoDepth);
    EXPECT_EQ(2, m_Undo.UndoDepth());
    EXPECT_EQ(2, m_Undo.UndoCount());
    EXPECT_EQ(1, m_nModified);
    const auto& boxes = kstest::MessageBoxLog::Get().Boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("メモリ不足により、「元に戻せる回数」が変更できませんでした！", boxes[0].text);
    EXPECT_EQ("エラー", boxes[0].caption);
}

}  // namespace
