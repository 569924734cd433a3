#pragma once
// A play scene for the tests of game objects and characters: the stage record as
// the tests build it, the requests to the main thread, the fatal close and the
// clock held still, and the objects of the stage released afterwards.
#include <memory>

#include <gtest/gtest.h>

#include "datamodel/SystemData.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"
#include "game/base/GameRequests.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "library/core/AppState.h"
#include "library/core/Timing.h"
#include "tests/support/TestSupport.h"

namespace playfixture {
inline int& CloseCount()
{
    static int s_n = 0;
    return s_n;
}
inline void IgnoreRequest(UINT, WPARAM, LPARAM, volatile int32_t* pDone)
{
    if (pDone) *pDone = 1;
}
inline void CountClose()
{
    ++CloseCount();
}
inline uint32_t FixedClock()
{
    return 4321;
}
}  // namespace playfixture

// A definition placed on a stage cell: computer controlled unless nControl is 0.
inline cEdChara PlacedChara(int nControl, int nClones = 0)
{
    cEdChara c;
    c.m_nGraphicNo = 1;
    c.m_cControl = static_cast<int8_t>(nControl);
    c.m_cCloneCount = static_cast<int8_t>(nClones);
    return c;
}

class PlayFixture : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        playfixture::CloseCount() = 0;
        m_pfnSender = SetGameRequestSender(playfixture::IgnoreRequest);
        m_pfnClose = SetFatalCloseHandler(playfixture::CountClose);
        m_pfnClock = SetTimingClock(playfixture::FixedClock);
        CurrentStage.SetDefaults();
        g_SaveData.Reset();
        g_SceneManager.m_nGameType = 3;
        m_SavedSystem = ProjectSystemData;
    }
    void TearDown() override
    {
        m_pScene.reset();
        g_pPlayScene = nullptr;
        CharaList.Clear();
        PlayerHeroes.clear();
        CurrentStage.SetDefaults();
        StageTemplate.SetDefaults();
        ProjectSystemData = m_SavedSystem;
        SetGameRequestSender(m_pfnSender);
        SetFatalCloseHandler(m_pfnClose);
        SetTimingClock(m_pfnClock);
        TempDirTest::TearDown();
    }
    // A play scene on the current stage, set up and in the play state.
    PlayScene& Start(PlayScene* pScene = nullptr)
    {
        m_pScene.reset(pScene ? pScene : new PlayScene());
        g_pPlayScene = m_pScene.get();
        StageTemplate = CurrentStage;
        m_pScene->SetStage(0, 1);
        m_pScene->m_nState = PLAY_PLAY;
        return *m_pScene;
    }
    // A play scene whose axes are set by hand (no stage set-up): the view at
    // (viewX, viewY), the stage proper and the world of a stage of w x h cells.
    PlayScene& Bare(int32_t nCellsW = 40, int32_t nCellsH = 30)
    {
        m_pScene.reset(new PlayScene());
        g_pPlayScene = m_pScene.get();
        CurrentStage.SetHitLevel(CurrentStage.m_nHitLevel);
        ScrollAxis& ax = m_pScene->m_ScrollX;
        ax.m_nAreaStart = 320;
        ax.m_nAreaEnd = 320 + nCellsW * 32;
        ax.m_nWorldSize = nCellsW * 32 + 640;
        ax.m_nMin = ax.m_nAreaStart;
        ax.m_nMax = ax.m_nAreaEnd;
        ax.m_nShift = HalvingsToZero(nCellsW + 19);
        ax.m_nPitch = 1 << ax.m_nShift;
        ax.m_nCells = nCellsW + 20;
        ScrollAxis& ay = m_pScene->m_ScrollY;
        ay.m_nAreaStart = 320;
        ay.m_nAreaEnd = 320 + nCellsH * 32;
        ay.m_nWorldSize = nCellsH * 32 + 640;
        ay.m_nMin = ay.m_nAreaStart;
        ay.m_nMax = ay.m_nAreaEnd;
        ay.m_nCells = ay.m_nPitch = nCellsH + 20;
        m_pScene->m_GroupLists.Resize(GROUP_COUNT);
        return *m_pScene;
    }
    std::unique_ptr<PlayScene> m_pScene;
    GameRequestSender m_pfnSender = nullptr;
    FatalCloseHandler m_pfnClose = nullptr;
    TimingClock m_pfnClock = nullptr;
    SystemData m_SavedSystem;
};
