// The seven condition kind dialogs on their own templates, driven by messages from
// inside their modal loops: what they show and store, the defaults of a new
// condition, the renames of variables, values outside the items kept through OK, the
// status condition's enabling and ranges, the system states, Cancel; and the walk over
// their field tables.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/ConditionRecord.h"
#include "datamodel/ConditionVocabulary.h"
#include "datamodel/FlowVocabulary.h"
#include "datamodel/GValInfo.h"
#include "datamodel/StageData.h"
#include "datamodel/StageSettingsTables.h"
#include "editor/controls/SmallDialogIds.h"
#include "editor/controls/StringInputDialog.h"
#include "editor/dataeditors/ConditionFields.h"
#include "editor/dataeditors/ConditionIds.h"
#include "editor/dataeditors/StateConditionDialogs.h"
#include "editor/dataeditors/StatusConditionDialog.h"
#include "editor/dataeditors/VariableConditionDialogs.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/support/EditorHostRecorder.h"
#include "tests/editor/support/FieldTableWalk.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace dataeditortest;
using C = ConditionRecord;

// ---- the walk over the kinds' tables ----

void NameList(CheckedVector<StringEx>& list, int32_t nCount)
{
    // The list is resized before it is indexed, so every index written lies inside it; each name
    // carries its index, so the entries differ, e.g. nCount 3 gives 名前0, 名前1, 名前2.
    list.Resize(nCount);
    for (int32_t i = 0; i < nCount; ++i) list[i].Set(("名前" + std::to_string(i)).c_str());
}
void PrepareVariables(C&, VariableConditionLocals& locals)
{
    // The condition is left as constructed; only the variable name list is filled, with 255
    // entries.
    NameList(locals.cgNames, 255);
}
void PrepareStatus(C&, StatusConditionLocals& locals)
{
    // Both sides get their own lists: the kind lists get CHARA_STATUS_COUNT names each, the left
    // variables 255 and the right variables only 8.
    NameList(locals.cgLeftSubjects, 3);
    NameList(locals.cgRightSubjects, 3);
    NameList(locals.cgLeftKinds, CHARA_STATUS_COUNT);
    NameList(locals.cgRightKinds, CHARA_STATUS_COUNT);
    NameList(locals.cgLeftVariables, 255);
    NameList(locals.cgRightVariables, 8);
}
void PrepareStates(C&, StateConditionLocals& locals)
{
    NameList(locals.cgSubjects, 3);
    // The state list gets one name fewer than CHARA_STATUS2_COUNT, while subjects get 3 and values
    // 10.
    NameList(locals.cgStates, CHARA_STATUS2_COUNT - 1);
    NameList(locals.cgValues, 10);
}

// Each walk is a namespace-scope constant initialised by a call, so it runs during static
// initialisation, before any TEST_F body; the preparing function is passed only for kinds whose
// locals hold name lists.
const bool s_CommonVarWalk =
    kstest::WalkFieldTable("CommonVarConditionDialog", IDD_COMMON_VAR_CONDITION, CommonVarConditionFields, PrepareVariables);
const bool s_StageVarWalk =
    kstest::WalkFieldTable("StageVarConditionDialog", IDD_STAGE_VAR_CONDITION, StageVarConditionFields, PrepareVariables);
// The character-variable and distance walks pass no preparing function, so their locals are walked
// as constructed.
const bool s_CharaVarWalk =
    kstest::WalkFieldTable("CharaVarConditionDialog", IDD_CHARA_VAR_CONDITION, CharaVarConditionFields);
const bool s_StatusWalk =
    kstest::WalkFieldTable("StatusConditionDialog", IDD_STATUS_CONDITION, StatusConditionFields, PrepareStatus);
const bool s_Status2Walk =
    kstest::WalkFieldTable("StatusCondition2Dialog", IDD_STATUS_CONDITION2, StatusCondition2Fields, PrepareStates);
const bool s_Status3Walk =
    kstest::WalkFieldTable("StatusCondition3Dialog", IDD_STATUS_CONDITION3, StatusCondition3Fields, PrepareStates);
const bool s_DistanceWalk =
    kstest::WalkFieldTable("DistanceConditionDialog", IDD_DISTANCE_CONDITION, DistanceConditionFields);
// The kind is the chooser's, set by its buttons.
const bool s_ConditionFields = kstest::WalkRecordFields<C>({FieldsOf<C>::Member<&C::m_kind>()});

// ---- the dialogs ----

std::vector<uint8_t> Bytes(C c)
{
    // The condition is taken by value, so SaveToBuffer runs on a copy and the caller's record is
    // not touched; comparing two byte vectors compares the whole saved record at once.
    std::vector<uint8_t> bytes;
    c.SaveToBuffer(bytes);
    return bytes;
}

int ItemCount(HWND hDlg, int nId)
{
    // CB_GETCOUNT gives the number of items, or CB_ERR (-1) when the control is not a combo box.
    return static_cast<int>(SendDlgItemMessageA(hDlg, nId, CB_GETCOUNT, 0, 0));
}

std::string Item(HWND hDlg, int nId, int nItem)
{
    // The buffer is zeroed so that an index CB_GETLBTEXT rejects, which writes nothing, yields an
    // empty string.
    char sz[256] = {};
    SendDlgItemMessageA(hDlg, nId, CB_GETLBTEXT, nItem, reinterpret_cast<LPARAM>(sz));
    return sz;
}

// The range of an up-down button: "min..max".
std::string SpinRange(HWND hDlg, int nId)
{
    int nMin = 0;
    int nMax = 0;
    // UDM_GETRANGE32 writes the minimum through wParam and the maximum through lParam; a spin set
    // to -121 and 119 gives "-121..119".
    SendDlgItemMessageA(hDlg, nId, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
    return std::to_string(nMin) + ".." + std::to_string(nMax);
}

bool Checked(HWND hDlg, int nId)
{
    // Only BST_CHECKED counts; an indeterminate box reads as unchecked.
    return SendDlgItemMessageA(hDlg, nId, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Each test runs in its own temporary directory, with the globals GValInfo, OpenStage and the
// system status-2 table set to known contents first and reset afterwards, so tests do not see each
// other's renames.
class ConditionKindDialogTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        // The base class is set up first so the temporary directory exists before any test writes
        // "data\\GValInfo.dat" below it.
        TempDirTest::SetUp();
        // Registers the up-down and standard classes so the templates' spin controls can be
        // created when a dialog is built from its template.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        SetDataVersion(DATA_VERSION, 0);
        // Cleared so message boxes logged by earlier tests are not counted here.
        kstest::MessageBoxLog::Get().Clear();
        GValInfo.clear();
        // After the clear every entry is default; only entry 5 gets a name, which the tests read
        // back as "005 鍵の数".
        GValInfo.Resize(GVALINFO_COUNT);
        GValInfo[5].m_strName = "鍵の数";
        OpenStage.SetDefaults();
        // Stage variable 1 is the one named stage variable; the combos show it as "001 扉".
        OpenStage.m_cgStageVar[1].m_strName = "扉";
        // Gives the system states their names; AStateWithoutValueNamesStoresNothing empties this
        // table and fills it again.
        FillSystemStatus2Table(ScrollKindNames);
    }
    void TearDown() override
    {
        // The same globals are reset so that renames made by a test do not leak into later suites.
        GValInfo.clear();
        GValInfo.Resize(GVALINFO_COUNT);
        OpenStage.SetDefaults();
        TempDirTest::TearDown();
    }

    // Opens the dialog of class D on the condition as the chooser opens it; the step
    // ends it.
    template <class D>
    INT_PTR Run(WORD wTemplate, C& condition, Step fnStep, bool bNew = false,
                ConditionSubjectForms eForms = SUBJECT_FORMS_HERO)
    {
        // The dialog edits the condition through this pointer, so what OK stores lands directly in
        // the caller's record.
        ConditionContext context;
        context.lpCondition = &condition;
        context.bNew = bNew ? 1 : 0;
        // The subject forms default to SUBJECT_FORMS_HERO;
        // StatusCondition3NamesSubjectsWithoutTheSystem passes SUBJECT_FORMS_CHARA and gets a
        // two-item subject list.
        context.eSubjects = eForms;
        // The step object is built before the dialog and lives on this frame until DoModal
        // returns, so it is in place for the whole modal loop; the step must end the dialog or
        // DoModal does not return.
        StepWhenUp<D> step(std::move(fnStep));
        D dialog(wTemplate, nullptr, 1, context, nullptr, nullptr, FALSE);
        // The tests compare this result with IDOK after OK and with 0 after Cancel, Escape or the
        // close box.
        return dialog.DoModal(0);
    }

    // The rename's string input: the new name and OK.
    static Step Rename(const char* szName)
    {
        // The pointer is captured, not the text, so callers pass string literals that outlive the
        // input dialog.
        return [szName](HWND hInput) {
            SetDlgItemTextA(hInput, IDC_INPUT_EDIT, szName);
            Click(hInput, IDC_SMALL_OK);
        };
    }

    // Records what the dialogs ask of the editor host; the tests expect either no calls or exactly
    // {"StageModified"}.
    kstest::EditorHostRecorder m_Host;
};

TEST_F(ConditionKindDialogTest, ACommonVariableConditionShowsAndStoresItsFields)
{
    C c;
    c.m_kind = CONDITION_COMMON_VARIABLE;
    c.m_leftVar = 5;
    c.m_value = 3;
    c.m_compare = 2;
    std::string strCaption;
    // The caption is captured by reference because it can only be read while the dialog is up.
    INT_PTR nResult = Run<CommonVarConditionDialog>(IDD_COMMON_VAR_CONDITION, c, [&](HWND hDlg) {
        strCaption = Text(hDlg);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(hDlg, IDC_DATA_PICTURE)));
        // Item i stands for variable i + 1, so variable 5 is item 4 and is shown with a
        // zero-padded three-digit number and its name.
        EXPECT_EQ(ItemCount(hDlg, IDC_COND_COMMON_VAR), GVALINFO_COUNT - 1);
        EXPECT_EQ(ItemText(hDlg, IDC_COND_COMMON_VAR), "005 鍵の数");
        EXPECT_EQ(ItemText(hDlg, IDC_COND_VALUE), "3");
        EXPECT_EQ(ItemText(hDlg, IDC_COND_COMPARE), "以上");
        // The value's spin allows -999999 to 999999, so the -20 typed below is stored unchanged.
        EXPECT_EQ(SpinRange(hDlg, IDC_COND_VALUE_SPIN), "-999999..999999");
        Shot(hDlg, "condition_common_variable.png");
        // Item 0 stores variable 1, as checked after OK.
        PickItem(hDlg, IDC_COND_COMMON_VAR, 0);
        TypeText(hDlg, IDC_COND_VALUE, "-20");
        // The compare item index is stored as it is: item 5 gives m_compare 5.
        PickItem(hDlg, IDC_COND_COMPARE, 5);
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(strCaption, "コモン変数条件");
    EXPECT_EQ(c.m_leftVar, 1);
    EXPECT_EQ(c.m_value, -20);
    EXPECT_EQ(c.m_compare, 5);
    // The dialog never changes the kind, which belongs to the chooser.
    EXPECT_EQ(c.m_kind, CONDITION_COMMON_VARIABLE);
}

// New conditions start with their kind's defaults: variable 1, state 1, distance 10.
TEST_F(ConditionKindDialogTest, ANewConditionStartsWithItsKindsDefaults)
{
    C var;
    // A default record with bNew true: the stage variable combo starts on variable 1, the named
    // "001 扉".
    Run<StageVarConditionDialog>(IDD_STAGE_VAR_CONDITION, var, [](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_COND_STAGE_VAR), "001 扉");
        Click(hDlg, IDC_DATA_OK);
    }, true);
    EXPECT_EQ(var.m_leftVar, 1);
    C chara;
    Run<CharaVarConditionDialog>(IDD_CHARA_VAR_CONDITION, chara, [](HWND hDlg) {
        // The character variables are a fixed list of 8, numbered without zero padding.
        EXPECT_EQ(ItemCount(hDlg, IDC_COND_CHARA_VAR), 8);
        EXPECT_EQ(ItemText(hDlg, IDC_COND_CHARA_VAR), "1 キャラ変数-1");
        Click(hDlg, IDC_DATA_OK);
    }, true);
    EXPECT_EQ(chara.m_leftVar, 1);
    C status;
    // OK on an untouched new status condition stores variable 1 on both sides.
    Run<StatusConditionDialog>(IDD_STATUS_CONDITION, status, [](HWND hDlg) { Click(hDlg, IDC_DATA_OK); }, true);
    EXPECT_EQ(status.m_leftVar, 1);
    EXPECT_EQ(status.m_rightVar, 1);
    C state;
    // A new status-2 condition starts on state 1, shown as "透明", and OK stores 1.
    Run<StatusCondition2Dialog>(IDD_STATUS_CONDITION2, state, [](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_STATE_KIND), "透明");
        Click(hDlg, IDC_DATA_OK);
    }, true);
    EXPECT_EQ(state.m_leftStatus, 1);
    C distance;
    Run<DistanceConditionDialog>(IDD_DISTANCE_CONDITION, distance, [](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_DISTANCE_VALUE), "10");
        Click(hDlg, IDC_DATA_OK);
    }, true);
    EXPECT_EQ(distance.m_value, 10);
}

// Renaming common variable 5 from the common-variable condition saves the names at
// once; the list shows the new name.
TEST_F(ConditionKindDialogTest, ARenameFromTheCommonVariableConditionSavesTheNames)
{
    // The common-variable rename writes "data\\GValInfo.dat", so its directory has to exist in the
    // temporary directory.
    CreateDirectoryA("data", nullptr);
    C c;
    c.m_kind = CONDITION_COMMON_VARIABLE;
    c.m_leftVar = 5;
    std::string strShown;
    // The input's step is set up before the rename is clicked, so the string input that the rename
    // opens is answered with the new name and OK.
    StepWhenUp<StringInputDialog> input(Rename("宝石の数"));
    Run<CommonVarConditionDialog>(IDD_COMMON_VAR_CONDITION, c, [&](HWND hDlg) {
        // The click returns only after the nested input has ended, so the combo already shows the
        // new name on the next line.
        Click(hDlg, IDC_COND_RENAME);
        strShown = ItemText(hDlg, IDC_COND_COMMON_VAR);
        // Cancel ends the condition dialog, yet the rename is neither undone in memory nor in the
        // file.
        Click(hDlg, IDC_DATA_CANCEL);
    });
    EXPECT_EQ(strShown, "005 宝石の数");
    EXPECT_EQ(GValInfo[5].m_strName, "宝石の数");
    CheckedVector<GValInfoEntry> saved;
    // LoadGValInfo returns 1 when it read the file.
    ASSERT_EQ(LoadGValInfo(saved, "data\\GValInfo.dat"), 1);
    EXPECT_EQ(saved[5].m_strName, "宝石の数");
    // A common variable's rename asks nothing of the host, unlike a stage variable's.
    EXPECT_TRUE(m_Host.m_Calls.empty());
}

// The same rename from the status condition changes the names in memory only.
TEST_F(ConditionKindDialogTest, ARenameFromTheStatusConditionChangesMemoryOnly)
{
    CreateDirectoryA("data", nullptr);
    // The file is written and its bytes kept, so any save during the dialog would show as a
    // change, since the rename alters entry 5.
    ASSERT_EQ(SaveGValInfo(GValInfo, "data\\GValInfo.dat"), 1);
    const std::vector<uint8_t> fileBefore = kstest::ReadFileBytes("data\\GValInfo.dat");
    C c;
    c.m_kind = CONDITION_STATUS;
    // Type 1 on the left and type 3 on the right are both variable operands on variable 5 in the
    // default scope, so both combos show the new name after the left rename.
    c.m_leftType = 1;
    c.m_leftVar = 5;
    c.m_rightType = 3;
    c.m_rightVar = 5;
    std::string strLeft;
    std::string strRight;
    StepWhenUp<StringInputDialog> input(Rename("宝石の数"));
    Run<StatusConditionDialog>(IDD_STATUS_CONDITION, c, [&](HWND hDlg) {
        Click(hDlg, IDC_STATUS_LEFT_RENAME);
        strLeft = ItemText(hDlg, IDC_STATUS_LEFT_VAR);
        strRight = ItemText(hDlg, IDC_STATUS_RIGHT_VAR);
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(strLeft, "005 宝石の数");
    EXPECT_EQ(strRight, "005 宝石の数");
    EXPECT_EQ(GValInfo[5].m_strName, "宝石の数");
    // The file keeps its earlier bytes: this rename saves nothing.
    EXPECT_EQ(kstest::ReadFileBytes("data\\GValInfo.dat"), fileBefore);
}

// A stage variable's rename changes the open stage's names and marks it modified.
TEST_F(ConditionKindDialogTest, AStageVariableRenameMarksTheStageModified)
{
    C c;
    c.m_kind = CONDITION_STAGE_VARIABLE;
    c.m_leftVar = 1;
    StepWhenUp<StringInputDialog> input(Rename("宝箱"));
    Run<StageVarConditionDialog>(IDD_STAGE_VAR_CONDITION, c, [&](HWND hDlg) {
        Click(hDlg, IDC_COND_RENAME);
        EXPECT_EQ(ItemText(hDlg, IDC_COND_STAGE_VAR), "001 宝箱");
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(OpenStage.m_cgStageVar[1].m_strName, "宝箱");
    // Exactly one host call, the stage-modified notice.
    EXPECT_EQ(m_Host.m_Calls, std::vector<std::string>{"StageModified"});
    // The stage rename writes no common-variable file; nothing here creates the data directory
    // either.
    EXPECT_FALSE(kstest::FileExists("data\\GValInfo.dat"));
}

// A rename without a variable chosen beeps and opens nothing.
TEST_F(ConditionKindDialogTest, ARenameWithoutAVariableOpensNothing)
{
    C c;
    c.m_kind = CONDITION_COMMON_VARIABLE;
    // Variable 0 has no item, since item i stands for variable i + 1, so the combo starts without
    // a selection.
    c.m_leftVar = 0;
    bool bAsked = false;
    // The step cancels in case an input appears; bAsked records whether it did.
    StepWhenUp<StringInputDialog> input([&](HWND hInput) {
        bAsked = true;
        Click(hInput, IDC_SMALL_CANCEL);
    });
    Run<CommonVarConditionDialog>(IDD_COMMON_VAR_CONDITION, c, [&](HWND hDlg) {
        EXPECT_EQ(Selection(hDlg, IDC_COND_COMMON_VAR), -1);
        Click(hDlg, IDC_COND_RENAME);
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_FALSE(bAsked);
    // OK without a selection leaves the stored variable 0 as it was.
    EXPECT_EQ(c.m_leftVar, 0);
}

// A variable past the names (a condition on stage variable 300) shows no selection
// and is stored back by OK.
TEST_F(ConditionKindDialogTest, AVariablePastTheNamesIsKeptThroughOk)
{
    C stage;
    stage.m_kind = CONDITION_STAGE_VARIABLE;
    // Variable 300 is past the names in the combo, so it cannot be selected.
    stage.m_leftVar = 300;
    Run<StageVarConditionDialog>(IDD_STAGE_VAR_CONDITION, stage, [](HWND hDlg) {
        EXPECT_EQ(Selection(hDlg, IDC_COND_STAGE_VAR), -1);
        TypeText(hDlg, IDC_COND_VALUE, "8");
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(stage.m_leftVar, 300);
    // The value typed still goes into the record while the variable stays 300.
    EXPECT_EQ(stage.m_value, 8);
    C status;
    status.m_kind = CONDITION_STATUS;
    status.m_leftType = 1;
    // Scope 1 on the left, the same scope that item 1 of the scope combo selects in
    // TheVariableCombosFollowTheOperands, which lists the stage's names.
    status.m_leftVarKind = 1;
    status.m_leftVar = 300;
    Run<StatusConditionDialog>(IDD_STATUS_CONDITION, status, [](HWND hDlg) { Click(hDlg, IDC_DATA_OK); });
    EXPECT_EQ(status.m_leftVar, 300);
}

// "マーク番号" holds a constant to its change range, -121 to 119, and takes "％で指定"
// away; "HP" offers it again.
TEST_F(ConditionKindDialogTest, TheLeftStatusDecidesTheRangeAndThePercentage)
{
    C c;
    c.m_kind = CONDITION_STATUS;
    c.m_leftStatus = 1;
    c.m_value = 200;
    // The percentage is set and the constant 200 lies outside the range that item 7 brings.
    c.m_percent = 1;
    Run<StatusConditionDialog>(IDD_STATUS_CONDITION, c, [](HWND hDlg) {
        EXPECT_TRUE(Enabled(hDlg, IDC_STATUS_PERCENT));
        EXPECT_TRUE(Checked(hDlg, IDC_STATUS_PERCENT));
        EXPECT_EQ(ItemText(hDlg, IDC_STATUS_CONSTANT), "200");
        // Kind item i stores status i: item 7 is "マーク番号", and picking item 1 below stores
        // m_leftStatus 1.
        PickItem(hDlg, IDC_STATUS_LEFT_KIND, 7);
        EXPECT_EQ(ItemText(hDlg, IDC_STATUS_LEFT_KIND), "マーク番号");
        // The constant 200 is pulled down to the new maximum, 119, when the kind changes.
        EXPECT_EQ(ItemText(hDlg, IDC_STATUS_CONSTANT), "119");
        EXPECT_EQ(SpinRange(hDlg, IDC_STATUS_CONSTANT_SPIN), "-121..119");
        // The random low spin takes the same range as the constant.
        EXPECT_EQ(SpinRange(hDlg, IDC_STATUS_RANDOM_LOW_SPIN), "-121..119");
        EXPECT_FALSE(Enabled(hDlg, IDC_STATUS_PERCENT));
        EXPECT_FALSE(Checked(hDlg, IDC_STATUS_PERCENT));
        TypeText(hDlg, IDC_STATUS_CONSTANT, "-300");
        // Typing -300 is pulled up to the minimum, -121, and OK stores that.
        EXPECT_EQ(ItemText(hDlg, IDC_STATUS_CONSTANT), "-121");
        PickItem(hDlg, IDC_STATUS_LEFT_KIND, 1);
        EXPECT_TRUE(Enabled(hDlg, IDC_STATUS_PERCENT));
        // Item 1 offers the percentage again but leaves it unchecked, so OK stores m_percent 0.
        EXPECT_FALSE(Checked(hDlg, IDC_STATUS_PERCENT));
        EXPECT_EQ(SpinRange(hDlg, IDC_STATUS_CONSTANT_SPIN), "-999999..999999");
        Shot(hDlg, "condition_status.png");
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(c.m_leftStatus, 1);
    EXPECT_EQ(c.m_value, -121);
    EXPECT_EQ(c.m_percent, 0);
}

// The system's values: the status kinds follow the subject, and a system value has
// its own range and no percentage.
TEST_F(ConditionKindDialogTest, TheSystemSubjectListsTheSystemValues)
{
    C c;
    c.m_kind = CONDITION_STATUS;
    // Status 10 is a character status but has no row among the system values, which the subject
    // change below exposes.
    c.m_leftStatus = 10;
    Run<StatusConditionDialog>(IDD_STATUS_CONDITION, c, [](HWND hDlg) {
        EXPECT_EQ(ItemCount(hDlg, IDC_STATUS_LEFT_SUBJECT), 3);
        EXPECT_EQ(Item(hDlg, IDC_STATUS_LEFT_SUBJECT, 0), "主人公");
        EXPECT_EQ(ItemCount(hDlg, IDC_STATUS_LEFT_KIND), CHARA_STATUS_COUNT);
        // Subject item 2 is the system, stored as OWNER_SYSTEM after OK.
        PickItem(hDlg, IDC_STATUS_LEFT_SUBJECT, 2);
        EXPECT_EQ(ItemCount(hDlg, IDC_STATUS_LEFT_KIND), SYSTEM_VALUE_COUNT);
        EXPECT_EQ(Item(hDlg, IDC_STATUS_LEFT_KIND, 4), "残り人数");
        // Row 10 is no system value: the first item, "時間".
        EXPECT_EQ(ItemText(hDlg, IDC_STATUS_LEFT_KIND), "時間");
        EXPECT_EQ(SpinRange(hDlg, IDC_STATUS_CONSTANT_SPIN), "-999..999");
        PickItem(hDlg, IDC_STATUS_LEFT_KIND, 1);
        // A system value takes the percentage away and brings its own range.
        EXPECT_FALSE(Enabled(hDlg, IDC_STATUS_PERCENT));
        EXPECT_EQ(SpinRange(hDlg, IDC_STATUS_CONSTANT_SPIN), "-480..480");
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(c.m_leftOwner, OWNER_SYSTEM);
    EXPECT_EQ(c.m_leftStatus, 1);
}

// Each right operand enables its own controls only; the left side's subject and kind
// or scope follow the left operand.
TEST_F(ConditionKindDialogTest, TheOperandsEnableTheirControls)
{
    // The controls of every right operand, in the order of the columns in expected.
    const WORD rightIds[] = {IDC_STATUS_CONSTANT,      IDC_STATUS_RANDOM_LOW,  IDC_STATUS_RANDOM_HIGH,
                             IDC_STATUS_RIGHT_SUBJECT, IDC_STATUS_RIGHT_KIND,  IDC_STATUS_RIGHT_SCOPE,
                             IDC_STATUS_RIGHT_VAR,     IDC_STATUS_RIGHT_RENAME};
    // Row n holds what type n enables, in the order of rightIds.
    const std::vector<bool> expected[] = {
        {true, false, false, false, false, false, false, false},  // 定数
        {false, true, true, false, false, false, false, false},   // 乱数
        {false, false, false, true, true, false, false, false},   // ステータス (not キャラ変数)
        {false, false, false, false, false, true, true, true},    // 変数
    };
    C c;
    c.m_kind = CONDITION_STATUS;
    // Neither status 3 nor status 4 is the character-variable status 0, so type 2 on the right
    // leaves the scope and variable combos disabled.
    c.m_leftStatus = 3;
    c.m_rightStatus = 4;
    Run<StatusConditionDialog>(IDD_STATUS_CONDITION, c, [&](HWND hDlg) {
        for (int nType = 0; nType < 4; ++nType) {
            PickItem(hDlg, IDC_STATUS_RIGHT_TYPE, nType);
            std::vector<bool> enabled;
            for (WORD wId : rightIds) enabled.push_back(Enabled(hDlg, wId));
            // The type is streamed with the failure so a wrong row can be told apart.
            EXPECT_EQ(enabled, expected[nType]) << nType;
        }
        EXPECT_TRUE(Enabled(hDlg, IDC_STATUS_LEFT_SUBJECT));
        EXPECT_TRUE(Enabled(hDlg, IDC_STATUS_LEFT_KIND));
        // The left starts at type 0, a status operand, so its scope and variable are disabled
        // until type 1 is picked.
        EXPECT_FALSE(Enabled(hDlg, IDC_STATUS_LEFT_SCOPE));
        EXPECT_FALSE(Enabled(hDlg, IDC_STATUS_LEFT_VAR));
        PickItem(hDlg, IDC_STATUS_LEFT_TYPE, 1);
        EXPECT_FALSE(Enabled(hDlg, IDC_STATUS_LEFT_SUBJECT));
        EXPECT_FALSE(Enabled(hDlg, IDC_STATUS_LEFT_KIND));
        EXPECT_TRUE(Enabled(hDlg, IDC_STATUS_LEFT_SCOPE));
        EXPECT_TRUE(Enabled(hDlg, IDC_STATUS_LEFT_VAR));
        EXPECT_TRUE(Enabled(hDlg, IDC_STATUS_LEFT_RENAME));
        // Only the enabling is checked, so the record is left by Cancel.
        Click(hDlg, IDC_DATA_CANCEL);
    });
}

// A variable combo lists the character variables for "キャラ変数" (no rename), the
// variables of its scope for a variable operand.
TEST_F(ConditionKindDialogTest, TheVariableCombosFollowTheOperands)
{
    C c;
    c.m_kind = CONDITION_STATUS;
    // Left status 0 is the character-variable status: it enables the left variable combo with the
    // 8 character variables and no rename.
    c.m_leftStatus = 0;
    c.m_leftVar = 3;
    c.m_rightType = 3;
    // Scope 0 lists the common variables, so variable 5 is "005 鍵の数".
    c.m_rightVarKind = 0;
    c.m_rightVar = 5;
    Run<StatusConditionDialog>(IDD_STATUS_CONDITION, c, [](HWND hDlg) {
        EXPECT_TRUE(Enabled(hDlg, IDC_STATUS_LEFT_VAR));
        EXPECT_FALSE(Enabled(hDlg, IDC_STATUS_LEFT_RENAME));
        EXPECT_EQ(ItemCount(hDlg, IDC_STATUS_LEFT_VAR), 8);
        EXPECT_EQ(ItemText(hDlg, IDC_STATUS_LEFT_VAR), "3 キャラ変数-3");
        EXPECT_EQ(ItemCount(hDlg, IDC_STATUS_RIGHT_VAR), GVALINFO_COUNT - 1);
        EXPECT_EQ(ItemText(hDlg, IDC_STATUS_RIGHT_VAR), "005 鍵の数");
        // The right scope to the stage: its names; variable 5 stays.
        PickItem(hDlg, IDC_STATUS_RIGHT_SCOPE, 1);
        // The switch to the stage refills the combo with the stage's names but keeps variable 5 at
        // item 4.
        EXPECT_EQ(ItemCount(hDlg, IDC_STATUS_RIGHT_VAR), STAGE_VARIABLE_COUNT - 1);
        EXPECT_EQ(Item(hDlg, IDC_STATUS_RIGHT_VAR, 0), "001 扉");
        EXPECT_EQ(Selection(hDlg, IDC_STATUS_RIGHT_VAR), 4);
        // The left side to a variable: common variable 3.
        PickItem(hDlg, IDC_STATUS_LEFT_TYPE, 1);
        EXPECT_EQ(ItemCount(hDlg, IDC_STATUS_LEFT_VAR), GVALINFO_COUNT - 1);
        // The kept variable 3 is selected at item 2 after the left turns into a variable operand.
        EXPECT_EQ(Selection(hDlg, IDC_STATUS_LEFT_VAR), 2);
        EXPECT_TRUE(Enabled(hDlg, IDC_STATUS_LEFT_RENAME));
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(c.m_leftType, 1);
    EXPECT_EQ(c.m_leftVar, 3);
    // The scope picked is stored: item 1 gives m_rightVarKind 1.
    EXPECT_EQ(c.m_rightVarKind, 1);
    EXPECT_EQ(c.m_rightVar, 5);
}

// Status condition 2 of the system: the scroll states and the scroll kinds.
TEST_F(ConditionKindDialogTest, TheSystemStatesAreTheScrollKinds)
{
    C c;
    c.m_kind = CONDITION_STATUS2;
    c.m_leftStatus = 3;
    c.m_leftVar = 2;
    Run<StatusCondition2Dialog>(IDD_STATUS_CONDITION2, c, [](HWND hDlg) {
        // The default owner lists 6 states; state 3 shows as "飛行" and value 2 as "ON (ブロックに当たる)".
        EXPECT_EQ(ItemCount(hDlg, IDC_STATE_KIND), 6);
        EXPECT_EQ(ItemText(hDlg, IDC_STATE_KIND), "飛行");
        EXPECT_EQ(ItemText(hDlg, IDC_STATE_VALUE), "ON (ブロックに当たる)");
        // Subject item 2 is the system, stored as OWNER_SYSTEM, whose states are the two scroll
        // kinds.
        PickItem(hDlg, IDC_STATE_SUBJECT, 2);
        ASSERT_EQ(ItemCount(hDlg, IDC_STATE_KIND), 2);
        EXPECT_EQ(Item(hDlg, IDC_STATE_KIND, 0), "横スクロール");
        EXPECT_EQ(Item(hDlg, IDC_STATE_KIND, 1), "縦スクロール");
        // For the system, kind item 1 stores state 1 and value item 1 stores value 1, as checked
        // after OK.
        PickItem(hDlg, IDC_STATE_KIND, 1);
        ASSERT_EQ(ItemCount(hDlg, IDC_STATE_VALUE), 2);
        EXPECT_EQ(Item(hDlg, IDC_STATE_VALUE, 0), "主人公の位置に合わせてスクロール");
        EXPECT_EQ(Item(hDlg, IDC_STATE_VALUE, 1), "オートスクロール");
        PickItem(hDlg, IDC_STATE_VALUE, 1);
        Shot(hDlg, "condition_status2_system.png");
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(c.m_leftOwner, OWNER_SYSTEM);
    EXPECT_EQ(c.m_leftStatus, 1);
    EXPECT_EQ(c.m_leftVar, 1);
}

// "巨大化" counts from 1; another state moves a value it lacks to its first.
TEST_F(ConditionKindDialogTest, StateValuesStartAtTheStatesMinimum)
{
    C c;
    c.m_kind = CONDITION_STATUS2;
    c.m_leftOwner = 1;
    c.m_leftStatus = 5;
    c.m_leftVar = 3;
    // A copy, so the second run starts from the untouched record.
    C kept = c;
    Run<StatusCondition2Dialog>(IDD_STATUS_CONDITION2, kept, [](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_STATE_VALUE), "×9");
        Click(hDlg, IDC_DATA_OK);
    });
    // The value shown for state 5 is kept unchanged through OK.
    EXPECT_EQ(kept.m_leftVar, 3);
    Run<StatusCondition2Dialog>(IDD_STATUS_CONDITION2, c, [](HWND hDlg) {
        // For a character, kind item 0 stores state 1; state 1 has no value 3, so the value moves
        // to its first, "OFF", stored as 0.
        PickItem(hDlg, IDC_STATE_KIND, 0);
        EXPECT_EQ(ItemText(hDlg, IDC_STATE_VALUE), "OFF");
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(c.m_leftStatus, 1);
    EXPECT_EQ(c.m_leftVar, 0);
}

// A state without value names (the system's before start-up named them): an empty,
// disabled value combo, and the stored value stays.
TEST_F(ConditionKindDialogTest, AStateWithoutValueNamesStoresNothing)
{
    // Every system row is reset to an empty StateRow, so no state has value names.
    for (StateRow& row : SystemStatus2Table) row = StateRow();
    C c;
    c.m_kind = CONDITION_STATUS2;
    // Owner 2 is the system, so the system rows, now empty, are used.
    c.m_leftOwner = 2;
    c.m_leftVar = 7;
    Run<StatusCondition2Dialog>(IDD_STATUS_CONDITION2, c, [](HWND hDlg) {
        EXPECT_EQ(ItemCount(hDlg, IDC_STATE_VALUE), 0);
        EXPECT_FALSE(Enabled(hDlg, IDC_STATE_VALUE));
        PickItem(hDlg, IDC_STATE_KIND, 1);
        EXPECT_FALSE(Enabled(hDlg, IDC_STATE_VALUE));
        Click(hDlg, IDC_DATA_OK);
    });
    // The table SetUp built is put back as soon as the dialog has ended.
    FillSystemStatus2Table(ScrollKindNames);
    EXPECT_EQ(c.m_leftStatus, 1);
    // Kind item 1 is stored as state 1, while value 7 is kept though no combo could show it.
    EXPECT_EQ(c.m_leftVar, 7);
}

TEST_F(ConditionKindDialogTest, StatusCondition3NamesSubjectsWithoutTheSystem)
{
    C c;
    c.m_kind = CONDITION_STATUS3;
    c.m_leftStatus = 3;
    Run<StatusCondition3Dialog>(
        IDD_STATUS_CONDITION3, c,
        [](HWND hDlg) {
            // With SUBJECT_FORMS_CHARA the subject list has two items, the first "自分", and no
            // system.
            ASSERT_EQ(ItemCount(hDlg, IDC_STATE_SUBJECT), 2);
            EXPECT_EQ(Item(hDlg, IDC_STATE_SUBJECT, 0), "自分");
            EXPECT_EQ(ItemText(hDlg, IDC_STATE_KIND), "画面内にいる");
            EXPECT_EQ(Item(hDlg, IDC_COND_COMPARE, 1), "でないなら");
            PickItem(hDlg, IDC_STATE_SUBJECT, 1);
            PickItem(hDlg, IDC_COND_COMPARE, 1);
            Click(hDlg, IDC_DATA_OK);
        },
        false, SUBJECT_FORMS_CHARA);
    // Subject item 1 is stored as owner 1, and the compare item as its index.
    EXPECT_EQ(c.m_leftOwner, 1);
    EXPECT_EQ(c.m_leftStatus, 3);
    EXPECT_EQ(c.m_compare, 1);
}

TEST_F(ConditionKindDialogTest, TheDistanceNeverExceedsForty)
{
    C c;
    c.m_kind = CONDITION_DISTANCE;
    Run<DistanceConditionDialog>(IDD_DISTANCE_CONDITION, c, [](HWND hDlg) {
        // The axis combo holds 7 items; item 6 is stored as m_distanceMeasure 6.
        EXPECT_EQ(ItemCount(hDlg, IDC_DISTANCE_AXIS), 7);
        TypeText(hDlg, IDC_DISTANCE_VALUE, "99");
        // Typing 99 is pulled down to the maximum, 40, which OK stores.
        EXPECT_EQ(ItemText(hDlg, IDC_DISTANCE_VALUE), "40");
        PickItem(hDlg, IDC_DISTANCE_AXIS, 6);
        Shot(hDlg, "condition_distance.png");
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(c.m_value, 40);
    EXPECT_EQ(c.m_distanceMeasure, 6);
}

// Cancel, Escape and the close box of every kind store nothing.
TEST_F(ConditionKindDialogTest, EveryKindStoresNothingOnCancel)
{
    C c;
    c.m_leftVar = 2;
    c.m_value = 9;
    c.m_compare = 1;
    // The three endings: the Cancel button, IDCANCEL as Escape sends it, and 0 for posting
    // WM_CLOSE as the close box does.
    const int nEnds[] = {IDC_DATA_CANCEL, IDCANCEL, 0};
    int nEnd = 0;
    // Every template gets its value changed to 4 where it has one of these boxes, and its compare
    // set to item 0, so a store on ending would alter the record.
    const Step change = [&](HWND hDlg) {
        for (WORD wId : {IDC_COND_VALUE, IDC_STATUS_CONSTANT, IDC_DISTANCE_VALUE})
            if (GetDlgItem(hDlg, wId)) TypeText(hDlg, wId, "4");
        if (GetDlgItem(hDlg, IDC_COND_COMPARE)) PickItem(hDlg, IDC_COND_COMPARE, 0);
        if (nEnd) Click(hDlg, nEnd);
        else PostMessageA(hDlg, WM_CLOSE, 0, 0);
    };
    for (int n : nEnds) {
        nEnd = n;
        // Kinds are walked from the first to the last; the switch below matches them by their
        // numbers 1 to 6 and sends the last to default.
        for (int8_t cKind = CONDITION_COMMON_VARIABLE; cKind <= CONDITION_DISTANCE; ++cKind) {
            SCOPED_TRACE(testing::Message() << "kind " << int(cKind) << " end " << n);
            C edited = c;
            edited.m_kind = cKind;
            // The record is saved to bytes before the dialog, so the comparison after it covers
            // every field, not just the ones changed.
            const std::vector<uint8_t> before = Bytes(edited);
            // Starts nonzero so the check against 0 passes only through a dialog's own result.
            INT_PTR nResult = 1;
            switch (cKind) {
            case 1: nResult = Run<CommonVarConditionDialog>(IDD_COMMON_VAR_CONDITION, edited, change); break;
            case 2: nResult = Run<StageVarConditionDialog>(IDD_STAGE_VAR_CONDITION, edited, change); break;
            case 3: nResult = Run<CharaVarConditionDialog>(IDD_CHARA_VAR_CONDITION, edited, change); break;
            case 4: nResult = Run<StatusConditionDialog>(IDD_STATUS_CONDITION, edited, change); break;
            case 5: nResult = Run<StatusCondition2Dialog>(IDD_STATUS_CONDITION2, edited, change); break;
            case 6: nResult = Run<StatusCondition3Dialog>(IDD_STATUS_CONDITION3, edited, change); break;
            default: nResult = Run<DistanceConditionDialog>(IDD_DISTANCE_CONDITION, edited, change); break;
            }
            EXPECT_EQ(nResult, 0);
            // The saved bytes are the same as before, so none of the three endings stored anything
            // for any kind.
            EXPECT_EQ(Bytes(edited), before);
        }
    }
}

}  // namespace
