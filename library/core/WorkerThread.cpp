#include "library/core/WorkerThread.h"

#include <process.h>

#include "library/core/Log.h"

namespace {
const DWORD RESUME_FAILED = static_cast<DWORD>(-1);

// Runs the handlers of messages other threads sent to this thread's windows; a
// worker blocked in SendMessageA to them can then go on. Posted messages stay.
void DeliverSentMessages()
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

bool IsRunning(HANDLE hThread)
{
    return WaitForSingleObject(hThread, 0) == WAIT_TIMEOUT;
}
}  // namespace

void WaitDeliveringSentMessages(HANDLE hObject)
{
    WaitDeliveringSentMessages(hObject, INFINITE);
}

bool WaitDeliveringSentMessages(HANDLE hObject, DWORD dwMilliseconds)
{
    const DWORD dwStart = GetTickCount();
    // Those already queued first: the wait wakes only for messages new since the
    // queue was last looked at.
    for (;;) {
        DeliverSentMessages();
        DWORD dwLeft = INFINITE;
        if (dwMilliseconds != INFINITE) {
            const DWORD dwPassed = GetTickCount() - dwStart;
            if (dwPassed >= dwMilliseconds) return WaitForSingleObject(hObject, 0) == WAIT_OBJECT_0;
            dwLeft = dwMilliseconds - dwPassed;
        }
        const DWORD dwResult = MsgWaitForMultipleObjects(1, &hObject, FALSE, dwLeft, QS_SENDMESSAGE);
        if (dwResult == WAIT_OBJECT_0) return true;
        if (dwResult != WAIT_OBJECT_0 + 1 && dwResult != WAIT_TIMEOUT) return false;
    }
}

WorkerThread::~WorkerThread()
{
    Exit();
}

int32_t WorkerThread::Start(WorkerThreadProc pfnProc, void* pArg)
{
    if (m_hThread) return 0;
    unsigned nId = 0;
    uintptr_t h = _beginthreadex(nullptr, 0, pfnProc, pArg, 0, &nId);
    if (!h) return 0;
    m_hThread = reinterpret_cast<HANDLE>(h);
    m_nThreadId = nId;
    return 1;
}

void WorkerThread::Wait()
{
    if (!m_hThread) return;
    WaitDeliveringSentMessages(m_hThread);
    Forget();
}

bool WorkerThread::Suspend()
{
    if (!m_hThread) return true;
    return SuspendThread(m_hThread) != RESUME_FAILED;
}

bool WorkerThread::Resume()
{
    if (!m_hThread) return true;
    return ResumeThread(m_hThread) != RESUME_FAILED;
}

// Undoes every suspension, however deeply nested: a thread that stays suspended
// would never see its queue. A handle on which resuming keeps failing is given up
// after as many tries as Exit polls; Exit then ends the thread by termination.
void WorkerThread::ResumeFully()
{
    int32_t nFailures = 0;
    while (nFailures < WORKER_EXIT_POLLS) {
        DWORD nPrevious = ResumeThread(m_hThread);
        if (nPrevious == RESUME_FAILED) {
            ++nFailures;
            Sleep(1);
        } else if (nPrevious <= 1) {
            return;
        }
    }
}

void WorkerThread::Exit(int32_t nPolls)
{
    if (!m_hThread) return;
    ResumeFully();
    EcLog("Exit A");
    PostThreadMessageA(m_nThreadId, WM_QUIT, 0, 0);
    EcLog("Exit B");
    EcLog("Exit C");
    int32_t nPass = 0;
    while (IsRunning(m_hThread)) {
        DeliverSentMessages();
        Sleep(1);
        PostThreadMessageA(m_nThreadId, WM_QUIT, 0, 0);
        if (++nPass >= nPolls) TerminateThread(m_hThread, 0);
    }
    EcLog("Exit D");
    Forget();
    EcLog("Exit E");
}

void WorkerThread::RequestExit()
{
    if (!m_hThread) return;
    ResumeFully();
    PostThreadMessageA(m_nThreadId, WM_QUIT, 0, 0);
}

bool WorkerThread::ExitBy(uint32_t nDeadline)
{
    if (!m_hThread) return true;
    RequestExit();
    bool bEnded = true;
    while (IsRunning(m_hThread)) {
        // The tick count wraps: the deadline has passed when the difference turns
        // non-negative.
        if (static_cast<int32_t>(GetTickCount() - nDeadline) >= 0) {
            TerminateThread(m_hThread, 0);
            WaitForSingleObject(m_hThread, INFINITE);
            bEnded = false;
            break;
        }
        DeliverSentMessages();
        Sleep(1);
        PostThreadMessageA(m_nThreadId, WM_QUIT, 0, 0);
    }
    Forget();
    return bEnded;
}

void WorkerThread::Forget()
{
    CloseHandle(m_hThread);
    m_hThread = nullptr;
}
