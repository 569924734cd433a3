// Replays in the play scene, headless on the sample stage: live play recorded from
// every start, saved with F1 through the main thread's request (answered here),
// loaded and played back frame for frame; the replay's loop; the save keys' error
// sound and when the keys are off; the progress a replay starts from.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/ReplayPlay.h"
#include "game/base/InputDevices.h"
#include "game/base/ReplayRecord.h"
#include "sample/SampleDefinitions.h"
#include "sample/SampleStage.h"
#include "tests/game/play/InlineLoopHost.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/game/play/PlayTrace.h"

namespace {

const char* const REPLAY_FILE = "Recorded.rpl4_501";

std::vector<std::string> g_Requests;
uint32_t g_nClock = 0;

// Where the main thread keeps a saved replay: the file, or (to follow the play
// scene's side alone) a copy in memory of what the file holds.
enum class Keep { File, Memory };
Keep g_Keep = Keep::File;
struct KeptReplay {
    ReplayRecord m_Record;
    StageData m_Stage, m_Settings;
    SaveData m_Progress;
};
KeptReplay g_Kept;

int32_t SaveReplay(int32_t nBuffer)
{
    SaveData& progress = nBuffer ? g_SaveAtPrevStart : g_SaveAtStart;
    if (g_Keep == Keep::File)
        return SaveReplayFile(ReplayBuffers[nBuffer], REPLAY_FILE, CurrentStage, StageTemplate, progress);
    g_Kept.m_Record = ReplayBuffers[nBuffer];
    g_Kept.m_Stage = CurrentStage;
    g_Kept.m_Settings = StageTemplate;
    g_Kept.m_Progress = progress;
    return 1;
}

int32_t LoadKeptReplay()
{
    if (g_Keep == Keep::File) return LoadReplay(ReplayBuffers[0], REPLAY_FILE, CurrentStage, StageTemplate, g_SaveData);
    ReplayBuffers[0] = g_Kept.m_Record;
    CurrentStage = g_Kept.m_Stage;
    StageTemplate = g_Kept.m_Settings;
    g_SaveData = g_Kept.m_Progress;
    return 1;
}

// A clock that moves on by 7 ms a reading: every start takes another seed.
uint32_t StepClock()
{
    return g_nClock += 7;
}

// The main thread as the save request meets it: buffer 0 with the progress at this
// play's start, buffer 1 with the previous one's, into REPLAY_FILE.
void AnsweringSender(UINT uMsg, WPARAM wParam, LPARAM, volatile int32_t* pDone)
{
    char sz[64];
    snprintf(sz, sizeof sz, "%s %d",
             uMsg == WM_REQ_SOUND ? "sound" : uMsg == WM_REQ_SAVEREPLAY ? "save" : "other", static_cast<int>(wParam));
    if (uMsg != WM_REQ_BGM) g_Requests.push_back(sz);
    if (uMsg == WM_REQ_SAVEREPLAY) bRequestResult = SaveReplay(wParam ? 1 : 0);
    if (pDone) *pDone = 1;
}

int CountOf(const std::string& request)
{
    int n = 0;
    for (const std::string& s : g_Requests) n += s == request;
    return n;
}

// A trace line without its frame number (the frames of two runs are counted apart).
std::vector<std::string> Digests(const std::vector<std::string>& lines)
{
    std::vector<std::string> v;
    for (const std::string& line : lines) v.push_back(line.substr(line.find(' ') + 1));
    return v;
}

std::vector<std::string> Slice(const std::vector<std::string>& v, size_t nFirst, size_t nCount)
{
    if (nFirst > v.size()) nFirst = v.size();
    if (nCount > v.size() - nFirst) nCount = v.size() - nFirst;
    return std::vector<std::string>(v.begin() + static_cast<ptrdiff_t>(nFirst),
                                    v.begin() + static_cast<ptrdiff_t>(nFirst + nCount));
}

// Empty when both runs are equal; else the first line where they part (and sizes).
std::string Difference(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return "frame " + std::to_string(i) + ":\n  " + a[i] + "\n  " + b[i];
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    return std::string();
}

class ReplayPlayTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        g_Requests.clear();
        g_nClock = 5000;
        SetGameRequestSender(AnsweringSender);
        SetTimingClock(StepClock);
        BuildSamplePalette(m_Palette);
        m_pScope.reset(new SampleCommonPaletteScope(m_Palette));
        BuildSampleStage(CurrentStage, m_Palette);
        // Replay files carry the data version the Game sets at its start.
        SetDataVersion(501, 1);
        ProjectSystemData.m_bReplaySaveKeys = 1;
        g_SceneManager.m_nGameType = 3;
        g_SceneManager.m_nPlayMode = 2;
        g_SceneManager.m_bRanking = 0;
        g_SaveData.m_nLives = 3;
        g_SaveData.m_nLivesLeft = 3;
        ReplayBuffers[0].Clear();
        ReplayBuffers[1].Clear();
        ReplayBeepCountdown = 0;
        g_SaveAtStart.Reset();
        g_SaveAtPrevStart.Reset();
        // a message that waits for the decide key sees it pressed every other frame
        for (int i = 0; i < 200000; ++i) m_Loops.m_vButtons.push_back(static_cast<uint16_t>(i & 1));
    }
    void TearDown() override
    {
        PlayFixture::TearDown();
        m_pScope.reset();
        ReplayBuffers[0].Clear();
        ReplayBuffers[1].Clear();
        g_SceneManager.m_nGameType = 0;
        g_SceneManager.m_nPlayMode = 0;
        g_SceneManager.m_nPrevScene = 0;
    }
    // One frame with the save key held (and let go afterwards).
    void PressSaveKey(int32_t nKey)
    {
        m_Keys.SetKey(nKey, true);
        ApplyScriptedInput(ScriptedInput());
        m_pScene->Frame();
        m_Keys.SetKey(nKey, false);
    }
    // A new play scene entered from the title: its first frame sets it up, it fades
    // in and shows its intro before play.
    PlayScene& Enter()
    {
        m_pScene.reset(new PlayScene());
        g_pPlayScene = m_pScene.get();
        g_SceneManager.m_nPrevScene = SCENE_TITLE;
        return *m_pScene;
    }
    // Forgets the stage, the progress and the buffers, loads the replay file and
    // enters the play scene the way the title does for a replay.
    PlayScene& LoadAndEnter()
    {
        m_pScene.reset();
        g_pPlayScene = nullptr;
        ForgetEarlierPlay();
        EXPECT_EQ(1, LoadKeptReplay());
        g_SceneManager.m_nGameType = GAME_TYPE_REPLAY;
        g_SceneManager.m_nPlayMode = PLAY_MODE_REPLAY;
        return Enter();
    }
    PaletteData m_Palette;
    std::unique_ptr<SampleCommonPaletteScope> m_pScope;
    ScriptedInputDevices m_Keys;
    ScopedInputDevices m_KeyScope{&m_Keys};
    InlineLoopHost m_Loops;
    InlineLoopHost::Scope m_LoopScope{m_Loops};
};

class ReplayRoundTripTest : public ReplayPlayTest, public ::testing::WithParamInterface<Keep> {};

TEST_P(ReplayRoundTripTest, ASavedPlayLoadedAndReplayedGivesTheSameDigestsAndLoops)
{
    g_Keep = GetParam();
    const int32_t nFrames = 600;
    StageTemplate = CurrentStage;
    PlayScene& live = Enter();
    const std::vector<std::string> recorded = Digests(RunTracedFrames(live, nFrames, RandomInputScript(11)));
    EXPECT_EQ(live.m_nRandomSeed, ReplayBuffers[0].m_nSeed);
    ASSERT_GT(recorded.size(), static_cast<size_t>(nFrames) / 2);
    // buffer 0 holds the frames since the last start (a defeat starts again)
    const int32_t nHeld = ReplayBuffers[0].FrameCount();
    ASSERT_GT(nHeld, 100);
    ASSERT_LE(nHeld, nFrames);
    PressSaveKey(VK_F1);
    EXPECT_EQ(1, CountOf("sound 1"));
    ASSERT_EQ(1, CountOf("save 0"));
    ASSERT_EQ(1, bRequestResult);

    PlayScene& replay = LoadAndEnter();
    const int32_t nLives = g_SaveData.m_nLivesLeft;
    // the restarts take the stage kept in memory, not the file
    if (g_Keep == Keep::File) {
        ASSERT_EQ(0, remove(REPLAY_FILE));
    }
    const std::vector<std::string> played = Digests(RunTracedFrames(replay, 3 * nHeld + 400, InputScript()));
    EXPECT_EQ(nLives, g_SaveAtStart.m_nLivesLeft);  // the start took no life
    ASSERT_GE(played.size(), 2u * nHeld);
    const std::vector<std::string> attempt = Slice(recorded, recorded.size() - nHeld, nHeld);
    EXPECT_EQ("", Difference(attempt, Slice(played, 0, nHeld)));
    EXPECT_EQ("", Difference(attempt, Slice(played, nHeld, nHeld)));  // the replay starts over as it began
    EXPECT_EQ(0, playfixture::CloseCount());
}

INSTANTIATE_TEST_SUITE_P(Kept, ReplayRoundTripTest, ::testing::Values(Keep::Memory, Keep::File),
                         [](const ::testing::TestParamInfo<Keep>& info) {
                             return info.param == Keep::File ? "ThroughTheFile" : "InMemory";
                         });

TEST_F(ReplayPlayTest, EveryStartMovesTheRecordingToBufferOneWithItsProgress)
{
    PlayScene& s = Start();
    RunTracedFrames(s, 40, HoldInputScript(DIR_RIGHT));
    const ReplayRecord first = ReplayBuffers[0];
    EXPECT_EQ(40, first.FrameCount());
    EXPECT_EQ(std::vector<int16_t>{DIR_RIGHT}, first.m_vDirectionValues);
    g_SaveData.m_nLivesLeft = 2;
    s.SetStage(1, 0);  // a retry
    EXPECT_EQ(first.m_vDirectionRuns, ReplayBuffers[1].m_vDirectionRuns);
    EXPECT_EQ(first.m_nSeed, ReplayBuffers[1].m_nSeed);
    EXPECT_TRUE(ReplayBuffers[0].IsEmpty());
    EXPECT_NE(first.m_nSeed, ReplayBuffers[0].m_nSeed);
    EXPECT_EQ(s.m_nRandomSeed, ReplayBuffers[0].m_nSeed);
    EXPECT_EQ(3, g_SaveAtPrevStart.m_nLivesLeft);
    EXPECT_EQ(2, g_SaveAtStart.m_nLivesLeft);
}

TEST_F(ReplayPlayTest, NothingIsRecordedWithTheSettingOff)
{
    ProjectSystemData.m_bReplaySaveKeys = 0;
    PlayScene& s = Start();
    RunTracedFrames(s, 30, HoldInputScript(DIR_RIGHT));
    EXPECT_TRUE(ReplayBuffers[0].IsEmpty());
}

TEST_F(ReplayPlayTest, AnEmptyBufferSoundsTheErrorOncePerSixtyFramesAndSavesNothing)
{
    PlayScene& s = Start();
    m_Keys.SetKey(VK_F2, true);  // buffer 1 is empty after the first start
    const std::vector<std::string> lines = RunTracedFrames(s, 130, InputScript());
    EXPECT_EQ(130u, lines.size());  // play goes on
    EXPECT_EQ(3, CountOf("sound 3"));
    EXPECT_EQ(0, CountOf("save 1"));
    m_Keys.SetKey(VK_F2, false);
}

struct KeysOffCase {
    const char* m_szName;
    int32_t m_nGameType;
    int32_t m_bSetting;
};

TEST_F(ReplayPlayTest, TheSaveKeysAreOffWhileAReplayPlaysOrWithTheSettingOff)
{
    const KeysOffCase cases[] = {{"replay", GAME_TYPE_REPLAY, 1}, {"setting off", 3, 0}};
    for (const KeysOffCase& c : cases) {
        SCOPED_TRACE(c.m_szName);
        g_Requests.clear();
        ReplayBuffers[0].AppendWords(DIR_RIGHT, 0);
        ReplayBuffers[1].AppendWords(DIR_LEFT, 0);
        g_SceneManager.m_nGameType = c.m_nGameType;
        ProjectSystemData.m_bReplaySaveKeys = c.m_bSetting;
        m_Keys.SetKey(VK_F1, true);
        EXPECT_EQ(0, CheckReplaySaveKeys());
        m_Keys.SetKey(VK_F1, false);
        m_Keys.SetKey(VK_F2, true);
        EXPECT_EQ(0, CheckReplaySaveKeys());
        m_Keys.SetKey(VK_F2, false);
        EXPECT_TRUE(g_Requests.empty());
    }
}

}  // namespace
