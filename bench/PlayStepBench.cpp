// Play-step benchmark: walkers with their flows on a long floor, the play step at
// 10 logic steps a frame, headless (no drawing device). Prints the mean time of a
// frame for 1,000 and for 2,000 walkers and their ratio.
//
// Usage: play_step_bench [frames]
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/BenchClock.h"
#include "game/play/PlayScene.h"
#include "game/play/StageLoading.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameRequests.h"
#include "library/core/SerializableRecord.h"
#include "sample/SampleDefinitions.h"

namespace {

void IgnoreRequest(UINT, WPARAM, LPARAM, volatile int32_t* pDone)
{
    if (pDone) *pDone = 1;
}

class BenchScene : public PlayScene {
public:
    void DrawFrame(int32_t, int32_t, int32_t, int32_t) override {}
    void PlaySystemSound(int32_t) override {}
    bool PauseKeyHeld() override { return false; }
};

// Milliseconds per frame for nWalkers walkers over nFrames frames.
double RunFrames(int32_t nWalkers, int32_t nFrames)
{
    StageData& stage = CurrentStage;
    stage.SetDefaults();
    const int32_t nWidth = 512;
    stage.SetSize(nWidth, 15, 0, 0);
    stage.SetHitLevel(10);
    cEdBlock ground;
    ground.m_nGraphicNo = 1;
    for (int32_t x = 0; x < nWidth; ++x) stage.m_cgBlock[stage.CellIndex(x, 14)] = ground;
    stage.m_cgChara[stage.CellIndex(1, 13)] = MakeSampleHero();
    cEdChara walker = MakeSampleWalker();
    walker.m_cActRange = 3;  // everywhere: every walker acts
    const int32_t nPerColumn = (nWalkers + nWidth - 5) / (nWidth - 4);
    walker.m_cCloneCount = static_cast<int8_t>(nPerColumn - 1);
    int32_t nPlaced = 0;
    for (int32_t x = 3; x < nWidth - 1 && nPlaced < nWalkers; ++x) {
        stage.m_cgChara[stage.CellIndex(x, 13)] = walker;
        nPlaced += nPerColumn;
    }
    StageTemplate = stage;
    std::unique_ptr<BenchScene> scene(new BenchScene());
    g_pPlayScene = scene.get();
    scene->SetStage(0, 1);
    scene->m_nState = PLAY_PLAY;
    for (int32_t i = 0; i < 30; ++i) scene->Play();
    const double t0 = Now();
    for (int32_t i = 0; i < nFrames; ++i) scene->Play();
    const double dMs = (Now() - t0) * 1000.0 / nFrames;
    printf("%d walkers (%d placed): %.3f ms a frame\n", nWalkers, static_cast<int>(CharaList.size()), dMs);
    scene.reset();
    g_pPlayScene = nullptr;
    return dMs;
}

}  // namespace

int main(int argc, char** argv)
{
    const int32_t nFrames = argc > 1 ? atoi(argv[1]) : 300;
    SetDataVersion(DATA_VERSION, 1);
    SetGameRequestSender(IgnoreRequest);
    const double a = RunFrames(1000, nFrames);
    const double b = RunFrames(2000, nFrames);
    printf("ratio 2000 / 1000: %.2f\n", b / a);
    return 0;
}
