// The presentation commands: the positions of effects and pictures, scaled sizes,
// the clears of effect 0 and picture 0, backgrounds by their 1-based number, the
// animation set kept when it is already in use, and the handler table's entries.
#include <gtest/gtest.h>

#include "datamodel/CommandRecord.h"
#include "datamodel/DatabaseSet.h"
#include "game/play/FlowCommands.h"
#include "game/play/PresentationCommands.h"
#include "game/play/AnimePatternTables.h"
#include "game/play/EffectObject.h"
#include "game/play/ItemCommands.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"
#include "game/base/SaveData.h"
#include "tests/game/play/FlowTestSupport.h"

namespace {

// Makes a command record of the given kind with its parameters in order; the second argument to
// flowtest::Cmd is always 0 here.
CommandRecord Command(int8_t nKind, std::vector<int32_t> params)
{
    CommandRecord rec = flowtest::Cmd(nKind, 0);
    rec.m_params.assign(params.begin(), params.end());
    return rec;
}

// Replaces the effect database with two records (record 0 empty, record 1 of 32 x 20), puts the
// view at (400, 330) and draws one character at screen (100, 50), 33 x 31; the pattern tables are
// rebuilt after each swap of the database so they match it.
class PresentationCommandsTest : public flowtest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        m_Saved = ProjectDatabases.m_cgEffect;
        EffectRecord none, effect;
        effect.m_nWidth = 32;
        effect.m_nHeight = 20;
        ProjectDatabases.m_cgEffect.assign({none, effect});
        BuildEffectPatternTables();
        m_pScene->m_ScrollX.m_dPos = 400;
        m_pScene->m_ScrollY.m_dPos = 330;
        m_pChara = &MakeCharacter({});
        DrawRect& r = m_pChara->m_Draw.m_Rect;
        r.m_nScrLeft = 100;
        r.m_nScrTop = 50;
        r.m_nDrawWidth = 33;
        r.m_nDrawHeight = 31;
    }
    void TearDown() override
    {
        // Effects are cleared before the effect database is restored and the tables rebuilt, so no
        // effect outlives the records it was made from.
        m_pScene->m_EffectList.clear();
        ProjectDatabases.m_cgEffect = m_Saved;
        BuildEffectPatternTables();
        FlowFixture::TearDown();
    }
    CheckedVector<EffectRecord> m_Saved;
    NpcCharacter* m_pChara = nullptr;
};

// Traced for a size of 11 x 7 and an offset of (3, 4): screen centre is 400 + 640/2 - 11/2 + 3,
// with 11/2 rounded down to 5; character centre adds half the drawn width (33/2 = 16); stage cells
// sit 10 cells (320) past the world's edge; kinds 5 and -1 give (0, 0).
TEST_F(PresentationCommandsTest, PositionsOfTheFiveKinds)
{
    struct Case {
        int32_t nKind;
        double dX, dY;
    } cases[] = {
        {PLACE_SCREEN_CENTRE, 400 + 320 - 5 + 3, 330 + 240 - 3 + 4},
        {PLACE_CHARA_CENTRE, 100 + 16 + 400 - 5 + 3, 50 + 15 + 330 - 3 + 4},
        {PLACE_SCREEN, 400 + 2 * 32 + 3, 330 + 7 * 32 + 4},
        {PLACE_STAGE, (2 + 10) * 32 + 3, (7 + 10) * 32 + 4},
        {5, 0, 0},
        {-1, 0, 0},
    };
    for (const Case& c : cases) {
        // The outputs start at -1, so the (0, 0) of the unknown kinds shows that PositionFor
        // writes them.
        double x = -1, y = -1;
        PositionFor(x, y, 11, 7, *m_pChara, c.nKind, 2, 7, 3, 4);
        EXPECT_DOUBLE_EQ(c.dX, x) << c.nKind;
        EXPECT_DOUBLE_EQ(c.dY, y) << c.nKind;
    }
}

TEST_F(PresentationCommandsTest, EffectsScaleAndEffectZeroClears)
{
    // Effect 1 at scale 150: 32 * 150 / 100 = 48 and 20 * 1.5 = 30; stage cell 0 lies at (0 + 10)
    // * 32 = 320.
    DoRunEffect(*m_pChara, Command(28, {1, PLACE_STAGE, 0, 0, 0, 0, 150, 0}));
    ASSERT_EQ(1u, m_pScene->m_EffectList.size());
    const EffectObject& e = static_cast<const EffectObject&>(*m_pScene->m_EffectList.back());
    EXPECT_EQ(48, e.m_nWidth);
    EXPECT_EQ(30, e.m_nHeight);
    EXPECT_EQ(1, e.m_bScaled);
    EXPECT_DOUBLE_EQ(320, e.m_dX);
    // A scale of -100 gives width -32: the sign of the scale passes into the size.
    DoRunEffect(*m_pChara, Command(28, {1, PLACE_STAGE, 0, 0, 0, 0, -100, 0}));
    EXPECT_EQ(-32, static_cast<const EffectObject&>(*m_pScene->m_EffectList.back()).m_nWidth);
    // Effect number 0 empties the whole effect list.
    DoRunEffect(*m_pChara, Command(28, {0}));
    EXPECT_TRUE(m_pScene->m_EffectList.empty());
}

TEST_F(PresentationCommandsTest, PictureZeroClearsEveryPicture)
{
    // One surface, one surface definition and one picture are set up, so the clear by picture 0
    // can be seen to empty all three lists together.
    PictureSurfaces.emplace_back();
    PictureSurfaceDefs.emplace_back();
    m_pScene->m_PictureList.emplace_back(new PictureObject(1, 0, 0, 5, 5, 0, 100, 1, 0, 0));
    DoShowPicture(*m_pChara, Command(31, {0}));
    EXPECT_TRUE(m_pScene->m_PictureList.empty());
    EXPECT_TRUE(PictureSurfaces.empty());
    EXPECT_TRUE(PictureSurfaceDefs.empty());
}

TEST_F(PresentationCommandsTest, BackgroundsByTheirNumber)
{
    CurrentStage.m_cgBackground.assign(2, StageBackgroundRecord());
    CurrentStage.m_cgBackground[0].m_bShown = 0;
    CurrentStage.m_cgBackground[1].m_bShown = 1;
    // Background numbers are 1-based: 0, a number past the two records, or operation 5 leave every
    // record as it was.
    DoChangeBackground(*m_pChara, Command(33, {0, 0}));  // number 0: nothing
    DoChangeBackground(*m_pChara, Command(33, {3, 0}));  // past the records: nothing
    DoChangeBackground(*m_pChara, Command(33, {1, 5}));  // unknown operation: nothing
    EXPECT_EQ(0, CurrentStage.m_cgBackground[0].m_bShown);
    EXPECT_EQ(1, CurrentStage.m_cgBackground[1].m_bShown);
    // Operation 0 shows, operation 1 hides, and operation 2 (below) flips each record: 1 becomes 0
    // and 0 becomes 1.
    DoChangeBackground(*m_pChara, Command(33, {1, 0}));
    DoChangeBackground(*m_pChara, Command(33, {2, 1}));
    EXPECT_EQ(1, CurrentStage.m_cgBackground[0].m_bShown);
    EXPECT_EQ(0, CurrentStage.m_cgBackground[1].m_bShown);
    DoChangeBackground(*m_pChara, Command(33, {1, 2}));
    DoChangeBackground(*m_pChara, Command(33, {2, 2}));
    EXPECT_EQ(0, CurrentStage.m_cgBackground[0].m_bShown);
    EXPECT_EQ(1, CurrentStage.m_cgBackground[1].m_bShown);
}

TEST_F(PresentationCommandsTest, GraphicScreenEffectAndAnimationSet)
{
    // The kind lands in both the draw state and the definition; 70000 is stored as its int16_t
    // truncation.
    DoChangeGraphic(*m_pChara, Command(25, {0x102, 70000, -3}));
    EXPECT_EQ(2, m_pChara->m_Draw.m_nGraphicKind);
    EXPECT_EQ(2, m_pChara->m_Def.m_cGraphicKind);
    EXPECT_EQ(static_cast<int16_t>(70000), m_pChara->m_Draw.m_nGraphic);
    EXPECT_EQ(-3, m_pChara->m_Def.m_nGraphicShift);
    // The set in use is kept with its running pattern.
    const int32_t nTick = m_pChara->m_Draw.m_Anime.Tick();
    m_pChara->m_Draw.m_Anime.Step();
    const int32_t nAfter = m_pChara->m_Draw.m_Anime.Tick();
    // Choosing the set already in use keeps the pattern running: the tick after one Step survives
    // the command.
    DoChangeBasicAnimeSet(*m_pChara, Command(26, {m_pChara->m_Def.m_nAnimeSet}));
    EXPECT_EQ(nAfter, m_pChara->m_Draw.m_Anime.Tick());
    (void)nTick;
    // The screen effect starts from its table.
    PlayScrEffects.assign(2, ScrEffectRecord());
    PlayScrEffects[1].m_nKind = 9;
    PlayScrEffects[1].m_nParam[0] = 10;
    PlayScrEffects[1].m_nParam[2] = 90;
    BuildEffectStateTable2();
    DoRunScreenEffect(*m_pChara, Command(30, {1, 0, 1}));
    EXPECT_EQ(1, m_pScene->m_ScreenEffect.m_nId);
    EXPECT_EQ(1, m_pScene->m_ScreenEffect.m_bLoop);
    PlayScrEffects.clear();
    BuildEffectStateTable2();
    m_pScene->m_ScreenEffect = EffectState();
}

TEST_F(PresentationCommandsTest, TablesNameTheHandlers)
{
    // Command kinds 25 and 36 and item kinds 10 and 21 name the same actions in the two tables.
    EXPECT_EQ(&CmdChangeGraphic, CommandHandlerTable[25]);
    EXPECT_EQ(&CmdRunCode, CommandHandlerTable[36]);
    EXPECT_EQ(&ItemChangeGraphic, ItemCommandTable[10]);
    EXPECT_EQ(&ItemRunCode, ItemCommandTable[21]);
    // Run code through the item command.
    g_SaveData.m_vCommonVars.assign(256, 0);
    CommandRecord rec = Command(21, {});
    rec.m_family = 1;
    rec.m_text = "C7 = 3 * 3";
    EXPECT_EQ(0, ItemRunCode(m_pChara, rec));
    EXPECT_EQ(9, g_SaveData.m_vCommonVars[7]);
}

}  // namespace

// Pictures loaded from their bitmaps on the Null back end, which reads a bitmap's
// size from its header.
#include "library/core/AppState.h"
#include "library/core/MessageBox.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "tests/draw/DrawTestSupport.h"
#include "tests/game/play/InlineLoopHost.h"

namespace {

int g_nCloses = 0;
void CountClose()
{
    ++g_nCloses;
}
std::vector<std::string> g_PictureBoxes;
// Records the message text and answers IDOK, so a load failure is shown to the test and play
// carries on.
int RecordPictureBox(const char* szText, const char*, UINT)
{
    g_PictureBoxes.push_back(szText);
    return IDOK;
}
uint32_t Grey(int32_t, int32_t)
{
    return 0x808080;
}

// Runs the Null draw back end with a 32 x 20 bitmap written to the temp folder; picture 1 points
// at it, picture 2 at a file that does not exist.
class PicturesTest : public PresentationCommandsTest {
protected:
    void SetUp() override
    {
        PresentationCommandsTest::SetUp();
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        ASSERT_TRUE(kstest::WriteFileBytes("pic.bmp", drawtest::Bitmap24(32, 20, Grey)));
        m_SavedPictures = ProjectDatabases.m_cgPicture;
        ProjectDatabases.m_cgPicture.assign(3, PictureRecord());
        ProjectDatabases.m_cgPicture[1].m_strPath = "pic.bmp";
        ProjectDatabases.m_cgPicture[2].m_strPath = "missing.bmp";
        g_nCloses = 0;
        g_PictureBoxes.clear();
        // This class's m_pfnClose hides the base's: the base saved the handler it found and
        // restores it in its own TearDown, after this class has put back the base's counter.
        m_pfnClose = SetFatalCloseHandler(CountClose);
        m_pfnBox = SetMessageBoxHandler(RecordPictureBox);
    }
    void TearDown() override
    {
        // Pictures are cleared while the draw device still exists; DDReleaseAll follows.
        m_pScene->ClearPictures();
        SetFatalCloseHandler(m_pfnClose);
        SetMessageBoxHandler(m_pfnBox);
        ProjectDatabases.m_cgPicture = m_SavedPictures;
        DDReleaseAll();
        PresentationCommandsTest::TearDown();
    }
    CheckedVector<PictureRecord> m_SavedPictures;
    FatalCloseHandler m_pfnClose = nullptr;
    MessageBoxHandler m_pfnBox = nullptr;
};

TEST_F(PicturesTest, AShownPictureTakesItsScaledBitmapSize)
{
    // Picture 1 at scale 150 takes 48 x 30 from the bitmap's 32 x 20, at stage cell (1, 2), that
    // is ((1 + 10) * 32, (2 + 10) * 32).
    DoShowPicture(*m_pChara, Command(31, {1, PLACE_STAGE, 1, 2, 0, 0, 1, 150, PICTURE_UNTIL_END, 0, 0}));
    ASSERT_EQ(1u, m_pScene->m_PictureList.size());
    ASSERT_EQ(1u, PictureSurfaces.size());
    ASSERT_EQ(1u, PictureSurfaceDefs.size());
    const PictureObject& p = static_cast<const PictureObject&>(*m_pScene->m_PictureList.back());
    EXPECT_EQ(48, p.m_nWidth);
    EXPECT_EQ(30, p.m_nHeight);
    EXPECT_EQ(1, p.m_bFront);
    EXPECT_DOUBLE_EQ((1 + 10) * 32, p.m_dX);
    EXPECT_DOUBLE_EQ((2 + 10) * 32, p.m_dY);
    EXPECT_EQ(0, g_nCloses);
}

TEST_F(PicturesTest, AFailedLoadLeavesNoEmptyEntry)
{
    // A failed load leaves no picture, surface or definition behind, asks to close once and shows
    // one message.
    DoShowPicture(*m_pChara, Command(31, {2, 0, 0, 0, 0, 0, 0, 100, PICTURE_UNTIL_END, 0, 0}));
    EXPECT_TRUE(m_pScene->m_PictureList.empty());
    EXPECT_TRUE(PictureSurfaces.empty());
    EXPECT_TRUE(PictureSurfaceDefs.empty());
    EXPECT_EQ(1, g_nCloses);
    ASSERT_EQ(1u, g_PictureBoxes.size());
    EXPECT_EQ("missing.bmp 読み込み失敗！", g_PictureBoxes[0]);
}

TEST_F(PicturesTest, APausingPictureIsRemovedAfterItsWait)
{
    InlineLoopHost host;
    InlineLoopHost::Scope scope(host);
    size_t nDuringWait = 0;
    int32_t nWaitKind = -1, nDecide = -1;
    // Called when the inline host runs the pause loop, it captures the scene as it is during the
    // wait.
    host.m_pfnBeforeRun = [&](PlayScene& scene) {
        nDuringWait = scene.m_PictureList.size();
        nWaitKind = scene.m_PauseWait[PAUSE_WAIT_KIND];
        nDecide = scene.m_PauseWait[PAUSE_WAIT_DECIDE];
    };
    // A picture that waits for a key is still listed during the wait (wait kind 3, decide 1) and
    // is removed once the loop has returned.
    DoShowPicture(*m_pChara, Command(31, {1, 0, 0, 0, 0, 0, 0, 100, PICTURE_UNTIL_KEY, 0, 1}));
    EXPECT_EQ(1, host.m_nRuns);
    EXPECT_EQ(1u, nDuringWait);
    EXPECT_EQ(3, nWaitKind);
    EXPECT_EQ(1, nDecide);
    EXPECT_TRUE(m_pScene->m_PictureList.empty());
    EXPECT_TRUE(PictureSurfaces.empty());
    EXPECT_TRUE(PictureSurfaceDefs.empty());
    // For a time: the frames of the wait, no decide key.
    DoShowPicture(*m_pChara, Command(31, {1, 0, 0, 0, 0, 0, 0, 100, PICTURE_FOR_TIME, 4, 1}));
    EXPECT_EQ(0, nDecide);
    EXPECT_EQ(2, host.m_nRuns);
    EXPECT_TRUE(m_pScene->m_PictureList.empty());
}

}  // namespace
