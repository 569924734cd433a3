// Where a character stands: the offsets of the copies of a multiple placement, the
// body box, the centre moves, the cell placement and the basic animation set.
#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "game/play/FlowInstance.h"
#include "tests/game/play/PlayFixture.h"

namespace {
// Counts each call of the two move slots and returns 0, so tests can check how often a position
// change notified the character.
class MovedChara : public NpcCharacter {
public:
    int32_t OnMovedX() override
    {
        ++m_nMovedX;
        return 0;
    }
    int32_t OnMovedY() override
    {
        ++m_nMovedY;
        return 0;
    }
    int m_nMovedX = 0, m_nMovedY = 0;
};
}  // namespace

class CharacterPositionTest : public PlayFixture {};

// The n-th copy's offset is base + n * step, negated when its mirror flag is set and facing is 1.
// For example, 10 + 3 * 4 = 22 becomes -22 mirrored, and -5 + 2 * -3 = -11 becomes 11.
TEST(NthOffsetTest, Table)
{
    struct Row { int16_t base, step; int8_t bMirror; int32_t n, nFacing; double d; } rows[] = {
        {10, 4, 0, 0, 0, 10}, {10, 4, 0, 3, 0, 22}, {10, 4, 0, 3, 1, 22},
        {10, 4, 1, 3, 1, -22}, {10, 4, 1, 3, 0, 22}, {-5, -3, 1, 2, 1, 11}, {0, 0, 1, 5, 1, 0},
    };
    for (const Row& r : rows) {
        cEdChara def;
        def.m_nShiftX = def.m_nShiftY = r.base;
        def.m_nShiftXPerClone = def.m_nShiftYPerClone = r.step;
        def.m_bMirrorShiftX = r.bMirror;
        def.m_bMirrorShiftY = 0;
        EXPECT_DOUBLE_EQ(r.d, def.NthOffsetX(r.n, r.nFacing)) << r.base << "+" << r.n << "x" << r.step;
        EXPECT_DOUBLE_EQ(r.base + r.n * r.step, def.NthOffsetY(r.n, r.nFacing));  // y does not mirror here
        // With the y mirror flag on, y now follows the same table as x.
        def.m_bMirrorShiftY = r.bMirror;
        EXPECT_DOUBLE_EQ(r.d, def.NthOffsetY(r.n, r.nFacing));
    }
}

TEST_F(CharacterPositionTest, BodyBoxCentredOrStanding)
{
    MovedChara c;
    c.m_Draw.m_Rect.m_nDrawOffX = 2;
    c.m_Draw.m_Rect.m_nDrawOffY = 4;
    // In mode 0 the box is centred on the 32-dot cell. offX = 16 - 2 - 20/2 = 4 and offY = 16 - 4
    // - 10/2 = 7.
    c.SetBodyBoxOffsets(0, 20, 10);
    EXPECT_EQ(16 - 2 - 10, c.m_BodyBox.m_nOffX);
    EXPECT_EQ(16 - 4 - 5, c.m_BodyBox.m_nOffY);
    EXPECT_EQ(20, c.m_BodyBox.m_nWidth);
    EXPECT_EQ(10, c.m_BodyBox.m_nBaseHeight);
    EXPECT_EQ(c.m_BodyBox.m_nOffX, c.m_BodyBox.m_nBaseOffX);
    // In mode 1 the box stands on the cell floor, so offY = 32 - 4 - 10 = 18 while offX is
    // unchanged.
    c.SetBodyBoxOffsets(1, 20, 10);
    EXPECT_EQ(32 - 4 - 10, c.m_BodyBox.m_nOffY);
    // the box's edges follow its owner
    c.m_BodyBox.UpdateX(100.7);
    EXPECT_DOUBLE_EQ(100 + 4, c.m_BodyBox.m_dLeft);
    EXPECT_DOUBLE_EQ(100 + 4 + 19, c.m_BodyBox.m_dRight);
}

// The screen centre is left + width / 2 = 216 and top + height / 2 = 116. Each set moves the
// position by target minus centre, so 210 shifts x by -6 and 120 shifts y by +4.
TEST_F(CharacterPositionTest, CentreMovesShiftByTheScreenCentre)
{
    MovedChara c;
    c.m_Draw.m_Rect.m_nDrawWidth = c.m_Draw.m_Rect.m_nDrawHeight = 32;
    c.m_Draw.m_Rect.m_nScrLeft = 200;
    c.m_Draw.m_Rect.m_nScrTop = 100;  // centre (216, 116)
    c.m_dX = 500.5;
    c.m_dY = 400.25;
    c.SetCentreX(216);  // the centre as it is: no move, but the slot still runs
    EXPECT_DOUBLE_EQ(500.5, c.m_dX);
    EXPECT_EQ(1, c.m_nMovedX);
    c.SetCentreX(210);
    EXPECT_DOUBLE_EQ(494.5, c.m_dX);
    c.SetCentreY(120);
    EXPECT_DOUBLE_EQ(404.25, c.m_dY);
    EXPECT_EQ(1, c.m_nMovedY);
    CommandInstance cmd;
    cmd.m_bStarted = 1;
    cmd.m_nStepCount = 7;
    cmd.m_nTargetX = 33;
    // MoveCentreTo fires the X slot once more (2 to 3). It also clears the command's started flag
    // and step count.
    c.MoveCentreTo(216, 116, &cmd);
    EXPECT_DOUBLE_EQ(494.5, c.m_dX);  // the screen rectangle was not refreshed: same shift again
    EXPECT_EQ(3, c.m_nMovedX);
    EXPECT_EQ(0, cmd.m_bStarted);
    EXPECT_EQ(0, cmd.m_nStepCount);
    EXPECT_EQ(33, cmd.m_nTargetX);  // the move's target stays
    // A null command is accepted. The Y slot goes from 2 to 3, having also run inside
    // MoveCentreTo.
    c.MoveCentreYTo(116, nullptr);
    EXPECT_EQ(3, c.m_nMovedY);
}

// The cell's position is (cell + 10) * 32, with x offset by 0.5. The size 2 row sits 16 dots
// further left and 32 dots higher, and it runs the Y slot a second time.
TEST_F(CharacterPositionTest, PlaceAtACellKeepsTheFeetOfAnEnlargedCharacter)
{
    Bare();
    struct Row { int8_t cGiant; double dX, dY; } rows[] = {
        {1, (3 + 10) * 32 + 0.5, (4 + 10) * 32},
        {2, (3 + 10) * 32 + 0.5 - 16, (4 + 10) * 32 - 32},
    };
    for (const Row& r : rows) {
        MovedChara c;
        c.m_nBaseWidth = 32;
        c.m_nWidth = 32 * r.cGiant;
        c.m_nHeight = c.m_nBaseHeight = 32;
        c.m_Draw.m_Rect.m_nBaseDrawHeight = 32;
        c.m_Def.m_cGiant = r.cGiant;
        c.PlaceAt(3, 4);
        EXPECT_DOUBLE_EQ(r.dX, c.m_dX) << int(r.cGiant);
        EXPECT_DOUBLE_EQ(r.dY, c.m_dY) << int(r.cGiant);
        EXPECT_EQ(1, c.m_nMovedX);
        EXPECT_EQ(r.cGiant == 1 ? 1 : 2, c.m_nMovedY);
    }
}

// Each animation becomes one pattern holding its frames plus a closing ANIME_LOOP entry. Frame
// times are scaled by 6 (3 becomes 18, 2 becomes 12), and the frames are marked locked.
TEST_F(CharacterPositionTest, BasicAnimeSetBuildsOnePatternPerAnimation)
{
    // The global databases are copied here and restored at the end, because this test resizes
    // them.
    const DatabaseSet saved = ProjectDatabases;
    ProjectDatabases.m_cgAnimeSet.resize(3);
    AnimeSetRecord& set = ProjectDatabases.m_cgAnimeSet[2];
    set.m_cgAnime.resize(2);
    set.m_cgAnime[0].m_cgFrame.resize(2);
    set.m_cgAnime[0].m_cgFrame[0].m_nFrame = 4;
    set.m_cgAnime[0].m_cgFrame[0].m_nTime = 3;
    set.m_cgAnime[0].m_cgFrame[1].m_nFrame = 5;
    set.m_cgAnime[0].m_cgFrame[1].m_nTime = 1;
    set.m_cgAnime[1].m_cgFrame.resize(1);
    set.m_cgAnime[1].m_cgFrame[0].m_nFrame = 9;
    set.m_cgAnime[1].m_cgFrame[0].m_nTime = 2;
    NpcCharacter c;
    c.SetBasicAnimeSet(2, 0);
    EXPECT_EQ(2, c.m_Def.m_nAnimeSet);
    const auto& p = c.m_Draw.m_Anime.Patterns();
    ASSERT_EQ(2, p.Count());
    ASSERT_EQ(3, p[0].Count());
    EXPECT_EQ(4, p[0][0].m_nFrame);
    EXPECT_EQ(18, p[0][0].m_nDuration);
    EXPECT_EQ(1, p[0][0].m_cLock);
    EXPECT_EQ(ANIME_LOOP, p[0][2].m_nFrame);
    EXPECT_EQ(2, p[1].Count());
    EXPECT_EQ(12, p[1][0].m_nDuration);
    // the same set again without force changes nothing; with force it rebuilds
    c.m_Draw.m_Anime.SetPatterns(CheckedVector<CheckedVector<AnimeFrame>>());
    c.SetBasicAnimeSet(2, 0);
    EXPECT_EQ(0, c.m_Draw.m_Anime.PatternCount());
    c.SetBasicAnimeSet(2, 1);
    EXPECT_EQ(2, c.m_Draw.m_Anime.PatternCount());
    ProjectDatabases = saved;
}
