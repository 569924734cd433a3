// The running progress's reset and stored stage name, free play of one stage file,
// and the start-up's stage (the command line's or System.ini's FreeStage).
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "datamodel/SystemData.h"
#include "game/base/StageLoading.h"
#include "game/base/FreePlay.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "library/core/Log.h"
#include "tests/datamodel/StageFixtures.h"
#include "tests/support/TestSupport.h"

using kstest::MessageBoxLog;

namespace {

// Every field Reset touches is first set to a non-default value, so each expectation shows that
// Reset wrote it. Reset does not simply empty everything: it gives 25 zeroed held-stock flags, one
// default stock entry, 1000 world flags with only the first set, 256 zeroed common variables,
// challenge open 1, last slot -1 and the player name "aaa".
TEST(SaveDataRecord, ResetGivesAnEmptyProgress)
{
    SaveData save;
    save.m_bStockValid = 1;
    save.m_vStockHeld.assign(3, 1);
    save.m_vStock.Resize(4);
    save.m_vStock[0].m_nHp = 9;
    save.m_vWorldCleared.assign(5, 1);
    save.m_vCommonVars.assign(2, 7);
    save.m_vStageBest.Resize(2);
    save.m_vChallenge.Resize(3);
    save.m_nLives = save.m_nLivesLeft = 5;
    save.m_nTotalScore = 1234;
    save.m_sStageFile = "data\\stg4\\x.";
    save.nStageBgm = 4;
    save.m_nRankingKind = 3;
    save.Reset();

    EXPECT_EQ(0, save.m_bStockValid);
    // The containers are copied into std::vector so EXPECT_EQ compares them element by element
    // against the expected size and contents.
    EXPECT_EQ(std::vector<int32_t>(25, 0), std::vector<int32_t>(save.m_vStockHeld.begin(), save.m_vStockHeld.end()));
    ASSERT_EQ(1, save.m_vStock.Count());
    EXPECT_EQ(0, save.m_vStock[0].m_nHp);
    // ASSERT rather than EXPECT, so a short vector stops the test before index 999 is read.
    ASSERT_EQ(1000, save.m_vWorldCleared.Count());
    EXPECT_EQ(1, save.m_vWorldCleared[0]);
    EXPECT_EQ(0, save.m_vWorldCleared[1]);
    EXPECT_EQ(0, save.m_vWorldCleared[999]);
    EXPECT_EQ(std::vector<int32_t>(256, 0), std::vector<int32_t>(save.m_vCommonVars.begin(), save.m_vCommonVars.end()));
    EXPECT_TRUE(save.m_vStageBest.empty());
    EXPECT_TRUE(save.m_vChallenge.empty());
    EXPECT_EQ(0, save.m_nLives);
    EXPECT_EQ(0, save.m_nLivesLeft);
    EXPECT_EQ(0, save.m_nTotalScore);
    EXPECT_EQ("", save.m_sStageFile);
    EXPECT_EQ(0, save.nStageBgm);
    EXPECT_EQ(0, save.m_nRankingKind);
    EXPECT_EQ(1, save.m_nChallengeOpen);
    EXPECT_EQ(-1, save.m_nLastSlot);
    EXPECT_EQ("aaa", save.m_sPlayerName);
}

// Version 501 registers 28 int32 and two strings; older versions fewer.
TEST(SaveDataRecord, RegisteredFieldsByVersion)
{
    // Each pair of adjacent versions brackets a step in the field count. For example, 193 gives 27
    // and 194 gives 28, so one field is added at 194. The two strings are registered at every
    // listed version.
    struct Case {
        int version;
        int fields;
    } cases[] = {{501, 28}, {194, 28}, {193, 27}, {191, 27}, {190, 25}, {182, 24}, {181, 22}, {169, 22}, {168, 21},
                 {166, 21}, {165, 20}};
    for (const Case& c : cases) {
        SaveData save;
        save.RegisterFields(c.version);
        EXPECT_EQ(c.fields, save.Fields().Count()) << c.version;
        EXPECT_EQ(2, save.Strings().Count()) << c.version;
    }
    SaveData save;
    // On a SaveData with no explicit RegisterFields call, the bytes summed as count times width
    // must equal four per field. For 28 fields that is 112 bytes.
    EXPECT_EQ(save.Fields().Count() * 4, [&] {
        int n = 0;
        for (const FieldDesc& f : save.Fields()) n += f.count * f.width;
        return n;
    }());
}

TEST(SaveDataRecord, StoredStageFileName)
{
    // SetStageFile keeps the path up to and including its last dot. A trailing -1 (with any digits
    // after it) before the dot is also dropped and sets m_bSequence. Traced cases:
    // "Forest-1.stg4_501" becomes "Forest." with sequence 1, "a-12" loses "-12", but "a-2" keeps
    // "-2" with sequence 0. No dot, an empty path or null all store an empty name.
    struct Case {
        const char* path;
        const char* kept;
        int sequence;
    } cases[] = {
        {"data\\stg4\\Cave.stg4_501", "data\\stg4\\Cave.", 0},
        {"data\\stg4\\Forest-1.stg4_501", "data\\stg4\\Forest.", 1},
        {"a-1b-1.stg4_501", "a-1b.", 1},
        {"stage1.stg4_501", "stage1.", 0},
        {"a-12.stg4_501", "a.", 1},
        {"a-2.stg4_501", "a-2.", 0},
        {"nodot", "", 0},
        {"", "", 0},
        {nullptr, "", 0},
    };
    for (const Case& c : cases) {
        SaveData save;
        // Starting at 1 makes the expected 0s prove that SetStageFile cleared the flag rather than
        // leaving it.
        save.m_bSequence = 1;
        save.SetStageFile(c.path);
        EXPECT_EQ(c.kept, save.m_sStageFile) << (c.path ? c.path : "(null)");
        EXPECT_EQ(c.sequence, save.m_bSequence) << (c.path ? c.path : "(null)");
    }
}

class FreePlay : public stagefix::StageTest {
protected:
    // The stage folders are created on each set-up. CreateDirectoryA just fails when a folder
    // already exists, and its result is ignored.
    void SetUp() override
    {
        StageTest::SetUp();
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("data\\stg4", nullptr);
        ProjectSystemData.SetDefaults();
        ResetShell();
    }
    void TearDown() override
    {
        ResetShell();
        ProjectSystemData.SetDefaults();
        StageTest::TearDown();
    }
    // The shell state is global, so it is reset before and after each test, and again per case, so
    // that one start-up cannot leak its scene or lives into the next.
    static void ResetShell()
    {
        bStartupStage = 0;
        bChallengeStage = 0;
        g_SaveData.Reset();
        CurrentStage.SetDefaults();
        StageTemplate.SetDefaults();
        CurrentStagePath = "";
        g_SceneManager.m_nScene = 0;
        g_SceneManager.m_nPrevScene = 0;
        g_SceneManager.m_nPlayMode = 0;
        g_SceneManager.m_nGameType = 0;
        g_SceneManager.m_bRanking = 0;
    }
    // A hero at cell (1,1) makes the stage playable. Passing false writes a stage that saves and
    // loads but is refused for play. A failed ASSERT here returns only from this helper.
    static void WriteStage(const char* szPath, const std::string& name, bool bHero = true)
    {
        StageData s;
        s.m_strName = name;
        if (bHero) {
            cEdChara hero;
            hero.m_nGraphicNo = 2;
            hero.m_cControl = 0;
            s.m_cgChara[s.CellIndex(1, 1)] = hero;
        }
        ASSERT_EQ(1, s.Save(szPath));
    }
    static const std::vector<kstest::ShownBox>& Boxes() { return MessageBoxLog::Get().Boxes(); }
    // These are the values ResetShell leaves, so any change shows that a start-up stage took
    // effect.
    static void ExpectSceneUntouched()
    {
        EXPECT_EQ(0, g_SceneManager.m_nScene);
        EXPECT_EQ(0, g_SceneManager.m_nPlayMode);
        EXPECT_EQ(0, g_SceneManager.m_nGameType);
        EXPECT_EQ(0, bStartupStage);
    }
};

// Free play from the menu: the progress is reset, lives come from the free-play
// entries of the System record, and the stored stage name drops the extension.
TEST_F(FreePlay, MenuFreePlayLivesAndStageName)
{
    // With 4 start lives and infinite lives off, m_nLives is 4 and m_nLivesLeft is 3, one fewer.
    // The score of 99 is set first so that its return to 0 shows the progress was reset.
    WriteStage("data\\stg4\\Cave.stg4_501", "cave");
    ProjectSystemData.m_cgStartLives[GAME_FREE] = 4;
    ProjectSystemData.m_cgInfiniteLives[GAME_FREE] = 0;
    g_SaveData.m_nTotalScore = 99;
    ASSERT_EQ(1, StartFreePlay("data\\stg4\\Cave.stg4_501", 0));
    EXPECT_EQ("cave", StageTemplate.m_strName);
    EXPECT_EQ(0, g_SaveData.m_nTotalScore);
    EXPECT_EQ(1, g_SaveData.m_nStageNo);
    EXPECT_EQ(1, g_SaveData.m_nSeqNo);
    EXPECT_EQ(4, g_SaveData.m_nLives);
    EXPECT_EQ(3, g_SaveData.m_nLivesLeft);
    EXPECT_EQ("data\\stg4\\Cave.", g_SaveData.m_sStageFile);
    EXPECT_EQ(0, g_SaveData.m_bSequence);

    // Turning infinite lives on for the same file makes both counters UNLIMITED_LIVES, and neither
    // path shows a message box.
    ProjectSystemData.m_cgInfiniteLives[GAME_FREE] = 1;
    ASSERT_EQ(1, StartFreePlay("data\\stg4\\Cave.stg4_501", 0));
    EXPECT_EQ(UNLIMITED_LIVES, g_SaveData.m_nLives);
    EXPECT_EQ(UNLIMITED_LIVES, g_SaveData.m_nLivesLeft);
    EXPECT_TRUE(Boxes().empty());
}

// A file that does not load leaves the caller where it was, with the loader's
// message and no close.
TEST_F(FreePlay, FailedLoadAnswersZero)
{
    // The probe counts requests to close the main window, and the final check expects none after
    // either failure.
    kstest::MainWindowProbe window;
    WriteStage("data\\stg4\\NoHero.stg4_501", "none", false);
    EXPECT_EQ(0, StartFreePlay("data\\stg4\\NoHero.stg4_501", 0));
    // This file was never written, so the second box is the load failure naming the path, after
    // the no-hero box from the first call.
    EXPECT_EQ(0, StartFreePlay("data\\stg4\\Missing.stg4_501", 0));
    ASSERT_EQ(2u, Boxes().size());
    EXPECT_EQ("主人公が配置されていないのでプレイできません！", Boxes()[0].text);
    EXPECT_EQ("ステージファイル data\\stg4\\Missing.stg4_501 の読み込みに失敗しました！", Boxes()[1].text);
    EXPECT_EQ(0, g_SaveData.m_nStageNo);
    EXPECT_EQ(0, window.TakeCloseRequests());
}

// With _500 and _501 present a name without suffix starts _501 in the play scene,
// with unlimited lives (so does a numbered name); the command line wins over
// FreeStage.
TEST_F(FreePlay, StartupStagePlaysTheNewestFile)
{
    // The stage names "500" and "501" differ, so CurrentStage.m_strName shows which file was
    // actually loaded.
    WriteStage("data\\stg4\\Sample.stg4_500", "500");
    WriteStage("data\\stg4\\Sample.stg4_501", "501");
    WriteStage("data\\stg4\\Other.stg4_501", "other");
    ProjectSystemData.m_cgInfiniteLives[GAME_FREE] = 0;
    struct Case {
        const char* commandLine;
        const char* freeStage;
    } cases[] = {{"", "data\\stg4\\Sample.stg4"},
                 {nullptr, "data\\stg4\\Sample.stg4_500"},
                 {"data\\stg4\\Sample.stg4", "data\\stg4\\Other.stg4"},
                 {"data\\stg4\\Sample.stg4_500", ""}};
    // Every case ends on Sample.stg4_501. An empty or null command line falls back to FreeStage. A
    // suffixless or _500 name resolves to _501. In the third case the command line's Sample beats
    // FreeStage's Other.
    for (const Case& c : cases) {
        ResetShell();
        // The path is copied into a writable MAX_PATH buffer because StartStageAtStartup rewrites
        // it with the resolved file.
        char szFreeStage[MAX_PATH];
        strcpy(szFreeStage, c.freeStage);
        ASSERT_TRUE(StartStageAtStartup(c.commandLine, szFreeStage)) << c.freeStage;
        EXPECT_STREQ("data\\stg4\\Sample.stg4_501", szFreeStage);
        EXPECT_EQ("501", CurrentStage.m_strName) << c.freeStage;
        EXPECT_EQ("data\\stg4\\Sample.stg4_501", std::string(CurrentStagePath.SafeCStr()));
        EXPECT_EQ(1, bStartupStage);
        EXPECT_EQ(0, bChallengeStage);
        EXPECT_EQ(SCENE_PLAY, g_SceneManager.m_nScene);
        EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nPrevScene);
        EXPECT_EQ(2, g_SceneManager.m_nPlayMode);
        EXPECT_EQ(3, g_SceneManager.m_nGameType);
        EXPECT_EQ(1, g_SceneManager.m_bRanking);
        EXPECT_EQ(UNLIMITED_LIVES, g_SaveData.m_nLives);
        EXPECT_EQ(UNLIMITED_LIVES, g_SaveData.m_nLivesLeft);
        EXPECT_EQ("data\\stg4\\Sample.", g_SaveData.m_sStageFile);
    }
    EXPECT_TRUE(Boxes().empty());
}

// A stage that does not exist is reported to the report log, cleared, and the
// Game goes on to the title; an empty path does nothing.
TEST_F(FreePlay, MissingStartupStageGoesOnToTheTitle)
{
    // A missing stage still returns true so start-up continues. The buffer is emptied and the
    // failure goes to the report log instead of a message box.
    char szFreeStage[MAX_PATH] = "data\\stg4\\Gone.stg4";
    EXPECT_TRUE(StartStageAtStartup("", szFreeStage));
    EXPECT_STREQ("", szFreeStage);
    ExpectSceneUntouched();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_NE(std::string::npos,
              kstest::ReadFileText(ReportLogPath()).find("「data\\stg4\\Gone.stg4」の読み込みに失敗しました！"));

    // A folder is no stage; a name without a dot is completed as it stands.
    WriteStage("data\\stg4\\Sample.stg4_501", "501");
    // Sample.stg4_501 exists, yet the dot-less "Sample" still fails and empties the buffer, as
    // does the folder named like a stage.
    CreateDirectoryA("data\\stg4\\Folder.stg4", nullptr);
    for (const char* path : {"data\\stg4\\Folder.stg4", "data\\stg4\\Sample"}) {
        strcpy(szFreeStage, path);
        EXPECT_TRUE(StartStageAtStartup(nullptr, szFreeStage)) << path;
        EXPECT_STREQ("", szFreeStage);
        ExpectSceneUntouched();
    }

    // An empty path returns true and leaves the scene as ResetShell set it.
    szFreeStage[0] = '\0';
    EXPECT_TRUE(StartStageAtStartup(nullptr, szFreeStage));
    ExpectSceneUntouched();
}

// A start-up stage that exists but cannot be played ends the start-up.
TEST_F(FreePlay, UnplayableStartupStageFailsTheStart)
{
    // The file exists but has no hero, so start-up returns false after one no-hero box, and the
    // scene stays 0.
    WriteStage("data\\stg4\\Empty.stg4_501", "empty", false);
    char szFreeStage[MAX_PATH] = "data\\stg4\\Empty.stg4";
    EXPECT_FALSE(StartStageAtStartup("", szFreeStage));
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("主人公が配置されていないのでプレイできません！", Boxes()[0].text);
    EXPECT_EQ(0, g_SceneManager.m_nScene);
}

}  // namespace
