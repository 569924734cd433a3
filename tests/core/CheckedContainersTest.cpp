/*
 * Tests the checked containers' handling of a bad index. A bad index writes an "err" line to the
 * report, asks the main window to close (counted by MainWindowProbe), and hands back a fallback
 * element. For a vector the fallback is element 0. For a list it is one static default per element
 * type. An empty vector reports and then throws. A program can install its own ending, which the
 * program's containers use while the library's tables keep the close request. The file ends with
 * the helpers RemoveValue, Fill, Resize and ReleaseVectorStorage.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "library/core/CheckedContainers.h"
#include "library/core/Log.h"
#include "library/core/StringUtil.h"
#include "tests/support/TestSupport.h"

using kstest::ReadFileText;
using kstest::SplitLines;

namespace {

// Holds the helpers shared by this file's tests.
class CheckedContainersTest : public kstest::TempDirTest {
protected:
    std::vector<std::string> ReportLines() { return SplitLines(ReadFileText("Report_Test.txt")); }
    // Builds the expected report line; Message("V", -1, 3, 4) gives "err V[-1] ( 3 , 4 )".
    std::string Message(const char* kind, int index, int size, int elem)
    {
        std::string s;
        FormatString(s, "err %s[%d] ( %d , %d )", kind, index, size, elem);
        return s;
    }
};

TEST_F(CheckedContainersTest, GoodIndicesAreSilent)
{
    kstest::MainWindowProbe probe;
    CheckedVector<int32_t> v{10, 20, 30};
    EXPECT_EQ(10, v[0]);
    EXPECT_EQ(30, v[2]);
    v.At(1) = 21;
    EXPECT_EQ(21, v[1]);
    EXPECT_TRUE(ReportLines().empty());
    EXPECT_EQ(0, probe.TakeCloseRequests());
}

TEST_F(CheckedContainersTest, BadVectorIndexIsReportedClosesAndYieldsElementZero)
{
    // The cases are a negative index, an index equal to the size, and one far past the end.
    const int cases[] = {-1, 3, 1000000};
    for (int index : cases) {
        kstest::MainWindowProbe probe;
        // Starts the report afresh each round, so exactly one line is expected per round.
        ReportLogCreate(ReportLogPath());
        CheckedVector<int32_t> v{10, 20, 30};
        int32_t& r = v[index];
        EXPECT_EQ(&v[0], &r) << index;
        std::vector<std::string> lines = ReportLines();
        ASSERT_EQ(1u, lines.size()) << index;
        EXPECT_EQ(Message("V", index, 3, static_cast<int>(sizeof(int32_t))), lines[0]);
        EXPECT_EQ(1, probe.TakeCloseRequests()) << index;
    }
}

TEST_F(CheckedContainersTest, EmptyVectorReportsThenThrows)
{
    kstest::MainWindowProbe probe;
    CheckedVector<double> v;
    // An empty vector has no element 0 to hand back, so the access throws; the report line and the
    // close request still come first.
    try {
        v[0];
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ("invalid vector<T> subscript", e.what());
    }
    std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(Message("V", 0, 0, static_cast<int>(sizeof(double))), lines[0]);
    EXPECT_EQ(1, probe.TakeCloseRequests());
}

TEST_F(CheckedContainersTest, BadListIndexReturnsOneStaticDefault)
{
    kstest::MainWindowProbe probe;
    CheckedList<int32_t> empty;
    CheckedList<int32_t> list;
    list.push_back(1);
    list.push_back(2);
    EXPECT_EQ(2, list[1]);
    int32_t& a = empty[0];
    a = 77;  // changes persist from one failure to the next
    int32_t& b = list[5];
    // Both lists hand back the same int32_t default, even though one is empty and the other is
    // not.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(77, b);
    std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(Message("L", 0, 0, static_cast<int>(sizeof(int32_t))), lines[0]);
    EXPECT_EQ(Message("L", 5, 2, static_cast<int>(sizeof(int32_t))), lines[1]);
    EXPECT_EQ(2, probe.TakeCloseRequests());
}

TEST_F(CheckedContainersTest, DebugLogReceivesTheMessageOnlyWhenSwitchedOn)
{
    kstest::MainWindowProbe probe;
    CheckedVector<int8_t> v(2);
    // While the debug log is off, no EC file is written. After EcLogSetup the message goes there
    // too, ending in "\r\n", and the report still gets both lines.
    v[2];
    EXPECT_FALSE(kstest::FileExists("EC_Test.txt"));
    EcLogSetup(1, "EC_Test.txt");
    v[-2];
    EXPECT_EQ(Message("V", -2, 2, 1) + "\r\n", ReadFileText("EC_Test.txt"));
    EXPECT_EQ(2u, ReportLines().size());
}

// A program's own ending: the containers of its code and of the data model take it,
// the library's tables keep the library's close request, and an ending that never
// raises holds for the library's empty tables too.
int g_nProgramEndings = 0;
// This ending writes the report line and counts it, but makes no close request.
void CountProgramEnding(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize)
{
    WriteBadIndexReport(cKind, nIndex, nSize, nElementSize);
    ++g_nProgramEndings;
}

TEST_F(CheckedContainersTest, AnInstalledEndingIsTakenByTheProgramsContainersOnly)
{
    kstest::MainWindowProbe probe;
    g_nProgramEndings = 0;
    // Keeps the previous ending so that it can be put back at the end of the test.
    const BadIndexEnding previous = SetBadIndexEnding(BadIndexEnding{CountProgramEnding, true});
    CheckedVector<int32_t> program{1, 2};
    LibraryVector<int32_t> library{3, 4};
    CheckedList<int32_t> list;
    EXPECT_EQ(1, program[2]);
    EXPECT_EQ(1, program.At(-1));
    list[0];
    EXPECT_EQ(3, g_nProgramEndings);
    EXPECT_EQ(0, probe.TakeCloseRequests());
    // LibraryVector and LibraryAt still make close requests and do not count as program endings.
    EXPECT_EQ(3, library[5]);
    EXPECT_EQ(1, program.LibraryAt(-3));
    EXPECT_EQ(3, g_nProgramEndings);
    EXPECT_EQ(2, probe.TakeCloseRequests());
    // Nothing raises, not even the library's empty table.
    CheckedVector<double> emptyProgram;
    LibraryVector<double> emptyLibrary;
    EXPECT_NO_THROW(emptyProgram[0]);
    EXPECT_NO_THROW(emptyLibrary[0]);
    EXPECT_EQ(&emptyProgram[1], &emptyLibrary[1]);  // the type's one default element
    EXPECT_EQ(5, g_nProgramEndings);
    EXPECT_EQ(2, probe.TakeCloseRequests());
    SetBadIndexEnding(previous);
    // The library's ending again: a close request, and the empty vector raises.
    EXPECT_THROW(emptyProgram[0], std::out_of_range);
    EXPECT_EQ(5, g_nProgramEndings);
    EXPECT_EQ(1, probe.TakeCloseRequests());
    // There are ten bad accesses in this test, and each one writes one report line.
    EXPECT_EQ(10u, ReportLines().size());
}

TEST_F(CheckedContainersTest, RemoveValueFillAndResize)
{
    CheckedVector<int32_t> v{1, 5, 5, 2, 5};
    // Removes every 5 and returns true; with no match it returns false.
    EXPECT_TRUE(v.RemoveValue(5));
    EXPECT_EQ((std::vector<int32_t>{1, 2}), static_cast<std::vector<int32_t>&>(v));
    EXPECT_FALSE(v.RemoveValue(9));
    EXPECT_EQ(2, v.Count());

    v.Fill(7);
    EXPECT_EQ((std::vector<int32_t>{7, 7}), static_cast<std::vector<int32_t>&>(v));
    // Resize takes an optional fill value for the new elements. ReleaseVectorStorage frees the
    // vector's memory, leaving its capacity at 0.
    v.Resize(4, 3);
    EXPECT_EQ((std::vector<int32_t>{7, 7, 3, 3}), static_cast<std::vector<int32_t>&>(v));
    v.Resize(1);
    EXPECT_EQ(1, v.Count());
    ReleaseVectorStorage(v);
    EXPECT_EQ(0u, v.capacity());
}

}  // namespace
