#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/core/Log.h"
#include "library/core/WorkerThread.h"
#include "tests/support/TestSupport.h"

namespace {

// What a thread function reports back to the test.
struct ThreadProbe {
    std::atomic<int> nPasses{0};
    std::atomic<bool> bReturned{false};  // left its function by itself
    HWND hTarget = nullptr;              // window to send a message to first
};

// The cooperative contract: a message queue at once, one peek per pass, return on WM_QUIT.
unsigned __stdcall CooperativeLoop(void* pArg)
{
    ThreadProbe* p = static_cast<ThreadProbe*>(pArg);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    if (p->hTarget) SendMessageA(p->hTarget, WM_USER + 5, 9, 0);
    for (;;) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                p->bReturned = true;
                return 0;
            }
        }
        ++p->nPasses;
        Sleep(1);
    }
}

// Never looks at its queue.
unsigned __stdcall DeafLoop(void* pArg)
{
    ThreadProbe* p = static_cast<ThreadProbe*>(pArg);
    for (;;) {
        ++p->nPasses;
        Sleep(1);
    }
    p->bReturned = true;
    return 0;
}

// Busy for 400 ms (a long set-up) before it first looks at its queue.
unsigned __stdcall SlowStarter(void* pArg)
{
    Sleep(400);
    return CooperativeLoop(pArg);
}

unsigned __stdcall ReturnAtOnce(void* pArg)
{
    ThreadProbe* p = static_cast<ThreadProbe*>(pArg);
    if (p->hTarget) SendMessageA(p->hTarget, WM_USER + 5, 4, 0);
    ++p->nPasses;
    p->bReturned = true;
    return 0;
}

// The starter's part of the contract: post WM_APP until the queue exists.
void WaitForQueue(const WorkerThread& th)
{
    while (!PostThreadMessageA(th.ThreadId(), WM_APP, 0, 0)) Sleep(1);
}

void WaitForPasses(const ThreadProbe& probe, int n)
{
    for (int i = 0; i < 5000 && probe.nPasses < n; ++i) Sleep(1);
}

class WorkerThreadTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        EcLogSetup(1, "EC_Test.txt");
    }
    std::vector<std::string> EcLines() { return kstest::SplitLines(kstest::ReadFileText("EC_Test.txt")); }
    std::vector<std::string> ExitLines()
    {
        std::vector<std::string> lines;
        for (const std::string& s : EcLines())
            if (s.compare(0, 5, "Exit ") == 0) lines.push_back(s);
        return lines;
    }
};

const std::vector<std::string> EXIT_LINES = {"Exit A", "Exit B", "Exit C", "Exit D", "Exit E"};

TEST_F(WorkerThreadTest, CooperativeThreadEndsOnItsFirstQuit)
{
    ThreadProbe probe;
    WorkerThread th;
    ASSERT_EQ(1, th.Start(CooperativeLoop, &probe));
    EXPECT_NE(0u, th.ThreadId());
    WaitForQueue(th);
    WaitForPasses(probe, 3);
    th.Exit();
    EXPECT_TRUE(probe.bReturned);  // not terminated
    EXPECT_EQ(nullptr, th.Handle());
    EXPECT_EQ(EXIT_LINES, ExitLines());
}

TEST_F(WorkerThreadTest, ThreadThatIgnoresItsQueueIsTerminatedAfterThePolls)
{
    ThreadProbe probe;
    WorkerThread th;
    ASSERT_EQ(1, th.Start(DeafLoop, &probe));
    WaitForPasses(probe, 1);
    DWORD nStart = GetTickCount();
    th.Exit();
    DWORD nTaken = GetTickCount() - nStart;
    EXPECT_FALSE(probe.bReturned);
    EXPECT_GE(nTaken, 150u);  // about 200 polls of 1 ms, not an at-once kill
    int nPasses = probe.nPasses;
    Sleep(20);
    EXPECT_EQ(nPasses, probe.nPasses);  // it no longer runs
    EXPECT_EQ(nullptr, th.Handle());
    EXPECT_EQ(EXIT_LINES, ExitLines());
}

// A longer grace lets a thread that is busy past the 200 polls end by itself
// rather than be terminated in the middle of its work.
TEST_F(WorkerThreadTest, ALongerGraceWaitsForABusyThreadToEndByItself)
{
    ThreadProbe probe;
    WorkerThread th;
    ASSERT_EQ(1, th.Start(SlowStarter, &probe));
    th.Exit(10000);
    EXPECT_TRUE(probe.bReturned);
    EXPECT_EQ(nullptr, th.Handle());
}

// Threads ended one after the other under one deadline: a thread that ends by
// itself before it does so; the ones that ignore their queue share what is left of
// the time and are terminated at the deadline, not each after a wait of its own.
TEST_F(WorkerThreadTest, ExitByEndsThreadsUnderOneDeadline)
{
    ThreadProbe slow, deaf1, deaf2, quick;
    WorkerThread thSlow, thDeaf1, thDeaf2, thQuick;
    ASSERT_EQ(1, thSlow.Start(SlowStarter, &slow));
    ASSERT_EQ(1, thDeaf1.Start(DeafLoop, &deaf1));
    ASSERT_EQ(1, thDeaf2.Start(DeafLoop, &deaf2));
    ASSERT_EQ(1, thQuick.Start(CooperativeLoop, &quick));
    WaitForQueue(thQuick);
    WaitForPasses(deaf2, 1);
    const DWORD nStart = GetTickCount();
    const uint32_t nDeadline = nStart + 800;
    EXPECT_TRUE(thSlow.ExitBy(nDeadline));    // busy 400 ms, then it ends by itself
    EXPECT_TRUE(thQuick.ExitBy(nDeadline));   // ends by itself in what is left
    EXPECT_FALSE(thDeaf1.ExitBy(nDeadline));  // terminated at the deadline
    EXPECT_FALSE(thDeaf2.ExitBy(nDeadline));  // the deadline has passed: at once
    const DWORD nTaken = GetTickCount() - nStart;
    EXPECT_GE(nTaken, 700u);
    EXPECT_LT(nTaken, 1500u);
    EXPECT_TRUE(slow.bReturned);
    EXPECT_FALSE(deaf1.bReturned);
    EXPECT_FALSE(deaf2.bReturned);
    EXPECT_TRUE(quick.bReturned);
    for (WorkerThread* p : {&thSlow, &thDeaf1, &thDeaf2, &thQuick}) EXPECT_EQ(nullptr, p->Handle());
    const int nPasses = deaf1.nPasses + deaf2.nPasses;
    Sleep(20);
    EXPECT_EQ(nPasses, deaf1.nPasses + deaf2.nPasses);  // neither runs any more
    WorkerThread none;
    EXPECT_TRUE(none.ExitBy(nDeadline));
}

TEST_F(WorkerThreadTest, SuspendedThreadIsResumedSoItCanSeeTheQuit)
{
    ThreadProbe probe;
    WorkerThread th;
    ASSERT_EQ(1, th.Start(CooperativeLoop, &probe));
    WaitForQueue(th);
    WaitForPasses(probe, 2);
    ASSERT_TRUE(th.Suspend());
    ASSERT_TRUE(th.Suspend());  // suspensions nest
    Sleep(5);
    int nPasses = probe.nPasses;
    Sleep(30);
    EXPECT_EQ(nPasses, probe.nPasses);
    ASSERT_TRUE(th.Resume());
    Sleep(30);
    EXPECT_EQ(nPasses, probe.nPasses);  // still suspended once
    th.Exit();
    EXPECT_TRUE(probe.bReturned);
}

TEST_F(WorkerThreadTest, WaitCollectsAThreadThatReturnsAndTheObjectIsReused)
{
    ThreadProbe first;
    WorkerThread th;
    ASSERT_EQ(1, th.Start(ReturnAtOnce, &first));
    ThreadProbe other;
    EXPECT_EQ(0, th.Start(ReturnAtOnce, &other));  // one thread per object at a time
    th.Wait();
    EXPECT_TRUE(first.bReturned);
    EXPECT_EQ(nullptr, th.Handle());
    th.Exit();  // nothing left to end
    EXPECT_TRUE(ExitLines().empty());
    EXPECT_TRUE(th.Suspend());
    EXPECT_TRUE(th.Resume());

    ThreadProbe second;
    ASSERT_EQ(1, th.Start(CooperativeLoop, &second));
    EXPECT_NE(nullptr, th.Handle());
    WaitForQueue(th);
    th.Exit();
    EXPECT_TRUE(second.bReturned);
    EXPECT_EQ(0, other.nPasses);
}

TEST_F(WorkerThreadTest, NeverStartedObjectExitsSilently)
{
    {
        WorkerThread th;
        th.Exit();
        th.Wait();
    }  // and the destructor
    EXPECT_FALSE(kstest::FileExists("EC_Test.txt"));
}

TEST_F(WorkerThreadTest, DestructorEndsTheThread)
{
    ThreadProbe probe;
    {
        WorkerThread th;
        ASSERT_EQ(1, th.Start(CooperativeLoop, &probe));
        WaitForQueue(th);
    }
    EXPECT_TRUE(probe.bReturned);
}

// A window of the controlling thread that answers sent messages, like the Game's
// main window answering a sound request of the game thread.
std::vector<WPARAM> g_Answered;
LRESULT CALLBACK AnsweringProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER + 5) {
        g_Answered.push_back(wParam);
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

class WorkerSendTest : public WorkerThreadTest {
protected:
    void SetUp() override
    {
        WorkerThreadTest::SetUp();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = AnsweringProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KS_WORKER_PROBE";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(0, "KS_WORKER_PROBE", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_hWnd);
        g_Answered.clear();
    }
    void TearDown() override
    {
        DestroyWindow(m_hWnd);
        WorkerThreadTest::TearDown();
    }
    HWND m_hWnd = nullptr;
};

// The worker is blocked in SendMessageA to a window of the thread that ends it:
// Exit answers the message while it waits, so the worker sees WM_QUIT and returns
// instead of being terminated in the middle of its call.
TEST_F(WorkerSendTest, ExitAnswersAWorkerBlockedInSendMessage)
{
    ThreadProbe probe;
    probe.hTarget = m_hWnd;
    WorkerThread th;
    ASSERT_EQ(1, th.Start(CooperativeLoop, &probe));
    Sleep(50);  // the worker is now waiting for its answer
    EXPECT_TRUE(g_Answered.empty());
    th.Exit();
    EXPECT_TRUE(probe.bReturned);
    ASSERT_EQ(1u, g_Answered.size());
    EXPECT_EQ(9u, g_Answered[0]);

    // Posted messages are left in the queue for the caller's own loop.
    PostMessageA(m_hWnd, WM_USER + 7, 0, 0);
    ThreadProbe quiet;
    ASSERT_EQ(1, th.Start(CooperativeLoop, &quiet));
    WaitForQueue(th);
    th.Exit();
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, m_hWnd, WM_USER + 7, WM_USER + 7, PM_REMOVE));
}

TEST_F(WorkerSendTest, WaitAnswersAWorkerBlockedInSendMessage)
{
    ThreadProbe probe;
    probe.hTarget = m_hWnd;
    WorkerThread th;
    ASSERT_EQ(1, th.Start(ReturnAtOnce, &probe));
    th.Wait();
    EXPECT_TRUE(probe.bReturned);
    ASSERT_EQ(1u, g_Answered.size());
    EXPECT_EQ(4u, g_Answered[0]);
}

}  // namespace
