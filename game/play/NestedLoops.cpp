/*
 * Runs the pause and ranking frame loops on their own worker threads while the calling thread
 * waits for them to end. RunLoop starts the body, can post a WM_APP message until the new thread's
 * queue accepts it, polls until the thread ends and returns its exit code. Each body reaches
 * messages, timing, input, drawing and presenting through the current NestedLoopHost, which
 * SetNestedLoopHost can swap. The pause body works on a private copy of the input and ends on
 * WM_QUIT or when the wait set by SetPauseWait runs out. The ranking body reads the shared
 * PlayerInputs and ends when button 1 is held.
 */
#include "game/play/NestedLoops.h"

#include "datamodel/SystemData.h"
#include "game/play/PlayScene.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameWindow.h"
#include "game/base/InputState.h"
#include "game/base/PlayerInput.h"
#include "game/base/Ranking.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/draw/DrawDevice.h"

namespace {

NestedLoopHost g_GameHost;
// g_pHost always points at a host, the built-in one unless another was set.
NestedLoopHost* g_pHost = &g_GameHost;

// The thread of a loop, and the loop's thread id while its body runs (for the
// post of WM_QUIT to itself).
WorkerThread& LoopThread(int32_t nLoop)
{
    // Every loop other than the ranking loop runs on the pause thread.
    return nLoop == NESTED_LOOP_RANKING ? RankingThread : thPause;
}

bool ThreadEnded(HANDLE hThread)
{
    // A null handle counts as ended, so the waits below never spin on a thread that does not
    // exist.
    return !hThread || WaitForSingleObject(hThread, 0) == WAIT_OBJECT_0;
}

// The decide key (button 1) went down in this frame: down now and up one frame
// earlier in the record's history.
bool DecidePressed(const InputState& input)
{
    // Bit 0 of the button word is button 1. The word one frame back must have it clear, so holding
    // the key reports only once.
    return (input.m_nButtonWord & 1) && !(input.m_History.WordAt(INPUT_RING_BUTTONS, 1) & 1);
}

// The private input of a pause loop: the game thread's records copied, player 1's
// history, key runs and words cleared. Its buttons start latched, so that a button
// already held when the loop opens reports only after it was let go.
CheckedVector<InputState> PauseInputCopy()
{
    CheckedVector<InputState> inputs = PlayerInputs;
    // An empty record list is returned as it is; only player 1's record is reset.
    if (inputs.Count() == 0) return inputs;
    InputState& input = inputs[0];
    input.ClearHistory();
    input.ResetKeyRuns();
    input.ClearDirection();
    input.ClearButtons();
    input.m_bLatched = 1;
    return inputs;
}

// One step of the pause wait; true when the wait is over.
bool CountPauseWait(PlayScene& scene, InputState& input)
{
    int32_t* pWait = scene.m_PauseWait;
    // The delay counts down first; after it, either the frame count or the decide key ends the
    // wait.
    if (pWait[PAUSE_WAIT_DELAY] > 0) {
        --pWait[PAUSE_WAIT_DELAY];
        return false;
    }
    // Without decide, the wait ends when the count drops below 0: a count of 2 ends on the third
    // step.
    if (!pWait[PAUSE_WAIT_DECIDE]) return --pWait[PAUSE_WAIT_FRAMES] < 0;
    if (!DecidePressed(input)) return false;
    scene.PlaySystemSound(SYSTEM_SOUND_DECIDE);
    scene.m_bDecideHeld = 1;
    return true;
}

}  // namespace

NestedLoopHost& NestedLoops()
{
    return *g_pHost;
}

NestedLoopHost* SetNestedLoopHost(NestedLoopHost* pHost)
{
    NestedLoopHost* pOld = g_pHost;
    // Null restores the built-in host; the previous host is returned so that a caller can put it
    // back.
    g_pHost = pHost ? pHost : &g_GameHost;
    return pOld;
}

int32_t NestedLoopHost::RunLoop(int32_t nLoop, PlayScene& scene, int32_t bPostStart)
{
    WorkerThread& thread = LoopThread(nLoop);
    WorkerThreadProc pfnBody = nLoop == NESTED_LOOP_RANKING ? RankingThreadBody : PauseThreadBody;
    // A failed start is logged and returns 0, the same value as a pause body that found the scene
    // already aborting.
    if (!thread.Start(pfnBody, &scene)) {
        ReportLog("入れ子のフレームループを開始できません");
        return 0;
    }
    if (bPostStart) {
        // The new thread has a message queue once it has taken its first look at
        // it; a thread that already ended never will.
        while (!PostThreadMessageA(thread.ThreadId(), WM_APP, 0, 0)) {
            if (ThreadEnded(thread.Handle())) break;
            Sleep(0);
        }
    }
    HANDLE hThread = thread.Handle();
    DWORD dwResult = 0;
    while (!ThreadEnded(hThread)) Sleep(1);
    // The exit code is read before thread.Wait() runs.
    GetExitCodeThread(hThread, &dwResult);
    thread.Wait();
    return static_cast<int32_t>(dwResult);
}

int32_t NestedLoopHost::TakeMessage()
{
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return LOOP_MESSAGE_NONE;
    return msg.message == WM_QUIT ? LOOP_MESSAGE_QUIT : LOOP_MESSAGE_OTHER;
}

bool NestedLoopHost::IsActive()
{
    return bAppActive != 0;
}

void NestedLoopHost::WaitInactive()
{
    Sleep(1);
}

uint32_t NestedLoopHost::Clock()
{
    return timeGetTime();
}

void NestedLoopHost::PostQuitToSelf()
{
    PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 0, 0);
}

void NestedLoopHost::WaitFrame()
{
    g_SceneManager.WaitFrame();
}

int32_t NestedLoopHost::RestoreSurfaces()
{
    return g_SceneManager.SurfaceRestore();
}

void NestedLoopHost::RequestClose()
{
    PostMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
}

void NestedLoopHost::PollInput(CheckedVector<InputState>& inputs)
{
    PollPlayerInputs(inputs);
}

bool NestedLoopHost::SaveKeys(PlayScene& scene)
{
    return scene.ReplaySaveKeys();
}

void NestedLoopHost::DrawFrozen(PlayScene& scene)
{
    scene.DrawFrame(0, 1, 0, 1);
}

void NestedLoopHost::DrawRanking(PlayScene& scene, int32_t nKind, int32_t nHighlight)
{
    (void)scene;
    GameRankings.DrawRanking(&BackBuffer, 184, 64, nKind, nHighlight);
}

void NestedLoopHost::Present()
{
    g_SceneManager.PresentFrame();
}

unsigned __stdcall PauseThreadBody(void* pArg)
{
    PlayScene& scene = *static_cast<PlayScene*>(pArg);
    NestedLoopHost& host = NestedLoops();
    // An abort already set returns 0 before any frame.
    if (scene.m_bAbort) return 0;
    CheckedVector<InputState> inputs = PauseInputCopy();
    bool bAbortSeen = false;
    uint32_t nAbortTime = 0;
    for (;;) {
        // One message is taken per pass before any frame work: WM_QUIT ends the loop and any other
        // message skips the frame.
        const int32_t nMessage = host.TakeMessage();
        if (nMessage == LOOP_MESSAGE_QUIT) break;
        if (nMessage != LOOP_MESSAGE_NONE) continue;
        if (!host.IsActive()) {
            host.WaitInactive();
            continue;
        }
        // Once the scene aborts, frames stop. NESTED_ABORT_GRACE_MS after the first aborting pass
        // the thread posts WM_QUIT to itself; the unsigned subtraction stays right across a clock
        // wrap.
        if (scene.m_bAbort) {
            const uint32_t nNow = host.Clock();
            if (!bAbortSeen) {
                bAbortSeen = true;
                nAbortTime = nNow;
            }
            if (nNow - nAbortTime >= NESTED_ABORT_GRACE_MS) host.PostQuitToSelf();
            host.WaitInactive();
            continue;
        }
        host.WaitFrame();
        // A failed surface restore asks the main window to close, but the frame goes on.
        if (!host.RestoreSurfaces()) host.RequestClose();
        host.PollInput(inputs);
        InputState& input = inputs[0];
        // The history is pushed before latching, so DecidePressed compares against the previous
        // frame.
        input.PushHistory();
        input.LatchButtons(0);
        // While SaveKeys returns true, the frame skips both the wait count and the draw.
        if (host.SaveKeys(scene)) continue;
        if (CountPauseWait(scene, input)) break;
        host.DrawFrozen(scene);
        host.Present();
    }
    return 1;
}

unsigned __stdcall RankingThreadBody(void* pArg)
{
    PlayScene& scene = *static_cast<PlayScene*>(pArg);
    NestedLoopHost& host = NestedLoops();
    const int32_t nMode = g_SceneManager.m_nPlayMode;
    // The ranking kind is first selected for the play mode with 0. The button bit of value 8 then
    // steps to the next kind, but only when the mode has more than one ranking.
    g_SaveData.SelectNextRanking(nMode, 0);
    for (;;) {
        const int32_t nMessage = host.TakeMessage();
        if (nMessage == LOOP_MESSAGE_QUIT) return 1;
        if (nMessage != LOOP_MESSAGE_NONE) continue;
        if (!host.IsActive()) {
            host.WaitInactive();
            continue;
        }
        host.WaitFrame();
        if (!host.RestoreSurfaces()) host.RequestClose();
        host.PollInput(PlayerInputs);
        InputState& input = PlayerInputs[0];
        input.LatchButtons(0);
        input.ApplyKeyRepeat();
        // Button 1 ends the loop, and the decide sound plays after it; a WM_QUIT exit returns
        // without the sound.
        if (input.m_nButtonWord & 1) break;
        if ((input.m_nButtonWord & 8) && ProjectSystemData.RankingCount(nMode) > 1) {
            scene.PlaySystemSound(SYSTEM_SOUND_RANKING_KIND);
            g_SaveData.SelectNextRanking(nMode, 1);
        }
        host.DrawFrozen(scene);
        const int32_t nKind = g_SaveData.m_nRankingKind;
        // A kind outside m_vRankPos highlights row 0.
        const int32_t nRow = nKind >= 0 && nKind < scene.m_vRankPos.Count() ? scene.m_vRankPos[nKind] : 0;
        host.DrawRanking(scene, nKind, nRow);
        host.Present();
    }
    scene.PlaySystemSound(SYSTEM_SOUND_DECIDE);
    return 1;
}

void SetPauseWait(PlayScene& scene, int32_t nKind, int32_t bDecide, int32_t nFrames, int32_t bWindowOpen)
{
    int32_t* pWait = scene.m_PauseWait;
    pWait[PAUSE_WAIT_KIND] = nKind;
    pWait[PAUSE_WAIT_DECIDE] = bDecide;
    pWait[PAUSE_WAIT_FRAMES] = nFrames;
    pWait[PAUSE_WAIT_SPARE] = 0;
    // A delay is set only for kind 1 with decide on and no window open; every other wait starts at
    // once.
    pWait[PAUSE_WAIT_DELAY] = (bDecide && nKind == 1 && !bWindowOpen) ? PAUSE_DECIDE_DELAY : 0;
}

int32_t RunPauseLoop(PlayScene& scene, int32_t bPostStart)
{
    return NestedLoops().RunLoop(NESTED_LOOP_PAUSE, scene, bPostStart);
}

int32_t RunRankingLoop(PlayScene& scene)
{
    // The ranking loop always waits for its thread's queue before waiting on the thread.
    return NestedLoops().RunLoop(NESTED_LOOP_RANKING, scene, 1);
}
