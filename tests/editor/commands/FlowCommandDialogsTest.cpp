// The dialogs of character kinds 16 to 21 (item kinds 2 to 6) through the choosers on
// a page's command list: the flow operation, the stage clear, the game wait, the
// message with its text and its variable renames, the warp and the target setting,
// their presets and the enabling of their controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/CommandKinds.h"
#include "datamodel/GValInfo.h"
#include "datamodel/StageData.h"
#include "datamodel/cEdMove.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/CommandNameLists.h"
#include "editor/commands/FlowCommandDialogIds.h"
#include "editor/commands/FlowCommandDialogs.h"
#include "editor/commands/MoveCommandDialogIds.h"
#include "editor/controls/SmallDialogIds.h"
#include "library/core/MessageBox.h"
#include "library/core/RecordFile.h"
#include "library/core/SerializableRecord.h"
#include "tests/editor/commands/CommandTestSupport.h"
#include "tests/editor/commands/CommandWalk.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/support/EditorHostRecorder.h"

namespace cmdtest {
namespace {

using namespace dataeditortest;

// What the dialogs of parameters alone leave of the command.
#define PARAMS_ONLY_NOT_EDITED                                                                          \
    C::Member<&CommandRecord::m_time>(), C::Member<&CommandRecord::m_cloneTime>(),                      \
        C::Member<&CommandRecord::m_parallel>(), C::Member<&CommandRecord::m_sound>(),                  \
        C::Member<&CommandRecord::m_soundOnScreenOnly>(), C::Member<&CommandRecord::m_anime>()

// Names a field of the move block for a walk's list: the member pointer M is reached through the
// command's m_move, so the warp walk can name single cEdMove fields.
template <auto M>
constexpr FieldRef MoveOf()
{
    return C::Through<&CommandRecord::m_move, M>();
}

// The variable combos of the message show names the walk gives them.
void NameVariables(CommandRecord&, CommandLocals& locals)
{
    // Twelve names, "v1" to "v12", serve as both the common and the stage variable lists, so the
    // message dialog's two variable combos have rows to show during the walk.
    CheckedVector<StringEx> names(12);
    for (int32_t i = 0; i < names.Count(); ++i) names[i].Set(("v" + std::to_string(i + 1)).c_str());
    // The lists are stored under the instances of the common and stage name builders that the
    // message dialog draws its combos from.
    locals.m_Lists[&CommandNameList<BuildCommonVariableNames>] = names;
    locals.m_Lists[&CommandNameList<BuildStageVariableNames>] = names;
}

// Each walk runs during static initialisation; the bool is kept only so the call can stand at
// namespace scope. The braced list names the command fields this kind's dialog must leave as they
// were.
const bool s_FlowOperationWalk =
    WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_FLOW_OPERATION, {C::Member<&CommandRecord::m_text>(), PARAMS_ONLY_NOT_EDITED});
const bool s_StageClearWalk =
    WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_STAGE_CLEAR, {C::Member<&CommandRecord::m_text>(), PARAMS_ONLY_NOT_EDITED});
const bool s_GameWaitWalk =
    WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_GAME_WAIT, {C::Member<&CommandRecord::m_text>(), PARAMS_ONLY_NOT_EDITED});
// The message's list leaves out m_text, since this dialog edits the text; NameVariables fills the
// combos' names before the walk opens it.
const bool s_MessageWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_MESSAGE, {PARAMS_ONLY_NOT_EDITED}, &NameVariables);
// Beside the text and the common fields, the warp must leave these move fields alone. The move
// fields not listed, such as the spec type, the target point, the mirrors and the distance, are
// the ones its dialog may change.
const bool s_WarpWalk = WalkCommandKind(
    COMMAND_FAMILY_CHARA, CMD_WARP,
    {C::Member<&CommandRecord::m_text>(), PARAMS_ONLY_NOT_EDITED, MoveOf<&cEdMove::m_angle>(),
     MoveOf<&cEdMove::m_angleClone>(), MoveOf<&cEdMove::m_mirrorRotation>(), MoveOf<&cEdMove::m_useTargetX>(),
     MoveOf<&cEdMove::m_useTargetY>(), MoveOf<&cEdMove::m_stopAtTarget>(), MoveOf<&cEdMove::m_noHorizontal>(),
     MoveOf<&cEdMove::m_noVertical>(), MoveOf<&cEdMove::m_reverseOnTurn>(), MoveOf<&cEdMove::m_noJitter>(),
     MoveOf<&cEdMove::m_keepFacing>(), MoveOf<&cEdMove::m_settingType>(), MoveOf<&cEdMove::m_speed>(),
     MoveOf<&cEdMove::m_speedClone>(), MoveOf<&cEdMove::m_distanceUnit>(), MoveOf<&cEdMove::m_extra>(),
     MoveOf<&cEdMove::m_extraClone>(), MoveOf<&cEdMove::m_inertia>(), MoveOf<&cEdMove::m_maxSpeed>(),
     MoveOf<&cEdMove::m_turnSpeedFactor>(), MoveOf<&cEdMove::m_noMoveAnime>()});
const bool s_TargetSettingWalk =
    WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_TARGET, {C::Member<&CommandRecord::m_text>(), PARAMS_ONLY_NOT_EDITED});

// Only BST_CHECKED counts as checked; an indeterminate box reads as false.
bool Checked(HWND hDlg, int nId)
{
    return SendDlgItemMessageA(hDlg, nId, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The dialogs as the Editor runs them: its data version set, so that a fresh move
// block is whole.
class FlowEditTest : public CommandEditTest {
protected:
    // The base set-up runs first; then the current data version is saved and DATA_VERSION is set,
    // so a move block made by ResetMove is whole.
    void SetUp() override
    {
        CommandEditTest::SetUp();
        m_nOldVersion = CurrentDataVersion;
        SetDataVersion(DATA_VERSION, 0);
    }
    void TearDown() override
    {
        // Restores the saved version before the base tear-down, the reverse of the order SetUp
        // used.
        SetDataVersion(m_nOldVersion, 0);
        CommandEditTest::TearDown();
    }

private:
    // Holds CurrentDataVersion as it was before SetUp, for TearDown to put back.
    int32_t m_nOldVersion = 0;
};

// ---- the flow operation, the stage clear and the game wait ----

TEST_F(FlowEditTest, ANewFlowOperationStartsThisFlowInParallelWithTheIdOnlyForTheIdTarget)
{
    CommandRecord command;
    bool bIdOnById = false;
    // EditNew opens the dialog of a new command of the kind, recognised by its caption, and runs
    // the lambda on it. Its result is the dialog's: 1 for OK and 0 for Cancel, as the tests below
    // read it.
    const INT_PTR nResult = EditNew(command, CMD_FLOW_OPERATION, "フローの操作", [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_FLOW_OPERATION), "開始");
        EXPECT_EQ(ItemText(hDlg, IDC_FLOW_OPERATION_TARGET), "このフロー");
        EXPECT_EQ(ItemText(hDlg, IDC_FLOW_OPERATION_ID), "-");
        // The id combo holds 27 rows, and it starts disabled because the target is "このフロー".
        EXPECT_EQ(SendDlgItemMessageA(hDlg, IDC_FLOW_OPERATION_ID, CB_GETCOUNT, 0, 0), 27);
        EXPECT_FALSE(Enabled(hDlg, IDC_FLOW_OPERATION_ID));
        // The flow operation has no parallel or time controls, so the preset's parallel 1 and time
        // 0 pass through OK unchanged.
        EXPECT_EQ(GetDlgItem(hDlg, IDC_COMMAND_PARALLEL), nullptr);
        EXPECT_EQ(GetDlgItem(hDlg, IDC_COMMAND_TIME), nullptr);
        Shot(hDlg, "flow_operation_command.png");
        PickItem(hDlg, IDC_FLOW_OPERATION_TARGET, 2);
        // Read after the third target row (index 2) is picked, the only state in this script in
        // which the id combo should be on. It is kept and checked once the dialog has closed.
        bIdOnById = Enabled(hDlg, IDC_FLOW_OPERATION_ID);
        PickItem(hDlg, IDC_FLOW_OPERATION_ID, 3);
        // Returning to target row 1 disables the id combo again, yet the id picked while it was
        // enabled stays in the command: the params read back as operation 4, target 1, id 3.
        PickItem(hDlg, IDC_FLOW_OPERATION_TARGET, 1);
        EXPECT_FALSE(Enabled(hDlg, IDC_FLOW_OPERATION_ID));
        PickItem(hDlg, IDC_FLOW_OPERATION, 4);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_TRUE(bIdOnById);
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_parallel, 1);
    EXPECT_EQ(command.m_time, 0);
    ASSERT_EQ(command.m_params.Count(), 3);
    EXPECT_EQ(command.m_params[0], 4);
    EXPECT_EQ(command.m_params[1], 1);
    EXPECT_EQ(command.m_params[2], 3);
}

TEST_F(FlowEditTest, ANewStageClearGoesToTheNextStageWithItsNumberAndWarpOff)
{
    CommandRecord command;
    const INT_PTR nResult = EditNew(command, CMD_STAGE_CLEAR, "ステージクリア", [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_STAGE_CLEAR_MODE), "次のステージへ");
        EXPECT_EQ(ItemText(hDlg, IDC_STAGE_CLEAR_NUMBER), "1");
        EXPECT_FALSE(Enabled(hDlg, IDC_STAGE_CLEAR_NUMBER));
        EXPECT_FALSE(Checked(hDlg, IDC_STAGE_CLEAR_WARP));
        EXPECT_FALSE(Enabled(hDlg, IDC_STAGE_CLEAR_X));
        EXPECT_FALSE(Enabled(hDlg, IDC_STAGE_CLEAR_Y));
        Shot(hDlg, "stage_clear_command.png");
        // Mode row 1 is the only mode of the three tried here that enables the stage number.
        PickItem(hDlg, IDC_STAGE_CLEAR_MODE, 1);
        EXPECT_TRUE(Enabled(hDlg, IDC_STAGE_CLEAR_NUMBER));
        TypeText(hDlg, IDC_STAGE_CLEAR_NUMBER, "12");
        ToggleCheck(hDlg, IDC_STAGE_CLEAR_WARP);
        EXPECT_TRUE(Enabled(hDlg, IDC_STAGE_CLEAR_X));
        EXPECT_TRUE(Enabled(hDlg, IDC_STAGE_CLEAR_Y));
        // Typing 1000 into Y leaves 999 in params[4], the largest value that field keeps.
        TypeText(hDlg, IDC_STAGE_CLEAR_Y, "1000");  // held to 999
        // Mode row 2 disables the number again, but the 12 typed before stays in params[1].
        PickItem(hDlg, IDC_STAGE_CLEAR_MODE, 2);
        EXPECT_FALSE(Enabled(hDlg, IDC_STAGE_CLEAR_NUMBER));
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_parallel, 0);
    EXPECT_EQ(command.m_time, 0);
    // Five params: mode, number, warp flag, X and Y. X is never typed here, so it goes unchecked.
    ASSERT_EQ(command.m_params.Count(), 5);
    EXPECT_EQ(command.m_params[0], 2);
    EXPECT_EQ(command.m_params[1], 12);
    EXPECT_EQ(command.m_params[2], 1);
    EXPECT_EQ(command.m_params[4], 999);
}

TEST_F(FlowEditTest, ANewGameWaitShowsTwentyAsItsParameterNotItsTime)
{
    CommandRecord command;
    const INT_PTR nResult = EditNew(command, CMD_GAME_WAIT, "ゲームウエイト", [&](HWND hDlg) {
        // The game wait's time field shows params[0] (20 in the preset), not m_time, which stays
        // 0.
        EXPECT_EQ(ItemText(hDlg, IDC_COMMAND_TIME), "20");
        Shot(hDlg, "game_wait_command.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_EQ(command.m_params.Count(), 1);
    EXPECT_EQ(command.m_params[0], 20);
    EXPECT_EQ(command.m_time, 0);
    EXPECT_EQ(command.m_parallel, 0);
}

// ---- the message ----

const char* const MESSAGE_CAPTION = "メッセージ";

// Shown for a time, not pausing.
CommandRecord ExistingMessage()
{
    // Index 6 is the duration row (2: for a time) and index 8 the pause (0: off), as the duration
    // test reads them back; the 30 at index 7 matches the 30 a new message shows in its time
    // field.
    CommandRecord command;
    command.m_kind = CMD_MESSAGE;
    command.m_params.assign({0, 0, 0, 0, 0, 1, 2, 30, 0, 0});
    return command;
}

TEST_F(FlowEditTest, ANewMessageWaitsForTheKeyInTheCentreAndPausesItsFlow)
{
    CommandRecord command;
    // Set to 1 beforehand so the 0 read after OK shows that OK derives the flag from the checked
    // pause and does not keep the old value.
    command.m_parallel = 1;
    const INT_PTR nResult = EditNew(command, CMD_MESSAGE, MESSAGE_CAPTION, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_MESSAGE_BODY), "");
        EXPECT_EQ(ItemText(hDlg, IDC_MESSAGE_POSITION), "画面中央に表示");
        EXPECT_EQ(ItemText(hDlg, IDC_MESSAGE_DURATION), "進行キーが押されるまで表示");
        EXPECT_EQ(ItemText(hDlg, IDC_COMMAND_TIME), "30");
        // Waiting for the key leaves no time to edit, and the pause is forced on and locked.
        EXPECT_FALSE(Enabled(hDlg, IDC_COMMAND_TIME));
        EXPECT_TRUE(Checked(hDlg, IDC_MESSAGE_PAUSE));
        EXPECT_FALSE(Enabled(hDlg, IDC_MESSAGE_PAUSE));
        EXPECT_TRUE(Checked(hDlg, IDC_MESSAGE_KEEP_ON_SCREEN));
        // The centre position takes no point, so X and Y are off while the offsets stay on.
        EXPECT_FALSE(Enabled(hDlg, IDC_MESSAGE_X));
        EXPECT_FALSE(Enabled(hDlg, IDC_MESSAGE_Y));
        EXPECT_TRUE(Enabled(hDlg, IDC_MESSAGE_OFFSET_X));
        EXPECT_TRUE(Enabled(hDlg, IDC_MESSAGE_OFFSET_Y));
        EXPECT_EQ(ItemText(hDlg, IDC_MESSAGE_SHOW_VARIABLES), "#C1～255. でコモン変数、 #S1～255. でステージ変数を表示");
        // "OK" is no default button: Return belongs to the text.
        EXPECT_EQ(GetWindowLongA(GetDlgItem(hDlg, IDC_COMMAND_OK), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
        // ES_WANTRETURN lets the multi-line edit take Return as a new line instead of passing it
        // to the dialog.
        EXPECT_NE(GetWindowLongA(GetDlgItem(hDlg, IDC_MESSAGE_BODY), GWL_STYLE) & ES_WANTRETURN, 0);
        Shot(hDlg, "message_command.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_parallel, 0);
    ASSERT_EQ(command.m_params.Count(), 10);
    // params[8] is the pause, 1 here as the preset has it.
    EXPECT_EQ(command.m_params[8], 1);
}

// The display time sets the pause, and OK derives the parallel flag from the pause.
struct DurationCase {
    // Names the gtest case.
    const char* szName;
    // Row picked in the duration combo.
    int nDuration;
    bool bTogglePause;  // a click on "一時停止" (when it is on)
    // Whether the time field and the pause box are both enabled after the pick.
    bool bTimeAndPauseOn;
    // The pause box's check state just before OK.
    bool bPauseChecked;
    // The m_parallel expected after OK: 0 when the pause is checked, 1 when it is not.
    int8_t cParallel;
};

class MessageDurationTest : public FlowEditTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(MessageDurationTest, TheDisplayTimeSetsThePauseAndOkTheParallelFlag)
{
    const DurationCase& c = GetParam();
    CommandRecord command = ExistingMessage();
    // Each flag starts as the opposite of its expected value, so if the lambda never ran, all
    // three checks fail instead of passing by default.
    bool bTimeOn = !c.bTimeAndPauseOn, bPauseOn = !c.bTimeAndPauseOn, bChecked = !c.bPauseChecked;
    const INT_PTR nResult = EditExisting(command, MESSAGE_CAPTION, [&](HWND hDlg) {
        PickItem(hDlg, IDC_MESSAGE_DURATION, c.nDuration);
        // The toggle is used only in a row where the pause box is enabled, so the click takes
        // effect.
        if (c.bTogglePause) ToggleCheck(hDlg, IDC_MESSAGE_PAUSE);
        bTimeOn = Enabled(hDlg, IDC_COMMAND_TIME);
        bPauseOn = Enabled(hDlg, IDC_MESSAGE_PAUSE);
        bChecked = Checked(hDlg, IDC_MESSAGE_PAUSE);
        // Only the until-stage-end row is photographed.
        if (c.nDuration == 1) Shot(hDlg, "message_until_stage_end.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(bTimeOn, c.bTimeAndPauseOn);
    EXPECT_EQ(bPauseOn, c.bTimeAndPauseOn);
    EXPECT_EQ(bChecked, c.bPauseChecked);
    // The duration stored is the row picked, and params[8] follows the pause box.
    EXPECT_EQ(command.m_params[6], c.nDuration);
    EXPECT_EQ(command.m_params[8], c.bPauseChecked ? 1 : 0);
    EXPECT_EQ(command.m_parallel, c.cParallel);
}

// Row 1 (until the stage ends) disables the time and the pause and clears the pause, so parallel
// is 1. Row 0 (until a key) forces the pause on, giving parallel 0. Row 2 keeps the existing
// message's pause off (parallel 1) unless the box is clicked (parallel 0).
const DurationCase DURATION_CASES[] = {
    {"UntilTheStageEnds", 1, false, false, false, 1},
    {"UntilAKey", 0, false, false, true, 0},
    {"ForATimeNotPausing", 2, false, true, false, 1},
    {"ForATimePausing", 2, true, true, true, 0},
};
// Each instance is named by the case's szName.
INSTANTIATE_TEST_SUITE_P(Cases, MessageDurationTest, ::testing::ValuesIn(DURATION_CASES),
                         [](const ::testing::TestParamInfo<DurationCase>& info) { return info.param.szName; });

// Only the screen and stage points take a position; the offsets apply to every place.
TEST_F(FlowEditTest, TheMessagesPointIsOnlyForTheScreenAndStagePositions)
{
    CommandRecord command = ExistingMessage();
    std::vector<bool> pointOn, offsetOn;
    const INT_PTR nResult = EditExisting(command, MESSAGE_CAPTION, [&](HWND hDlg) {
        // The rows are tried in this order, and both vectors below follow it: only rows 7 and 8
        // turn the point on.
        for (int nPosition : {7, 1, 8, 6, 0}) {
            PickItem(hDlg, IDC_MESSAGE_POSITION, nPosition);
            pointOn.push_back(Enabled(hDlg, IDC_MESSAGE_X) && Enabled(hDlg, IDC_MESSAGE_Y));
            EXPECT_EQ(Enabled(hDlg, IDC_MESSAGE_X), Enabled(hDlg, IDC_MESSAGE_Y)) << nPosition;
            offsetOn.push_back(Enabled(hDlg, IDC_MESSAGE_OFFSET_X) && Enabled(hDlg, IDC_MESSAGE_OFFSET_Y));
        }
        PickItem(hDlg, IDC_MESSAGE_POSITION, 7);
        // 25 is held to 20 in params[1], and the -1000 typed into the X offset is held to -999 in
        // params[3].
        TypeText(hDlg, IDC_MESSAGE_X, "25");  // held to 20
        TypeText(hDlg, IDC_MESSAGE_Y, "9");
        TypeText(hDlg, IDC_MESSAGE_OFFSET_X, "-1000");
        Shot(hDlg, "message_screen_point.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(pointOn, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(offsetOn, (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_params[0], 7);
    EXPECT_EQ(command.m_params[1], 20);
    EXPECT_EQ(command.m_params[2], 9);
    EXPECT_EQ(command.m_params[3], -999);
}

// ---- the message's text ----

void TypeChars(HWND hEdit, const std::string& strChars)
{
    // Each byte goes as a separate WM_CHAR with a repeat count of 1. The cast keeps a byte of 0x80
    // or more from turning into a negative wParam.
    for (char ch : strChars) SendMessageA(hEdit, WM_CHAR, static_cast<unsigned char>(ch), 1);
}

// The text put in as a paste is (a multi-line edit reports no change of a text set
// whole).
void PasteAll(HWND hEdit, const std::string& strText)
{
    // Selecting everything and replacing the selection goes through the edit's own change
    // notification, which the dialog's line rules need; setting the whole text would bypass them.
    SendMessageA(hEdit, EM_SETSEL, 0, -1);
    SendMessageA(hEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(strText.c_str()));
}

// The caret after the last character of an ASCII text.
void CaretToEnd(HWND hEdit)
{
    // For an ASCII text the length in characters equals the byte offset, so the caret lands after
    // the last character.
    const int nLength = GetWindowTextLengthA(hEdit);
    SendMessageA(hEdit, EM_SETSEL, static_cast<WPARAM>(nLength), static_cast<LPARAM>(nLength));
}

std::string Repeat(const std::string& strPart, int nTimes)
{
    std::string strText;
    for (int i = 0; i < nTimes; ++i) strText += strPart;
    return strText;
}

// A line holds 39 characters, a double-byte one counting as one: the 40th typed
// starts a new line. A 30th line is refused.
TEST_F(FlowEditTest, TheMessageTextBreaksAfterThirtyNineCharactersAndHoldsTwentyNineLines)
{
    CommandRecord command = ExistingMessage();
    std::string strTyped, strWide, strFull;
    const std::string strLines = [] {
        std::string s;
        // Builds lines "1" to "29" joined by CRLF with no trailing break, i.e. the full 29 lines
        // the edit accepts.
        for (int i = 1; i <= 29; ++i) s += (i > 1 ? "\r\n" : "") + std::to_string(i);
        return s;
    }();
    const INT_PTR nResult = EditExisting(command, MESSAGE_CAPTION, [&](HWND hDlg) {
        HWND hEdit = GetDlgItem(hDlg, IDC_MESSAGE_BODY);
        // Forty 'a's typed one by one: the 40th starts a second line, giving 39 'a's, CRLF and
        // 'a'.
        TypeChars(hEdit, Repeat("a", 40));
        strTyped = ItemText(hDlg, IDC_MESSAGE_BODY);

        // Thirty-nine double-byte characters fill one line as 39 characters, not 78 bytes; the 'x'
        // typed at the end then starts a new line.
        PasteAll(hEdit, Repeat("あ", 39));
        // Moves the caret to the end of the line so the 'x' is appended.
        SendMessageA(hEdit, WM_KEYDOWN, VK_END, 0);
        TypeChars(hEdit, "x");
        strWide = ItemText(hDlg, IDC_MESSAGE_BODY);
        Shot(hDlg, "message_text.png");

        PasteAll(hEdit, strLines);
        CaretToEnd(hEdit);
        // "\r" as a WM_CHAR is Return; with 29 lines already there, the 30th line is refused and
        // the text stays as pasted.
        TypeChars(hEdit, "\r");
        strFull = ItemText(hDlg, IDC_MESSAGE_BODY);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(strTyped, Repeat("a", 39) + "\r\na");
    EXPECT_EQ(strWide, Repeat("あ", 39) + "\r\nx");
    EXPECT_EQ(strFull, strLines);
    EXPECT_EQ(nResult, 1);
    // OK stores the text in m_text exactly as the edit holds it, CRLFs included.
    EXPECT_EQ(command.m_text, strLines);
}

// Return in the text is a new line: the dialog stays open.
TEST_F(FlowEditTest, ReturnInTheMessageTextMakesANewLineAndKeepsTheDialog)
{
    CommandRecord command = ExistingMessage();
    std::string strAfterReturn;
    // Opens the command chooser of family 0; the script steps run in order, each on a window with
    // the given caption.
    const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script
            .Then(MESSAGE_CAPTION,
                  [&](HWND hDlg) {
                      HWND hEdit = GetDlgItem(hDlg, IDC_MESSAGE_BODY);
                      PasteAll(hEdit, "abc");
                      // The edit needs the focus for the posted keys to reach it.
                      SetFocus(hEdit);
                      CaretToEnd(hEdit);
                      // Posted rather than sent, so the key passes through the dialog's message
                      // loop as a real Return would, where a default button could take it and
                      // close the dialog. The lParams carry repeat count 1 and scan code 0x1C, and
                      // the key-up also sets the previous-state and transition bits.
                      PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0x001C0001);
                      PostMessageA(hEdit, WM_KEYUP, VK_RETURN, 0xC01C0001);
                  })
            .Then(MESSAGE_CAPTION, [&](HWND hDlg) {
                strAfterReturn = ItemText(hDlg, IDC_MESSAGE_BODY);
                TypeChars(GetDlgItem(hDlg, IDC_MESSAGE_BODY), "de");
                Click(hDlg, IDC_COMMAND_OK);
            });
    });
    EXPECT_EQ(strAfterReturn, "abc\r\n");
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_text, "abc\r\nde");
}

// ---- the variable renames of the message ----

const char* const GVALINFO_FILE = "data\\GValInfo.dat";

// Counts beeps; it is static because the handler is a capture-free lambda that must convert to a
// function pointer.
int s_nBeeps = 0;

class MessageRenameTest : public FlowEditTest {
protected:
    void SetUp() override
    {
        FlowEditTest::SetUp();
        // The folder is made so that a rename of a common variable can write data\GValInfo.dat.
        CreateDirectoryA("data", nullptr);
        // The global common-variable info and the open stage's variables are swapped out, so the
        // tests work on names they set and the real ones come back in TearDown.
        m_SavedCommon.swap(GValInfo);
        m_SavedStage.swap(OpenStage.m_cgStageVar);
        // Names start at index 1 and index 0 stays unnamed, so combo row 4 shows variable 5 ("005
        // c5").
        GValInfo.Resize(GVALINFO_COUNT);
        for (int32_t i = 1; i < GVALINFO_COUNT; ++i) GValInfo[i].m_strName = "c" + std::to_string(i);
        OpenStage.m_cgStageVar.Resize(11);
        for (int32_t i = 1; i < 11; ++i) OpenStage.m_cgStageVar[i].m_strName = "s" + std::to_string(i);
        s_nBeeps = 0;
        // The old handler is kept for TearDown to restore.
        m_pfnOldBeep = SetBeepHandler([](UINT) { ++s_nBeeps; });
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order, the base tear-down last.
        SetBeepHandler(m_pfnOldBeep);
        GValInfo.swap(m_SavedCommon);
        OpenStage.m_cgStageVar.swap(m_SavedStage);
        FlowEditTest::TearDown();
    }

    // Picks list row nRow of the combo (-1: none), presses its rename button and
    // answers the input with the name (null: cancels it, no input expected when no
    // row); the combo's text afterwards.
    std::string Rename(WORD wCombo, WORD wButton, int nRow, const char* szName)
    {
        CommandRecord command = ExistingMessage();
        std::string strShown;
        Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
            script.Then(MESSAGE_CAPTION, [&](HWND hDlg) {
                // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification the dialog acts on is
                // sent by hand. A row of -1 clears the selection.
                SendDlgItemMessageA(hDlg, wCombo, CB_SETCURSEL, static_cast<WPARAM>(nRow), 0);
                SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(wCombo, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(GetDlgItem(hDlg, wCombo)));
                Click(hDlg, wButton);
            });
            // With no row chosen the rename only beeps, so no input dialog is scripted.
            if (nRow >= 0) {
                script.Then("変数名の入力", [&](HWND hInput) {
                    // With no name the input is cancelled and left unchanged.
                    if (szName) SetDlgItemTextA(hInput, IDC_INPUT_EDIT, szName);
                    Click(hInput, szName ? IDC_SMALL_OK : IDC_SMALL_CANCEL);
                });
            }
            script.Then(MESSAGE_CAPTION, [&](HWND hDlg) {
                strShown = ItemText(hDlg, wCombo);
                if (szName) Shot(hDlg, "message_renamed.png");
                // The message dialog is cancelled: any rename has already taken effect, so what
                // the tests check does not depend on OK.
                Click(hDlg, IDC_COMMAND_CANCEL);
            });
        });
        return strShown;
    }

    // Records the calls the dialogs make to the editor host; the tests expect none for a common
    // rename and "StageModified" for a stage rename.
    kstest::EditorHostRecorder m_Host;
    // Holds the real common-variable info while the test's names are in place.
    CheckedVector<GValInfoEntry> m_SavedCommon;
    // Holds the real stage variables of the open stage, likewise.
    CheckedVector<GValInfoEntry> m_SavedStage;
    // The beep handler in force before SetUp.
    BeepHandler m_pfnOldBeep = nullptr;
};

TEST_F(MessageRenameTest, CommonVariableFiveIsRenamedAndItsFileWrittenAtOnce)
{
    // Row 4 is common variable 5; the combo shows it as a three-digit number and the new name.
    EXPECT_EQ(Rename(IDC_MESSAGE_COMMON_VARIABLE, IDC_MESSAGE_RENAME_COMMON, 4, "残機"), "005 残機");
    CheckedVector<GValInfoEntry> written;
    // The file is already written although the message dialog was cancelled; LoadGValInfo returns
    // 1 when it reads it.
    ASSERT_EQ(LoadGValInfo(written, GVALINFO_FILE), 1);
    ASSERT_GT(written.Count(), 5);
    EXPECT_EQ(written[5].m_strName, "残機");
    // The neighbouring entry keeps its name, and the stage variable of the same number is
    // untouched.
    EXPECT_EQ(written[4].m_strName, "c4");
    EXPECT_EQ(OpenStage.m_cgStageVar[5].m_strName, "s5");
    EXPECT_TRUE(m_Host.m_Calls.empty());
    EXPECT_EQ(s_nBeeps, 0);
}

TEST_F(MessageRenameTest, AStageVariableIsRenamedInTheOpenStageOnlyWhichIsMarkedModified)
{
    // Row 9 is stage variable 10; only the open stage changes, no file is written, and the host is
    // told the stage was modified.
    EXPECT_EQ(Rename(IDC_MESSAGE_STAGE_VARIABLE, IDC_MESSAGE_RENAME_STAGE, 9, "鍵"), "010 鍵");
    EXPECT_EQ(OpenStage.m_cgStageVar[10].m_strName, "鍵");
    EXPECT_EQ(GValInfo[10].m_strName, "c10");
    EXPECT_FALSE(kstest::FileExists(GVALINFO_FILE));
    EXPECT_EQ(m_Host.m_Calls, std::vector<std::string>{"StageModified"});
}

// Nothing chosen: a beep and no input; the input cancelled: nothing changes, no beep.
TEST_F(MessageRenameTest, NothingChosenBeepsAndACancelledInputChangesNothing)
{
    const CheckedVector<GValInfoEntry> commonBefore = GValInfo;
    const CheckedVector<GValInfoEntry> stageBefore = OpenStage.m_cgStageVar;
    // One beep per combo with nothing chosen; neither opens an input.
    EXPECT_EQ(Rename(IDC_MESSAGE_COMMON_VARIABLE, IDC_MESSAGE_RENAME_COMMON, -1, nullptr), "");
    EXPECT_EQ(Rename(IDC_MESSAGE_STAGE_VARIABLE, IDC_MESSAGE_RENAME_STAGE, -1, nullptr), "");
    EXPECT_EQ(s_nBeeps, 2);
    // A cancelled input leaves the combo on its old text ("003 c3") and does not beep, so the
    // count stays 2.
    EXPECT_EQ(Rename(IDC_MESSAGE_COMMON_VARIABLE, IDC_MESSAGE_RENAME_COMMON, 2, nullptr), "003 c3");
    EXPECT_EQ(Rename(IDC_MESSAGE_STAGE_VARIABLE, IDC_MESSAGE_RENAME_STAGE, 2, nullptr), "003 s3");
    EXPECT_EQ(s_nBeeps, 2);
    ASSERT_EQ(GValInfo.Count(), commonBefore.Count());
    for (int32_t i = 0; i < commonBefore.Count(); ++i) EXPECT_EQ(GValInfo[i].m_strName, commonBefore[i].m_strName);
    ASSERT_EQ(OpenStage.m_cgStageVar.Count(), stageBefore.Count());
    for (int32_t i = 0; i < stageBefore.Count(); ++i) {
        EXPECT_EQ(OpenStage.m_cgStageVar[i].m_strName, stageBefore[i].m_strName);
    }
    EXPECT_FALSE(kstest::FileExists(GVALINFO_FILE));
    EXPECT_TRUE(m_Host.m_Calls.empty());
}

// ---- the warp and the target setting ----

const char* const WARP_CAPTION = "ワープ";

// The direction and distance controls: on for spec types 0 and 1 and off for type 2.
const int WarpWayIds[] = {IDC_MOVE_DIRECTION, IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_CLONE};
// The target point's controls: off for spec types 0 and 1 and on for type 2.
const int WarpPointIds[] = {IDC_MOVE_TARGET_TYPE, IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_X_DOT, IDC_MOVE_FLIP_X,
                            IDC_MOVE_TARGET_Y,    IDC_MOVE_TARGET_Y_DOT, IDC_MOVE_FLIP_Y};

TEST_F(FlowEditTest, ANewWarpGoesByDirectionAndDistanceAndAnAbsolutePointHasNoMirrors)
{
    CommandRecord command;
    bool bMirrorsOnRelative = false;
    const INT_PTR nResult = EditNew(command, CMD_WARP, WARP_CAPTION, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_MOVE_SPEC_TYPE), "方向と距離で指定");
        EXPECT_EQ(ItemText(hDlg, IDC_MOVE_DIRECTION), "前");
        EXPECT_EQ(ItemText(hDlg, IDC_MOVE_DISTANCE), "2");
        EXPECT_EQ(ItemText(hDlg, IDC_MOVE_TARGET_TYPE), "相対座標");
        EXPECT_FALSE(Checked(hDlg, IDC_MOVE_FLIP_X));
        for (int nId : WarpWayIds) EXPECT_TRUE(Enabled(hDlg, nId)) << nId;
        for (int nId : WarpPointIds) EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
        Shot(hDlg, "warp_command.png");
        PickItem(hDlg, IDC_MOVE_SPEC_TYPE, 1);
        for (int nId : WarpWayIds) EXPECT_TRUE(Enabled(hDlg, nId)) << nId;
        PickItem(hDlg, IDC_MOVE_SPEC_TYPE, 2);
        for (int nId : WarpWayIds) EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
        for (int nId : WarpPointIds) EXPECT_TRUE(Enabled(hDlg, nId)) << nId;
        // Both mirror boxes are ticked here so that the absolute point can be seen to clear them,
        // not only disable them.
        ToggleCheck(hDlg, IDC_MOVE_FLIP_X);
        ToggleCheck(hDlg, IDC_MOVE_FLIP_Y);
        PickItem(hDlg, IDC_MOVE_TARGET_TYPE, 1);
        for (int nId : {IDC_MOVE_FLIP_X, IDC_MOVE_FLIP_Y}) {
            EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
            EXPECT_FALSE(Checked(hDlg, nId)) << nId;
        }
        EXPECT_TRUE(Enabled(hDlg, IDC_MOVE_TARGET_X));
        Shot(hDlg, "warp_absolute_point.png");
        PickItem(hDlg, IDC_MOVE_TARGET_TYPE, 0);
        // Read after going back to the relative point (row 0), where the mirrors are enabled
        // again, though unchecked.
        bMirrorsOnRelative = Enabled(hDlg, IDC_MOVE_FLIP_X) && Enabled(hDlg, IDC_MOVE_FLIP_Y);
        PickItem(hDlg, IDC_MOVE_TARGET_TYPE, 2);
        // -700 is held to -640 in m_targetX. The mirrors were last cleared by the absolute point
        // and stay 0, and the preset distance 2 passes through.
        TypeText(hDlg, IDC_MOVE_TARGET_X, "-700");
        TypeText(hDlg, IDC_MOVE_TARGET_Y_DOT, "15");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_TRUE(bMirrorsOnRelative);
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_parallel, 1);
    ASSERT_NE(command.GetMove(), nullptr);
    const cEdMove& move = *command.GetMove();
    EXPECT_EQ(move.m_specType, 2);
    EXPECT_EQ(move.m_targetType, 2);
    EXPECT_EQ(move.m_targetX, -640);
    EXPECT_EQ(move.m_targetYDot, 15);
    EXPECT_EQ(move.m_mirrorX, 0);
    EXPECT_EQ(move.m_mirrorY, 0);
    EXPECT_EQ(move.m_distance, 2);
}

const char* const TARGET_CAPTION = "ターゲットの設定";

// The controls besides the setting combo, in the order EnabledOf reports them.
const int TargetOtherIds[] = {IDC_TARGET_RANGE,      IDC_TARGET_FORCE,   IDC_TARGET_ALL_FORCES,
                              IDC_TARGET_USE_CHARA_ID, IDC_TARGET_CHARA_ID, IDC_TARGET_NOT_SELF,
                              IDC_TARGET_NOT_HIT_INVINCIBLE, IDC_TARGET_NOT_PASS_INVINCIBLE,
                              IDC_TARGET_NOT_BLOCK_CHARA};

// Returns the ids from the array that are enabled, in array order, so the vectors compared below
// depend on that order.
std::vector<int> EnabledOf(HWND hDlg, const int* lpIds, size_t nCount)
{
    std::vector<int> ids;
    for (size_t i = 0; i < nCount; ++i) {
        if (Enabled(hDlg, lpIds[i])) ids.push_back(lpIds[i]);
    }
    return ids;
}

TEST_F(FlowEditTest, TheTargetsControlsFollowWhomItChooses)
{
    CommandRecord command;
    std::vector<int> onHero, onSelf, onNearestAllForces, onNearestById, onById;
    // Number of entries in TargetOtherIds.
    const size_t nOthers = sizeof TargetOtherIds / sizeof TargetOtherIds[0];
    const INT_PTR nResult = EditNew(command, CMD_TARGET, TARGET_CAPTION, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_TARGET_SETTING), "主人公");
        EXPECT_TRUE(Checked(hDlg, IDC_TARGET_NOT_SELF));
        EXPECT_TRUE(Checked(hDlg, IDC_TARGET_NOT_PASS_INVINCIBLE));
        EXPECT_FALSE(Checked(hDlg, IDC_TARGET_NOT_HIT_INVINCIBLE));
        // With "主人公" chosen every other control is off, and so with the self row (1).
        onHero = EnabledOf(hDlg, TargetOtherIds, nOthers);
        Shot(hDlg, "target_setting_command.png");
        PickItem(hDlg, IDC_TARGET_SETTING, 1);
        onSelf = EnabledOf(hDlg, TargetOtherIds, nOthers);
        PickItem(hDlg, IDC_TARGET_SETTING, 2);
        // Nearest (row 2) with all forces ticked: the force field and the character id field are
        // off, as the check below lists.
        ToggleCheck(hDlg, IDC_TARGET_ALL_FORCES);
        onNearestAllForces = EnabledOf(hDlg, TargetOtherIds, nOthers);
        Shot(hDlg, "target_setting_nearest.png");
        ToggleCheck(hDlg, IDC_TARGET_ALL_FORCES);
        // All forces off again and the id ticked: every other control is on.
        ToggleCheck(hDlg, IDC_TARGET_USE_CHARA_ID);
        onNearestById = EnabledOf(hDlg, TargetOtherIds, nOthers);
        PickItem(hDlg, IDC_TARGET_SETTING, 3);
        // Row 3 (by id) turns everything on but the range, the first entry.
        onById = EnabledOf(hDlg, TargetOtherIds, nOthers);
        TypeText(hDlg, IDC_TARGET_CHARA_ID, "99");
        TypeText(hDlg, IDC_TARGET_FORCE, "5");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_TRUE(onHero.empty());
    EXPECT_TRUE(onSelf.empty());
    EXPECT_EQ(onNearestAllForces,
              (std::vector<int>{IDC_TARGET_RANGE, IDC_TARGET_ALL_FORCES, IDC_TARGET_USE_CHARA_ID, IDC_TARGET_NOT_SELF,
                                IDC_TARGET_NOT_HIT_INVINCIBLE, IDC_TARGET_NOT_PASS_INVINCIBLE,
                                IDC_TARGET_NOT_BLOCK_CHARA}));
    EXPECT_EQ(onNearestById, std::vector<int>(TargetOtherIds, TargetOtherIds + nOthers));
    EXPECT_EQ(onById, std::vector<int>(TargetOtherIds + 1, TargetOtherIds + nOthers));
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_parallel, 1);
    // params[0] holds row 3 and params[1] the force 5. The 99 typed as the id reads back as 98 in
    // params[9], and params[8] is 1 where the preset had 0.
    ASSERT_EQ(command.m_params.Count(), 10);
    EXPECT_EQ(command.m_params[0], 3);
    EXPECT_EQ(command.m_params[1], 5);
    EXPECT_EQ(command.m_params[8], 1);
    EXPECT_EQ(command.m_params[9], 98);
}

// ---- every kind: from the item chooser, new, and cancelled ----

struct KindCase {
    // Names the gtest case.
    const char* szName;
    // The character command kind.
    int32_t nKind;
    // Caption of the kind's dialog, by which the script finds it.
    const char* szCaption;
    // Dialog resource the item chooser must open for the kind.
    WORD wTemplate;
};

// The flow operation must stay first: the item instantiation skips the first entry, since the flow
// operation is no item command.
const KindCase KIND_CASES[] = {
    {"FlowOperation", CMD_FLOW_OPERATION, "フローの操作", IDD_FLOW_OPERATION_COMMAND},
    {"StageClear", CMD_STAGE_CLEAR, "ステージクリア", IDD_STAGE_CLEAR_COMMAND},
    {"GameWait", CMD_GAME_WAIT, "ゲームウエイト", IDD_GAME_WAIT_COMMAND},
    {"Message", CMD_MESSAGE, MESSAGE_CAPTION, IDD_MESSAGE_COMMAND},
    {"Warp", CMD_WARP, WARP_CAPTION, IDD_WARP_COMMAND},
    {"TargetSetting", CMD_TARGET, TARGET_CAPTION, IDD_TARGET_SETTING_COMMAND},
};

// A command of the kind as its preset makes it.
CommandRecord NewCommand(int8_t cFamily, int32_t nKind)
{
    CommandRecord command;
    command.m_family = cFamily;
    // An item command's kind is the character kind minus 15, the same offset the item chooser test
    // uses.
    command.m_kind = static_cast<int8_t>(cFamily == COMMAND_FAMILY_CHARA ? nKind : nKind - 15);
    switch (nKind) {
    case CMD_FLOW_OPERATION:
        command.m_parallel = 1;
        command.m_params.assign({0, 0, 0});
        break;
    case CMD_STAGE_CLEAR: command.m_params.assign({0, 1, 0, 0, 0}); break;
    case CMD_GAME_WAIT: command.m_params.assign({20}); break;
    // A new message has duration row 0 (until a key) and the pause on at index 8.
    case CMD_MESSAGE: command.m_params.assign({0, 0, 0, 0, 0, 1, 0, 30, 1, 0}); break;
    case CMD_WARP:
        command.m_parallel = 1;
        // ResetMove makes a fresh move block, whole under the data version FlowEditTest sets. The
        // distance and horizontal mirror are then set to what the warp dialog presets.
        command.ResetMove();
        command.GetMove()->m_distance = 2;
        command.GetMove()->m_mirrorX = 0;
        break;
    case CMD_TARGET:
        command.m_parallel = 1;
        // The preset ticks indices 4 and 6, where a new target shows "not self" and "not pass
        // invincible" checked.
        command.m_params.assign({0, 0, 0, 0, 1, 0, 1, 0, 0, 0});
        break;
    default: break;
    }
    return command;
}

// An existing command of the kind with values all over its fields.
CommandRecord ExistingCommand(int32_t nKind)
{
    CommandRecord command = NewCommand(COMMAND_FAMILY_CHARA, nKind);
    command.m_time = 14;
    command.m_parallel = 1;
    command.m_text = "そのまま\r\nで";
    // Params alternate 0 and 1 by index, so a Cancel that wrote any preset or derived value back
    // would show.
    for (int32_t i = 0; i < command.m_params.Count(); ++i) command.m_params[i] = i % 2;
    // Only a kind with a move block, the warp here, gets these move values.
    if (cEdMove* lpMove = command.GetMove()) {
        lpMove->m_specType = 2;
        lpMove->m_targetType = 1;
        lpMove->m_mirrorX = 1;
        lpMove->m_mirrorY = 1;
        lpMove->m_speed = 33;
    }
    return command;
}

std::vector<uint8_t> BytesOf(const CommandRecord& command)
{
    // Writes from a copy, so a const command can be serialised.
    CommandRecord copy = command;
    RecordFile file = OpenRecordStreamWrite();
    copy.Write(file);
    // The serialised bytes catch differences that operator== may not compare.
    return file.Buffer();
}

class FlowKindTest : public FlowEditTest, public ::testing::WithParamInterface<KindCase> {};

// New, an untouched OK stores the kind's preset.
TEST_P(FlowKindTest, ANewCommandStoresItsPresetOnAnUntouchedOk)
{
    const KindCase& c = GetParam();
    CommandRecord command;
    const INT_PTR nResult = EditNew(command, c.nKind, c.szCaption, [&](HWND hDlg) { Click(hDlg, IDC_COMMAND_OK); });
    EXPECT_EQ(nResult, 1);
    EXPECT_TRUE(command == NewCommand(COMMAND_FAMILY_CHARA, c.nKind));
    EXPECT_EQ(BytesOf(command), BytesOf(NewCommand(COMMAND_FAMILY_CHARA, c.nKind)));
}

// Existing, Cancel leaves the command byte for byte as it was, whatever was changed
// in the dialog (the enabling rules included, which set and clear check boxes).
TEST_P(FlowKindTest, CancelLeavesTheCommandByteForByte)
{
    const KindCase& c = GetParam();
    CommandRecord command = ExistingCommand(c.nKind);
    const CommandRecord before = command;
    const INT_PTR nResult = EditExisting(command, c.szCaption, [&](HWND hDlg) {
        // Walks the dialog's direct children in z-order. Each combo gets its first row and each
        // edit "7", which also fires the enabling rules that set and clear check boxes.
        for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            char szClass[32] = {};
            // Class names are compared without case.
            GetClassNameA(h, szClass, sizeof szClass);
            const int nId = GetDlgCtrlID(h);
            if (lstrcmpiA(szClass, "ComboBox") == 0) PickItem(hDlg, nId, 0);
            if (lstrcmpiA(szClass, "Edit") == 0) TypeText(hDlg, nId, "7");
        }
        Click(hDlg, IDC_COMMAND_CANCEL);
    });
    // Cancel returns 0 and the command must match its copy by == and byte for byte.
    EXPECT_EQ(nResult, 0);
    EXPECT_TRUE(command == before);
    EXPECT_EQ(BytesOf(command), BytesOf(before));
}

// The item chooser's kinds 2 to 6 open the same dialogs; the command becomes an item
// command of the kind and stores the same preset.
class FlowItemKindTest : public FlowKindTest {};

TEST_P(FlowItemKindTest, TheItemChoosersKindOpensTheSameDialog)
{
    const KindCase& c = GetParam();
    // The item chooser numbers the same kinds 15 lower.
    const int32_t nItemKind = c.nKind - 15;
    CommandRecord command;
    WORD wTemplate = 0;
    // Family 1 and the item chooser template: the chooser's button for the item kind opens the
    // kind's dialog.
    const INT_PTR nResult = Edit(command, 1, IDD_ITEM_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, CommandChooserButtonId(nItemKind)); })
            .Then(c.szCaption, [&](HWND hDlg) {
                // Records the resource of the dialog that is live; 0 when none is, which fails the
                // comparison with the table.
                wTemplate = CommandDialog::Live() ? CommandDialog::Live()->m_wResourceId : 0;
                Click(hDlg, IDC_COMMAND_OK);
            });
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(wTemplate, c.wTemplate);
    EXPECT_EQ(command.m_family, COMMAND_FAMILY_ITEM);
    EXPECT_EQ(command.m_kind, nItemKind);
    // The result equals the character preset apart from the family and the kind, which NewCommand
    // sets for the item family.
    EXPECT_TRUE(command == NewCommand(COMMAND_FAMILY_ITEM, c.nKind));
}

// Every kind is run through the new and cancel tests, each instance named by szName.
INSTANTIATE_TEST_SUITE_P(Kinds, FlowKindTest, ::testing::ValuesIn(KIND_CASES),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.szName; });
// Item kinds 2 to 6: the stage clear to the target setting (the flow operation is no
// item command).
INSTANTIATE_TEST_SUITE_P(ItemKinds, FlowItemKindTest, ::testing::ValuesIn(KIND_CASES + 1, std::end(KIND_CASES)),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.szName; });

}  // namespace
}  // namespace cmdtest
