// The Editor's file, path and small helpers: extensions, folder lists, the newest
// numbered record file, the free memory, the line stepper, the owned message boxes
// and the exit question, the animation patterns of a preview and control texts.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/core/AnimePattern.h"
#include "library/core/AppState.h"
#include "library/core/MemoryStatus.h"
#include "library/core/LineStep.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/core/SerializableRecord.h"
#include "library/core/StringEx.h"
#include "library/window/BoundControl.h"
#include "tests/support/TestSupport.h"

using kstest::MessageBoxLog;

namespace {

TEST(ExtensionTest, RemoveExtensionCutsAtTheLastDotOfTheWholePath)
{
    const struct {
        const char* szPath;
        int nResult;
        const char* szAfter;
    } cases[] = {
        {"a.b.c", 1, "a.b"},
        {"bmp\\chara.bmp", 1, "bmp\\chara"},
        {"data.old\\file", 1, "data"},
        {"plain", 0, "plain"},
        {"trailing.", 1, "trailing"},
        {"", 0, ""},
        {"表\\ソ.bmp", 1, "表\\ソ"},
    };
    for (const auto& c : cases) {
        char szPath[MAX_PATH];
        lstrcpyA(szPath, c.szPath);
        EXPECT_EQ(c.nResult, RemoveExtension(szPath)) << c.szPath;
        EXPECT_STREQ(c.szAfter, szPath) << c.szPath;

        StringEx str(c.szPath);
        EXPECT_EQ(c.nResult, RemoveExtensionString(str)) << c.szPath;
        EXPECT_STREQ(c.szAfter, str.SafeCStr()) << c.szPath;
    }
    // A path too long for the 260-byte buffer is left alone.
    StringEx longPath((std::string(300, 'a') + ".bmp").c_str());
    EXPECT_EQ(0, RemoveExtensionString(longPath));
    EXPECT_EQ(304, longPath.GetLength());
}

TEST(ExtensionTest, HasExtensionComparesExactly)
{
    const struct {
        const char* szPath;
        const char* szExt;
        int nResult;
    } cases[] = {
        {"a.bmp", "bmp", 1},      {"a.BMP", "bmp", 0}, {"a.bmp", "BMP", 0}, {"a.bmp.txt", "bmp", 0},
        {"dir.bmp\\a", "bmp", 0}, {"bmp", "bmp", 0},   {"a.", "", 1},       {"x\\y.wav", "wav", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.nResult, HasExtension(c.szPath, c.szExt)) << c.szPath << " " << c.szExt;
}

TEST(ExtensionTest, StripDirectoryString)
{
    const struct {
        const char* szPath;
        const char* szName;
    } cases[] = {{"bmp\\chara\\a.bmp", "a.bmp"}, {"a.bmp", "a.bmp"}, {"C:\\x\\", ""}, {"表\\ソ.bmp", "ソ.bmp"}, {"", ""}};
    for (const auto& c : cases) {
        StringEx str(c.szPath);
        StripDirectoryString(str);
        EXPECT_STREQ(c.szName, str.SafeCStr()) << c.szPath;
    }
}

class FolderListTest : public kstest::TempDirTest {};

TEST_F(FolderListTest, ListFilesAppendsMatchesAfterWhatTheListHolds)
{
    CreateDirectoryA("in", nullptr);
    CreateDirectoryA("in\\sub.bmp", nullptr);
    for (const char* szName : {"in\\a.bmp", "in\\b.bmp", "in\\c.BMP.txt", "in\\d.wav"}) kstest::WriteFileBytes(szName, {1});

    std::vector<StringEx> out = {StringEx("kept")};
    EXPECT_EQ(1, ListFilesWithExtension(out, "in", "bmp"));
    std::vector<std::string> names;
    for (const StringEx& s : out) names.push_back(s.SafeCStr());
    ASSERT_EQ(4u, names.size());
    EXPECT_EQ("kept", names[0]);
    std::vector<std::string> found(names.begin() + 1, names.end());
    std::sort(found.begin(), found.end());
    // Folders that match are listed too.
    EXPECT_EQ((std::vector<std::string>{"in\\a.bmp", "in\\b.bmp", "in\\sub.bmp"}), found);

    std::vector<StringEx> none = {StringEx("kept")};
    EXPECT_EQ(0, ListFilesWithExtension(none, "in", "png"));
    EXPECT_EQ(0, ListFilesWithExtension(none, "missing", "bmp"));
    ASSERT_EQ(1u, none.size());
    EXPECT_STREQ("kept", none[0].SafeCStr());

    // A pattern longer than a path is refused, not cut to another search.
    std::string longFolder(255, 'x');
    EXPECT_EQ(0, ListFilesWithExtension(none, longFolder.c_str(), "bmp"));
    EXPECT_EQ(1u, none.size());
}

class TinyRecord : public SerializableRecord {
public:
    int32_t m_nValue = 0;
    TinyRecord() { RegisterFields(DATA_VERSION); }
    void RegisterFields(int32_t) override
    {
        ClearFields();
        AddField4(&m_nValue, 1);
    }
};

TEST_F(FolderListTest, LoadLatestNumberedReadsTheNewestFile)
{
    SetDataVersion(DATA_VERSION, 0);
    TinyRecord rec;
    EXPECT_EQ(0, SerializableRecord::LoadLatestNumbered(rec, "stage.stg4", "bak"));
    for (int n : {2, 10, 9}) {
        TinyRecord w;
        w.m_nValue = n;
        char szName[MAX_PATH];
        wsprintfA(szName, "stage.bak_%03d", n);
        ASSERT_EQ(1, w.Save(szName));
    }
    EXPECT_EQ(1, SerializableRecord::LoadLatestNumbered(rec, "stage.stg4", "bak"));
    EXPECT_EQ(10, rec.m_nValue);
    // The newest file damaged: 0.
    kstest::WriteFileBytes("stage.bak_011", {1, 2});
    EXPECT_EQ(0, SerializableRecord::LoadLatestNumbered(rec, "stage.stg4", "bak"));
}

TEST(FreeMemoryTest, SaturatesToTheSizeOfTheBuild)
{
    const uint64_t nSixGb = 6ull << 30;
    // The 32-bit program's size_t cannot hold 6 GB; the 64-bit one reads it whole.
    EXPECT_EQ(0xFFFFFFFFull, SaturateMemorySize(nSixGb, 0xFFFFFFFFull));
    EXPECT_EQ(nSixGb, SaturateMemorySize(nSixGb, 0xFFFFFFFFFFFFFFFFull));
    EXPECT_EQ(1234567ull, SaturateMemorySize(1234567ull, 0xFFFFFFFFull));
    EXPECT_EQ(0xFFFFFFFFull, SaturateMemorySize(0xFFFFFFFFull, 0xFFFFFFFFull));

    MEMORYSTATUSEX ms = {};
    ms.dwLength = sizeof ms;
    ASSERT_TRUE(GlobalMemoryStatusEx(&ms));
    const uint64_t nExpected = SaturateMemorySize(ms.ullAvailPhys, SIZE_MAX);
    const uint64_t nFree = FreePhysicalMemory();
    EXPECT_GT(nFree, 0u);
    // Other programs run beside the test: within 256 MB of the system's figure.
    EXPECT_LT(nFree > nExpected ? nFree - nExpected : nExpected - nFree, 256ull << 20);
}

struct LineStep {
    bool bReached;
    double dX;
    double dY;
};

// Tenths do not add up exactly in binary: positions are compared within 1e-6.
void ExpectSteps(double dX, double dY, int nTargetX, int nTargetY, double dSpeed, const std::vector<LineStep>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        const bool bReached = LineReachesCell(&dX, &dY, nTargetX, nTargetY, dSpeed);
        EXPECT_EQ(steps[i].bReached, bReached) << "call " << i;
        EXPECT_NEAR(steps[i].dX, dX, 1e-6) << "call " << i;
        EXPECT_NEAR(steps[i].dY, dY, 1e-6) << "call " << i;
    }
}

TEST(LineReachesCellTest, StepsOneCellPerCallAlongTheMajorAxis)
{
    // dy is 0: y never moves; each call crosses one cell until x is in cell 5 (the
    // sum of tenths stays just below 5.0 there, so cell 5 is entered at 5.1).
    ExpectSteps(2.5, 3.5, 5, 3, 1.0, {{false, 3.5, 3.5}, {false, 4.5, 3.5}, {true, 5.1, 3.5}});
    // Already in the target cell: one step on both axes, then success.
    ExpectSteps(2.5, 3.5, 2, 3, 1.0, {{true, 2.6, 3.6}});
    // x the major axis, y following on every third step (|dx| 3, |dy| 1, error from 1).
    ExpectSteps(0.5, 0.5, 3, 1, 1.0, {{false, 1.5, 0.8}, {false, 2.5, 1.3}, {true, 3.0, 1.3}});
    // Backwards along y, x following (|dx| 1, |dy| 3, then 1 and 2 from the new cell).
    ExpectSteps(0.5, 3.5, 1, 0, 1.0, {{false, 0.8, 2.5}, {false, 1.3, 1.5}, {true, 1.3, 1.0}});
    // A diagonal takes y as the major axis and moves x on every step.
    ExpectSteps(0.5, 0.5, 2, 2, 1.0, {{false, 1.5, 1.5}, {true, 2.0, 2.0}});
}

TEST(LineReachesCellTest, SpeedScalesTheSteps)
{
    // Steps of 0.125 are exact: ten of them move 1.25 cells.
    ExpectSteps(0.5, 0.5, 10, 0, 1.25, {{false, 1.75, 0.5}, {false, 3.0, 0.5}});
    ExpectSteps(4.0, 0.5, 0, 0, 2.5, {{false, 1.5, 0.5}, {true, 0.75, 0.5}});
}

class MessageBoxesTest : public kstest::TempDirTest {};

TEST_F(MessageBoxesTest, ConfirmExitAsksAndAnswersYesOnly)
{
    const struct {
        int nAnswer;
        bool bExit;
    } cases[] = {{IDYES, true}, {IDNO, false}, {IDCANCEL, false}};
    for (const auto& c : cases) {
        MessageBoxLog::Get().Clear();
        MessageBoxLog::Get().Answer(c.nAnswer);
        EXPECT_EQ(c.bExit, ConfirmExit(nullptr));
        ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size());
        EXPECT_EQ("終了しますか？\n", MessageBoxLog::Get().Boxes()[0].text);
        EXPECT_EQ("終了確認", MessageBoxLog::Get().Boxes()[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_YESNO), MessageBoxLog::Get().Boxes()[0].type);
    }
}

TEST_F(MessageBoxesTest, OwnedBoxesAreBoundedAndCaptioned)
{
    EXPECT_EQ(IDOK, ShowMessageBoxOwned(nullptr, "text", "caption", MB_OK));
    ErrorBoxOwnedF(nullptr, "%s:%d", std::string(3000, 'x').c_str(), 5);
    const std::vector<kstest::ShownBox>& boxes = MessageBoxLog::Get().Boxes();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("caption", boxes[0].caption);
    EXPECT_EQ("エラー", boxes[1].caption);
    EXPECT_EQ(std::string(1023, 'x'), boxes[1].text);
}

TEST_F(MessageBoxesTest, SystemResourceExitShowsOnlyInDebugAndAsksToClose)
{
    kstest::MainWindowProbe probe;
    SystemResourceExit();
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
    EXPECT_EQ(1, probe.TakeCloseRequests());
    EcLogSetup(1, "EC_Test.txt");
    SystemResourceExit();
    EcLogSetup(0, "EC_Test.txt");
    ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("システムリソース不足です！", MessageBoxLog::Get().Boxes()[0].text);
    EXPECT_EQ(1, probe.TakeCloseRequests());
}

TEST(AnimePatternSetTest, SetPatternsCopiesTheListAndStartsOver)
{
    const int32_t walk[] = {1, 2, 0, 2, 2, 0, ANIME_LOOP, 0, 0};
    const int32_t* const source[] = {walk, walk, nullptr};
    AnimePattern player;
    player.Build(source);
    player.Set(1, 1);
    player.Step();
    player.Step();
    ASSERT_EQ(1, player.Entry());

    CheckedVector<CheckedVector<AnimeFrame>> patterns(1);
    AnimeFrame frame;
    ZeroStruct(&frame);
    frame.m_nFrame = 7;
    frame.m_nDuration = 3;
    patterns[0].push_back(frame);
    frame.m_nFrame = ANIME_HOLD;
    patterns[0].push_back(frame);
    player.SetPatterns(patterns);
    EXPECT_EQ(1, player.PatternCount());
    EXPECT_EQ(0, player.Pattern());
    EXPECT_EQ(0, player.Entry());
    EXPECT_EQ(0, player.Tick());
    patterns[0][0].m_nFrame = 99;  // a copy: the player keeps its own frames
    EXPECT_EQ(7, player.Frame());
    EXPECT_EQ(7, player.Step());
    player.SetPatterns(player.Patterns());
    EXPECT_EQ(0, player.Tick());
    EXPECT_EQ(7, player.Frame());
}

TEST(BoundControlTextTest, AppendTextAddsToWhatTheControlShows)
{
    HWND hEdit = CreateWindowExA(0, "EDIT", "start", WS_POPUP | ES_MULTILINE, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(hEdit);
    BoundControl ctrl;
    EXPECT_EQ(nullptr, ctrl.m_hPopupMenu);
    ctrl.m_hWnd = hEdit;
    StringEx str;
    ctrl.GetText(str);
    EXPECT_STREQ("start", str.SafeCStr());
    ctrl.AppendText(" more");
    ctrl.AppendTextF("(%d,%d)\r\n", 3, -4);
    ctrl.GetText(str);
    EXPECT_STREQ("start more(3,-4)\r\n", str.SafeCStr());

    // A formatted text longer than the buffer is cut to 1023 bytes; reading back
    // takes at most 1023 bytes too.
    ctrl.SetText("");
    ctrl.AppendTextF("%s", std::string(2000, 'y').c_str());
    char buf[4096];
    EXPECT_EQ(1023, GetWindowTextA(hEdit, buf, sizeof buf));
    ctrl.AppendText("z");
    ctrl.GetText(str);
    EXPECT_EQ(1023, str.GetLength());
    DestroyWindow(hEdit);
}

}  // namespace
