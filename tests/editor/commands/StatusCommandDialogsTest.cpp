// The dialogs of character kinds 22 to 24 (item kinds 7 to 9) through the choosers on
// a page's command list: the status operation with its two sides, their lists, ranges
// and renames; the status operation 2 with the values of the chosen state; the item
// acquisition with its palettes and its note.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/CommandKinds.h"
#include "datamodel/FlowVocabulary.h"
#include "datamodel/GValInfo.h"
#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "datamodel/StageSettingsTables.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/StatusCommandDialogIds.h"
#include "editor/commands/StatusCommandDialogs.h"
#include "editor/controls/SmallDialogIds.h"
#include "tests/editor/commands/CommandTestSupport.h"
#include "tests/editor/commands/CommandWalk.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/support/EditorHostRecorder.h"

namespace cmdtest {
namespace {

using namespace dataeditortest;

// What the three dialogs leave of the command: everything but its parameters.
#define STATUS_NOT_EDITED                                                                                  \
    C::Member<&CommandRecord::m_text>(), C::Member<&CommandRecord::m_time>(),                               \
        C::Member<&CommandRecord::m_cloneTime>(), C::Member<&CommandRecord::m_parallel>(),                  \
        C::Member<&CommandRecord::m_sound>(), C::Member<&CommandRecord::m_soundOnScreenOnly>(),             \
        C::Member<&CommandRecord::m_anime>()

// The item combo lists the palette's items; the walk gives it some.
void PrepareItemNames(CommandRecord&, CommandLocals& locals)
{
    // The list is keyed by the address of this name-list instance, so the item combo of the walk
    // reads these rows; the text is "00" followed by i + 1, giving "001 品", "002 品" and "003 品".
    CheckedVector<StringEx>& names = locals.m_Lists[&CommandNameList<BuildAcquiredItemNames>];
    names.Resize(3);
    for (int32_t i = 0; i < 3; ++i) names[i].Set(("00" + std::to_string(i + 1) + " 品").c_str());
}

// Each walk runs during static initialisation and keeps only its bool result. STATUS_NOT_EDITED
// names the record members the walk is told the dialog leaves as they were.
const bool s_StatusWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_STATUS, {STATUS_NOT_EDITED});
const bool s_Status2Walk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_STATUS2, {STATUS_NOT_EDITED});
// Only the item acquisition walk gets PrepareItemNames, because only its dialog fills a combo from
// the acquired-item name list.
const bool s_ItemAcquisitionWalk =
    WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_GET_ITEM, {STATUS_NOT_EDITED}, PrepareItemNames);

// The captions are how the scripts find the dialog window that is open at each step.
const char* const STATUS_CAPTION = "ステータスの操作";
const char* const STATUS2_CAPTION = "ステータスの操作2";
const char* const ITEM_CAPTION = "アイテムの取得";
const char* const GVALINFO_FILE = "data\\GValInfo.dat";

// Any state other than BST_CHECKED counts as unchecked, including an indeterminate one.
bool Checked(HWND hDlg, int nId)
{
    return SendDlgItemMessageA(hDlg, nId, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// CB_GETCOUNT returns CB_ERR, which is -1, for a control that is not a combo or does not exist, so
// Items then returns an empty vector.
int Count(HWND hDlg, int nId)
{
    return static_cast<int>(SendDlgItemMessageA(hDlg, nId, CB_GETCOUNT, 0, 0));
}

// This reads the rows in order. Count is asked again on each pass, and each row must fit the
// 256-byte ANSI buffer.
std::vector<std::string> Items(HWND hDlg, int nId)
{
    std::vector<std::string> items;
    for (int i = 0; i < Count(hDlg, nId); ++i) {
        char szText[256] = {};
        SendDlgItemMessageA(hDlg, nId, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szText));
        items.push_back(szText);
    }
    return items;
}

// The range of a value edit of the dialog now open.
std::pair<int32_t, int32_t> RangeOf(WORD wId)
{
    // It looks the edit up among the fields of the live dialog. A missing control, or one that is
    // not an int32_t value edit, gives (0, 0), which a caller cannot tell apart from a real 0 to 0
    // range.
    auto* lpEdit = CommandDialog::Live()->Fields().FindAs<ValueEditCtrl<int32_t>>(wId);
    return lpEdit ? std::make_pair(lpEdit->m_Min, lpEdit->m_Max) : std::make_pair(0, 0);
}

// Entry 0 keeps its default name; entries 1 to nCount - 1 are named prefix plus index. So a list
// shown from entry 1 has nCount - 1 rows: 20 stage variables show 19, and 4 common items show 3.
template <class T>
CheckedVector<T> Named(const char* szPrefix, int32_t nCount)
{
    CheckedVector<T> records(static_cast<size_t>(nCount));
    for (int32_t i = 1; i < nCount; ++i) records[i].m_strName = szPrefix + std::to_string(i);
    return records;
}

// The record is taken by value, so saving never touches the caller's copy. Comparing the bytes
// checks every saved member at once, not only the parameters.
std::vector<uint8_t> BytesOf(CommandRecord command)
{
    std::vector<uint8_t> bytes;
    command.SaveToBuffer(bytes);
    return bytes;
}

// The variables, the item palettes and the system states as the Editor has them, and
// a host whose edit target a test sets.
class StatusEditTest : public CommandEditTest {
protected:
    // The base SetUp runs first. The Editor's own variables and palettes are swapped out into
    // members, then replaced by named test data that each test can count and read.
    void SetUp() override
    {
        CommandEditTest::SetUp();
        // If "data" already exists the call fails, which is harmless here.
        CreateDirectoryA("data", nullptr);
        m_SavedCommon.swap(GValInfo);
        m_SavedStage.swap(OpenStage.m_cgStageVar);
        m_SavedCommonItems.swap(ProjectCommonPalette.m_cgItem);
        m_SavedStageItems.swap(OpenStage.m_cgItemPalette);
        // GValInfo gets GVALINFO_COUNT entries, so the common-variable combo shows GVALINFO_COUNT
        // - 1 rows from "001 共通1".
        GValInfo = Named<GValInfoEntry>("共通", GVALINFO_COUNT);
        OpenStage.m_cgStageVar = Named<GValInfoEntry>("面", 20);
        ProjectCommonPalette.m_cgItem = Named<cEdItem>("共通品", 4);
        OpenStage.m_cgItemPalette = Named<cEdItem>("面品", 3);
        FillSystemStatus2Table(ScrollKindNames);
    }
    // The swaps of SetUp are undone before the base TearDown, so the Editor's own data comes back
    // whatever a test did to the test copies.
    void TearDown() override
    {
        GValInfo.swap(m_SavedCommon);
        OpenStage.m_cgStageVar.swap(m_SavedStage);
        ProjectCommonPalette.m_cgItem.swap(m_SavedCommonItems);
        OpenStage.m_cgItemPalette.swap(m_SavedStageItems);
        CommandEditTest::TearDown();
    }

    // A new command of the kind from its button in the chooser of the family.
    INT_PTR EditNew(CommandRecord& command, int8_t cFamily, int32_t nButton, const char* szCaption,
                    const DialogAction& fnAct)
    {
        // The character family opens IDD_COMMAND_SELECT. Every other family value opens the item
        // command chooser.
        return CommandEditTest::EditNew(command,
                                        cFamily == COMMAND_FAMILY_CHARA ? IDD_COMMAND_SELECT : IDD_ITEM_COMMAND_SELECT,
                                        nButton, szCaption, fnAct);
    }

    // Tests set m_State.m_nEditTarget on this host before opening a dialog, and read m_Calls
    // afterwards to see what was asked of it.
    kstest::EditorHostRecorder m_Host;

private:
    // These hold the Editor's own tables while a test runs; only TearDown swaps them back.
    CheckedVector<GValInfoEntry> m_SavedCommon;
    CheckedVector<GValInfoEntry> m_SavedStage;
    CheckedVector<cEdItem> m_SavedCommonItems;
    CheckedVector<cEdItem> m_SavedStageItems;
};

// Only the family, kind and parameters are set; every other member keeps its default. The kind is
// narrowed to int8_t.
CommandRecord Command(int32_t nKind, std::initializer_list<int32_t> params, int8_t cFamily = COMMAND_FAMILY_CHARA)
{
    CommandRecord command;
    command.m_family = cFamily;
    command.m_kind = static_cast<int8_t>(nKind);
    command.m_params.assign(params);
    return command;
}

// A status operation: left a status of the owner, "＝", right a constant.
CommandRecord StatusOperation(int32_t nOwner, int32_t nStatus, int32_t nConstant)
{
    // The tests read these positions: 0 left kind, 1 left scope, 2 left variable number, 3 owner,
    // 4 status, 6 right kind, 7 constant, 8 and 9 the random bounds, and 11 the right variable
    // number. Here the random bounds are -50 and 50.
    return Command(CMD_STATUS, {0, 0, 1, nOwner, nStatus, 0, 0, nConstant, -50, 50, 0, 1, 0, 0, 0, 0, 1, 0});
}

// ---- the status operation ----

TEST_F(StatusEditTest, ANewStatusOperationSetsTheFirstCharacterVariableWithTheBar)
{
    CommandRecord command;
    std::vector<bool> enabled;
    // The button id clicked in the chooser is the kind itself, CMD_STATUS.
    const INT_PTR nResult = EditNew(command, COMMAND_FAMILY_CHARA, CMD_STATUS, STATUS_CAPTION, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_STATUSOP_LEFT_KIND), "ステータス");
        EXPECT_EQ(ItemText(hDlg, IDC_STATUSOP_LEFT_OWNER), "自分");
        EXPECT_EQ(ItemText(hDlg, IDC_STATUSOP_LEFT_STATUS), "キャラ変数");
        // With owner 0 and status 0 the left side names a character variable; its combo holds 8 of
        // them, starting at "1 キャラ変数-1".
        EXPECT_EQ(ItemText(hDlg, IDC_STATUSOP_LEFT_VARIABLE), "1 キャラ変数-1");
        EXPECT_EQ(Count(hDlg, IDC_STATUSOP_LEFT_VARIABLE), 8);
        EXPECT_EQ(ItemText(hDlg, IDC_STATUSOP_OPERATOR), "＝");
        EXPECT_EQ(ItemText(hDlg, IDC_STATUSOP_RIGHT_KIND), "定数");
        EXPECT_EQ(ItemText(hDlg, IDC_STATUSOP_CONSTANT), "0");
        EXPECT_TRUE(Checked(hDlg, IDC_STATUSOP_SHOW_BAR));
        for (int nId : {IDC_STATUSOP_LEFT_VARIABLE, IDC_STATUSOP_LEFT_RENAME, IDC_STATUSOP_PERCENT,
                        IDC_STATUSOP_CALC_MODE, IDC_STATUSOP_SHOW_BAR, IDC_STATUSOP_INVINCIBLE_VOID,
                        IDC_STATUSOP_LEFT_SCOPE, IDC_STATUSOP_CONSTANT, IDC_STATUSOP_RANDOM_FROM,
                        IDC_STATUSOP_RIGHT_OWNER, IDC_STATUSOP_RIGHT_VARIABLE}) {
            enabled.push_back(Enabled(hDlg, nId));
        }
        // The dialog has no time or parallel controls, yet the saved command has time 0 and
        // parallel 1.
        EXPECT_EQ(GetDlgItem(hDlg, IDC_COMMAND_TIME), nullptr);
        EXPECT_EQ(GetDlgItem(hDlg, IDC_COMMAND_PARALLEL), nullptr);
        Shot(hDlg, "status_operation_command.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    // The variable combo on, no rename of a character variable; the percentage on,
    // the calculation and the bar only for HP and SP; the constant alone of the value.
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true, false, false, true, false, true, false, false, false}));
    EXPECT_EQ(command.m_family, COMMAND_FAMILY_CHARA);
    EXPECT_EQ(command.m_kind, CMD_STATUS);
    EXPECT_EQ(command.m_time, 0);
    EXPECT_EQ(command.m_parallel, 1);
    // The preset has left variable 1 at position 2, right variable 1 at position 11, and 1 at
    // position 16.
    const std::vector<int32_t> expected = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(std::vector<int32_t>(command.m_params.begin(), command.m_params.end()), expected);
}

// HP and SP of a character are calculated on their maximum or current value with the
// bar; other statuses offer the plain percentage where their row has it; the system's
// values have no bar and no invincibility.
struct LeftStatusCase {
    // szName becomes the test name. nOwner and nStatus are combo rows, and the flags are the
    // enabled states expected after picking them.
    const char* szName;
    int nOwner;
    int nStatus;
    bool bPercent, bCalc, bBar, bInvincible;
};

class LeftStatusTest : public StatusEditTest, public ::testing::WithParamInterface<LeftStatusCase> {};

TEST_P(LeftStatusTest, TheLeftStatusSetsThePercentageTheCalculationAndTheBar)
{
    const LeftStatusCase& c = GetParam();
    // Each case starts from owner 0 and status 0, a character variable, and then picks its own
    // owner and status.
    CommandRecord command = StatusOperation(0, 0, 0);
    bool bPercent = false, bCalc = false, bBar = false, bInvincible = false;
    EditExisting(command, STATUS_CAPTION, [&](HWND hDlg) {
        PickItem(hDlg, IDC_STATUSOP_LEFT_OWNER, c.nOwner);
        PickItem(hDlg, IDC_STATUSOP_LEFT_STATUS, c.nStatus);
        bPercent = Enabled(hDlg, IDC_STATUSOP_PERCENT);
        bCalc = Enabled(hDlg, IDC_STATUSOP_CALC_MODE);
        bBar = Enabled(hDlg, IDC_STATUSOP_SHOW_BAR);
        bInvincible = Enabled(hDlg, IDC_STATUSOP_INVINCIBLE_VOID);
        // No case picks a character's status 0, so the variable combo and its rename are off in
        // every case.
        EXPECT_FALSE(Enabled(hDlg, IDC_STATUSOP_LEFT_VARIABLE));
        EXPECT_FALSE(Enabled(hDlg, IDC_STATUSOP_LEFT_RENAME));
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(bPercent, c.bPercent);
    EXPECT_EQ(bCalc, c.bCalc);
    EXPECT_EQ(bBar, c.bBar);
    EXPECT_EQ(bInvincible, c.bInvincible);
    // The stored owner and status equal the picked combo rows: the row index is the parameter
    // value.
    EXPECT_EQ(command.m_params[3], c.nOwner);
    EXPECT_EQ(command.m_params[4], c.nStatus);
}

// Status 1 and 2 of a character, whether own or target, enable the calculation and the bar. Status
// 5 enables only invincibility, status 3 adds the percentage, and owner 2, the system, loses
// invincibility.
const LeftStatusCase LEFT_STATUS_CASES[] = {
    {"OwnHp", 0, 1, false, true, true, true},
    {"TargetSp", 1, 2, false, true, true, true},
    {"CharaId", 0, 5, false, false, false, true},
    {"MaxHp", 0, 3, true, false, false, true},
    {"SystemTime", 2, 0, true, false, false, false},
};
// The generated test names come from szName, so each must be unique and use only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LeftStatusTest, ::testing::ValuesIn(LEFT_STATUS_CASES),
                         [](const ::testing::TestParamInfo<LeftStatusCase>& info) { return info.param.szName; });

// The constant and the random bounds take the operand range of the left status and
// show their values again within it; a variable takes the whole range.
TEST_F(StatusEditTest, TheLeftStatusLimitsTheValuesAndShowsThemAgain)
{
    CommandRecord command = StatusOperation(0, 1, 100);
    std::pair<int32_t, int32_t> zRange, randomRange, systemRange, variableRange;
    std::string strZConstant, strZRandomFrom;
    EditExisting(command, STATUS_CAPTION, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_STATUSOP_CONSTANT), "100");
        // Status row 6 narrows the range to -8 to 8, so the 100 is shown again as 8.
        PickItem(hDlg, IDC_STATUSOP_LEFT_STATUS, 6);  // "Z座標"
        zRange = RangeOf(IDC_STATUSOP_CONSTANT);
        strZConstant = ItemText(hDlg, IDC_STATUSOP_CONSTANT);
        // Right kind 1 is the random pair. Its lower bound, stored as -50, is shown as -8, the
        // bottom of the same range.
        PickItem(hDlg, IDC_STATUSOP_RIGHT_KIND, 1);
        randomRange = RangeOf(IDC_STATUSOP_RANDOM_FROM);
        strZRandomFrom = ItemText(hDlg, IDC_STATUSOP_RANDOM_FROM);
        Shot(hDlg, "status_operation_z_random.png");
        // The system has five status rows, so row 6 cannot stay selected and the first row is
        // taken; its range is -999 to 999.
        PickItem(hDlg, IDC_STATUSOP_LEFT_OWNER, 2);  // past the system's rows: the first, "時間"
        systemRange = RangeOf(IDC_STATUSOP_RANDOM_TO);
        // Left kind 1, a variable, widens the range to -999999 to 999999.
        PickItem(hDlg, IDC_STATUSOP_LEFT_KIND, 1);
        variableRange = RangeOf(IDC_STATUSOP_CONSTANT);
        PickItem(hDlg, IDC_STATUSOP_LEFT_KIND, 0);
        PickItem(hDlg, IDC_STATUSOP_LEFT_OWNER, 0);
        PickItem(hDlg, IDC_STATUSOP_LEFT_STATUS, 6);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(zRange, std::make_pair(-8, 8));
    EXPECT_EQ(strZConstant, "8");
    EXPECT_EQ(randomRange, std::make_pair(-8, 8));
    EXPECT_EQ(strZRandomFrom, "-8");
    EXPECT_EQ(systemRange, std::make_pair(-999, 999));
    EXPECT_EQ(variableRange, std::make_pair(-999999, 999999));
    EXPECT_EQ(command.m_params[6], 1);
    EXPECT_EQ(command.m_params[7], 8);
    EXPECT_EQ(command.m_params[8], -8);
    EXPECT_EQ(command.m_params[9], 8);
}

TEST_F(StatusEditTest, ALeftVariableTakesTheScopeAndItsNames)
{
    // The record starts at character status 3; switching the left kind to a variable must turn the
    // status controls off.
    CommandRecord command = StatusOperation(0, 3, 0);
    std::vector<bool> enabled;
    std::string strCommon, strStage;
    const INT_PTR nResult = EditExisting(command, STATUS_CAPTION, [&](HWND hDlg) {
        PickItem(hDlg, IDC_STATUSOP_LEFT_KIND, 1);
        for (int nId : {IDC_STATUSOP_LEFT_OWNER, IDC_STATUSOP_LEFT_STATUS, IDC_STATUSOP_LEFT_SCOPE,
                        IDC_STATUSOP_LEFT_VARIABLE, IDC_STATUSOP_LEFT_RENAME, IDC_STATUSOP_CALC_MODE,
                        IDC_STATUSOP_SHOW_BAR, IDC_STATUSOP_INVINCIBLE_VOID}) {
            enabled.push_back(Enabled(hDlg, nId));
        }
        strCommon = ItemText(hDlg, IDC_STATUSOP_LEFT_VARIABLE);
        // The common scope lists every common variable after entry 0.
        EXPECT_EQ(Count(hDlg, IDC_STATUSOP_LEFT_VARIABLE), GVALINFO_COUNT - 1);
        // Scope 1 lists the 20 stage variables from entry 1, so it has 19 rows headed by "001 面1".
        PickItem(hDlg, IDC_STATUSOP_LEFT_SCOPE, 1);
        strStage = ItemText(hDlg, IDC_STATUSOP_LEFT_VARIABLE);
        EXPECT_EQ(Count(hDlg, IDC_STATUSOP_LEFT_VARIABLE), 19);
        PickItem(hDlg, IDC_STATUSOP_LEFT_VARIABLE, 6);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    // Owner and status go off; scope, variable and rename go on; calculation, bar and
    // invincibility go off.
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, true, true, false, false, false}));
    EXPECT_EQ(strCommon, "001 共通1");
    EXPECT_EQ(strStage, "001 面1");
    EXPECT_EQ(command.m_params[0], 1);
    EXPECT_EQ(command.m_params[1], 1);
    EXPECT_EQ(command.m_params[2], 7);
}

TEST_F(StatusEditTest, TheSystemOwnerListsItsFiveValues)
{
    // A character owner offers 15 statuses; the system owner replaces them with its own five.
    CommandRecord command = StatusOperation(0, 0, 0);
    std::vector<std::string> statuses;
    bool bInvincible = true, bVariable = true;
    EditExisting(command, STATUS_CAPTION, [&](HWND hDlg) {
        EXPECT_EQ(Count(hDlg, IDC_STATUSOP_LEFT_STATUS), 15);
        PickItem(hDlg, IDC_STATUSOP_LEFT_OWNER, 2);
        statuses = Items(hDlg, IDC_STATUSOP_LEFT_STATUS);
        bInvincible = Enabled(hDlg, IDC_STATUSOP_INVINCIBLE_VOID);
        bVariable = Enabled(hDlg, IDC_STATUSOP_LEFT_VARIABLE);
        PickItem(hDlg, IDC_STATUSOP_LEFT_STATUS, 3);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(statuses, (std::vector<std::string>{"時間", "横スクロール速度", "縦スクロール速度", "スコア", "残り人数"}));
    EXPECT_FALSE(bInvincible);
    EXPECT_FALSE(bVariable);
    EXPECT_EQ(command.m_params[3], 2);
    EXPECT_EQ(command.m_params[4], 3);
}

// The right kind enables its own controls alone; a character's status 0 names one of
// its variables, which has no rename.
TEST_F(StatusEditTest, TheRightKindEnablesItsOwnControls)
{
    const int nRightIds[] = {IDC_STATUSOP_CONSTANT,     IDC_STATUSOP_RANDOM_FROM,  IDC_STATUSOP_RANDOM_TO,
                             IDC_STATUSOP_RIGHT_OWNER,  IDC_STATUSOP_RIGHT_STATUS, IDC_STATUSOP_RIGHT_SCOPE,
                             IDC_STATUSOP_RIGHT_VARIABLE, IDC_STATUSOP_RIGHT_RENAME};
    // Each slot holds the readings for one right kind, indexed by the kind number.
    std::vector<std::vector<bool>> enabled(4);
    std::string strCharaVariable, strCommonVariable;
    CommandRecord command = StatusOperation(0, 1, 0);
    EditExisting(command, STATUS_CAPTION, [&](HWND hDlg) {
        // Going from kind 3 down to 0 means each reading follows a switch away from a different
        // kind, so controls left on by the previous kind would show up.
        for (int nKind = 3; nKind >= 0; --nKind) {
            PickItem(hDlg, IDC_STATUSOP_RIGHT_KIND, nKind);
            for (int nId : nRightIds) enabled[static_cast<size_t>(nKind)].push_back(Enabled(hDlg, nId));
            // Kind 3 is a common variable: scope, variable and rename are on. Kind 2 is a
            // character status, whose status 0 shows the first character variable.
            if (nKind == 3) strCommonVariable = ItemText(hDlg, IDC_STATUSOP_RIGHT_VARIABLE);
            if (nKind == 2) strCharaVariable = ItemText(hDlg, IDC_STATUSOP_RIGHT_VARIABLE);
        }
        // The loop ends on kind 0, so kind 1 is picked explicitly to check that the last pick is
        // what gets stored.
        PickItem(hDlg, IDC_STATUSOP_RIGHT_KIND, 1);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(enabled[0], (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(enabled[1], (std::vector<bool>{false, true, true, false, false, false, false, false}));
    EXPECT_EQ(enabled[2], (std::vector<bool>{false, false, false, true, true, false, true, false}));
    EXPECT_EQ(enabled[3], (std::vector<bool>{false, false, false, false, false, true, true, true}));
    EXPECT_EQ(strCommonVariable, "001 共通1");
    EXPECT_EQ(strCharaVariable, "1 キャラ変数-1");
    EXPECT_EQ(command.m_params[6], 1);
}

// A side that is not a variable renames nothing; a common variable is renamed on both
// sides that list it and goes to its file only at shut-down.
TEST_F(StatusEditTest, RenamingAVariableChangesTheNamesButWritesNothingYet)
{
    // A captureless lambda is needed to convert to a BeepHandler, so the counter is reached
    // through a static pointer. The old handler is restored after the edit.
    int nBeeps = 0;
    static int* s_lpBeeps = nullptr;
    s_lpBeeps = &nBeeps;
    const BeepHandler pfnOld = SetBeepHandler([](UINT) { ++*s_lpBeeps; });
    CommandRecord command;
    std::string strRight, strLeftRow;
    // The script steps run in order; each one waits for a window with the given caption.
    const INT_PTR nResult = Edit(command, 1, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, CommandChooserButtonId(CMD_STATUS)); })
            .Then(STATUS_CAPTION,
                  [&](HWND hDlg) {
                      // A constant on the right: no input opens (the next step would wait).
                      Click(hDlg, IDC_STATUSOP_RIGHT_RENAME);
                      // The left side becomes a variable, which by default lists the common
                      // variables, so both sides will show the common names.
                      PickItem(hDlg, IDC_STATUSOP_LEFT_KIND, 1);
                      PickItem(hDlg, IDC_STATUSOP_RIGHT_KIND, 3);
                      // Row 4 of the common list is variable 5.
                      PickItem(hDlg, IDC_STATUSOP_RIGHT_VARIABLE, 4);
                      Click(hDlg, IDC_STATUSOP_RIGHT_RENAME);
                  })
            .Then("変数名の入力",
                  [&](HWND hInput) {
                      SetDlgItemTextA(hInput, IDC_INPUT_EDIT, "残り時間");
                      Click(hInput, IDC_SMALL_OK);
                  })
            .Then(STATUS_CAPTION, [&](HWND hDlg) {
                // Both the right combo and row 4 of the left combo show the new name, because both
                // sides list the same common variables.
                strRight = ItemText(hDlg, IDC_STATUSOP_RIGHT_VARIABLE);
                strLeftRow = Items(hDlg, IDC_STATUSOP_LEFT_VARIABLE)[4];
                Click(hDlg, IDC_COMMAND_OK);
            });
    });
    // The handler is put back before s_lpBeeps is left pointing at a local that ends with this
    // test.
    SetBeepHandler(pfnOld);
    EXPECT_EQ(nResult, 1);
    // No beep: the first rename click, made while the right side was a constant, did nothing at
    // all.
    EXPECT_EQ(nBeeps, 0);
    EXPECT_EQ(strRight, "005 残り時間");
    EXPECT_EQ(strLeftRow, "005 残り時間");
    // The rename changes GValInfo in memory at once, at entry 5.
    EXPECT_EQ(GValInfo[5].m_strName, "残り時間");
    EXPECT_EQ(GetFileAttributesA(GVALINFO_FILE), INVALID_FILE_ATTRIBUTES);
    // The rename made no call on the host.
    EXPECT_TRUE(m_Host.m_Calls.empty());
    // The right variable stored is number 5, row 4 plus one.
    EXPECT_EQ(command.m_params[11], 5);
}

// ---- the status operation 2 ----

TEST_F(StatusEditTest, TheGiantSizesAreOneToTen)
{
    // The defaults of a new status operation 2 are owner 0 and state 0, with the first value row
    // shown.
    CommandRecord command;
    std::vector<std::string> values;
    const INT_PTR nResult = EditNew(command, COMMAND_FAMILY_CHARA, CMD_STATUS2, STATUS2_CAPTION, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_STATUSOP2_OWNER), "自分");
        EXPECT_EQ(ItemText(hDlg, IDC_STATUSOP2_STATE), "消滅");
        EXPECT_EQ(ItemText(hDlg, IDC_STATUSOP2_VALUE), "ON");
        // The giant state lists ten value rows. Row n is stored as n + 1; row 0 is "しない", and row
        // n above 0 shows ×(n + 1)²: row 2 shows ×9 and is stored as 3.
        PickItem(hDlg, IDC_STATUSOP2_STATE, CHARA_STATUS2_GIANT);
        values = Items(hDlg, IDC_STATUSOP2_VALUE);
        PickItem(hDlg, IDC_STATUSOP2_VALUE, 9);
        Shot(hDlg, "status_operation2_command.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(values, (std::vector<std::string>{"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"}));
    EXPECT_EQ(command.m_params[1], CHARA_STATUS2_GIANT);
    EXPECT_EQ(command.m_params[2], 10);
}

// A stored giant size outside the rows is shown and stored as the nearest row; one
// within them, and a kept value of another state, stay.
struct GiantCase {
    // nStored is the value position before the dialog opens, szShown the value row displayed, and
    // nExpected what OK stores.
    const char* szName;
    int32_t nState;
    int32_t nStored;
    const char* szShown;
    int32_t nExpected;
};

class GiantTest : public StatusEditTest, public ::testing::WithParamInterface<GiantCase> {};

TEST_P(GiantTest, OkStoresAGiantSizeWithinItsRows)
{
    const GiantCase& c = GetParam();
    // Owner 1 is used, with state and value taken from the case.
    CommandRecord command = Command(CMD_STATUS2, {1, c.nState, c.nStored});
    std::string strShown;
    const INT_PTR nResult = EditExisting(command, STATUS2_CAPTION, [&](HWND hDlg) {
        strShown = ItemText(hDlg, IDC_STATUSOP2_VALUE);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(strShown, c.szShown);
    EXPECT_EQ(command.m_params[2], c.nExpected);
}

// A stored 0 is shown as "しない" and stored as 1; 200 becomes ×100 and 10; 3 stays as ×9. State 3
// with 7 has no row to show, and its 7 is kept.
const GiantCase GIANT_CASES[] = {
    {"ZeroBecomesOne", CHARA_STATUS2_GIANT, 0, "しない", 1},
    {"TwoHundredBecomesTen", CHARA_STATUS2_GIANT, 200, "×100", 10},
    {"ThreeStays", CHARA_STATUS2_GIANT, 3, "×9", 3},
    {"AFlyingValuePastItsRowsIsKept", 3, 7, "", 7},
};
INSTANTIATE_TEST_SUITE_P(Cases, GiantTest, ::testing::ValuesIn(GIANT_CASES),
                         [](const ::testing::TestParamInfo<GiantCase>& info) { return info.param.szName; });

TEST_F(StatusEditTest, TheSystemStatesAreTheScrollDirectionsWithTheScrollKinds)
{
    // Owner 0, state 3, value 2 shows the "ON (ブロックに当たる)" row.
    CommandRecord command = Command(CMD_STATUS2, {0, 3, 2});
    std::vector<std::string> states, values;
    std::string strNote;
    EditExisting(command, STATUS2_CAPTION, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_STATUSOP2_VALUE), "ON (ブロックに当たる)");
        // System owner 2 lists two states. Their values are the scroll kind names that SetUp
        // filled in.
        PickItem(hDlg, IDC_STATUSOP2_OWNER, 2);
        states = Items(hDlg, IDC_STATUSOP2_STATE);
        PickItem(hDlg, IDC_STATUSOP2_STATE, 1);
        values = Items(hDlg, IDC_STATUSOP2_VALUE);
        PickItem(hDlg, IDC_STATUSOP2_VALUE, 1);
        // The note is found among all child windows as the text beginning with "※"; rfind at
        // position 0 is a prefix test, and the last match wins.
        for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            if (Text(h).rfind("※", 0) == 0) strNote = Text(h);
        }
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(states, (std::vector<std::string>{"横スクロール", "縦スクロール"}));
    EXPECT_EQ(values, (std::vector<std::string>{"主人公の位置に合わせてスクロール", "オートスクロール"}));
    EXPECT_EQ(strNote, "※「飛行」の変更は主人公のみ有効");
    // Owner 2, state 1 and value 1 are stored as picked, with no offset.
    EXPECT_EQ(std::vector<int32_t>(command.m_params.begin(), command.m_params.end()), (std::vector<int32_t>{2, 1, 1}));
}

// ---- the item acquisition ----

TEST_F(StatusEditTest, TheItemAcquisitionListsThePalettesItems)
{
    CommandRecord command;
    std::vector<std::string> palettes, commonItems, stageItems;
    const INT_PTR nResult = EditNew(command, COMMAND_FAMILY_CHARA, CMD_GET_ITEM, ITEM_CAPTION, [&](HWND hDlg) {
        // Palette 0 is the common one; items start at entry 1, so 4 common items give 3 rows and 3
        // stage items give 2.
        palettes = Items(hDlg, IDC_GET_ITEM_PALETTE);
        commonItems = Items(hDlg, IDC_GET_ITEM_ITEM);
        EXPECT_EQ(ItemText(hDlg, IDC_GET_ITEM_ITEM), "001 共通品1");
        PickItem(hDlg, IDC_GET_ITEM_PALETTE, 1);
        stageItems = Items(hDlg, IDC_GET_ITEM_ITEM);
        // Row 1 of the stage palette is item number 2, so the command stores palette 1 and item 2.
        PickItem(hDlg, IDC_GET_ITEM_ITEM, 1);
        Shot(hDlg, "item_acquisition_command.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(palettes, (std::vector<std::string>{"コモンパレット", "ステージパレット"}));
    EXPECT_EQ(commonItems, (std::vector<std::string>{"001 共通品1", "002 共通品2", "003 共通品3"}));
    EXPECT_EQ(stageItems, (std::vector<std::string>{"001 面品1", "002 面品2"}));
    EXPECT_EQ(std::vector<int32_t>(command.m_params.begin(), command.m_params.end()), (std::vector<int32_t>{1, 2}));
}

// A common-palette entry is in every stage: its command names a common item alone.
TEST_F(StatusEditTest, ACommonPaletteEntryOffersTheCommonPaletteAlone)
{
    // The edit target is set before the dialog opens. With the common palette as target, only the
    // common palette row is offered.
    m_Host.m_State.m_nEditTarget = EDIT_TARGET_COMMON_PALETTE;
    CommandRecord command = Command(CMD_GET_ITEM, {1, 2});
    std::vector<std::string> palettes, items;
    const INT_PTR nResult = EditExisting(command, ITEM_CAPTION, [&](HWND hDlg) {
        palettes = Items(hDlg, IDC_GET_ITEM_PALETTE);
        items = Items(hDlg, IDC_GET_ITEM_ITEM);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(palettes, (std::vector<std::string>{"コモンパレット"}));
    EXPECT_EQ(items.size(), 3u);
    // The stored stage palette 1 becomes 0, while item 2 stays, since the common palette has 3
    // items.
    EXPECT_EQ(command.m_params[0], 0);
    EXPECT_EQ(command.m_params[1], 2);
}

// The note on items that change flows: for a command of flows, not for an item's own.
TEST_F(StatusEditTest, TheFlowChangeNoteIsShownForFlowCommandsAlone)
{
    // Both families open the same dialog. Only the visibility of the note differs; its text is
    // checked for both.
    for (int8_t cFamily : {COMMAND_FAMILY_CHARA, COMMAND_FAMILY_ITEM}) {
        CommandRecord command;
        // bShown starts opposite to the expected value, so the check fails if the dialog never
        // opens.
        bool bShown = cFamily != COMMAND_FAMILY_CHARA;
        std::string strNote;
        const int32_t nButton = cFamily == COMMAND_FAMILY_CHARA ? CMD_GET_ITEM : 9;
        EditNew(command, cFamily, nButton, ITEM_CAPTION, [&](HWND hDlg) {
            // This reads the control's own WS_VISIBLE style bit, not whether its parent window is
            // shown.
            bShown = (GetWindowLongA(GetDlgItem(hDlg, IDC_GET_ITEM_NOTE), GWL_STYLE) & WS_VISIBLE) != 0;
            strNote = ItemText(hDlg, IDC_GET_ITEM_NOTE);
            Click(hDlg, IDC_COMMAND_OK);
        });
        EXPECT_EQ(bShown, cFamily == COMMAND_FAMILY_CHARA) << int(cFamily);
        EXPECT_EQ(strNote,
                  "※このコマンドで「フローの変更」コマンドを含んだアイテムを取得させた直後は\nそのアイテムによって追加"
                  "されたフローに対して「フローの操作」コマンドが実行できません！（1/10s後なら問題なく操作できます）");
        EXPECT_EQ(command.m_family, cFamily);
        // The stored kind is the clicked button id in both choosers.
        EXPECT_EQ(command.m_kind, nButton);
    }
}

// ---- every kind, new and existing, from both choosers ----

struct StatusKindCase {
    // preset is the expected parameters of an untouched new command; existing is a record that
    // cancel must leave byte for byte as it was.
    const char* szName;
    int8_t cFamily;
    int32_t nKind;
    const char* szCaption;
    std::vector<int32_t> preset;
    std::vector<int32_t> existing;
};

class StatusKindTest : public StatusEditTest, public ::testing::WithParamInterface<StatusKindCase> {};

TEST_P(StatusKindTest, ANewCommandStoresItsPresetOnAnUntouchedOk)
{
    const StatusKindCase& c = GetParam();
    CommandRecord command;
    // Time 7 is set beforehand; the expected record has time 0, so a new command overwrites it.
    command.m_time = 7;
    const INT_PTR nResult = EditNew(command, c.cFamily, c.nKind, c.szCaption, [&](HWND hDlg) {
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    CommandRecord expected;
    expected.m_family = c.cFamily;
    expected.m_kind = static_cast<int8_t>(c.nKind);
    expected.m_time = 0;
    expected.m_parallel = 1;
    expected.m_params.assign(c.preset.begin(), c.preset.end());
    // Comparing saved bytes also checks the members that the preset does not name.
    EXPECT_EQ(BytesOf(command), BytesOf(expected));
}

TEST_P(StatusKindTest, CancelLeavesTheCommandAsItWasByteForByte)
{
    const StatusKindCase& c = GetParam();
    CommandRecord command;
    command.m_family = c.cFamily;
    command.m_kind = static_cast<int8_t>(c.nKind);
    command.m_time = 12;
    command.m_params.assign(c.existing.begin(), c.existing.end());
    const std::vector<uint8_t> before = BytesOf(command);
    const INT_PTR nResult = EditExisting(command, c.szCaption, [&](HWND hDlg) {
        // Each dialog has only some of these controls, so row 1 is picked in whichever exist; the
        // constant gets 77 where it is present.
        for (int nId : {IDC_STATUSOP_LEFT_OWNER, IDC_STATUSOP_RIGHT_KIND, IDC_STATUSOP2_OWNER, IDC_GET_ITEM_PALETTE}) {
            if (GetDlgItem(hDlg, nId)) PickItem(hDlg, nId, 1);
        }
        if (GetDlgItem(hDlg, IDC_STATUSOP_CONSTANT)) TypeText(hDlg, IDC_STATUSOP_CONSTANT, "77");
        Click(hDlg, IDC_COMMAND_CANCEL);
    });
    // Cancel returns 0, and the record, time 12 included, saves the same bytes as before.
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(BytesOf(command), before);
}

const std::vector<int32_t> STATUS_PRESET = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
// These values are spread across the parameters, so a cancel that wrote back any of them would
// change the bytes.
const std::vector<int32_t> STATUS_EXISTING = {0, 1, 3, 2, 4, 2, 2, -9, 3, 4, 1, 6, 2, 1, 1, 2, 0, 1};

// Item kinds 7 to 9 use the same dialogs and captions as the character kinds, and the same
// presets.
const StatusKindCase STATUS_KIND_CASES[] = {
    {"StatusOperation", COMMAND_FAMILY_CHARA, CMD_STATUS, STATUS_CAPTION, STATUS_PRESET, STATUS_EXISTING},
    {"StatusOperation2", COMMAND_FAMILY_CHARA, CMD_STATUS2, STATUS2_CAPTION, {0, 0, 0}, {0, 5, 4}},
    {"ItemAcquisition", COMMAND_FAMILY_CHARA, CMD_GET_ITEM, ITEM_CAPTION, {0, 1}, {1, 2}},
    {"ItemStatusOperation", COMMAND_FAMILY_ITEM, 7, STATUS_CAPTION, STATUS_PRESET, STATUS_EXISTING},
    {"ItemStatusOperation2", COMMAND_FAMILY_ITEM, 8, STATUS2_CAPTION, {0, 0, 0}, {2, 1, 1}},
    {"ItemItemAcquisition", COMMAND_FAMILY_ITEM, 9, ITEM_CAPTION, {0, 1}, {0, 3}},
};
// The test names come from szName, which must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Kinds, StatusKindTest, ::testing::ValuesIn(STATUS_KIND_CASES),
                         [](const ::testing::TestParamInfo<StatusKindCase>& info) { return info.param.szName; });

}  // namespace
}  // namespace cmdtest
