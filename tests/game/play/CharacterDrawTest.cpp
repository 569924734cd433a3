// A character's draw on the Null back end: the arguments every character-effect
// routine passes to its primitive, the blink counts, the zoom and rotation runs,
// the effect states' run types, the graphic sources and the defeat drawing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/CharaEffectDraw.h"
#include "game/play/NpcCharacter.h"
#include "game/play/Hero.h"
#include "game/play/EffectState.h"
#include "game/play/GraphicSource.h"
#include "game/base/GameGlobals.h"
#include "game/base/SceneManager.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"

namespace {

CharaEffectRecord Effect(int32_t nKind, std::vector<int32_t> params)
{
    CharaEffectRecord r;
    r.m_nKind = nKind;
    for (size_t i = 0; i < params.size() && i < 5; ++i) r.m_nParam[i] = params[i];
    return r;
}

class CharacterDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        for (int32_t nSlot : {1, 2, 3, 4, 5, 22, 23, 40, 41, 63, 64, 67, 68}) {
            GameSurfaces[nSlot].nWidth = 512;
            GameSurfaces[nSlot].nHeight = 480;
        }
        m_Chara.m_Def.m_cGraphicKind = 1;
        m_Chara.m_Draw.m_nGraphic = 1;
        m_Chara.m_nController = 1;
        SetSize(1, 32);
    }
    void TearDown() override
    {
        PlayCharaEffects.clear();
        BuildEffectStateTable();
        DDReleaseAll();
    }
    void SetSize(int32_t nGiant, int32_t nDraw)
    {
        m_Chara.m_Def.m_cGiant = static_cast<int8_t>(nGiant);
        m_Chara.m_dX = 100;
        m_Chara.m_dY = 50;
        DrawRect& r = m_Chara.m_Draw.m_Rect;
        r.m_nDrawWidth = r.m_nDrawHeight = nDraw;
        r.m_nBaseDrawWidth = r.m_nBaseDrawHeight = 32;
    }
    // Effect 1 of the given record, started.
    void Start(const CharaEffectRecord& record, int32_t nRunType = 0, int32_t bLoop = 0)
    {
        PlayCharaEffects.assign({CharaEffectRecord(), record});
        BuildEffectStateTable();
        m_Chara.m_Effect.Start(1, nRunType, bLoop);
    }
    // One draw; the last operation of the frame.
    NULLDRAWOP DrawOnce(int32_t bFrozen = 0)
    {
        DDNullClearLog();
        m_Chara.Draw(&BackBuffer, bFrozen);
        const std::vector<NULLDRAWOP>& ops = DDNullCurrentOps();
        return ops.empty() ? NULLDRAWOP() : ops.back();
    }
    NpcCharacter m_Chara;
};

TEST_F(CharacterDrawTest, EveryEntryPassesItsArguments)
{
    struct Case {
        int32_t nKind;
        std::vector<int32_t> params;
        const char* szOp;
        std::vector<int32_t> expected;  // the op's parameters
        int32_t nLeft, nWidth;          // its destination
    } cases[] = {
        {1, {10, 5, 20}, "DDBltBurst", {5}, 100, 32},
        {2, {10, 3, 9, 3}, "DDBltSplit", {11, 3, 0}, 100, 32},  // strip 32 / 3 rounded up
        {3, {10, 3, 9, 0}, "DDBltSplit", {32, 3, 1}, 100, 32},  // no split count: one strip
        {4, {10, 2, 9, 4}, "DDBltWave", {4, 2000, 0, 0}, 100, 32},
        {7, {10, 90, 180}, "DDBltRotate", {16, 16, 90}, 116, 32},  // at the centre
        {9, {10, 4, 8}, "DDBltFold", {32, 0, 4, 0}, 100, 32},
        {10, {10, 12, 3}, "DDBltCircle", {12}, 100, 32},
        {11, {10, 40, 64}, "DDBltCore", {}, 96, 40},
        {12, {10, 6, 8, 4, 2}, "DDBltLens", {6}, 0, 0},
        {13, {10, 50, 60, 0x1234}, "DDChangePalColor", {50}, 100, 32},
        {15, {10, 4, 9}, "DDMosaic", {4}, 100, 32},
        {16, {10, 3, 9}, "DDBlur", {3, 3}, 100, 32},
    };
    for (const Case& c : cases) {
        Start(Effect(c.nKind, c.params));
        const NULLDRAWOP op = DrawOnce();
        EXPECT_EQ(c.szOp, op.strOp) << c.nKind;
        if (!c.expected.empty()) {
            if (op.strOp == "DDBltFold") EXPECT_EQ(c.expected[2], op.Params[2]) << c.nKind;
            else EXPECT_EQ(c.expected, op.Params) << c.nKind;
        }
        if (c.nWidth) {
            EXPECT_EQ(c.nLeft, op.rcDest.left) << c.nKind;
            EXPECT_EQ(c.nWidth, op.rcDest.right - op.rcDest.left) << c.nKind;
        }
        if (c.nKind == 13) { EXPECT_EQ(0x34u, op.nColor); }
        EXPECT_EQ(1, m_Chara.m_Effect.m_nId) << c.nKind;
    }
}

TEST_F(CharacterDrawTest, ScaledPicturesGoThroughTheWorkSurface)
{
    SetSize(3, 96);
    Start(Effect(15, {10, 4, 9}));  // mosaic: v, not 3 v
    NULLDRAWOP op = DrawOnce();
    EXPECT_EQ("DDMosaic", op.strOp);
    EXPECT_EQ(std::vector<int32_t>{4}, op.Params);
    EXPECT_EQ(SURFACE_EFFECT_WORK, op.nSource);
    Start(Effect(10, {10, 12, 3}));  // circle: v x s, centred in the work surface
    op = DrawOnce();
    EXPECT_EQ(std::vector<int32_t>{36}, op.Params);
    EXPECT_EQ(48, op.rcSrc.left);
}

TEST_F(CharacterDrawTest, ZoomGrowsAboutTheCentre)
{
    Start(Effect(11, {1, 32, 64}));
    std::vector<int32_t> widths;
    for (int32_t i = 0; i < 7; ++i) {
        const NULLDRAWOP op = DrawOnce();
        widths.push_back(op.rcDest.right - op.rcDest.left);
    }
    // Six steps of 32 / 6 sum to a hair above 64: the sixth step ends the run.
    EXPECT_EQ((std::vector<int32_t>{32, 37, 42, 48, 53, 58, 32}), widths);
    EXPECT_EQ(0, m_Chara.m_Effect.m_nId);
    // Size 2 from a normal picture: 64 to 96, the growth halved.
    SetSize(2, 64);
    Start(Effect(11, {1, 64, 64}));
    const NULLDRAWOP op = DrawOnce();
    EXPECT_EQ(96, op.rcDest.right - op.rcDest.left);
    EXPECT_EQ(100 - 16, op.rcDest.left);
}

TEST_F(CharacterDrawTest, RotationTurnsFourTimes)
{
    Start(Effect(8, {1, 0, 1440}));
    std::vector<int32_t> angles;
    for (int32_t i = 0; i < 7; ++i) angles.push_back(DrawOnce().Params.at(2));
    EXPECT_EQ((std::vector<int32_t>{0, 240, 480, 720, 960, 1200, 1440}), angles);
    EXPECT_EQ(0, m_Chara.m_Effect.m_nId);
}

TEST_F(CharacterDrawTest, BlinkAndTranslucentCounts)
{
    struct Case {
        int32_t nKind;
        const char* szShown;
    } cases[] = {{6, "DDBlt"}, {14, "DDHalfBlend"}};
    for (const Case& c : cases) {
        Start(Effect(c.nKind, {9999, 2}));
        std::string seen;
        for (int32_t i = 0; i < 9; ++i) seen += DrawOnce().strOp == c.szShown ? 'x' : '.';
        // Blink: hidden three frames, then two shown, two hidden; translucent the reverse.
        EXPECT_EQ(c.nKind == 6 ? "...xx..xx" : "xxx..xx..", seen) << c.nKind;
    }
    // Frozen: nothing counts, but a counter at its interval still flips.
    Start(Effect(6, {9999, 2}));
    DrawOnce();
    DrawOnce();
    EXPECT_EQ(2, m_Chara.m_Effect.m_nWork1);
    DrawOnce(1);
    EXPECT_EQ(0, m_Chara.m_Effect.m_nWork1);
    EXPECT_EQ(1, m_Chara.m_Effect.m_nWork2);
    DrawOnce(1);
    EXPECT_EQ(0, m_Chara.m_Effect.m_nWork1);
}

TEST_F(CharacterDrawTest, EntryZeroAndUnknownKindsDrawPlainlyForEver)
{
    for (int32_t nKind : {0, 40, -3}) {
        Start(Effect(nKind, {1, 0, 9}));
        for (int32_t i = 0; i < 20; ++i) {
            const NULLDRAWOP op = DrawOnce();
            ASSERT_EQ("DDBlt", op.strOp);
            EXPECT_EQ(4, op.nSource);  // page 0 of the character sheets, facing left
        }
        EXPECT_EQ(1, m_Chara.m_Effect.m_nId) << nKind;
    }
}

TEST_F(CharacterDrawTest, EffectStateRunTypes)
{
    // Run type 2 on a zoom from 32 to 64: up, back down, over.
    Start(Effect(11, {1, 32, 64}), EFFECT_RUN_BOTH);
    std::vector<int32_t> values;
    int32_t nEnd = 0;
    for (int32_t i = 0; i < 20 && !nEnd; ++i) {
        values.push_back(static_cast<int32_t>(m_Chara.m_Effect.m_dValue));
        nEnd = m_Chara.m_Effect.Advance();
    }
    // (The forward run passes 64 by a hair with its sixth step and turns there.)
    EXPECT_EQ((std::vector<int32_t>{32, 37, 42, 48, 53, 58, 64, 58, 53, 47, 42, 37}), values);
    EXPECT_EQ(1, nEnd);
    // Equal start and end: speed 0, never over on its own.
    Start(Effect(11, {5, 40, 40}));
    for (int32_t i = 0; i < 100; ++i) ASSERT_EQ(0, m_Chara.m_Effect.Advance());
    // A run time of 0 is over with the first step; reversed runs from the end.
    Start(Effect(11, {0, 40, 50}));
    EXPECT_EQ(1, m_Chara.m_Effect.Advance());
    Start(Effect(11, {1, 40, 52}), EFFECT_RUN_REVERSE);
    EXPECT_EQ(52.0, m_Chara.m_Effect.m_dValue);
    EXPECT_EQ(40, m_Chara.m_Effect.m_nEnd);
}

TEST_F(CharacterDrawTest, DrawSourceCells)
{
    struct Case {
        int32_t nType, nKind, nNumber, nCell, nFacing, nFrame;
        int32_t nSurface, x, y;
    } cases[] = {
        {1, 0, 17, 0, 0, 0, 2, 32, 64},        // block sheet: column 1, row 2
        {1, 1, 16, 2, 0, 1, 6, 96, 32},        // page 1, row 1, column 2 + 1, facing left
        {1, 1, 16, 2, 1, 1, 7, 96, 32},        // facing right: the mirrored page
        {1, 1, 1, 20, 0, 0, 4, 0, 0},          // beyond the sheet: the fallback cell
        {1, 1, 150, 0, 0, 0, 4, 0, 0},         // beyond the pages: the fallback cell
        {2, 2, 16, 0, 0, 1, 40, 96, 32},       // item: column 2 + frame 1
        {1, 3, 31, 0, 1, 0, 64, 64, 32},       // shot sheet: column 2, row 1, mirrored copy
        {1, 4, 1, 0, 0, 0, 4, 0, 0},           // no character-specific set: the fallback cell
        {1, 9, 1, 0, 0, 0, 4, 0, 0},           // unknown kind: the fallback cell
    };
    GameSurfaces[6].nWidth = GameSurfaces[7].nWidth = 512;
    GameSurfaces[6].nHeight = GameSurfaces[7].nHeight = 480;
    for (const Case& c : cases) {
        DrawSource source;
        source.Set(c.nType, c.nKind, c.nNumber, c.nCell, c.nFacing, c.nFrame);
        EXPECT_EQ(&GameSurfaces[c.nSurface], source.lpSurface[0]) << c.nKind << " " << c.nNumber;
        EXPECT_EQ(c.x, source.x) << c.nKind << " " << c.nNumber;
        EXPECT_EQ(c.y, source.y) << c.nKind << " " << c.nNumber;
    }
}

TEST_F(CharacterDrawTest, DefeatDrawing)
{
    // A computer-controlled character without an effect is over at once.
    EXPECT_EQ(1, m_Chara.DrawDying(&BackBuffer, 0));
    // With one it is over when the effect is.
    Start(Effect(11, {0, 32, 40}));
    EXPECT_EQ(1, m_Chara.DrawDying(&BackBuffer, 0));
    EXPECT_EQ(0, m_Chara.m_Effect.m_nId);
    // The hero waits one second of frames (none while held).
    Hero hero;
    hero.m_nController = 0;
    g_SceneManager.m_nFrameRate = 3;
    std::vector<int32_t> results;
    for (int32_t i = 0; i < 5; ++i) results.push_back(hero.DrawDying(&BackBuffer, i == 0));
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0, 0, 1}), results);
    g_SceneManager.m_nFrameRate = 0;
}

}  // namespace
