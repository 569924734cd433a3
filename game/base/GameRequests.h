#pragma once
// The requests of the worker threads to the main thread. Only the main thread may
// open dialogs, play sounds and music and reset the Direct3D device; a worker sends
// one of these messages to the game window and waits in the send. Requests with a
// result set a done flag, which the sender polls as well.
//
// Two seams: the sender (how a worker's request reaches the window) and the
// handler table (what the main thread calls to carry a request out). Tests put in
// a sender that records and answers at once, and handlers that record.
#include <windows.h>

#include <cstdint>

#include "library/sound/SoundEffects.h"

const UINT WM_REQ_NAMEENTRY = WM_USER + 1;
const UINT WM_REQ_STAGEFILE = WM_USER + 2;
const UINT WM_REQ_REPLAYFILE = WM_USER + 3;
const UINT WM_REQ_SAVEREPLAY = WM_USER + 4;
const UINT WM_REQ_SOUND = WM_USER + 5;
const UINT WM_REQ_BGM = WM_USER + 6;
// The music manager released and, with music on, started again (the options).
const UINT WM_REQ_RESETMUSIC = WM_USER + 7;
const UINT WM_REQ_RESETDEVICE = WM_USER + 100;

// The BGM slots of WM_REQ_BGM (and the music tracks they use).
enum BgmSlot : int32_t { BGM_SLOT_TITLE = 0, BGM_SLOT_STORY = 1, BGM_SLOT_CHALLENGE = 2, BGM_SLOT_OPTION = 3,
                         BGM_SLOT_STAGE = 4 };

extern volatile int32_t bNameEntryDone;  // WM_REQ_NAMEENTRY done
extern volatile int32_t bRequestDone;    // WM_REQ_STAGEFILE, _REPLAYFILE, _SAVEREPLAY done
extern volatile int32_t bRequestResult;  // 1: a file was chosen and handled; 0: cancelled or failed
// WM_REQ_STAGEFILE handed a replay file to the replay loader (the caller then plays
// a replay rather than a stage).
extern volatile int32_t bRequestIsReplay;
// The stage music (BGM database number last requested for slot 4, 0 none, and its
// loop flag, which the sender sets before the request) is kept in the running
// progress: g_SaveData.nStageBgm and g_SaveData.bStageBgmLoop.

// What the main thread calls for the requests. A null entry is a handler that does
// not exist yet: its request answers as cancelled (result 0, done flag set).
struct GameRequestHandlers {
    // The open-file dialog (260-byte buffer): 1 chosen, 0 cancelled.
    int32_t (*pfnOpenFile)(HWND hOwner, char* szFile, const char* szInitialDir, const char* szTitle,
                           const char* szFilter);
    // The modal name-entry dialog.
    void (*pfnNameEntry)();
    // Starts free play of a stage file (nMode 0 from the menu); 1 on success.
    int32_t (*pfnStartFreePlay)(const char* szPath, int32_t nMode);
    // Loads a replay file into replay buffer 0 with the stage and the progress and
    // makes its path the stage loader's; 1 on success.
    int32_t (*pfnLoadReplay)(const char* szPath);
    // The save dialog of a replay (260-byte buffer, a free name proposed): 1 chosen.
    int32_t (*pfnChooseReplayFile)(char* szPath);
    // Saves replay buffer nBuffer (0 this stage, 1 the previous one); 1 on success.
    int32_t (*pfnSaveReplayFile)(const char* szPath, int32_t nBuffer);
    // Resets the Direct3D device and reloads every surface.
    int32_t (*pfnResetDevice)();
    // The sound and music devices.
    void (*pfnPlaySound)(SoundEntry& entry);
    int32_t (*pfnSetTrack)(int32_t nTrack, const char* szPath);
    int32_t (*pfnPlayTrack)(int32_t nChannel, int32_t nTrack, int32_t bLoop, int32_t nMidiStopMode,
                            int32_t bRestart);
    void (*pfnStopMusic)();
    // Releases the music manager and starts it again when the options have music on.
    void (*pfnResetMusic)();
};

// The file is a replay: its extension begins with "rpl4_".
bool IsReplayPath(const char* szPath);

// The table in use; entries may be replaced one by one.
GameRequestHandlers& RequestHandlers();
// The table the Game starts with.
GameRequestHandlers DefaultRequestHandlers();

// Carries out one request on the main thread. False when uMsg is not a request.
bool HandleGameRequest(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Suspends or resumes thGame, thPause, RankingThread and StageLoadThread, in
// that order both times.
void SuspendWorkers();
void ResumeWorkers();

// How a request reaches the main thread. pDone is the request's done flag, or null
// for the requests without one. The Game's sender clears the flag, sends the message
// to the main window and polls the flag (while the window exists). Null restores it.
typedef void (*GameRequestSender)(UINT uMsg, WPARAM wParam, LPARAM lParam, volatile int32_t* pDone);
GameRequestSender SetGameRequestSender(GameRequestSender pfnSender);
void SendGameRequest(UINT uMsg, WPARAM wParam, LPARAM lParam);

// The requests as the worker threads make them.
void RequestNameEntry();
int32_t RequestStageFile();
int32_t RequestReplayFile();
int32_t RequestSaveReplay(int32_t nBuffer);
void RequestSound(int32_t nEntry);
// Slot 4 stores bLoop as the stage music's loop flag first.
void RequestBgm(int32_t nSlot, int32_t nBgm, int32_t bLoop);
// The music manager reset on the main thread, which owns the music: a close that
// stops the music then never runs beside it.
void RequestResetMusic();
// Releases the music manager and, when the options have music on, starts it again
// as the start-up does (one channel, the title's tunes, five tracks). With music off
// no manager exists afterwards. Runs on the main thread (RequestResetMusic).
void ResetMusicManager();
