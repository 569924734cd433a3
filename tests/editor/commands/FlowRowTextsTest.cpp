// The row texts of the flow list and the key-condition list: the input window, the
// pressed keys joined by the judgement type's sign (released and free keys left
// out), and the flow's command count, group and ID; values of damaged files give
// empty pieces.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "datamodel/FlowRecord.h"
#include "datamodel/KeyConditionRecord.h"
#include "editor/commands/FlowRowTexts.h"

namespace kstest {
namespace {

// One row of the key-condition table: the slots to mark pressed and released, the judgement type,
// whether the hold window is open-ended, its bounds, and the row text expected for them.
struct KeyCase {
    const char* szName;
    std::vector<int32_t> pressed;   // slots "押"
    std::vector<int32_t> released;  // slots "離"
    int8_t cJudge;
    int8_t bUnbounded;
    int16_t nFrom;
    int16_t nTo;
    std::string strText;
};
// gtest calls this overload to print a parameter, so each case is named by szName in output rather
// than as a byte dump of the struct.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.szName;
}

// Slot indices into m_keys; the expected texts show LEFT as "←" and Z, X and C as their letters.
const int32_t LEFT = 1;
const int32_t Z = 11;
const int32_t X = 12;
const int32_t C = 13;

class KeyConditionTextTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyConditionTextTest, ReadsAsTheListShowsIt)
{
    // Each pressed slot is set to 1 and each released slot to 2. Only the value-1 slots show in
    // the expected text, in slot order, each followed by a space and joined by the judge's sign.
    const KeyCase& c = GetParam();
    KeyConditionRecord condition;
    for (int32_t nSlot : c.pressed) condition.m_keys[nSlot] = 1;
    for (int32_t nSlot : c.released) condition.m_keys[nSlot] = 2;
    condition.m_keyJudge = c.cJudge;
    condition.m_holdUnbounded = c.bUnbounded;
    condition.m_holdFrom = c.nFrom;
    condition.m_holdTo = c.nTo;
    StringEx strText;
    // Formatting starts from an empty string because the formatter appends, as the next test
    // shows.
    FormatKeyConditionText(strText, 0, &condition);
    EXPECT_EQ(strText.SafeCStr(), c.strText);
}

// Judge 0 joins with "+", judge 1 with "･" and judge 2 with "/". Judge 9 gives an empty sign, so
// "← " and " Z" meet with two spaces. With m_holdUnbounded set, "∞" takes the place of nTo. With
// m_holdUnbounded at 0, the window reads nFrom～nTo, e.g. "5～20". With no pressed key the text ends
// at "： ".
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyConditionTextTest,
    ::testing::Values(KeyCase{"AllOfTwo", {LEFT, Z}, {}, 0, 1, 1, 1, "1～∞ ： ← + Z "},
                      KeyCase{"OneOf", {LEFT, Z}, {}, 1, 1, 1, 1, "1～∞ ： ← ･ Z "},
                      KeyCase{"ExactlyOne", {LEFT, Z, X}, {}, 2, 1, 1, 1, "1～∞ ： ← / Z / X "},
                      KeyCase{"ReleasedNotShown", {Z}, {LEFT, C}, 0, 1, 1, 1, "1～∞ ： Z "},
                      KeyCase{"Window", {LEFT, Z}, {}, 0, 0, 5, 20, "5～20 ： ← + Z "},
                      KeyCase{"NoKeys", {}, {X}, 0, 0, 5, 20, "5～20 ： "},
                      KeyCase{"DamagedJudge", {LEFT, Z}, {}, 9, 1, 1, 1, "1～∞ ： ←  Z "}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.szName); });

TEST(KeyConditionText, IsAppendedToWhatTheListPasses)
{
    KeyConditionRecord condition;
    condition.m_keys[Z] = 1;
    condition.m_holdUnbounded = 1;
    // The "01 " already in the string is kept in front of the condition.
    StringEx strText("01 ");
    FormatKeyConditionText(strText, 0, &condition);
    EXPECT_STREQ(strText.SafeCStr(), "01 1～∞ ： Z ");
}

TEST(KeyConditionText, AShortKeyListReadsItsSlotsOnly)
{
    KeyConditionRecord condition;
    // Resize(2, 0) leaves only slots 0 and 1, so LEFT is the only key that can be pressed. The
    // formatter must stop at the list's own count and yield just "← ".
    condition.m_keys.Resize(2, 0);
    condition.m_keys[LEFT] = 1;
    condition.m_holdUnbounded = 1;
    StringEx strText;
    FormatKeyConditionText(strText, 0, &condition);
    EXPECT_STREQ(strText.SafeCStr(), "1～∞ ： ← ");
}

TEST(FlowListText, CountsCommandsAndNamesGroupAndId)
{
    // Traced: 3 commands, default group, ID 1 give "×3 - A". No commands, group 26, ID 0 give "×0
    // z -". Group 40 with ID -3 gives "×0  ", both pieces empty. The string is reset to "" between
    // calls because the formatter appends.
    FlowRecord flow;
    flow.m_commands.resize(3);
    flow.m_id = 1;
    StringEx strText;
    FormatFlowListText(strText, 0, &flow);
    EXPECT_STREQ(strText.SafeCStr(), "×3 - A");
    flow.m_commands.clear();
    flow.m_group = 26;
    flow.m_id = 0;
    strText.Set("");
    FormatFlowListText(strText, 0, &flow);
    EXPECT_STREQ(strText.SafeCStr(), "×0 z -");
    flow.m_group = 40;
    flow.m_id = -3;
    strText.Set("");
    FormatFlowListText(strText, 0, &flow);
    EXPECT_STREQ(strText.SafeCStr(), "×0  ");
}

}  // namespace
}  // namespace kstest
