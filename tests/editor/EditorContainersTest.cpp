// The Editor's containers: a bad index reported, the main window destroyed at once
// (no close request, so no exit question) and a usable element returned; the
// members that insert and erase, and the list's assignment.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CellGrid.h"
#include "datamodel/InheritFlags.h"
#include "datamodel/cEdBlock.h"
#include "editor/controls/EditorContainers.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/StringUtil.h"
#include "tests/support/TestSupport.h"

using kstest::ReadFileText;
using kstest::SplitLines;

namespace {

// A top-level window of its own class standing in for the Editor's frame; it
// counts the WM_CLOSE messages it is sent or posted.
class FrameProbe {
public:
    FrameProbe()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KsEditorFrameProbe";
        // When the class is already registered by an earlier test this call fails and the result
        // is ignored; the window is still created from the existing class.
        RegisterClassA(&wc);
        s_nCloses = 0;
        m_hWnd = CreateWindowExA(0, wc.lpszClassName, "frame", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        // Containers reach the frame through MainWindowHandle; the destructor clears it only while
        // it still refers to this window.
        MainWindowHandle = m_hWnd;
    }
    ~FrameProbe()
    {
        if (MainWindowHandle == m_hWnd) MainWindowHandle = nullptr;
        if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    }
    HWND Handle() const { return m_hWnd; }
    // WM_CLOSE messages waiting in the queue (for any window) or already handled.
    int Closes()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE)) ++s_nCloses;
        return s_nCloses;
    }

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        if (uMsg == WM_CLOSE) {
            ++s_nCloses;
            // Answering 0 without DefWindowProcA means a close request never destroys the frame;
            // only the count shows it was asked.
            return 0;
        }
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    static int s_nCloses;
    HWND m_hWnd;
};
int FrameProbe::s_nCloses = 0;

class EditorContainersTest : public kstest::TempDirTest {
protected:
    std::vector<std::string> ReportLines() { return SplitLines(ReadFileText("Report_Test.txt")); }
    static std::string Line(const char* szKind, int nIndex, int nSize, int nElement)
    {
        std::string s;
        // Kind is V for a vector or L for a list, then the bad index, the size and the element
        // size in bytes; reading index -1 of three int32_t values gives "err V[-1] ( 3 , 4 )".
        FormatString(s, "err %s[%d] ( %d , %d )", szKind, nIndex, nSize, nElement);
        return s;
    }
};

TEST_F(EditorContainersTest, BadVectorIndexDestroysTheFrameAtOnceAndYieldsElementZero)
{
    const int cases[] = {-1, 3};
    for (int nIndex : cases) {
        // A fresh report per case, so each case finds only its own line.
        ReportLogCreate(ReportLogPath());
        FrameProbe frame;
        EditorVector<int32_t> v{10, 20, 30};
        // Both -1 and 3 return a reference to element 0, the value 10.
        int32_t& r = v[nIndex];
        EXPECT_EQ(&v[0], &r) << nIndex;
        EXPECT_FALSE(IsWindow(frame.Handle())) << nIndex;
        // The frame was destroyed directly, so no WM_CLOSE was sent or posted.
        EXPECT_EQ(0, frame.Closes()) << nIndex;
        std::vector<std::string> lines = ReportLines();
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(Line("V", nIndex, 3, 4), lines[0]);
    }
}

TEST_F(EditorContainersTest, EmptyContainersYieldOneDefaultElementWithoutThrowing)
{
    FrameProbe frame;
    EditorVector<double> v;
    const EditorVector<double>& cv = v;
    double* p = nullptr;
    EXPECT_NO_THROW(p = &v[0]);
    EXPECT_EQ(0.0, *p);
    // On an empty container the fallback is one shared default object: vector, const vector and
    // list of double all return the same address.
    EXPECT_EQ(p, &cv[5]);  // the same object on every failure, const access too
    EditorList<double> list;
    EXPECT_EQ(p, &list[-1]);
    EXPECT_FALSE(IsWindow(frame.Handle()));
    std::vector<std::string> lines = ReportLines();
    // Three reports with size 0 and element size 8.
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(Line("V", 0, 0, 8), lines[0]);
    EXPECT_EQ(Line("V", 5, 0, 8), lines[1]);
    EXPECT_EQ(Line("L", -1, 0, 8), lines[2]);
}

TEST_F(EditorContainersTest, WithoutAMainWindowOnlyTheReportLineIsWritten)
{
    MainWindowHandle = nullptr;
    EditorVector<int16_t> v{1, 2};
    // At(2) on {1, 2} reports and returns element 0, which is 1.
    EXPECT_EQ(1, v.At(2));
    EditorList<int16_t> list;
    list.push_back(4);
    EXPECT_EQ(4, list[0]);
    list[1] = 9;
    std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(Line("V", 2, 2, 2), lines[0]);
    // Index 1 of a one-element int16_t list: size 1, element size 2.
    EXPECT_EQ(Line("L", 1, 1, 2), lines[1]);
}

TEST_F(EditorContainersTest, BadListIndexDestroysTheFrame)
{
    FrameProbe frame;
    EditorList<int32_t> list;
    for (int i = 0; i < 3; ++i) list.push_back(i);
    EXPECT_EQ(2, list[2]);
    EXPECT_TRUE(IsWindow(frame.Handle()));
    list[3];
    EXPECT_FALSE(IsWindow(frame.Handle()));
    EXPECT_EQ(0, frame.Closes());
    std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(Line("L", 3, 3, 4), lines[0]);
}

TEST_F(EditorContainersTest, TheLibraryPathStillAsksTheFrameToClose)
{
    // An Editor vector handed to library code as its base type keeps the library's
    // ending there while no program ending is installed.
    FrameProbe frame;
    EditorVector<int32_t> v{1, 2, 3};
    // Through the base type a bad index still returns element 0, and one WM_CLOSE reaches the
    // frame, which Proc leaves alive.
    CheckedVector<int32_t>& base = v;
    EXPECT_EQ(1, base[7]);
    EXPECT_TRUE(IsWindow(frame.Handle()));
    EXPECT_EQ(1, frame.Closes());
}

// Installed at start-up, the Editor's ending reaches every container of its code and
// of the data model (the stage grid and the inheritance flags among them), also for
// empty ones; the library's own tables still ask the frame to close.
class InstalledEndingTest : public EditorContainersTest {
protected:
    void SetUp() override
    {
        EditorContainersTest::SetUp();
        // The previous ending is kept so TearDown can restore it, since the setting outlives this
        // test.
        m_Previous = SetBadIndexEnding(BadIndexEnding{nullptr, false});
        InstallEditorBadIndexEnding();
    }
    void TearDown() override
    {
        SetBadIndexEnding(m_Previous);
        EditorContainersTest::TearDown();
    }
    BadIndexEnding m_Previous = {};
};

TEST_F(InstalledEndingTest, DataModelContainersDestroyTheFrame)
{
    struct Case {
        const char* szName;
        std::function<void()> fnAccess;
        std::string strLine;
    };
    CheckedVector<int32_t> vector{1, 2, 3};
    CellGrid<cEdBlock> grid;
    // Four cells, so index 4 is one past the end.
    grid.Reset(4, cEdBlock());
    CellGrid<cEdBlock> noCells;
    InheritFlags flags;
    // Two flags of value 1; each element is 1 byte.
    flags.assign(2, 1);
    InheritFlags noFlags;
    CheckedVector<std::string> noStrings;
    CheckedList<int16_t> list;
    const Case cases[] = {
        {"vector -1", [&] { EXPECT_EQ(1, vector[-1]); }, Line("V", -1, 3, 4)},
        {"vector size", [&] { EXPECT_EQ(1, vector.At(3)); }, Line("V", 3, 3, 4)},
        {"grid", [&] { EXPECT_EQ(&grid[0], &grid[4]); }, Line("V", 4, 4, static_cast<int>(sizeof(cEdBlock)))},
        {"empty grid", [&] { noCells[0].m_nGraphicNo = 5; }, Line("V", 0, 0, static_cast<int>(sizeof(cEdBlock)))},
        {"flags", [&] { EXPECT_EQ(1, flags[-1]); }, Line("V", -1, 2, 1)},
        {"empty flags", [&] { EXPECT_EQ(0, noFlags[0]); }, Line("V", 0, 0, 1)},
        {"empty vector", [&] { EXPECT_TRUE(noStrings[0].empty()); },
         Line("V", 0, 0, static_cast<int>(sizeof(std::string)))},
        {"list", [&] { list[2] = 4; }, Line("L", 2, 0, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        ReportLogCreate(ReportLogPath());
        FrameProbe frame;
        // No access throws; each one falls back to element 0 or the shared default object.
        EXPECT_NO_THROW(c.fnAccess());
        EXPECT_FALSE(IsWindow(frame.Handle()));
        EXPECT_EQ(0, frame.Closes());
        std::vector<std::string> lines = ReportLines();
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(c.strLine, lines[0]);
    }
}

TEST_F(InstalledEndingTest, TheLibrarysOwnTablesAskTheFrameToClose)
{
    FrameProbe frame;
    LibraryVector<int32_t> table{1, 2};
    LibraryVector<int32_t> none;
    CheckedVector<int32_t> given{5};
    // LibraryVector keeps the close request even with the Editor's ending installed: three bad
    // accesses give three WM_CLOSEs and the frame stays.
    EXPECT_EQ(1, table[2]);
    // LibraryAt(1) on {5} returns element 0, which is 5.
    EXPECT_EQ(5, given.LibraryAt(1));
    EXPECT_NO_THROW(none[0]);  // in the Editor nothing raises
    EXPECT_TRUE(IsWindow(frame.Handle()));
    EXPECT_EQ(3, frame.Closes());
}

std::vector<std::string> Items(const CheckedVector<std::string>& v)
{
    return std::vector<std::string>(v.begin(), v.end());
}

TEST(CheckedVectorEditTest, InsertBeforeOrAppend)
{
    const struct {
        std::vector<std::string> before;
        uint32_t nIndex;
        std::vector<std::string> after;
    } cases[] = {
        {{"A", "B"}, 1, {"A", "new", "B"}},
        {{"A", "B"}, 0, {"new", "A", "B"}},
        {{"A", "B"}, 2, {"A", "B", "new"}},
        {{"A", "B"}, 99, {"A", "B", "new"}},
        {{"A", "B"}, static_cast<uint32_t>(-1), {"A", "B", "new"}},
        {{}, 0, {"new"}},
    };
    for (const auto& c : cases) {
        EditorVector<std::string> v;
        v.assign(c.before.begin(), c.before.end());
        v.Insert(c.nIndex, "new");
        EXPECT_EQ(c.after, Items(v)) << c.nIndex;
    }
    // A value taken from the vector itself is copied before the elements move.
    EditorVector<std::string> v;
    v.assign({"A", "B", "C"});
    // v[2] refers into v itself; the result shows the value was copied before the elements
    // shifted.
    v.Insert(0, v[2]);
    EXPECT_EQ((std::vector<std::string>{"C", "A", "B", "C"}), Items(v));
}

TEST(CheckedVectorEditTest, EraseAtAndEraseCount)
{
    const std::vector<std::string> abcd = {"A", "B", "C", "D"};
    const struct {
        uint32_t nIndex;
        int32_t nCount;
        int32_t nResult;
        std::vector<std::string> after;
    } counts[] = {
        {1, 2, 1, {"A", "D"}},  {2, 5, 0, {"A", "B"}},           {0, 0, 1, abcd},
        {0, -3, 1, abcd},       {4, 1, 0, abcd},                 {0, 4, 1, {}},
        {3, 1, 1, {"A", "B", "C"}},
    };
    for (const auto& c : counts) {
        CheckedVector<std::string> v;
        v.assign(abcd.begin(), abcd.end());
        EXPECT_EQ(c.nResult, v.EraseCount(c.nIndex, c.nCount)) << c.nIndex << ", " << c.nCount;
        EXPECT_EQ(c.after, Items(v)) << c.nIndex << ", " << c.nCount;
    }
    CheckedVector<std::string> v;
    v.assign(abcd.begin(), abcd.end());
    // An index at the end, or -1 wrapped to the largest uint32_t, erases nothing and returns 0.
    EXPECT_EQ(0, v.EraseAt(4));
    EXPECT_EQ(0, v.EraseAt(static_cast<uint32_t>(-1)));
    EXPECT_EQ(abcd, Items(v));
    EXPECT_EQ(1, v.EraseAt(0));
    EXPECT_EQ((std::vector<std::string>{"B", "C", "D"}), Items(v));
}

TEST(CheckedVectorEditTest, ElementPtrCountsFromTheFirstElement)
{
    CheckedVector<int32_t> v{5, 6, 7};
    EXPECT_EQ(v.data(), v.ElementPtr(0));
    EXPECT_EQ(7, *v.ElementPtr(2));
    EXPECT_EQ(v.data() + 3, v.ElementPtr(3));  // the end position
    // A negative index gives the first element's address.
    EXPECT_EQ(v.data(), v.ElementPtr(-4));
    CheckedVector<int32_t> empty;
    EXPECT_EQ(empty.data(), empty.ElementPtr(0));
    // Filling an empty vector leaves it empty.
    empty.Fill(3);
    EXPECT_TRUE(empty.empty());
}

TEST(CheckedVectorEditTest, ZeroStructClearsEveryByte)
{
    struct Frame {
        int32_t nFrame;
        int32_t nDuration;
        uint8_t cLock;
        double dScale;
    } frame;
    // The 0xA5 pattern covers every byte, padding included, so the loop also checks that padding
    // is cleared.
    memset(&frame, 0xA5, sizeof frame);
    ZeroStruct(&frame);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&frame);
    for (size_t i = 0; i < sizeof frame; ++i) EXPECT_EQ(0, p[i]) << i;
}

std::vector<int32_t> Values(const CheckedList<int32_t>& list)
{
    return std::vector<int32_t>(list.begin(), list.end());
}

std::vector<const int32_t*> Nodes(const CheckedList<int32_t>& list)
{
    std::vector<const int32_t*> nodes;
    // Node addresses, so a later check can tell whether the nodes were reused or replaced.
    for (const int32_t& n : list) nodes.push_back(&n);
    return nodes;
}

TEST(CheckedListAssignTest, AssignmentKeepsTheCommonNodes)
{
    const struct {
        std::vector<int32_t> target;
        std::vector<int32_t> source;
    } cases[] = {
        {{1, 2, 3, 4, 5}, {8, 9}},
        {{1, 2}, {5, 6, 7, 8, 9}},
        {{1, 2, 3}, {}},
        {{}, {4}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        EditorList<int32_t> target, source;
        target.assign(c.target.begin(), c.target.end());
        source.assign(c.source.begin(), c.source.end());
        std::vector<const int32_t*> before = Nodes(target);
        // Assignment returns the target itself.
        EXPECT_EQ(&target, &(target = source));
        EXPECT_EQ(c.source, Values(target));
        EXPECT_EQ(c.source, Values(source));
        std::vector<const int32_t*> after = Nodes(target);
        // The first min(old, new) nodes keep their addresses; only the tail is added or dropped,
        // so assigning two values over five reuses two nodes and drops three.
        for (size_t i = 0; i < std::min(c.target.size(), c.source.size()); ++i) EXPECT_EQ(before[i], after[i]) << i;
    }
    EditorList<int32_t> self;
    self.assign({1, 2});
    // Self-assignment leaves the contents as they were.
    self = self;
    EXPECT_EQ((std::vector<int32_t>{1, 2}), Values(self));
}

TEST(CheckedListAssignTest, ElementsAreCopiedNotShared)
{
    EditorList<std::string> a, b;
    a.assign({"x", "y"});
    b = a;
    // Changing b's element leaves a's copy untouched.
    b[0] = "changed";
    EXPECT_EQ("x", a[0]);
    EXPECT_EQ("changed", b[0]);
}

}  // namespace
