/*
 * Drives the golden play tests on the Null back end, with fixed time and with no sound or dialogs.
 * SetUp swaps in a clock that returns a set seed, a counter for fatal closes, a request sender
 * that answers at once and a nested-loop host, saving the previous ones for TearDown to restore.
 * It then sizes every surface and loads the shared project. PlayLive builds a named stage, resets
 * the save data, enters play and hands RunFrames a feed of recorded input. RunFrames steps the
 * scene until the run is done or capped, timing the play frames and auditing links after each
 * frame. The digest helpers read, write and compare the per-frame lines that a run is checked
 * against.
 */
#include "tests/game/play/golden/GoldenPlay.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/SystemData.h"
#include "game/play/AnimePatternTables.h"
#include "game/play/EffectState.h"
#include "game/base/StageLoading.h"
#include "game/base/FreePlay.h"
#include "game/base/GameDatabases.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameWindow.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "library/core/SerializableRecord.h"
#include "library/draw/DrawDevice.h"
#include "sample/SampleProject.h"
#include "tests/game/play/LinkAudit.h"
#include "tests/game/play/golden/GoldenProject.h"

namespace {

// The scene manager's codes for free play and replay, as game type and as play mode.
const int32_t GAME_TYPE_FREE = 3, GAME_TYPE_REPLAY = 4;
const int32_t PLAY_MODE_FREE = 2, PLAY_MODE_REPLAY = 3;

// The clock returns this same value on every call until SetClockSeed changes it.
uint32_t g_nSeed = 0;
uint32_t SeedClock()
{
    return g_nSeed;
}

// SetUp resets this count of fatal-close calls, and RunFrames copies it into the run.
int g_nCloses = 0;
void CountClose()
{
    ++g_nCloses;
}

// The main thread's side of the requests: sounds and music are not played, the
// dialogs are not opened; every request is done at once.
void AnswerRequest(UINT, WPARAM, LPARAM, volatile int32_t* pDone)
{
    // Marks the request done at once; pDone may be null.
    if (pDone) *pDone = 1;
}

// The scene states that count as the stage being over, so a live run stops at the first of them.
bool EndedStage(int32_t nState)
{
    return nState == PLAY_RESULT || nState == PLAY_END_SCREEN || nState == PLAY_FADE_OUT;
}

// Turns counter ticks into seconds; for example, 3,000,000 ticks at a frequency of 10,000,000
// gives 0.3.
double Seconds(const LARGE_INTEGER& a, const LARGE_INTEGER& b)
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
}

}  // namespace

std::string GoldenDir()
{
    return KS_GOLDEN_DIR;
}

bool GoldenRegenerate()
{
    // Regeneration is on only when the variable is exactly "1"; an unset variable, "0" or "true"
    // leaves it off.
    const char* sz = getenv("KS_GOLDEN_REGENERATE");
    return sz && std::string(sz) == "1";
}

// Returns false only if the file cannot be opened, and clears lines only after it opens. A
// trailing CR is stripped so CRLF files compare equal, and blank lines and '#' lines are skipped.
bool ReadDigestFile(const std::string& strPath, std::vector<std::string>& lines)
{
    std::ifstream in(strPath.c_str(), std::ios::binary);
    if (!in) return false;
    lines.clear();
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        lines.push_back(line);
    }
    return true;
}

bool WriteDigestFile(const std::string& strPath, const std::vector<std::string>& comments,
                     const std::vector<std::string>& lines)
{
    std::ofstream out(strPath.c_str(), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // The comments are written with a "# " prefix, so ReadDigestFile drops them again.
    for (const std::string& c : comments) out << "# " << c << "\n";
    for (const std::string& l : lines) out << l << "\n";
    return static_cast<bool>(out);
}

// An empty result means the two lists match. If one is a prefix of the other, both counts are
// reported; for example, 5 expected and 3 played that agree gives "agree up to frame 3".
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    const size_t n = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < n; ++i) {
        if (expected[i] != actual[i])
            return "first difference at play frame " + std::to_string(i) + ":\n  expected " + expected[i] +
                   "\n  actual   " + actual[i];
    }
    if (expected.size() != actual.size())
        return "the frames agree up to frame " + std::to_string(n) + ", then " + std::to_string(expected.size()) +
               " frames were expected and " + std::to_string(actual.size()) + " were played";
    return "";
}

void GoldenPlayTest::SetUp()
{
    TempDirTest::SetUp();
    ResetGameGlobals();
    SetDataVersion(DATA_VERSION, 1);
    g_nCloses = 0;
    // Each hook's previous value is kept, so TearDown can put it back.
    m_pfnClock = SetTimingClock(SeedClock);
    m_pfnClose = SetFatalCloseHandler(CountClose);
    m_pfnSender = SetGameRequestSender(AnswerRequest);
    m_pOldLoopHost = SetNestedLoopHost(&m_LoopHost);
    ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                       GAME_SURFACE_COUNT));
    ASSERT_TRUE(GameFonts[0].Create("ＭＳ ゴシック", 0, 10, 10, 10, 241, nullptr, 1, 240, nullptr));
    ASSERT_TRUE(GameFonts[1].Create("ＭＳ ゴシック", 0, 15, 16, 16, 241, nullptr, 1, 240, nullptr));
    // The sheets the frame reads, as sizes (the Null back end keeps no pixels).
    for (int32_t nSlot = 0; nSlot < GAME_SURFACE_COUNT; ++nSlot) {
        GameSurfaces[nSlot].nWidth = 640;
        GameSurfaces[nSlot].nHeight = 960;
    }
    // The link audit after every frame; the first breach fails the test.
    m_pfnAfterFrame = [this](const GoldenRun& run) {
        if (m_bAuditFailed) return;
        const std::string strAudit = AuditLinks();
        if (strAudit.empty()) return;
        m_bAuditFailed = true;
        ADD_FAILURE() << "after scene frame " << run.nSceneFrames << ":\n" << strAudit;
    };
    CreateDirectoryA("data", nullptr);
    // The stage path that PlayLive builds lies under data\stg4 in the temp directory.
    CreateDirectoryA("data\\stg4", nullptr);
    CreateDirectoryA("user_data", nullptr);
    CreateDirectoryA("user_data\\rpl4", nullptr);
    LoadProject();
    g_SceneManager.m_nFadeStep = 10;
    g_SceneManager.m_nFrameRate = 60;
    bStartupStage = 0;
    bTestPlay = 0;
}

void GoldenPlayTest::TearDown()
{
    // The scene is freed and the global pointer cleared before the tables and surfaces it uses;
    // the hooks are restored last.
    m_pScene.reset();
    g_pPlayScene = nullptr;
    ClearReplayBuffers();
    CharaEffectStateTable.clear();
    CharaEffectStateTableReversed.clear();
    MessageWindowSurfaces.clear();
    MessageWindowSurfaceDefs.clear();
    GameFonts[0].Release();
    GameFonts[1].Release();
    DDReleaseAll();
    ResetGameGlobals();
    SetNestedLoopHost(m_pOldLoopHost);
    SetGameRequestSender(m_pfnSender);
    SetFatalCloseHandler(m_pfnClose);
    SetTimingClock(m_pfnClock);
    TempDirTest::TearDown();
}

void GoldenPlayTest::LoadProject()
{
    BuildGoldenSystemData(ProjectSystemData);
    BuildSampleDatabases(ProjectDatabases);
    CopyEffectRecords(ProjectDatabases, PlayCharaEffects, PlayScrEffects);
    BuildAnimePatternTables();
    BuildEffectPatternTables();
    BuildEffectStateTable();
    BuildEffectStateTable2();
    BuildGoldenPalette(ProjectCommonPalette);
}

void GoldenPlayTest::SetClockSeed(uint32_t nSeed)
{
    g_nSeed = nSeed;
}

void GoldenPlayTest::EnterPlay(bool bReplay)
{
    g_SceneManager.m_nGameType = bReplay ? GAME_TYPE_REPLAY : GAME_TYPE_FREE;
    g_SceneManager.m_nPlayMode = bReplay ? PLAY_MODE_REPLAY : PLAY_MODE_FREE;
    g_SceneManager.m_bRanking = 0;
    g_SceneManager.m_nPrevScene = SCENE_TITLE;
    // The scene manager's fields are set before the scene is built, and g_pPlayScene points at the
    // new scene.
    m_pScene.reset(new GoldenScene());
    g_pPlayScene = m_pScene.get();
}

void GoldenPlayTest::RunFrames(GoldenRun& run, int32_t nCap, const std::function<InputFrame()>& nextFrame,
                               const std::function<bool()>& done)
{
    // The scene writes trace lines into this run only while these frames run; the pointer is
    // cleared afterwards.
    m_pScene->m_pTraceLines = &run.vTrace;
    while (!done() && run.nSceneFrames < nCap) {
        const bool bPlay = m_pScene->m_nState == PLAY_PLAY;
        InputFrame frame;
        // Input is consumed only in the play state; other states get a default-constructed frame.
        if (bPlay) frame = nextFrame();
        PlayerInputs[0].m_nDirectionWord = frame.nDirections;
        PlayerInputs[0].m_nButtonWord = frame.nButtons;
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        m_pScene->Frame();
        QueryPerformanceCounter(&t1);
        // Only frames spent in the play state count toward the play time.
        if (bPlay) run.dPlaySeconds += Seconds(t0, t1);
        ++run.nSceneFrames;
        if (m_pfnAfterFrame) m_pfnAfterFrame(run);
    }
    m_pScene->m_pTraceLines = nullptr;
    run.nCloses = g_nCloses;
}

GoldenRun GoldenPlayTest::PlayLive(const std::string& strStage, const std::vector<InputFrame>& input, uint32_t nSeed)
{
    GoldenRun run;
    GoldenStart start;
    // An unknown stage gives an empty run and a test failure.
    if (!BuildGoldenStage(strStage, CurrentStage, start)) {
        ADD_FAILURE() << "no golden stage " << strStage;
        return run;
    }
    SetClockSeed(nSeed);
    ClearReplayBuffers();
    const std::string strPath = "data\\stg4\\" + strStage + ".stg4_501";
    CurrentStagePath = strPath.c_str();
    StageTemplate = CurrentStage;
    g_SaveData.Reset();
    g_SaveData.SetStageFile(strPath.c_str());
    g_SaveData.m_nLives = start.nLives;
    // When the stage start asks for it, palette character 1 is stored as the stock with
    // GOLDEN_STOCK_HP.
    if (start.bStock) {
        g_SaveData.StoreStock(0, ProjectCommonPalette.m_cgChara[1], GOLDEN_STOCK_HP, 0, 0, 0, 0, 0, start.nLives, 0);
    }
    EnterPlay(false);
    size_t nNext = 0;
    // Frames outside the play state consume no input, so the cap allows EXTRA_FRAME_CAP of them
    // beyond the input length. The run stops once every input frame is used or the stage ends.
    RunFrames(
        run, static_cast<int32_t>(input.size()) + EXTRA_FRAME_CAP,
        [&] { return nNext < input.size() ? input[nNext++] : InputFrame(); },
        [&] { return nNext >= input.size() || EndedStage(m_pScene->m_nState); });
    return run;
}

