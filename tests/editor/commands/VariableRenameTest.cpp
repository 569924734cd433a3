// Renaming a common or stage variable from a command dialog (the tests' row with a
// variable combo and its rename button): what the combo then shows, what is written
// and what is marked.
#include <windows.h>

#include <gtest/gtest.h>

#include "datamodel/GValInfo.h"
#include "datamodel/StageData.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/VariableRename.h"
#include "editor/controls/SmallDialogIds.h"
#include "tests/editor/commands/CommandTestIds.h"
#include "tests/editor/commands/CommandTestRows.h"
#include "tests/editor/commands/CommandTestSupport.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/support/EditorHostRecorder.h"

namespace cmdtest {
namespace {

using namespace dataeditortest;

const char* const GVALINFO_FILE = "data\\GValInfo.dat";

class VariableRenameTest : public CommandEditTest {
protected:
    void SetUp() override
    {
        CommandEditTest::SetUp();
        CreateDirectoryA("data", nullptr);
        m_SavedCommon.swap(GValInfo);
        m_SavedStage.swap(OpenStage.m_cgStageVar);
        GValInfo = NamedVariables("共通", GVALINFO_COUNT);
        OpenStage.m_cgStageVar = NamedVariables("面", 20);
        VariableScopeUnderTest() = VARIABLE_COMMON;
        CommonSaveUnderTest() = COMMON_NAME_SAVE_AT_ONCE;
    }
    void TearDown() override
    {
        GValInfo.swap(m_SavedCommon);
        OpenStage.m_cgStageVar.swap(m_SavedStage);
        CommandEditTest::TearDown();
    }

    // Opens the tests' variable dialog, picks list row nRow (-1: none), presses the
    // rename button and answers the input with the text (null: cancels it); the
    // combo's text afterwards.
    std::string Rename(int nRow, const char* szNewName)
    {
        ScopedTestRows rows;
        CommandRecord command;
        command.m_kind = CMD_GAME_WAIT;
        std::string strShown;
        Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
            script.Then("テスト", [&](HWND hDlg) {
                if (nRow >= 0) PickItem(hDlg, IDC_TEST_VARIABLE, nRow);
                else SendDlgItemMessageA(hDlg, IDC_TEST_VARIABLE, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                Click(hDlg, IDC_TEST_RENAME);
            });
            if (nRow >= 0) {
                script.Then("変数名の入力", [&](HWND hInput) {
                    if (szNewName) SetDlgItemTextA(hInput, IDC_INPUT_EDIT, szNewName);
                    Click(hInput, szNewName ? IDC_SMALL_OK : IDC_SMALL_CANCEL);
                });
            }
            script.Then("テスト", [&](HWND hDlg) {
                strShown = ItemText(hDlg, IDC_TEST_VARIABLE);
                Click(hDlg, IDC_COMMAND_CANCEL);
            });
        });
        return strShown;
    }

    kstest::EditorHostRecorder m_Host;
    CheckedVector<GValInfoEntry> m_SavedCommon;
    CheckedVector<GValInfoEntry> m_SavedStage;
};

TEST_F(VariableRenameTest, ACommonVariableIsRenamedAndWrittenAtOnce)
{
    EXPECT_EQ(Rename(4, "残り時間"), "005 残り時間");
    EXPECT_EQ(GValInfo[5].m_strName, "残り時間");
    CheckedVector<GValInfoEntry> written;
    ASSERT_EQ(LoadGValInfo(written, GVALINFO_FILE), 1);
    ASSERT_GT(written.Count(), 5);
    EXPECT_EQ(written[5].m_strName, "残り時間");
    EXPECT_EQ(written[4].m_strName, "共通4");
    EXPECT_TRUE(m_Host.m_Calls.empty());
}

// The status operation's renames leave the file to the shut-down.
TEST_F(VariableRenameTest, ACommonVariableRenamedForShutDownIsNotWrittenYet)
{
    CommonSaveUnderTest() = COMMON_NAME_SAVE_AT_SHUTDOWN;
    EXPECT_EQ(Rename(0, "a"), "001 a");
    EXPECT_EQ(GValInfo[1].m_strName, "a");
    EXPECT_FALSE(kstest::FileExists(GVALINFO_FILE));
}

// A stage variable's name changes the open stage only, which is then marked modified.
TEST_F(VariableRenameTest, AStageVariableIsRenamedInTheOpenStageWhichIsMarkedModified)
{
    VariableScopeUnderTest() = VARIABLE_STAGE;
    EXPECT_EQ(Rename(2, "扉の数"), "003 扉の数");
    EXPECT_EQ(OpenStage.m_cgStageVar[3].m_strName, "扉の数");
    EXPECT_EQ(GValInfo[3].m_strName, "共通3");
    EXPECT_FALSE(kstest::FileExists(GVALINFO_FILE));
    EXPECT_EQ(m_Host.m_Calls, std::vector<std::string>{"StageModified"});
}

// The input takes at most twelve characters, a double-byte one counting as one.
TEST_F(VariableRenameTest, TheNewNameHoldsTwelveCharacters)
{
    Rename(0, "あいうえおかきくけこさしすせ");
    EXPECT_EQ(GValInfo[1].m_strName, "あいうえおかきくけこさし");
}

// No variable chosen: a beep, no input; the input cancelled: nothing changes.
TEST_F(VariableRenameTest, NothingChosenOrTheInputCancelledChangesNothing)
{
    const CheckedVector<GValInfoEntry> before = GValInfo;
    EXPECT_EQ(Rename(-1, nullptr), "");
    EXPECT_EQ(Rename(6, nullptr), "007 共通7");
    VariableScopeUnderTest() = VARIABLE_STAGE;
    EXPECT_EQ(Rename(6, nullptr), "007 面7");
    ASSERT_EQ(GValInfo.Count(), before.Count());
    for (int32_t i = 0; i < before.Count(); ++i) EXPECT_EQ(GValInfo[i].m_strName, before[i].m_strName) << i;
    EXPECT_FALSE(kstest::FileExists(GVALINFO_FILE));
    EXPECT_TRUE(m_Host.m_Calls.empty());
}

TEST(VariableNames, ListTheVariablesFromOneWithTheirNumbers)
{
    CheckedVector<GValInfoEntry> saved;
    saved.swap(OpenStage.m_cgStageVar);
    OpenStage.m_cgStageVar = NamedVariables("v", 3);
    CheckedVector<StringEx> names;
    BuildVariableNames(&names, VARIABLE_STAGE);
    ASSERT_EQ(names.Count(), 2);
    EXPECT_STREQ(names[0].SafeCStr(), "001 v1");
    EXPECT_STREQ(names[1].SafeCStr(), "002 v2");
    OpenStage.m_cgStageVar.swap(saved);
}

}  // namespace
}  // namespace cmdtest
