// Effects and pictures on a stage: the frame lists built from the Anime and
// Effect databases, effects from a command and from a hit (the jitter under a
// seeded generator), their draws and ends, pictures with their times and scales,
// and the picture surfaces kept in step with the picture list.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "game/play/AnimePatternTables.h"
#include "game/play/EffectObject.h"
#include "game/play/EffectState.h"
#include "game/base/GameGlobals.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "tests/game/play/PlayFixture.h"

namespace {

// Builds an Effect database record with the given cell size and grow flag. Each pair becomes one
// frame record, frame number first and time second, in the order given, so an empty list gives a
// record with no frames at all.
EffectRecord Effect(int32_t nWidth, int32_t nHeight, int32_t bGiant, std::vector<std::pair<int32_t, int32_t>> frames)
{
    EffectRecord r;
    r.m_nWidth = nWidth;
    r.m_nHeight = nHeight;
    r.m_bAllowGiant = bGiant;
    for (const auto& f : frames) {
        EffectFrameRecord frame;
        frame.m_nFrame = f.first;
        frame.m_nTime = f.second;
        r.m_cgFrame.push_back(frame);
    }
    return r;
}

// Takes the four inclusive edges directly, unlike a width-and-height helper. Box(100, 200, 131,
// 231) is therefore 32 dots wide and 32 tall.
HitBox Box(double l, double t, double r, double b)
{
    HitBox box;
    box.m_dLeft = l;
    box.m_dTop = t;
    box.m_dRight = r;
    box.m_dBottom = b;
    return box;
}

// Lays each frame out as three numbers (frame, duration, lock flag) so a whole list can be
// compared with one flat vector. A list of n entries, the closing loop or end marker included,
// gives 3n values.
std::vector<int32_t> Flatten(const CheckedVector<AnimeFrame>& frames)
{
    std::vector<int32_t> v;
    for (const AnimeFrame& f : frames) v.insert(v.end(), {f.m_nFrame, f.m_nDuration, f.m_cLock});
    return v;
}

// Each test runs on the null draw back end with a four-record Effect database of its own; the
// shared database and pattern tables are put back afterwards.
class EffectObjectTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // The null back end records each blit instead of drawing it, and the tests read those
        // records back through DDNullCurrentOps. If SetUp's assertion fails, the test body does
        // not run.
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        m_SavedEffects = ProjectDatabases.m_cgEffect;
        // 1: two frames of a tenth; 2: none; 3: may grow.
        ProjectDatabases.m_cgEffect.assign({Effect(0, 0, 0, {{0, 0}}), Effect(32, 20, 0, {{1, 1}, {3, 1}}),
                                            Effect(16, 16, 0, {}), Effect(10, 8, 1, {{0, 2}})});
        // Effects read the pattern tables, not the database records, so the tables must be rebuilt
        // after the records change or the effects would run on the saved frames.
        BuildEffectPatternTables();
        EffectSurfaces.clear();
        EffectSurfaces.resize(6);
        Bare();
    }
    void TearDown() override
    {
        EffectSurfaces.clear();
        PictureSurfaces.clear();
        PictureSurfaceDefs.clear();
        ProjectDatabases.m_cgEffect = m_SavedEffects;
        // Rebuilding from the restored records leaves the shared tables as later tests expect
        // them.
        BuildEffectPatternTables();
        DDReleaseAll();
        PlayFixture::TearDown();
    }
    // The source x of each frame's blit until the effect ends (-1: nothing drawn).
    std::vector<int32_t> Cells(EffectObject& effect, int32_t bFrozen, int32_t nLimit = 40)
    {
        // Each pass is one frame. The log is cleared first so only this draw's operations are
        // read. The cell is the source left divided by the effect width: a source left of 96 with
        // width 32 gives cell 3. The frame on which Draw reports the end adds nothing, and nLimit
        // stops an effect that never ends, so a held effect gives exactly nLimit entries.
        std::vector<int32_t> cells;
        for (int32_t i = 0; i < nLimit; ++i) {
            DDNullClearLog();
            if (effect.Draw(&BackBuffer, bFrozen)) break;
            const std::vector<NULLDRAWOP>& ops = DDNullCurrentOps();
            cells.push_back(ops.empty() ? -1 : ops.back().rcSrc.left / effect.m_nWidth);
        }
        return cells;
    }
    CheckedVector<EffectRecord> m_SavedEffects;
};

TEST_F(EffectObjectTest, FrameListsOfTheDatabases)
{
    // The test database has four records, one per element assigned in SetUp.
    ASSERT_EQ(4, EffectPatternTables.Count());
    // Record 0 loops with nothing locked out of time; the others end, unlocked.
    EXPECT_EQ((std::vector<int32_t>{0, 0, 1, ANIME_LOOP, 0, 1}), Flatten(EffectPatternTables[0]));
    // Record 1's frame times of 1 come out as durations of 6 each, and the list closes with
    // ANIME_END instead of looping.
    EXPECT_EQ((std::vector<int32_t>{1, 6, 0, 3, 6, 0, ANIME_END, 0, 0}), Flatten(EffectPatternTables[1]));
    EXPECT_EQ((std::vector<int32_t>{ANIME_END, 0, 0}), Flatten(EffectPatternTables[2]));
    // The Anime database locks from the first run-command frame on.
    AnimeRecord none, anime;
    none.m_cgFrame.clear();
    anime.m_cgFrame.clear();
    // Both records get the same three frames, with only the middle one running commands. Record 0
    // still comes out looping with durations 0, while record 1 turns times 1, 2, 3 into 6, 12, 18
    // and is locked from the run-command frame on.
    for (int32_t i = 0; i < 3; ++i) {
        AnimeFrameRecord f;
        f.m_nFrame = 10 + i;
        f.m_nTime = i + 1;
        f.m_bRunCommand = i == 1;
        anime.m_cgFrame.push_back(f);
        none.m_cgFrame.push_back(f);
    }
    const CheckedVector<AnimeRecord> saved = ProjectDatabases.m_cgAnime;
    BuildAnimePatternTables(CheckedVector<AnimeRecord>{none, anime});
    EXPECT_EQ((std::vector<int32_t>{10, 0, 1, 11, 0, 1, 12, 0, 1, ANIME_LOOP, 0, 1}), Flatten(AnimePatternTables[0]));
    EXPECT_EQ((std::vector<int32_t>{10, 6, 0, 11, 12, 1, 12, 18, 1, ANIME_END, 0, 0}),
              Flatten(AnimePatternTables[1]));
    // Only the tables are rebuilt here. The Anime database itself was never changed, since the
    // records were passed in directly.
    BuildAnimePatternTables(saved);
}

TEST_F(EffectObjectTest, ACommandEffectRunsItsFramesAndEnds)
{
    EffectSpawn spawn;
    spawn.m_nEffect = 1;
    spawn.m_dX = 400.5;
    spawn.m_dY = 330;
    spawn.m_nWidth = 32;
    spawn.m_nHeight = 20;
    // With both scrolls at 320, the spot (400.5, 330) draws at (80, 10): the map position less the
    // scroll, with the fraction dropped.
    m_pScene->m_ScrollX.m_dPos = 320;
    m_pScene->m_ScrollY.m_dPos = 320;
    EffectObject effect(spawn);
    EXPECT_EQ(0, effect.m_bScaled);
    DDNullClearLog();
    ASSERT_EQ(0, effect.Draw(&BackBuffer, 0));
    const NULLDRAWOP op = DDNullCurrentOps().back();
    EXPECT_EQ("DDBlt", op.strOp);
    EXPECT_EQ(80, op.rcDest.left);
    EXPECT_EQ(10, op.rcDest.top);
    EXPECT_EQ(1, op.nFlags);
    // Two tenths: the first cell until its sixth tick, the second for six, then the end.
    EXPECT_EQ((std::vector<int32_t>{1, 1, 1, 1, 3, 3, 3, 3, 3, 3}), Cells(effect, 0));
    // Scaled: the cell stretched to the drawn size.
    spawn.m_nWidth = 48;
    spawn.m_nHeight = 30;
    // A size of 48 x 30 differs from the record's 32 x 20, so the effect is scaled. The one
    // 32-wide source cell starting at 32 is stretched to 48 on screen.
    EffectObject big(spawn);
    EXPECT_EQ(1, big.m_bScaled);
    DDNullClearLog();
    big.Draw(&BackBuffer, 0);
    const NULLDRAWOP core = DDNullCurrentOps().back();
    EXPECT_EQ("DDBltCore", core.strOp);
    EXPECT_EQ(48, core.rcDest.right - core.rcDest.left);
    EXPECT_EQ(32, core.rcSrc.left);
    EXPECT_EQ(32, core.rcSrc.right - core.rcSrc.left);
}

TEST_F(EffectObjectTest, WaitingHoldsTheFrameUnlessTheEffectRunsWhileWaiting)
{
    EffectSpawn spawn;
    spawn.m_nEffect = 1;
    spawn.m_nWidth = 32;
    spawn.m_nHeight = 20;
    EffectObject held(spawn);
    EXPECT_EQ(std::vector<int32_t>(40, 1), Cells(held, 1));
    spawn.m_bRunWhileWaiting = 1;
    EffectObject running(spawn);
    // With m_bRunWhileWaiting set, frozen draws still count the frames down, so the effect ends
    // long before the 40-draw limit.
    EXPECT_EQ(11u, Cells(running, 1).size());
}

TEST_F(EffectObjectTest, BadEffectsEnd)
{
    // No frames: over at once, nothing drawn.
    EffectSpawn spawn;
    spawn.m_nEffect = 2;
    EffectObject none(spawn);
    DDNullClearLog();
    EXPECT_EQ(1, none.Draw(&BackBuffer, 0));
    EXPECT_TRUE(DDNullCurrentOps().empty());
    // Bit 15 set: outside the database, reported, element 0 used.
    spawn.m_nEffect = 0x8001;
    EffectObject bad(spawn);
    EXPECT_GT(playfixture::CloseCount(), 0);
    // m_nEffect keeps the number asked for, not the element whose frames are drawn.
    EXPECT_EQ(0x8001, bad.m_nEffect);
}

TEST_F(EffectObjectTest, ACharacterEffectOutsideItsTableStartsNothing)
{
    // A death effect number from a damaged definition, or no start-up tables.
    CharaEffectStateTable.assign(2, EffectState());
    CharaEffectStateTableReversed.assign(2, EffectState());
    // -1 and 2 lie just outside the two-entry table on each side. Start must clear the id, loop
    // flag and counter instead of keeping the 1 and 5 set before it.
    for (int32_t nId : {-1, 2, 999}) {
        EffectState state;
        state.m_nId = 1;
        state.m_nCounter = 5;
        state.Start(nId, 0, 1);
        EXPECT_EQ(0, state.m_nId) << nId;
        EXPECT_EQ(0, state.m_bLoop) << nId;
        EXPECT_EQ(0, state.m_nCounter) << nId;
    }
    // The tables are global, so they are emptied again for the tests that follow.
    CharaEffectStateTable.clear();
    CharaEffectStateTableReversed.clear();
}

TEST_F(EffectObjectTest, HitEffectsSitOnTheOverlapWithJitter)
{
    struct Case {
        int32_t nEffect, nSize;
        HitBox a, b;
        int32_t nWidth, nCentreX, nCentreY, nSpread;
    } cases[] = {
        // Overlap (120..131, 210..231): centre 120 + 6, 210 + 11.
        {1, 1, Box(100, 200, 131, 231), Box(120, 210, 150, 260), 32, 126, 221, 4},
        // Size 2 on an effect that may not grow: its cell size, +-4.
        {1, 2, Box(100, 200, 131, 231), Box(120, 210, 150, 260), 32, 126, 221, 4},
        // Size 2 on one that may: twice the cell, +-8.
        {3, 2, Box(0, 0, 9, 9), Box(0, 0, 9, 9), 20, 5, 5, 8},
        // Apart: the overlap is all 0.
        {1, 1, Box(0, 0, 10, 10), Box(50, 50, 60, 60), 32, 0, 0, 4},
    };
    for (const Case& c : cases) {
        for (uint32_t nSeed : {1u, 77u, 12345u}) {
            PlayRandom random, expected;
            random.Seed(nSeed);
            expected.Seed(nSeed);
            EffectObject e(c.nEffect, c.a, c.b, c.nSize, random);
            // The expected generator, seeded alike, replays the constructor's draws, x first and
            // then y. A spread of 4 gives 9 values, from -4 to 4.
            const int32_t jx = expected.Next() % (2 * c.nSpread + 1) - c.nSpread;
            const int32_t jy = expected.Next() % (2 * c.nSpread + 1) - c.nSpread;
            // The drawn height is the record's height times the size. Effect 3 at size 2 is 8 x 2
            // = 16 tall, so y is 5 - 8 + jy.
            const int32_t nHeight = ProjectDatabases.m_cgEffect[c.nEffect].m_nHeight * (c.nSpread / 4);
            EXPECT_EQ(c.nWidth, e.m_nWidth);
            EXPECT_DOUBLE_EQ(c.nCentreX - c.nWidth / 2 + jx, e.m_dX) << c.nEffect << "/" << nSeed;
            EXPECT_DOUBLE_EQ(c.nCentreY - nHeight / 2 + jy, e.m_dY) << c.nEffect << "/" << nSeed;
            EXPECT_EQ(c.nSpread == 8 ? 1 : 0, e.m_bScaled);
            EXPECT_EQ(0, e.m_bRunWhileWaiting);
        }
    }
    // Without a generator given, the play scene's draws twice.
    m_pScene->m_Random.Seed(99);
    PlayRandom expected;
    expected.Seed(99);
    EffectObject e(1, Box(0, 0, 10, 10), Box(50, 50, 60, 60), 1);
    // The boxes are apart, so the overlap is at 0. With the 32 x 20 cell, x starts at 0 - 16 and y
    // at 0 - 10 before the jitter.
    EXPECT_DOUBLE_EQ(-16 + expected.Next() % 9 - 4, e.m_dX);
    EXPECT_DOUBLE_EQ(-10 + expected.Next() % 9 - 4, e.m_dY);
    // Equal states show the constructor took exactly two values from the scene's generator.
    EXPECT_EQ(expected.State(), m_pScene->m_Random.State());
}

TEST_F(EffectObjectTest, ScaledSizesRoundHalfAwayFromZero)
{
    struct Case {
        int32_t nSize, nPercent, nExpected;
    } cases[] = {{32, 150, 48}, {20, 150, 30}, {32, -100, -32}, {5, 50, 3}, {5, -50, -3}, {32, 100, 32},
                 {7, 0, 0},     {2000000000, 200, 2147483647}, {-2000000000, 200, -2147483647 - 1}};
    // The result is size times percent over 100, rounded half away from zero and clamped to the
    // int32_t range. 5 at 50% is 2.5, which becomes 3 (and -3 when negative), while 2000000000 at
    // 200% clamps to 2147483647.
    for (const Case& c : cases) EXPECT_EQ(c.nExpected, ScaledSize(c.nSize, c.nPercent)) << c.nSize << "x" << c.nPercent;
}

TEST_F(EffectObjectTest, PicturesDrawForTheirTime)
{
    DDSURFACEDATA bitmap;
    bitmap.nWidth = 40;
    bitmap.nHeight = 30;
    m_pScene->m_ScrollX.m_dPos = 320.7;
    m_pScene->m_ScrollY.m_dPos = 320;
    // Under PICTURE_FOR_TIME, each unfrozen draw counts once. The third unfrozen draw reports the
    // end, and the frozen draw between them does not count.
    PictureObject timed(1, 400.9, 350, 40, 30, 0, 100, PICTURE_FOR_TIME, 2, 0);
    DDNullClearLog();
    EXPECT_EQ(0, timed.Draw(&BackBuffer, &bitmap, 0));
    const NULLDRAWOP op = DDNullCurrentOps().back();
    EXPECT_EQ("DDBlt", op.strOp);
    EXPECT_EQ(80, op.rcDest.left);  // 400 - 320
    EXPECT_EQ(30, op.rcDest.top);
    EXPECT_EQ(0, timed.Draw(&BackBuffer, &bitmap, 1));  // frozen: no count
    EXPECT_EQ(0, timed.Draw(&BackBuffer, &bitmap, 0));  // 0 frames left: still shown
    EXPECT_EQ(1, timed.Draw(&BackBuffer, &bitmap, 0));
    // Counting while waiting.
    PictureObject counting(1, 0, 0, 40, 30, 0, 100, PICTURE_FOR_TIME, 0, 1);
    // With time 0 and counting while waiting, even a frozen first draw ends the picture.
    EXPECT_EQ(1, counting.Draw(&BackBuffer, &bitmap, 1));
    // Shown until the key or the stage's end: never over by itself.
    PictureObject kept(1, 0, 0, 40, 30, 1, 100, PICTURE_UNTIL_KEY, 0, 0);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(0, kept.Draw(&BackBuffer, &bitmap, 0));
    // Scaled: the whole bitmap stretched; a negative size draws nothing.
    PictureObject scaled(1, 320, 320, 60, 45, 0, 150, PICTURE_UNTIL_END, 0, 0);
    EXPECT_EQ(1, scaled.m_bScaled);
    DDNullClearLog();
    scaled.Draw(&BackBuffer, &bitmap, 0);
    const NULLDRAWOP core = DDNullCurrentOps().back();
    EXPECT_EQ("DDBltCore", core.strOp);
    EXPECT_EQ(60, core.rcDest.right - core.rcDest.left);
    // At 150%, the 40-dot-wide bitmap is stretched to the 60 dots given, and the whole bitmap is
    // the source.
    EXPECT_EQ(40, core.rcSrc.right - core.rcSrc.left);
    PictureObject negative(1, 320, 320, -40, -30, 0, -100, PICTURE_UNTIL_END, 0, 0);
    DDNullClearLog();
    // A negative size keeps the picture alive but blits nothing.
    EXPECT_EQ(0, negative.Draw(&BackBuffer, &bitmap, 0));
    EXPECT_TRUE(DDNullCurrentOps().empty());
}

TEST_F(EffectObjectTest, PictureSurfacesFollowThePictureList)
{
    for (int32_t i = 0; i < 3; ++i) {
        PictureSurfaces.emplace_back();
        PictureSurfaces.back().nWidth = 10 + i;
        PictureSurfaces.back().nHeight = 10;
        PictureSurfaceDefs.push_back(SURFACEDEF());
        PictureSurfaceDefs.back().nWidth = 10 + i;
        const int32_t nMode = i == 1 ? PICTURE_FOR_TIME : PICTURE_UNTIL_END;
        // The middle picture is timed with time 0, so it ends during the draws. Only the third
        // picture passes a nonzero layer flag.
        m_pScene->m_PictureList.emplace_back(new PictureObject(i + 1, 320, 320, 5, 5, i == 2, 100, nMode, 0, 0));
    }
    EXPECT_EQ(0, m_pScene->PictureLayer(*m_pScene->m_PictureList.front()));
    EXPECT_EQ(1, m_pScene->PictureLayer(*m_pScene->m_PictureList.back()));
    // Each frame draws layer 0 and then layer 1. When the timed picture ends, its surface and
    // definition are removed at the same index, leaving widths 10 and 12 paired with the remaining
    // pictures.
    for (int32_t nFrame = 0; nFrame < 2; ++nFrame) {
        m_pScene->DrawPictures(&BackBuffer, 0, 0);
        m_pScene->DrawPictures(&BackBuffer, 1, 0);
    }
    ASSERT_EQ(2u, m_pScene->m_PictureList.size());
    EXPECT_EQ(3, static_cast<PictureObject&>(*m_pScene->m_PictureList.back()).m_nPicture);
    ASSERT_EQ(2u, PictureSurfaces.size());
    EXPECT_EQ(10, PictureSurfaces.front().nWidth);
    EXPECT_EQ(12, PictureSurfaces.back().nWidth);
    ASSERT_EQ(2u, PictureSurfaceDefs.size());
    EXPECT_EQ(12, PictureSurfaceDefs.back().nWidth);
    // Clearing empties the picture list and both surface lists together, so they stay the same
    // length.
    m_pScene->ClearPictures();
    EXPECT_TRUE(m_pScene->m_PictureList.empty());
    EXPECT_TRUE(PictureSurfaces.empty());
    EXPECT_TRUE(PictureSurfaceDefs.empty());
}

TEST_F(EffectObjectTest, TheEffectListDrawsAndErasesEndedEffects)
{
    EffectSpawn spawn;
    spawn.m_nEffect = 2;
    m_pScene->m_EffectList.emplace_back(new EffectObject(spawn));
    spawn.m_nEffect = 1;
    spawn.m_nWidth = 32;
    m_pScene->m_EffectList.emplace_back(new EffectObject(spawn));
    // Effect 2 has no frames and ends on its first draw. The loop continues from the iterator that
    // erase returns, so no erased element is touched.
    for (auto it = m_pScene->m_EffectList.begin(); it != m_pScene->m_EffectList.end();)
        it = m_pScene->DrawEffect(**it, 0) ? m_pScene->m_EffectList.erase(it) : std::next(it);
    ASSERT_EQ(1u, m_pScene->m_EffectList.size());
    // Something that is no effect is erased too.
    m_pScene->m_EffectList.emplace_back(new GameObject());
    // An object that is not an effect is reported as ended, so a loop like the one above erases
    // it.
    EXPECT_EQ(1, m_pScene->DrawEffect(*m_pScene->m_EffectList.back(), 0));
}

}  // namespace
