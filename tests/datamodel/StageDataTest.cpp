// The stage record: a new stage, the cell grid and its size changes, the
// hit-check level, validation, the one-hero rule and the settings copy.
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PaletteSizes.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/StageFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

class StageDataTest : public stagefix::StageTest {};

cEdBlock BlockOf(int graphic)
{
    cEdBlock b;
    b.m_nGraphicNo = static_cast<int16_t>(graphic);
    return b;
}

cEdChara CharaOf(int graphic, int control)
{
    cEdChara c;
    c.m_nGraphicNo = static_cast<int16_t>(graphic);
    c.m_cControl = static_cast<int8_t>(control);
    return c;
}

cEdItem ItemOf(int graphic)
{
    cEdItem t;
    t.m_nGraphicNo = static_cast<int16_t>(graphic);
    return t;
}

std::vector<POINT> Heroes(const StageData& s)
{
    std::vector<POINT> heroes;
    for (int y = 0; y < s.m_nHeight; ++y)
        for (int x = 0; x < s.m_nWidth; ++x) {
            const cEdChara& c = s.m_cgChara[s.CellIndex(x, y)];
            if (c.m_nGraphicNo != 0 && c.m_cControl == 0) heroes.push_back(POINT{x, y});
        }
    return heroes;
}

TEST_F(StageDataTest, NewStage)
{
    StageData s;
    EXPECT_EQ(20, s.m_nWidth);
    EXPECT_EQ(15, s.m_nHeight);
    EXPECT_EQ(32, s.m_nPitch);
    EXPECT_EQ(5, s.m_nPitchShift);
    EXPECT_EQ(640, s.m_nWidthDots);
    EXPECT_EQ(480, s.m_nHeightDots);
    EXPECT_EQ(480, s.m_cgBlock.Count());
    EXPECT_EQ(480, s.m_cgChara.Count());
    EXPECT_EQ(480, s.m_cgItem.Count());
    EXPECT_EQ(1, s.m_cgBlockPalette.Count());
    EXPECT_EQ(1, s.m_cgCharaPalette.Count());
    EXPECT_EQ(1, s.m_cgItemPalette.Count());
    ASSERT_EQ(1, s.m_cgBackground.Count());
    EXPECT_EQ(1, s.m_cgBackground[0].m_bColourFill);
    EXPECT_EQ(16, s.m_cgBackground[0].m_nColour);
    EXPECT_EQ(255, s.m_cgStageVar.Count());
    EXPECT_EQ(std::vector<int32_t>(5, 1), std::vector<int32_t>(s.m_cgRankingFlags.begin(), s.m_cgRankingFlags.end()));
    EXPECT_EQ(1, s.m_VanishRule[VANISH_HERO_SHOT].m_bBottom);
    EXPECT_EQ(10, s.m_VanishRule[VANISH_ENEMY_SHOT].m_nTopMargin);
    EXPECT_EQ(0, s.m_VanishRule[VANISH_ITEM].m_bLeft);
    EXPECT_EQ(0, s.m_nSubSteps);  // derived values wait for the validation
    POINT pt;
    EXPECT_EQ(0, s.HasHero(pt));
    EXPECT_EQ(-1, pt.x);

    s.Validate();
    EXPECT_EQ(2, s.m_cgBlockPalette.Count());
    EXPECT_EQ(2, s.m_cgCharaPalette.Count());
    EXPECT_EQ(2, s.m_cgItemPalette.Count());
    EXPECT_EQ(1, s.m_cgBlockPalette[1].m_nGraphicNo);  // the project's default block
    EXPECT_EQ(10, s.m_nSubSteps);
}

TEST_F(StageDataTest, RowPitchIsTheSmallestPowerOfTwoNotBelowTheWidth)
{
    struct Case {
        int width, height, pitch, shift;
    } cases[] = {{1, 1, 1, 0}, {2, 3, 2, 1}, {20, 15, 32, 5}, {32, 15, 32, 5}, {33, 15, 64, 6}, {512, 512, 512, 9}};
    for (const Case& c : cases) {
        StageData s;
        ASSERT_EQ(1, s.SetSize(c.width, c.height, 0, 0)) << c.width;
        EXPECT_EQ(c.pitch, s.m_nPitch) << c.width;
        EXPECT_EQ(c.shift, s.m_nPitchShift) << c.width;
        EXPECT_EQ(c.pitch * c.height, s.m_cgBlock.Count()) << c.width;
        EXPECT_EQ(c.pitch * c.height, s.m_cgChara.Count()) << c.width;
        EXPECT_EQ(c.pitch * c.height, s.m_cgItem.Count()) << c.width;
        EXPECT_EQ(c.width * 32, s.m_nWidthDots);
        EXPECT_EQ(c.height * 32, s.m_nHeightDots);
    }
    StageData s;
    EXPECT_EQ(67, s.CellIndex(3, 2));
    EXPECT_TRUE(s.IsStageCell(67));
    EXPECT_FALSE(s.IsStageCell(20));   // a spare column
    EXPECT_FALSE(s.IsStageCell(480));  // below the grid
    EXPECT_FALSE(s.IsStageCell(-1));
}

TEST_F(StageDataTest, SizesOutsideTheGridAreRefused)
{
    for (int size : {0, -1, 513, 0x7FFFFFFF}) {
        StageData s;
        s.m_cgBlock[67] = BlockOf(4);
        EXPECT_EQ(0, s.SetSize(size, 10, 0, 0)) << size;
        EXPECT_EQ(0, s.SetSize(10, size, 0, 0)) << size;
        EXPECT_EQ(20, s.m_nWidth);
        EXPECT_EQ(480, s.m_cgBlock.Count());
        EXPECT_EQ(4, s.m_cgBlock[67].m_nGraphicNo);
    }
}

// Every object moves with the cells it stands on.
TEST_F(StageDataTest, ResizingAtTheLeftOrTopMovesTheObjects)
{
    StageData s;
    s.m_cgBlock[s.CellIndex(3, 2)] = BlockOf(4);
    s.m_cgChara[s.CellIndex(19, 14)] = CharaOf(2, 1);
    s.m_cgItem[s.CellIndex(0, 0)] = ItemOf(6);

    ASSERT_EQ(1, s.SetSize(25, 15, 1, 0));  // five new columns on the left
    EXPECT_EQ(4, s.m_cgBlock[s.CellIndex(8, 2)].m_nGraphicNo);
    EXPECT_EQ(2, s.m_cgChara[s.CellIndex(24, 14)].m_nGraphicNo);
    EXPECT_EQ(6, s.m_cgItem[s.CellIndex(5, 0)].m_nGraphicNo);
    EXPECT_EQ(0, s.m_cgBlock[s.CellIndex(3, 2)].m_nGraphicNo);
    EXPECT_EQ(0, s.m_cgItem[0].m_nGraphicNo);

    ASSERT_EQ(1, s.SetSize(20, 15, 1, 0));  // the five leftmost columns go
    EXPECT_EQ(4, s.m_cgBlock[s.CellIndex(3, 2)].m_nGraphicNo);
    EXPECT_EQ(2, s.m_cgChara[s.CellIndex(19, 14)].m_nGraphicNo);
    EXPECT_EQ(6, s.m_cgItem[0].m_nGraphicNo);

    ASSERT_EQ(1, s.SetSize(20, 18, 0, 1));  // three new rows at the top
    EXPECT_EQ(4, s.m_cgBlock[s.CellIndex(3, 5)].m_nGraphicNo);
    ASSERT_EQ(1, s.SetSize(20, 4, 0, 1));   // fourteen rows go at the top
    EXPECT_EQ(2, s.m_cgChara[s.CellIndex(19, 3)].m_nGraphicNo);
    EXPECT_EQ(0, s.m_cgBlock[s.CellIndex(3, 0)].m_nGraphicNo);

    ASSERT_EQ(1, s.SetSize(40, 4, 0, 0));  // growing at the right keeps every cell
    EXPECT_EQ(64, s.m_nPitch);
    EXPECT_EQ(2, s.m_cgChara[s.CellIndex(19, 3)].m_nGraphicNo);
    for (int i = 0; i < s.m_cgBlock.Count(); ++i)
        if (s.m_cgChara[i].m_nGraphicNo) { EXPECT_EQ(s.CellIndex(19, 3), i); }
}

TEST_F(StageDataTest, ScrollLimitsFollowTheSize)
{
    StageData s;
    s.SetSize(100, 100, 0, 0);
    s.m_nScrollLimit[EDGE_LEFT] = 70;
    s.m_nScrollLimit[EDGE_RIGHT] = 99;
    s.m_nScrollLimit[EDGE_TOP] = 80;
    s.m_nScrollLimit[EDGE_BOTTOM] = 90;
    s.SetSize(50, 40, 0, 0);
    EXPECT_EQ(30, s.m_nScrollLimit[EDGE_LEFT]);
    EXPECT_EQ(49, s.m_nScrollLimit[EDGE_RIGHT]);
    EXPECT_EQ(25, s.m_nScrollLimit[EDGE_TOP]);
    EXPECT_EQ(39, s.m_nScrollLimit[EDGE_BOTTOM]);
}

// Shrinking never loses the hero: where its cell is cut away it goes to (0, 0),
// else it keeps its (moved) cell and no second hero appears.
TEST_F(StageDataTest, ShrinkingKeepsTheHero)
{
    struct Case {
        int x, y, width, height, left, top, expectX, expectY;
    } cases[] = {
        {18, 10, 10, 10, 0, 0, 0, 0},  // cut away at the right
        {5, 12, 20, 8, 0, 0, 0, 0},    // cut away at the bottom
        {2, 3, 15, 15, 1, 0, 0, 0},    // cut away at the left
        {4, 2, 20, 10, 0, 1, 0, 0},    // cut away at the top
        {10, 3, 15, 15, 1, 0, 5, 3},   // kept, moved left
        {10, 3, 15, 15, 0, 0, 10, 3},  // kept where it was
    };
    for (const Case& c : cases) {
        StageData s;
        s.m_cgChara[s.CellIndex(c.x, c.y)] = CharaOf(3, 0);
        s.m_cgChara[s.CellIndex(c.x, c.y)].m_strName = "hero";
        ASSERT_EQ(1, s.SetSize(c.width, c.height, c.left, c.top));
        std::vector<POINT> heroes = Heroes(s);
        ASSERT_EQ(1u, heroes.size()) << c.x << "," << c.y;
        EXPECT_EQ(c.expectX, heroes[0].x) << c.x << "," << c.y;
        EXPECT_EQ(c.expectY, heroes[0].y) << c.x << "," << c.y;
        EXPECT_EQ("hero", s.m_cgChara[s.CellIndex(heroes[0].x, heroes[0].y)].m_strName);
    }
}

TEST_F(StageDataTest, HitCheckLevel)
{
    struct Case {
        int level, stored, steps;
        double speedLimit;
    } cases[] = {{10, 10, 10, 60.0}, {15, 15, 5, 60.0}, {5, 5, 5, 30.0},  {1, 1, 1, 6.0},
                 {19, 19, 9, 60.0},  {11, 11, 1, 60.0}, {0, 1, 1, 6.0},   {-7, 1, 1, 6.0},
                 {20, 19, 9, 60.0}};
    for (const Case& c : cases) {
        StageData s;
        s.SetHitLevel(c.level);
        EXPECT_EQ(c.stored, s.m_nHitLevel) << c.level;
        EXPECT_EQ(c.steps, s.m_nSubSteps) << c.level;
        EXPECT_DOUBLE_EQ(c.steps, s.m_dSubSteps);
        EXPECT_DOUBLE_EQ(c.steps * c.steps, s.m_dSubStepsSquared);
        EXPECT_DOUBLE_EQ(c.speedLimit, s.m_dSpeedLimit) << c.level;
        EXPECT_DOUBLE_EQ(c.speedLimit / c.steps, s.m_dSpeedLimitPerStep);
        EXPECT_DOUBLE_EQ(0.4 / (c.steps * c.steps), s.m_dGravityPerStep);
        EXPECT_EQ(8 * c.steps, s.m_nSubSteps8);
        EXPECT_EQ(6 * c.steps, s.m_nSubSteps6);
        EXPECT_TRUE(std::isfinite(s.m_dGravityPerStep));
    }
    StageData s;
    s.SetHitLevel(10);
    EXPECT_DOUBLE_EQ(6.0, s.m_dSpeedLimitPerStep);
    EXPECT_DOUBLE_EQ(0.004, s.m_dGravityPerStep);
}

TEST_F(StageDataTest, ValidationRepairsTheSettingsAndPadsThePalettes)
{
    ProjectOptions.m_DefBlock.m_strName = "標準";
    ProjectOptions.m_nStageEntryKind[PALETTE_BLOCK] = SOURCE_COMMON;
    ProjectOptions.m_bbStageEntryInherit[PALETTE_BLOCK].assign(BLOCK_INHERIT_GROUP_COUNT, 1);
    ProjectCommonPalette.Normalize();  // the common palette's entry 1 exists as a source
    StageData s;
    s.m_nScrollLimit[EDGE_RIGHT] = 400;
    s.m_nScrollLimit[EDGE_BOTTOM] = 400;
    s.m_nHitLevel = 0;
    s.m_nBgm = ProjectDatabases.m_cgBgm.Count();
    s.Validate();
    EXPECT_EQ(19, s.m_nScrollLimit[EDGE_RIGHT]);
    EXPECT_EQ(14, s.m_nScrollLimit[EDGE_BOTTOM]);
    EXPECT_EQ(1, s.m_nHitLevel);
    EXPECT_EQ(0, s.m_nBgm);
    ASSERT_EQ(2, s.m_cgBlockPalette.Count());
    EXPECT_EQ(SOURCE_COMMON, s.m_cgBlockPalette[1].m_cInheritKind);
    EXPECT_EQ(1, s.m_cgBlockPalette[1].m_nInheritIndex);
    EXPECT_EQ(1, s.m_cgBlockPalette[1].m_bbInherit[0]);
    EXPECT_EQ(SOURCE_NONE, s.m_cgCharaPalette[1].m_cInheritKind);

    // An entry 1 that exists is kept; a placed object with a source outside its
    // palette loses the source.
    s.m_cgBlockPalette[1].m_strName = "自前";
    s.m_cgBlock[3] = BlockOf(2);
    s.m_cgBlock[3].m_cInheritKind = SOURCE_STAGE;
    s.m_cgBlock[3].m_nInheritIndex = 9;
    s.Validate();
    EXPECT_EQ("自前", s.m_cgBlockPalette[1].m_strName);
    EXPECT_EQ(SOURCE_NONE, s.m_cgBlock[3].m_cInheritKind);
    EXPECT_EQ(0, s.m_cgBlock[3].m_nInheritIndex);
}

TEST_F(StageDataTest, FindHeroAndRemoveExtraHeroes)
{
    StageData s;
    s.m_cgChara[s.CellIndex(3, 0)] = CharaOf(2, 0);
    s.m_cgChara[s.CellIndex(1, 2)] = CharaOf(3, 0);
    s.m_cgChara[s.CellIndex(5, 5)] = CharaOf(4, 1);
    s.m_cgChara[s.CellIndex(0, 1)] = CharaOf(0, 0);  // empty: not a hero whatever its control
    POINT pt;
    ASSERT_EQ(1, s.HasHero(pt));
    EXPECT_EQ(3, pt.x);
    EXPECT_EQ(0, pt.y);
    s.RemoveExtraHeroes();
    std::vector<POINT> heroes = Heroes(s);
    ASSERT_EQ(1u, heroes.size());
    EXPECT_EQ(1, heroes[0].x);
    EXPECT_EQ(2, heroes[0].y);
    EXPECT_EQ(4, s.m_cgChara[s.CellIndex(5, 5)].m_nGraphicNo);
}

// Placing keeps exactly one hero: a new hero replaces the old one wherever it
// stands, a hero replaced by another character moves to the first free cell.
TEST_F(StageDataTest, PlacingCharactersKeepsOneHero)
{
    struct Case {
        int oldX, oldY;      // the hero on the stage
        int atX, atY;        // where the new character goes
        int newControl;      // 0 a hero
        int heroX, heroY;    // the one hero afterwards
        int heroGraphic;
    } cases[] = {
        {5, 5, 0, 0, 0, 0, 0, 9},   // a new hero before the old one
        {0, 0, 5, 5, 0, 5, 5, 9},   // after it
        {5, 5, 5, 5, 0, 5, 5, 9},   // on its cell
        {5, 5, 5, 5, 1, 0, 0, 2},   // a computer character on the hero: the hero moves to the first free cell
        {0, 0, 0, 0, 1, 1, 0, 2},   // the same in cell 0
        {5, 5, 7, 7, 1, 5, 5, 2},   // elsewhere: the hero stays
    };
    for (const Case& c : cases) {
        StageData s;
        s.m_cgChara[s.CellIndex(c.oldX, c.oldY)] = CharaOf(2, 0);
        cEdChara placed = CharaOf(9, c.newControl);
        placed.m_bbInherit.assign(CHARA_INHERIT_GROUP_COUNT, 1);
        s.PlaceCharacterAt(c.atX, c.atY, placed);
        std::vector<POINT> heroes = Heroes(s);
        ASSERT_EQ(1u, heroes.size()) << c.oldX << "," << c.atX << "," << c.newControl;
        EXPECT_EQ(c.heroX, heroes[0].x) << c.oldX << "," << c.atX << "," << c.newControl;
        EXPECT_EQ(c.heroY, heroes[0].y);
        EXPECT_EQ(c.heroGraphic, s.m_cgChara[s.CellIndex(c.heroX, c.heroY)].m_nGraphicNo);
        const cEdChara& at = s.m_cgChara[s.CellIndex(c.atX, c.atY)];
        EXPECT_EQ(9, at.m_nGraphicNo);
        EXPECT_EQ(0, at.m_bbInherit[1]);  // the placed copy keeps its own control
        EXPECT_EQ(1, at.m_bbInherit[0]);
    }
}

TEST_F(StageDataTest, PlacingOnAFullStageKeepsTheHero)
{
    StageData s;
    s.SetSize(2, 1, 0, 0);
    s.m_cgChara[0] = CharaOf(2, 0);
    s.m_cgChara[1] = CharaOf(3, 1);
    s.PlaceCharacter(0, CharaOf(4, 1));
    EXPECT_EQ(4, s.m_cgChara[0].m_nGraphicNo);
    EXPECT_EQ(2, s.m_cgChara[1].m_nGraphicNo);  // over the other character: there is no other place
    EXPECT_EQ(1u, Heroes(s).size());
}

TEST_F(StageDataTest, EnsureHero)
{
    ProjectCommonPalette.Normalize();
    ProjectCommonPalette.m_cgChara[1] = CharaOf(5, 0);  // the hero's definition, the template
    ProjectCommonPalette.m_cgChara[1].m_strName = "勇者";
    cEdChara hero = ProjectCommonPalette.m_cgChara[1];
    hero.m_strName = "template";
    StageData s;
    s.EnsureHero(hero, 1);
    EXPECT_EQ(0, s.m_cgChara[0].m_cControl);
    EXPECT_EQ(SOURCE_COMMON, s.m_cgChara[0].m_cInheritKind);
    EXPECT_EQ(1, s.m_cgChara[0].m_nInheritIndex);
    EXPECT_EQ("勇者", s.m_cgChara[0].m_strName);  // group 0 is inherited by default
    EXPECT_EQ(std::vector<int8_t>(ProjectOptions.m_bbCommonPlaceInherit[PALETTE_CHARA].begin(),
                                  ProjectOptions.m_bbCommonPlaceInherit[PALETTE_CHARA].end()),
              std::vector<int8_t>(s.m_cgChara[0].m_bbInherit.begin(), s.m_cgChara[0].m_bbInherit.end()));

    StageData t;
    t.m_cgChara[t.CellIndex(4, 4)] = CharaOf(7, 0);
    t.EnsureHero(hero, 1);
    EXPECT_EQ(0, t.m_cgChara[0].m_nGraphicNo);
}

TEST_F(StageDataTest, CopySettings)
{
    StageData source;
    source.m_strName = "森";
    source.SetSize(40, 20, 0, 0);
    source.m_nFrameRate = 90;
    source.m_cgBackground.resize(3);
    source.m_cgStageVar[4].m_strName = "鍵";
    source.m_VanishRule[VANISH_ITEM].Set(1, 3);
    source.m_cgRankingFlags[RANK_SP] = 0;
    source.m_cgBlock[5] = BlockOf(3);

    StageData target;
    target.CopySettingsFrom(source, 0);
    EXPECT_EQ("森", target.m_strName);
    EXPECT_EQ(90, target.m_nFrameRate);
    EXPECT_EQ(40, target.m_nWidth);
    EXPECT_EQ(3, target.m_cgBackground.Count());
    EXPECT_EQ("鍵", target.m_cgStageVar[4].m_strName);
    EXPECT_EQ(3, target.m_VanishRule[VANISH_ITEM].m_nBottomMargin);
    EXPECT_EQ(0, target.m_cgRankingFlags[RANK_SP]);
    EXPECT_EQ(480, target.m_cgBlock.Count());  // placements are not settings

    target.CopySettingsFrom(source, 1);
    EXPECT_EQ(0, target.m_cgBlock.Count());
    EXPECT_EQ(0, target.m_cgChara.Count());
    EXPECT_EQ(0, target.m_cgItem.Count());
    EXPECT_EQ(0, target.m_cgBlockPalette.Count());
    EXPECT_EQ(0, target.m_cgItemPalette.Count());
}

// A resize whose grids cannot be had leaves the stage whole: size, pitch and objects.
TEST_F(StageDataTest, AFailedResizeLeavesTheStageAsItWas)
{
    StageData s;
    s.m_cgBlock[s.CellIndex(3, 2)] = BlockOf(4);
    s.m_cgChara[s.CellIndex(5, 5)] = CharaOf(2, 0);
    StageData before = s;
    struct Restore {
        ~Restore() { StageData::GridAllocationHook = nullptr; }
    } restore;
    StageData::GridAllocationHook = [](uint64_t) { throw std::bad_alloc(); };
    EXPECT_THROW(s.SetSize(60, 30, 1, 1), std::bad_alloc);
    StageData::GridAllocationHook = nullptr;
    EXPECT_EQ(20, s.m_nWidth);
    EXPECT_EQ(15, s.m_nHeight);
    EXPECT_EQ(32, s.m_nPitch);
    EXPECT_EQ(640, s.m_nWidthDots);
    EXPECT_TRUE(SerializableRecord::IsEqual(s, before));
    EXPECT_EQ(4, s.m_cgBlock[s.CellIndex(3, 2)].m_nGraphicNo);
    EXPECT_EQ(2, s.m_cgChara[s.CellIndex(5, 5)].m_nGraphicNo);
}

// The grid figure is the row pitch times the height times the three cell records,
// in 64 bits: the largest stage does not wrap.
TEST_F(StageDataTest, GridBytesCountThePitch)
{
    const uint64_t nCell = sizeof(cEdBlock) + sizeof(cEdChara) + sizeof(cEdItem);
    EXPECT_EQ(32u * 15u * nCell, StageData::GridBytes(20, 15));
    EXPECT_EQ(64u * 15u * nCell, StageData::GridBytes(33, 15));
    EXPECT_EQ(512ull * 512ull * nCell, StageData::GridBytes(512, 512));
    EXPECT_EQ(0u, StageData::GridBytes(0, 15));
}

// Cells are kept without field lists; they still compare and copy by their values.
TEST_F(StageDataTest, CellsCompareAndCopyByValue)
{
    StageData s;
    s.m_cgBlock[0] = BlockOf(3);
    s.SetSize(25, 15, 1, 0);  // the block is moved into a cell of the new grid
    const cEdBlock& moved = s.m_cgBlock[5];
    cEdBlock same = BlockOf(3);
    cEdBlock other = BlockOf(3);
    other.m_nActionX = 7;
    EXPECT_TRUE(moved == same);
    EXPECT_FALSE(moved == other);
    cEdBlock copy = moved;
    EXPECT_TRUE(copy == same);
    EXPECT_TRUE(s.m_cgBlock[0] == cEdBlock());  // empty cells are equal
}

}  // namespace
