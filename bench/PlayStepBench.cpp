// Play-step benchmark: walkers with their flows on a long floor, the play step at
// 10 logic steps a frame, headless (no drawing device). Prints the mean time of a
// frame for 1,000 and for 2,000 walkers and their ratio; then, with 1,000 walkers,
// for 2,000 and for 4,000 live shots among them (every shot tested against every
// character group, on screen or not) and their ratio; the time of a volley of
// 2,667 shots; and a "落雷" of 127 rows x 50 columns x 21 clones held at the cap.
//
// Usage: play_step_bench [frames]
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/BenchClock.h"
#include "game/play/ShotLaunch.h"
#include "game/play/ShotObject.h"
#include "game/play/AnimePatternTables.h"
#include "game/play/PlayScene.h"
#include "game/play/StageLoading.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameRequests.h"
#include "datamodel/DatabaseSet.h"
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

// The walkers' stage, set up and playing.
std::unique_ptr<BenchScene> StartWalkers(int32_t nWalkers)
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
    // Harmless walkers: the hero meets them all run long without being defeated.
    walker.m_nBodyPower = 0;
    walker.m_cBodyImpact = 0;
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
    return scene;
}

// Milliseconds per frame for nWalkers walkers over nFrames frames.
double RunFrames(int32_t nWalkers, int32_t nFrames)
{
    std::unique_ptr<BenchScene> scene = StartWalkers(nWalkers);
    for (int32_t i = 0; i < 30; ++i) scene->Play();
    const double t0 = Now();
    for (int32_t i = 0; i < nFrames; ++i) scene->Play();
    const double dMs = (Now() - t0) * 1000.0 / nFrames;
    printf("%d walkers (%d placed): %.3f ms a frame\n", nWalkers, static_cast<int>(CharaList.size()), dMs);
    scene.reset();
    g_pPlayScene = nullptr;
    return dMs;
}

// A shot block of group 2: still shots that pass blocks and live for ever.
cEdShot StillShot()
{
    cEdShot p;
    p.m_count = 1;
    p.m_forceOfUser = 0;
    p.m_force = 2;
    p.m_giant = 1;
    p.m_graphic = 1;
    p.m_passBlocks = 1;
    p.m_direction = 3;
    return p;
}

// Milliseconds per frame with 1,000 walkers and nShots still shots spread over
// the walkers' floor, every shot tested against every group on every step.
double RunShotFrames(int32_t nShots, int32_t nFrames)
{
    std::unique_ptr<BenchScene> scene = StartWalkers(1000);
    CurrentStage.m_bNoDamageOffScreen = 0;
    // The shots stay: no removal area for them.
    for (int32_t k : {VANISH_HERO_SHOT, VANISH_ENEMY_SHOT}) {
        StageSubRecord& area = CurrentStage.m_VanishRule[k];
        area.m_bLeft = area.m_bRight = area.m_bTop = area.m_bBottom = 0;
    }
    Hero* pHero = PlayerHero();
    const std::shared_ptr<const cEdShot> pParams = std::make_shared<const cEdShot>(StillShot());
    const int32_t nSpan = (CurrentStage.m_nWidth - 4) * 32;
    for (int32_t i = 0; i < nShots; ++i) {
        ShotLaunch launch;
        launch.m_nX = 320 + 96 + static_cast<int32_t>(static_cast<int64_t>(i) * nSpan / nShots);
        launch.m_nY = 320 + 13 * 32 + (i % 3) * 8;
        std::unique_ptr<ShotObject> pShot(new ShotObject());
        pShot->Init(scene->m_nNextShotSerial++, *pHero, SHOT_COMMAND_KIND, pParams, launch);
        scene->m_ShotList.Add(std::move(pShot));
    }
    for (int32_t i = 0; i < 30; ++i) scene->Play();
    const double t0 = Now();
    for (int32_t i = 0; i < nFrames; ++i) scene->Play();
    const double dMs = (Now() - t0) * 1000.0 / nFrames;
    printf("1000 walkers, %d shots (%d live): %.3f ms a frame\n", nShots, static_cast<int>(scene->m_ShotList.size()),
           dMs);
    scene.reset();
    g_pPlayScene = nullptr;
    return dMs;
}

// Milliseconds of one launch of a volley (the shots cleared between launches).
double TimeVolley(const char* szName, const cEdShot& p, int32_t nTimes)
{
    std::unique_ptr<BenchScene> scene = StartWalkers(10);
    Hero* pHero = PlayerHero();
    NpcCharacter* pTarget = CharaList.front().get();
    pHero->SetTarget(pTarget);
    double dTotal = 0.0;
    size_t nLive = 0;
    for (int32_t i = 0; i < nTimes; ++i) {
        const double t0 = Now();
        LaunchShotVolley(&scene->m_ShotList, pHero, nullptr, p);
        dTotal += Now() - t0;
        nLive = scene->m_ShotList.size();
        scene->m_ShotList.clear();
    }
    const double dMs = dTotal * 1000.0 / nTimes;
    printf("%s: %.3f ms a launch, %d live after it\n", szName, dMs, static_cast<int>(nLive));
    scene.reset();
    g_pPlayScene = nullptr;
    return dMs;
}

}  // namespace

int main(int argc, char** argv)
{
    const int32_t nFrames = argc > 1 ? atoi(argv[1]) : 300;
    setvbuf(stdout, nullptr, _IONBF, 0);
    SetDataVersion(DATA_VERSION, 1);
    SetGameRequestSender(IgnoreRequest);
    // The databases of a new project: damage and defeats look their effects up.
    ProjectDatabases.SetDefaults();
    BuildAnimePatternTables();
    const double a = RunFrames(1000, nFrames);
    const double b = RunFrames(2000, nFrames);
    printf("ratio 2000 / 1000: %.2f\n", b / a);
    const double c = RunShotFrames(2000, nFrames);
    const double d = RunShotFrames(4000, nFrames);
    printf("ratio 4000 / 2000 shots: %.2f\n", d / c);
    cEdShot volley = StillShot();
    volley.m_count = 127;
    volley.m_clones = 20;
    volley.m_speed = 40;
    TimeVolley("volley of 127 x 21 = 2667 shots", volley, 20);
    cEdShot thunder = volley;
    thunder.m_formation = 3;
    thunder.m_direction = 7;
    thunder.m_formationParams[1] = 50;
    thunder.m_formationParams[2] = 1;
    TimeVolley("thunder of 127 x 50 x 21 = 133350 objects", thunder, 3);
    return 0;
}
