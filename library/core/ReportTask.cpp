/*
 * Runs slow parts of the report log on threads of their own. StartReportTask reserves a place in
 * the report log and hands a heap-allocated task to a thread created suspended. It adds the thread
 * to the shared running list under the mutex and only then resumes it. The thread waits at the
 * measuring gate when the part only measures, makes its text, fills the place and deletes the
 * task. WaitReportTasks takes the whole running list at once and waits on each thread within one
 * shared time budget. Every place still unfinished when the budget runs out takes its
 * strUnfinished text, and every handle is closed.
 */
#include "library/core/ReportTask.h"

#include <windows.h>
#include <process.h>

#include <mutex>
#include <vector>

#include "library/core/Log.h"
#include "library/core/WorkerThread.h"

namespace {

// Owned by the thread that runs it, which deletes it after the place is filled.
struct ReportTask {
    int32_t nPlace;
    std::function<std::string()> make;
    bool bMeasures;
};

std::mutex& TaskMutex()
{
    static std::mutex* s_pMutex = new std::mutex;  // outlives every static
    return *s_pMutex;
}

struct RunningTask {
    HANDLE hThread;
    int32_t nPlace;
    std::string strUnfinished;
};

std::vector<RunningTask>& RunningTasks()
{
    static std::vector<RunningTask>* s_pTasks = new std::vector<RunningTask>;
    return *s_pTasks;
}

// Never closed: a part may still wait on it while the program's statics go.
HANDLE MeasuringGate()
{
    // Manual reset and created signalled: the gate stays open for every waiting part at once until
    // HoldMeasuringParts resets it. A failed creation leaves it null, and every user checks for
    // that.
    static HANDLE s_hGate = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    return s_hGate;
}

void RunTask(ReportTask& task)
{
    // With no gate, a measuring part runs at once.
    if (task.bMeasures && MeasuringGate()) WaitForSingleObject(MeasuringGate(), INFINITE);
    const std::string strText = task.make();
    ReportLogFill(task.nPlace, strText.c_str());
}

unsigned __stdcall TaskThread(void* pArg)
{
    ReportTask* pTask = static_cast<ReportTask*>(pArg);
    RunTask(*pTask);
    delete pTask;
    return 0;
}

}  // namespace

void HoldMeasuringParts()
{
    if (MeasuringGate()) ResetEvent(MeasuringGate());
}

void ReleaseMeasuringParts()
{
    if (MeasuringGate()) SetEvent(MeasuringGate());
}

void StartReportTask(std::function<std::string()> make, bool bMeasures, std::string strUnfinished)
{
    const int32_t nPlace = ReportLogReserve();
    if (!nPlace) return;
    ReportTask* pTask = new ReportTask{nPlace, std::move(make), bMeasures};
    unsigned nId = 0;
    // Created suspended so that the priority is set and the running-list entry exists before the
    // part can run or end.
    HANDLE hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, TaskThread, pTask, CREATE_SUSPENDED, &nId));
    if (!hThread) {
        pTask->bMeasures = false;  // the caller cannot wait at its own gate
        RunTask(*pTask);
        delete pTask;
        return;
    }
    // A part that only measures must not take time from the program it runs beside.
    if (bMeasures) SetThreadPriority(hThread, THREAD_PRIORITY_LOWEST);
    {
        std::lock_guard<std::mutex> lock(TaskMutex());
        RunningTasks().push_back(RunningTask{hThread, nPlace, std::move(strUnfinished)});
    }
    ResumeThread(hThread);
}

void WaitReportTasks(unsigned long dwMilliseconds)
{
    std::vector<RunningTask> tasks;
    {
        std::lock_guard<std::mutex> lock(TaskMutex());
        // The swap empties the shared list under the lock, and the waits below run without it.
        // Parts started during the wait go to the fresh list.
        tasks.swap(RunningTasks());
    }
    const DWORD dwStart = GetTickCount();
    for (RunningTask& task : tasks) {
        DWORD dwLeft = INFINITE;
        if (dwMilliseconds != INFINITE) {
            // DWORD subtraction stays right across the tick counter's wrap. With a budget of 5000
            // and 3000 passed, 2000 is left; with 6000 passed, 0 is left, so the remaining threads
            // are only checked, not waited for.
            const DWORD dwPassed = GetTickCount() - dwStart;
            dwLeft = dwPassed < dwMilliseconds ? dwMilliseconds - dwPassed : 0;
        }
        // A part's thread may be sending to us.
        if (!WaitDeliveringSentMessages(task.hThread, dwLeft)) ReportLogFill(task.nPlace, task.strUnfinished.c_str());
        CloseHandle(task.hThread);
    }
}
