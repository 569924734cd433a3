// The stage's image sets: the definitions built per database record, the slots a
// missing bitmap keeps, the plain-copy links and the 32-dot shot sheets.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "game/play/PlayScene.h"
#include "game/base/GameGlobals.h"
#include "library/core/Log.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "tests/support/BitmapForms.h"
#include "tests/support/TestSupport.h"

namespace {

// Each test gets a fresh temp directory, a Null back end holding the game surface table, a log
// file and a new scene; TearDown undoes these in reverse.
class StageImageSetsTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The back end must exist before the scene is built and before any loader creates
        // surfaces.
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        // The tests change the global Direct3D setting, so it is saved here and restored in
        // TearDown.
        m_nSavedDirect3D = UseDirect3D;
        const kstest::BitmapSpec spec = kstest::BitmapForms().front();
        // a.bmp is the only bitmap on disk; every other file name a test uses is meant to fail to
        // load.
        ASSERT_TRUE(kstest::WriteFileBytes("a.bmp", kstest::BuildBitmap(spec, kstest::TestPicture(spec.nBits))));
        // Load failures go to EC_Test.txt, which the tests read back.
        EcLogSetup(1, "EC_Test.txt");
        m_pScene.reset(new PlayScene());
    }
    void TearDown() override
    {
        // The image sets are released while the scene and back end still exist, then the databases
        // are cleared so one test's records do not reach the next.
        m_pScene->ReleaseImageSets();
        m_pScene.reset();
        EcLogSetup(0, "EC_Test.txt");
        UseDirect3D = m_nSavedDirect3D;
        ProjectDatabases = DatabaseSet();
        DDReleaseAll();
        TempDirTest::TearDown();
    }
    // Builds a character record from its path, giant flag and giant size.
    static CharaExcBmpRecord CharaExc(const char* szPath, int32_t bGiant, int32_t nSize)
    {
        CharaExcBmpRecord r;
        r.m_strPath = szPath;
        r.m_bGiant = bGiant;
        r.m_nGiantSize = nSize;
        return r;
    }
    std::unique_ptr<PlayScene> m_pScene;
    int32_t m_nSavedDirect3D = 0;
};

TEST_F(StageImageSetsTest, CharacterBitmapsFourSurfacesPerRecordFromRecordOne)
{
    struct Case {
        int32_t bDirect3D;
        int32_t nPlainCopy;
    } cases[] = {{0, 0}, {1, 1}};
    for (const Case& c : cases) {
        UseDirect3D = c.bDirect3D;
        // Record 0 is a blank placeholder that the loader skips, so three real records give 3 × 4
        // = 12 slots.
        ProjectDatabases.m_cgCharaExcBmp.assign(1, CharaExcBmpRecord());
        ProjectDatabases.m_cgCharaExcBmp.push_back(CharaExc("a.bmp", 1, 3));
        ProjectDatabases.m_cgCharaExcBmp.push_back(CharaExc("a.bmp", 0, 3));
        ProjectDatabases.m_cgCharaExcBmp.push_back(CharaExc("a.bmp", 1, 0));
        m_pScene->LoadCharaBitmaps();
        ASSERT_EQ(12u, CharaExcSurfaceDefs.size());
        ASSERT_EQ(12u, CharaExcSurfaces.size());
        // Expected mirror widths: record 1 (giant, size 3) gives 96 = 3 × 32 in its odd slots,
        // record 2 (not giant) gives 32, and record 3 (giant, size 0) also gives 32.
        const int32_t mirrors[12] = {0, 96, 0, 96, 0, 32, 0, 32, 0, 32, 0, 32};
        for (int32_t i = 0; i < 12; ++i) {
            const SURFACEDEF& def = CharaExcSurfaceDefs[i];
            // In each record's group of four, slots 2 and 3 are copies (memory kind 1) and draw
            // from slot i - 2.
            const int32_t bCopy = i % 4 >= 2;
            EXPECT_STREQ("a.bmp", def.szFileName);
            EXPECT_EQ(1, def.nColorKey);
            EXPECT_EQ(bCopy, def.nMemoryKind) << i;
            EXPECT_EQ(bCopy ? c.nPlainCopy : 0, def.nSubstitute) << i;
            EXPECT_EQ(0, def.nOptional);
            EXPECT_EQ(mirrors[i], def.nMirrorWidth) << i;
            // The copies draw from the surface of their own record.
            EXPECT_EQ(bCopy ? &CharaExcSurfaces[i - 2] : nullptr, CharaExcSurfaces[i].lpRedirect) << i;
            // Every slot, copies included, takes the 13-dot width of a.bmp.
            EXPECT_EQ(13, CharaExcSurfaces[i].nWidth);
        }
    }
    // Record 0 alone: an empty set.
    ProjectDatabases.m_cgCharaExcBmp.assign(1, CharaExcBmpRecord());
    // Loading only record 0 empties both vectors, so a reload drops the earlier contents.
    m_pScene->LoadCharaBitmaps();
    EXPECT_TRUE(CharaExcSurfaces.empty());
    EXPECT_TRUE(CharaExcSurfaceDefs.empty());
}

// Sword records are not skipped at record 0; the missing record keeps four slots, with right in
// slot 1 and left in slot 2, and has width 0.
TEST_F(StageImageSetsTest, AMissingSwordKeepsItsFourSlotsAndIsLogged)
{
    SwordTypeRecord missing, found;
    missing.m_strPathLeft = "left.bmp";
    missing.m_strPathRight = "right.bmp";
    found.m_strPathLeft = found.m_strPathRight = "a.bmp";
    ProjectDatabases.m_cgSwordType.assign({missing, found});
    m_pScene->LoadSwordBitmaps();
    ASSERT_EQ(8u, SwordSurfaces.size());
    EXPECT_STREQ("right.bmp", SwordSurfaceDefs[1].szFileName);
    EXPECT_STREQ("left.bmp", SwordSurfaceDefs[2].szFileName);
    EXPECT_EQ(0, SwordSurfaces[0].nWidth);
    EXPECT_EQ(13, SwordSurfaces[4].nWidth);
    // The found record's copy slot 7 draws from its slot 5.
    EXPECT_EQ(&SwordSurfaces[5], SwordSurfaces[7].lpRedirect);
    const std::string log = kstest::ReadFileText("EC_Test.txt");
    EXPECT_NE(std::string::npos, log.find("ソード left.bmp 読み込み失敗！"));
    EXPECT_NE(std::string::npos, log.find("ソード right.bmp 読み込み失敗！"));
    // Only the failed files are logged; the one that loaded leaves no line.
    EXPECT_EQ(std::string::npos, log.find("ソード a.bmp"));
}

// Effects use two slots per record from record 1, both optional; the odd slot is a copy of the
// even one.
TEST_F(StageImageSetsTest, EffectsTwoOptionalSurfacesPerRecordFromRecordOne)
{
    EffectRecord effect;
    effect.m_strPath = "gone.bmp";
    ProjectDatabases.m_cgEffect.assign({EffectRecord(), effect, effect});
    m_pScene->LoadEffectBitmaps();
    ASSERT_EQ(4u, EffectSurfaceDefs.size());
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(1, EffectSurfaceDefs[i].nOptional);
        EXPECT_EQ(i % 2, EffectSurfaceDefs[i].nMemoryKind);
    }
    EXPECT_EQ(&EffectSurfaces[2], EffectSurfaces[3].lpRedirect);
    // An optional bitmap that fails to load is still logged.
    EXPECT_NE(std::string::npos, kstest::ReadFileText("EC_Test.txt").find("エフェクト gone.bmp 読み込み失敗！"));
}

TEST_F(StageImageSetsTest, ShotSheetsCentreEachCellIn32Dots)
{
    // Destination sheets 63 and 64 are sized by hand, because the Null back end keeps no pixels;
    // at 256 × 960 each holds 8 × 30 = 240 cells of 32 dots.
    GameSurfaces[63].nWidth = GameSurfaces[64].nWidth = 256;
    GameSurfaces[63].nHeight = GameSurfaces[64].nHeight = 960;
    DDNullClearLog();
    m_pScene->BuildShotSheets();
    const std::vector<NULLDRAWOP>& ops = DDNullCurrentOps();
    // The log holds one fill per sheet plus 240 blits per sheet.
    ASSERT_EQ(2u + 2 * 240, ops.size());
    EXPECT_EQ("DDFillRect", ops[0].strOp);
    EXPECT_EQ(63, ops[0].nTarget);
    EXPECT_EQ(960, ops[1].rcDest.bottom);
    struct Case {
        int32_t nSlot, sx, sy, nTarget, dx, dy;
    } cases[] = {{20, 16, 16, 63, 40, 40}, {20, 96, 464, 63, 200, 936}, {21, 16, 16, 64, 40, 40}, {20, 0, 0, 63, 8, 8}};
    for (const Case& c : cases) {
        bool bFound = false;
        for (const NULLDRAWOP& op : ops) {
            if (op.nSource != c.nSlot || op.rcSrc.left != c.sx || op.rcSrc.top != c.sy) continue;
            bFound = true;
            EXPECT_EQ(c.nTarget, op.nTarget);
            EXPECT_EQ(c.dx, op.rcDest.left);
            EXPECT_EQ(c.dy, op.rcDest.top);
            EXPECT_EQ(16, op.rcDest.right - op.rcDest.left);
            EXPECT_EQ(1, op.nFlags);
        }
        EXPECT_TRUE(bFound) << c.sx << "," << c.sy;
    }
}

}  // namespace
