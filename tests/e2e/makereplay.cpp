// Writes a replay of the sample stage for the end-to-end replay test: the sample
// stage and its settings, the progress of a free play of it, a fixed seed and
// FRAMES frames of seeded random input (walks, jumps; never Up, which opens the
// sign's message, a wait for a live key).
// Usage: makereplay FILE FRAMES   (exit code 0 when the file was written)
#include <cstdio>
#include <cstdlib>

#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "game/base/ReplayRecord.h"
#include "game/base/SaveData.h"
#include "library/core/SerializableRecord.h"
#include "sample/SampleDefinitions.h"
#include "sample/SampleStage.h"
#include "tests/game/play/PlayTrace.h"

int main(int argc, char** argv)
{
    if (argc < 3 || atoi(argv[2]) <= 0) {
        fprintf(stderr, "usage: makereplay FILE FRAMES\n");
        return 2;
    }
    SetDataVersion(DATA_VERSION, 0);
    PaletteData palette;
    BuildSamplePalette(palette);
    SampleCommonPaletteScope scope(palette);
    StageData stage;
    BuildSampleStage(stage, palette);
    StageData settings = stage;
    SaveData progress;
    progress.Reset();
    progress.m_nStageNo = progress.m_nSeqNo = 1;
    progress.m_nLives = progress.m_nLivesLeft = 3;
    progress.SetStageFile("data\\stg4\\Sample.stg4_501");
    ReplayRecord record;
    record.m_nSeed = 24680;
    const InputScript script = RandomInputScript(13);
    for (int32_t i = 0, n = atoi(argv[2]); i < n; ++i) {
        const ScriptedInput in = script(i);
        record.AppendWords(static_cast<uint16_t>(in.m_nDirection & ~DIR_UP), in.m_nButtons);
    }
    if (!SaveReplayFile(record, argv[1], stage, settings, progress)) {
        fprintf(stderr, "makereplay: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
