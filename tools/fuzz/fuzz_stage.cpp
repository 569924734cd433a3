// Fuzz driver of the stage file: a new stage and a small stage with rich palette
// entries, placed blocks, characters (one holding an item) and items, two
// background layers and named variables, as the stage's own writer stores them;
// each also as read under older versions (other field lists and migrations).
// Accepted stages must save and read back.
#include "datamodel/StageData.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzProject.h"

const char* const g_szFuzzKind = "stage";

namespace {

StageData& RichStage(StageData& s)
{
    s.SetSize(6, 4, 0, 0);
    s.m_strName = "森のステージ";
    s.m_cgBlockPalette.push_back(ksfuzz::RichBlock());
    s.m_cgCharaPalette.push_back(ksfuzz::RichChara(1));
    s.m_cgItemPalette.push_back(ksfuzz::RichItem());
    s.m_cgBlock[s.CellIndex(0, 3)] = ksfuzz::RichBlock();
    s.m_cgBlock[s.CellIndex(5, 3)] = ksfuzz::RichBlock();
    s.PlaceCharacterAt(1, 2, ksfuzz::RichChara(0));
    s.PlaceCharacterAt(3, 2, ksfuzz::RichChara(1));
    s.m_cgItem[s.CellIndex(3, 2)] = ksfuzz::RichItem();
    s.m_cgItem[s.CellIndex(4, 1)] = ksfuzz::RichItem();
    s.m_cgBackground.resize(2);
    s.m_cgBackground[1].m_bColourFill = 1;
    s.m_cgStageVar[0].m_strName = "得点";
    return s;
}

}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    ksfuzz::ResetProject();
    StageData fresh;
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::Saved(fresh), {170, 199, 224});
    StageData rich;
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::Saved(RichStage(rich)), {124, 154, 172, 180, 208});
}

bool FuzzLoad(const char* szPath)
{
    ksfuzz::ResetProject();
    StageData stage;
    bool bOk = stage.LoadFromBuffer(ksfuzz::ReadInput(szPath)) == 1;
    if (bOk) ksfuzz::CheckReadsBack(stage);
    return bOk;
}
