// Play-step benchmark: walkers with their flows on a long floor, the play step at
// 10 logic steps a frame, headless (no drawing device). Prints the time of a frame
// (the quickest window of 30 frames, with the mean of the run) for 1,000 and for
// 2,000 walkers and their ratio; then, with 1,000 walkers, for 2,000 and for 4,000
// live shots among them (every shot tested against every character group, on
// screen or not) and their ratio; the time of a volley of
// 2,667 shots; and a "落雷" of 127 rows x 50 columns x 21 clones held at the cap.
//
// Usage: play_step_bench [frames] [part] [table]; part is one of walkers, shots,
// contact (the contact pass alone, ten passes for each frame), volleys or all (the
// default), so that a profiler can watch one part alone; "table" adds the timing
// table of the passes after each figure.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench/BenchClock.h"
#include "game/play/ShotLaunch.h"
#include "game/play/ShotObject.h"
#include "game/play/AnimePatternTables.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameRequests.h"
#include "datamodel/DatabaseSet.h"
#include "library/core/SerializableRecord.h"
#include "sample/SampleDefinitions.h"

namespace {

void IgnoreRequest(UINT, WPARAM, LPARAM, volatile int32_t* pDone)
{
    if (pDone) *pDone = 1;
}

// The passes of a logic step that the timing table splits out (the virtual ones of
// the play scene); the rest of a frame is the flows, movement, shot steps and list
// upkeep.
enum BenchPass { PASS_MAP, PASS_BLOCK_CHARAS, PASS_CONTACT, PASS_ITEMS_DEFEATS, PASS_COUNT };
const char* const BenchPassNames[PASS_COUNT] = {"map-block contact", "block characters", "contact pass",
                                                "items and defeats"};

class BenchScene : public PlayScene {
public:
    void DrawFrame(int32_t, int32_t, int32_t, int32_t) override {}
    void PlaySystemSound(int32_t) override {}
    bool PauseKeyHeld() override { return false; }

    // Timing of the passes: off for the goal figures (the clock costs time itself).
    bool m_bTimed = false;
    double m_dPass[PASS_COUNT] = {};
    int64_t m_nCalls[PASS_COUNT] = {};

    int32_t BlockPassX(Character& c) override { return Timed(PASS_MAP, [&] { return PlayScene::BlockPassX(c); }); }
    int32_t BlockPassY(Character& c) override { return Timed(PASS_MAP, [&] { return PlayScene::BlockPassY(c); }); }
    int32_t BlockPassXBoth(Character& c) override
    {
        return Timed(PASS_MAP, [&] { return PlayScene::BlockPassXBoth(c); });
    }
    int32_t CheckGroundAndCeiling(Character& c) override
    {
        return Timed(PASS_MAP, [&] { return PlayScene::CheckGroundAndCeiling(c); });
    }
    int32_t KeepInViewX(Character& c) override { return Timed(PASS_MAP, [&] { return PlayScene::KeepInViewX(c); }); }
    int32_t KeepInViewY(Character& c) override { return Timed(PASS_MAP, [&] { return PlayScene::KeepInViewY(c); }); }
    int32_t BlockCharaPass(Character& c) override
    {
        return Timed(PASS_BLOCK_CHARAS, [&] { return PlayScene::BlockCharaPass(c); });
    }
    void FollowRiddenChara(Character& c) override
    {
        Timed(PASS_BLOCK_CHARAS, [&] {
            PlayScene::FollowRiddenChara(c);
            return 0;
        });
    }
    int32_t ContactPass() override { return Timed(PASS_CONTACT, [&] { return PlayScene::ContactPass(); }); }
    int32_t HeroItemContact() override
    {
        return Timed(PASS_ITEMS_DEFEATS, [&] { return PlayScene::HeroItemContact(); });
    }
    int32_t CheckDefeats() override { return Timed(PASS_ITEMS_DEFEATS, [&] { return PlayScene::CheckDefeats(); }); }

private:
    template <class F>
    int32_t Timed(int32_t nPass, F f)
    {
        if (!m_bTimed) return f();
        const double t0 = Now();
        const int32_t r = f();
        m_dPass[nPass] += Now() - t0;
        ++m_nCalls[nPass];
        return r;
    }
};

// Seconds one reading of the clock costs (under Wine it is not free: the table
// takes it out of its figures).
double ClockCost()
{
    const int32_t nReads = 100000;
    const double t0 = Now();
    for (int32_t i = 0; i < nReads; ++i) Now();
    return (Now() - t0) / (nReads + 1);
}

// Plays nFrames more frames with the passes timed and prints the table: milliseconds
// a frame per pass and the rest of the frame, the clock's own cost taken out (each
// timed call reads it twice: about one reading inside the pass, two in the frame).
void PrintPassTable(BenchScene& scene, int32_t nFrames)
{
    const double dClock = ClockCost();
    scene.m_bTimed = true;
    for (int32_t i = 0; i < PASS_COUNT; ++i) {
        scene.m_dPass[i] = 0.0;
        scene.m_nCalls[i] = 0;
    }
    const double t0 = Now();
    for (int32_t i = 0; i < nFrames; ++i) scene.Play();
    double dTotal = (Now() - t0) * 1000.0 / nFrames;
    scene.m_bTimed = false;
    double dPasses = 0.0;
    for (int32_t i = 0; i < PASS_COUNT; ++i) {
        const double dMs = (scene.m_dPass[i] - scene.m_nCalls[i] * dClock) * 1000.0 / nFrames;
        dTotal -= 2.0 * scene.m_nCalls[i] * dClock * 1000.0 / nFrames;
        dPasses += dMs;
        printf("    %-44s %7.3f ms (%lld calls)\n", BenchPassNames[i], dMs,
               static_cast<long long>(scene.m_nCalls[i] / nFrames));
    }
    printf("    %-44s %7.3f ms\n", "flows, movement, shot steps, upkeep (rest)", dTotal - dPasses);
    printf("    %-44s %7.3f ms (clock reading %.3f us taken out)\n", "frame", dTotal, dClock * 1e6);
}

// Frames of a timing window: the goals are judged by the quickest window of a run
// (the mean is printed beside it).
const int32_t FRAME_WINDOW = 30;

std::string Figures(const StepTimes& t)
{
    char sz[160];
    snprintf(sz, sizeof(sz), "%.3f ms a frame (quickest %d frames; mean %.3f ms, processor time %.3f ms)",
             t.m_dBestWindowMs, FRAME_WINDOW, t.m_dMeanMs, t.m_dCpuMs);
    return sz;
}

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

// Milliseconds per frame for nWalkers walkers over nFrames frames (bTable: then the
// timing table of the passes over as many frames again).
double RunFrames(int32_t nWalkers, int32_t nFrames, bool bTable)
{
    std::unique_ptr<BenchScene> scene = StartWalkers(nWalkers);
    for (int32_t i = 0; i < 30; ++i) scene->Play();
    const StepTimes t = TimeSteps(nFrames, FRAME_WINDOW, [&] { scene->Play(); });
    printf("%d walkers (%d placed): %s\n", nWalkers, static_cast<int>(CharaList.size()), Figures(t).c_str());
    if (bTable) PrintPassTable(*scene, nFrames);
    scene.reset();
    g_pPlayScene = nullptr;
    return t.m_dBestWindowMs;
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
// the walkers' floor, every shot tested against every group on every step (bTable:
// then the timing table).
std::unique_ptr<BenchScene> StartShots(int32_t nShots)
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
    return scene;
}

double RunShotFrames(int32_t nShots, int32_t nFrames, bool bTable)
{
    std::unique_ptr<BenchScene> scene = StartShots(nShots);
    const StepTimes t = TimeSteps(nFrames, FRAME_WINDOW, [&] { scene->Play(); });
    printf("1000 walkers, %d shots (%d live): %s\n", nShots, static_cast<int>(scene->m_ShotList.size()),
           Figures(t).c_str());
    if (bTable) PrintPassTable(*scene, nFrames);
    scene.reset();
    g_pPlayScene = nullptr;
    return t.m_dBestWindowMs;
}

// The contact pass alone, again and again on the stage of 1,000 walkers and nShots
// shots: its own cost apart from the rest of the step (its data stays nearer the
// processor than in a whole frame).
void TimeContactPass(int32_t nShots, int32_t nPasses)
{
    std::unique_ptr<BenchScene> scene = StartShots(nShots);
    scene->m_nLogicStep = 1;  // a step that tests shots
    const StepTimes t = TimeSteps(nPasses, 100, [&] { scene->ContactPass(); });
    printf("contact pass alone, 1000 walkers and %d shots: %.1f us a pass (quickest 100; mean %.1f us)\n", nShots,
           t.m_dBestWindowMs * 1000.0, t.m_dMeanMs * 1000.0);
    scene.reset();
    g_pPlayScene = nullptr;
}

// Milliseconds of one launch of a volley (the shots cleared between launches).
double TimeVolley(const char* szName, const cEdShot& p, int32_t nTimes, size_t* pLive = nullptr)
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
    if (pLive) *pLive = nLive;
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
    const char* szPart = argc > 2 ? argv[2] : nullptr;
    const bool bTable = argc > 3 && strcmp(argv[3], "table") == 0;
    auto runs = [szPart](const char* szName) { return !szPart || strcmp(szPart, "all") == 0 || strcmp(szPart, szName) == 0; };
    auto goal = [](const char* szGoal, bool bMet) { printf("goal: %s: %s\n", szGoal, bMet ? "met" : "NOT met"); };
    if (runs("walkers")) {
        const double a = RunFrames(1000, nFrames, bTable);
        const double b = RunFrames(2000, nFrames, bTable);
        printf("ratio 2000 / 1000: %.2f\n", b / a);
    }
    if (runs("shots")) {
        const double c = RunShotFrames(2000, nFrames, bTable);
        const double d = RunShotFrames(4000, nFrames, bTable);
        printf("ratio 4000 / 2000 shots: %.2f\n", d / c);
        goal("1000 walkers with flows + 2000 live shots at most 4.2 ms a frame", c <= 4.2);
        goal("doubling the shots at most 2.3 x the time", d / c <= 2.3);
    }
    if (runs("contact")) TimeContactPass(2000, nFrames * 10);
    if (runs("volleys")) {
        cEdShot volley = StillShot();
        volley.m_count = 127;
        volley.m_clones = 20;
        volley.m_speed = 40;
        goal("a 2667-shot volley launches in under 1 ms", TimeVolley("volley of 127 x 21 = 2667 shots", volley, 20) < 1.0);
        cEdShot thunder = volley;
        thunder.m_formation = 3;
        thunder.m_direction = 7;
        thunder.m_formationParams[1] = 50;
        thunder.m_formationParams[2] = 1;
        size_t nLive = 0;
        TimeVolley("thunder of 127 x 50 x 21 = 133350 objects", thunder, 3, &nLive);
        goal("the thunder is held at the live-shot cap", nLive == static_cast<size_t>(SHOT_LIVE_CAP));
    }
    return 0;
}
