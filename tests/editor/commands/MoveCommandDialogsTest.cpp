// The dialogs of character kinds 1 to 10 through the character chooser on a page's
// command list: the wait (207) and the stop of movement (273), with the time block.
#include <windows.h>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/cEdMove.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/MoveCommandDialogs.h"
#include "tests/editor/commands/CommandTestSupport.h"
#include "tests/editor/commands/CommandWalk.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"

namespace cmdtest {
namespace {

using namespace dataeditortest;

// What a dialog of the time block alone leaves of the command.
#define TIME_ONLY_NOT_EDITED                                                                 \
    C::Member<&CommandRecord::m_text>(), C::Member<&CommandRecord::m_sound>(),               \
        C::Member<&CommandRecord::m_soundOnScreenOnly>(), C::Member<&CommandRecord::m_anime>()

const bool s_WaitWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_WAIT, {TIME_ONLY_NOT_EDITED});
const bool s_StopMoveWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_MOVE_DISABLE, {TIME_ONLY_NOT_EDITED});

bool Checked(HWND hDlg, int nId)
{
    return SendDlgItemMessageA(hDlg, nId, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A new command of each kind from its button: the kind's dialog with its caption,
// centred on the page's list, the kind's preset shown; OK stores it and the chooser
// ends with 1.
struct NewKindCase {
    const char* szName;
    WORD wButton;
    const char* szCaption;
    int32_t nKind;
    WORD wTemplate;
    const char* szShot;
};

class NewKindTest : public CommandEditTest, public ::testing::WithParamInterface<NewKindCase> {};

TEST_P(NewKindTest, TheButtonOpensTheKindsDialogCentredOnTheListAndOkEndsTheChooserWithOne)
{
    const NewKindCase& c = GetParam();
    CommandRecord command;
    command.m_family = COMMAND_FAMILY_ITEM;  // whatever the list's default was
    command.m_time = 0;
    std::string strCaption;
    WORD wTemplate = 0;
    POINT dialogCentre = {}, listCentre = {};
    const INT_PTR nResult = Edit(command, 1, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage& page) {
        script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, c.wButton); })
            .Then(c.szCaption, [&](HWND hDlg) {
                strCaption = Text(hDlg);
                wTemplate = CommandDialog::Live() ? CommandDialog::Live()->m_wResourceId : 0;
                dialogCentre = CentreOf(hDlg);
                listCentre = CentreOf(page.List());
                EXPECT_EQ(ItemText(hDlg, IDC_COMMAND_TIME), "1");
                EXPECT_EQ(ItemText(hDlg, IDC_COMMAND_CLONE_TIME), "0");
                EXPECT_FALSE(Checked(hDlg, IDC_COMMAND_PARALLEL));
                EXPECT_FALSE(IsWindowVisible(GetDlgItem(hDlg, IDC_COMMAND_PICTURE)));
                Shot(hDlg, c.szShot);
                Click(hDlg, IDC_COMMAND_OK);
            });
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(strCaption, c.szCaption);
    EXPECT_EQ(wTemplate, c.wTemplate);
    EXPECT_NEAR(dialogCentre.x, listCentre.x, 2);
    EXPECT_NEAR(dialogCentre.y, listCentre.y, 2);
    EXPECT_EQ(command.m_family, COMMAND_FAMILY_CHARA);
    EXPECT_EQ(command.m_kind, c.nKind);
    EXPECT_EQ(command.m_time, 1);
    EXPECT_EQ(command.m_cloneTime, 0);
    EXPECT_EQ(command.m_parallel, 0);
    EXPECT_EQ(command.m_params.Count(), 0);
}

const NewKindCase NEW_KIND_CASES[] = {
    {"Wait", IDC_CHOOSER_FIRST_BUTTON, "ウエイト", CMD_WAIT, IDD_WAIT_COMMAND, "wait_command.png"},
    {"StopMove", IDC_CHOOSER_FIRST_BUTTON + 7, "移動の無効化", CMD_MOVE_DISABLE, IDD_STOP_MOVE_COMMAND,
     "stop_move_command.png"},
};
INSTANTIATE_TEST_SUITE_P(Kinds, NewKindTest, ::testing::ValuesIn(NEW_KIND_CASES),
                         [](const ::testing::TestParamInfo<NewKindCase>& info) { return info.param.szName; });

// The stop of movement replaces the move block with a fresh one when new; its template
// says what it does to a walking character.
TEST_F(CommandEditTest, ANewStopOfMovementGetsAFreshMoveBlockAndItsNote)
{
    CommandRecord command;
    command.ResetMove();
    command.GetMove()->m_speed = 40;
    std::string strNote;
    const INT_PTR nResult = Edit(command, 1, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, IDC_CHOOSER_FIRST_BUTTON + 7); })
            .Then("移動の無効化", [&](HWND hDlg) {
                for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
                    const std::string strText = Text(h);
                    if (strText.rfind("※", 0) == 0) strNote = strText;
                }
                Click(hDlg, IDC_COMMAND_OK);
            });
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_NE(command.GetMove(), nullptr);
    EXPECT_TRUE(*command.GetMove() == cEdMove());
    EXPECT_EQ(strNote,
              "※歩行キャラに対して実行する場合、重力も無効化されるので地に足が着かなくなる。（外見ではブロックに乗って"
              "いるように見えても、プログラムは「ブロックに乗っていない」と判断する）");
}

// An existing stop of movement opens its dialog at once; the chooser is never shown
// and ends with the dialog's result. Its values are not preset again.
TEST_F(CommandEditTest, AnExistingKindOpensItsDialogAtOnceWithTheChooserHidden)
{
    const int nEnds[] = {IDC_COMMAND_OK, IDC_COMMAND_CANCEL};
    for (int nEnd : nEnds) {
        CommandRecord command;
        command.m_kind = CMD_MOVE_DISABLE;
        command.ResetMove();
        command.GetMove()->m_speed = 40;
        command.m_time = 25;
        command.m_parallel = 1;
        bool bChooserShown = true;
        const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
            script.Then("移動の無効化", [&](HWND hDlg) {
                HWND hChooser = FindAnyDialog("コマンド");
                EXPECT_NE(hChooser, nullptr);
                bChooserShown = (GetWindowLongA(hChooser, GWL_STYLE) & WS_VISIBLE) != 0;
                EXPECT_EQ(ItemText(hDlg, IDC_COMMAND_TIME), "25");
                EXPECT_TRUE(Checked(hDlg, IDC_COMMAND_PARALLEL));
                TypeText(hDlg, IDC_COMMAND_TIME, "30");
                Click(hDlg, nEnd);
            });
        });
        EXPECT_FALSE(bChooserShown) << nEnd;
        EXPECT_EQ(nResult, nEnd == IDC_COMMAND_OK ? 1 : 0) << nEnd;
        EXPECT_EQ(command.m_time, nEnd == IDC_COMMAND_OK ? 30 : 25) << nEnd;
        ASSERT_NE(command.GetMove(), nullptr);
        EXPECT_EQ(command.GetMove()->m_speed, 40) << nEnd;
    }
}

// A stop of movement read without its move block (a damaged file) gets a default one.
TEST_F(CommandEditTest, AnExistingStopOfMovementWithoutAMoveBlockGetsADefaultOne)
{
    CommandRecord command;
    command.m_kind = CMD_MOVE_DISABLE;
    command.m_time = 5;
    ASSERT_EQ(command.GetMove(), nullptr);
    const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("移動の無効化", [&](HWND hDlg) { Click(hDlg, IDC_COMMAND_OK); });
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_NE(command.GetMove(), nullptr);
    EXPECT_TRUE(*command.GetMove() == cEdMove());
    EXPECT_EQ(command.m_time, 5);
}

// The time edit holds 1..9999 whatever is typed or stored: a lone "-" ended with
// Return, a number past the range, a stored 0.
struct TimeCase {
    const char* szName;
    int16_t nStored;
    const char* szTyped;  // null: nothing typed
    bool bReturn;         // Return in the edit instead of a click on OK
    int16_t nExpected;
};

class TimeEditTest : public CommandEditTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeEditTest, OkStoresTheTimeWithinItsRange)
{
    const TimeCase& c = GetParam();
    CommandRecord command;
    command.m_kind = CMD_WAIT;
    command.m_time = c.nStored;
    const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("ウエイト", [&](HWND hDlg) {
            HWND hEdit = GetDlgItem(hDlg, IDC_COMMAND_TIME);
            if (c.szTyped) TypeText(hDlg, IDC_COMMAND_TIME, c.szTyped);
            if (!c.bReturn) {
                Click(hDlg, IDC_COMMAND_OK);
                return;
            }
            SetFocus(hEdit);
            PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0);
            PostMessageA(hEdit, WM_KEYUP, VK_RETURN, 0xC0000000);
        });
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_time, c.nExpected);
}

const TimeCase TIME_CASES[] = {
    {"MinusThenReturn", 40, "-", true, 1},
    {"PastTheRange", 40, "10000", false, 9999},
    {"StoredZero", 0, nullptr, false, 1},
    {"StoredPastTheRange", 12000, nullptr, false, 9999},
    {"ReturnKeepsAValueInRange", 7, nullptr, true, 7},
};
INSTANTIATE_TEST_SUITE_P(Cases, TimeEditTest, ::testing::ValuesIn(TIME_CASES),
                         [](const ::testing::TestParamInfo<TimeCase>& info) { return info.param.szName; });

}  // namespace
}  // namespace cmdtest
