// The dialogs of character kinds 1 to 10 through the character chooser on a page's
// command list: the wait (207) and the stop of movement (273), with the time block;
// the movements with their move block, the ratio of distance and speed, and the
// enabling of their controls.
#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <functional>

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/cEdMove.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/MoveCommandDialogIds.h"
#include "editor/commands/MoveCommandDialogs.h"
#include "editor/controls/EditorObjects.h"
#include "library/core/SerializableRecord.h"
#include "library/sound/MciPlayer.h"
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

// The call runs while namespace-scope constants are initialised, before any test. Its list names
// the CommandRecord fields the kind's dialog leaves as they are.
const bool s_WaitWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_WAIT, {TIME_ONLY_NOT_EDITED});
const bool s_StopMoveWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_MOVE_DISABLE, {TIME_ONLY_NOT_EDITED});

// What the movements leave of the command and of its move block.
#define MOVE_NOT_EDITED                                                                                     \
    C::Member<&CommandRecord::m_text>(), C::Member<&CommandRecord::m_sound>(),                              \
        C::Member<&CommandRecord::m_soundOnScreenOnly>()
// Names a field of the cEdMove reached through CommandRecord::m_move, so a walk list can hold
// fields of the move block beside those of the command.
template <auto M>
constexpr FieldRef MoveOf()
{
    return C::Through<&CommandRecord::m_move, M>();
}

// Apart from the text and sound fields, the straight move's dialog leaves only m_extra and its
// clone in the move block.
const bool s_StraightWalk =
    WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_MOVE_STRAIGHT,
                    {MOVE_NOT_EDITED, MoveOf<&cEdMove::m_extra>(), MoveOf<&cEdMove::m_extraClone>()});
// The way of a straight move, which only it gives.
#define STRAIGHT_WAY                                                                                         \
    MoveOf<&cEdMove::m_specType>(), MoveOf<&cEdMove::m_mirrorRotation>(), MoveOf<&cEdMove::m_useTargetX>(),  \
        MoveOf<&cEdMove::m_useTargetY>(), MoveOf<&cEdMove::m_targetType>(), MoveOf<&cEdMove::m_stopAtTarget>(), \
        MoveOf<&cEdMove::m_reverseOnTurn>()
// Target offsets, mirror flags and the horizontal and vertical locks. The ground turn and the
// offscreen avoidance list these together.
#define TARGET_OFFSETS                                                                                       \
    MoveOf<&cEdMove::m_targetX>(), MoveOf<&cEdMove::m_targetY>(), MoveOf<&cEdMove::m_targetXDot>(),          \
        MoveOf<&cEdMove::m_targetYDot>(), MoveOf<&cEdMove::m_mirrorX>(), MoveOf<&cEdMove::m_mirrorY>(),       \
        MoveOf<&cEdMove::m_noHorizontal>(), MoveOf<&cEdMove::m_noVertical>()
#define ANGLES MoveOf<&cEdMove::m_angle>(), MoveOf<&cEdMove::m_angleClone>()
#define EXTRAS MoveOf<&cEdMove::m_extra>(), MoveOf<&cEdMove::m_extraClone>()
const bool s_GroundTurnWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_MOVE_GROUND_TURN,
                                              {MOVE_NOT_EDITED, STRAIGHT_WAY, TARGET_OFFSETS, ANGLES, EXTRAS,
                                               MoveOf<&cEdMove::m_direction>(), MoveOf<&cEdMove::m_noJitter>(),
                                               MoveOf<&cEdMove::m_keepFacing>()});
// The circle lists the target X and Y fields one by one. Unlike TARGET_OFFSETS, its list has no
// mirror flags or axis locks.
const bool s_CircleWalk = WalkCommandKind(
    COMMAND_FAMILY_CHARA, CMD_MOVE_CIRCLE,
    {MOVE_NOT_EDITED, STRAIGHT_WAY, MoveOf<&cEdMove::m_targetX>(), MoveOf<&cEdMove::m_targetY>(),
     MoveOf<&cEdMove::m_targetXDot>(), MoveOf<&cEdMove::m_targetYDot>(), MoveOf<&cEdMove::m_noJitter>(),
     MoveOf<&cEdMove::m_distanceUnit>(), MoveOf<&cEdMove::m_inertia>(), MoveOf<&cEdMove::m_maxSpeed>(),
     MoveOf<&cEdMove::m_turnSpeedFactor>()});
const bool s_ChargeWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_MOVE_CHARGE,
                                          {MOVE_NOT_EDITED, STRAIGHT_WAY, ANGLES, EXTRAS, MoveOf<&cEdMove::m_direction>(),
                                           MoveOf<&cEdMove::m_noJitter>()});
const bool s_HomingWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_MOVE_HOMING,
                                          {MOVE_NOT_EDITED, STRAIGHT_WAY, ANGLES, MoveOf<&cEdMove::m_direction>()});
const bool s_AvoidOffscreenWalk =
    WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_MOVE_AVOID_OFFSCREEN,
                    {MOVE_NOT_EDITED, STRAIGHT_WAY, TARGET_OFFSETS, ANGLES, EXTRAS, MoveOf<&cEdMove::m_noJitter>()});
// Neither kind lists a move-block field. The direction change leaves only the text and the
// screen-only flag. The jump also leaves time, clone time and parallel.
const bool s_DirectionChangeWalk =
    WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_TURN,
                    {C::Member<&CommandRecord::m_text>(), C::Member<&CommandRecord::m_soundOnScreenOnly>()});
const bool s_JumpWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_JUMP,
                                        {C::Member<&CommandRecord::m_text>(), C::Member<&CommandRecord::m_time>(),
                                         C::Member<&CommandRecord::m_cloneTime>(),
                                         C::Member<&CommandRecord::m_parallel>()});

// True only for BST_CHECKED, so an indeterminate three-state box reads as unchecked.
bool Checked(HWND hDlg, int nId)
{
    return SendDlgItemMessageA(hDlg, nId, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A new command of each kind from its button: the kind's dialog with its caption,
// centred on the page's list, the kind's preset shown; OK stores it and the chooser
// ends with 1.
struct NewKindCase {
    const char* szName;
    // The chooser button that starts the kind.
    WORD wButton;
    const char* szCaption;
    int32_t nKind;
    // Resource ID the live command dialog must have been built from.
    WORD wTemplate;
    const char* szShot;
};

class NewKindTest : public CommandEditTest, public ::testing::WithParamInterface<NewKindCase> {};

TEST_P(NewKindTest, TheButtonOpensTheKindsDialogCentredOnTheListAndOkEndsTheChooserWithOne)
{
    const NewKindCase& c = GetParam();
    CommandRecord command;
    // ITEM family and time 0 are seeded so the assertions show that family, time, clone time,
    // parallel and parameters all come from the kind's preset.
    command.m_family = COMMAND_FAMILY_ITEM;  // whatever the list's default was
    command.m_time = 0;
    std::string strCaption;
    WORD wTemplate = 0;
    POINT dialogCentre = {}, listCentre = {};
    // A second argument of 1 opens the chooser first. The script then waits for the window whose
    // caption is given, and the chooser's button leads to the kind's dialog.
    const INT_PTR nResult = Edit(command, 1, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage& page) {
        script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, c.wButton); })
            .Then(c.szCaption, [&](HWND hDlg) {
                strCaption = Text(hDlg);
                // Live() is null when no command dialog is running. The template then reads 0 and
                // the comparison below fails.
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
    // Centres may differ by up to 2 pixels to allow for rounding when the dialog is centred on the
    // list.
    EXPECT_NEAR(dialogCentre.x, listCentre.x, 2);
    EXPECT_NEAR(dialogCentre.y, listCentre.y, 2);
    EXPECT_EQ(command.m_family, COMMAND_FAMILY_CHARA);
    EXPECT_EQ(command.m_kind, c.nKind);
    EXPECT_EQ(command.m_time, 1);
    EXPECT_EQ(command.m_cloneTime, 0);
    EXPECT_EQ(command.m_parallel, 0);
    EXPECT_EQ(command.m_params.Count(), 0);
}

// The wait is the first chooser button and the stop of movement the eighth.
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
    // A non-default speed shows that a new stop of movement discards the block it had: after OK
    // the block equals a default cEdMove.
    command.GetMove()->m_speed = 40;
    std::string strNote;
    const INT_PTR nResult = Edit(command, 1, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, IDC_CHOOSER_FIRST_BUTTON + 7); })
            .Then("移動の無効化", [&](HWND hDlg) {
                // Walks every child control. rfind(..., 0) == 0 is a prefix test, so a text
                // starting with "※" is kept, the last such one if several.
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
    // The same existing command is run once ending with OK and once with Cancel.
    const int nEnds[] = {IDC_COMMAND_OK, IDC_COMMAND_CANCEL};
    for (int nEnd : nEnds) {
        CommandRecord command;
        command.m_kind = CMD_MOVE_DISABLE;
        command.ResetMove();
        // Speed 40 must survive both ends, which shows an existing block is not reset.
        command.GetMove()->m_speed = 40;
        command.m_time = 25;
        command.m_parallel = 1;
        bool bChooserShown = true;
        const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
            script.Then("移動の無効化", [&](HWND hDlg) {
                // The chooser window exists, found by caption, but lacks WS_VISIBLE.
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
        // OK stores the typed 30; Cancel keeps the stored 25.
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
    // A default-constructed command has no move block, as a damaged file may leave it.
    ASSERT_EQ(command.GetMove(), nullptr);
    const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("移動の無効化", [&](HWND hDlg) { Click(hDlg, IDC_COMMAND_OK); });
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_NE(command.GetMove(), nullptr);
    // After OK the block is a default cEdMove and the stored time 5 is kept.
    EXPECT_TRUE(*command.GetMove() == cEdMove());
    EXPECT_EQ(command.m_time, 5);
}

// The time edit holds 1..9999 whatever is typed or stored: a lone "-" ended with
// Return, a number past the range, a stored 0.
struct TimeCase {
    const char* szName;
    // m_time before the dialog opens.
    int16_t nStored;
    const char* szTyped;  // null: nothing typed
    bool bReturn;         // Return in the edit instead of a click on OK
    // m_time expected after the dialog ends.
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
            // Return is posted to the focused edit as a key press then release. 0xC0000000 sets
            // the previous-state and transition bits a WM_KEYUP carries. The dialog must end by
            // itself, and nResult 1 shows Return acts as OK.
            SetFocus(hEdit);
            PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0);
            PostMessageA(hEdit, WM_KEYUP, VK_RETURN, 0xC0000000);
        });
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_time, c.nExpected);
}

// A lone "-" becomes 1 and a typed 10000 becomes 9999. A stored 0 becomes 1 and a stored 12000
// becomes 9999, both with nothing typed. A 7 in range is kept through Return.
const TimeCase TIME_CASES[] = {
    {"MinusThenReturn", 40, "-", true, 1},
    {"PastTheRange", 40, "10000", false, 9999},
    {"StoredZero", 0, nullptr, false, 1},
    {"StoredPastTheRange", 12000, nullptr, false, 9999},
    {"ReturnKeepsAValueInRange", 7, nullptr, true, 7},
};
INSTANTIATE_TEST_SUITE_P(Cases, TimeEditTest, ::testing::ValuesIn(TIME_CASES),
                         [](const ::testing::TestParamInfo<TimeCase>& info) { return info.param.szName; });

// ---- the ratio of distance and speed ----

struct RatioCase {
    int16_t nDistance;
    int16_t nSpeed;
    // Distance unit: 1 is dots; any other value counts as half blocks.
    int32_t nUnit;
    double dRatio;
    // Whether the ratio passes the OK check.
    bool bValid;
    const char* szLabel;
};

// 1 half block over speed 200 is 0.08, so a half block counts 16 dots: 64 × 16 / 1 = 1024. 20 dots
// over 200 is 0.10, the smallest accepted size. 19 / 200 = 0.095 shows rounded as 0.10 yet is
// refused. Speed 0 gives 0.00 and is refused. Negative ratios pass only from -0.10 downward, so
// -0.03 fails.
const RatioCase RATIO_CASES[] = {
    {1, 200, 0, 0.08, false, "距離(dot)÷速度　＝　0.08 (※分身は無視)"},
    {20, 200, 1, 0.10, true, "距離(dot)÷速度　＝　0.10 (※分身は無視)"},
    {20, -200, 1, -0.10, true, "距離(dot)÷速度　＝　-0.10 (※分身は無視)"},
    {19, 200, 1, 0.095, false, "距離(dot)÷速度　＝　0.10 (※分身は無視)"},  // shown rounded, still refused
    {1, 0, 0, 0.0, false, "距離(dot)÷速度　＝　0.00 (※分身は無視)"},
    {64, 1, 0, 1024.0, true, "距離(dot)÷速度　＝　1024.00 (※分身は無視)"},
    {64, 1, 5, 1024.0, true, "距離(dot)÷速度　＝　1024.00 (※分身は無視)"},  // any unit but dots is half blocks
    {-3, 100, 1, -0.03, false, "距離(dot)÷速度　＝　-0.03 (※分身は無視)"},
};

TEST(DistanceSpeedRatio, TheDistanceInDotsOverTheSpeedAtLeastATenthAwayFromZero)
{
    // A parentless STATIC window serves as the label, so the label text can be checked without a
    // dialog. It is destroyed after the loop.
    HWND hLabel = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hLabel, nullptr);
    for (const RatioCase& c : RATIO_CASES) {
        const std::string strCase =
            std::to_string(c.nDistance) + " / " + std::to_string(c.nSpeed) + " unit " + std::to_string(c.nUnit);
        EXPECT_DOUBLE_EQ(DistanceSpeedRatio(c.nDistance, c.nSpeed, c.nUnit), c.dRatio) << strCase;
        EXPECT_EQ(IsDistanceSpeedRatioValid(c.nDistance, c.nSpeed, c.nUnit), c.bValid) << strCase;
        ShowDistanceSpeedRatio(hLabel, c.nDistance, c.nSpeed, c.nUnit);
        EXPECT_EQ(Text(hLabel), c.szLabel) << strCase;
    }
    DestroyWindow(hLabel);
}

// ---- the straight move ----

// The movements' dialogs as the Editor runs them: its data version set, so that a fresh
// move block is whole.
class MoveEditTest : public CommandEditTest {
protected:
    // The previous CurrentDataVersion is saved before DATA_VERSION is set, so TearDown can restore
    // it.
    void SetUp() override
    {
        CommandEditTest::SetUp();
        m_nOldVersion = CurrentDataVersion;
        SetDataVersion(DATA_VERSION, 0);
    }
    void TearDown() override
    {
        // The version is restored before the base TearDown, so later tests see the version they
        // started with.
        SetDataVersion(m_nOldVersion, 0);
        CommandEditTest::TearDown();
    }

private:
    int32_t m_nOldVersion = 0;
};

// Shown, whether or not the dialog is yet.
bool HasVisibleStyle(HWND hDlg, int nId)
{
    return (GetWindowLongA(GetDlgItem(hDlg, nId), GWL_STYLE) & WS_VISIBLE) != 0;
}

const char* const STRAIGHT_CAPTION = "直線移動";

// An existing straight move with time 30, distance 4 and maximum speed 150. Its other block fields
// keep the values ResetMove leaves.
CommandRecord StraightMove()
{
    CommandRecord command;
    command.m_kind = CMD_MOVE_STRAIGHT;
    command.ResetMove();
    command.m_time = 30;
    command.GetMove()->m_distance = 4;
    command.GetMove()->m_maxSpeed = 150;
    return command;
}

// A new straight move moves forward by time and speed, its target boxes set but off.
TEST_F(MoveEditTest, ANewStraightMoveOpensOnTimeAndSpeedForward)
{
    CommandRecord command;
    const INT_PTR nResult = Edit(command, 1, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, CommandChooserButtonId(CMD_MOVE_STRAIGHT)); })
            .Then(STRAIGHT_CAPTION, [&](HWND hDlg) {
                // Setting type 0 is time and speed. Distance, its unit, maximum speed and turn
                // speed are therefore off, and the ratio label and its note are hidden.
                EXPECT_EQ(Selection(hDlg, IDC_MOVE_SETTING_TYPE), 0);
                EXPECT_EQ(ItemText(hDlg, IDC_MOVE_SETTING_TYPE), "時間と速度を指定");
                EXPECT_EQ(ItemText(hDlg, IDC_COMMAND_TIME), "1");
                EXPECT_EQ(ItemText(hDlg, IDC_MOVE_SPEED), "10");
                EXPECT_EQ(ItemText(hDlg, IDC_MOVE_MAX_SPEED), "200");
                EXPECT_EQ(ItemText(hDlg, IDC_MOVE_SPEC_TYPE), "方向で指定");
                EXPECT_EQ(ItemText(hDlg, IDC_MOVE_DIRECTION), "前");
                EXPECT_EQ(ItemText(hDlg, IDC_MOVE_TURN_SPEED), "1.0");
                for (int nId : {IDC_MOVE_REVERSE_ON_TURN, IDC_MOVE_MIRROR_TURN}) {
                    EXPECT_TRUE(Checked(hDlg, nId)) << nId;
                    EXPECT_TRUE(Enabled(hDlg, nId)) << nId;
                }
                // The target boxes are checked but disabled while the move goes by direction.
                for (int nId : {IDC_MOVE_USE_TARGET_X, IDC_MOVE_USE_TARGET_Y, IDC_MOVE_STOP_AT_TARGET, IDC_MOVE_FLIP_X}) {
                    EXPECT_TRUE(Checked(hDlg, nId)) << nId;
                    EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
                }
                // Time and speed on, distance off, no ratio; no inertia, no animation.
                for (int nId : {IDC_COMMAND_TIME, IDC_COMMAND_CLONE_TIME, IDC_MOVE_SPEED, IDC_MOVE_SPEED_CLONE,
                                IDC_MOVE_ANGLE, IDC_MOVE_ANGLE_CLONE}) {
                    EXPECT_TRUE(Enabled(hDlg, nId)) << nId;
                }
                for (int nId : {IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_CLONE, IDC_MOVE_DISTANCE_UNIT, IDC_MOVE_MAX_SPEED,
                                IDC_MOVE_TURN_SPEED, IDC_COMMAND_ANIME, IDC_MOVE_TARGET_TYPE, IDC_MOVE_TARGET_X}) {
                    EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
                }
                EXPECT_FALSE(HasVisibleStyle(hDlg, IDC_MOVE_RATIO));
                EXPECT_FALSE(HasVisibleStyle(hDlg, IDC_MOVE_RATIO_NOTE));
                Shot(hDlg, "straight_move_command.png");
                Click(hDlg, IDC_COMMAND_OK);
            });
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_NE(command.GetMove(), nullptr);
    // The preset maximum speed 200 is stored on an untouched OK.
    EXPECT_EQ(command.GetMove()->m_maxSpeed, 200);
    EXPECT_EQ(command.GetMove()->m_distance, 1);  // the fresh block's 0 held to the range
}

// With speed and distance given, the label follows the edits and OK refuses a ratio
// nearer 0 than a tenth, keeping the dialog and storing nothing; the other setting
// types take any.
struct RatioOkCase {
    const char* szName;
    // Setting type index: 0 is time and speed, 1 time and distance, 2 speed and distance, as the
    // enabling checks below show.
    int nSetting;
    int nUnit;
    const char* szDistance;
    const char* szSpeed;
    // Expected ratio label; null when it is hidden.
    const char* szLabel;  // null: hidden
    // Whether OK ends the dialog and stores the command.
    bool bAccepted;
};

class StraightRatioTest : public MoveEditTest, public ::testing::WithParamInterface<RatioOkCase> {};

TEST_P(StraightRatioTest, OkChecksTheRatioOnlyWhenSpeedAndDistanceAreGiven)
{
    const RatioOkCase& c = GetParam();
    CommandRecord command = StraightMove();
    const CommandRecord before = command;
    std::string strLabel;
    bool bLabelShown = false, bStayed = false;
    const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then(STRAIGHT_CAPTION, [&](HWND hDlg) {
            // The setting type and unit are picked before the numbers are typed, so the label
            // reflects the typed distance and speed.
            PickItem(hDlg, IDC_MOVE_SETTING_TYPE, c.nSetting);
            PickItem(hDlg, IDC_MOVE_DISTANCE_UNIT, c.nUnit);
            TypeText(hDlg, IDC_MOVE_DISTANCE, c.szDistance);
            TypeText(hDlg, IDC_MOVE_SPEED, c.szSpeed);
            // Two of time, speed and distance are given, the third is off.
            EXPECT_EQ(Enabled(hDlg, IDC_COMMAND_TIME), c.nSetting != 2);
            EXPECT_EQ(Enabled(hDlg, IDC_COMMAND_CLONE_TIME), c.nSetting != 2);
            EXPECT_EQ(Enabled(hDlg, IDC_MOVE_SPEED), c.nSetting != 1);
            EXPECT_EQ(Enabled(hDlg, IDC_MOVE_SPEED_CLONE), c.nSetting != 1);
            EXPECT_EQ(Enabled(hDlg, IDC_MOVE_DISTANCE), c.nSetting != 0);
            EXPECT_EQ(Enabled(hDlg, IDC_MOVE_DISTANCE_CLONE), c.nSetting != 0);
            EXPECT_EQ(Enabled(hDlg, IDC_MOVE_DISTANCE_UNIT), c.nSetting != 0);
            // Inertia is toggled in every case, so the enabling of maximum speed and turn
            // correction is checked whatever the setting type.
            ToggleCheck(hDlg, IDC_MOVE_INERTIA);  // inertia on: its maximum speed and turn correction too
            EXPECT_TRUE(Enabled(hDlg, IDC_MOVE_MAX_SPEED));
            EXPECT_TRUE(Enabled(hDlg, IDC_MOVE_TURN_SPEED));
            strLabel = ItemText(hDlg, IDC_MOVE_RATIO);
            bLabelShown = HasVisibleStyle(hDlg, IDC_MOVE_RATIO) && HasVisibleStyle(hDlg, IDC_MOVE_RATIO_NOTE);
            if (c.szLabel) Shot(hDlg, "straight_move_ratio.png");
            Click(hDlg, IDC_COMMAND_OK);
            // After OK, a dialog still live with an end result other than IDOK means OK was
            // refused. The test then cancels so that Edit returns.
            bStayed = CommandDialog::Live() && CommandDialog::Live()->m_nEndResult != IDOK;
            if (bStayed) Click(hDlg, IDC_COMMAND_CANCEL);
        });
    });
    EXPECT_EQ(bLabelShown, c.szLabel != nullptr);
    if (c.szLabel) {
        EXPECT_EQ(strLabel, c.szLabel);
    }
    // An accepted case must show no message box. A refused one must show exactly one, with the
    // ratio message and caption "エラー", and leave the command equal to its copy from before.
    const auto& boxes = kstest::MessageBoxLog::Get().Boxes();
    if (c.bAccepted) {
        EXPECT_EQ(nResult, 1);
        EXPECT_FALSE(bStayed);
        EXPECT_TRUE(boxes.empty());
        ASSERT_NE(command.GetMove(), nullptr);
        EXPECT_EQ(command.GetMove()->m_settingType, c.nSetting);
        EXPECT_EQ(command.GetMove()->m_speed, atoi(c.szSpeed));
    } else {
        EXPECT_EQ(nResult, 0);
        EXPECT_TRUE(bStayed);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "「距離÷速度」を0.10以上、または-0.10以下にして下さい！");
        EXPECT_EQ(boxes[0].caption, "エラー");
        EXPECT_TRUE(command == before);
    }
}

// Setting type 2 runs the ratio check: 1 half block at 200 and speed 0 are refused, while 20 dots
// at ±200 pass. Setting types 0 and 1 accept speed 0 or a short distance with the label hidden.
const RatioOkCase RATIO_OK_CASES[] = {
    {"OneHalfBlockAtTwoHundredIsRefused", 2, 0, "1", "200", "距離(dot)÷速度　＝　0.08 (※分身は無視)", false},
    {"TwentyDotsAtTwoHundredIsAccepted", 2, 1, "20", "200", "距離(dot)÷速度　＝　0.10 (※分身は無視)", true},
    {"NegativeSpeedIsAccepted", 2, 1, "20", "-200", "距離(dot)÷速度　＝　-0.10 (※分身は無視)", true},
    {"SpeedZeroIsRefused", 2, 0, "10", "0", "距離(dot)÷速度　＝　0.00 (※分身は無視)", false},
    {"SpeedZeroWithTimeAndSpeed", 0, 0, "1", "0", nullptr, true},
    {"SpeedZeroWithTimeAndDistance", 1, 0, "1", "0", nullptr, true},
    {"ShortDistanceWithTimeAndSpeed", 0, 0, "1", "200", nullptr, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, StraightRatioTest, ::testing::ValuesIn(RATIO_OK_CASES),
                         [](const ::testing::TestParamInfo<RatioOkCase>& info) { return info.param.szName; });

// An absolute or screen target has nothing to mirror: both mirror boxes are cleared
// and off, and stay cleared when a relative target turns them on again. The input
// direction has no mirrored turn.
TEST_F(MoveEditTest, TheStraightMovesTargetTypeAndDirectionSetItsMirrors)
{
    CommandRecord command = StraightMove();
    // A stored vertical mirror shows that an absolute target clears the stored flag, not only the
    // box.
    command.GetMove()->m_mirrorY = 1;
    bool bFlipsOffAbsolute[2] = {true, true}, bFlipsCheckedAbsolute[2] = {true, true};
    bool bFlipsOnRelative[2] = {}, bFlipsCheckedRelative[2] = {true, true};
    bool bMirrorTurnOnInput = true, bMirrorTurnOnTarget = false;
    const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then(STRAIGHT_CAPTION, [&](HWND hDlg) {
            // Item 12 of the direction list is chosen before the specification type, so the mirror
            // turn's state is read under that direction. Specification type 1 then moves to a
            // target, enabling the target edits and disabling the direction.
            PickItem(hDlg, IDC_MOVE_DIRECTION, 12);
            bMirrorTurnOnInput = Enabled(hDlg, IDC_MOVE_MIRROR_TURN);
            PickItem(hDlg, IDC_MOVE_SPEC_TYPE, 1);
            bMirrorTurnOnTarget = Enabled(hDlg, IDC_MOVE_MIRROR_TURN);
            EXPECT_TRUE(Enabled(hDlg, IDC_MOVE_TARGET_X));
            EXPECT_FALSE(Enabled(hDlg, IDC_MOVE_DIRECTION));
            // Target type 2 disables and clears both flips. Target type 1 enables them again but
            // leaves them unchecked.
            PickItem(hDlg, IDC_MOVE_TARGET_TYPE, 2);
            const int nFlips[2] = {IDC_MOVE_FLIP_X, IDC_MOVE_FLIP_Y};
            for (int i = 0; i < 2; ++i) {
                bFlipsOffAbsolute[i] = !Enabled(hDlg, nFlips[i]);
                bFlipsCheckedAbsolute[i] = Checked(hDlg, nFlips[i]);
            }
            PickItem(hDlg, IDC_MOVE_TARGET_TYPE, 1);
            for (int i = 0; i < 2; ++i) {
                bFlipsOnRelative[i] = Enabled(hDlg, nFlips[i]);
                bFlipsCheckedRelative[i] = Checked(hDlg, nFlips[i]);
            }
            // Unticking the X target disables its two edits and its flip. The Y flip stays
            // enabled.
            ToggleCheck(hDlg, IDC_MOVE_USE_TARGET_X);  // off: its edits and its mirror too
            EXPECT_FALSE(Enabled(hDlg, IDC_MOVE_TARGET_X));
            EXPECT_FALSE(Enabled(hDlg, IDC_MOVE_TARGET_X_DOT));
            EXPECT_FALSE(Enabled(hDlg, IDC_MOVE_FLIP_X));
            EXPECT_TRUE(Enabled(hDlg, IDC_MOVE_FLIP_Y));
            Shot(hDlg, "straight_move_target.png");
            Click(hDlg, IDC_COMMAND_OK);
        });
    });
    EXPECT_FALSE(bMirrorTurnOnInput);
    EXPECT_TRUE(bMirrorTurnOnTarget);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(bFlipsOffAbsolute[i]) << i;
        EXPECT_FALSE(bFlipsCheckedAbsolute[i]) << i;
        EXPECT_TRUE(bFlipsOnRelative[i]) << i;
        EXPECT_FALSE(bFlipsCheckedRelative[i]) << i;
    }
    EXPECT_EQ(nResult, 1);
    ASSERT_NE(command.GetMove(), nullptr);
    // OK stores specification type 1, target type 1, both mirrors cleared, and the X target off
    // from the toggle.
    EXPECT_EQ(command.GetMove()->m_specType, 1);
    EXPECT_EQ(command.GetMove()->m_targetType, 1);
    EXPECT_EQ(command.GetMove()->m_mirrorX, 0);
    EXPECT_EQ(command.GetMove()->m_mirrorY, 0);
    EXPECT_EQ(command.GetMove()->m_useTargetX, 0);
}

// ---- every kind, new and existing ----

// A command of the kind as its preset makes it, each fresh 0 held to its range.
CommandRecord NewCommand(int32_t nKind)
{
    // The command every kind's untouched OK must store: time 1, and parameter 5 for the direction
    // change. A jump is parallel with parameters {0, 100, 7, 0, 4}.
    CommandRecord command;
    command.m_kind = static_cast<int8_t>(nKind);
    command.m_time = 1;
    if (nKind == CMD_TURN) command.m_params.assign({5});
    if (nKind == CMD_JUMP) {
        command.m_parallel = 1;
        command.m_params.assign({0, 100, 7, 0, 4});
    }
    // Only kinds from CMD_MOVE_STRAIGHT to CMD_MOVE_AVOID_OFFSCREEN get a move block, so this
    // relies on those constants lying in one unbroken range.
    if (nKind < CMD_MOVE_STRAIGHT || nKind > CMD_MOVE_AVOID_OFFSCREEN) return command;
    command.ResetMove();
    cEdMove& move = *command.GetMove();
    // The circle presets setting type 1 (speed), speed 20, distance 360 and m_extra 6. The dialog
    // shows these as speed "20", end "360" and radius "6". The other movements preset maximum
    // speed 200 and distance 1.
    if (nKind == CMD_MOVE_CIRCLE) {
        move.m_settingType = 1;
        move.m_speed = 20;
        move.m_distance = 360;
        move.m_extra = 6;
    } else {
        move.m_maxSpeed = 200;
        move.m_distance = 1;
    }
    return command;
}

// An existing command of the kind with values all over its block and parameters.
CommandRecord ExistingCommand(int32_t nKind)
{
    // Time, clone time, animation, sound, every parameter and many block fields are moved off
    // their presets. A Cancel that wrote back any control would then change the record.
    CommandRecord command = NewCommand(nKind);
    command.m_time = 77;
    command.m_cloneTime = -3;
    command.m_anime = 2;
    command.m_sound = 1;
    for (int32_t& nParam : command.m_params) nParam += 1;
    if (cEdMove* lpMove = command.GetMove()) {
        lpMove->m_settingType = 2;
        lpMove->m_speed = 33;
        lpMove->m_distance = 9;
        lpMove->m_distanceUnit = 1;
        lpMove->m_inertia = 1;
        lpMove->m_turnSpeedFactor = 2.3;
        lpMove->m_noMoveAnime = 1;
        lpMove->m_extra = 3;
        lpMove->m_targetX = -12;
        lpMove->m_keepFacing = 1;
    }
    return command;
}

struct KindCase {
    const char* szName;
    int32_t nKind;
    const char* szCaption;
    // Screenshot file name; null takes none.
    const char* szShot;
};

const KindCase KIND_CASES[] = {
    {"Straight", CMD_MOVE_STRAIGHT, "直線移動", nullptr},
    {"GroundTurn", CMD_MOVE_GROUND_TURN, "地上折り返し移動", "ground_turn_move_command.png"},
    {"Circle", CMD_MOVE_CIRCLE, "円移動", "circle_move_command.png"},
    {"Charge", CMD_MOVE_CHARGE, "突撃移動", "charge_move_command.png"},
    {"Homing", CMD_MOVE_HOMING, "誘導移動", "homing_move_command.png"},
    {"AvoidOffscreen", CMD_MOVE_AVOID_OFFSCREEN, "画面外回避移動", "avoid_offscreen_move_command.png"},
    {"DirectionChange", CMD_TURN, "向き変更", "direction_change_command.png"},
    {"Jump", CMD_JUMP, "ジャンプ", "jump_command.png"},
};

class KindTest : public MoveEditTest, public ::testing::WithParamInterface<KindCase> {};

// New, an untouched OK stores the kind's preset.
TEST_P(KindTest, ANewCommandStoresItsPresetOnAnUntouchedOk)
{
    const KindCase& c = GetParam();
    CommandRecord command;
    const INT_PTR nResult = Edit(command, 1, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        // The chooser button for the kind comes from CommandChooserButtonId, so the cases do not
        // depend on button order.
        script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, CommandChooserButtonId(c.nKind)); })
            .Then(c.szCaption, [&](HWND hDlg) {
                if (c.szShot) Shot(hDlg, c.szShot);
                Click(hDlg, IDC_COMMAND_OK);
            });
    });
    EXPECT_EQ(nResult, 1);
    // The whole record is compared, block included, with what NewCommand builds.
    EXPECT_TRUE(command == NewCommand(c.nKind));
}

// Existing, Cancel leaves every field as it was, whatever was changed in the dialog.
TEST_P(KindTest, CancelLeavesTheCommandAsItWas)
{
    const KindCase& c = GetParam();
    CommandRecord command = ExistingCommand(c.nKind);
    const CommandRecord before = command;
    const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then(c.szCaption, [&](HWND hDlg) {
            // Edits are typed only where the kind's dialog has the control; GetDlgItem returns
            // null otherwise.
            if (GetDlgItem(hDlg, IDC_COMMAND_TIME)) TypeText(hDlg, IDC_COMMAND_TIME, "5");
            if (GetDlgItem(hDlg, IDC_MOVE_DISTANCE)) TypeText(hDlg, IDC_MOVE_DISTANCE, "50");
            Click(hDlg, IDC_COMMAND_CANCEL);
        });
    });
    EXPECT_EQ(nResult, 0);
    // Every field must be unchanged after Cancel, though edits were typed.
    EXPECT_TRUE(command == before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTest, ::testing::ValuesIn(KIND_CASES),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.szName; });

// ---- the circle move and the jump ----

TEST_F(MoveEditTest, ANewCircleMoveGoesBySpeedOnceRound)
{
    CommandRecord command;
    const INT_PTR nResult = Edit(command, 1, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, CommandChooserButtonId(CMD_MOVE_CIRCLE)); })
            .Then("円移動", [&](HWND hDlg) {
                EXPECT_EQ(ItemText(hDlg, IDC_MOVE_SETTING_TYPE), "速度を指定");
                EXPECT_EQ(ItemText(hDlg, IDC_MOVE_SPEED), "20");
                EXPECT_EQ(ItemText(hDlg, IDC_CIRCLE_START), "0");
                EXPECT_EQ(ItemText(hDlg, IDC_CIRCLE_END), "360");
                EXPECT_EQ(ItemText(hDlg, IDC_CIRCLE_RADIUS), "6");
                // Speed-only opens with time, clone time and animation off.
                EXPECT_FALSE(Enabled(hDlg, IDC_COMMAND_TIME));
                EXPECT_FALSE(Enabled(hDlg, IDC_COMMAND_CLONE_TIME));
                EXPECT_TRUE(Enabled(hDlg, IDC_MOVE_SPEED));
                EXPECT_FALSE(Enabled(hDlg, IDC_COMMAND_ANIME));
                // Switching to time and speed swaps which edits are on. Ticking the
                // no-move-animation box enables the animation combo.
                PickItem(hDlg, IDC_MOVE_SETTING_TYPE, 0);
                EXPECT_TRUE(Enabled(hDlg, IDC_COMMAND_TIME));
                EXPECT_FALSE(Enabled(hDlg, IDC_MOVE_SPEED));
                EXPECT_FALSE(Enabled(hDlg, IDC_MOVE_SPEED_CLONE));
                ToggleCheck(hDlg, IDC_MOVE_NO_MOVE_ANIME);
                EXPECT_TRUE(Enabled(hDlg, IDC_COMMAND_ANIME));
                Click(hDlg, IDC_COMMAND_OK);
            });
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_NE(command.GetMove(), nullptr);
    // Both changes are stored: setting type 0 and m_noMoveAnime 1.
    EXPECT_EQ(command.GetMove()->m_settingType, 0);
    EXPECT_EQ(command.GetMove()->m_noMoveAnime, 1);
}

TEST_F(MoveEditTest, ANewJumpIsParallelAndItsSpeedThresholdsFollowTheType)
{
    CommandRecord command;
    // The two speed thresholds and the low height, which are on only for jump type 2.
    const int nBySpeed[] = {IDC_JUMP_HIGH_SPEED, IDC_JUMP_LOW_SPEED, IDC_JUMP_LOW};
    const INT_PTR nResult = Edit(command, 1, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, CommandChooserButtonId(CMD_JUMP)); })
            .Then("ジャンプ", [&](HWND hDlg) {
                // The jump dialog has no parallel box, so m_parallel keeps the preset's 1.
                EXPECT_EQ(GetDlgItem(hDlg, IDC_COMMAND_PARALLEL), nullptr);
                EXPECT_EQ(ItemText(hDlg, IDC_JUMP_HIGH_SPEED), "100");
                EXPECT_EQ(ItemText(hDlg, IDC_JUMP_HIGH), "7");
                EXPECT_EQ(ItemText(hDlg, IDC_JUMP_LOW_SPEED), "0");
                EXPECT_EQ(ItemText(hDlg, IDC_JUMP_LOW), "4");
                for (int nId : nBySpeed) EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
                EXPECT_TRUE(Enabled(hDlg, IDC_JUMP_HIGH));
                PickItem(hDlg, IDC_JUMP_TYPE, 2);
                for (int nId : nBySpeed) EXPECT_TRUE(Enabled(hDlg, nId)) << nId;
                EXPECT_TRUE(Enabled(hDlg, IDC_JUMP_HIGH));
                PickItem(hDlg, IDC_JUMP_TYPE, 1);
                for (int nId : nBySpeed) EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
                Click(hDlg, IDC_COMMAND_OK);
            });
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_parallel, 1);
    ASSERT_EQ(command.m_params.Count(), 5);
    // Picking jump type 1 last stores 1 in the first parameter.
    EXPECT_EQ(command.m_params[0], 1);
}

// ---- the sound chosen is heard ----

TEST_F(MoveEditTest, ASoundChosenInTheDirectionChangeOrTheJumpPlaysOnce)
{
    MciPlays mci;
    const char* szNames[2] = {"wave\\free.wav", nullptr};
    // The preview player is opened on a wave file before any dialog, so that choosing a sound has
    // a device to play through.
    MciPlayer::Init(&SoundPreview);
    ASSERT_TRUE(MciPlayer::Open(&SoundPreview, "waveaudio", szNames));
    // The Sound table is saved and restored at the end, because the test gives entry 2 a file
    // path.
    const CheckedVector<SoundRecord> savedSounds = ProjectDatabases.m_cgSound;
    ProjectDatabases.m_cgSound.Resize(3);
    ProjectDatabases.m_cgSound[2].m_strPath = "wave\\coin.wav";
    const std::pair<int32_t, const char*> kinds[] = {{CMD_TURN, "向き変更"}, {CMD_JUMP, "ジャンプ"}};
    for (const auto& kind : kinds) {
        CommandRecord command = NewCommand(kind.first);
        // The play count is reset for each kind, so each dialog is counted on its own.
        MciPlays::s_nPlays = 0;
        int nPlaysAfterUnit = -1;
        Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
            script.Then(kind.second, [&](HWND hDlg) {
                PickItem(hDlg, IDC_COMMAND_ANIME, 0);  // another combo plays nothing
                nPlaysAfterUnit = MciPlays::s_nPlays;
                PickItem(hDlg, IDC_COMMAND_SOUND, 2);
                Click(hDlg, IDC_COMMAND_OK);
            });
        });
        // Picking in the animation combo plays nothing. Picking sound 2 plays exactly once and is
        // stored in m_sound.
        EXPECT_EQ(nPlaysAfterUnit, 0) << kind.second;
        EXPECT_EQ(MciPlays::s_nPlays, 1) << kind.second;
        EXPECT_EQ(command.m_sound, 2) << kind.second;
    }
    MciPlayer::Destroy(&SoundPreview);
    ProjectDatabases.m_cgSound = savedSounds;
}

// A Sound entry without a file is a sound that cannot be played: choosing it says
// "読み込み失敗！" (once, caption "エラー") and plays nothing; the choice is kept.
TEST_F(MoveEditTest, ASoundWithoutAFileChosenInTheDirectionChangeOrTheJumpSaysItCannotBePlayed)
{
    MciPlays mci;
    const char* szNames[2] = {"wave\\free.wav", nullptr};
    MciPlayer::Init(&SoundPreview);
    ASSERT_TRUE(MciPlayer::Open(&SoundPreview, "waveaudio", szNames));
    const CheckedVector<SoundRecord> savedSounds = ProjectDatabases.m_cgSound;
    ProjectDatabases.m_cgSound.Resize(3);
    // Entry 1 has a name but an empty path, while entry 2 has a file.
    ProjectDatabases.m_cgSound[1].m_strName = "空き";
    ProjectDatabases.m_cgSound[1].m_strPath = "";
    ProjectDatabases.m_cgSound[2].m_strPath = "wave\\coin.wav";
    const std::pair<int32_t, const char*> kinds[] = {{CMD_TURN, "向き変更"}, {CMD_JUMP, "ジャンプ"}};
    for (const auto& kind : kinds) {
        // The message-box log is cleared for each kind, so the one-box check counts that dialog
        // alone.
        kstest::MessageBoxLog::Get().Clear();
        CommandRecord command = NewCommand(kind.first);
        MciPlays::s_nPlays = 0;
        Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
            script.Then(kind.second, [&](HWND hDlg) {
                PickItem(hDlg, IDC_COMMAND_SOUND, 1);
                Click(hDlg, IDC_COMMAND_OK);
            });
        });
        // The empty-path entry plays nothing. It shows exactly one box, and m_sound still stores
        // 1.
        EXPECT_EQ(MciPlays::s_nPlays, 0) << kind.second;
        const auto& boxes = kstest::MessageBoxLog::Get().Boxes();
        ASSERT_EQ(boxes.size(), 1u) << kind.second;
        EXPECT_EQ(boxes[0].text, "読み込み失敗！") << kind.second;
        EXPECT_EQ(boxes[0].caption, "エラー") << kind.second;
        EXPECT_EQ(command.m_sound, 1) << kind.second;
    }
    MciPlayer::Destroy(&SoundPreview);
    ProjectDatabases.m_cgSound = savedSounds;
}

// The distance unit of a movement plays nothing.
TEST_F(MoveEditTest, TheDistanceUnitOfAMovementPlaysNothing)
{
    MciPlays mci;
    // An existing straight move, whose distance unit combo is on the dialog.
    CommandRecord command = StraightMove();
    Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then(STRAIGHT_CAPTION, [&](HWND hDlg) {
            PickItem(hDlg, IDC_MOVE_DISTANCE_UNIT, 1);
            Click(hDlg, IDC_COMMAND_OK);
        });
    });
    // No play is counted after picking a unit, and unit 1 is stored in the block.
    EXPECT_EQ(MciPlays::s_nPlays, 0);
    ASSERT_NE(command.GetMove(), nullptr);
    EXPECT_EQ(command.GetMove()->m_distanceUnit, 1);
}

}  // namespace
}  // namespace cmdtest
