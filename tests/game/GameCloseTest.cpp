// The close of the Game's window ends its worker threads in their order under one
// bound: a worker that never looks at its queue is terminated when the bound is
// reached (or after a short grace when its turn comes later), and the report log
// says which.
#include <windows.h>

#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "game/base/GameWindow.h"
#include "library/core/Log.h"
#include "library/core/WorkerThread.h"
#include "tests/support/TestSupport.h"

namespace {

std::atomic<int> g_nReturned{0};

unsigned __stdcall Cooperative(void*)
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    for (;;) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ++g_nReturned;
                return 0;
            }
        }
        Sleep(1);
    }
}

unsigned __stdcall Deaf(void*)
{
    for (;;) Sleep(1);
}

class GameCloseTest : public kstest::TempDirTest {};

TEST_F(GameCloseTest, StuckWorkersAreTerminatedTogetherAtOneBound)
{
    g_nReturned = 0;
    WorkerThread loading, pause, ranking, game;
    ASSERT_EQ(1, loading.Start(Deaf, nullptr));
    ASSERT_EQ(1, pause.Start(Cooperative, nullptr));
    ASSERT_EQ(1, ranking.Start(Deaf, nullptr));
    ASSERT_EQ(1, game.Start(Cooperative, nullptr));
    // The Game's workers have their queues before anyone asks them to end.
    for (WorkerThread* p : {&pause, &game})
        while (!PostThreadMessageA(p->ThreadId(), WM_APP, 0, 0)) Sleep(1);
    const GameWorker workers[] = {{&loading, "StageLoadThread", nullptr},
                                  {&pause, "thPause", nullptr},
                                  {&ranking, "RankingThread", nullptr},
                                  {&game, "thGame", nullptr}};
    const DWORD nStart = GetTickCount();
    EndWorkers(workers, 4, 400);
    const DWORD nTaken = GetTickCount() - nStart;
    // One bound for all (and a short grace for the stuck worker whose turn came
    // after it): not 400 ms for each stuck worker.
    EXPECT_GE(nTaken, 550u);
    EXPECT_LT(nTaken, 900u);
    for (WorkerThread* p : {&loading, &pause, &ranking, &game}) EXPECT_EQ(nullptr, p->Handle());
    const std::string strReport = kstest::ReadFileText(ReportLogPath());
    EXPECT_NE(std::string::npos, strReport.find("StageLoadThread が終了から 400 ms 以内に終わらないため強制終了しました"));
    EXPECT_NE(std::string::npos, strReport.find("RankingThread が終了から 400 ms 以内に終わらないため強制終了しました"));
    EXPECT_EQ(std::string::npos, strReport.find("thPause が終了から"));
    // The others, asked in their turn after the bound, ended by themselves in their grace.
    EXPECT_EQ(std::string::npos, strReport.find("thGame が終了から"));
    EXPECT_EQ(2, g_nReturned.load());
}

}  // namespace
