#pragma once
// WorkerThread: a thread object with start, wait, suspend, resume and exit.
//
// A thread function that is to end through Exit keeps a message queue: it calls
// PeekMessageA (PM_REMOVE) at least once per frame and returns when WM_QUIT
// arrives. Exit posts WM_QUIT and terminates the thread when it has not ended
// after 200 polls of about 1 ms; termination releases nothing, so it is meant only
// for threads that hold no locks or half-written data.
//
// Only one controlling thread (never the worker itself) calls the members. While
// Wait and Exit wait, they deliver the messages that other threads send to the
// controlling thread's windows: a worker blocked in SendMessageA to the main window
// (a sound request, a dialog request) gets its answer and can then see WM_QUIT,
// instead of waiting for ever (Wait) or being terminated mid-call (Exit). Posted
// messages stay in the queue.
#include <windows.h>

#include <cstdint>

// A standard thread entry: one pointer argument, a 32-bit result.
typedef unsigned(__stdcall* WorkerThreadProc)(void* pArg);


// Waits until the object (a thread, an event) is signalled, delivering meanwhile
// the messages other threads send to the calling thread's windows: a thread that
// waits for one of them in SendMessageA can go on. Posted messages stay queued.
void WaitDeliveringSentMessages(HANDLE hObject);
// The same for at most dwMilliseconds: true when the object was signalled.
bool WaitDeliveringSentMessages(HANDLE hObject, DWORD dwMilliseconds);

// Polls Exit makes before it terminates a thread that does not end.
const int32_t WORKER_EXIT_POLLS = 200;

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();  // Exit
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts the thread at once. 1; 0 when it could not be created or a thread of
    // this object is still running (then nothing changes).
    int32_t Start(WorkerThreadProc pfnProc, void* pArg);

    // Waits until the thread has ended by itself, then forgets it. Never forces it.
    void Wait();

    // True when there is no thread or the call succeeded. Suspensions nest.
    bool Suspend();
    bool Resume();

    // Ends the thread: resumes it fully, posts WM_QUIT and waits; from the nPolls-th
    // poll on (200 unless told) it is terminated. Nothing happens when there is no
    // thread.
    void Exit(int32_t nPolls = WORKER_EXIT_POLLS);
    // Ends the thread as Exit does, but polls until the tick count (GetTickCount)
    // reaches nDeadline, however long that is, and terminates the thread only then:
    // several threads ended one after the other under one deadline share one bound.
    // True when there was no thread or it ended by itself; false when it was
    // terminated.
    bool ExitBy(uint32_t nDeadline);

    uint32_t ThreadId() const { return m_nThreadId; }
    HANDLE Handle() const { return m_hThread; }

private:
    void ResumeFully();
    // Resumes the thread fully and posts WM_QUIT, without waiting.
    void RequestExit();
    void Forget();

    uint32_t m_nThreadId = 0;
    HANDLE m_hThread = nullptr;
};

