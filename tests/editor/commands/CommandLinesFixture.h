#pragma once
// A small project for the command lines: databases, common and stage palettes and the
// names of common and stage variables, put into the program's globals for each test
// and cleared again after it. A probe stands in for the main window, so a test sees
// whether a line asked the Editor to end.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/CommandRecord.h"
#include "tests/support/TestSupport.h"

namespace kstest {

class CommandLinesTest : public TempDirTest {
public:
    // A command of the family and kind with as many parameters as the kind carries,
    // and the blocks its kind uses.
    static CommandRecord Command(int32_t nKind, int8_t cFamily = 0);
    // The line the list shows for the command.
    static std::string Line(CommandRecord& cmd);

protected:
    void SetUp() override;
    void TearDown() override;
    // True while the main window lives and nothing was reported as a bad index.
    bool EditorAlive();

    MainWindowProbe* m_pProbe = nullptr;
};

// One row of a table of cases: a name, the command's kind, what is set on a new
// command of that kind and the line it shows.
struct LineCase {
    const char* szName;
    int32_t nKind;
    std::function<void(CommandRecord&)> fnBuild;
    std::string strLine;
};
// Test names and failure reports name a case by its name.
inline void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.szName;
}

// Each case of a table makes its command and expects its line, with the Editor left
// running.
class CommandLineCaseTest : public CommandLinesTest, public ::testing::WithParamInterface<LineCase> {};
std::string LineCaseName(const ::testing::TestParamInfo<LineCase>& info);

}  // namespace kstest
