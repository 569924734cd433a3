// The two command choosers on a page's command list: their buttons, the kinds they
// press for an existing command, and every way they end.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/CommandKinds.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandDialogIds.h"
#include "library/core/Log.h"
#include "tests/editor/commands/CommandTestIds.h"
#include "tests/editor/commands/CommandTestRows.h"
#include "tests/editor/commands/CommandTestSupport.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/support/DialogLayoutCheck.h"

namespace cmdtest {
namespace {

using namespace dataeditortest;

bool HasVisibleStyle(HWND hWnd)
{
    return (GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The labels of the buttons the chooser shows, by row; hidden rows give "".
std::vector<std::string> ShownLabels(HWND hChooser)
{
    std::vector<std::string> labels;
    for (int32_t nRow = 1; nRow <= CHOOSER_BUTTON_COUNT; ++nRow) {
        HWND hButton = GetDlgItem(hChooser, CommandChooserButtonId(nRow));
        labels.push_back(hButton && HasVisibleStyle(hButton) ? Text(hButton) : "");
    }
    return labels;
}

std::vector<std::string> ExpectedLabels(const CommandKindRow* lpTable, int32_t nKinds)
{
    std::vector<std::string> labels;
    for (int32_t nRow = 1; nRow <= CHOOSER_BUTTON_COUNT; ++nRow)
        labels.push_back(nRow <= nKinds ? lpTable[nRow].m_strName : "");
    return labels;
}

TEST(CommandChooserButtons, RowsUseTheirIdsWithout1299)
{
    EXPECT_EQ(CommandChooserButtonId(1), 1267);
    EXPECT_EQ(CommandChooserButtonId(32), 1298);
    EXPECT_EQ(CommandChooserButtonId(33), 1300);
    EXPECT_EQ(CommandChooserButtonId(45), 1312);
    EXPECT_EQ(CommandChooserButtonId(0), 0);
    EXPECT_EQ(CommandChooserButtonId(46), 0);
}

// A new command: a labelled button per kind (36 or 21), each name whole, the others
// hidden, no OK or Cancel; closing the chooser is a cancel that leaves the command alone.
struct ChooserCase {
    const char* szName;
    WORD wTemplate;
    const CommandKindRow* lpTable;
    int32_t nKinds;
    const char* szShot;
};

class ChooserButtonsTest : public CommandEditTest, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(ChooserButtonsTest, ANewCommandShowsOneLabelledButtonPerKind)
{
    const ChooserCase& c = GetParam();
    CommandRecord command;
    command.m_time = 3;
    const CommandRecord before = command;
    std::vector<std::string> labels;
    bool bOkOrCancel = true;
    const INT_PTR nResult = Edit(command, 1, c.wTemplate, [&](DialogScript& script, CommandPage&) {
        script.Then("コマンド", [&](HWND hChooser) {
            labels = ShownLabels(hChooser);
            bOkOrCancel = GetDlgItem(hChooser, IDC_COMMAND_OK) || GetDlgItem(hChooser, IDC_COMMAND_CANCEL);
            EXPECT_EQ(GetDlgItem(hChooser, 1299), nullptr);
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(hChooser, IDC_COMMAND_PICTURE)));
            // Each kind's name whole on its button.
            for (const std::string& strFault : kstest::CheckDialogLayout(hChooser)) ADD_FAILURE() << strFault;
            Shot(hChooser, c.szShot);
            PostMessageA(hChooser, WM_CLOSE, 0, 0);
        });
    });
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(labels, ExpectedLabels(c.lpTable, c.nKinds));
    EXPECT_FALSE(bOkOrCancel);
    EXPECT_TRUE(command == before);
}

const ChooserCase CHOOSER_CASES[] = {
    {"Character", IDD_COMMAND_SELECT, CommandKindTable, 36, "command_chooser.png"},
    {"Item", IDD_ITEM_COMMAND_SELECT, ItemCommandKindTable, 21, "item_command_chooser.png"},
};
INSTANTIATE_TEST_SUITE_P(Choosers, ChooserButtonsTest, ::testing::ValuesIn(CHOOSER_CASES),
                         [](const ::testing::TestParamInfo<ChooserCase>& info) { return info.param.szName; });

// Every way out without choosing ends the chooser with 0; every way out of the
// dialog but OK ends both with 0 and stores none of the dialog's values.
struct CancelCase {
    const char* szName;
    bool bInDialog;  // else the chooser itself is left
    int nEnd;        // a button id, IDCANCEL for Escape, 0 for the close box
};

class CancelTest : public CommandEditTest, public ::testing::WithParamInterface<CancelCase> {};

void Leave(HWND hDlg, int nEnd)
{
    if (nEnd) Click(hDlg, nEnd);
    else PostMessageA(hDlg, WM_CLOSE, 0, 0);
}

TEST_P(CancelTest, EndsWithZeroAndStoresNothing)
{
    const CancelCase& c = GetParam();
    CommandRecord command;
    command.m_kind = CMD_WAIT;
    command.m_time = 50;
    command.m_cloneTime = -3;
    const CommandRecord before = command;
    // An existing command goes straight to its dialog; the chooser alone shows for a
    // new one.
    const INT_PTR nResult = Edit(command, c.bInDialog ? 0 : 1, IDD_COMMAND_SELECT, [&](DialogScript& script,
                                                                                       CommandPage&) {
        if (!c.bInDialog) {
            script.Then("コマンド", [&](HWND hChooser) { Leave(hChooser, c.nEnd); });
            return;
        }
        script.Then("ウエイト", [&](HWND hDlg) {
            TypeText(hDlg, IDC_COMMAND_TIME, "70");
            TypeText(hDlg, IDC_COMMAND_CLONE_TIME, "9");
            ToggleCheck(hDlg, IDC_COMMAND_PARALLEL);
            Leave(hDlg, c.nEnd);
        });
    });
    EXPECT_EQ(nResult, 0);
    EXPECT_TRUE(command == before);
    EXPECT_EQ(command.m_time, 50);
}

const CancelCase CANCEL_CASES[] = {
    {"ChooserEscape", false, IDCANCEL},         {"ChooserCloseBox", false, 0},
    {"DialogCancel", true, IDC_COMMAND_CANCEL}, {"DialogEscape", true, IDCANCEL},
    {"DialogCloseBox", true, 0},
};
INSTANTIATE_TEST_SUITE_P(Ends, CancelTest, ::testing::ValuesIn(CANCEL_CASES),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.szName; });

// An existing command of a kind the chooser does not offer (none, a negative byte,
// past the kinds) opens the chooser with every kind; leaving it, or cancelling the
// dialog of a kind chosen there, leaves the command as it was, every field and block.
class UnofferedKindTest : public CommandEditTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnofferedKindTest, TheChooserShowsEveryKindAndACancelKeepsTheCommand)
{
    const int nLeave[] = {0, IDC_COMMAND_CANCEL};
    for (int nEnd : nLeave) {
        CommandRecord command;
        command.m_kind = static_cast<int8_t>(GetParam());
        command.m_time = 0;
        command.m_params.Resize(4, 9);
        command.ResetShot();
        const CommandRecord before = command;
        std::vector<std::string> labels;
        const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
            script.Then("コマンド", [&](HWND hChooser) {
                labels = ShownLabels(hChooser);
                if (nEnd) Click(hChooser, IDC_CHOOSER_FIRST_BUTTON);  // "ウエイト"
                else PostMessageA(hChooser, WM_CLOSE, 0, 0);
            });
            if (nEnd) script.Then("ウエイト", [&](HWND hDlg) { Click(hDlg, nEnd); });
        });
        EXPECT_EQ(nResult, 0) << nEnd;
        EXPECT_EQ(labels, ExpectedLabels(CommandKindTable, 36)) << nEnd;
        EXPECT_TRUE(command == before) << nEnd;
        EXPECT_EQ(command.m_kind, GetParam()) << nEnd;
        EXPECT_EQ(command.m_params.Count(), 4) << nEnd;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnofferedKindTest, ::testing::Values(0, -3, 40, 99));

// The same command then chosen as a wait and confirmed becomes one, its time held to
// the wait's range and its parameters to the wait's none.
TEST_F(CommandEditTest, AnUnofferedKindChosenAndConfirmedBecomesTheChosenKind)
{
    CommandRecord command;
    command.m_kind = 40;
    command.m_params.Resize(4, 9);
    const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, IDC_CHOOSER_FIRST_BUTTON); })
            .Then("ウエイト", [&](HWND hDlg) { Click(hDlg, IDC_COMMAND_OK); });
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_kind, CMD_WAIT);
    EXPECT_EQ(command.m_time, 1);
    EXPECT_EQ(command.m_params.Count(), 0);
}

// The first character kind still without a dialog, 0 once every kind has one.
int32_t KindWithoutDialog()
{
    for (int32_t nKind = 1; nKind < CHARA_COMMAND_KIND_COUNT; ++nKind) {
        if (!CommandDefinitionOf(COMMAND_FAMILY_CHARA, nKind)) return nKind;
    }
    return 0;
}

// A kind whose dialog is not in the table leaves the chooser open with the command
// untouched.
TEST_F(CommandEditTest, AKindWithoutADialogLeavesTheChooserOpen)
{
    ScopedTestRows rows;
    const int32_t nKind = KindWithoutDialog();
    if (nKind == 0) GTEST_SKIP() << "every kind has its dialog";
    CommandRecord command;
    const CommandRecord before = command;
    bool bStillOpen = false;
    const INT_PTR nResult = Edit(command, 1, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("コマンド", [&](HWND hChooser) {
            Click(hChooser, CommandChooserButtonId(nKind));
            bStillOpen = IsWindow(hChooser) && IsWindowEnabled(hChooser);
            PostMessageA(hChooser, WM_CLOSE, 0, 0);
        });
    });
    EXPECT_EQ(nResult, 0);
    EXPECT_TRUE(bStillOpen);
    EXPECT_TRUE(command == before);
}

// The item chooser writes family 1 and the item kind, and item kind 2 opens the dialog
// of character kind 17.
TEST_F(CommandEditTest, TheItemChooserWritesTheItemFamilyAndOpensTheSharedDialog)
{
    ScopedTestRows rows;
    CommandRecord command;
    std::string strCaption;
    const INT_PTR nResult = Edit(command, 1, IDD_ITEM_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, CommandChooserButtonId(2)); })
            .Then("テスト", [&](HWND hDlg) {
                EXPECT_EQ(SendDlgItemMessageA(hDlg, IDC_TEST_COMBO, CB_GETCOUNT, 0, 0), 6);
                PickItem(hDlg, IDC_TEST_COMBO, 4);
                Click(hDlg, IDC_COMMAND_OK);
            });
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_family, COMMAND_FAMILY_ITEM);
    EXPECT_EQ(command.m_kind, 2);
    ASSERT_EQ(command.m_params.Count(), 5);
    EXPECT_EQ(command.m_params[0], 4);
}

// The character chooser draws its page's lists again after each message it handles;
// without a page it says so while the debug output is on.
TEST_F(CommandEditTest, TheCharacterChooserRedrawsItsPagesLists)
{
    CommandRecord command;
    int32_t nRefreshes = 0;
    Edit(command, 1, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage& page) {
        script.Then("コマンド", [&](HWND hChooser) {
            const int32_t nBefore = page.Refreshes();
            SendMessageA(hChooser, WM_COMMAND, MAKEWPARAM(IDC_COMMAND_PICTURE, BN_CLICKED), 0);
            nRefreshes = page.Refreshes() - nBefore;
            PostMessageA(hChooser, WM_CLOSE, 0, 0);
        });
    });
    EXPECT_GE(nRefreshes, 1);

    EcLogSetup(1, "ec.log");
    CommandContext context;
    context.m_lpCommand = &command;
    context.m_bNew = 1;
    DialogScript script;
    script.Then("コマンド", [&](HWND hChooser) { PostMessageA(hChooser, WM_CLOSE, 0, 0); });
    CommandSelectDialog chooser(IDD_COMMAND_SELECT, nullptr, 1, &context, nullptr, nullptr, FALSE);
    EXPECT_EQ(chooser.DoModal(0), 0);
    EcLogSetup(0, "");
    EXPECT_TRUE(script.Done());
    bool bSaid = false;
    for (const kstest::ShownBox& box : kstest::MessageBoxLog::Get().Boxes())
        bSaid = bSaid || box.text == "m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = 0";
    EXPECT_TRUE(bSaid);
}

}  // namespace
}  // namespace cmdtest
