// The one-line text of conditions: one case per kind and operand shape in the hero
// and the character forms, and conditions of damaged files whose numbers name no
// row (empty pieces, the Editor left running).
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "datamodel/ConditionRecord.h"
#include "datamodel/ConditionVocabulary.h"
#include "editor/commands/ConditionText.h"
#include "tests/editor/commands/CommandLinesFixture.h"

namespace kstest {
namespace {

// The name is also the gtest suffix; eForms picks the row-text function, fnBuild fills a default
// record, and strText is the whole expected line.
struct ConditionCase {
    const char* szName;
    ConditionSubjectForms eForms;
    std::function<void(ConditionRecord&)> fnBuild;
    std::string strText;
};
// Lets gtest print a case as its name in failure messages.
void PrintTo(const ConditionCase& c, std::ostream* os)
{
    *os << c.szName;
}

// The test compares eForms only against CHARA, so any other value runs the hero form.
const ConditionSubjectForms HERO = SUBJECT_FORMS_HERO;
const ConditionSubjectForms CHARA = SUBJECT_FORMS_CHARA;

// A status condition: the left status of a subject against a constant.
void Status(ConditionRecord& c, int8_t cOwner, int8_t cStatus)
{
    // Only the left operand is set; the right side, value and compare keep the record's defaults
    // unless a case overrides them.
    c.m_kind = CONDITION_STATUS;
    c.m_leftType = 0;
    c.m_leftOwner = cOwner;
    c.m_leftStatus = cStatus;
}

// Function-local static, built once on first call.
const std::vector<ConditionCase>& KindCases()
{
    static const std::vector<ConditionCase> cases = {
        {"CommonVariable", HERO,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_COMMON_VARIABLE;
             // The expected text pads the variable number to three digits, 5 becoming 005.
             c.m_leftVar = 5;
             c.m_value = 3;
             c.m_compare = 2;
         },
         "コモン変数条件 ： 「005 鍵の数」 が 3 以上"},
        {"StageVariable", CHARA,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_STAGE_VARIABLE;
             c.m_leftVar = 1;
             c.m_value = -4;
             c.m_compare = 1;
         },
         "ステージ変数条件 ： 「001 扉」 が -4 でない"},
        {"CharaVariable", HERO,
         [](ConditionRecord& c) {
             // This form prints the bare number, 8 rather than 008.
             c.m_kind = CONDITION_CHARA_VARIABLE;
             c.m_leftVar = 8;
             // With compare left at its default, the expected text ends in である, as in every case
             // here that leaves compare unset.
             c.m_value = 999999;
         },
         "キャラ変数条件 ： キャラ変数 「8 キャラ変数-8」が 999999 である"},
        {"HeroHpInPercent", HERO,
         [](ConditionRecord& c) {
             // Same record as OwnHpInPercent below; only the form differs, so owner 0 reads as 主人公
             // in the hero form and 自分 in the character form.
             Status(c, 0, 1);
             c.m_value = 50;
             // m_percent 1 appends % to the value, giving 50%.
             c.m_percent = 1;
             c.m_compare = 3;
         },
         "ステータス条件 ： 主人公 の HP が 50% 以下"},
        {"OwnHpInPercent", CHARA,
         [](ConditionRecord& c) {
             Status(c, 0, 1);
             c.m_value = 50;
             c.m_percent = 1;
             c.m_compare = 3;
         },
         "ステータス条件 ： 自分 の HP が 50% 以下"},
        {"TargetsCharaVariableAgainstRandom", CHARA,
         [](ConditionRecord& c) {
             // Owner 1 with status 0 prints the character variable named by m_leftVar 3; right
             // type 1 prints the range m_randomMin to m_randomMax as 1～6.
             Status(c, 1, 0);
             c.m_leftVar = 3;
             c.m_rightType = 1;
             c.m_randomMin = 1;
             c.m_randomMax = 6;
             c.m_compare = 4;
         },
         "ステータス条件 ： ターゲット の 「3 キャラ変数-3」 が 1～6 より上"},
        {"SystemValueAgainstStatus", CHARA,
         [](ConditionRecord& c) {
             // Owner 2 prints the status with no owner word and no の.
             Status(c, 2, 3);
             c.m_rightType = 2;
             c.m_rightOwner = 0;
             c.m_rightStatus = 7;
             c.m_compare = 5;
         },
         "ステータス条件 ： スコア が 自分 の マーク番号 より下"},
        {"StatusAgainstCharaVariable", HERO,
         [](ConditionRecord& c) {
             Status(c, 1, 11);
             c.m_rightType = 2;
             c.m_rightOwner = 1;
             c.m_rightStatus = 0;
             c.m_rightVar = 2;
         },
         "ステータス条件 ： ターゲット の 防御力 が ターゲット の 「2 キャラ変数-2」 である"},
        {"StatusAgainstSystemValue", HERO,
         [](ConditionRecord& c) {
             Status(c, 0, 13);
             c.m_rightType = 2;
             c.m_rightOwner = 2;
             c.m_rightStatus = 0;
         },
         "ステータス条件 ： 主人公 の 止まりやすさ が 時間 である"},
        {"VariableAgainstVariable", HERO,
         [](ConditionRecord& c) {
             // Left type 1 against right type 3 compares two variables; the expected names match
             // those of the common (kind 0) and stage (kind 1) cases above.
             c.m_kind = CONDITION_STATUS;
             c.m_leftType = 1;
             c.m_leftVarKind = 0;
             c.m_leftVar = 5;
             c.m_rightType = 3;
             c.m_rightVarKind = 1;
             c.m_rightVar = 1;
             c.m_compare = 2;
         },
         "ステータス条件 ： 「005 鍵の数」が 「001 扉」 以上"},
        {"CharaState", CHARA,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_STATUS2;
             c.m_leftOwner = 0;
             c.m_leftStatus = 3;
             c.m_leftVar = 2;
         },
         "ステータス条件2 ： 自分 の 飛行 が ON (ブロックに当たる) である"},
        {"GiantFromOne", HERO,
         [](ConditionRecord& c) {
             // The stored 3 is expected as ×9, so this form maps the value instead of printing it
             // raw.
             c.m_kind = CONDITION_STATUS2;
             c.m_leftOwner = 1;
             c.m_leftStatus = 5;
             c.m_leftVar = 3;
             c.m_compare = 2;
         },
         "ステータス条件2 ： ターゲット の 巨大化 が ×9 以上"},
        {"SystemState", CHARA,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_STATUS2;
             c.m_leftOwner = 2;
             c.m_leftStatus = 1;
             c.m_leftVar = 1;
             c.m_compare = 1;
         },
         "ステータス条件2 ： 縦スクロール が オートスクロール でない"},
        {"StateHoldsNot", HERO,
         [](ConditionRecord& c) {
             // This kind prints no value; compare 1 gives でないなら.
             c.m_kind = CONDITION_STATUS3;
             c.m_leftOwner = 1;
             c.m_leftStatus = 2;
             c.m_compare = 1;
         },
         "ステータス条件3 ： ターゲット が ブロックに乗っている(ブロックキャラも含む) でないなら"},
        {"Distance", CHARA,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_DISTANCE;
             c.m_value = 12;
         },
         "距離条件 ： 横 12 以内"},
        {"DistanceOutsideACircle", CHARA,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_DISTANCE;
             // Measure 6 gives 円; left at its default, as in Distance, it gives 横.
             c.m_distanceMeasure = 6;
             c.m_value = 40;
             c.m_compare = 1;
         },
         "距離条件 ： 円 40 外"},
    };
    return cases;
}

// Numbers no table has a row for: each gives an empty piece.
const std::vector<ConditionCase>& DamagedCases()
{
    // Every case here must still produce a line without stopping the editor.
    static const std::vector<ConditionCase> cases = {
        {"KindNone", HERO, [](ConditionRecord& c) { c.m_kind = CONDITION_NONE; }, ""},
        {"KindPastTheTable", HERO, [](ConditionRecord& c) { c.m_kind = 8; }, ""},
        {"KindNegative", HERO, [](ConditionRecord& c) { c.m_kind = -3; }, ""},
        {"VariablePastTheNames", HERO,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_COMMON_VARIABLE;
             // The number is still printed with an empty name, and compare 9 prints nothing,
             // leaving the trailing space.
             c.m_leftVar = 300;
             c.m_compare = 9;
         },
         "コモン変数条件 ： 「300 」 が 0 "},
        {"NegativeStageVariable", HERO,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_STAGE_VARIABLE;
             // The sign comes before the padding, -2 becoming -002.
             c.m_leftVar = -2;
             c.m_compare = -1;
         },
         "ステージ変数条件 ： 「-002 」 が 0 "},
        {"CharaVariableNine", HERO,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_CHARA_VARIABLE;
             // Unlike 8 above, variable 9 prints empty brackets with no number at all.
             c.m_leftVar = 9;
         },
         "キャラ変数条件 ： キャラ変数 「」が 0 である"},
        {"SubjectStatusAndOperandsOutside", HERO,
         [](ConditionRecord& c) {
             // Owner 7, status 99 and right type 9 each give an empty piece, yet the value 4 still
             // appears.
             Status(c, 7, 99);
             c.m_rightType = 9;
             c.m_value = 4;
             c.m_compare = 6;
         },
         "ステータス条件 ：  の  が 4 "},
        {"SystemValueOutside", CHARA,
         [](ConditionRecord& c) {
             Status(c, 2, 5);
             c.m_rightType = 2;
             c.m_rightOwner = 2;
             c.m_rightStatus = -1;
         },
         "ステータス条件 ：  が  である"},
        {"LeftOperandOfNoType", CHARA,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_STATUS;
             // Left type 5 drops the left side, so the text begins at the right operand.
             c.m_leftType = 5;
             c.m_rightType = 3;
             c.m_rightVarKind = 4;
             c.m_rightVar = 2;
         },
         "ステータス条件 ： 「002 」 である"},
        {"SystemStateOutside", CHARA,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_STATUS2;
             c.m_leftOwner = 2;
             c.m_leftStatus = 2;
         },
         "ステータス条件2 ：  が  である"},
        {"StateValueOutside", CHARA,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_STATUS2;
             c.m_leftStatus = 1;
             c.m_leftVar = 2;
         },
         "ステータス条件2 ： 自分 の 透明 が  である"},
        {"CharaStateOutside", CHARA,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_STATUS3;
             c.m_leftOwner = 3;
             c.m_leftStatus = 4;
             c.m_compare = 2;
         },
         "ステータス条件3 ：  が  "},
        {"DistanceAxisAndRangeOutside", CHARA,
         [](ConditionRecord& c) {
             c.m_kind = CONDITION_DISTANCE;
             c.m_distanceMeasure = 7;
             c.m_value = 10;
             c.m_compare = -1;
         },
         "距離条件 ：  10 "},
    };
    return cases;
}

// Conditions are made as in the running Editor, which registers records for the
// current data version (an older version's layout leaves the operands uncleared).
class ConditionTextTest : public CommandLinesTest, public ::testing::WithParamInterface<ConditionCase> {
protected:
    // The current version is saved before switching, so TearDown can restore it for later tests.
    void SetUp() override
    {
        CommandLinesTest::SetUp();
        m_nOldVersion = CurrentDataVersion;
        SetDataVersion(DATA_VERSION, 0);
    }
    void TearDown() override
    {
        SetDataVersion(m_nOldVersion, 0);
        CommandLinesTest::TearDown();
    }

    int32_t m_nOldVersion = 0;
};

// Case names become test names, so they must be unique within each suite.
std::string ConditionCaseName(const ::testing::TestParamInfo<ConditionCase>& info)
{
    return info.param.szName;
}

TEST_P(ConditionTextTest, ShowsItsTextAndLeavesTheEditorRunning)
{
    const ConditionCase& c = GetParam();
    ConditionRecord condition;
    c.fnBuild(condition);
    // Starting with other text checks that the row-text function replaces the string rather than
    // appending to it.
    StringEx strText("前に残った文字");
    (c.eForms == CHARA ? CharaConditionRowText : HeroConditionRowText)(strText, 3, &condition);
    EXPECT_EQ(std::string(strText.SafeCStr()), c.strText);
    // Checked after every case, so a damaged number must not stop the editor.
    EXPECT_TRUE(EditorAlive());
}

// The same test runs over both lists, prefixed Kinds/ and Damaged/.
INSTANTIATE_TEST_SUITE_P(Kinds, ConditionTextTest, ::testing::ValuesIn(KindCases()), ConditionCaseName);
INSTANTIATE_TEST_SUITE_P(Damaged, ConditionTextTest, ::testing::ValuesIn(DamagedCases()), ConditionCaseName);

}  // namespace
}  // namespace kstest
