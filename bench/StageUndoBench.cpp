// Stage history benchmark: the largest stage (512 x 512 cells) with every block
// cell placed, every item cell of one row in four and a few thousand characters
// with flows, at depth 9. Each of the pushes records all three kinds (a normal pen
// or clear-all edit) and is followed by an edit; then the history is undone and
// redone whole. Prints the time of every push (goal: under 1.5 s each), the bytes
// the history counts against its budget (goal: never above it), and the process's
// committed bytes and working set along the way.
//
// Usage: stage_undo_bench [pushes] [characters]
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>

#include "bench/BenchClock.h"
#include "bench/BenchStage.h"
#include "editor/shell/StageUndo.h"
#include "library/core/MemoryStatus.h"
#include "library/core/SerializableRecord.h"

namespace {

// The process's committed bytes and its working set, in MB.
double CommittedMB()
{
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof pmc;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc)) return -1.0;
    return static_cast<double>(pmc.PagefileUsage) / (1024.0 * 1024.0);
}

double WorkingSetMB()
{
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof pmc;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc)) return -1.0;
    return static_cast<double>(pmc.WorkingSetSize) / (1024.0 * 1024.0);
}

double MB(uint64_t n)
{
    return static_cast<double>(n) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv)
{
    int32_t nPushes = argc > 1 ? atoi(argv[1]) : 20;
    int32_t nCharas = argc > 2 ? atoi(argv[2]) : 3000;
    if (nPushes < 1) nPushes = 1;
    SetDataVersion(DATA_VERSION, 0);

    double t0 = Now();
    StageData& stage = OpenStage;
    benchstage::BuildLargeStage(stage, nCharas, 4);
    printf("stage: %d x %d, every block, %d items, %d characters with 3 flows of 4 commands (built in %.0f ms)\n",
           stage.m_nWidth, stage.m_nHeight, stage.m_nWidth * ((stage.m_nHeight + 3) / 4), nCharas,
           (Now() - t0) * 1000.0);
    printf("with the stage: committed %.1f MB, working set %.1f MB\n", CommittedMB(), WorkingSetMB());
    printf("free: physical %.1f MB, for the history (the smaller figure) %.1f MB\n",
           MB(static_cast<uint64_t>(FreePhysicalMemory())), MB(FreeUndoMemory()));

    StageUndo undo;
    t0 = Now();
    undo.Setup(UNDO_MAX_DEPTH, stage);
    printf("setup: depth %d, budget %.1f MB, one level of all kinds %.1f MB (%.0f ms)\n", undo.UndoDepth(),
           MB(undo.Budget()), MB(StageUndo::SnapshotSize(stage, UNDO_ALL_KINDS)), (Now() - t0) * 1000.0);

    double dWorst = 0.0;
    int32_t nOverBudget = 0;
    for (int32_t i = 0; i < nPushes; ++i) {
        t0 = Now();
        undo.Push(UNDO_ALL_KINDS, stage);
        undo.ClearRedo();
        double dPush = Now() - t0;
        if (dPush > dWorst) dWorst = dPush;
        if (undo.UsedBytes() > undo.Budget()) ++nOverBudget;
        // The edit: one row of blocks is cleared.
        for (int32_t x = 0; x < stage.m_nWidth; ++x) stage.m_cgBlock[stage.CellIndex(x, i % stage.m_nHeight)].m_nGraphicNo = 0;
        printf("push %2d: %6.0f ms, %d levels, %.1f MB counted, committed %.1f MB, working set %.1f MB\n", i + 1,
               dPush * 1000.0, undo.UndoCount(), MB(undo.UsedBytes()), CommittedMB(), WorkingSetMB());
    }
    t0 = Now();
    int32_t nUndos = 0;
    while (undo.Undo(stage)) ++nUndos;
    double dUndo = Now() - t0;
    t0 = Now();
    int32_t nRedos = 0;
    while (undo.Redo(stage)) ++nRedos;
    double dRedo = Now() - t0;
    printf("%d undos: %.0f ms each; %d redos: %.0f ms each\n", nUndos, nUndos ? dUndo * 1000.0 / nUndos : 0.0,
           nRedos, nRedos ? dRedo * 1000.0 / nRedos : 0.0);
    printf("worst push: %.0f ms (goal: under 1500 ms); pushes over the budget: %d (goal: 0)\n", dWorst * 1000.0,
           nOverBudget);
    undo.Release();
    printf("after release: committed %.1f MB, working set %.1f MB\n", CommittedMB(), WorkingSetMB());
    return dWorst < 1.5 && nOverBudget == 0 ? 0 : 1;
}
