#pragma once
// Opening a stage file: the recovery of a damaged file from its backup in
// data\work, and the load on the stage-loading thread while the calling thread
// keeps its message queue drained.
//
// A stage file of version 174 or later is whole when its last four bytes are the
// end code; one without is damaged (a save that was cut off) and is replaced by
// its backup before it is read.
#include <cstdint>

#include "datamodel/StageData.h"
#include "library/core/WorkerThread.h"

// The thread that reads a stage into the open stage.
extern WorkerThread StageLoadThread;

enum StageFileState : int32_t {
    STAGE_FILE_UNREADABLE = 0,  // missing, or too short to hold its version
    STAGE_FILE_WHOLE = 1,       // older than 174, or ends with the end code
    STAGE_FILE_DAMAGED = 2,     // 174 or later without the end code
};
int32_t CheckStageFileEnd(const char* szPath);

// Repairs a damaged stage file in place from "data\work\" and its file name: the
// backup must itself be whole; the damaged file is set aside beside it as
// "<name>.broken" before the backup is copied into its place, and put back when
// that fails. 1 when the file needed nothing or was restored (the user is told
// that the last changes may be lost); 0 after an error box when it is damaged and
// could not be restored.
int32_t RecoverBrokenStageFile(const char* szPath);

// How the calling thread waits for StageLoadThread: its messages are taken off
// the queue undispatched (the windows it asked to paint are painted afterwards),
// or dispatched as they come. Either way the wait sleeps until the thread ends or
// a message arrives.
enum StageWaitForm : int32_t {
    STAGE_WAIT_DRAIN = 0,
    STAGE_WAIT_DISPATCH = 1,
};
// How the wait ended.
enum StageWaitResult : int32_t {
    STAGE_THREAD_ENDED = 0,    // the thread ran to its end (or could not start)
    STAGE_THREAD_QUIT = 1,     // WM_QUIT arrived: the load was stopped, the quit posted again
    STAGE_THREAD_STOPPED = 2,  // a dispatched message stopped the thread (the program is closing)
};
// Runs pfnBody(pArg) on StageLoadThread and waits for it in the given form.
int32_t RunStageLoadThread(WorkerThreadProc pfnBody, void* pArg, int32_t nWaitForm);

// The read itself, for the body of a loading thread: makes the thread's queue,
// reads the file into the stage and stops reading when WM_QUIT arrives. 1 when
// the whole file was read (the stage is unchanged otherwise).
int32_t ReadStageOnLoadThread(StageData& stage, const char* szPath);

// Reads a stage file into the open stage on StageLoadThread. With
// nVersionedLookup the name's extension is replaced by "stg4" and the newest
// "_999" to "_000" file of that name is read (0 without a message when there is
// none). A damaged file is recovered first. 1 when the stage was read: its path
// and lookup flag are then the open stage's, and a settings target takes its
// settings (with empty placements). 0 after "ステージファイル %s の読み込みに失敗
// しました！" when it could not be read (the open stage is unchanged), or without
// a message when WM_QUIT arrived meanwhile: the load is stopped and the quit
// message posted again for the caller's loop.
int32_t LoadStageThreaded(const char* szName, int32_t nVersionedLookup, StageData* pSettingsTarget);

// The body of StageLoadThread: loads the open stage from the path it is given
// (a std::string) and sets the stage's load-succeeded flag. It stops reading
// when WM_QUIT arrives.
unsigned __stdcall StageLoadThreadBody(void* pArg);
