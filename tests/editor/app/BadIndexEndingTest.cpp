// A bad index met inside one of the Editor's dialogs, with the ending its start-up
// installs: the report line, the frame destroyed at once (no save question and no
// exit question although the stage is modified, nothing written), the message loop
// told to end with 0; an empty vector indexed there raises nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "editor/controls/EditorContainers.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/StageOptionsDialog.h"
#include "library/core/AppState.h"
#include "library/core/StringUtil.h"
#include "tests/editor/app/EditorAppSupport.h"

namespace {

const char* const STAGE = "data\\stg4\\Ending.stg4_501";

std::function<void()> g_fnInDialog;

// Runs the access once the dialog is up, from inside its modal loop.
void CALLBACK InDialog(HWND, UINT, UINT_PTR nId, DWORD)
{
    StageOptionsDialog* pDlg = StageOptionsDialog::Live();
    if (!pDlg || !pDlg->m_hWnd || !pDlg->m_bInitialised) return;
    KillTimer(nullptr, nId);
    if (g_fnInDialog) g_fnInDialog();
}

struct AccessCase {
    const char* szName;
    int32_t nBackgrounds;  // entries of the stage's background vector
    int32_t nIndex;
};

class BadIndexEndingTest : public kstest::EditorFrameTest, public ::testing::WithParamInterface<AccessCase> {
protected:
    void SetUp() override
    {
        kstest::EditorFrameTest::SetUp();
        m_Previous = SetBadIndexEnding(BadIndexEnding{nullptr, false});
        InstallEditorBadIndexEnding();
        for (const char* szDir : {"data", "data\\stg4", "data\\work"}) CreateDirectoryA(szDir, nullptr);
        ProjectCommonPalette.SetDefaults();
        ProjectCommonPalette.Normalize();
        OpenStage.SetDefaults();
        OpenStage.Validate();
        ASSERT_TRUE(OpenStage.Save(STAGE));
        m_strStageBytes = kstest::ReadFileText(STAGE);
        StageDoc.m_bStageOpen = 1;
        StageDoc.m_strStagePath = STAGE;
        OpenStageWindow();
        StageDoc.m_bStageModified = 1;
        StageDoc.m_bCommonPaletteModified = 1;
        kstest::MessageBoxLog::Get().Clear();
    }
    void TearDown() override
    {
        g_fnInDialog = nullptr;
        SetBadIndexEnding(m_Previous);
        kstest::EditorFrameTest::TearDown();
    }

    BadIndexEnding m_Previous = {};
    std::string m_strStageBytes;
};

TEST_P(BadIndexEndingTest, EndsTheEditorAtOnceWithoutAQuestion)
{
    const AccessCase& c = GetParam();
    OpenStage.m_cgBackground.Resize(c.nBackgrounds);
    if (c.nBackgrounds > 0) OpenStage.m_cgBackground[0].m_strImage = "first";
    HWND hFrame = MainWindowHandle;
    std::string strGot = "-";
    bool bThrew = false;
    g_fnInDialog = [&] {
        try {
            strGot = OpenStage.m_cgBackground[c.nIndex].m_strImage;
        } catch (...) {
            bThrew = true;
        }
    };
    SetTimer(nullptr, 0, 50, InDialog);
    RunStageOptionsDialog(EditorFrameWindow.m_lpStageWindow);

    EXPECT_FALSE(bThrew);
    // Element 0, or for an empty vector the type's default element.
    EXPECT_EQ(c.nBackgrounds > 0 ? "first" : "", strGot);
    std::string strLine;
    FormatString(strLine, "err V[%d] ( %d , %d )", c.nIndex, c.nBackgrounds,
                 static_cast<int>(sizeof(StageBackgroundRecord)));
    EXPECT_NE(std::string::npos, kstest::ReadFileText("Report_Test.txt").find(strLine)) << strLine;
    EXPECT_FALSE(IsWindow(hFrame));
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
    EXPECT_EQ(m_strStageBytes, kstest::ReadFileText(STAGE));
    EXPECT_FALSE(kstest::FileExists("data\\CommonPalette.cplt4"));
    // The frame's end tells the message loop to end the program normally.
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(0u, msg.wParam);
}

INSTANTIATE_TEST_SUITE_P(Accesses, BadIndexEndingTest,
                         ::testing::Values(AccessCase{"MinusOne", 3, -1}, AccessCase{"TheSize", 3, 3},
                                           AccessCase{"AnEmptyVector", 0, 0}),
                         [](const ::testing::TestParamInfo<AccessCase>& info) { return info.param.szName; });

}  // namespace
