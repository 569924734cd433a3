#pragma once
// Nested frame loops: while a command or the stage end holds the whole game (a game
// wait, a pausing message, a waiting effect or picture, the end events, the ranking
// table), the game thread starts a second frame loop and blocks until it ends, so
// that only one frame loop runs at a time.
//
// The seam: NestedLoopHost runs a loop body and gives it its frame services. The
// Game's host starts thPause or RankingThread with the body, posts WM_APP to the
// new thread when asked, and waits for its end; a test's host (tests/game/play/
// InlineLoopHost.h) runs the body inline with its own clock, input and counters,
// so that a pausing command is a synchronous call in a headless test.
//
// Code on the loop threads draws no random numbers: the generator's state belongs
// to the game thread.
#include <windows.h>

#include <cstdint>

#include "game/shell/InputState.h"
#include "library/core/CheckedContainers.h"

class PlayScene;

// The loops a host runs.
const int32_t NESTED_LOOP_PAUSE = 0;    // PauseThreadBody on thPause
const int32_t NESTED_LOOP_RANKING = 1;  // RankingThreadBody on RankingThread

// m_PauseWait of the play scene, by index.
const int32_t PAUSE_WAIT_KIND = 0;      // set by the starter, not read by the loop
const int32_t PAUSE_WAIT_DELAY = 1;     // frames counted down first
const int32_t PAUSE_WAIT_DECIDE = 2;    // wait for the decide key
const int32_t PAUSE_WAIT_FRAMES = 3;    // frames left
const int32_t PAUSE_WAIT_SPARE = 4;
// The delay before a first message window takes the decide key.
const int32_t PAUSE_DECIDE_DELAY = 10;
// How long a loop that saw the abort flag waits for WM_QUIT before it posts it itself.
const uint32_t NESTED_ABORT_GRACE_MS = 2000;

// The system sounds of the loops: the next ranking kind, a message window opens.
const int32_t SYSTEM_SOUND_RANKING_KIND = 6, SYSTEM_SOUND_MESSAGE = 11;

// What TakeMessage found.
const int32_t LOOP_MESSAGE_NONE = 0, LOOP_MESSAGE_QUIT = 1, LOOP_MESSAGE_OTHER = 2;

class NestedLoopHost {
public:
    virtual ~NestedLoopHost() = default;

    // Runs the loop body of nLoop with the scene to its end and answers its result.
    // The Game: starts the loop's thread, posts WM_APP to it when bPostStart is set
    // (until the post succeeds or the thread has ended) and waits for the thread.
    // A thread that cannot be started is reported and skipped (0).
    virtual int32_t RunLoop(int32_t nLoop, PlayScene& scene, int32_t bPostStart);

    // The frame services, called by the bodies on the loop's thread.
    // A waiting message of the loop's thread, taken (LOOP_MESSAGE_*).
    virtual int32_t TakeMessage();
    // The application is active (frames run only then).
    virtual bool IsActive();
    // One pass of an inactive application: gives the processor up for a while.
    virtual void WaitInactive();
    // Milliseconds of the abort grace.
    virtual uint32_t Clock();
    // Posts WM_QUIT to the loop's own thread.
    virtual void PostQuitToSelf();
    // The frame's pacing, surface restore (0: lost for good), input poll into the
    // given records, the replay save keys (true: they acted, the frame is skipped),
    // the frozen play frame and its presentation.
    virtual void WaitFrame();
    virtual int32_t RestoreSurfaces();
    virtual void RequestClose();
    virtual void PollInput(CheckedVector<InputState>& inputs);
    virtual bool SaveKeys(PlayScene& scene);
    virtual void DrawFrozen(PlayScene& scene);
    virtual void DrawRanking(PlayScene& scene, int32_t nKind, int32_t nHighlight);
    virtual void Present();
};

// The host in use: the Game's unless a test installed its own. Null restores the
// Game's; the previous one is returned.
NestedLoopHost& NestedLoops();
NestedLoopHost* SetNestedLoopHost(NestedLoopHost* pHost);

// The loop bodies; the argument is the PlayScene. 1 when the loop ran (0 from the
// pause loop when the abort flag was set before it began).
unsigned __stdcall PauseThreadBody(void* pScene);
unsigned __stdcall RankingThreadBody(void* pScene);

// The pause wait of a pausing command: kind, wait for decide, frames, spare 0, and
// a delay of PAUSE_DECIDE_DELAY when the decide wait is set, the kind is 1 and no
// window of the flow was open before (bWindowOpen 0), else none.
void SetPauseWait(PlayScene& scene, int32_t nKind, int32_t bDecide, int32_t nFrames, int32_t bWindowOpen);
// Runs the pause loop on m_PauseWait as it stands (the starter filled it), through
// the host; bPostStart as RunLoop. The body's result.
int32_t RunPauseLoop(PlayScene& scene, int32_t bPostStart);
// Runs the ranking display loop through the host.
int32_t RunRankingLoop(PlayScene& scene);
