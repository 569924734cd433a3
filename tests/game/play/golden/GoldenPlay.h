#pragma once
// Headless play of the golden project, live and from replay files: the Null
// drawing back end (the frame draw runs, so defeats, messages and effects end as
// in the Game), an inline nested-loop host, a clock that gives each run its seed,
// requests to the main thread answered in the process, and the play scene entered
// from the title as the Game enters it (its Init, fade-in and intro run). Each
// play frame adds its digest line (the play scene's frame trace) to a list.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/PlayScene.h"
#include "game/base/GameRequests.h"
#include "library/core/AppState.h"
#include "library/core/Timing.h"
#include "tests/game/play/InlineLoopHost.h"
#include "tests/game/play/golden/InputScript.h"
#include "tests/support/TestSupport.h"

// A play scene that needs no bitmap files and no keyboard.
class GoldenScene : public PlayScene {
public:
    bool LoadStandardSurfaces() override { return true; }
    bool LoadBackgroundSurfaces() override { return true; }
    bool PauseKeyHeld() override { return false; }
    bool RankKeyHeld() override { return false; }
    void PlaySystemSound(int32_t) override {}
};

// What one headless run gave.
struct GoldenRun {
    std::vector<std::string> vTrace;  // one digest line per play frame
    int32_t nSceneFrames = 0;         // frames of the scene, play or not
    double dPlaySeconds = 0.0;        // time spent in the play frames, unpaced
    int32_t nCloses = 0;              // fatal closes asked for
};

class GoldenPlayTest : public kstest::TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Plays a golden stage from its start with the input, one frame of input per
    // play frame (none in the frames of other states), recording it into replay
    // buffer 0 as the Game does, until the input is used up or the stage has
    // ended. nSeed is what the clock gives the stage set-up.
    GoldenRun PlayLive(const std::string& strStage, const std::vector<InputFrame>& input, uint32_t nSeed);
    // Writes replay buffer nBuffer (0 this attempt, 1 the previous one) with its
    // progress snapshot and the stage being played. true when written.
    bool SaveReplay(int32_t nBuffer, const std::string& strPath);
    // Everything as at program start, then the replay file read as the title's
    // replay item reads it and played as a replay until nPlayFrames frames of play
    // (0: its recorded frames, played once). false (with a failure added) when the
    // file cannot be read.
    bool PlayReplay(const std::string& strPath, GoldenRun& run, size_t nPlayFrames = 0);

    std::unique_ptr<GoldenScene> m_pScene;
    // Called after every scene frame of a run: the link audit (LinkAudit.h) unless
    // a test puts something else here.
    std::function<void(const GoldenRun&)> m_pfnAfterFrame;
    bool m_bAuditFailed = false;

    // A new play scene entered from the title for free play or for a replay.
    void EnterPlay(bool bReplay);
    // Runs scene frames, each with the input nextFrame gives in play frames (none
    // in the others), until done() or nCap frames.
    void RunFrames(GoldenRun& run, int32_t nCap, const std::function<InputFrame()>& nextFrame,
                   const std::function<bool()>& done);
    // Both replay buffers emptied, as at program start.
    static void ClearReplayBuffers();
    // What the clock gives the next stage set-up.
    static void SetClockSeed(uint32_t nSeed);
    // Scene frames a run may take beyond its play frames (fade-in, intro, defeats,
    // held messages) before it counts as stuck.
    static const int32_t EXTRA_FRAME_CAP = 3000;

    // The nested frame loops (held messages, the extra-life display) run inline.
    InlineLoopHost m_LoopHost;

    // The project's records and the run-time tables as the Game's start-up makes
    // them, in the test's empty current folder: the golden project, built in code.
    // A fixture that plays another project puts its own here.
    virtual void LoadProject();

private:
    NestedLoopHost* m_pOldLoopHost = nullptr;
    TimingClock m_pfnClock = nullptr;
    FatalCloseHandler m_pfnClose = nullptr;
    GameRequestSender m_pfnSender = nullptr;
};

// The folder of the checked-in replays and digests (in the source tree).
std::string GoldenDir();
// Whether this run rewrites the checked-in files (KS_GOLDEN_REGENERATE=1).
bool GoldenRegenerate();
// The lines of a text file without its '#' comment lines; false when it cannot be read.
bool ReadDigestFile(const std::string& strPath, std::vector<std::string>& lines);
// Writes comment lines ('#' added) and then the lines; false on failure.
bool WriteDigestFile(const std::string& strPath, const std::vector<std::string>& comments,
                     const std::vector<std::string>& lines);
// "" when equal; else the first frame that differs, with both lines.
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual);
