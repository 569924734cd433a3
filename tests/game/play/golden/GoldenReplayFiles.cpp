// Writing and playing the replay files of the golden runs.
#include "game/base/ReplayRecord.h"
#include "game/base/StageLoading.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "tests/game/play/PlayTrace.h"
#include "tests/game/play/golden/GoldenPlay.h"

void GoldenPlayTest::ClearReplayBuffers()
{
    ReplayBuffers[0].Clear();
    ReplayBuffers[1].Clear();
}

bool GoldenPlayTest::SaveReplay(int32_t nBuffer, const std::string& strPath)
{
    SaveData& progress = nBuffer == 0 ? g_SaveAtStart : g_SaveAtPrevStart;
    return SaveReplayFile(ReplayBuffers[nBuffer], strPath.c_str(), CurrentStage, StageTemplate, progress) == 1;
}

bool GoldenPlayTest::PlayReplay(const std::string& strPath, GoldenRun& run, size_t nPlayFrames)
{
    // As after the program's start: nothing of an earlier play is left.
    m_pScene.reset();
    g_pPlayScene = nullptr;
    ForgetEarlierPlay();
    SetClockSeed(0xDEAD);  // a replay must not take its seed from the clock
    if (LoadReplay(ReplayBuffers[0], strPath.c_str(), CurrentStage, StageTemplate, g_SaveData) != 1) {
        ADD_FAILURE() << "the replay " << strPath << " cannot be read";
        return false;
    }
    CurrentStagePath = strPath.c_str();
    const size_t nFrames = nPlayFrames ? nPlayFrames : static_cast<size_t>(ReplayBuffers[0].FrameCount());
    EnterPlay(true);
    RunFrames(
        run, static_cast<int32_t>(nFrames) + EXTRA_FRAME_CAP, [] { return InputFrame(); },
        [&] { return run.vTrace.size() >= nFrames; });
    return true;
}
