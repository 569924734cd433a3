#include "library/core/ReportTask.h"

#include <windows.h>
#include <process.h>

#include <mutex>
#include <vector>

#include "library/core/Log.h"
#include "library/core/WorkerThread.h"

namespace {

struct ReportTask {
    int32_t nPlace;
    std::function<std::string()> make;
};

std::mutex& TaskMutex()
{
    static std::mutex* s_pMutex = new std::mutex;  // outlives every static
    return *s_pMutex;
}

std::vector<HANDLE>& RunningTasks()
{
    static std::vector<HANDLE>* s_pTasks = new std::vector<HANDLE>;
    return *s_pTasks;
}

void RunTask(ReportTask& task)
{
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

void StartReportTask(std::function<std::string()> make, bool bLowPriority)
{
    const int32_t nPlace = ReportLogReserve();
    if (!nPlace) return;
    ReportTask* pTask = new ReportTask{nPlace, std::move(make)};
    unsigned nId = 0;
    HANDLE hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, TaskThread, pTask, CREATE_SUSPENDED, &nId));
    if (!hThread) {
        RunTask(*pTask);
        delete pTask;
        return;
    }
    // A part that only measures must not take time from the start-up it runs beside.
    if (bLowPriority) SetThreadPriority(hThread, THREAD_PRIORITY_LOWEST);
    {
        std::lock_guard<std::mutex> lock(TaskMutex());
        RunningTasks().push_back(hThread);
    }
    ResumeThread(hThread);
}

void WaitReportTasks()
{
    std::vector<HANDLE> tasks;
    {
        std::lock_guard<std::mutex> lock(TaskMutex());
        tasks.swap(RunningTasks());
    }
    for (HANDLE hThread : tasks) {
        WaitDeliveringSentMessages(hThread);  // a part's thread may be sending to us
        CloseHandle(hThread);
    }
}
