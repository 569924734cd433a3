// Which picture a character shows: the cell offset of its graphic with the
// animation set's flying, block and invincible shifts and the invincibility tint,
// and the frame chosen among the animation runs its flows started.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/AnimeSetRecord.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/SystemData.h"
#include "game/play/NpcCharacter.h"
#include "game/play/GraphicSource.h"
#include "game/base/PaletteVariation.h"
#include "library/draw/DrawDevice.h"
#include "tests/support/TestSupport.h"

namespace {

// A pattern that shows a frame for some ticks and then ends (or, with bHold,
// keeps showing it).
CheckedVector<CheckedVector<AnimeFrame>> Shows(int32_t nFrame, int32_t nTicks, bool bHold = false)
{
    CheckedVector<AnimeFrame> pattern;
    pattern.push_back(AnimeFrame{nFrame, nTicks, 0});
    pattern.push_back(AnimeFrame{bHold ? ANIME_HOLD : ANIME_END, 0, 0});
    CheckedVector<CheckedVector<AnimeFrame>> patterns;
    patterns.push_back(pattern);
    return patterns;
}

AnimeRun RunOf(int32_t nFrame, int32_t bExtend, int32_t nHold, int32_t nKey = 1, int32_t nTicks = 100)
{
    AnimeRun run;
    run.m_Anime.SetPatterns(Shows(nFrame, nTicks));
    run.m_bExtend = bExtend;
    run.m_nHold = nHold;
    run.m_nLength = nTicks;
    run.m_nKey = nKey;
    return run;
}

class CharacterFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_SavedDatabases = ProjectDatabases;
        m_SavedSystem = ProjectSystemData;
        m_nSavedDirect3D = UseDirect3D;
        m_Chara.m_Draw.m_Anime.SetPatterns(Shows(3, 1, true));
    }
    void TearDown() override
    {
        ProjectDatabases = m_SavedDatabases;
        ProjectSystemData = m_SavedSystem;
        UseDirect3D = m_nSavedDirect3D;
    }
    int32_t Frame(const std::vector<AnimeRun>& runs)
    {
        m_Chara.m_lsAnimeRuns.assign(runs.begin(), runs.end());
        return m_Chara.CurrentAnimeFrame(1);
    }
    NpcCharacter m_Chara;
    DatabaseSet m_SavedDatabases;
    SystemData m_SavedSystem;
    int32_t m_nSavedDirect3D = 0;
};

// The graphic's cell offset: the definition's shift plus the animation set's
// shifts for flying, block and invincible characters.
TEST_F(CharacterFramesTest, GraphicNumberAddsTheAnimationSetsShifts)
{
    ProjectDatabases.m_cgAnimeSet.Resize(2);
    AnimeSetRecord& set = ProjectDatabases.m_cgAnimeSet[1];
    set.m_nFlyFrameShift = 2;
    set.m_nBlockFrameShift = 5;
    set.m_nInvincibleFrameShift = 9;
    struct Case {
        int16_t nSet;
        int8_t cFly, bBlock;
        int32_t nInvincible;
        int32_t nNumber;
    } cases[] = {{1, 0, 0, 0, 3}, {1, 1, 0, 0, 5},  {1, 0, 1, 0, 8},   {1, 0, 0, 4, 12},
                 {1, 2, 1, 4, 19}, {5, 1, 1, 4, 3}, {-1, 1, 1, 4, 3}};
    for (const Case& c : cases) {
        m_Chara.m_Def.m_nGraphicShift = 3;
        m_Chara.m_Def.m_nAnimeSet = c.nSet;
        m_Chara.m_Def.m_cFly = c.cFly;
        m_Chara.m_Def.m_bBlock = c.bBlock;
        m_Chara.m_nInvincible = c.nInvincible;
        DrawSource source;
        EXPECT_EQ(c.nNumber, m_Chara.GraphicNumber(source)) << c.nSet << int(c.cFly) << int(c.bBlock) << c.nInvincible;
    }
}

// An invincible character is tinted with its invincibility colour under Direct3D
// while the System record runs the invincibility effect; otherwise not at all.
TEST_F(CharacterFramesTest, GraphicNumberTintsAnInvincibleCharacter)
{
    const InvincibleColour saved = InvincibleColours[4];
    InvincibleColours[4] = {static_cast<int32_t>(0xFF102030), 7};
    struct Case {
        int32_t bDirect3D, bEffect, nInvincible;
        int8_t cColour;
        bool bTinted;
    } cases[] = {{1, 1, 5, 4, true},  {0, 1, 5, 4, false}, {1, 0, 5, 4, false},
                 {1, 1, 0, 4, false}, {1, 1, 5, 0, false}, {1, 1, 5, 10, false}};
    for (const Case& c : cases) {
        UseDirect3D = c.bDirect3D;
        ProjectSystemData.m_bInvincibleEffect = c.bEffect;
        m_Chara.m_nInvincible = c.nInvincible;
        m_Chara.m_Def.m_cInvincibleEffect = c.cColour;
        DrawSource source;
        m_Chara.GraphicNumber(source);
        const std::string name = std::to_string(c.bDirect3D) + std::to_string(c.bEffect) +
                                 std::to_string(c.nInvincible) + "/" + std::to_string(c.cColour);
        EXPECT_EQ(c.bTinted ? 1 : 0, source.bModulate) << name;
        EXPECT_EQ(c.bTinted ? static_cast<int32_t>(0xFF102030) : 0, source.nModulate[0]) << name;
        EXPECT_EQ(c.bTinted ? 7 : 0, source.nModulate[1]) << name;
    }
    InvincibleColours[4] = saved;
}

// The frame shown: the base pattern's without runs; else the first plain run,
// unless an extending run holds a frame (the one holding longest, then the last to
// settle at or below 0); paused runs are passed over.
TEST_F(CharacterFramesTest, CurrentAnimeFrameChoosesAmongTheRuns)
{
    AnimeRun paused = RunOf(99, 1, -9);
    paused.m_bPaused = 1;
    struct Case {
        const char* szName;
        std::vector<AnimeRun> runs;
        int32_t nFrame;
    } cases[] = {
        {"no run", {}, 3},
        {"plain runs: the first", {RunOf(10, 0, 5), RunOf(20, 0, 1)}, 10},
        {"an extending run over a plain one", {RunOf(10, 0, 0), RunOf(20, 1, 5)}, 20},
        {"the extending run with the least hold", {RunOf(10, 0, 0), RunOf(20, 1, 5), RunOf(30, 1, 2), RunOf(40, 1, 4)}, 30},
        {"settled: the latest hold at or below 0", {RunOf(20, 1, 0), RunOf(30, 1, -3), RunOf(40, 1, -1), RunOf(50, 1, -2)},
         40},
        {"settled: a plain run counts too", {RunOf(20, 1, 0), RunOf(30, 1, -3), RunOf(10, 0, -1)}, 10},
        {"paused runs are passed over", {paused, RunOf(10, 0, 0)}, 10},
        {"only paused runs: the base frame", {paused}, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(c.nFrame, Frame(c.runs)) << c.szName;
}

// Each drawn frame the runs that are not paused advance: their hold counts down
// and a run whose animation ends is removed. A paused flow's runs wait (the ended
// ones go at once) and go on when it is resumed.
TEST_F(CharacterFramesTest, RunsAdvanceEndPauseAndResume)
{
    m_Chara.m_lsAnimeRuns = {RunOf(10, 1, 2, 1, 3), RunOf(20, 1, 5, 2, 100)};
    EXPECT_EQ(10, m_Chara.CurrentAnimeFrame(0));  // holds 1 and 4
    EXPECT_EQ(1, m_Chara.m_lsAnimeRuns.front().m_nHold);
    EXPECT_EQ(10, m_Chara.CurrentAnimeFrame(0));  // holds 0 and 3
    EXPECT_EQ(20, m_Chara.CurrentAnimeFrame(0));  // the first ran out: removed
    ASSERT_EQ(1u, m_Chara.m_lsAnimeRuns.size());
    EXPECT_EQ(2, m_Chara.m_lsAnimeRuns.front().m_nHold);
    // A frozen frame advances nothing.
    EXPECT_EQ(20, m_Chara.CurrentAnimeFrame(1));
    EXPECT_EQ(2, m_Chara.m_lsAnimeRuns.front().m_nHold);

    // Flow 2 pauses: its run waits, flow 3's run shows meanwhile.
    m_Chara.m_lsAnimeRuns.push_back(RunOf(30, 0, 0, 3, 100));
    m_Chara.PauseAnimeRuns(2);
    EXPECT_EQ(30, m_Chara.CurrentAnimeFrame(0));
    EXPECT_EQ(30, m_Chara.CurrentAnimeFrame(0));
    EXPECT_EQ(2, m_Chara.m_lsAnimeRuns.front().m_nHold);
    m_Chara.ResumeAnimeRuns(2);
    EXPECT_EQ(20, m_Chara.CurrentAnimeFrame(0));
    EXPECT_EQ(1, m_Chara.m_lsAnimeRuns.front().m_nHold);
    // A run whose length and hold are spent is removed when its flow pauses.
    m_Chara.m_lsAnimeRuns = {RunOf(40, 0, -10, 4, 5), RunOf(50, 0, 0, 4, 5)};
    m_Chara.PauseAnimeRuns(4);
    ASSERT_EQ(1u, m_Chara.m_lsAnimeRuns.size());
    EXPECT_EQ(1, m_Chara.m_lsAnimeRuns.front().m_bPaused);
    EXPECT_EQ(3, m_Chara.CurrentAnimeFrame(1));
    m_Chara.RemoveAnimeRuns(4);
    EXPECT_TRUE(m_Chara.m_lsAnimeRuns.empty());
}

}  // namespace
