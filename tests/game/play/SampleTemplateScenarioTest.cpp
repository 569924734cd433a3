// A stage made with "新規作成" from the sample's template plays as the sample stage
// does: the sample project is written into the test's folder, a new stage is read
// from data\stg4\Default as the new-stage command reads it, a walker of the common
// palette is placed a few cells before the hero as the pen places it, and the stage
// is played headless from its file while the hero stands: the walker walks through
// the hero once and the hero keeps HP. The sample stage with the same walker gives
// the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/PaletteData.h"
#include "datamodel/PathTable.h"
#include "game/base/GameGlobals.h"
#include "library/core/SerializableRecord.h"
#include "sample/SampleDefinitions.h"
#include "sample/SampleProject.h"
#include "sample/SampleStage.h"
#include "tests/game/play/PlayFixture.h"

namespace {

class HeadlessScene : public PlayScene {
public:
    void DrawFrame(int32_t, int32_t, int32_t, int32_t) override
    {
        if (Hero* pHero = PlayerHero()) pHero->UpdateScreenRect();
    }
    void PlaySystemSound(int32_t) override {}
    bool PauseKeyHeld() override { return false; }
};

// The walker starts this many cells before the hero, facing it.
const int32_t WALKER_CELLS_AHEAD = 5;

class SampleTemplateScenario : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        SetDataVersion(DATA_VERSION, 1);
        m_SavedPalette = ProjectCommonPalette;
        std::string strFailed;
        ASSERT_EQ(1, WriteSampleProject(".", SAMPLE_INI_DIRECT3D, &strFailed)) << strFailed;
        ASSERT_EQ(1, ProjectCommonPalette.Load(PathTable[PATH_COMMON_PALETTE]));
    }
    void TearDown() override
    {
        PlayFixture::TearDown();
        ProjectCommonPalette = m_SavedPalette;
    }
    // The stage as the new-stage command reads it from its template (szName
    // "Default"), or the sample stage itself, with a walker placed from the common
    // palette before the hero, written as a stage file and read back as the Game
    // reads it into CurrentStage.
    static void StageWithWalker(const char* szName)
    {
        StageData stage;
        stage.SetDefaults();
        const std::string strPattern = std::string("data\\stg4\\") + szName + ".stg4";
        ASSERT_EQ(1, SerializableRecord::LoadLatestNumbered(stage, strPattern.c_str(), "stg4"));
        const POINT hero = stage.FindHero();
        ASSERT_GE(hero.x, 0);
        SamplePlacer placer(ProjectCommonPalette);
        stage.PlaceCharacterAt(hero.x + WALKER_CELLS_AHEAD, hero.y, placer.Chara(SAMPLE_CHARA_WALKER));
        ASSERT_EQ(1, stage.Save("data\\stg4\\Touched.stg4_501"));
        ASSERT_EQ(1, CurrentStage.Load("data\\stg4\\Touched.stg4_501"));
    }
    // Plays with the hero standing until the walker has walked through it: the
    // hero's HP then (0 when it was defeated), and whether the walker touched it.
    struct Touch {
        int32_t nHp;
        bool bTouched;
    };
    Touch PlayOneTouch()
    {
        PlayScene& s = Start(new HeadlessScene());
        Hero& hero = *PlayerHero();
        // The placed walker: the walker that starts nearest after the hero.
        const NpcCharacter* pWalker = nullptr;
        for (auto& p : CharaList) {
            if (p->m_Def.m_nGraphicNo != SAMPLE_GRAPHIC_WALKER || p->m_dX <= hero.m_dX) continue;
            if (!pWalker || p->m_dX < pWalker->m_dX) pWalker = p.get();
        }
        EXPECT_NE(nullptr, pWalker);
        Touch touch = {hero.m_nHp, false};
        for (int32_t nFrame = 0; pWalker && nFrame < 1200; ++nFrame) {
            s.Play();
            touch.nHp = hero.m_nHp;
            if (s.m_nState != PLAY_PLAY || hero.m_nHp <= 0) {
                ADD_FAILURE() << "the hero is out at frame " << nFrame;
                return {0, true};
            }
            touch.bTouched = touch.bTouched || hero.m_nHp < SAMPLE_HERO_HP;
            // Past the hero: the walker's right edge left of the hero's left.
            if (pWalker->m_dRight < hero.m_dX) break;
        }
        return touch;
    }
    PaletteData m_SavedPalette;
};

TEST_F(SampleTemplateScenario, AWalkerTouchingTheHeroOnceLeavesItHpOnANewStageAsOnTheSample)
{
    std::vector<int32_t> hpLeft;
    for (const char* szName : {"Sample", "Default"}) {
        SCOPED_TRACE(szName);
        StageWithWalker(szName);
        if (HasFatalFailure()) return;
        const Touch touch = PlayOneTouch();
        EXPECT_TRUE(touch.bTouched);
        EXPECT_GT(touch.nHp, 0);
        hpLeft.push_back(touch.nHp);
        CharaList.Clear();
        PlayerHeroes.clear();
    }
    EXPECT_EQ(hpLeft[0], hpLeft[1]);
}

}  // namespace
