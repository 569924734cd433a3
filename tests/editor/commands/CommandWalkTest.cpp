// The walk's coverage of what a command holds beside its own fields: its move and shot
// blocks and its parameters, counted per kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "datamodel/CommandKinds.h"
#include "editor/commands/CommandDialogIds.h"
#include "tests/editor/commands/CommandWalk.h"

namespace cmdtest {
namespace {

// A coverage of a jump-like command holding both blocks and five parameters, counted
// over one table of the rows given (registered for the test's length only).
std::vector<std::string> CoverageOver(const std::vector<FieldRow>& rows, std::initializer_list<FieldRef> notEdited)
{
    const std::string strKey = "probe coverage";
    auto fnMake = []() -> std::unique_ptr<kstest::WalkSubject> {
        auto subject = std::make_unique<kstest::WalkSubjectOf<CommandRecord, CommandLocals>>();
        subject->m_Record.m_kind = CMD_JUMP;
        subject->m_Record.m_params.Resize(5, 0);
        subject->m_Record.ResetMove();
        subject->m_Record.ResetShot();
        return subject;
    };
    kstest::WalkTable table{"probe", IDD_WAIT_COMMAND, strKey, rows.data(), static_cast<int32_t>(rows.size()), fnMake};
    kstest::WalkTables().push_back(table);
    kstest::WalkCoverage coverage;
    coverage.strRecord = strKey;
    coverage.fnMake = fnMake;
    coverage.notEdited = notEdited;
    coverage.parts.push_back(kstest::WalkBlockPart<CommandRecord, &CommandRecord::m_move>("move block"));
    coverage.parts.push_back(kstest::WalkBlockPart<CommandRecord, &CommandRecord::m_shot>("shot block"));
    coverage.parts.push_back(kstest::WalkElementsPart<CommandRecord, &CommandRecord::m_params>("parameter"));
    std::vector<std::string> failures = kstest::CheckWalkCoverage(coverage);
    kstest::WalkTables().pop_back();
    return failures;
}

int32_t Counting(const std::vector<std::string>& failures, const std::string& strPart)
{
    return static_cast<int32_t>(std::count_if(failures.begin(), failures.end(), [&](const std::string& s) {
        return s.rfind(strPart, 0) == 0;
    }));
}

// A table that binds one field of the move block makes the block's every other field
// a failure until listed; the shot block, of which it binds nothing, is not checked.
TEST(CommandWalkCoverage, ABlockIsCheckedWholeOnceATableBindsAFieldOfIt)
{
    const std::vector<FieldRow> rows = {
        ValueRow(IDC_COMMAND_TIME, C::Through<&CommandRecord::m_move, &cEdMove::m_speed>(), -200, 200),
    };
    const int32_t nMoveFields = cEdMove().Fields().Count();
    std::vector<std::string> failures = CoverageOver(rows, {});
    EXPECT_EQ(Counting(failures, "move block"), nMoveFields - 1);
    EXPECT_EQ(Counting(failures, "shot block"), 0);
    EXPECT_EQ(Counting(failures, "parameter"), 0);
    EXPECT_GT(Counting(failures, "field "), 0);  // the command's own fields, none bound

    failures = CoverageOver(rows, {C::Through<&CommandRecord::m_move, &cEdMove::m_angle>()});
    EXPECT_EQ(Counting(failures, "move block"), nMoveFields - 2);
}

// A table that binds one parameter makes every other parameter of the kind a failure
// until listed.
TEST(CommandWalkCoverage, EveryParameterOfTheKindIsBoundOrListed)
{
    const std::vector<FieldRow> rows = {
        ValueRow(IDC_COMMAND_TIME, C::Element<&CommandRecord::m_params>(2), 0, 20),
    };
    std::vector<std::string> failures = CoverageOver(rows, {C::Element<&CommandRecord::m_params>(4)});
    EXPECT_EQ(Counting(failures, "parameter"), 3);
    EXPECT_NE(std::find_if(failures.begin(), failures.end(),
                           [](const std::string& s) { return s.rfind("parameter 0 ", 0) == 0; }),
              failures.end());
    EXPECT_EQ(Counting(failures, "move block"), 0);
}

}  // namespace
}  // namespace cmdtest
