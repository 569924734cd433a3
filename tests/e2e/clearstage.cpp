// Writes the sample stage for the end-to-end test of a stage clear: the sample
// stage whose hero (a plain copy of the sample hero, inheriting nothing) also has
// a flow that waits a second and then clears the stage.
// Usage: clearstage FILE   (exit code 0 when the file was written)
#include <cstdio>

#include "datamodel/CommandKinds.h"
#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "library/core/SerializableRecord.h"
#include "sample/SampleDefinitions.h"
#include "sample/SampleStage.h"

namespace {

// One second's wait, then "ステージクリア" on to the next stage.
FlowRecord ClearFlow()
{
    FlowRecord flow;
    flow.m_trigger = TRIGGER_ALWAYS;
    flow.m_commands.push_back(CharaCommand(CMD_WAIT, 10));
    flow.m_commands.push_back(CharaCommand(CMD_STAGE_CLEAR, 0));
    return flow;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: clearstage FILE\n");
        return 2;
    }
    SetDataVersion(DATA_VERSION, 0);
    PaletteData palette;
    BuildSamplePalette(palette);
    StageData stage;
    BuildSampleStage(stage, palette);
    cEdChara hero = MakeSampleHero();
    hero.m_cgFlow.push_back(ClearFlow());
    stage.PlaceCharacterAt(SAMPLE_HERO_CELL.x, SAMPLE_HERO_CELL.y, hero);
    if (!stage.Save(argv[1])) {
        fprintf(stderr, "clearstage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
