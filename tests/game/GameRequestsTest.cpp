// The main thread's handling of the game-thread requests and of WM_CLOSE, with
// recording handlers in place of dialogs, sounds and music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/DatabaseSet.h"
#include "datamodel/StageFile.h"
#include "datamodel/SystemData.h"
#include "game/play/PlayScene.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameRequests.h"
#include "game/shell/OptionScene.h"
#include "game/base/GameWindow.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "library/core/AppState.h"
#include "tests/support/TestSupport.h"

namespace {

// What the recording handlers saw, in order.
std::vector<std::string> g_Calls;
// Record runs on the RecordingWorker threads as well as on the test thread, so each push into
// g_Calls is made while holding this lock.
CRITICAL_SECTION g_Lock;
// Because the constructor runs during static initialisation, the critical section exists before
// any test calls Record. It is never deleted.
struct LockInit {
    LockInit() { InitializeCriticalSection(&g_Lock); }
} g_LockInit;

void Record(const std::string& s)
{
    EnterCriticalSection(&g_Lock);
    g_Calls.push_back(s);
    LeaveCriticalSection(&g_Lock);
}

std::string g_strChosen;  // the open dialog's answer; empty = cancelled
// FakeStartFreePlay returns this value. The stage-file cases use 0 for a failed start and 1 for a
// started one.
int32_t g_nStartResult = 0;

// Acts as the file dialog. It records the folder and title it was asked with, then returns 0 and
// leaves szFile untouched when g_strChosen is empty. Otherwise it copies the chosen path into
// szFile and returns 1.
int32_t FakeOpenFile(HWND, char* szFile, const char* szDir, const char* szTitle, const char*)
{
    Record(std::string("open ") + szDir + " " + szTitle);
    if (g_strChosen.empty()) return 0;
    strcpy(szFile, g_strChosen.c_str());
    return 1;
}
int32_t FakeStartFreePlay(const char* szPath, int32_t nMode)
{
    Record(std::string("start ") + szPath + " " + std::to_string(nMode));
    return g_nStartResult;
}
int32_t FakeLoadReplay(const char* szPath)
{
    Record(std::string("replay ") + szPath);
    return 1;
}
// The entry's index is the pointer difference from GameSounds[0], so entry must be an element of
// GameSounds. For example, the twentieth entry records "sound 19".
void FakePlaySound(SoundEntry& entry)
{
    Record("sound " + std::to_string(&entry - &GameSounds[0]));
}
int32_t FakeSetTrack(int32_t nTrack, const char* szPath)
{
    Record("track " + std::to_string(nTrack) + " " + szPath);
    return 1;
}
// All five arguments are recorded in order (channel, track, loop flag, MIDI stop, restart), so a
// line such as "play 0 4 1 0 1" can be checked whole.
int32_t FakePlayTrack(int32_t nChannel, int32_t nTrack, int32_t bLoop, int32_t nMidiStop, int32_t bRestart)
{
    Record("play " + std::to_string(nChannel) + " " + std::to_string(nTrack) + " " + std::to_string(bLoop) + " " +
           std::to_string(nMidiStop) + " " + std::to_string(bRestart));
    return 1;
}
void FakeStopMusic()
{
    Record("stop");
}

class GameRequests : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        kstest::TempDirTest::SetUp();
        kstest::InstallMessageBoxRecorder();
        kstest::MessageBoxLog::Get().Clear();
        g_Calls.clear();
        g_strChosen.clear();
        g_nStartResult = 0;
        // The handlers in place before the test are kept so TearDown can restore them. The fakes
        // are set on a zeroed table, so pfnLoadReplay and pfnResetMusic start null here.
        m_Saved = RequestHandlers();
        GameRequestHandlers h = {};
        h.pfnOpenFile = FakeOpenFile;
        h.pfnStartFreePlay = FakeStartFreePlay;
        h.pfnPlaySound = FakePlaySound;
        h.pfnSetTrack = FakeSetTrack;
        h.pfnPlayTrack = FakePlayTrack;
        h.pfnStopMusic = FakeStopMusic;
        RequestHandlers() = h;
        // Twenty entries make 0 to 19 the valid sound indices. That is why 20 and -1 count as bad
        // in the sound test.
        GameSounds.assign(20, SoundEntry{});
        ProjectSystemData.SetDefaults();
        // Menu slots 0 to 3 take BGM records 1 to 4 with loop flags 1, 0, 1, 0. So slot 1 expects
        // "track 1 bgm\t2.mid" and "play 0 1 0 0 1".
        ProjectSystemData.m_cgMenuBgm = {1, 2, 3, 4};
        ProjectSystemData.m_cgMenuBgmLoop = {1, 0, 1, 0};
        ProjectDatabases.m_cgBgm.Resize(6);
        // Each record's path carries its own index, so a recorded track line shows which database
        // entry was used.
        for (int i = 0; i < 6; ++i) ProjectDatabases.m_cgBgm[i].m_strPath = "bgm\\t" + std::to_string(i) + ".mid";
    }
    void TearDown() override
    {
        RequestHandlers() = m_Saved;
        GameSounds.clear();
        kstest::TempDirTest::TearDown();
    }
    // Feeds one message straight to HandleGameRequest for the probe window. The bool says whether
    // the message was handled; an unknown WM_USER + 8 gives false.
    bool Request(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return HandleGameRequest(m_Window.Handle(), uMsg, wParam, lParam);
    }
    GameRequestHandlers m_Saved;
    kstest::MainWindowProbe m_Window;
};

struct SoundCase {
    int32_t nIndex;
    int nPlayed;
    int nCloses;
};

TEST_F(GameRequests, SoundPlaysItsEntryAndABadIndexPlaysEntryZeroAndCloses)
{
    // Each case gives the index asked, the entry expected to play, and the closes expected. An
    // out-of-range index still plays entry 0 and posts one close request to the window.
    const SoundCase cases[] = {{0, 0, 0}, {19, 19, 0}, {20, 0, 1}, {-1, 0, 1}};
    for (const SoundCase& c : cases) {
        g_Calls.clear();
        EXPECT_TRUE(Request(WM_REQ_SOUND, static_cast<WPARAM>(c.nIndex)));
        ASSERT_EQ(1u, g_Calls.size()) << c.nIndex;
        EXPECT_EQ("sound " + std::to_string(c.nPlayed), g_Calls[0]) << c.nIndex;
        EXPECT_EQ(c.nCloses, m_Window.TakeCloseRequests()) << c.nIndex;
    }
}

TEST_F(GameRequests, MenuBgmSlotsSetTheirTrackAndRestart)
{
    const char* expected[][2] = {
        {"track 0 bgm\\t1.mid", "play 0 0 1 0 1"},
        {"track 1 bgm\\t2.mid", "play 0 1 0 0 1"},
        {"track 2 bgm\\t3.mid", "play 0 2 1 0 1"},
        {"track 3 bgm\\t4.mid", "play 0 3 0 0 1"},
    };
    // Both scenes are set to the title so the result does not depend on scene state left by
    // another test. Every menu slot then expects restart 1.
    g_SceneManager.m_nScene = SCENE_TITLE;
    g_SceneManager.m_nPrevScene = SCENE_TITLE;
    for (int nSlot = 0; nSlot < 4; ++nSlot) {
        g_Calls.clear();
        Request(WM_REQ_BGM, nSlot);
        ASSERT_EQ(2u, g_Calls.size()) << nSlot;
        EXPECT_EQ(expected[nSlot][0], g_Calls[0]);
        EXPECT_EQ(expected[nSlot][1], g_Calls[1]);
    }
    g_Calls.clear();
    EXPECT_TRUE(Request(WM_REQ_BGM, 5));
    EXPECT_TRUE(g_Calls.empty()) << "a slot above 4 does nothing";
    EXPECT_EQ(0, m_Window.TakeCloseRequests());
}

TEST_F(GameRequests, StoryTuneRestartsOnlyWhenNotMovingBetweenTheMapAndItsMenu)
{
    struct Case {
        int32_t nPrev, nCur, nRestart;
    } cases[] = {{SCENE_WORLD_MAP, SCENE_WORLD_MAP_MENU, 0}, {SCENE_WORLD_MAP_MENU, SCENE_WORLD_MAP, 0},
                 {SCENE_TITLE, SCENE_WORLD_MAP, 1}};
    for (const Case& c : cases) {
        g_Calls.clear();
        g_SceneManager.m_nPrevScene = c.nPrev;
        g_SceneManager.m_nScene = c.nCur;
        // The story slot plays track 1. The last play argument is the restart flag: 0 when moving
        // between the world map and its menu in either direction, and 1 when coming from the
        // title.
        Request(WM_REQ_BGM, BGM_SLOT_STORY);
        ASSERT_EQ(2u, g_Calls.size());
        EXPECT_EQ("play 0 1 0 0 " + std::to_string(c.nRestart), g_Calls[1]) << c.nPrev << "," << c.nCur;
    }
    // Puts both scenes back to 0 so later tests do not start inside the world map.
    g_SceneManager.m_nPrevScene = g_SceneManager.m_nScene = 0;
}

TEST_F(GameRequests, StageBgmZeroStopsTheMusicAndOtherNumbersPlayWithTheLoopFlag)
{
    g_SaveData.bStageBgmLoop = 1;
    // Tune 3 is stored in g_SaveData.nStageBgm and set as track 4 from bgm\t3.mid. It is then
    // played with the loop flag from bStageBgmLoop.
    Request(WM_REQ_BGM, BGM_SLOT_STAGE, 3);
    EXPECT_EQ(3, g_SaveData.nStageBgm);
    EXPECT_EQ((std::vector<std::string>{"track 4 bgm\\t3.mid", "play 0 4 1 0 1"}), g_Calls);
    g_Calls.clear();
    // Tune 0 still sets track 4 to record 0's path, but it stops the music instead of playing it.
    Request(WM_REQ_BGM, BGM_SLOT_STAGE, 0);
    EXPECT_EQ(0, g_SaveData.nStageBgm);
    EXPECT_EQ((std::vector<std::string>{"track 4 bgm\\t0.mid", "stop"}), g_Calls);
    g_Calls.clear();
    Request(WM_REQ_BGM, BGM_SLOT_STAGE, 7);  // past the database: reported, entry 0, close
    EXPECT_EQ(1, m_Window.TakeCloseRequests());
}

TEST_F(GameRequests, StageFileCancelledOrFailedAnswersZeroWithoutAClose)
{
    struct Case {
        const char* szChosen;
        int32_t nStart;
        int32_t nResult;
        int32_t bReplay;
        size_t nBoxes;
    } cases[] = {
        {"", 0, 0, 0, 0},                              // cancelled
        {"data\\stg4\\A.stg4_501", 0, 0, 0, 0},        // the free-play start failed
        {"data\\stg4\\A.stg4_501", 1, 1, 0, 0},        // started
        {"user_data\\rpl4\\R.rpl4_501", 1, 0, 0, 1},   // a replay without a replay loader
    };
    for (const Case& c : cases) {
        g_Calls.clear();
        kstest::MessageBoxLog::Get().Clear();
        g_strChosen = c.szChosen;
        g_nStartResult = c.nStart;
        // Done is cleared and the result set to 7, a value no case expects, so each case shows
        // that the handler writes both.
        bRequestDone = 0;
        bRequestResult = 7;
        // The cases cover a cancelled dialog, a failed start, a started stage, and a replay chosen
        // without a loader. Only the last shows one message box, and none of them closes the
        // window.
        Request(WM_REQ_STAGEFILE);
        EXPECT_EQ(1, bRequestDone) << c.szChosen;
        EXPECT_EQ(c.nResult, bRequestResult) << c.szChosen;
        EXPECT_EQ(c.bReplay, bRequestIsReplay);
        EXPECT_EQ(c.nBoxes, kstest::MessageBoxLog::Get().Boxes().size());
        EXPECT_EQ(0, m_Window.TakeCloseRequests()) << c.szChosen;
        ASSERT_FALSE(g_Calls.empty());
        // The dialog is asked with the same folder and title whatever the answer.
        EXPECT_EQ("open data\\stg4\\ ステージファイルの選択", g_Calls[0]);
    }
}

TEST_F(GameRequests, AReplayChosenInTheStageDialogGoesToTheReplayLoader)
{
    // The replay loader is installed only for this test; SetUp left it null.
    RequestHandlers().pfnLoadReplay = FakeLoadReplay;
    g_strChosen = "user_data\\rpl4\\R.rpl4_501";
    Request(WM_REQ_STAGEFILE);
    EXPECT_EQ(1, bRequestResult);
    EXPECT_EQ(1, bRequestIsReplay);
    EXPECT_EQ((std::vector<std::string>{"open data\\stg4\\ ステージファイルの選択", "replay user_data\\rpl4\\R.rpl4_501"}),
              g_Calls);
}

int g_nMusicResets = 0;
void FakeResetMusic()
{
    ++g_nMusicResets;
}

TEST_F(GameRequests, TheMusicResetRunsItsHandlerOnTheMainThread)
{
    g_nMusicResets = 0;
    // With pfnResetMusic still null from SetUp, the request is handled but calls nothing.
    EXPECT_TRUE(Request(WM_REQ_RESETMUSIC));
    EXPECT_EQ(0, g_nMusicResets) << "no handler: nothing happens";
    RequestHandlers().pfnResetMusic = FakeResetMusic;
    EXPECT_TRUE(Request(WM_REQ_RESETMUSIC));
    EXPECT_EQ(1, g_nMusicResets);
    EXPECT_EQ(ResetMusicManager, DefaultRequestHandlers().pfnResetMusic);
}

TEST_F(GameRequests, WithMusicOffTheResetLeavesNoMusicManager)
{
    // With music off, the reset leaves GameBgm uninitialised. The options are set back to their
    // defaults so the off setting does not reach later tests.
    GameOptions.m_bMusic = 0;
    ResetMusicManager();
    EXPECT_FALSE(GameBgm.IsInitialised());
    GameOptions.SetDefaults();
}

TEST_F(GameRequests, RequestsWithoutTheirHandlerAnswerCancelled)
{
    // Replay-file and save-replay requests with no handler still set done and answer 0. The name
    // entry only sets its own done flag.
    for (UINT uMsg : {WM_REQ_REPLAYFILE, WM_REQ_SAVEREPLAY}) {
        bRequestDone = 0;
        bRequestResult = 7;
        EXPECT_TRUE(Request(uMsg));
        EXPECT_EQ(1, bRequestDone);
        EXPECT_EQ(0, bRequestResult);
    }
    bNameEntryDone = 0;
    Request(WM_REQ_NAMEENTRY);
    EXPECT_EQ(1, bNameEntryDone);
    EXPECT_FALSE(Request(WM_USER + 8));
    EXPECT_EQ(0, m_Window.TakeCloseRequests());
}

// The sender seam: the requests as the game thread makes them.
std::vector<UINT> g_Sent;
// Stands in for the sender used by the Request functions. It records the message, answers 1 for
// every request but the name entry, and sets the done flag when one is given, so each Request call
// sees its answer at once.
void AnsweringSender(UINT uMsg, WPARAM, LPARAM, volatile int32_t* pDone)
{
    g_Sent.push_back(uMsg);
    if (uMsg != WM_REQ_NAMEENTRY) bRequestResult = 1;
    if (pDone) *pDone = 1;
}

TEST(GameRequestSender, AnInstalledSenderAnswersAtOnce)
{
    g_Sent.clear();
    // The previous sender is kept so it can be put back before the expectations run.
    GameRequestSender pfnOld = SetGameRequestSender(AnsweringSender);
    EXPECT_EQ(1, RequestStageFile());
    EXPECT_EQ(1, RequestSaveReplay(3));
    RequestNameEntry();
    RequestSound(4);
    RequestBgm(BGM_SLOT_STAGE, 2, 1);
    SetGameRequestSender(pfnOld);
    // AnsweringSender never touches g_SaveData, so the loop flag 1 was stored by RequestBgm on the
    // calling side.
    EXPECT_EQ(1, g_SaveData.bStageBgmLoop);
    EXPECT_EQ((std::vector<UINT>{WM_REQ_STAGEFILE, WM_REQ_SAVEREPLAY, WM_REQ_NAMEENTRY, WM_REQ_SOUND, WM_REQ_BGM}),
              g_Sent);
}

// A worker that records its own end: it runs until WM_QUIT arrives.
unsigned __stdcall RecordingWorker(void* pArg)
{
    // pArg is the name StartWorker passed. It is only read.
    const char* szName = static_cast<const char*>(pArg);
    MSG msg;
    for (;;) {
        // Drains the queue each round. Only WM_QUIT ends the worker, after recording "quit" and
        // its name; every other message is dropped.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                Record(std::string("quit ") + szName);
                return 1;
            }
        }
        Sleep(1);
    }
}

void StartWorker(WorkerThread& th, const char* szName)
{
    // Start takes a non-const argument, so the const_cast is needed; RecordingWorker only reads
    // the name.
    ASSERT_EQ(1, th.Start(RecordingWorker, const_cast<char*>(szName)));
    while (!PostThreadMessageA(th.ThreadId(), WM_APP, 0, 0)) Sleep(1);
}

TEST_F(GameRequests, CloseStopsMusicAndThreadsInOrderThenDestroysTheWindow)
{
    // A plain static window stands in for the game window, so its destruction can be seen with
    // IsWindow.
    HWND hWnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    StartWorker(StageLoadThread, "StageLoad");
    StartWorker(thPause, "Pause");
    StartWorker(RankingThread, "Ranking");
    StartWorker(thGame, "Game");
    // While a pause loop runs, the close only ends the pause loop.
    PlayScene scene;
    // While g_pPlayScene is set, the close only sets the scene's m_bAbort and sends quit to
    // thPause. The window and the other workers stay.
    g_pPlayScene = &scene;
    CloseGameWindow(hWnd);
    EXPECT_EQ(1, scene.m_bAbort);
    EXPECT_TRUE(IsWindow(hWnd));
    // Waiting for thPause makes sure its "quit Pause" line is recorded before the comparison.
    thPause.Wait();  // the quit posted to it ends the loop
    EXPECT_EQ((std::vector<std::string>{"quit Pause"}), g_Calls);
    g_Calls.clear();

    // The second close (the pause loop has ended) runs the whole order.
    CloseGameWindow(hWnd);
    // The music stops first, then StageLoad, Ranking and Game end in that order. thPause has
    // already ended, so it adds no line.
    EXPECT_EQ((std::vector<std::string>{"stop", "quit StageLoad", "quit Ranking", "quit Game"}), g_Calls);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(nullptr, thGame.Handle());
    g_pPlayScene = nullptr;
}

}  // namespace
