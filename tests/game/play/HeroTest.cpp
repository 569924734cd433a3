// The hero on a stage built in code: its collision boxes shown on the screen, its
// flying setting, the view that follows it within the axis limits, the passes that
// keep it inside an auto-scrolling view, the auto-scroll share of its speed, and
// the darkness mask of its limited sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/GameGlobals.h"
#include "library/core/SerializableRecord.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "tests/game/play/PlayFixture.h"

namespace {

class HeroTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        SetDataVersion(DATA_VERSION, 1);
        CurrentStage.SetSize(60, 40, 0, 0);
        CurrentStage.SetHitLevel(1);
        int32_t* r = CurrentStage.m_nHitRange;
        // Four boxes of different areas: item 28 x 28, collision 24 x 30, body
        // 20 x 20, shot 12 x 12.
        r[HIT_HERO_BLOCK_WALK_W] = 24;
        r[HIT_HERO_BLOCK_WALK_H] = 30;
        r[HIT_HERO_BLOCK_WALK_POS] = 1;
        r[HIT_HERO_BLOCK_FLY_W] = 16;
        r[HIT_HERO_BLOCK_FLY_H] = 18;
        r[HIT_HERO_BLOCK_FLY_POS] = 0;
        r[HIT_HERO_CHARA_WALK_W] = r[HIT_HERO_CHARA_WALK_H] = 20;
        r[HIT_HERO_CHARA_FLY_W] = r[HIT_HERO_CHARA_FLY_H] = 14;
        r[HIT_HERO_SHOT_W] = r[HIT_HERO_SHOT_H] = 12;
        r[HIT_HERO_ITEM_W] = r[HIT_HERO_ITEM_H] = 28;
    }
    Hero& PlaceHero(int32_t nX = 30, int32_t nY = 20, int8_t cFly = 0)
    {
        cEdChara hero = PlacedChara(0);
        hero.m_cFly = cFly;
        CurrentStage.m_cgChara[CurrentStage.CellIndex(nX, nY)] = hero;
        Start();
        return *PlayerHero();
    }
};

// The stage's display setting of each box kind (stored block, character, shot,
// item) and its own colour; the entries largest first.
TEST_F(HeroTest, EachHitBoxKindReadsItsOwnDisplaySettingAndColour)
{
    // rows "表示しない", "表示する", "枠のみ表示": hidden, filled, outline
    struct Case {
        int32_t nBlock, nChara, nShot, nItem;
        std::vector<std::string> expected;  // kind, mode, colour, size, largest first
    } cases[] = {
        {1, 1, 1, 1, {"2 filled 220 28", "0 filled 208 24", "1 filled 212 20", "3 filled 216 12"}},
        {2, 2, 2, 2, {"2 outline 220 28", "0 outline 208 24", "1 outline 212 20", "3 outline 216 12"}},
        {1, 2, 0, 2, {"2 outline 220 28", "0 filled 208 24", "1 outline 212 20", "3 hidden 216 12"}},
        {3, 0, 1, 0, {"2 hidden 220 28", "0 hidden 208 24", "1 hidden 212 20", "3 filled 216 12"}},
    };
    for (const Case& c : cases) {
        int32_t* r = CurrentStage.m_nHitRange;
        r[HIT_HERO_BLOCK_DISPLAY] = c.nBlock;
        r[HIT_HERO_CHARA_DISPLAY] = c.nChara;
        r[HIT_HERO_SHOT_DISPLAY] = c.nShot;
        r[HIT_HERO_ITEM_DISPLAY] = c.nItem;
        // colours 0 (208) for the block's box, 1 character, 2 shot, 3 item
        for (int32_t k = 0; k < 4; ++k) r[HIT_HERO_BLOCK_COLOUR + k] = k;
        Hero& hero = PlaceHero();
        std::vector<std::string> got;
        for (const HitBoxDisplayEntry& e : hero.m_vHitBoxDisplay) {
            const char* szMode = e.m_nMode == HIT_BOX_FILLED ? "filled" : e.m_nMode == HIT_BOX_OUTLINE ? "outline"
                                                                                                   : "hidden";
            got.push_back(std::to_string(e.m_nKind) + " " + szMode + " " + std::to_string(e.m_nColour) + " " +
                          std::to_string(e.m_nWidth));
        }
        EXPECT_EQ(c.expected, got) << c.nBlock << c.nChara << c.nShot << c.nItem;
    }
}

// Drawn over the hero: a shown box is filled or outlined in its colour at the
// hero's screen position plus its offsets, and its colour steps through four
// palette entries, one every eight frames.
TEST_F(HeroTest, DrawWithHitBoxesFillsOrOutlinesEachShownBox)
{
    ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                       GAME_SURFACE_COUNT));
    struct Release {
        ~Release() { DDReleaseAll(); }
    } release;
    int32_t* r = CurrentStage.m_nHitRange;
    r[HIT_HERO_BLOCK_DISPLAY] = 1;
    r[HIT_HERO_CHARA_DISPLAY] = 0;
    r[HIT_HERO_SHOT_DISPLAY] = 0;
    r[HIT_HERO_ITEM_DISPLAY] = 2;
    r[HIT_HERO_BLOCK_COLOUR] = 4;  // 224
    r[HIT_HERO_ITEM_COLOUR] = 7;   // 236
    Hero& hero = PlaceHero();
    hero.UpdateScreenRect();
    const DrawRect& rect = hero.m_Draw.m_Rect;
    std::vector<std::string> first;
    for (int32_t nFrame = 0; nFrame < 9; ++nFrame) {
        DDNullClearLog();
        hero.DrawWithHitBoxes(&BackBuffer, 0);
        std::vector<std::string> boxes;
        for (const NULLDRAWOP& op : DDNullCurrentOps()) {
            if (op.strOp != "DDFillRect" && op.strOp != "DDFrameRect") continue;
            boxes.push_back(op.strOp + " " + std::to_string(op.nColor) + " " +
                            std::to_string(op.rcDest.left - rect.m_nScrLeft) + "," +
                            std::to_string(op.rcDest.top - rect.m_nScrTop) + " " +
                            std::to_string(op.rcDest.right - op.rcDest.left));
        }
        if (nFrame == 0) first = boxes;
        if (nFrame == 8) {
            // the ninth frame: phase 8, the next palette entry
            EXPECT_EQ((std::vector<std::string>{"DDFrameRect 237 2,2 28", "DDFillRect 225 4,2 24"}), boxes);
        }
    }
    // The item box centred in the 32-dot cell; the collision box standing on its
    // bottom (24 x 30 at (4, 2)).
    EXPECT_EQ((std::vector<std::string>{"DDFrameRect 236 2,2 28", "DDFillRect 224 4,2 24"}), first);
}

TEST_F(HeroTest, SetFlyKindTakesTheFlyingBoxesAndStopsALandingHero)
{
    Hero& hero = PlaceHero();
    ASSERT_EQ(0, hero.m_bFlying);
    EXPECT_EQ(24, hero.m_nWidth);
    hero.m_nStepCounter = 0;
    hero.m_dSpeedX = hero.m_dCmdSpeedX = 3.0;
    hero.SetFlyKind(2, 0);
    EXPECT_EQ(1, hero.m_bFlying);
    EXPECT_EQ(2, hero.m_Def.m_cFly);
    EXPECT_EQ(2, hero.m_nStepCounter);  // grace while the boxes change
    EXPECT_EQ(16, hero.m_nWidth);
    EXPECT_EQ(18, hero.m_nHeight);
    EXPECT_EQ((32 - 16) >> 1, hero.m_Draw.m_Rect.m_nDrawOffX);
    EXPECT_EQ((32 - 18) >> 1, hero.m_Draw.m_Rect.m_nDrawOffY);  // centred when flying
    EXPECT_EQ(14, hero.m_BodyBox.m_nWidth);
    EXPECT_DOUBLE_EQ(3.0, hero.m_dSpeedX);  // taking off keeps the speeds
    // One flying kind for another: no grace.
    hero.m_nStepCounter = 0;
    hero.SetFlyKind(1, 0);
    EXPECT_EQ(0, hero.m_nStepCounter);
    // Landing stops the hero.
    hero.m_dSpeedY = hero.m_dCmdSpeedY = -2.0;
    hero.SetFlyKind(0, 0);
    EXPECT_EQ(2, hero.m_nStepCounter);
    EXPECT_DOUBLE_EQ(0.0, hero.m_dSpeedX);
    EXPECT_DOUBLE_EQ(0.0, hero.m_dSpeedY);
    EXPECT_DOUBLE_EQ(0.0, hero.m_dCmdSpeedX);
    EXPECT_DOUBLE_EQ(0.0, hero.m_dCmdSpeedY);
    EXPECT_EQ(24, hero.m_nWidth);
    // With the size applied every box grows by the definition's size.
    hero.m_Def.m_cGiant = 2;
    hero.SetFlyKind(0, 1);
    EXPECT_EQ(48, hero.m_nWidth);
    EXPECT_EQ(60, hero.m_nHeight);
    EXPECT_EQ(64, hero.m_Draw.m_Rect.m_nDrawWidth);
    EXPECT_EQ(40, hero.m_BodyBox.m_nWidth);
    EXPECT_EQ(24, hero.m_ShotBox.m_nWidth);
    bool bShown = false;
    for (const HitBoxDisplayEntry& e : hero.m_vHitBoxDisplay) bShown = bShown || (e.m_nKind == 0 && e.m_nWidth == 48);
    EXPECT_TRUE(bShown) << "the display follows the boxes";
}

// The view follows the hero's collision box, centred, but never shows beyond the
// axis limits.
TEST_F(HeroTest, TheViewCentresOnTheHeroWithinTheAxisLimits)
{
    Hero& hero = PlaceHero();
    PlayScene& s = *m_pScene;
    const ScrollAxis& ax = s.m_ScrollX;
    const ScrollAxis& ay = s.m_ScrollY;
    struct Case {
        double dX, dY;
        double dViewX, dViewY;
    } cases[] = {
        {1000.5, 900.0, 1000.5 - (320 - 12), 900.0 - (240 - 15)},  // the middle: centred
        {330.0, 330.0, ax.m_nMin + 0.0, ay.m_nMin + 0.0},          // near the top left
        {ax.m_nMax - 40.0, ay.m_nMax - 40.0, ax.m_nMax - 640.0, ay.m_nMax - 480.0},
    };
    for (const Case& c : cases) {
        hero.m_dX = c.dX;
        hero.OnMovedX();
        hero.m_dY = c.dY;
        hero.OnMovedY();
        EXPECT_DOUBLE_EQ(c.dViewX, ax.m_dPos) << c.dX;
        EXPECT_DOUBLE_EQ(c.dViewY, ay.m_dPos) << c.dY;
        EXPECT_DOUBLE_EQ(c.dX + 24 - 1, hero.m_dRight);
    }
    // An auto-scrolling axis is not moved by the hero.
    s.m_ScrollX.SetAutoScroll(1, 10, 1);
    const double dView = ax.m_dPos;
    hero.m_dX = 1000.0;
    hero.OnMovedX();
    EXPECT_DOUBLE_EQ(dView, ax.m_dPos);
}

// Inside an auto-scrolling view (or while flying) the hero is pushed back in at
// the view's edges; at the bottom a walking hero is squeezed out.
TEST_F(HeroTest, KeepInViewPushesTheHeroBackAtTheViewsEdges)
{
    struct Case {
        const char* szName;
        int32_t bAutoX, bAutoY, bFlying;
        double dOffX, dOffY;  // the hero's collision box from the view's top left
        double dX, dY;        // expected, from the view's top left
        int32_t nResultY;
        int32_t bL, bR, bU, bD;
    } cases[] = {
        {"left", 1, 0, 0, -5, 200, 0, 200, 0, 1, 0, 0, 0},
        {"right", 1, 0, 0, 630, 200, 640 - 24 - 1, 200, 0, 0, 1, 0, 0},
        {"inside", 1, 1, 0, 300, 200, 300, 200, 0, 0, 0, 0, 0},
        {"not auto-scrolling", 0, 0, 0, -5, 470, -5, 470, 0, 0, 0, 0, 0},
        {"top", 0, 1, 0, 300, -7, 300, 0, 0, 0, 0, 1, 0},
        {"bottom walking", 0, 1, 0, 300, 470, 300, 480 - 30 - 1, 2, 0, 0, 0, 1},
        {"bottom flying", 0, 0, 1, 300, 470, 300, 480 - 18 - 1, 0, 0, 0, 0, 1},
        {"left flying", 0, 0, 1, -5, 200, 0, 200, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CurrentStage.m_nScrollKindX = c.bAutoX;
        CurrentStage.m_nScrollKindY = c.bAutoY;
        CurrentStage.m_nAutoScrollX = CurrentStage.m_nAutoScrollY = c.bAutoX || c.bAutoY ? 10 : 0;
        Hero& hero = PlaceHero(30, 20, c.bFlying ? 1 : 0);
        PlayScene& s = *m_pScene;
        s.m_ScrollX.m_dPos = 1000.0;
        s.m_ScrollY.m_dPos = 700.0;
        hero.m_bContactL = hero.m_bContactR = hero.m_bContactU = hero.m_bContactD = 0;
        hero.m_dX = s.m_ScrollX.m_dPos + c.dOffX;
        hero.m_dY = s.m_ScrollY.m_dPos + c.dOffY;
        hero.m_dRight = hero.m_dX + hero.m_nWidth - 1;
        hero.m_dBottom = hero.m_dY + hero.m_nHeight - 1;
        const double dViewX = s.m_ScrollX.m_dPos, dViewY = s.m_ScrollY.m_dPos;
        EXPECT_EQ(0, s.KeepInViewX(hero)) << c.szName;
        EXPECT_EQ(c.nResultY, s.KeepInViewY(hero)) << c.szName;
        EXPECT_DOUBLE_EQ(dViewX + c.dX, hero.m_dX) << c.szName;
        EXPECT_DOUBLE_EQ(dViewY + c.dY, hero.m_dY) << c.szName;
        EXPECT_EQ(c.bL, hero.m_bContactL) << c.szName;
        EXPECT_EQ(c.bR, hero.m_bContactR) << c.szName;
        EXPECT_EQ(c.bU, hero.m_bContactU) << c.szName;
        EXPECT_EQ(c.bD, hero.m_bContactD) << c.szName;
    }
}

// Each frame's step speeds take the auto-scroll's share of each axis (none while
// the axis is held at a limit): with the old chase setting a flying hero on both
// axes and a walking one not at all; else with the sync setting x, and y while
// flying; otherwise nothing.
TEST_F(HeroTest, TheAutoScrollShareOfTheFramesSpeeds)
{
    struct Case {
        int32_t bOldChase, bSync, bFlying, bAtLimitX;
        double dSpeedX, dSpeedY;  // 9 stands for "left as it was"
    } cases[] = {
        {1, 0, 1, 0, 0.5, 0.25}, {1, 0, 0, 0, 0.0, 9}, {0, 1, 0, 0, 0.5, 9},  {0, 1, 1, 0, 0.5, 0.25},
        {0, 1, 1, 1, 0.0, 0.25}, {0, 0, 1, 0, 0.0, 0.0}, {0, 0, 0, 0, 0.0, 9},
    };
    for (const Case& c : cases) {
        Hero& hero = PlaceHero(30, 20, c.bFlying ? 1 : 0);
        PlayScene& s = *m_pScene;
        ProjectSystemData.m_bOldAutoScrollChase = c.bOldChase;
        hero.m_Def.m_bScrollSync = static_cast<int8_t>(c.bSync);
        s.m_ScrollX.SetAutoScroll(1, 5, 1);    // 5 tenths a frame, one step: 0.5 a step
        s.m_ScrollY.SetAutoScroll(1, 25, 10);  // 25 tenths a frame, ten steps: 0.25
        ASSERT_DOUBLE_EQ(0.5, s.m_ScrollX.m_dAutoSpeed);
        ASSERT_DOUBLE_EQ(0.25, s.m_ScrollY.m_dAutoSpeed);
        s.m_ScrollX.m_bAtLimit = c.bAtLimitX;
        s.m_ScrollY.m_bAtLimit = 0;
        hero.m_dSpeedX = hero.m_dSpeedY = 9;
        hero.RunFlows(0);
        EXPECT_DOUBLE_EQ(c.dSpeedX, hero.m_dSpeedX) << c.bOldChase << c.bSync << c.bFlying << c.bAtLimitX;
        EXPECT_DOUBLE_EQ(c.dSpeedY, hero.m_dSpeedY) << c.bOldChase << c.bSync << c.bFlying << c.bAtLimitX;
    }
}

// A hero with limited sight sees the stage through the darkness mask, cut so that
// its light stands on the hero (ahead of it by the sight range for the shapes
// that look forward) and held inside the mask; without a shape or a mask nothing.
TEST_F(HeroTest, TheSightMaskIsCutAroundTheHero)
{
    ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                       GAME_SURFACE_COUNT));
    struct Release {
        ~Release() { DDReleaseAll(); }
    } release;
    Hero& hero = PlaceHero();
    hero.UpdateScreenRect();
    DrawRect& r = hero.m_Draw.m_Rect;
    const int32_t nScrLeft = r.m_nScrLeft;
    const int32_t nHeroCentreX = r.m_nScrLeft + (r.m_nDrawWidth >> 1);
    const int32_t nHeroCentreY = r.m_nScrTop + (r.m_nDrawHeight >> 1);
    DDSURFACEDATA mask = {};
    mask.nWidth = 1600;
    mask.nHeight = 1200;
    struct Case {
        int8_t cShape;
        int32_t bFacingRight, nMaskW;
        int32_t nLightX;  // where the mask's centre falls on the screen, from the hero's centre; 99: not drawn
        int32_t nSourceX;  // -1: from the light
        int32_t nHeroLeft;  // the hero's screen left; -1: where the view put it
    } cases[] = {
        {0, 1, 1600, 99, 0, -1}, {1, 1, 1600, 0, -1, -1}, {1, 0, 1600, 0, -1, -1},
        // looking forward: the light's centre moves by the sight range less half the width
        {2, 1, 1600, 48 - (r.m_nDrawWidth >> 1), -1, -1}, {2, 0, 1600, (r.m_nDrawWidth >> 1) - 48, -1, -1},
        {4, 1, 1600, 48 - (r.m_nDrawWidth >> 1), -1, -1},
        // a mask only a little wider than the screen: the cut stays inside it
        {1, 1, 700, 0, 60, 5}, {1, 1, 700, 0, 0, 600},
    };
    for (const Case& c : cases) {
        hero.m_Def.m_cSightShape = c.cShape;
        hero.m_bFacingRight = c.bFacingRight;
        hero.m_nSightDots = 48;
        mask.nWidth = c.nMaskW;
        m_pScene->m_pSightMask = &mask;
        r.m_nScrLeft = c.nHeroLeft >= 0 ? c.nHeroLeft : nScrLeft;
        DDNullClearLog();
        hero.DrawSightMask(&BackBuffer);
        const std::vector<NULLDRAWOP>& ops = DDNullCurrentOps();
        if (c.nLightX == 99) {
            EXPECT_TRUE(ops.empty()) << int(c.cShape);
            continue;
        }
        ASSERT_EQ(1u, ops.size()) << int(c.cShape);
        const NULLDRAWOP& op = ops[0];
        EXPECT_EQ(0, op.rcDest.left);
        EXPECT_EQ(0, op.rcDest.top);
        EXPECT_EQ(640, op.rcDest.right);
        EXPECT_EQ(480, op.rcDest.bottom);
        const int32_t nSourceX = c.nSourceX >= 0 ? c.nSourceX : (c.nMaskW >> 1) - nHeroCentreX - c.nLightX;
        EXPECT_EQ(nSourceX, op.rcSrc.left) << int(c.cShape) << "/" << c.bFacingRight << "/" << c.nMaskW;
        EXPECT_EQ(600 - nHeroCentreY, op.rcSrc.top) << int(c.cShape);
    }
    // No mask: nothing.
    m_pScene->m_pSightMask = nullptr;
    hero.m_Def.m_cSightShape = 1;
    DDNullClearLog();
    hero.DrawSightMask(&BackBuffer);
    EXPECT_TRUE(DDNullCurrentOps().empty());
}

}  // namespace
