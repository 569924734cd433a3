// Fuzz driver of the replay file (user_data\rpl4\*.rpl4_501): a replay of a small
// stage with rich palette entries and placements (a character holding an item), a
// recording of some hundred frames and a progress with a stocked definition; also
// as read under older versions (173 with the progress, 172 without it).
// An accepted replay must save and read back; a refused one must leave every
// target (stage, template, record, progress) as it was.
#include <cstdio>

#include "datamodel/StageData.h"
#include "game/base/ReplayRecord.h"
#include "tools/fuzz/FuzzProgress.h"

const char* const g_szFuzzKind = "replay";

namespace {

const char SEED_PATH[] = "seed.rpl4_501";
const char AGAIN_PATH[] = "again.rpl4_501";

void RichStage(StageData& s, StageData& settings)
{
    s.SetSize(6, 4, 0, 0);
    s.m_cgBlockPalette.push_back(ksfuzz::RichBlock());
    s.m_cgCharaPalette.push_back(ksfuzz::RichChara(1));
    s.m_cgItemPalette.push_back(ksfuzz::RichItem());
    s.m_cgBlock[s.CellIndex(0, 3)] = ksfuzz::RichBlock();
    s.PlaceCharacterAt(1, 2, ksfuzz::RichChara(0));
    cEdChara holder = ksfuzz::RichChara(1);
    holder.m_bHoldItem = 1;
    holder.m_nHeldItem = 0;
    s.PlaceCharacterAt(3, 2, holder);
    s.m_cgItem[s.CellIndex(3, 2)] = ksfuzz::RichItem();
    settings.CopySettingsFrom(s, 1);
    settings.m_strName = "森";
    settings.m_nTimeLimit = 90;
}

// The bytes of everything a load writes into, to tell whether a refusal changed it.
struct Targets {
    StageData stage, stageTemplate;
    SaveData progress;
    ReplayRecord record;
    Targets()
    {
        stage.m_strName = "before";
        progress.m_nTotalScore = 77;
        record.m_nSeed = 5;
        record.AppendWords(1, 2);
    }
    ksfuzz::Bytes State()
    {
        RecordFile file = OpenRecordStreamWrite();
        StageData stageCopy(stage), templateCopy(stageTemplate);
        stageCopy.WriteStageForReplay(file, templateCopy);
        templateCopy.Write(file);
        record.Write(file);
        file.WriteInt32(record.m_nDirectionIndex);
        SaveData progressCopy(progress);
        progressCopy.Write(file);
        CloseRecordFile(file);
        return file.Buffer();
    }
};

}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    ksfuzz::ResetPlayerProject();
    StageData stage, settings;
    RichStage(stage, settings);
    ReplayRecord record;
    record.m_nSeed = 0x12345678;
    for (int i = 0; i < 300; ++i) record.AppendWords(static_cast<uint16_t>(i / 11 % 16), static_cast<uint16_t>(i / 5 % 4));
    SaveData progress;
    progress.m_bStockValid = 1;
    progress.m_vStockHeld.assign(STOCK_FLAG_COUNT, 1);
    progress.m_vStock[0].m_Def = ksfuzz::RichChara(0);
    progress.m_sStageFile = "data\\stg4\\森.";
    if (!SaveReplayFile(record, SEED_PATH, stage, settings, progress)) FuzzFault("the seed cannot be written");
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::ReadInput(SEED_PATH), {173, 200});
    remove(SEED_PATH);
}

bool FuzzLoad(const char* szPath)
{
    ksfuzz::ResetPlayerProject();
    Targets t;
    const ksfuzz::Bytes before = t.State();
    if (!LoadReplay(t.record, szPath, t.stage, t.stageTemplate, t.progress)) {
        if (t.State() != before) FuzzFault("a refused replay changed its targets");
        return false;
    }
    if (!t.stage.HasHeroForPlay()) FuzzFault("an accepted replay has no hero");
    if (!SaveReplayFile(t.record, AGAIN_PATH, t.stage, t.stageTemplate, t.progress))
        FuzzFault("an accepted replay does not save");
    Targets again;
    if (!LoadReplay(again.record, AGAIN_PATH, again.stage, again.stageTemplate, again.progress))
        FuzzFault("an accepted replay does not read back");
    return true;
}
