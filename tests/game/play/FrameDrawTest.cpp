// The play frame on the Null back end: the order of its layers, the pause with
// hidden objects, the background scroll, the status window, the time-limit
// warning and the test-play caption, read back from the frame log.
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/StageData.h"
#include "datamodel/SystemData.h"
#include "datamodel/cEdShot.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"
#include "game/base/FreePlay.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameRequests.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "library/core/Timing.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "tests/support/TestSupport.h"

namespace {

// Markers: the layers that draw themselves fill one dot with their own colour.
enum Marker : uint32_t {
    // The marker values are fill colours kept apart from the ordinary fills the tests expect (16,
    // 30, 40), so Describe can tell a marker from a real fill.
    MARK_ITEM = 201, MARK_SHOT, MARK_EFFECT, MARK_MESSAGE, MARK_PICTURE0, MARK_PICTURE1, MARK_SCREEN_EFFECT,
    MARK_DARKNESS
};
const std::map<uint32_t, std::string> MarkerNames = {
    {MARK_ITEM, "item"},       {MARK_SHOT, "shot"},         {MARK_EFFECT, "effect"},
    {MARK_MESSAGE, "message"}, {MARK_PICTURE0, "picture0"}, {MARK_PICTURE1, "picture1"},
    {MARK_SCREEN_EFFECT, "screenEffect"}, {MARK_DARKNESS, "darkness"}};

// Fills the one-dot rectangle at the origin of BackBuffer, which the Null back end logs as a
// DDFillRect op carrying the marker as its colour.
void Mark(uint32_t nMarker)
{
    DDFillRect(&BackBuffer, 0, 0, 1, 1, nMarker);
}

// Sound numbers that DrawScene::PlaySystemSound received. SetUp and each time-limit case clear it.
std::vector<int32_t> g_Sounds;

// Replaces the per-object draw hooks with single markers, so a frame's log shows which layer ran
// and in what order, without any real drawing.
class DrawScene : public PlayScene {
public:
    void DrawItem(ItemObject&, int32_t) override { Mark(MARK_ITEM); }
    void DrawShot(ShotObject&, int32_t) override { Mark(MARK_SHOT); }
    int32_t DrawEffect(GameObject&, int32_t) override
    {
        Mark(MARK_EFFECT);
        // m_bEndEffects is returned as the effect-drawing result; every test keeps it at 0.
        return m_bEndEffects;
    }
    int32_t DrawMessage(GameObject&, int32_t) override
    {
        Mark(MARK_MESSAGE);
        return 0;
    }
    // std::map::operator[] inserts 0 for a picture that was never registered, so unregistered
    // pictures count as layer 0 and draw as picture0.
    int32_t PictureLayer(GameObject& picture) override { return m_PictureLayers[&picture]; }
    int32_t DrawPicture(GameObject& picture, int32_t) override
    {
        Mark(m_PictureLayers[&picture] ? MARK_PICTURE1 : MARK_PICTURE0);
        return 0;
    }
    void ScreenEffectDispatch(int32_t) override { Mark(MARK_SCREEN_EFFECT); }
    void DrawDarkness(DDSURFACEDATA*) override { Mark(MARK_DARKNESS); }
    void PlaySystemSound(int32_t n) override { g_Sounds.push_back(n); }

    std::map<GameObject*, int32_t> m_PictureLayers;
    int32_t m_bEndEffects = 0;
};

// A frame-log line: markers by name, blits by their source slot, fills by colour,
// texts by their text.
std::string Describe(const NULLDRAWOP& op)
{
    // The marker test comes before the general fill test; otherwise a marker would show up as
    // "fill201" and so on. The rfind(..., 0) == 0 check matches every op whose name starts with
    // "Font::".
    if (op.strOp == "DDFillRect" && MarkerNames.count(op.nColor)) return MarkerNames.at(op.nColor);
    if (op.strOp == "DDFillRect" || op.strOp == "DDFillSurface") return "fill" + std::to_string(op.nColor);
    if (op.strOp == "DDBlt") return "blt" + std::to_string(op.nSource);
    if (op.strOp.rfind("Font::", 0) == 0) return "text:" + op.strText;
    return op.strOp;
}

std::vector<std::string> Frame()
{
    std::vector<std::string> lines;
    // Turns the Null back end's current log into readable lines, one per op.
    for (const NULLDRAWOP& op : DDNullCurrentOps()) lines.push_back(Describe(op));
    return lines;
}

// SetUp places a control-0 character from this helper in cell (2, 3), and the tests then reach
// that character through PlayerHero. Other characters use control 1.
cEdChara CharaOf(int nControl, int nZ)
{
    cEdChara c;
    c.m_nGraphicNo = 1;
    c.m_cGraphicKind = 1;
    c.m_cControl = static_cast<int8_t>(nControl);
    c.m_cZ = static_cast<int8_t>(nZ);
    c.m_bHoldItem = 0;
    return c;
}

void PutOnHero(GameObject& object)
{
    // Copies the hero's position and extent, so the object lies where the hero is drawn.
    const Hero& hero = *PlayerHero();
    object.m_dX = hero.m_dX;
    object.m_dY = hero.m_dY;
    object.m_dRight = hero.m_dRight;
    object.m_dBottom = hero.m_dBottom;
}

uint32_t g_nClock = 5000;
// Installed as the timing clock, so timing reads the fixed g_nClock and never real time.
uint32_t FixedClock()
{
    return g_nClock;
}

void IgnoreRequest(UINT, WPARAM, LPARAM, volatile int32_t* pDone)
{
    // Marks the request as done without acting on it, so a caller that polls *pDone does not wait.
    if (pDone) *pDone = 1;
}

class FrameDrawTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // SetTimingClock and SetGameRequestSender return the hooks they replace; TearDown puts
        // those back. ResetTimingState comes after the new clock is installed.
        m_pfnClock = SetTimingClock(FixedClock);
        m_pfnSender = SetGameRequestSender(IgnoreRequest);
        ResetTimingState();
        // The Null back end at 640 x 480; the centring sums below (320, 272) rest on this width.
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        ASSERT_TRUE(GameFonts[0].Create("ＭＳ ゴシック", 0, 10, 10, 10, 241, nullptr, 1, 240, nullptr));
        ASSERT_TRUE(GameFonts[1].Create("ＭＳ ゴシック", 0, 15, 16, 16, 241, nullptr, 1, 240, nullptr));
        // The sheets the frame reads, as sizes (the Null back end keeps no pixels).
        for (int32_t nSlot : {2, 4, 5, 22, 23, 40, 43, 46, 49, 51, 63, 64}) {
            GameSurfaces[nSlot].nWidth = 512;
            GameSurfaces[nSlot].nHeight = 960;
        }
        g_Sounds.clear();
        g_SaveData.Reset();
        // Play mode 2 is the one the defeat cases call free play; tests that change it put it
        // back.
        g_SceneManager.m_nPlayMode = 2;
        CurrentStage.SetDefaults();
        CurrentStage.m_bUseZ = 0;
        CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = CharaOf(0, 3);
        // Every status item is hidden, so the status bar only appears where a test shows items on
        // purpose.
        for (StatusItemEntry& item : ProjectSystemData.m_cgStatusItems) item.m_bShow = 0;
        bStartupStage = 0;
        bTestPlay = 0;
    }
    void TearDown() override
    {
        // The scene is released and g_pPlayScene cleared before the stage, system data, fonts and
        // surfaces are reset, so the global pointer never outlives its scene.
        m_pScene.reset();
        g_pPlayScene = nullptr;
        CurrentStage.SetDefaults();
        StageTemplate.SetDefaults();
        ProjectSystemData = SystemData();
        GameFonts[0].Release();
        GameFonts[1].Release();
        DDReleaseAll();
        SetGameRequestSender(m_pfnSender);
        SetTimingClock(m_pfnClock);
        ResetTimingState();
        TempDirTest::TearDown();
    }
    DrawScene& Start(DrawScene* pScene = nullptr)
    {
        // Takes ownership of pScene, or makes a plain DrawScene, and publishes it as g_pPlayScene.
        // StageTemplate is copied from CurrentStage before SetStage, so edits a test made to
        // CurrentStage are what the stage is built from.
        m_pScene.reset(pScene ? pScene : new DrawScene());
        g_pPlayScene = m_pScene.get();
        StageTemplate = CurrentStage;
        m_pScene->SetStage(0, 1);
        m_pScene->m_nState = PLAY_PLAY;
        // Set-up draws, such as building the sight overlay, are dropped from the log so that a
        // test's first frame holds only frame ops.
        DDNullClearLog();
        return *m_pScene;
    }
    // A frame of play, its log.
    std::vector<std::string> DrawPlayFrame(int32_t bAdvance = 1, int32_t bFrozen = 0, int32_t bCaption = 0)
    {
        DDNullClearLog();
        // Clears the log first, so the result holds this one frame only; the third DrawFrame
        // argument is always 1 here.
        m_pScene->DrawFrame(bAdvance, bFrozen, 1, bCaption);
        return Frame();
    }
    std::unique_ptr<DrawScene> m_pScene;
    TimingClock m_pfnClock = nullptr;
    GameRequestSender m_pfnSender = nullptr;
};

TEST_F(FrameDrawTest, EveryLayerInItsOrder)
{
    CurrentStage.m_cgChara[CurrentStage.CellIndex(5, 3)] = CharaOf(1, 0);
    cEdItem item;
    item.m_nGraphicNo = 3;
    CurrentStage.m_cgItem[CurrentStage.CellIndex(8, 3)] = item;
    cEdBlock back, front;
    back.m_nGraphicNo = 1;
    front.m_nGraphicNo = 2;
    front.m_bFrontOfChara = 1;
    CurrentStage.m_cgBlock[CurrentStage.CellIndex(1, 5)] = back;
    CurrentStage.m_cgBlock[CurrentStage.CellIndex(2, 5)] = front;
    CurrentStage.m_cgBackground.assign(2, StageBackgroundRecord());
    CurrentStage.m_cgBackground[0].m_bColourFill = 1;
    CurrentStage.m_cgBackground[0].m_nColour = 30;
    CurrentStage.m_cgBackground[1].m_bFront = 1;
    // Gives the front background's sheet a size so that it is drawn; it then appears as blt56.
    GameSurfaces[56].nWidth = 640;
    GameSurfaces[56].nHeight = 480;
    DrawScene& scene = Start();
    // The pictures are added layer 1 first, yet picture0 is logged behind the blocks and picture1
    // among the front layers, so it is the layer, not the list order, that places a picture.
    for (int32_t nLayer : {1, 0}) {
        scene.m_PictureList.emplace_back(new GameObject());
        scene.m_PictureLayers[scene.m_PictureList.back().get()] = nLayer;
    }
    scene.m_EffectList.emplace_back(new GameObject());
    scene.m_TextList.emplace_back(new GameObject());
    scene.m_ShotList.emplace_back(new ShotObject());
    PutOnHero(*scene.m_ShotList.back());

    const std::vector<std::string> expected = {
        "fill30",   "picture0",    "blt2",    // backgrounds, pictures and blocks behind
        "blt4",     "item",        "blt4",    "shot",   // hero, items, characters, shots
        "blt56",    "blt2",        "darkness", "picture1",  // the front layers
        "effect",   "message",     "screenEffect"};
    // The darkness and screen-effect hooks are called even though this stage sets up neither.
    EXPECT_EQ(expected, DrawPlayFrame());
}

TEST_F(FrameDrawTest, DepthOrderDrawsEachLevelHeroFirst)
{
    CurrentStage.m_bUseZ = 1;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = CharaOf(0, 6);
    CurrentStage.m_cgChara[CurrentStage.CellIndex(5, 3)] = CharaOf(1, 6);
    cEdItem item;
    item.m_nGraphicNo = 3;
    item.m_cZ = 6;
    CurrentStage.m_cgItem[CurrentStage.CellIndex(8, 3)] = item;
    cEdItem low = item;
    low.m_cZ = 1;
    CurrentStage.m_cgItem[CurrentStage.CellIndex(6, 3)] = low;
    DrawScene& scene = Start();
    scene.m_ShotList.emplace_back(new ShotObject());
    PutOnHero(*scene.m_ShotList.back());
    // At depth 6 the hero comes first, then the item, then the other character. The shot without
    // parameters and the depth-1 item are drawn before depth 6.
    const std::vector<std::string> expected = {"fill16", "shot", "item", "blt4", "item", "blt4", "darkness",
                                               "screenEffect"};
    EXPECT_EQ(expected, DrawPlayFrame());
}

// A shot stands at its shot block's depth among the other objects.
TEST_F(FrameDrawTest, DepthOrderDrawsAShotAtItsShotBlocksLevel)
{
    CurrentStage.m_bUseZ = 1;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = CharaOf(0, 4);
    cEdItem item;
    item.m_nGraphicNo = 3;
    item.m_cZ = 6;
    CurrentStage.m_cgItem[CurrentStage.CellIndex(8, 3)] = item;
    DrawScene& scene = Start();
    for (int8_t z : {5, 0}) {
        // A shot's depth comes from the m_z of its shared cEdShot parameters.
        auto pParams = std::make_shared<cEdShot>();
        pParams->m_z = z;
        scene.m_ShotList.emplace_back(new ShotObject());
        scene.m_ShotList.back()->m_Params = pParams;
        PutOnHero(*scene.m_ShotList.back());
    }
    // depth 0: the second shot; 4: the hero; 5: the first shot; 6: the item.
    const std::vector<std::string> expected = {"fill16", "shot", "blt4", "shot", "item", "darkness", "screenEffect"};
    EXPECT_EQ(expected, DrawPlayFrame());
}

// A map block draws the cell its third graphic field names on a character sheet,
// and the overlay cell of the mark sheet over itself when its overlay flag is set.
TEST_F(FrameDrawTest, MapBlocksDrawTheirCellAndTheirOverlay)
{
    cEdBlock overlaid, fromCharacters;
    overlaid.m_nGraphicNo = 4;
    overlaid.m_cEmblemShow = 1;
    overlaid.m_nEmblemNo = 17;  // column 1, row 2 of the mark sheet
    fromCharacters.m_nGraphicNo = 3;
    fromCharacters.m_cGraphicKind = 1;
    fromCharacters.m_nFrameCount = 7;
    cEdBlock editorOnly = overlaid;
    editorOnly.m_cEmblemShow = 2;  // "エディターでのみ表示"
    CurrentStage.m_cgBlock[CurrentStage.CellIndex(1, 5)] = overlaid;
    CurrentStage.m_cgBlock[CurrentStage.CellIndex(2, 5)] = fromCharacters;
    CurrentStage.m_cgBlock[CurrentStage.CellIndex(3, 5)] = editorOnly;
    DrawScene& scene = Start();
    DDNullClearLog();
    // Only the map-block pass runs, so every logged op here is a block blit.
    scene.DrawMapBlocks(&BackBuffer, 0);
    const std::vector<NULLDRAWOP>& ops = DDNullCurrentOps();
    std::vector<std::string> got;
    for (const NULLDRAWOP& op : ops)
        got.push_back("blt" + std::to_string(op.nSource) + " from " + std::to_string(op.rcSrc.left) + "," +
                      std::to_string(op.rcSrc.top) + " at " + std::to_string(op.rcDest.left + static_cast<int32_t>(
                                                                   scene.m_ScrollX.m_dPos)));
    // Traced: the character-sheet block takes column 224 = 7 x 32 from its frame count 7 and row
    // 96 = 3 x 32 from graphic 3. The overlaid block's overlay at 32,64 lands on the same x as its
    // own cell. The editor-only block (show value 2) draws its cell without an overlay.
    const std::vector<std::string> expected = {"blt2 from 0,128 at 352",   "blt43 from 32,64 at 352",
                                               "blt4 from 224,96 at 384", "blt2 from 0,128 at 416"};
    EXPECT_EQ(expected, got);
}

TEST_F(FrameDrawTest, PauseWithHiddenObjectsShowsOnlyBackgroundsAndColour)
{
    ProjectSystemData.m_bHideObjectsOnPause = 1;
    CurrentStage.m_cgBackground.assign(2, StageBackgroundRecord());
    CurrentStage.m_cgBackground[0].m_bColourFill = 1;
    CurrentStage.m_cgBackground[1].m_bColourFill = 1;
    CurrentStage.m_cgBackground[1].m_bFront = 1;
    CurrentStage.m_cgBackground[1].m_nColour = 40;
    DrawScene& scene = Start();
    scene.m_nState = PLAY_PAUSE;
    // Paused, not advancing and frozen: only the two background colour fills are logged, the back
    // one before the front one.
    EXPECT_EQ((std::vector<std::string>{"fill16", "fill40"}), DrawPlayFrame(0, 1));
    // Advancing, or without the setting, the objects are drawn.
    EXPECT_EQ(std::string("blt4"), DrawPlayFrame(1, 1)[1]);
    ProjectSystemData.m_bHideObjectsOnPause = 0;
    EXPECT_EQ(std::string("blt4"), DrawPlayFrame(0, 1)[1]);
}

TEST_F(FrameDrawTest, FrozenFramesStillScrollAutoScrollingBackgrounds)
{
    CurrentStage.m_cgBackground.assign(1, StageBackgroundRecord());
    StageBackgroundRecord& bg = CurrentStage.m_cgBackground[0];
    bg.m_bAutoScrollX = 1;
    bg.m_dScrollX = 3.0;
    bg.m_dScrollY = 5.0;
    GameSurfaces[55].nWidth = 100;
    GameSurfaces[55].nHeight = 80;
    DrawScene& scene = Start();
    DrawPlayFrame(0, 1);
    DrawPlayFrame(0, 1);
    // 94 is 100 - 2 x 3: two frames of the 3.0 step, kept within the sheet's width of 100, even
    // though both frames were frozen.
    EXPECT_DOUBLE_EQ(94.0, scene.m_dBackOffset[0][0]);
    // Only the x offset moves, because only m_bAutoScrollX is set, though m_dScrollY is 5.
    EXPECT_DOUBLE_EQ(0.0, scene.m_dBackOffset[0][1]);
    // The tiles start at -(x mod width) with x = view x + offset - 320.
    const NULLDRAWOP& first = DDNullCurrentOps().front();
    const int32_t x = static_cast<int32_t>(scene.m_ScrollX.m_dPos + 94.0 - 320);
    // The double modulo keeps the start in 0..99 even when x is negative, so the first tile begins
    // at or to the left of the screen's edge.
    EXPECT_EQ(-(((x % 100) + 100) % 100), first.rcDest.left);
    EXPECT_EQ(0, first.nFlags);  // the first background is opaque
}

TEST_F(FrameDrawTest, StatusWindowLayout)
{
    CheckedVector<StatusItemEntry>& items = ProjectSystemData.m_cgStatusItems;
    DrawScene& scene = Start();
    // With every item hidden by SetUp, the frame has no status-bar ops at all.
    EXPECT_EQ((std::vector<std::string>{"fill16", "blt4", "darkness", "screenEffect"}), DrawPlayFrame());  // no bar
    items[STATUS_SCORE].m_bShow = 1;
    items[STATUS_SCORE].m_strCaption = "スコア";
    items[STATUS_SCORE].m_nDigits = 6;
    items[STATUS_SCORE].m_bShowSymbol = 0;
    items[STATUS_LIVES].m_bShow = 1;
    items[STATUS_LIVES].m_bShowSymbol = 1;
    items[STATUS_LIVES].m_nDigits = 2;
    g_SaveData.m_nScore = 120;
    g_SaveData.m_nLivesLeft = UNLIMITED_LIVES;
    DDNullClearLog();
    scene.DrawStatusWindow(&BackBuffer);
    const std::vector<NULLDRAWOP>& ops = DDNullCurrentOps();
    std::string all;
    for (auto& op : ops) all += DescribeDrawOp(op) + "\n";
    ASSERT_EQ(4u, ops.size()) << all;
    // widths 3 x 16 + 6 x 16 = 144 and 16 + 2 x 16 = 48; gap (638 - 192) / 3 = 148
    EXPECT_EQ(46, ops[0].nSource);
    EXPECT_EQ(0, ops[0].nFlags);
    EXPECT_EQ("スコア120", ops[1].strText);
    EXPECT_EQ(148, ops[1].rcDest.left);
    EXPECT_EQ(49, ops[2].nSource);  // the lives icon
    // The lives block starts after the first gap, the score's 144 dots and the second gap.
    EXPECT_EQ(148 + 144 + 148, ops[2].rcDest.left);
    EXPECT_EQ(64, ops[2].rcSrc.left);
    // UNLIMITED_LIVES is shown as the infinity sign, not as a number.
    EXPECT_EQ("∞", ops[3].strText);
    // The stage can hide the window.
    CurrentStage.m_bShowStatus = 0;
    DDNullClearLog();
    scene.DrawStatusWindow(&BackBuffer);
    EXPECT_TRUE(DDNullCurrentOps().empty());
}

TEST_F(FrameDrawTest, GaugesOfAZeroMaximumAreEmpty)
{
    CheckedVector<StatusItemEntry>& items = ProjectSystemData.m_cgStatusItems;
    items[STATUS_HP].m_bShow = items[STATUS_SP].m_bShow = 1;
    items[STATUS_HP].m_bShowSymbol = items[STATUS_SP].m_bShowSymbol = 1;
    items[STATUS_HP].m_bShowValue = items[STATUS_SP].m_bShowValue = 0;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)].m_nHP = 10;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)].m_nSP = 0;
    DrawScene& scene = Start();
    PlayerHero()->m_nHp = 4;
    DDNullClearLog();
    scene.DrawStatusWindow(&BackBuffer);
    std::vector<std::pair<int32_t, int32_t>> pictures;  // width, source y of the accessory blits
    // Only the slot-49 blits (icons, frames and fills) are collected, as pairs of width and source
    // y.
    for (const NULLDRAWOP& op : DDNullCurrentOps())
        if (op.nSource == 49) pictures.push_back({op.rcDest.right - op.rcDest.left, op.rcSrc.top});
    // HP: icon, frame, a fill of 4 x 50 / 10 = 20 from the wide picture; SP: icon, frame only.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{16, 32}, {50, 128}, {20, 144}, {16, 32}, {50, 128}};
    // SP has a maximum of 0, so it gets its icon and frame but no fill blit, which would otherwise
    // divide by zero.
    EXPECT_EQ(expected, pictures);
    PlayerHero()->m_nHp = 3;  // 15 dots: the narrow picture
    DDNullClearLog();
    scene.DrawStatusWindow(&BackBuffer);
    // In this layout the fourth op is the HP fill; a 15-dot fill takes its source from row 160 and
    // not from row 144.
    EXPECT_EQ(160, DDNullCurrentOps()[3].rcSrc.top);
}

TEST_F(FrameDrawTest, TheSpGaugeShowsTheHerosSp)
{
    CheckedVector<StatusItemEntry>& items = ProjectSystemData.m_cgStatusItems;
    items[STATUS_SP].m_bShow = 1;
    items[STATUS_SP].m_bShowSymbol = 1;
    items[STATUS_SP].m_bShowValue = 1;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)].m_nSP = 60;
    DrawScene& scene = Start();
    PlayerHero()->m_nSp = 30;
    DDNullClearLog();
    scene.DrawStatusWindow(&BackBuffer);
    std::vector<std::string> got;
    for (const NULLDRAWOP& op : DDNullCurrentOps()) {
        if (op.nSource == 49)
            got.push_back(std::to_string(op.rcDest.right - op.rcDest.left) + " from " +
                          std::to_string(op.rcSrc.left) + "," + std::to_string(op.rcSrc.top));
        else if (!op.strText.empty())
            got.push_back("text " + op.strText);
    }
    // The icon, the frame and a fill of 30 x 50 / 60 = 25 from the SP pictures, the number.
    const std::vector<std::string> expected = {"16 from 48,32", "50 from 64,128", "25 from 64,144", "text 30"};
    EXPECT_EQ(expected, got);
}

// A character's gauges are drawn over it and the item it holds over them.
TEST_F(FrameDrawTest, TheHeldItemIsDrawnAfterTheGauges)
{
    class OrderScene : public DrawScene {
    public:
        void DrawCharacterGauges(Character& chara, DDSURFACEDATA*) override
        {
            // The hero's gauges are left out, so the only effect marker belongs to the other
            // character, and the log shows that character's gauges, then its held item, after its
            // blit.
            if (&chara != PlayerHero()) Mark(MARK_EFFECT);
        }
        void DrawHeldItem(NpcCharacter&, DDSURFACEDATA*) override { Mark(MARK_ITEM); }
    };
    CurrentStage.m_cgChara[CurrentStage.CellIndex(5, 3)] = CharaOf(1, 0);
    Start(new OrderScene());
    const std::vector<std::string> frame = DrawPlayFrame();
    const std::vector<std::string> expected = {"fill16", "blt4", "blt4", "effect", "item", "darkness",
                                               "screenEffect"};
    EXPECT_EQ(expected, frame);
}

// The end of the hero's defeat animation: a replay starts over as recorded;
// without a life left the game is over; in story mode with the continue menu the
// menu opens; otherwise the stage starts again. A stage that takes its status
// from the stock first drops the targets the System record resets after a death.
TEST_F(FrameDrawTest, TheEndOfTheHerosDefeatLeadsOnByModeAndLives)
{
    class EndScene : public DrawScene {
    public:
        void RestoreStageStart(int32_t bReplay) override { m_vLog.push_back("restore" + std::to_string(bReplay)); }
        void ResetStockAfterDeath() override { m_vLog.push_back("stock"); }
        std::vector<std::string> m_vLog;
    };
    struct Case {
        const char* szName;
        int32_t nPlayMode, nLives, bContinueMenu, bFromStock;
        std::vector<std::string> log;
        int32_t nState;
        bool bSetUpAgain;
        int32_t nLivesAfter;
    } cases[] = {
        {"replay", 3, 2, 0, 0, {"restore1"}, PLAY_INTRO, true, 2},
        {"no life left", 2, 0, 0, 0, {}, PLAY_END_SCREEN, false, 0},
        {"free play", 2, 2, 0, 0, {"restore0"}, PLAY_INTRO, true, 1},
        {"story with the continue menu", 0, 2, 1, 0, {"restore0"}, PLAY_CONTINUE, false, 1},
        {"story without it", 0, 2, 0, 0, {"restore0"}, PLAY_INTRO, true, 1},
        {"status from the stock", 2, 2, 0, 1, {"stock", "restore0"}, PLAY_INTRO, true, 1},
        {"unlimited lives", 2, UNLIMITED_LIVES, 0, 0, {"restore0"}, PLAY_INTRO, true, UNLIMITED_LIVES},
    };
    for (const Case& c : cases) {
        g_SceneManager.m_nPlayMode = c.nPlayMode;
        ProjectSystemData.m_bReturnToMapOnDeath = c.bContinueMenu;
        CurrentStage.m_bStatusFromStock = c.bFromStock;
        // Each case builds a new scene through Start, which frees the previous one.
        EndScene* pScene = new EndScene();
        Start(pScene);
        g_SaveData.m_nLivesLeft = c.nLives;
        Hero* pHero = PlayerHero();
        pHero->m_bDead = 1;
        // A death counter equal to one second of frames makes this DrawHero call the one that ends
        // the defeat animation.
        pHero->m_nDeathFrames = g_SceneManager.m_nFrameRate;  // its second is over at this draw
        EXPECT_EQ(1, pScene->DrawHero(0)) << c.szName;
        EXPECT_EQ(c.log, pScene->m_vLog) << c.szName;
        EXPECT_EQ(c.nState, pScene->m_nState) << c.szName;
        EXPECT_EQ(c.bSetUpAgain, PlayerHero()->m_bDead == 0) << c.szName;
        // From the cases: lives drop by one in free play and story mode, stay the same for a
        // replay or unlimited lives, and stay at 0 when none are left.
        EXPECT_EQ(c.nLivesAfter, g_SaveData.m_nLivesLeft) << c.szName;
        if (c.nState == PLAY_CONTINUE) {
            EXPECT_EQ(0, pScene->m_nSubStep) << c.szName;
        }
    }
    // The cases changed the play mode; this puts back the SetUp value.
    g_SceneManager.m_nPlayMode = 2;
}

TEST_F(FrameDrawTest, TimeLimitWarnsOnlyOnTheDividersFrame)
{
    CurrentStage.m_bTimeLimit = 1;
    CurrentStage.m_nTimeLimit = 30;
    CurrentStage.m_nWarningTime = 20;
    DrawScene& scene = Start();
    struct Case {
        int32_t nTimeLeft, nDividerCalls, bStepStatus, nSounds;
    } cases[] = {{20, 0, 1, 1}, {20, 5, 1, 0}, {21, 0, 1, 0}, {0, 0, 1, 0}, {5, 0, 0, 0}};
    for (const Case& c : cases) {
        g_Sounds.clear();
        EveryNth(0, 60);
        // Each case calls EveryNth(0, 60) and then nDividerCalls more calls of EveryNth(1, 60).
        // From the table, sound 13 plays only with no extra calls, exactly 20 seconds left and
        // bStepStatus set.
        for (int32_t i = 0; i < c.nDividerCalls; ++i) EveryNth(1, 60);
        scene.m_nTimeLeft = c.nTimeLeft;
        DDNullClearLog();
        scene.DrawTimeLimit(&BackBuffer, c.bStepStatus);
        EXPECT_EQ(static_cast<size_t>(c.nSounds), g_Sounds.size()) << c.nTimeLeft << " " << c.nDividerCalls;
        if (c.nSounds) {
            EXPECT_EQ(13, g_Sounds[0]);
        }
        ASSERT_EQ(1u, DDNullCurrentOps().size());
        EXPECT_EQ("DDBltNumber", DDNullCurrentOps()[0].strOp);
        // Whether or not the sound plays, one number blit is drawn at x 272.
        EXPECT_EQ(272, DDNullCurrentOps()[0].rcDest.left);
    }
    scene.m_bTimeStopped = 1;
    DDNullClearLog();
    scene.DrawTimeLimit(&BackBuffer, 1);
    // With the time stopped, the limit is not drawn at all.
    EXPECT_TRUE(DDNullCurrentOps().empty());
}

TEST_F(FrameDrawTest, CaptionOfATestPlayOrACommandLineStage)
{
    ProjectSystemData.m_cgTerms[25] = "テストプレイ";
    ProjectSystemData.m_cgTerms[26] = "TEST";
    Start();
    bTestPlay = 1;
    std::vector<std::string> frame = DrawPlayFrame(1, 0, 1);
    EXPECT_EQ("text:テストプレイ", frame.back());
    // The caption is centred: six 16-dot characters give 320 - 48 = 272, on row 456.
    EXPECT_EQ(320 - 6 * 16 / 2, DDNullCurrentOps().back().rcDest.left);
    EXPECT_EQ(456, DDNullCurrentOps().back().rcDest.top);
    bStartupStage = 1;
    // For a command-line stage, term 26 replaces term 25.
    EXPECT_EQ("text:TEST", DrawPlayFrame(1, 0, 1).back());
    // Without the caption flag, the frame ends with the screen effect as usual.
    EXPECT_EQ(std::string("screenEffect"), DrawPlayFrame(1, 0, 0).back());
}

TEST_F(FrameDrawTest, DefeatedCharacterWithoutEffectIsRemovedAtItsFirstDraw)
{
    CurrentStage.m_cgChara[CurrentStage.CellIndex(5, 3)] = CharaOf(1, 3);
    DrawScene& scene = Start();
    ASSERT_EQ(1u, CharaList.size());
    CharaList.front()->m_bDead = 1;
    const std::vector<std::string> frame = DrawPlayFrame();
    // A defeated character with no defeat effect leaves CharaList at its first draw, so only the
    // hero's blit remains.
    EXPECT_TRUE(CharaList.empty());
    EXPECT_EQ(1, std::count(frame.begin(), frame.end(), "blt4"));  // the hero alone
    (void)scene;
}

}  // namespace

// The darkness overlay: set-up builds the dark surface around a lit circle or
// square of the hero's sight, and the frame copies the 640 x 480 window of it
// whose centre falls on the hero.
struct SightCase {
    // Lets gtest print a failing case as shape/range.
    friend void PrintTo(const SightCase& c, std::ostream* os) { *os << int(c.cShape) << "/" << int(c.cRange); }

    int8_t cShape;
    int8_t cRange;
    bool bFacingRight;
    std::vector<std::string> build;  // the set-up's draw operations on the overlay
    int32_t nForward;                // the window's shift for a forward sight
};

// Reuses the FrameDrawTest set-up and teardown and adds one SightCase per instantiation.
class SightMaskTest : public FrameDrawTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightMaskTest, SetStageBuildsTheOverlayAndTheFrameCentresItOnTheHero)
{
    const SightCase& c = GetParam();
    cEdChara hero = CharaOf(0, 3);
    hero.m_cSightShape = c.cShape;
    hero.m_cSightRange = c.cRange;
    hero.m_bFaceRight = c.bFacingRight ? 1 : 0;
    // The hero with the sight settings goes to cell (12, 9), and cell (2, 3) is emptied so that
    // SetStage takes the hero from there.
    CurrentStage.m_cgChara[CurrentStage.CellIndex(12, 9)] = hero;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = cEdChara();
    DDNullClearLog();
    m_pScene.reset(new DrawScene());
    g_pPlayScene = m_pScene.get();
    StageTemplate = CurrentStage;
    m_pScene->SetStage(0, 1);
    std::vector<std::string> build;
    for (const NULLDRAWOP& op : DDNullCurrentOps()) {
        if (op.strOp == "DDBltCircle")
            build.push_back("circle r" + std::to_string(op.Params.at(0)) + " at " +
                            std::to_string(op.rcDest.left + op.rcDest.right) + "," +
                            std::to_string(op.rcDest.top + op.rcDest.bottom));
        else if (op.strOp == "DDFillRect")
            build.push_back("hole" + std::to_string(op.nColor) + " " + std::to_string(op.rcDest.left) + "," +
                            std::to_string(op.rcDest.top) + " " + std::to_string(op.rcDest.right - op.rcDest.left));
        else if (op.strOp == "DDFillSurface")
            build.push_back("fill" + std::to_string(op.nColor) + " " + std::to_string(op.rcDest.right) + "x" +
                            std::to_string(op.rcDest.bottom));
    }
    EXPECT_EQ(c.build, build);

    DDNullClearLog();
    // The qualified call skips DrawScene's marker override and runs the real overlay copy.
    m_pScene->PlayScene::DrawDarkness(&BackBuffer);
    const std::vector<NULLDRAWOP>& ops = DDNullCurrentOps();
    if (c.cShape == 0) {
        EXPECT_EQ(nullptr, m_pScene->m_pSightMask);
        EXPECT_TRUE(ops.empty());
        return;
    }
    ASSERT_NE(nullptr, m_pScene->m_pSightMask);
    ASSERT_EQ(1u, ops.size());
    const int32_t r = c.cRange * 16;
    const DrawRect& rect = PlayerHero()->m_Draw.m_Rect;
    // The overlay is 1280 + 2r by 960 + 2r. The window starts at its centre, less half the hero's
    // drawn size and the hero's screen position, plus the forward shift. Example: circle range 4
    // facing right gives r = 64 and a shift of 16 - 64 = -48.
    const int32_t sx = (1280 + 2 * r) / 2 - rect.m_nDrawWidth / 2 - rect.m_nScrLeft + c.nForward;
    const int32_t sy = (960 + 2 * r) / 2 - rect.m_nDrawHeight / 2 - rect.m_nScrTop;
    const auto box = [](const RECT& rc) { return std::vector<LONG>{rc.left, rc.top, rc.right, rc.bottom}; };
    EXPECT_EQ((std::vector<LONG>{0, 0, 640, 480}), box(ops[0].rcDest));
    EXPECT_EQ((std::vector<LONG>{sx, sy, sx + 640, sy + 480}), box(ops[0].rcSrc));
    EXPECT_EQ(1, ops[0].nFlags);  // the lit hole is transparent
}

// Sight ranges in half blocks of 16 dots; the forward kinds (2, 4) move the window
// by the facing times (half the draw width (16) - the radius).
INSTANTIATE_TEST_SUITE_P(
    Shapes, SightMaskTest,
    ::testing::Values(
        SightCase{0, 4, true, {}, 0},
        SightCase{1, 4, true, {"fill16 1408x1088", "fill0 128x128", "circle r64 at 1408,1088"}, 0},
        SightCase{2, 4, true, {"fill16 1408x1088", "fill0 128x128", "circle r64 at 1408,1088"}, 16 - 64},
        SightCase{2, 4, false, {"fill16 1408x1088", "fill0 128x128", "circle r64 at 1408,1088"}, 64 - 16},
        SightCase{3, 2, true, {"fill16 1344x1024", "hole0 640,480 64"}, 0},
        SightCase{4, 2, false, {"fill16 1344x1024", "hole0 640,480 64"}, 32 - 16},
        SightCase{1, 0, true, {"fill16 1280x960"}, 0}),
    [](const ::testing::TestParamInfo<SightCase>& info) {
        // Case names such as Kind1Range4Right come from shape, range and facing.
        const SightCase& c = info.param;
        return "Kind" + std::to_string(c.cShape) + "Range" + std::to_string(c.cRange) +
               (c.bFacingRight ? "Right" : "Left");
    });
