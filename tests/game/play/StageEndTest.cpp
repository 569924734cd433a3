// The end of a stage and what follows it: the sums and extra lives of a clear, the
// ranking positions, the next part of a sequence, the scene each game type goes
// to, the ranking registration by mode, and the play scene's states around play
// (intro labels, pause, result, continue and game-over screens) driven frame by
// frame with scripted input.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/WorldMapData.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameWindow.h"
#include "game/base/FreePlay.h"
#include "game/base/Ranking.h"
#include "game/base/ReplayRecord.h"
#include "game/play/TextObject.h"
#include "tests/game/play/InlineLoopHost.h"
#include "tests/game/play/PlayFixture.h"

namespace {

// Button bits that Frame and Press write into player 0's button word. The tests press DECIDE to
// take the menu entry under the cursor or to leave a screen, and CANCEL to back out of a menu.
const uint16_t DECIDE = 0x1;
const uint16_t CANCEL = 0x2;

// A play scene that records its sounds, reads its keys from the test and counts
// its nested loops instead of running them.
class EndScene : public PlayScene {
public:
    // Sounds are kept in the order played, so Count can check how often one sound was heard,
    // including zero times.
    void PlaySystemSound(int32_t nSound) override { m_vSounds.push_back(nSound); }
    // Read once per frame. The tests set m_bPauseKey for a single Frame and then clear it, so the
    // pause is entered once and the next frame sees the key up.
    bool PauseKeyHeld() override { return m_bPauseKey; }
    bool RankKeyHeld() override { return m_bRankKey; }
    // Records the lives left at the moment of each display. This lets ExtraLivesByScoreStep check
    // that a life is added before its own display. The base display, with its nested pause loop,
    // runs only when m_bRealLoops is set.
    void ShowExtraLife() override
    {
        ++m_nExtraLifeShows;
        m_vLivesShown.push_back(g_SaveData.m_nLivesLeft);
        if (m_bRealLoops) PlayScene::ShowExtraLife();
    }
    // Counted on every call. The base ranking table runs only with m_bRealLoops, so most tests see
    // whether a registration happened without running its nested loop.
    void ShowRanking() override
    {
        ++m_nRankingShows;
        if (m_bRealLoops) PlayScene::ShowRanking();
    }
    // Every requested path is kept. The result comes from m_bLoadWorks, so a test can make loading
    // the next part succeed or fail without reading the file.
    bool LoadNextStage(const std::string& strPath) override
    {
        m_vLoads.push_back(strPath);
        return m_bLoadWorks;
    }
    int Count(int32_t nSound) const { return static_cast<int>(std::count(m_vSounds.begin(), m_vSounds.end(), nSound)); }

    std::vector<int32_t> m_vSounds;
    std::vector<int32_t> m_vLivesShown;
    std::vector<std::string> m_vLoads;
    // Defaults: both keys up, next-part loads succeed, and nested loops are counted but not run.
    bool m_bPauseKey = false, m_bRankKey = false, m_bLoadWorks = true, m_bRealLoops = false;
    int m_nExtraLifeShows = 0, m_nRankingShows = 0;
};

// The name-entry request as the main thread answers it: the dialog "typed" the
// name into the play scene's ranking name.
std::vector<UINT> g_Requests;
// The name the fake name-entry dialog writes. The registration test expects it in both the ranking
// name and the player name in modes 0 and 2.
std::string g_strTyped = "xyz";
// Installed with SetGameRequestSender in place of the main-thread sender. It records each request
// message. On WM_REQ_NAMEENTRY it writes g_strTyped into the running play scene's m_sRankName. It
// sets *pDone to 1 when a done flag is given.
void NameTypingSender(UINT uMsg, WPARAM, LPARAM, volatile int32_t* pDone)
{
    g_Requests.push_back(uMsg);
    if (uMsg == WM_REQ_NAMEENTRY && g_pPlayScene) g_pPlayScene->m_sRankName = g_strTyped;
    if (pDone) *pDone = 1;
}

// Creates an empty file, or truncates one that exists. Only the file's existence matters to the
// sequence lookups. The ASSERT_NE leaves only this helper on failure, because gtest assertions
// return from the void function they are in.
void Touch(const char* szPath)
{
    HANDLE h = CreateFileA(szPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << szPath;
    CloseHandle(h);
}

}  // namespace

// Saves the globals the tests change (the world map, the options and four scene-manager fields)
// and restores them in TearDown. It also creates the folders that stage files and ranking saves
// are written to.
class StageEndTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        m_SavedMap = ProjectWorldMap;
        m_SavedOptions = GameOptions;
        // The order is game type, play mode, ranking switch, next scene. TearDown reads the values
        // back by the same indexes.
        m_SavedManager = {g_SceneManager.m_nGameType, g_SceneManager.m_nPlayMode, g_SceneManager.m_bRanking,
                          g_SceneManager.m_nNextScene};
        g_Requests.clear();
        // The return values are ignored. A folder left by an earlier run makes CreateDirectoryA
        // fail with "already exists", which is harmless here.
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("data\\stg4", nullptr);
        CreateDirectoryA("user_data", nullptr);
        CreateDirectoryA("user_data\\story", nullptr);
        CreateDirectoryA("user_data\\challenge", nullptr);
        CreateDirectoryA("user_data\\free", nullptr);
        // Each test starts with PlacedChara(0) at cell (2, 3).
        // DefeatCharacterOfTheHeroAndOfOtherCharacters adds PlacedChara(1) at (5, 3) before
        // starting a second scene.
        CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = PlacedChara(0);
        // Rankings, the start-up and test-play flags, the menu cursor levels and player 0's input
        // are cleared, so nothing from an earlier test changes the ranking positions, the intro or
        // the next scene.
        GameRankings.Reset();
        bStartupStage = 0;
        bTestPlay = 0;
        GameMenuCursor.ResetLevels();
        PlayerInputs[0] = InputState();
    }
    void TearDown() override
    {
        ProjectWorldMap = m_SavedMap;
        GameOptions = m_SavedOptions;
        g_SceneManager.m_nGameType = m_SavedManager[0];
        g_SceneManager.m_nPlayMode = m_SavedManager[1];
        g_SceneManager.m_bRanking = m_SavedManager[2];
        g_SceneManager.m_nNextScene = m_SavedManager[3];
        GameRankings.Reset();
        bStartupStage = 0;
        bTestPlay = 0;
        PlayerInputs[0] = InputState();
        PlayFixture::TearDown();
    }
    EndScene& StartEnd()
    {
        // The cast is valid because the object handed to Start is an EndScene. Tests set
        // g_SaveData fields after this call, so those are the values StageEnd and FinishStage see.
        return static_cast<EndScene&>(Start(new EndScene()));
    }
    // A stage of a sequence: the files of parts 1 .. nParts exist, part 1 is played.
    void SequenceFiles(int nParts)
    {
        // For example, nParts 2 creates Forest-1 and Forest-2, both with the extension .stg4_501.
        for (int i = 1; i <= nParts; ++i) Touch(("data\\stg4\\Forest-" + std::to_string(i) + ".stg4_501").c_str());
        g_SaveData.SetStageFile("data\\stg4\\Forest-1.stg4_501");
        // Setting the file of part 1 must mark the save data as a sequence. The tests below depend
        // on this.
        ASSERT_EQ(1, g_SaveData.m_bSequence);
    }
    // One frame of the scene with these buttons and directions down.
    static void Frame(PlayScene& s, uint16_t nButtons = 0, uint16_t nDirections = 0)
    {
        // The words stay in PlayerInputs[0] until the next Frame overwrites them. Frame(s) with
        // its defaults is therefore the frame on which everything is released.
        PlayerInputs[0].m_nButtonWord = nButtons;
        PlayerInputs[0].m_nDirectionWord = nDirections;
        s.Frame();
    }
    // Presses and releases: the press acts, the release frame lets the latch go.
    static void Press(PlayScene& s, uint16_t nButtons, uint16_t nDirections = 0)
    {
        // A single frame with the keys down. Tests follow it with Frame(s) when the next press
        // must count as new.
        Frame(s, nButtons, nDirections);
    }

    WorldMapData m_SavedMap;
    OptionRecord m_SavedOptions;
    std::vector<int32_t> m_SavedManager;
};

// --- Sums and extra lives ---------------------------------------------------

struct ExtraLifeCase {
    // Inputs: the extra-life switch, the score step, the lives before, the total before and the
    // stage score. Expected: the lives after and the number of displays, which is also the number
    // of extra-life sounds.
    int32_t bOn, nStep, nLives, nOldTotal, nScore;
    int32_t nLivesAfter, nShows;
};

TEST_F(StageEndTest, ExtraLivesByScoreStep)
{
    // Thresholds are multiples of the step above the old total. For example, 19500 plus 19500 ends
    // at 39000, past 20000 and 30000, so lives go from 3 to 5. In the last case 10000 plus 9999
    // ends at 19999, short of 20000, so no life is earned.
    const ExtraLifeCase cases[] = {
        {1, 10000, 3, 19500, 19500, 5, 2},           // 19500 -> 39000 crosses 20000 and 30000
        {1, 10000, 98, 0, 20000, 99, 2},             // two earned, the count stops at 99
        {1, 10000, UNLIMITED_LIVES, 0, 90000, UNLIMITED_LIVES, 0},
        {1, 0, 3, 0, 90000, 3, 0},                   // no step
        {0, 10000, 3, 0, 90000, 3, 0},               // switched off
        {1, 1, 0, 0, 999999, 99, 99},                // a step of 1 and a huge jump: at most 99 displays
        {1, 10000, 3, 10000, 9999, 3, 0},            // within one step
    };
    // Each case starts a new scene after setting the project switches, so StageEnd reads that
    // case's step and switch.
    for (const ExtraLifeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.nStep << " lives " << c.nLives << " from " << c.nOldTotal);
        ProjectSystemData.m_bExtraLifeOnClear = c.bOn;
        ProjectSystemData.m_nExtraLifeScore = c.nStep;
        EndScene& s = StartEnd();
        g_SaveData.m_nLivesLeft = c.nLives;
        g_SaveData.m_nTotalScore = c.nOldTotal;
        g_SaveData.m_nScore = c.nScore;
        s.StageEnd();
        // The stage score is added to the total in every case, including those that earn no life.
        EXPECT_EQ(c.nOldTotal + c.nScore, g_SaveData.m_nTotalScore);
        EXPECT_EQ(c.nLivesAfter, g_SaveData.m_nLivesLeft);
        EXPECT_EQ(c.nShows, s.m_nExtraLifeShows);
        EXPECT_EQ(c.nShows, s.Count(SYSTEM_SOUND_EXTRA_LIFE));
        // each life is counted before its own display
        if (c.nShows == 2 && c.nLives == 3) {
            // Lives 3 become 4 before the first display and 5 before the second.
            EXPECT_EQ((std::vector<int32_t>{4, 5}), s.m_vLivesShown);
        }
    }
}

TEST_F(StageEndTest, EachExtraLifeHoldsTheGameForThirtyFramesWithTheRisingIcon)
{
    ProjectSystemData.m_bExtraLifeOnClear = 1;
    ProjectSystemData.m_nExtraLifeScore = 10000;
    // The Scope installs the host for this test. While it is installed, nested loops run inline,
    // and the host counts runs and draws.
    InlineLoopHost host;
    InlineLoopHost::Scope scope(host);
    EndScene& s = StartEnd();
    // Without this, ShowExtraLife would only count, and the host would see no runs.
    s.m_bRealLoops = true;
    std::vector<std::string> seen;
    // Called before each nested run. It records the text list size, the fields of the last text
    // when it is a TextObject, and the pause-wait values.
    host.m_pfnBeforeRun = [&seen](PlayScene& scene) {
        std::string line = std::to_string(scene.m_TextList.size());
        // dynamic_cast yields null for an item that is not a TextObject. In that case the line
        // holds only the list size.
        const TextObject* pText = dynamic_cast<const TextObject*>(scene.m_TextList.back().get());
        if (pText) {
            line += " kind " + std::to_string(pText->m_nKind) + " place " + std::to_string(pText->m_nPlace) +
                    " frames " + std::to_string(pText->m_nTimeLeft) + " counts " +
                    std::to_string(pText->m_bCountWhileWaiting) + " owner " + std::to_string(pText->m_nOwnerId);
        }
        for (int32_t n : scene.m_PauseWait) line += " " + std::to_string(n);
        seen.push_back(line);
    };
    g_SaveData.m_nLivesLeft = 3;
    g_SaveData.m_nTotalScore = 19500;
    g_SaveData.m_nScore = 19500;
    s.StageEnd();
    EXPECT_EQ(5, g_SaveData.m_nLivesLeft);
    EXPECT_EQ(2, host.m_nRuns);
    EXPECT_EQ(NESTED_LOOP_PAUSE, host.m_nLastLoop);
    EXPECT_EQ(1, host.m_bLastPostStart);
    // Two lives, each held for 30 drawn frames, make 60 draws.
    EXPECT_EQ(60, host.m_nDraws);
    const std::string strOwner = std::to_string(PlayerHero()->m_nId);
    // One text on the list, owned by the hero, set to 30 frames and counting while the game waits,
    // followed by the five pause-wait values. The same line is expected for both lives.
    const std::string strLine = "1 kind 3 place 4 frames 30 counts 1 owner " + strOwner + " 4 0 0 30 0";
    EXPECT_EQ((std::vector<std::string>{strLine, strLine}), seen);
    // The rising icon is gone once the loops end, so nothing is left over for play.
    EXPECT_TRUE(s.m_TextList.empty());
}

TEST_F(StageEndTest, SumsOfAClearWithAndWithoutTheTimeLimit)
{
    // Time left is added only while the time limit runs: 5 plus 40 gives 45, and with the time
    // stopped the sum stays 5. Play time 100 plus 1234 gives 1334, HP 1 plus 7 gives 8, and SP 2
    // plus 3 gives 5.
    for (int32_t bStopped : {0, 1}) {
        SCOPED_TRACE(bStopped);
        EndScene& s = StartEnd();
        g_SaveData.m_nSumTimeLeft = 5;
        g_SaveData.m_nSumPlayTime = 100;
        g_SaveData.m_nSumHpLeft = 1;
        g_SaveData.m_nSumSpLeft = 2;
        s.m_bTimeStopped = bStopped;
        s.m_nTimeLeft = 40;
        s.m_nPlayTime = 1234;
        PlayerHero()->m_nHp = 7;
        PlayerHero()->m_nSp = 3;
        s.StageEnd();
        EXPECT_EQ(bStopped ? 5 : 45, g_SaveData.m_nSumTimeLeft);
        EXPECT_EQ(1334, g_SaveData.m_nSumPlayTime);
        EXPECT_EQ(8, g_SaveData.m_nSumHpLeft);
        EXPECT_EQ(5, g_SaveData.m_nSumSpLeft);
    }
}

// --- Sequences --------------------------------------------------------------

TEST_F(StageEndTest, NextSequenceFileFindsTheNewestVersionOfAPart)
{
    SequenceFiles(2);
    // Part 2 exists with two extensions. The lookup is expected to return the .stg4_502 file
    // rather than the .stg4_501 one.
    Touch("data\\stg4\\Forest-2.stg4_502");
    EndScene& s = StartEnd();
    s.m_nNextStage = 2;
    std::string strName = "old";
    // On success it returns 1 and writes the path into the string. With no file for part 3 it
    // returns 0 and clears the string.
    EXPECT_EQ(1, NextSequenceFile(strName, 2));
    EXPECT_EQ("data\\stg4\\Forest-2.stg4_502", strName);
    // A part with a file after it is not last, and part 3, which has no file, is.
    EXPECT_EQ(0, s.IsLastInSequence(2));
    EXPECT_EQ(0, NextSequenceFile(strName, 3));
    EXPECT_EQ("", strName);
    EXPECT_EQ(1, s.IsLastInSequence(3));
    // no next part chosen, or no sequence: nothing
    s.m_nNextStage = 0;
    EXPECT_EQ(0, NextSequenceFile(strName, 2));
    s.m_nNextStage = 2;
    // With the sequence flag off, every part counts as the last one.
    g_SaveData.m_bSequence = 0;
    EXPECT_EQ(1, s.IsLastInSequence(2));
}

TEST_F(StageEndTest, AnEmptyStageFileNameHasNoSequence)
{
    EndScene& s = StartEnd();
    g_SaveData.m_bSequence = 1;
    // With no stage file name, there is nothing to build part names from, so the lookup fails and
    // leaves the output empty.
    g_SaveData.m_sStageFile.clear();
    s.m_nNextStage = 2;
    std::string strName = "old";
    EXPECT_EQ(0, NextSequenceFile(strName, 2));
    EXPECT_EQ("", strName);
}

// --- Finishing and ranking positions -----------------------------------------

TEST_F(StageEndTest, OnlyTheLastPartOfASequenceGetsRankingPositions)
{
    SequenceFiles(2);
    g_SceneManager.m_nPlayMode = GAME_FREE;
    g_SceneManager.m_bRanking = 1;
    ProjectSystemData.m_cgRankings[GAME_FREE].SetAll(1);
    EndScene& s = StartEnd();
    g_SaveData.m_nScore = 50;
    s.m_nNextStage = 2;
    // Part 2 exists, so this clear is not the last part. Every position stays -1 and there is no
    // new record, but the score of 50 still reaches the total.
    s.FinishStage();
    EXPECT_EQ((CheckedVector<int32_t>{-1, -1, -1, -1, -1}), s.m_vRankPos);
    EXPECT_EQ(0, s.m_bNewRecord);
    EXPECT_EQ(50, g_SaveData.m_nTotalScore);

    // the last part: every kind of an empty ranking takes row 0
    s.m_nNextStage = 3;
    // Now the last part. FinishStage adds the 50 again, so the total and the first ranking value
    // are 100.
    s.FinishStage();
    EXPECT_EQ((CheckedVector<int32_t>{0, 0, 0, 0, 0}), s.m_vRankPos);
    EXPECT_EQ(1, s.m_bNewRecord);
    EXPECT_EQ(100, s.m_vRankValues[0]);
}

TEST_F(StageEndTest, RankingPositionsFollowTheModeAndTheStageKinds)
{
    g_SceneManager.m_nPlayMode = GAME_FREE;
    g_SceneManager.m_bRanking = 1;
    ProjectSystemData.m_cgRankings[GAME_FREE].SetAll(1);
    // Kind 1 is switched off for the mode and kind 4 for the stage, so both stay -1.
    ProjectSystemData.m_cgRankings[GAME_FREE].m_cgKinds[1] = 0;
    CurrentStage.m_cgRankingFlags[4] = 0;
    // a full score ranking of better results
    for (int i = 0; i < RANKING_ROWS; ++i) GameRankings.m_vRankings[0].Insert("abc", 1000);
    EndScene& s = StartEnd();
    g_SaveData.m_nScore = 10;
    s.FinishStage();
    EXPECT_EQ((CheckedVector<int32_t>{-1, -1, 0, 0, -1}), s.m_vRankPos);
    EXPECT_EQ(1, s.m_bNewRecord);

    // the ranking switch off: no positions; an Editor test play: values but no positions
    g_SceneManager.m_bRanking = 0;
    // This is the second FinishStage, so the total is now 20.
    s.FinishStage();
    EXPECT_EQ(0, s.m_bNewRecord);
    g_SceneManager.m_bRanking = 1;
    bTestPlay = 1;
    // The third call brings the total to 30. That total is the ranking value, but a test play
    // takes no position.
    s.FinishStage();
    EXPECT_EQ(0, s.m_bNewRecord);
    EXPECT_EQ((CheckedVector<int32_t>{-1, -1, -1, -1, -1}), s.m_vRankPos);
    EXPECT_EQ(30, s.m_vRankValues[0]);
}

TEST_F(StageEndTest, DefeatRuleOfTheHeroAndOfOtherCharacters)
{
    EndScene& s = StartEnd();
    Hero& hero = *PlayerHero();
    // the hero: sound 8 and its defeat; a defeat that does not end the stage keeps playing
    EXPECT_EQ(2, s.DefeatCharacter(hero));
    EXPECT_EQ(1, s.Count(SYSTEM_SOUND_HERO_DOWN));
    EXPECT_EQ(PLAY_PLAY, s.m_nState);
    // a computer character already dead: nothing
    CurrentStage.m_cgChara[CurrentStage.CellIndex(5, 3)] = PlacedChara(1);
    // The character is placed before this second scene starts, so CharaList.front() is that
    // computer character.
    EndScene& t = StartEnd();
    NpcCharacter& c = *CharaList.front();
    c.m_bDead = 1;
    // A dead computer character returns 0 and plays nothing.
    EXPECT_EQ(0, t.DefeatCharacter(c));
    EXPECT_TRUE(t.m_vSounds.empty());
}

// --- What follows a cleared stage ------------------------------------------

struct NextSceneCase {
    const char* szName;
    int32_t nGameType;
    int nParts;          // files of the sequence (0: a single stage file)
    int32_t nNextStage;  // chosen by the stage-clear command
    bool bLoads;
    int32_t nWorldClear;
    // bStartup sets bStartupStage, as when a stage is given on the command line.
    int32_t bStartup;
    // Expected results: the scene, the sequence number, world 1's cleared flag, the round and the
    // number of LoadNextStage calls.
    int32_t nScene, nSeqNo, bCleared, nRound, nLoads;
};

TEST_F(StageEndTest, NextSceneByGameTypeAndNextPart)
{
    // A failed load still counts as one call and falls back to the world map, with the world
    // marked cleared. A start-up stage and a replay (type 4) stay in the play scene, with no load
    // and the sequence number unchanged. In challenge and free play the sequence ends at part 3.
    const NextSceneCase cases[] = {
        {"story, next part loads", 0, 2, 2, true, 0, 0, SCENE_PLAY, 2, 0, 0, 1},
        {"story, next part fails", 0, 2, 2, false, 0, 0, SCENE_WORLD_MAP, 1, 1, 0, 1},
        {"story, no next part", 1, 1, 2, true, 0, 0, SCENE_WORLD_MAP, 1, 1, 0, 0},
        {"story, world clear", 0, 0, 0, true, 0, 0, SCENE_WORLD_MAP, 1, 1, 0, 0},
        {"story, next round", 0, 0, 0, true, 1, 0, SCENE_WORLD_MAP, 1, 0, 1, 0},
        {"story, to the title", 0, 1, 2, true, 2, 0, SCENE_TITLE, 2, 1, 0, 0},
        {"challenge, next part", 2, 2, 2, true, 0, 0, SCENE_PLAY, 2, 0, 0, 1},
        {"challenge, last part", 2, 2, 3, true, 0, 0, SCENE_CHALLENGE, 1, 0, 0, 0},
        {"free, single file", 3, 0, 0, true, 0, 0, SCENE_PLAY, 1, 0, 0, 0},
        {"free, next part", 3, 2, 2, true, 0, 0, SCENE_PLAY, 2, 0, 0, 1},
        {"free, sequence ends", 3, 2, 3, true, 0, 0, SCENE_TITLE, 1, 0, 0, 0},
        {"free from the command line", 3, 2, 2, true, 0, 1, SCENE_PLAY, 1, 0, 0, 0},
        {"replay", 4, 2, 2, true, 0, 0, SCENE_PLAY, 1, 0, 0, 0},
    };
    for (const NextSceneCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Every case resets the save data and deletes all Forest parts, so SequenceFiles leaves
        // exactly nParts files.
        g_SaveData.Reset();
        for (int i = 1; i <= 3; ++i) DeleteFileA(("data\\stg4\\Forest-" + std::to_string(i) + ".stg4_501").c_str());
        if (c.nParts > 0) SequenceFiles(c.nParts);
        else g_SaveData.SetStageFile("data\\stg4\\Plain.stg4_501");
        g_SaveData.m_nSeqNo = 1;
        g_SaveData.m_nStageNo = 1;
        g_SaveData.m_vChallenge.assign(3, ChallengeRecord());
        g_SaveData.m_nChallengeOpen = 1;
        ProjectSystemData.m_nChallengeWorlds = 3;
        // The only event page carries the case's world-clear value. The story cases go to the map,
        // to the next round or to the title according to it.
        ProjectWorldMap.m_cgEvents.assign(1, WorldEvent());
        ProjectWorldMap.m_cgEvents[0].m_cgPages.assign(1, WorldEventPage());
        ProjectWorldMap.m_cgEvents[0].m_cgPages[0].m_nGameClear = c.nWorldClear;
        g_SaveData.SetMapEntry(0, 0);
        g_SceneManager.m_nGameType = c.nGameType;
        bStartupStage = c.bStartup;
        EndScene& s = StartEnd();
        s.m_nNextStage = c.nNextStage;
        s.m_bLoadWorks = c.bLoads;
        g_SaveData.m_nTotalScore = 70;
        // Row 5 matches no game type, so the title case can show that the cursor moved to the game
        // type.
        GameMenuCursor.Current().m_nRow = 5;
        // Each buffer gets one word, so an empty buffer afterwards proves it was cleared.
        ReplayBuffers[0].AppendWords(1, 0);
        ReplayBuffers[1].AppendWords(2, 0);
        EXPECT_EQ(c.nScene, s.NextSceneAfterStage());
        EXPECT_EQ(c.nSeqNo, g_SaveData.m_nSeqNo);
        // the recordings end with the stage when the next part of its sequence follows
        const bool bNextPart = c.nLoads == 1 && c.bLoads;
        // The buffers are cleared only when a next part is both present and loaded. After a failed
        // load they are kept.
        EXPECT_EQ(bNextPart, ReplayBuffers[0].IsEmpty());
        EXPECT_EQ(bNextPart, ReplayBuffers[1].IsEmpty());
        // The buffers are cleared here so a leftover word does not carry into the next case.
        ReplayBuffers[0].Clear();
        ReplayBuffers[1].Clear();
        EXPECT_EQ(c.bCleared, g_SaveData.m_vWorldCleared[1]);
        EXPECT_EQ(c.nRound, g_SaveData.m_nRound);
        EXPECT_EQ(c.nLoads, static_cast<int>(s.m_vLoads.size()));
        if (c.nLoads) {
            EXPECT_EQ("data\\stg4\\Forest-2.stg4_501", s.m_vLoads[0]);
        }
        if (c.nWorldClear == 2) {
            EXPECT_EQ(c.nGameType, GameMenuCursor.Current().m_nRow);
        }
        // The start-up flag is reset so that only the command-line case sees it.
        bStartupStage = 0;
    }
}

// The totals of a game run over its stages: a test play of the whole game (no stage
// on the command line) carries them from one part of a sequence into the next, as
// a game does; a test play of one stage and a replay start every stage from 0.
TEST_F(StageEndTest, AWholeGameTestPlayCarriesTheTotalScoreOverItsStages)
{
    // The previous scene is restored at the end, because Init below needs it set to SCENE_PLAY.
    const int32_t nSavedPrev = g_SceneManager.m_nPrevScene;
    bTestPlay = 1;
    bStartupStage = 0;
    g_SceneManager.m_nGameType = 0;
    SequenceFiles(2);
    EndScene& s = StartEnd();
    g_SaveData.m_nScore = 30;
    s.m_nNextStage = 2;
    s.FinishStage();
    // Story game type 0 with part 2 present goes on to the play scene.
    ASSERT_EQ(SCENE_PLAY, s.NextSceneAfterStage());
    // The next part starts as the scene manager starts it: the play scene again.
    g_SceneManager.m_nPrevScene = SCENE_PLAY;
    // Init, coming from the play scene, starts the part at a stage score of 0 and keeps the total
    // of 30. The next clear adds 20, giving 50.
    s.Init();
    EXPECT_EQ(0, g_SaveData.m_nScore);
    EXPECT_EQ(30, g_SaveData.m_nTotalScore);
    g_SaveData.m_nScore = 20;
    s.FinishStage();
    EXPECT_EQ(50, g_SaveData.m_nTotalScore);
    g_SceneManager.m_nPrevScene = nSavedPrev;
}

TEST_F(StageEndTest, TheTotalsStartFromZeroOnlyInAOneStageTestPlayOrAReplay)
{
    struct Case {
        const char* szName;
        // nTotal is the expected total after SetStage. When it is 0, the four sums are expected to
        // be cleared as well.
        int32_t bTest, bStartup, nGameType, nTotal;
    } cases[] = {
        {"whole-game test play", 1, 0, 0, 70},
        {"one-stage test play", 1, 1, 3, 0},
        {"story", 0, 0, 0, 70},
        {"free play of the start-up stage", 0, 1, 3, 70},
        {"replay", 0, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        bTestPlay = c.bTest;
        bStartupStage = c.bStartup;
        g_SceneManager.m_nGameType = c.nGameType;
        EndScene& s = StartEnd();
        // The live and the start-of-run save data are given the same values, so the result is the
        // same whichever one SetStage starts from.
        for (SaveData* p : {&g_SaveData, &g_SaveAtStart}) {  // a replay starts from the recorded progress
            p->m_nScore = 5;
            p->m_nTotalScore = 70;
            p->m_nSumTimeLeft = p->m_nSumPlayTime = p->m_nSumHpLeft = p->m_nSumSpLeft = 3;
        }
        // The stage score always becomes 0. The total of 70 and the sums of 3 are kept unless it
        // is a one-stage test play or a replay.
        s.SetStage(1, 0);
        EXPECT_EQ(0, g_SaveData.m_nScore);
        EXPECT_EQ(c.nTotal, g_SaveData.m_nTotalScore);
        const int32_t nSum = c.nTotal ? 3 : 0;
        EXPECT_EQ(nSum, g_SaveData.m_nSumTimeLeft);
        EXPECT_EQ(nSum, g_SaveData.m_nSumPlayTime);
        EXPECT_EQ(nSum, g_SaveData.m_nSumHpLeft);
        EXPECT_EQ(nSum, g_SaveData.m_nSumSpLeft);
    }
    // The fixture does not restore g_SaveAtStart, so it is reset here.
    g_SaveAtStart.Reset();
}

TEST_F(StageEndTest, AClearedChallengeKeepsItsBestAndOpensTheNextAndIsSaved)
{
    // Stage number 2 is challenge index 1. Its best score of 40 is below the total of 100, so 100
    // replaces it and becomes the world score. Open challenges go from 2 to 3.
    g_SceneManager.m_nGameType = 2;
    g_SaveData.m_vChallenge.assign(3, ChallengeRecord());
    g_SaveData.m_vChallenge[1].m_nBestScore = 40;
    g_SaveData.m_nStageNo = 2;
    g_SaveData.m_nChallengeOpen = 2;
    g_SaveData.m_nWorldScore = 40;
    ProjectSystemData.m_nChallengeWorlds = 3;
    EndScene& s = StartEnd();
    g_SaveData.m_nTotalScore = 100;
    EXPECT_EQ(SCENE_CHALLENGE, s.NextSceneAfterStage());
    EXPECT_EQ(1, g_SaveData.m_vChallenge[1].m_bCleared);
    EXPECT_EQ(100, g_SaveData.m_vChallenge[1].m_nBestScore);
    EXPECT_EQ(100, g_SaveData.m_nWorldScore);
    EXPECT_EQ(3, g_SaveData.m_nChallengeOpen);
    SaveData read;
    // Loading into a new SaveData shows that the best score was written out, not only changed in
    // memory.
    ASSERT_EQ(1, read.LoadChallenge());
    EXPECT_EQ(100, read.m_vChallenge[1].m_nBestScore);
    // the last challenge opens no further than the count
    g_SaveData.m_nStageNo = 3;
    s.NextSceneAfterStage();
    EXPECT_EQ(3, g_SaveData.m_nChallengeOpen);
}

TEST_F(StageEndTest, AStageThatKeepsItsStatusStoresTheHeroInTheStock)
{
    CurrentStage.m_bStatusToStock = 1;
    // Every stock target is switched on, so the hero's HP and the time left are both copied.
    ProjectSystemData.m_cgStock.assign(STOCK_TARGET_COUNT, 1);
    EndScene& s = StartEnd();
    PlayerHero()->m_nHp = 17;
    s.m_nTimeLeft = 55;
    // Only the stock is checked here, not the scene returned.
    s.NextSceneAfterStage();
    EXPECT_EQ(1, g_SaveData.m_bStockValid);
    EXPECT_EQ(17, g_SaveData.m_vStock[0].m_nHp);
    EXPECT_EQ(55, g_SaveData.m_vStock[0].m_nTimeLeft);
}

// --- Ranking registration ----------------------------------------------------

TEST_F(StageEndTest, RegistrationByModeAsksForTheNameOnlyInModesZeroAndTwo)
{
    // Modes 0 to 3 are each tested with an empty ranking file, a fresh request log and the same
    // score of 300.
    for (int32_t nMode = 0; nMode < 4; ++nMode) {
        SCOPED_TRACE(nMode);
        // the ranking table is left with the decide key on its second frame
        InlineLoopHost host;
        InlineLoopHost::Scope scope(host);
        // The ranking table's nested loop sees no buttons on its first frame and DECIDE on its
        // second.
        host.m_vButtons = {0, DECIDE};
        g_Requests.clear();
        GameRankings.Reset();
        DeleteFileA("user_data\\free\\Plain.rkg");
        GameOptions.m_nRegisterMode = nMode;
        // "opt" and "pla" tell the name sources apart. Modes 0 and 2 ask and take the typed "xyz"
        // into both names. Modes 1 and 3 use the option name and leave the player name as it was.
        GameOptions.m_strRegisterName = "opt";
        g_SaveData.SetStageFile("data\\stg4\\Plain.stg4_501");
        g_SaveData.m_sPlayerName = "pla";
        g_SceneManager.m_nPlayMode = GAME_FREE;
        g_SceneManager.m_bRanking = 1;
        ProjectSystemData.m_cgRankings[GAME_FREE].SetAll(1);
        EndScene& s = StartEnd();
        s.m_bRealLoops = true;
        // The default sender is put back at the end of each iteration.
        SetGameRequestSender(NameTypingSender);
        g_SaveData.m_nScore = 300;
        g_SaveData.m_nTotalScore = 0;
        s.FinishStage();
        s.RegisterRanking();
        const bool bAsks = nMode == 0 || nMode == 2;
        EXPECT_EQ(bAsks ? 1u : 0u, g_Requests.size());
        EXPECT_EQ(bAsks ? "xyz" : "opt", s.m_sRankName);
        EXPECT_EQ(bAsks ? "xyz" : "pla", g_SaveData.m_sPlayerName);
        EXPECT_EQ(1, s.Count(SYSTEM_SOUND_RANKING));
        EXPECT_EQ(1, s.m_bRankDone);
        EXPECT_EQ(1, s.m_nRankingShows);
        EXPECT_EQ(1, host.m_nRuns);
        EXPECT_EQ(NESTED_LOOP_RANKING, host.m_nLastLoop);
        RankingSetRecord read;
        // The saved file holds the registered name and the score of 300 in row 0.
        ASSERT_EQ(1, RankingSetRecord::Load(read, GAME_FREE, "Plain."));
        EXPECT_EQ(s.m_sRankName, read.m_vRankings[0].m_vEntries[0].m_strName);
        EXPECT_EQ(300, read.m_vRankings[0].m_vEntries[0].m_nValue);
        // registered once only
        s.RegisterRanking();
        EXPECT_EQ(1, s.m_nRankingShows);
        SetGameRequestSender(playfixture::IgnoreRequest);
    }
}

TEST_F(StageEndTest, APlayRanksAgainstTheStagesSavedRankings)
{
    g_SaveData.SetStageFile("data\\stg4\\Plain.stg4_501");
    RankingSetRecord saved;
    saved.Reset();
    saved.m_vRankings[0].Insert("old", 500);
    // The file is written before the scene starts, so ResetForRun loads it into GameRankings.
    ASSERT_EQ(1, RankingSetRecord::Save(saved, GAME_FREE, "Plain."));
    g_SceneManager.m_nPlayMode = GAME_FREE;
    g_SceneManager.m_bRanking = 1;
    ProjectSystemData.m_cgRankings[GAME_FREE].SetAll(1);
    EndScene& s = StartEnd();
    s.ResetForRun();
    EXPECT_EQ("old", GameRankings.m_vRankings[0].m_vEntries[0].m_strName);
    // a lower score goes below the saved one, and the file keeps both
    g_SaveData.m_nScore = 100;
    s.FinishStage();
    // 100 is below the saved 500, so the play takes row 1.
    EXPECT_EQ(1, s.m_vRankPos[0]);
    // Mode 1 takes the option name without asking.
    GameOptions.m_nRegisterMode = 1;
    GameOptions.m_strRegisterName = "new";
    s.RegisterRanking();
    RankingSetRecord read;
    ASSERT_EQ(1, RankingSetRecord::Load(read, GAME_FREE, "Plain."));
    EXPECT_EQ("old", read.m_vRankings[0].m_vEntries[0].m_strName);
    EXPECT_EQ("new", read.m_vRankings[0].m_vEntries[1].m_strName);
}

TEST_F(StageEndTest, NothingIsRegisteredWithoutANewRecordOrWithRankingsOff)
{
    // Each call lacks one condition: first the ranking switch, then the new record. Neither
    // registers.
    g_SceneManager.m_bRanking = 0;
    EndScene& s = StartEnd();
    s.m_bNewRecord = 1;
    s.RegisterRanking();
    g_SceneManager.m_bRanking = 1;
    s.m_bNewRecord = 0;
    s.RegisterRanking();
    EXPECT_EQ(0, s.m_nRankingShows);
    EXPECT_EQ(0, s.m_bRankDone);
}

// --- The states around play ---------------------------------------------------

struct IntroCase {
    const char* szName;
    int32_t nGameType, bStageText, bReady, bTestPlay, bStartup;
    // The frame that leaves the intro is included, so no label means 1 frame.
    int nFrames;  // frames in the intro before play
};

TEST_F(StageEndTest, EachIntroLabelIsShownOnSeventyNineFrames)
{
    // Each label adds 79 frames: two labels give 1 plus 2 × 79 = 159, and one gives 80. A
    // one-stage test play skips both, but a test play of the whole game shows them.
    const IntroCase cases[] = {
        {"stage and ready", 3, 1, 1, 0, 0, 159},
        {"stage only", 3, 1, 0, 0, 0, 80},
        {"ready only", 3, 0, 1, 0, 0, 80},
        {"no label", 3, 0, 0, 0, 0, 1},
        {"replay and ready", 4, 1, 1, 0, 0, 159},
        {"one-stage test play", 3, 1, 1, 1, 1, 1},
        {"test play of the game", 3, 1, 1, 1, 0, 159},
    };
    for (const IntroCase& c : cases) {
        SCOPED_TRACE(c.szName);
        g_SceneManager.m_nGameType = c.nGameType;
        CurrentStage.m_bShowStageText = c.bStageText;
        CurrentStage.m_bShowReady = c.bReady;
        bTestPlay = c.bTestPlay;
        bStartupStage = c.bStartup;
        EndScene& s = StartEnd();
        s.m_nState = PLAY_INTRO;
        int nFrames = 0;
        // The limit of 400 stops the loop if the intro never ends.
        while (s.m_nState == PLAY_INTRO && nFrames < 400) {
            Frame(s);
            ++nFrames;
        }
        EXPECT_EQ(c.nFrames, nFrames);
        EXPECT_EQ(PLAY_PLAY, s.m_nState);
        EXPECT_EQ(0, s.m_nCounter);
    }
}

struct PauseCountCase {
    // Inputs: the play mode, the pause-retry setting for story and challenge, and the cleared
    // flag. Expected: the number of menu entries.
    int32_t nPlayMode, bRetry, bCleared, nEntries;
};

TEST_F(StageEndTest, PauseMenuEntriesByModeRetrySettingAndClearedStage)
{
    // Free play always has 3 entries. Story and challenge have 3 only with retry on and the stage
    // cleared, and mode 3 has 2.
    const PauseCountCase cases[] = {
        {GAME_FREE, 0, 0, 3},  {GAME_STORY, 1, 1, 3},     {GAME_STORY, 1, 0, 2},
        {GAME_STORY, 0, 1, 2}, {GAME_CHALLENGE, 1, 1, 3}, {GAME_CHALLENGE, 1, 0, 2},
        {GAME_CHALLENGE, 0, 1, 2}, {3, 1, 1, 2},
    };
    for (const PauseCountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nPlayMode << " " << c.bRetry << " " << c.bCleared);
        g_SceneManager.m_nPlayMode = c.nPlayMode;
        ProjectSystemData.m_bStoryPauseRetry = ProjectSystemData.m_bChallengePauseRetry = c.bRetry;
        // Stage 2 maps to world flag 2 and to challenge index 1, so both cleared flags are set
        // from the case.
        g_SaveData.m_nStageNo = 2;
        g_SaveData.m_vWorldCleared[2] = c.bCleared;
        g_SaveData.m_vChallenge.assign(3, ChallengeRecord());
        g_SaveData.m_vChallenge[1].m_bCleared = c.bCleared;
        EndScene& s = StartEnd();
        // pause, then move the cursor down past the end: it wraps to the top row
        s.m_bPauseKey = true;
        Frame(s);
        s.m_bPauseKey = false;
        ASSERT_EQ(PLAY_PAUSE, s.m_nState);
        Frame(s);
        // The menu opens on row 1. With three entries, down gives row 2; with two, it wraps to 0.
        EXPECT_EQ(1, GameMenuCursor.Current().m_nRow);
        Frame(s, 0, DIR_DOWN);
        Frame(s);
        EXPECT_EQ(c.nEntries == 3 ? 2 : 0, GameMenuCursor.Current().m_nRow);
    }
}

// Rows: 0 is quit, 1 is resume and 2 is retry, since down from row 1 retries and up from it quits.
TEST_F(StageEndTest, PauseMenuQuitResumeAndRetry)
{
    g_SceneManager.m_nPlayMode = GAME_FREE;
    g_SceneManager.m_nGameType = 3;
    EndScene& s = StartEnd();
    // resume: back to play with the decide key held over
    s.m_bPauseKey = true;
    Frame(s);
    s.m_bPauseKey = false;
    Frame(s);
    Press(s, DECIDE);
    EXPECT_EQ(PLAY_PLAY, s.m_nState);
    // The decide key stays marked as held, so the press that resumed play does not act again in
    // play.
    EXPECT_EQ(1, s.m_bDecideHeld);
    EXPECT_EQ(1, s.Count(SYSTEM_SOUND_PAUSE));
    // retry: the stage start again, through the intro
    g_SaveData.m_nTotalScore = 500;
    s.m_bPauseKey = true;
    Frame(s);
    s.m_bPauseKey = false;
    Frame(s);
    Frame(s, 0, DIR_DOWN);
    Frame(s);
    Press(s, DECIDE);
    EXPECT_EQ(PLAY_INTRO, s.m_nState);
    // Retry drops the total from 500 to 0 and restarts with the intro.
    EXPECT_EQ(0, g_SaveData.m_nTotalScore);
    // quit: to the title, the title's cursor on the game type
    s.m_nState = PLAY_PLAY;
    s.m_bPauseKey = true;
    Frame(s);
    s.m_bPauseKey = false;
    Frame(s);
    Frame(s, 0, DIR_UP);
    Frame(s);
    Press(s, DECIDE);
    EXPECT_EQ(PLAY_FADE_OUT, s.m_nState);
    EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nNextScene);
    // The title's cursor takes game type 3.
    EXPECT_EQ(3, GameMenuCursor.Current().m_nRow);
}

TEST_F(StageEndTest, QuitInACommandLinePlayClosesTheGame)
{
    // The probe collects close requests sent to the main window.
    kstest::MainWindowProbe window;
    bStartupStage = 1;
    g_SceneManager.m_nPlayMode = GAME_FREE;
    EndScene& s = StartEnd();
    // Entering the pause directly at sub-step 0, the first frame opens the menu on row 1, and up
    // moves to the quit row.
    s.m_nState = PLAY_PAUSE;
    s.m_nSubStep = 0;
    Frame(s);
    Frame(s, 0, DIR_UP);
    Frame(s);
    Press(s, DECIDE);
    EXPECT_EQ(PLAY_FADE_OUT, s.m_nState);
    // In a command-line play, quit requests exactly one close of the window.
    EXPECT_EQ(1, window.TakeCloseRequests());
}

TEST_F(StageEndTest, PausingTheResultScreenAndResumingKeepsOrRestartsItsCounter)
{
    for (int32_t nPlayMode : {GAME_FREE, GAME_STORY}) {
        SCOPED_TRACE(nPlayMode);
        g_SceneManager.m_nPlayMode = nPlayMode;
        ProjectSystemData.m_bStoryPauseRetry = 0;
        CurrentStage.m_bShowClear = 1;
        EndScene& s = StartEnd();
        s.FinishStage();
        s.m_nState = PLAY_RESULT;
        s.m_nSubStep = 0;
        for (int i = 0; i < 10; ++i) Frame(s);
        // The result counter rises by 4 a frame: 10 frames give 40.
        EXPECT_EQ(40, s.m_nCounter);
        // pause, then cancel: three entries resume the sub-step, two restart it
        s.m_bPauseKey = true;
        Frame(s);
        s.m_bPauseKey = false;
        ASSERT_EQ(PLAY_PAUSE, s.m_nState);
        Frame(s);
        Press(s, CANCEL);
        EXPECT_EQ(PLAY_RESULT, s.m_nState);
        // In free play, with three entries, the sub-step stays at 1 and the counter goes on from
        // 40 to 44. In story with retry off there are two entries, so sub-step 0 restarts it at 4.
        EXPECT_EQ(nPlayMode == GAME_FREE ? 1 : 0, s.m_nSubStep);
        Frame(s);
        EXPECT_EQ(nPlayMode == GAME_FREE ? 44 : 4, s.m_nCounter);
        // "つづける" always resumes where it was
        s.m_bPauseKey = true;
        Frame(s);
        s.m_bPauseKey = false;
        Frame(s);
        // DECIDE on the opening row resumes in both modes and keeps sub-step 1.
        Press(s, DECIDE);
        EXPECT_EQ(PLAY_RESULT, s.m_nState);
        EXPECT_EQ(1, s.m_nSubStep);
    }
}

TEST_F(StageEndTest, TheResultScreenTakesTheDecideKeyOnceTheLabelHasSettled)
{
    g_SceneManager.m_nGameType = 3;
    for (int32_t bLabel : {1, 0}) {
        SCOPED_TRACE(bLabel);
        CurrentStage.m_bShowClear = bLabel;
        EndScene& s = StartEnd();
        s.FinishStage();
        s.m_nState = PLAY_RESULT;
        s.m_nSubStep = 0;
        // The first frame takes no press. Presses then alternate with release frames, so each one
        // counts as new. The limit of 200 frames ends the loop.
        Frame(s);
        int nFrames = 1;
        while (s.m_nState == PLAY_RESULT && nFrames < 200) {
            Press(s, DECIDE);
            ++nFrames;
            if (s.m_nState != PLAY_RESULT) break;
            Frame(s);
            ++nFrames;
        }
        // without the label the first press leaves; with it the counter (4 a frame)
        // must have reached 200 before the frame of the press
        EXPECT_EQ(bLabel ? 52 : 2, nFrames);
        EXPECT_EQ(PLAY_FADE_OUT, s.m_nState);
        // Game type 3 with a single stage file goes back to the play scene.
        EXPECT_EQ(SCENE_PLAY, g_SceneManager.m_nNextScene);
        EXPECT_EQ(1, s.Count(SYSTEM_SOUND_DECIDE));
    }
}

TEST_F(StageEndTest, TheAutomaticResultLeavesByItselfAndIsNeverRanked)
{
    CurrentStage.m_bNoWaitAfterClear = 1;
    CurrentStage.m_bShowClear = 1;
    g_SceneManager.m_nPlayMode = GAME_FREE;
    g_SceneManager.m_bRanking = 1;
    ProjectSystemData.m_cgRankings[GAME_FREE].SetAll(1);
    // Mode 3 would register when leaving, and F3 and the pause key are held on every frame, yet
    // nothing is registered.
    GameOptions.m_nRegisterMode = 3;
    EndScene& s = StartEnd();
    s.FinishStage();
    ASSERT_EQ(1, s.m_bNewRecord);
    s.m_nState = PLAY_RESULT;
    s.m_nSubStep = 0;
    s.m_bRankKey = true;
    s.m_bPauseKey = true;
    int nFrames = 0;
    while (s.m_nState == PLAY_RESULT && nFrames < 100) {
        Frame(s);
        ++nFrames;
    }
    // The screen leaves on its own after 51 frames without any press.
    EXPECT_EQ(51, nFrames);
    EXPECT_EQ(0, s.m_bRankDone);
    EXPECT_EQ(0, s.m_nRankingShows);
}

struct ResultRankCase {
    int32_t nMode;
    bool bF3;
    // nShowsBeforeLeaving counts shows after the frame with F3; nShowsAfter counts shows after
    // leaving by DECIDE.
    int nShowsBeforeLeaving, nShowsAfter;
};

TEST_F(StageEndTest, TheResultScreenRegistersByF3OrWhenLeavingByMode)
{
    // Modes 0 and 1 register on F3 at once. Mode 0 without F3 never registers. Mode 2 waits for
    // leaving, even with F3, and mode 3 registers on leaving without F3.
    const ResultRankCase cases[] = {
        {0, true, 1, 1}, {1, true, 1, 1}, {0, false, 0, 0}, {2, true, 0, 1}, {3, false, 0, 1},
    };
    for (const ResultRankCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nMode << " " << c.bF3);
        GameOptions.m_nRegisterMode = c.nMode;
        g_SaveData.SetStageFile("data\\stg4\\Plain.stg4_501");
        g_SceneManager.m_nPlayMode = GAME_FREE;
        g_SceneManager.m_bRanking = 1;
        ProjectSystemData.m_cgRankings[GAME_FREE].SetAll(1);
        CurrentStage.m_bShowClear = 0;
        EndScene& s = StartEnd();
        s.FinishStage();
        s.m_nState = PLAY_RESULT;
        s.m_nSubStep = 0;
        s.m_bRankKey = c.bF3;
        Frame(s);
        EXPECT_EQ(c.nShowsBeforeLeaving, s.m_nRankingShows);
        s.m_bRankKey = false;
        Press(s, DECIDE);
        EXPECT_EQ(PLAY_FADE_OUT, s.m_nState);
        EXPECT_EQ(c.nShowsAfter, s.m_nRankingShows);
        // leaving plays the decide sound unless it registers
        EXPECT_EQ(c.nShowsAfter > c.nShowsBeforeLeaving ? 0 : 1, s.Count(SYSTEM_SOUND_DECIDE));
    }
}

TEST_F(StageEndTest, TheContinueMenuRetriesOrGoesBackToTheMap)
{
    // Game type 1 opens the continue menu on row 0, which retries through the intro.
    g_SceneManager.m_nGameType = 1;
    EndScene& s = StartEnd();
    s.m_nState = PLAY_CONTINUE;
    s.m_nSubStep = 0;
    Frame(s);
    EXPECT_EQ(0, GameMenuCursor.Current().m_nRow);
    // no cancel
    Press(s, CANCEL);
    EXPECT_EQ(PLAY_CONTINUE, s.m_nState);
    Frame(s);
    Press(s, DECIDE);
    EXPECT_EQ(PLAY_INTRO, s.m_nState);

    s.m_nState = PLAY_CONTINUE;
    s.m_nSubStep = 0;
    Frame(s);
    // Down to row 1 leads to the world map, with the back-from-stage flag set and the cursor left
    // on row 1. Both choices play the decide sound, 2 in all.
    Frame(s, 0, DIR_DOWN);
    Frame(s);
    Press(s, DECIDE);
    EXPECT_EQ(PLAY_FADE_OUT, s.m_nState);
    EXPECT_EQ(SCENE_WORLD_MAP, g_SceneManager.m_nNextScene);
    EXPECT_EQ(1, g_SaveData.m_bBackFromStage);
    EXPECT_EQ(1, GameMenuCursor.Current().m_nRow);
    EXPECT_EQ(2, s.Count(SYSTEM_SOUND_DECIDE));
}

TEST_F(StageEndTest, TheGameOverScreenLeadsToTheTitleOrPauses)
{
    EndScene& s = StartEnd();
    s.m_nState = PLAY_END_SCREEN;
    s.m_bPauseKey = true;
    // The pause keeps the game-over state in m_nSavedState so resuming returns to it. The test
    // then sets the state back directly.
    Frame(s);
    EXPECT_EQ(PLAY_PAUSE, s.m_nState);
    EXPECT_EQ(PLAY_END_SCREEN, s.m_nSavedState);
    s.m_bPauseKey = false;
    s.m_nState = PLAY_END_SCREEN;
    Frame(s);
    // DECIDE on the game-over screen fades out toward the title.
    Press(s, DECIDE);
    EXPECT_EQ(PLAY_FADE_OUT, s.m_nState);
    EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nNextScene);
}
