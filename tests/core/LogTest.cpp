/*
 * These tests drive the logging layer through its public calls and check what lands in the report
 * file, the debug log and the recorded message boxes. The report is Report_Test.txt, and the tests
 * expect it to be open when each one starts. The debug log stays off until EcLogSetup names its
 * file. Later tests cover places reserved in the report: lines written behind an unfilled place
 * are held, and background tasks fill their places in the order they were started. The last test
 * covers the start-up profile lines.
 */
#include <gtest/gtest.h>

#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/ReportTask.h"
#include "library/core/StartupProfile.h"
#include "library/core/StringUtil.h"
#include "tests/support/TestSupport.h"

using kstest::MessageBoxLog;
using kstest::ReadFileText;

namespace {

// Adds nothing to kstest::TempDirTest; every bare file name below is relative to the current
// folder that fixture leaves.
class LogTest : public kstest::TempDirTest {};

TEST_F(LogTest, ReportLogWritesOneLinePerCallEndingInCrLf)
{
    // Each successful write returns 1 and ends with CRLF; double-byte text passes through
    // unchanged.
    EXPECT_EQ(1, ReportLog("App : ver %s", "501"));
    EXPECT_EQ(1, ReportLog("%d %s", 7, "日本語"));
    EXPECT_EQ("App : ver 501\r\n7 日本語\r\n", ReadFileText("Report_Test.txt"));
}

TEST_F(LogTest, ReportLogCreateEmptiesAnOldFileAndFailsOnABadPath)
{
    ReportLog("old line");
    char szPath[MAX_PATH];
    // A full path names the same file as the report already open, so the create replaces the file
    // that holds "old line".
    GetFullPathNameA("Report_Test.txt", MAX_PATH, szPath, nullptr);
    EXPECT_EQ(1, ReportLogCreate(szPath));
    EXPECT_EQ("", ReadFileText("Report_Test.txt"));
    // A path into a missing folder gives 0 rather than a new file.
    EXPECT_EQ(0, ReportLogCreate("no-such-folder\\Report.txt"));
}

TEST_F(LogTest, ReportLogFailsWhenTheFileIsGone)
{
    DeleteFileA("Report_Test.txt");
    EXPECT_EQ(0, ReportLog("lost"));
    // ReportLogError shows no box when its write fails, so the box log below stays empty.
    EXPECT_EQ(0, ReportLogBoth("lost"));
    EXPECT_EQ(0, ReportLogError("lost"));
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
}

TEST_F(LogTest, DebugLogIsSilentWhileSwitchedOff)
{
    // The probe counts the close requests sent to the main window, which is how EcLogAndClose is
    // checked here.
    kstest::MainWindowProbe probe;
    EXPECT_EQ(0, EcLogLine("a"));
    EXPECT_EQ(0, EcLog("%d", 1));
    EXPECT_EQ(0, DebugErrorBoxF("box %d", 1));
    // Even with the debug log off, this call still asks once for the window to close.
    EcLogAndClose(probe.Handle(), "closing %d", 1);
    EXPECT_FALSE(kstest::FileExists("EC_Test.txt"));
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
    EXPECT_EQ(1, probe.TakeCloseRequests());
}

TEST_F(LogTest, DebugLogStartsANewFileOnItsFirstLineThenAppends)
{
    // Without a number after it, "old" would survive; the first line after setup replaces the
    // file.
    kstest::WriteFileBytes("EC_Test.txt", {'o', 'l', 'd', '\n'});
    EcLogSetup(1, "EC_Test.txt");
    EXPECT_EQ(1, EcLogLine("100%d"));  // a finished text: '%' is an ordinary character
    EXPECT_EQ(1, EcLog("n=%d", 5));
    EXPECT_EQ(1, EcLogText("t"));
    EXPECT_EQ("100%d\r\nn=5\r\nt\r\n", ReadFileText("EC_Test.txt"));
}

TEST_F(LogTest, BothLogsStayInTheFolderTheyWereSetUpInAfterTheFolderChanges)
{
    // Both logs are set up with relative names while the test folder is current.
    ReportLogCreate("Report_Here.txt");
    EcLogSetup(1, "EC_Here.txt");
    EXPECT_EQ(1, EcLogLine("first"));
    CreateDirectoryA("elsewhere", nullptr);
    SetCurrentDirectoryA("elsewhere");
    EXPECT_EQ(1, ReportLog("moved"));
    EXPECT_EQ(1, EcLogLine("second"));
    SetCurrentDirectoryA("..");
    EXPECT_EQ("moved\r\n", ReadFileText("Report_Here.txt"));
    EXPECT_EQ("first\r\nsecond\r\n", ReadFileText("EC_Here.txt"));
    // The debug log's second line went to the first folder, not to a new file beside the new
    // current folder.
    EXPECT_FALSE(kstest::FileExists("elsewhere\\EC_Here.txt"));
}

TEST_F(LogTest, BothLogsAndTheBoxGetTheTextFormattedOnce)
{
    EcLogSetup(1, "EC_Test.txt");
    // The argument "50%d off" is written as given, so the text is formatted once and not again by
    // each log.
    EXPECT_EQ(1, ReportLogBoth("%s", "50%d off"));
    EXPECT_EQ(1, ReportLogError("bad %s", "100%"));
    EXPECT_EQ("50%d off\r\nbad 100%\r\n", ReadFileText("Report_Test.txt"));
    EXPECT_EQ("50%d off\r\nbad 100%\r\n", ReadFileText("EC_Test.txt"));
    // Only ReportLogError shows a box, with an MB_OK button, so one box is recorded.
    ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("bad 100%", MessageBoxLog::Get().Boxes()[0].text);
    EXPECT_EQ("エラー", MessageBoxLog::Get().Boxes()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), MessageBoxLog::Get().Boxes()[0].type);
}

TEST_F(LogTest, BoxesGoThroughOneHandler)
{
    // The recorded handler answers IDNO to the next box, and ShowMessageBox returns that answer.
    MessageBoxLog::Get().Answer(IDNO);
    EXPECT_EQ(IDNO, ShowMessageBox("よろしいですか？", "確認", MB_YESNO));
    EXPECT_EQ(IDOK, ErrorBoxF("%s が読み込めません！", "a.bmp"));
    // With the debug log off, DebugErrorBoxF returns 0 and records no box; after setup it shows
    // one and returns IDOK.
    EXPECT_EQ(0, DebugErrorBoxF("silent"));
    EcLogSetup(1, "EC_Test.txt");
    EXPECT_EQ(IDOK, DebugErrorBoxF("loud %d", 2));
    const auto& boxes = MessageBoxLog::Get().Boxes();
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ("確認", boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), boxes[0].type);
    EXPECT_EQ("a.bmp が読み込めません！", boxes[1].text);
    EXPECT_EQ("loud 2", boxes[2].text);
}

TEST_F(LogTest, OutOfMemoryShowsTheBoxThenAsksToClose)
{
    kstest::MainWindowProbe probe;
    // One box, then one close request at the window the probe watches.
    OutOfMemoryExit();
    ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("メモリが不足しています！", MessageBoxLog::Get().Boxes()[0].text);
    EXPECT_EQ(1, probe.TakeCloseRequests());
}

TEST_F(LogTest, FormattingBuffersAreBounded)
{
    std::string big(6000, 'x');
    std::string s;
    // The 6000-byte argument is cut to 5119 bytes.
    FormatString(s, "%s", big.c_str());
    EXPECT_EQ(5119u, s.size());

    EcLogSetup(1, "EC_Test.txt");
    ErrorBoxF("%s", big.c_str());
    ReportLogBoth("%s", big.c_str());
    EXPECT_EQ(1023u, MessageBoxLog::Get().Boxes()[0].text.size());
    // The report line is held to the same 1023 bytes as the box, plus the CRLF.
    EXPECT_EQ(1023u + 2, ReadFileText("Report_Test.txt").size());

    // A cut never leaves half of a double-byte character.
    std::string kana;
    for (int i = 0; i < 600; ++i) kana += "表";  // 2 bytes each, trail byte 0x5C
    ErrorBoxF("%s", kana.c_str());  // 1023 bytes would end in a lead byte
    // 600 characters are 1200 bytes; the 512th character would span bytes 1022 and 1023, so the
    // cut drops its lead byte and keeps 511 whole characters, 1022 bytes.
    EXPECT_EQ(1022u, MessageBoxLog::Get().Boxes()[1].text.size());
    ErrorBoxF("x%s", kana.c_str());  // here 1023 bytes end on a whole character
    // 'x' plus 511 characters is 1 + 1022 = 1023 bytes, so nothing more is dropped.
    EXPECT_EQ(1023u, MessageBoxLog::Get().Boxes()[2].text.size());
}

// ---- Places filled later: the report keeps its order

TEST_F(LogTest, LinesWaitBehindAPlaceUntilItIsFilledThenFollowItInOrder)
{
    EXPECT_EQ(1, ReportLog("first"));
    const int32_t nClock = ReportLogReserve();
    ASSERT_NE(0, nClock);
    EXPECT_EQ(1, ReportLog("after the clock"));
    const int32_t nDevices = ReportLogReserve();
    EXPECT_EQ(1, ReportLogBoth("after the devices"));
    EXPECT_TRUE(ReportLogHolding());
    // Only lines written before the first unfilled place reach the file.
    EXPECT_EQ("first\r\n", ReadFileText("Report_Test.txt"));

    // Filling the second place first changes nothing in the file, because the first place is still
    // empty.
    ReportLogFill(nDevices, "device 0\ndevice 1\n");  // the later place first: still held
    EXPECT_EQ("first\r\n", ReadFileText("Report_Test.txt"));
    ReportLogFill(nClock, "CPU : 3000\n");
    EXPECT_FALSE(ReportLogHolding());
    // Each '\n' in a filled text comes out as CRLF, and the held lines follow their places in the
    // order they were written.
    EXPECT_EQ("first\r\nCPU : 3000\r\nafter the clock\r\ndevice 0\r\ndevice 1\r\nafter the devices\r\n",
              ReadFileText("Report_Test.txt"));
    EXPECT_EQ(1, ReportLog("last"));
    EXPECT_NE(std::string::npos, ReadFileText("Report_Test.txt").find("after the devices\r\nlast\r\n"));
}

TEST_F(LogTest, ANewReportForgetsThePlacesOfTheOldOne)
{
    const int32_t nPlace = ReportLogReserve();
    ReportLog("held");
    char szPath[MAX_PATH];
    GetFullPathNameA("Report_Test.txt", MAX_PATH, szPath, nullptr);
    // Creating the report again drops the held "held" line and forgets nPlace, so the old place no
    // longer holds anything.
    ASSERT_EQ(1, ReportLogCreate(szPath));
    EXPECT_FALSE(ReportLogHolding());
    // The fill for the old place is ignored and writes nothing.
    ReportLogFill(nPlace, "late\n");  // belongs to the old report
    ReportLog("new");
    EXPECT_EQ("new\r\n", ReadFileText("Report_Test.txt"));
    ReportLogStop();
    EXPECT_EQ(0, ReportLogReserve());  // no report: no place
}

TEST_F(LogTest, APartMadeOnAThreadTakesItsPlaceWhileTheCallerWritesOn)
{
    // A manual-reset event that starts unsignalled keeps the task blocked until SetEvent, so its
    // place stays empty while "meanwhile" is written.
    HANDLE hGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ReportLog("before");
    StartReportTask([hGo]() {
        WaitForSingleObject(hGo, INFINITE);
        return std::string("slow part\n");
    });
    ReportLog("meanwhile");
    EXPECT_EQ("before\r\n", ReadFileText("Report_Test.txt"));
    SetEvent(hGo);
    // Waits for every started task; the task's text fills the place it took when it was started.
    WaitReportTasks();
    CloseHandle(hGo);
    EXPECT_EQ("before\r\nslow part\r\nmeanwhile\r\n", ReadFileText("Report_Test.txt"));
    ReportLogStop();
    bool bRan = false;
    // With the report stopped, the task function is never called.
    StartReportTask([&bRan]() {
        bRan = true;
        return std::string();
    });
    WaitReportTasks();
    EXPECT_FALSE(bRan);  // without a report nothing is made
}

// A part that only measures waits at the held gate, its place kept; once the gate
// opens it runs and fills the place. An ordinary part started beside it does not wait.
TEST_F(LogTest, AMeasuringPartWaitsAtTheHeldGate)
{
    // Both flags are set on task threads, so they are written with InterlockedExchange and read
    // through volatile.
    volatile LONG nMeasured = 0, nOrdinary = 0;
    // Closes the gate that tasks started with true as their second argument wait at.
    HoldMeasuringParts();
    ReportLog("before");
    StartReportTask(
        [&nMeasured]() {
            InterlockedExchange(&nMeasured, 1);
            return std::string("measured\n");
        },
        true);
    StartReportTask([&nOrdinary]() {
        InterlockedExchange(&nOrdinary, 1);
        return std::string("ordinary\n");
    });
    ReportLog("meanwhile");
    // Time for the ordinary task to run; the measuring one is still waiting at the gate.
    Sleep(200);
    EXPECT_EQ(0, nMeasured);
    EXPECT_EQ(1, nOrdinary);
    EXPECT_EQ("before\r\n", ReadFileText("Report_Test.txt"));  // the lines wait behind the held part
    ReleaseMeasuringParts();
    WaitReportTasks();
    EXPECT_EQ(1, nMeasured);
    // The texts follow the order the tasks were started, not the order they finished.
    EXPECT_EQ("before\r\nmeasured\r\nordinary\r\nmeanwhile\r\n", ReadFileText("Report_Test.txt"));
}

// A program that ends before a slow part has answered does not wait for it: the
// part's place takes the text it was started with, the lines behind it follow, and
// the part's own text, when it comes after all, is dropped.
TEST_F(LogTest, APartStillRunningWhenTheBoundedWaitEndsTakesItsUnfinishedText)
{
    HANDLE hGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE hDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ReportLog("before");
    StartReportTask(
        [hGo, hDone]() {
            WaitForSingleObject(hGo, INFINITE);
            SetEvent(hDone);
            return std::string("late part\n");
        },
        false, "what is known\n");
    ReportLog("behind");
    // A bounded wait: the task is still blocked on hGo, so its place takes "what is known\n" and
    // the line behind it follows.
    WaitReportTasks(50);
    EXPECT_EQ("before\r\nwhat is known\r\nbehind\r\n", ReadFileText("Report_Test.txt"));
    SetEvent(hGo);
    WaitForSingleObject(hDone, 5000);
    Sleep(50);  // the part's fill, after its function returned
    ReportLog("after");
    // The late "late part" text never appears.
    EXPECT_EQ("before\r\nwhat is known\r\nbehind\r\nafter\r\n", ReadFileText("Report_Test.txt"));
    CloseHandle(hGo);
    CloseHandle(hDone);
}

// ---- The start-up profile

TEST_F(LogTest, StartupMarksGoToTheDebugLogOnlyWhileItIsOn)
{
    char szLine[256];
    FormatStartupMark(szLine, sizeof szLine, 1234.56, 7.04, 20.0, "fonts", 1797384134680LL);
    // Each time is rounded to one decimal and right-aligned: 1234.56 is shown as 1234.6 and 7.04
    // as 7.0.
    EXPECT_STREQ("startup   1234.6 ms  +    7.0 ms  cpu +   20.0 ms  fonts  @1797384134680", szLine);

    // With the debug log off, the mark writes nothing.
    StartupProfileMark("silent");
    EXPECT_FALSE(kstest::FileExists("EC_Test.txt"));
    EcLogSetup(1, "EC_Test.txt");
    StartupProfileMark("one");
    StartupProfileMarkF("frame %d", 2);
    const std::vector<std::string> lines = kstest::SplitLines(ReadFileText("EC_Test.txt"));
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(0u, lines[0].find("startup ")) << lines[0];
    // Every mark line starts with "startup " and has its label between two spaces and " @".
    EXPECT_NE(std::string::npos, lines[0].find("  one  @")) << lines[0];
    EXPECT_NE(std::string::npos, lines[1].find("  frame 2  @")) << lines[1];
    EXPECT_GT(StartupProfileElapsed(), 0.0);  // the process began before this test
}

}  // namespace
